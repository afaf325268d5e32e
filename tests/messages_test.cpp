// The two message catalogues: texts, buttons, icons, default button, answers.
#include "messages/message_catalogue.h"

#include "config/drive_type.h"
#include "test_platform.h"

#include <gtest/gtest.h>

namespace {

using ui::MessageAnswer;
using ui::MessageButtons;
using ui::MessageIcon;

// One catalogue entry. lessonWindow chooses Greska_Otgowor1 over Greska_Otgowor2; text is the
// whole expected box text, and buttons and icon are the expected box settings.
struct Entry {
  bool lessonWindow;
  std::uint8_t code;
  const char* text;
  MessageButtons buttons;
  MessageIcon icon;
};

class Catalogue : public testing::TestWithParam<Entry> {};

// The platform is scripted to answer Yes, and exactly one box must appear with the fixed title.
// defaultNo is set just for Yes/No boxes, so pressing Enter there picks No.
TEST_P(Catalogue, ShowsTheEntryWithTitleAndDefault) {
  const Entry& e = GetParam();
  TestPlatform platform;
  platform.answers = {MessageAnswer::Yes};
  const QString answer = e.lessonWindow ? Greska_Otgowor1(platform, e.code) : Greska_Otgowor2(platform, e.code);
  ASSERT_EQ(platform.shown.size(), 1u);
  const ui::MessageBoxRequest& box = platform.shown[0];
  EXPECT_EQ(box.title, QStringLiteral("Електронен урок"));
  EXPECT_EQ(box.text, QString::fromUtf8(e.text));
  EXPECT_EQ(box.buttons, e.buttons);
  EXPECT_EQ(box.icon, e.icon);
  EXPECT_EQ(box.defaultNo, e.buttons == MessageButtons::YesNo);
  // Yes only where there is a Yes button; every OK box answers "No".
  EXPECT_EQ(answer, e.buttons == MessageButtons::YesNo ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// Entries with a "Причина: " or similar detail line show it empty, because the box is asked for by
// code alone. The lesson's code 2 and the tasks' codes 2 and 3 carry no code line. Lesson codes 0
// and 200 and tasks code 1 give an empty OK box with no icon.
INSTANTIATE_TEST_SUITE_P(
    Entries, Catalogue,
    testing::Values(
        Entry{true, 1,
              "1\r\nЛипсва съответстващ конфигурационен файл  \r\nМоля, копирайте изпълнимия и коректния "
              "конфигурационен файл\r\nв основната директория на урока ",
              MessageButtons::Ok, MessageIcon::Critical},
        Entry{true, 2, "Желаете ли изход от урока?", MessageButtons::YesNo, MessageIcon::None},
        Entry{true, 3,
              "3\r\nИзползваният конфигурационния файл е некоректен!\r\nКодът на несъответствие е: \r\nМоля, "
              "минете през режим Настройка.",
              MessageButtons::Ok, MessageIcon::Critical},
        Entry{true, 4,
              "4\r\nОтчетът с отговорите не може да бъде записан в директорията на урока.\r\nПричина: \r\n"
              "Ако излезете сега, въведените отговори няма да бъдат запазени.\r\nЖелаете ли изход от урока без "
              "отчет?",
              MessageButtons::YesNo, MessageIcon::Critical},
        Entry{true, 5,
              "5\r\nКонфигурационният файл на урока не може да бъде прочетен.\r\nПроверете правото за четене на "
              "файла.\r\nУрокът продължава с вградените настройки.",
              MessageButtons::Ok, MessageIcon::Critical},
        Entry{true, 6,
              "6\r\nОтчетът с отговорите е записан, но кодовата таблица на урока (Windows-1251) няма следните "
              "знаци:\r\n\r\nВсеки от тях е записан като \"?\".",
              MessageButtons::Ok, MessageIcon::None},
        Entry{true, 7,
              "7\r\nВ програмата възникна неочаквана грешка:\r\n\r\nУрокът продължава; въведените отговори са "
              "запазени.",
              MessageButtons::Ok, MessageIcon::Critical},
        Entry{true, 8,
              "8\r\nУрокът не може да записва файлове в своята папка.\r\nПричина: \r\nОтговорите няма да бъдат "
              "запазени: менюто „Запис“ е изключено и при изход няма да има отчет.\r\nМоля, кажете на учителя, "
              "преди да започнете работа.",
              MessageButtons::Ok, MessageIcon::Critical},
        Entry{true, 10,
              "10\r\nВъзстановени са отговорите от прекъснатия урок.\r\nЗадачи: \r\nПродължете работата си; при "
              "изход те ще бъдат в отчета.",
              MessageButtons::Ok, MessageIcon::None},
        Entry{true, 11,
              "11\r\nФайлът с отговорите от прекъснатия урок е повреден и не е използван.\r\nТой е запазен като "
              "\r\nМоля, кажете на учителя.",
              MessageButtons::Ok, MessageIcon::Critical},
        Entry{true, 0, "", MessageButtons::Ok, MessageIcon::None},
        Entry{true, 200, "", MessageButtons::Ok, MessageIcon::None},
        Entry{false, 2, "Да премина ли към друга задача?", MessageButtons::YesNo, MessageIcon::None},
        Entry{false, 3, "Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?", MessageButtons::YesNo,
              MessageIcon::None},
        Entry{false, 4,
              "4\r\nФайлът с отговора не може да бъде записан в директорията на урока.\r\nПричина: \r\nОтговорът "
              "остава в полето и може да бъде записан отново.",
              MessageButtons::Ok, MessageIcon::Critical},
        Entry{false, 5,
              "5\r\nФайлът е записан, но кодовата таблица на урока (Windows-1251) няма следните знаци:\r\n\r\n"
              "Всеки от тях е записан като \"?\".",
              MessageButtons::Ok, MessageIcon::None},
        Entry{false, 6, "6\r\nНяма решение на автора, което да бъде записано.\r\nНищо не е записано.",
              MessageButtons::Ok, MessageIcon::None},
        Entry{false, 1, "", MessageButtons::Ok, MessageIcon::None}));

// Visible characters are named as themselves. Invisible, combining, space and private-use
// characters are named U+ with four hex digits, or five past the basic plane, as with U+E0001.
// Several names are joined by one space.
TEST(Catalogue, LostCharactersThatShowAsNothingAreNamedByCodePoint) {
  const struct {
    QString character;
    const char* shown;
  } cases[] = {
      {QStringLiteral("≤"), "≤"},
      {QStringLiteral("😀"), "😀"},
      {QString(QChar(0x200F)), "U+200F"},  // right-to-left mark
      {QString(QChar(0x202E)), "U+202E"},  // right-to-left override
      {QString(QChar(0x0301)), "U+0301"},  // combining acute accent
      {QString(QChar(0x3000)), "U+3000"},  // ideographic space
      {QString(QChar(0xE000)), "U+E000"},  // private use
      {QString::fromUcs4(U"\U000E0001", 1), "U+E0001"},  // language tag, outside the basic plane
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LostCharactersText({c.character}), QString::fromUtf8(c.shown)) << c.shown;
  }
  EXPECT_EQ(LostCharactersText({QStringLiteral("≤"), QString(QChar(0x200F))}), QStringLiteral("≤ U+200F"));
}

// However many characters were lost, the message names a bounded number of
// them and counts the rest.
TEST(Catalogue, LostCharactersAreBoundedWithTheRestCounted) {
  // Builds n different ideographs counting up from U+4E00, so no two entries are the same
  // character.
  const auto distinct = [](int n) {
    QStringList characters;
    for (int i = 0; i < n; ++i) characters.append(QString(QChar(0x4E00 + i)));  // CJK ideographs
    return characters;
  };
  // words is the count of space-separated pieces. Up to kLostCharactersShown names, each is one
  // word; past that, the shown names are followed by the three words "и още N". 20000 lost with
  // 19940 counted shows that kLostCharactersShown is 60.
  struct Case {
    int lost;
    qsizetype words;
    const char* ending;
  } cases[] = {
      {1, 1, "一"},
      {kLostCharactersShown, kLostCharactersShown, nullptr},
      {kLostCharactersShown + 1, kLostCharactersShown + 3, "и още 1"},
      {20000, kLostCharactersShown + 3, "и още 19940"},
  };
  for (const Case& c : cases) {
    const QString text = LostCharactersText(distinct(c.lost));
    EXPECT_EQ(text.split(u' ').size(), c.words) << c.lost;
    EXPECT_TRUE(text.startsWith(QStringLiteral("一"))) << c.lost;
    if (c.ending) {
      EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.ending))) << c.lost;
    } else {
      EXPECT_FALSE(text.contains(QStringLiteral("още"))) << c.lost;
    }
  }
}

