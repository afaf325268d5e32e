// Leaving the lesson: the exit question and the answers report.
#include "config/codepage.h"
#include "config/drive_type.h"
#include "lesson_window/lesson_window.h"
#include "messages/message_catalogue.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <QDir>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

// Each test gets its own LessonFixture `f`, so the folder, the platform's queued answers and the
// list of shown boxes start empty for every test.
class ExitTest : public testing::Test {
 protected:
  LessonFixture f;
  // The third config value is the number of tasks offered, capped at 15: 20 tasks offer 15, 3
  // tasks offer 3. The boxes shown at start are cleared so that later checks count from the exit
  // question.
  void startWith(const std::vector<int>& flags, int tasks = 20) {
    f.writeConfig(flags, tasks, std::min(tasks, 15));
    f.start();
    f.platform.shown.clear();
  }
  // Only one answer is queued, which covers the exit question; a test that expects a second box
  // has to queue its own answers.
  void exitAnswering(ui::MessageAnswer answer) {
    f.platform.answers = {answer};
    f.lesson->lessonWindow().Izhod.click();
  }
};

// Rows 1 to 9 are typed as tasks 1 to 9. Rows 3 ("   "), 5 (" \r\n\t ") and 8 (a lone no-break
// space) hold only blanks and are left out. Row 9 (" 0 ") is kept with its blanks, and "12" counts
// although it is short.
TEST_F(ExitTest, ReportListsEveryAnswerThatHoldsMoreThanBlanks) {
  startWith({12});
  // Short answers are answers too; blanks alone are not.
  const QString typed[] = {{}, QStringLiteral("12"), QStringLiteral("x=4"), QStringLiteral("   "),
                           QStringLiteral("ред 1\r\nред 2"), QStringLiteral(" \r\n\t "), QStringLiteral("12345"),
                           QStringLiteral("шест з"), QStringLiteral("\u00a0"), QStringLiteral(" 0 ")};
  // The loop starts at 1 so that row i holds typed[i] and appears as task i, leaving typed[0]
  // unused.
  for (int i = 1; i < int(std::size(typed)); ++i) f.typedAnswers().setRow(i, typed[i]);
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_TRUE(f.lesson->ended());
  const QByteArray expected = ToCodePage(QStringLiteral(
      "Има въведен текст по следните задачи:\r\nЗадача  1\r\n12\r\nЗадача  2\r\nx=4\r\n"
      "Задача  4\r\nред 1\r\nред 2\r\nЗадача  6\r\n12345\r\nЗадача  7\r\nшест з\r\nЗадача  9\r\n 0 \r\n"));
  EXPECT_EQ(f.readFile(kReportNamePlain), expected);
  // A plain lesson writes only the plain name, never the scrambled one.
  EXPECT_FALSE(QFile::exists(f.path(kReportNameScrambled)));
}

// Flag 31 switches the report to the scrambled name. With nothing typed, the report is just the
// heading line with its CRLF.
TEST_F(ExitTest, ScrambledLessonsUseTheOtherName) {
  startWith({12, 31});
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_EQ(f.readFile(kReportNameScrambled), ToCodePage(QStringLiteral("Има въведен текст по следните задачи:\r\n")));
  EXPECT_FALSE(QFile::exists(f.path(kReportNamePlain)));
}

// Three tasks exist, so row 4 is dropped although it holds text.
TEST_F(ExitTest, OnlyTasksThatExistAreReported) {
  startWith({12}, 3);
  f.typedAnswers().setRow(3, QStringLiteral("отговор 3"));
  f.typedAnswers().setRow(4, QStringLiteral("отговор 4"));
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_EQ(f.readFile(kReportNamePlain),
            ToCodePage(QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  3\r\nотговор 3\r\n")));
}

// A 5000-byte old file ends up as just the heading, so the report is written from empty rather
// than over the old bytes.
TEST_F(ExitTest, ExistingReportIsReplaced) {
  f.writeFile(kReportNamePlain, QByteArray(5000, 'x'));
  startWith({12});
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_EQ(f.readFile(kReportNamePlain), ToCodePage(QStringLiteral("Има въведен текст по следните задачи:\r\n")));
}

// After No, the lesson goes on: nothing quits, no report is written and Timer1 keeps running.
TEST_F(ExitTest, AnsweringNoChangesNothing) {
  startWith({12});
  f.typedAnswers().setRow(2, QStringLiteral("дълъг отговор"));
  exitAnswering(ui::MessageAnswer::No);
  EXPECT_FALSE(f.lesson->ended());
  EXPECT_EQ(f.platform.quits, 0);
  // Only the lock of the running lesson beside the configuration.
  EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), (QStringList{kLessonLockName, QStringLiteral("DRN2.UFG")}));
  EXPECT_TRUE(f.lesson->lessonWindow().Timer1.enabled());
}

// With no flag 12, the lock is removed on the way out and only the configuration stays; the exit
// question is the only box.
TEST_F(ExitTest, NoReportWhenTheConfigurationDoesNotAskForIt) {
  startWith({});
  f.typedAnswers().setRow(2, QStringLiteral("дълъг отговор"));
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_TRUE(f.lesson->ended());
  EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DRN2.UFG")});
  EXPECT_EQ(f.platform.shown.size(), 1u);  // the question only
}

