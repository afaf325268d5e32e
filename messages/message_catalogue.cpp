/*
 * Builds the lesson's message boxes from numeric codes and the texts they show. Box joins the
 * lines with CRLF under one title and marks each Yes/No box as defaulting to No. LessonMessageBox
 * and TasksMessageBox choose the lines, buttons and icon for each code, most of them putting the
 * code itself on the first line and the caller's detail on one line. The helper texts for write
 * failures, drive refusals and lost characters give callers that detail. Greska_Otgowor1 and
 * Greska_Otgowor2 show a box and reduce the answer to "Yes" or "No".
 */
#include "messages/message_catalogue.h"

#include "config/drive_type.h"

#include <QStringList>
#include <algorithm>

namespace {

using ui::MessageBoxRequest;
using ui::MessageButtons;
using ui::MessageIcon;

// Every box of both catalogues carries this title.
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

// An unknown code gives an empty box with only an Ok button, so the caller still gets an answer,
// which is "No".
MessageBoxRequest Unknown() { return Box({}, MessageButtons::Ok, MessageIcon::None); }

QString Ask(ui::Platform& platform, const MessageBoxRequest& request) {
  // Every answer other than Yes, Ok included, becomes "No".
  return platform.showMessage(request) == ui::MessageAnswer::Yes ? QStringLiteral("Yes")
                                                                 : QStringLiteral("No");
}

// First line of the messages about characters written as "?".
QString LostLine(const char* what) {
  return QString::fromUtf8(what) +
         QStringLiteral(" е записан, но кодовата таблица на урока (Windows-1251) няма следните знаци:");
}
// Closes both lost-character messages, after the line listing the characters.
const QString kLostEnd = QStringLiteral("Всеки от тях е записан като \"?\".");
const QString kReasonLead = QStringLiteral("Причина: ");

}  // namespace

QString WriteFailureText(WriteFailure failure) {
  switch (failure) {
    case WriteFailure::ReadOnly: return QStringLiteral("носителят е само за четене.");
    case WriteFailure::NoSpace: return QStringLiteral("няма достатъчно свободно място на диска.");
    case WriteFailure::NoPermission: return QStringLiteral("няма право за запис в тази папка.");
    case WriteFailure::InTheWay: return QStringLiteral("на това място има папка, а не файл.");
    case WriteFailure::MediumGone: return QStringLiteral("носителят (напр. флашката) е изваден или папката на урока вече я няма.");
    case WriteFailure::SizeLimit:
      return QStringLiteral("файлът е по-голям, отколкото е разрешено тук (ограничение на размера на файловете).");
    // None and Other, like any value not listed here, fall through to the general text.
    case WriteFailure::None:
    case WriteFailure::Other: break;
  }
  return QStringLiteral("файлът не може да бъде създаден или записан.");
}

namespace {
// A character as the message shows it: itself, or its code point where it
// would show as nothing (marks, format and control characters, unusual
// spaces, unassigned and private code points).
QString Readable(const QString& character) {
  // A character outside the BMP arrives as two UTF-16 units, which are joined into one code point
  // before its category is read; any other character uses its first unit.
  const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
  switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
      // The code is printed in upper case with at least four hex digits: a combining acute shows
      // as U+0301, and codes above FFFF keep all their digits.
      return QStringLiteral("U+%1").arg(QString::number(code, 16).toUpper(), 4, u'0');
    default:
      return character;
  }
}
}  // namespace

QString LostCharactersText(const QStringList& characters) {
  QStringList shown;
  // 75 characters give the first 60 followed by "и още 15"; the reserve leaves room for that last
  // item.
  const int count = static_cast<int>(std::min<qsizetype>(characters.size(), kLostCharactersShown));
  shown.reserve(count + 1);
  for (int i = 0; i < count; ++i) shown.append(Readable(characters[i]));
  if (characters.size() > count) shown.append(QStringLiteral("и още %1").arg(characters.size() - count));
  return shown.join(u' ');
}
QString DriveRefusalText(std::uint8_t driveType) {
  switch (driveType) {
    case kDriveRemovable:
    // An empty text tells the caller that the lesson writes on this drive.
    case kDriveFixed: return {};
    case kDriveNetwork: return QStringLiteral("папката е в мрежова папка без право на запис.");
    case kDriveCdRom: return QStringLiteral("папката е на CD или DVD диск.");
    case kDriveRamDisk:
      return QStringLiteral("папката е в паметта на компютъра (RAM диск) и изчезва при изключването му.");
    // Any other value, including one that no constant names, gets the text for an undeterminable
    // drive.
    default: return QStringLiteral("видът на диска на папката не може да бъде определен.");
  }
}

