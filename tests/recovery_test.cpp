// The recovery file: the answers typed so far, kept beside the lesson a few
// seconds after the last key, put back at the next start after a lesson
// that ended without its report, set aside when damaged, gone after a
// normal end.
#include "config/codepage.h"
#include "config/drive_type.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "messages/message_catalogue.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using ui::MessageAnswer;

// The file's format: every answer comes back exactly, whatever its line ends.
TEST(RecoveryFormat, EveryAnswerComesBackExactly) {
  const std::map<int, QString> answers{
      {1, QStringLiteral("12")},
      {2, QStringLiteral("ред 1\r\nред 2\r\n\r\n")},
      {3, QStringLiteral("самотен \n и \r край\r")},
      {5, QStringLiteral("   \r\n  x")},
      {7, QStringLiteral("Задача  8, редове: 1\r\nне е задача")},
      {15, QStringLiteral("\r\ny")},
  };
  const auto read = ParseRecoveryFile(RecoveryFileBytes(answers));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, answers);
  // Answers of blanks only are left out, as in the report; no answers at all is a file too.
  EXPECT_EQ(ParseRecoveryFile(RecoveryFileBytes({{4, QString()}, {5, QStringLiteral(" \r\n ")}, {6, QStringLiteral("x")}})),
            (std::map<int, QString>{{6, QStringLiteral("x")}}));
  EXPECT_EQ(ParseRecoveryFile(RecoveryFileBytes({})), (std::map<int, QString>{}));
  EXPECT_TRUE(FromCodePage(RecoveryFileBytes({})).startsWith(kRecoveryHeading + QStringLiteral("\r\n")));
}

TEST(RecoveryFormat, ADamagedFileIsNotTrusted) {
  const QByteArray good =
      RecoveryFileBytes({{2, QStringLiteral("първи ред\r\nвтори ред")}, {9, QStringLiteral("отговор")}});
  ASSERT_TRUE(ParseRecoveryFile(good));
  // Cut short anywhere (a power cut on a stick).
  for (qsizetype n = 0; n < good.size(); ++n) EXPECT_FALSE(ParseRecoveryFile(good.first(n))) << n;
  // Any one byte changed, or zeroed (a file system that lost its data).
  for (qsizetype i = 0; i < good.size(); ++i) {
    QByteArray changed = good;
    changed[i] = static_cast<char>(changed[i] ^ 0x01);
    EXPECT_FALSE(ParseRecoveryFile(changed)) << i;
  }
  EXPECT_FALSE(ParseRecoveryFile(QByteArray(good.size(), '\0')));
  // Other files of the lesson.
  EXPECT_FALSE(ParseRecoveryFile(ToCodePage(AnswersReportText({{2, QStringLiteral("отговор")}}))));
  EXPECT_FALSE(ParseRecoveryFile(good + good));
}

// The pace: half-second ticks with the edit clock of the text boxes.
TEST(RecoveryPace, DueAFewSecondsAfterTheLastKeyAndNeverWhileIdle) {
  RecoveryPace pace(100);
  for (int i = 0; i < 1000; ++i) ASSERT_FALSE(pace.Tick(100));  // nothing typed
  // A key, then quiet: due after kQuietTicks quiet ticks, once.
  int ticks = 1;
  EXPECT_FALSE(pace.Tick(101));
  while (!pace.Tick(101)) ASSERT_LT(++ticks, 1000);
  EXPECT_EQ(ticks, RecoveryPace::kQuietTicks);
  for (int i = 0; i < 1000; ++i) ASSERT_FALSE(pace.Tick(101));
  // Typing on without a pause: due at the latest after kLongestTicks.
  std::uint64_t clock = 101;
  ticks = 0;
  while (!pace.Tick(++clock)) ASSERT_LT(++ticks, 1000);
  EXPECT_EQ(ticks + 1, RecoveryPace::kLongestTicks);
}