// The one scripted No is used by the exit question. The switch question then meets an empty
// script, and the test platform answers it with No.
TEST(Catalogue, NoAndEnterAnswerNo) {
  TestPlatform platform;
  platform.answers = {MessageAnswer::No};
  EXPECT_EQ(Greska_Otgowor1(platform, LessonMessage::kExitQuestion), QStringLiteral("No"));
  // Enter takes the default button, No: the test platform answers No when unscripted.
  EXPECT_EQ(Greska_Otgowor2(platform, TasksMessage::kSwitchTask), QStringLiteral("No"));
}

// Section 2 is the third line, where the reason or the lost-character list follows its label. The
// seven write failures must give seven different texts. The five refused drive codes give four
// different non-empty texts, so two of them share words, while fixed and removable drives give an
// empty text.
TEST(Catalogue, DetailFillsItsLineOnly) {
  const QString reason = WriteFailureText(WriteFailure::NoSpace);
  EXPECT_EQ(LessonMessageBox(LessonMessage::kReportNotWritten, reason).text.section(QStringLiteral("\r\n"), 2, 2),
            QStringLiteral("Причина: няма достатъчно свободно място на диска."));
  EXPECT_EQ(TasksMessageBox(TasksMessage::kAnswerNotSaved, reason).text.section(QStringLiteral("\r\n"), 2, 2),
            QStringLiteral("Причина: няма достатъчно свободно място на диска."));
  EXPECT_EQ(TasksMessageBox(TasksMessage::kCharactersLost, LostCharactersText({QStringLiteral("≤"), QStringLiteral("😀")}))
                .text.section(QStringLiteral("\r\n"), 2, 2),
            QStringLiteral("≤ 😀"));
  // Messages without such a line ignore it.
  EXPECT_EQ(LessonMessageBox(LessonMessage::kExitQuestion, reason).text, LessonMessageBox(LessonMessage::kExitQuestion).text);
  // Every reason has its own words.
  QStringList reasons;
  for (auto why : {WriteFailure::ReadOnly, WriteFailure::NoSpace, WriteFailure::NoPermission, WriteFailure::InTheWay, WriteFailure::MediumGone, WriteFailure::SizeLimit,
                   WriteFailure::Other}) {
    reasons.append(WriteFailureText(why));
  }
  reasons.removeDuplicates();
  EXPECT_EQ(reasons.size(), 7);
  // Every drive the lesson writes no files on (unknown, network, CD-ROM, RAM
  // disk, a code of no drive) has its own words; the others none.
  QStringList refusals;
  for (int drive : {0, 3, 4, 5, 9}) {
    refusals.append(DriveRefusalText(static_cast<std::uint8_t>(drive)));
  }
  refusals.removeDuplicates();
  EXPECT_EQ(refusals.size(), 4);
  EXPECT_FALSE(refusals.contains(QString()));
  EXPECT_EQ(DriveRefusalText(kDriveFixed), QString());
  EXPECT_EQ(DriveRefusalText(kDriveRemovable), QString());
}

// The first line is the very number the caller passes. The next line is the message's first text
// line, with its two trailing spaces kept.
TEST(Catalogue, CodeLineIsTheCallersCode) {
  const std::uint8_t code = 3;
  EXPECT_TRUE(LessonMessageBox(code).text.startsWith(QStringLiteral("3\r\n")));
  EXPECT_EQ(LessonMessageBox(1).text.section(QStringLiteral("\r\n"), 1, 1),
            QStringLiteral("Липсва съответстващ конфигурационен файл  "));
}

}  // namespace