// codeLine opens every box here except the exit question. detail follows a lead text in codes 3,
// 4, 8, 10 and 11 and stands alone as a line in 6, 7 and 9. Codes 1, 2 and 5 drop any detail that
// is passed.
MessageBoxRequest LessonMessageBox(std::uint8_t code, const QString& detail) {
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
                  QStringLiteral("Кодът на несъответствие е: ") + detail,
                  QStringLiteral("Моля, минете през режим Настройка.")},
                 MessageButtons::Ok, MessageIcon::Critical);
    case LessonMessage::kReportNotWritten:
      // The only Critical box with Yes and No buttons: Yes means leaving without the report.
      return Box({codeLine, QStringLiteral("Отчетът с отговорите не може да бъде записан в директорията на урока."),
                  kReasonLead + detail,
                  QStringLiteral("Ако излезете сега, въведените отговори няма да бъдат запазени."),
                  QStringLiteral("Желаете ли изход от урока без отчет?")},
                 MessageButtons::YesNo, MessageIcon::Critical);
    case LessonMessage::kConfigUnreadable:
      return Box({codeLine, QStringLiteral("Конфигурационният файл на урока не може да бъде прочетен."),
                  QStringLiteral("Проверете правото за четене на файла."),
                  QStringLiteral("Урокът продължава с вградените настройки.")},
                 MessageButtons::Ok, MessageIcon::Critical);
    case LessonMessage::kReportCharactersLost:
      return Box({codeLine, LostLine("Отчетът с отговорите"), detail, kLostEnd}, MessageButtons::Ok,
                 MessageIcon::None);
    case LessonMessage::kUnexpectedFault:
      return Box({codeLine, QStringLiteral("В програмата възникна неочаквана грешка:"), detail,
                  QStringLiteral("Урокът продължава; въведените отговори са запазени.")},
                 MessageButtons::Ok, MessageIcon::Critical);
    case LessonMessage::kFolderTakesNoFiles:
      return Box({codeLine, QStringLiteral("Урокът не може да записва файлове в своята папка."),
                  kReasonLead + detail,
                  QStringLiteral("Отговорите няма да бъдат запазени: менюто „Запис“ е изключено и при изход няма да има отчет."),
                  QStringLiteral("Моля, кажете на учителя, преди да започнете работа.")},
                 MessageButtons::Ok, MessageIcon::Critical);
    case LessonMessage::kLessonAlreadyOpen:
      // detail names the file to delete and sits on the last line.
      return Box({codeLine, QStringLiteral("Урокът вече е отворен от тази директория."),
                  QStringLiteral("Две копия биха записали отговорите си едно върху друго:"),
                  QStringLiteral("продължете работата си в отворения урок."),
                  QStringLiteral("Ако урокът не е отворен никъде, изтрийте файла"), detail},
                 MessageButtons::Ok, MessageIcon::Critical);
    case LessonMessage::kAnswersRestored:
      return Box({codeLine, QStringLiteral("Възстановени са отговорите от прекъснатия урок."),
                  QStringLiteral("Задачи: ") + detail,
                  QStringLiteral("Продължете работата си; при изход те ще бъдат в отчета.")},
                 MessageButtons::Ok, MessageIcon::None);
    case LessonMessage::kRecoveryDamaged:
      return Box({codeLine, QStringLiteral("Файлът с отговорите от прекъснатия урок е повреден и не е използван."),
                  QStringLiteral("Той е запазен като ") + detail,
                  QStringLiteral("Моля, кажете на учителя.")},
                 MessageButtons::Ok, MessageIcon::Critical);
    default:
      return Unknown();
  }
}

MessageBoxRequest TasksMessageBox(std::uint8_t code, const QString& detail) {
  // Only the answer boxes 4, 5 and 6 carry the code line; the two questions do not. Code 1, like
  // any other unknown code, gives the empty Ok box.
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
                  kReasonLead + detail,
                  QStringLiteral("Отговорът остава в полето и може да бъде записан отново.")},
                 MessageButtons::Ok, MessageIcon::Critical);
    case TasksMessage::kCharactersLost:
      return Box({QString::number(code), LostLine("Файлът"), detail, kLostEnd}, MessageButtons::Ok,
                 MessageIcon::None);
    case TasksMessage::kNoSolutionToSave:
      return Box({QString::number(code), QStringLiteral("Няма решение на автора, което да бъде записано."),
                  detail.isEmpty() ? QStringLiteral("Нищо не е записано.")
                                   : QStringLiteral("Файлът %1 с вашия запис остава непроменен.").arg(detail)},
                 MessageButtons::Ok, MessageIcon::None);
    default:
      return Unknown();
  }
}

QString Greska_Otgowor1(ui::Platform& platform, const std::uint8_t& Ot_kyde, const QString& detail) {
  return Ask(platform, LessonMessageBox(Ot_kyde, detail));
}

QString Greska_Otgowor2(ui::Platform& platform, const std::uint8_t& Ot_kyde, const QString& detail) {
  return Ask(platform, TasksMessageBox(Ot_kyde, detail));
}