// A lesson in a folder that asks for the report.
struct RecoveryLesson : LessonFixture {
  RecoveryLesson() { writeConfig({1, 12, 16, 24}); }
  void tickFor(int ticks) {
    for (int i = 0; i < ticks; ++i) lesson->lessonWindow().RecoveryTimer.tick();
  }
  void typeIntoTheAnswerBox(const QString& text) {
    lesson->lessonWindow().mnu_Wyprosi.click();
    lesson->tasksWindow().Text_Un[0].onGotFocus();
    lesson->tasksWindow().Text_Un[0].typedByUser(text);
  }
  bool recoveryExists() const { return QFileInfo::exists(path(kRecoveryName)); }
  std::optional<std::map<int, QString>> recovered() const { return ParseRecoveryFile(readFile(kRecoveryName)); }
};

TEST(Recovery, TheTypedAnswerIsKeptAFewSecondsAfterTheLastKeyAndNotWhileIdle) {
  RecoveryLesson f;
  f.start();
  ASSERT_TRUE(f.lesson->lessonWindow().RecoveryTimer.enabled());
  f.tickFor(100);
  EXPECT_FALSE(f.recoveryExists());  // nothing typed, nothing written
  f.typeIntoTheAnswerBox(QStringLiteral("отговор в полето"));
  f.tickFor(RecoveryPace::kQuietTicks);
  EXPECT_FALSE(f.recoveryExists());  // not on every key
  f.tickFor(1);
  ASSERT_TRUE(f.recoveryExists());
  EXPECT_EQ(f.recovered(), (std::map<int, QString>{{1, QStringLiteral("отговор в полето")}}));
  // Idle: never written again (a removed file stays removed).
  ASSERT_TRUE(QFile::remove(f.path(kRecoveryName)));
  f.tickFor(1000);
  EXPECT_FALSE(f.recoveryExists());
  // Typed again, the same text: nothing new to keep... but a change is.
  f.lesson->tasksWindow().Text_Un[0].typedByUser(QStringLiteral("отговор в полето, довършен"));
  f.tickFor(RecoveryPace::kQuietTicks + 1);
  EXPECT_EQ(f.recovered(), (std::map<int, QString>{{1, QStringLiteral("отговор в полето, довършен")}}));
  // No box was shown for any of it, and the answer list was not touched.
  EXPECT_TRUE(f.typedAnswers().row(1).trimmed().isEmpty());
  EXPECT_TRUE(f.platform.shown.empty());
}

TEST(Recovery, TheFocusViewsTextCountsWhenItWasTypedLast) {
  RecoveryLesson f;
  f.start();
  f.typeIntoTheAnswerBox(QStringLiteral("в полето"));
  f.lesson->tasksWindow().mnu_Pylen_Ekran.click();
  f.lesson->focusWindow().Obsho_Pole.typedByUser(QStringLiteral("във фокуса"));
  f.tickFor(RecoveryPace::kQuietTicks + 1);
  EXPECT_EQ(f.recovered(), (std::map<int, QString>{{1, QStringLiteral("във фокуса")}}));
}

// Nothing is written where the report is not wanted or the folder takes no files.
class NoRecoveryFile : public testing::TestWithParam<std::pair<bool, std::uint8_t>> {};

TEST_P(NoRecoveryFile, IsWritten) {
  const auto [reportWanted, drive] = GetParam();
  RecoveryLesson f;
  if (!reportWanted) f.writeConfig({1, 16, 24});
  f.platform.driveType = drive;
  f.start();
  f.typeIntoTheAnswerBox(QStringLiteral("отговор"));
  f.tickFor(RecoveryPace::kLongestTicks + 1);
  EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("DRN2.lock"), QStringLiteral("DRN2.UFG")}));
}

INSTANTIATE_TEST_SUITE_P(Cases, NoRecoveryFile,
                         testing::Values(std::pair{false, kDriveFixed}, std::pair{true, kDriveCdRom},
                                         std::pair{true, kDriveNetwork}));