// Where the folder receives no files the student is told at start and again
// at "Изход", and leaves without the report only by saying so.
TEST_F(ExitTest, FolderThatTakesNoFilesIsToldAtStartAndAtExit) {
  // Each drive type in the list is a fresh fixture. At start, a single box shows message 8 with
  // its reason, and the save-solution menu item is disabled.
  for (std::uint8_t drive : {0, 3, 4, 5}) {
    LessonFixture g;
    g.platform.driveType = drive;
    g.writeConfig({12, 16});
    g.start();
    const QString reason = QStringLiteral("Причина: ") + DriveRefusalText(drive);
    ASSERT_EQ(g.platform.shown.size(), 1u) << int(drive);
    EXPECT_EQ(g.platform.shown[0].text.split(QStringLiteral("\r\n")).mid(0, 3),
              (QStringList{QStringLiteral("8"), QStringLiteral("Урокът не може да записва файлове в своята папка."), reason}));
    EXPECT_FALSE(g.lesson->tasksWindow().zap_resheshenie.enabled());
    g.typedAnswers().setRow(2, QStringLiteral("12"));
    g.platform.shown.clear();
    // Yes to the exit question, then No to leaving without the report, keeps the lesson open; both
    // boxes are shown, and the second one, message 4, gives the same reason.
    g.platform.answers = {ui::MessageAnswer::Yes, ui::MessageAnswer::No};
    g.lesson->lessonWindow().Izhod_Click();
    EXPECT_FALSE(g.lesson->ended()) << int(drive);
    ASSERT_EQ(g.platform.shown.size(), 2u);
    EXPECT_EQ(g.platform.shown[1].text.split(QStringLiteral("\r\n")).mid(0, 3),
              (QStringList{QStringLiteral("4"), QStringLiteral("Отчетът с отговорите не може да бъде записан в директорията на урока."), reason}));
    // Yes twice leaves without writing any report file.
    g.platform.answers = {ui::MessageAnswer::Yes, ui::MessageAnswer::Yes};
    g.lesson->lessonWindow().Izhod_Click();
    EXPECT_TRUE(g.lesson->ended()) << int(drive);
    EXPECT_FALSE(QFile::exists(g.path(kReportNamePlain))) << int(drive);
  }
}

// The lesson's folder moved away (or its stick pulled) during the lesson: the
// reason at "Изход" says so, not that the drive's kind is unknown.
TEST_F(ExitTest, FolderMovedAwayDuringTheLessonIsToldAsGone) {
  // The scope guard moves the folder back even when an ASSERT returns early, so the fixture can
  // clean up.
  startWith({12});
  f.typedAnswers().setRow(2, QStringLiteral("12"));
  const QString moved = f.dir.path() + QStringLiteral("-moved");
  ASSERT_TRUE(QDir().rename(f.dir.path(), moved));
  const auto back = qScopeGuard([&] { QDir().rename(moved, f.dir.path()); });
  // The reason given must be MediumGone, not the refusal text for an unknown drive kind.
  f.platform.driveType = kDriveUnknown;  // what the drive of a path that is gone reads as
  f.platform.answers = {ui::MessageAnswer::Yes, ui::MessageAnswer::No};
  f.lesson->lessonWindow().Izhod_Click();
  EXPECT_FALSE(f.lesson->ended());
  ASSERT_EQ(f.platform.shown.size(), 2u);
  EXPECT_EQ(f.platform.shown[1].text.split(QStringLiteral("\r\n")).mid(0, 3),
            (QStringList{QStringLiteral("4"), QStringLiteral("Отчетът с отговорите не може да бъде записан в директорията на урока."),
                         QStringLiteral("Причина: ") + WriteFailureText(WriteFailure::MediumGone)}));
}

// Without flag 12 no report is wanted: the start says the folder takes no
// files, "Изход" asks only its question.
TEST_F(ExitTest, FolderThatTakesNoFilesWithoutAReportAsksOnlyAtStart) {
  // startWith clears the start's message about the RAM disk, so this checks only what exit asks.
  // Without flag 12, that is the question alone, with no second box about the report.
  f.platform.driveType = kDriveRamDisk;
  startWith({});
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_TRUE(f.lesson->ended());
  EXPECT_EQ(f.platform.shownFirstLines(), std::vector<QString>{QStringLiteral("Желаете ли изход от урока?")});
}

// A directory with the report's name blocks the file. The exit shows the question and box 4, and
// the typed row survives the failed attempt.
TEST_F(ExitTest, ReportThatCannotBeWrittenKeepsTheStudentInTheLesson) {
  startWith({12});
  // A folder where the report should go: the file cannot be created.
  ASSERT_TRUE(QDir(f.dir.path()).mkdir(kReportNamePlain));
  f.typedAnswers().setRow(2, QStringLiteral("дълъг отговор"));
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_FALSE(f.lesson->ended());
  EXPECT_EQ(f.platform.quits, 0);
  EXPECT_EQ(f.platform.shownFirstLines(), (std::vector<QString>{QStringLiteral("Желаете ли изход от урока?"), QStringLiteral("4")}));
  EXPECT_EQ(f.typedAnswers().row(2), QStringLiteral("дълъг отговор"));
  // Once the obstacle is gone, leaving works.
  ASSERT_TRUE(QDir(f.dir.path()).rmdir(kReportNamePlain));
  // Once the directory is removed, the same exit writes the report and ends the lesson.
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_TRUE(f.lesson->ended());
  EXPECT_TRUE(f.readFile(kReportNamePlain).contains(ToCodePage(QStringLiteral("дълъг отговор"))));
}

// A second Izhod_Click after the end shows no box and does not quit a second time.
TEST_F(ExitTest, AfterTheEndNothingRunsAgain) {
  startWith({});
  exitAnswering(ui::MessageAnswer::Yes);
  f.platform.shown.clear();
  f.lesson->lessonWindow().Izhod_Click();
  EXPECT_TRUE(f.platform.shown.empty());
  EXPECT_EQ(f.platform.quits, 1);
}

}  // namespace
