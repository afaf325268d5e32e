#include "messages/message_catalogue.h"

#include <QStringList>

namespace {

using ui::MessageBoxRequest;
using ui::MessageButtons;
using ui::MessageIcon;

const QString kTitle = QStringLiteral("Електронен урок");
const QString kLineBreak = QStringLiteral("\r\n");

MessageBoxRequest Box(QStringList lines, MessageButtons buttons, MessageIcon icon) {
  MessageBoxRequest r;
  r.title = kTitle;
  r.text = lines.join(kLineBreak);
  r.buttons = buttons;
  r.icon = icon;
  r.defaultNo = buttons == MessageButtons::YesNo;
  return r;
}

MessageBoxRequest Unknown() { return Box({}, MessageButtons::Ok, MessageIcon::None); }

QString Ask(ui::Platform& platform, const MessageBoxRequest& request) {
  return platform.showMessage(request) == ui::MessageAnswer::Yes ? QStringLiteral("Yes")
                                                                 : QStringLiteral("No");
}

}  // namespace

MessageBoxRequest LessonMessageBox(std::uint8_t code) {
  const QString codeLine = QString::number(code);
  switch (code) {
    case LessonMessage::kConfigMissing:
      return Box({codeLine, QStringLiteral("Липсва съответстващ конфигурационен файл  "),
                  QStringLiteral("Моля, копирайте изпълнимия и коректния конфигурационен файл"),
                  QStringLiteral("в основната директория на урока ")},
                 MessageButtons::Ok, MessageIcon::Critical);
    case LessonMessage::kExitQuestion:
      return Box({QStringLiteral("Желаете ли изход от урока?")}, MessageButtons::YesNo,
                 MessageIcon::None);
    case LessonMessage::kConfigInvalid:
      return Box({codeLine, QStringLiteral("Използваният конфигурационния файл е некоректен!"),
                  QStringLiteral("Кодът на несъответствие е: "),
                  QStringLiteral("Моля, минете през режим Настройка.")},
                 MessageButtons::Ok, MessageIcon::Critical);
    case LessonMessage::kReportNotWritten:
      return Box({codeLine, QStringLiteral("Отчетът с отговорите не може да бъде записан в директорията на урока."),
                  QStringLiteral("Проверете правото за запис и свободното място на диска."),
                  QStringLiteral("Отговорите са запазени, докато урокът е отворен.")},
                 MessageButtons::Ok, MessageIcon::Critical);
    case LessonMessage::kConfigUnreadable:
      return Box({codeLine, QStringLiteral("Конфигурационният файл на урока не може да бъде прочетен."),
                  QStringLiteral("Проверете правото за четене на файла."),
                  QStringLiteral("Урокът продължава с вградените настройки.")},
                 MessageButtons::Ok, MessageIcon::Critical);
    default:
      return Unknown();
  }
}

MessageBoxRequest TasksMessageBox(std::uint8_t code) {
  switch (code) {
    case TasksMessage::kSwitchTask:
      return Box({QStringLiteral("Да премина ли към друга задача?")}, MessageButtons::YesNo,
                 MessageIcon::None);
    case TasksMessage::kHarderTask:
      return Box({QStringLiteral("Задачата е с повишена трудност! "),
                  QStringLiteral("Смятате ли, че ще се справите?")},
                 MessageButtons::YesNo, MessageIcon::None);
    case TasksMessage::kAnswerNotSaved:
      return Box({QString::number(code),
                  QStringLiteral("Файлът с отговора не може да бъде записан в директорията на урока."),
                  QStringLiteral("Проверете правото за запис и свободното място на диска."),
                  QStringLiteral("Отговорът остава в полето и може да бъде записан отново.")},
                 MessageButtons::Ok, MessageIcon::Critical);
    default:
      return Unknown();
  }
}

QString Greska_Otgowor1(ui::Platform& platform, const std::uint8_t& Ot_kyde) {
  return Ask(platform, LessonMessageBox(Ot_kyde));
}

QString Greska_Otgowor2(ui::Platform& platform, const std::uint8_t& Ot_kyde) {
  return Ask(platform, TasksMessageBox(Ot_kyde));
}