TEST(Recovery, ANormalEndLeavesNoRecoveryFileAfterTheReport) {
  RecoveryLesson f;
  f.start();
  f.typeIntoTheAnswerBox(QStringLiteral("отговор"));
  f.tickFor(RecoveryPace::kQuietTicks + 1);
  ASSERT_TRUE(f.recoveryExists());
  f.platform.answers = {MessageAnswer::Yes};
  f.lesson->lessonWindow().Izhod.click();
  ASSERT_TRUE(f.lesson->ended());
  EXPECT_FALSE(f.recoveryExists());
  EXPECT_TRUE(FromCodePage(f.readFile(kReportNamePlain)).contains(QStringLiteral("Задача  1\r\nотговор\r\n")));
}

TEST(Recovery, ASessionEndWithItsReportLeavesNoRecoveryFile) {
  RecoveryLesson f;
  f.start();
  f.typeIntoTheAnswerBox(QStringLiteral("отговор"));
  f.tickFor(RecoveryPace::kQuietTicks + 1);
  ASSERT_TRUE(f.recoveryExists());
  f.lesson->EndNow();
  EXPECT_FALSE(f.recoveryExists());
}

TEST(Recovery, AReportThatCannotBeWrittenKeepsTheRecoveryFile) {
  RecoveryLesson f;
  f.start();
  f.typeIntoTheAnswerBox(QStringLiteral("отговор"));
  f.tickFor(RecoveryPace::kQuietTicks + 1);
  ASSERT_TRUE(QDir(f.dir.path()).mkdir(kReportNamePlain));  // in the report's way
  f.platform.answers = {MessageAnswer::Yes, MessageAnswer::Yes};  // leave without the report
  f.lesson->lessonWindow().Izhod.click();
  ASSERT_TRUE(f.lesson->ended());
  EXPECT_EQ(f.recovered(), (std::map<int, QString>{{1, QStringLiteral("отговор")}}));
}

TEST(Recovery, TheAnswersComeBackAtTheNextStartAndIntoItsReport) {
  RecoveryLesson f;
  const std::map<int, QString> left{{1, QStringLiteral("първи\r\nотговор")}, {4, QStringLiteral("четвърти")}};
  f.writeFile(kRecoveryName, RecoveryFileBytes(left));
  Lesson& lesson = f.start();
  // Told once, before anything else is seen, with the tasks.
  EXPECT_EQ(f.platform.shownFirstLines(), (std::vector<QString>{QString::number(LessonMessage::kAnswersRestored)}));
  EXPECT_EQ(f.platform.shown.at(0).text, LessonMessageBox(LessonMessage::kAnswersRestored, QStringLiteral("1, 4")).text);
  EXPECT_EQ(f.typedAnswers().row(1), left.at(1));
  EXPECT_EQ(f.typedAnswers().row(4), left.at(4));
  // Nothing rewritten while nothing changes.
  f.tickFor(100);
  EXPECT_EQ(f.readFile(kRecoveryName), RecoveryFileBytes(left));
  // The task shown first keeps its answer when the student goes on to another.
  lesson.lessonWindow().mnu_Wyprosi.click();
  EXPECT_EQ(lesson.tasksWindow().Text_Un[0].text(), left.at(1));
  f.platform.answers = {MessageAnswer::Yes};  // to another task
  lesson.tasksWindow().List_Un[1].clickedByUser(1);
  lesson.tasksWindow().Text_Un[0].typedByUser(QStringLiteral("втори"));
  f.platform.answers = {MessageAnswer::Yes};
  lesson.lessonWindow().Izhod.click();
  ASSERT_TRUE(lesson.ended());
  EXPECT_EQ(FromCodePage(f.readFile(kReportNamePlain)),
            kReportHeading + QStringLiteral("\r\nЗадача  1\r\nпърви\r\nотговор\r\nЗадача  2\r\nвтори\r\nЗадача  4\r\nчетвърти\r\n"));
  EXPECT_FALSE(f.recoveryExists());
}

// Without a report (none wanted here) the answers that came back are kept
// for a later lesson that writes one.
TEST(Recovery, AnEndWithoutAReportKeepsTheRestoredFile) {
  RecoveryLesson f;
  f.writeConfig({1, 16, 24});
  const QByteArray left = RecoveryFileBytes({{2, QStringLiteral("отговор")}});
  f.writeFile(kRecoveryName, left);
  f.start();
  EXPECT_EQ(f.typedAnswers().row(2), QStringLiteral("отговор"));
  f.platform.answers = {MessageAnswer::Yes};
  f.lesson->lessonWindow().Izhod.click();
  ASSERT_TRUE(f.lesson->ended());
  EXPECT_EQ(f.readFile(kRecoveryName), left);
}

// A second copy started in the folder of a running lesson neither takes nor
// touches the running one's recovery file.
TEST(Recovery, ASecondCopyLeavesTheRunningLessonsFile) {
  RecoveryLesson f;
  f.start();
  f.typeIntoTheAnswerBox(QStringLiteral("отговор на първото копие"));
  f.tickFor(RecoveryPace::kQuietTicks + 1);
  const QByteArray kept = f.readFile(kRecoveryName);
  ASSERT_FALSE(kept.isEmpty());
  TestPlatform platform;
  Lesson second(platform, LessonFolder(f.dir.path()), LessonStore::LoadBuiltIn());
  second.Start();
  second.EndNow();
  EXPECT_TRUE(second.ended());
  EXPECT_EQ(platform.shownFirstLines(), std::vector<QString>{QString::number(LessonMessage::kLessonAlreadyOpen)});
  EXPECT_EQ(f.readFile(kRecoveryName), kept);
}

TEST(Recovery, ADamagedFileIsSetAsideAndNamed) {
  RecoveryLesson f;
  QByteArray damaged = RecoveryFileBytes({{3, QStringLiteral("отговор")}});
  damaged.chop(5);
  f.writeFile(kRecoveryName, damaged);
  f.start();
  ASSERT_EQ(f.platform.shown.size(), 1u);
  EXPECT_EQ(f.platform.shownFirstLines().at(0), QString::number(LessonMessage::kRecoveryDamaged));
  EXPECT_FALSE(f.recoveryExists());
  const QStringList aside = QDir(f.dir.path()).entryList({kRecoveryName + QStringLiteral(".*")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(f.readFile(aside.at(0)), damaged);
  EXPECT_EQ(f.platform.shown.at(0).text, LessonMessageBox(LessonMessage::kRecoveryDamaged, aside.at(0)).text);
  EXPECT_TRUE(f.typedAnswers().row(3).trimmed().isEmpty()) << f.typedAnswers().row(3).toStdString();  // not trusted
}

#ifndef _WIN32
// A folder the student may only read: the recovery file is still read; a
// damaged one, which cannot be renamed there, is named where it stands.
TEST(Recovery, AReadOnlyFolderStillGivesTheAnswersBack) {
  for (const bool damaged : {false, true}) {
    RecoveryLesson f;
    QByteArray bytes = RecoveryFileBytes({{2, QStringLiteral("отговор")}});
    if (damaged) bytes.chop(4);
    f.writeFile(kRecoveryName, bytes);
    const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                          QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(f.path(kRecoveryName), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(f.path(QStringLiteral("DRN2.UFG")),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(f.dir.path(), readable));
    EXPECT_EXIT(
        {
          if (!DropRootRights()) std::_Exit(100);
          f.start();
          const ui::MessageBoxRequest expected =
              damaged ? LessonMessageBox(LessonMessage::kRecoveryDamaged, kRecoveryName)
                      : LessonMessageBox(LessonMessage::kAnswersRestored, QStringLiteral("2"));
          const bool told = f.platform.shown.size() == 1 && f.platform.shown[0].text == expected.text;
          const bool restored = f.typedAnswers().row(2) == QStringLiteral("отговор");
          std::_Exit(!told ? 1 : restored == damaged ? 2 : 0);
        },
        testing::ExitedWithCode(0), "")
        << (damaged ? "damaged" : "whole");
    ASSERT_TRUE(QFile::setPermissions(f.dir.path(), readable | QFile::WriteOwner));
    EXPECT_EQ(f.readFile(kRecoveryName), bytes);
  }
}
#endif

}  // namespace
