// Leaving the lesson: the exit question and the answers report.
#include "config/codepage.h"
#include "lesson_window/lesson_window.h"
#include "test_platform.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class ExitTest : public testing::Test {
 protected:
  LessonFixture f;
  RowList& answers() { return f.lesson->store().list(Holder::Kavro_n, QStringLiteral("List_Un(3)")); }
  void startWith(const std::vector<int>& flags, int tasks = 20) {
    f.writeConfig(flags, tasks, std::min(tasks, 15));
    f.start();
    f.platform.shown.clear();
  }
  void exitAnswering(ui::MessageAnswer answer) {
    f.platform.answers = {answer};
    f.lesson->lessonWindow().Izhod.click();
  }
};

TEST_F(ExitTest, ReportListsAnswersLongerThanFiveCharacters) {
  startWith({12});
  answers().setRow(2, QStringLiteral("шест з"));
  answers().setRow(3, QStringLiteral("12345"));
  answers().setRow(5, QStringLiteral("ред 1\r\nред 2"));
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_TRUE(f.lesson->ended());
  const QByteArray expected = ToCodePage(QStringLiteral(
      "Има въведен текст по следните задачи:\r\nЗадача  2\r\nшест з\r\nЗадача  5\r\nред 1\r\nред 2\r\n"));
  EXPECT_EQ(f.readFile(kReportNamePlain), expected);
  EXPECT_FALSE(QFile::exists(f.path(kReportNameScrambled)));
}

TEST_F(ExitTest, ScrambledLessonsUseTheOtherName) {
  startWith({12, 31});
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_EQ(f.readFile(kReportNameScrambled), ToCodePage(QStringLiteral("Има въведен текст по следните задачи:\r\n")));
  EXPECT_FALSE(QFile::exists(f.path(kReportNamePlain)));
}

TEST_F(ExitTest, OnlyTasksThatExistAreReported) {
  startWith({12}, 3);
  answers().setRow(3, QStringLiteral("отговор 3"));
  answers().setRow(4, QStringLiteral("отговор 4"));
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_EQ(f.readFile(kReportNamePlain),
            ToCodePage(QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  3\r\nотговор 3\r\n")));
}

TEST_F(ExitTest, ExistingReportIsReplaced) {
  f.writeFile(kReportNamePlain, QByteArray(5000, 'x'));
  startWith({12});
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_EQ(f.readFile(kReportNamePlain), ToCodePage(QStringLiteral("Има въведен текст по следните задачи:\r\n")));
}

TEST_F(ExitTest, AnsweringNoChangesNothing) {
  startWith({12});
  answers().setRow(2, QStringLiteral("дълъг отговор"));
  exitAnswering(ui::MessageAnswer::No);
  EXPECT_FALSE(f.lesson->ended());
  EXPECT_EQ(f.platform.quits, 0);
  // Only the lock of the running lesson beside the configuration.
  EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), (QStringList{kLessonLockName, QStringLiteral("DRN2.UFG")}));
  EXPECT_TRUE(f.lesson->lessonWindow().Timer1.enabled());
}

TEST_F(ExitTest, NoReportWhenTheConfigurationDoesNotAskForIt) {
  startWith({});
  answers().setRow(2, QStringLiteral("дълъг отговор"));
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_TRUE(f.lesson->ended());
  EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DRN2.UFG")});
  EXPECT_EQ(f.platform.shown.size(), 1u);  // the question only
}

TEST_F(ExitTest, NoReportAwayFromLocalDisks) {
  for (std::uint8_t drive : {0, 3, 4, 5}) {
    LessonFixture g;
    g.platform.driveType = drive;
    g.writeConfig({12});
    g.start();
    g.platform.answers = {ui::MessageAnswer::Yes};
    g.lesson->lessonWindow().Izhod_Click();
    EXPECT_TRUE(g.lesson->ended()) << int(drive);
    EXPECT_FALSE(QFile::exists(g.path(kReportNamePlain))) << int(drive);
  }
}

TEST_F(ExitTest, ReportThatCannotBeWrittenKeepsTheStudentInTheLesson) {
  startWith({12});
  // A folder where the report should go: the file cannot be created.
  ASSERT_TRUE(QDir(f.dir.path()).mkdir(kReportNamePlain));
  answers().setRow(2, QStringLiteral("дълъг отговор"));
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_FALSE(f.lesson->ended());
  EXPECT_EQ(f.platform.quits, 0);
  EXPECT_EQ(f.platform.shownFirstLines(), (std::vector<QString>{QStringLiteral("Желаете ли изход от урока?"), QStringLiteral("4")}));
  EXPECT_EQ(answers().row(2), QStringLiteral("дълъг отговор"));
  // Once the obstacle is gone, leaving works.
  ASSERT_TRUE(QDir(f.dir.path()).rmdir(kReportNamePlain));
  exitAnswering(ui::MessageAnswer::Yes);
  EXPECT_TRUE(f.lesson->ended());
  EXPECT_TRUE(f.readFile(kReportNamePlain).contains(ToCodePage(QStringLiteral("дълъг отговор"))));
}

TEST_F(ExitTest, AfterTheEndNothingRunsAgain) {
  startWith({});
  exitAnswering(ui::MessageAnswer::Yes);
  f.platform.shown.clear();
  f.lesson->lessonWindow().Izhod_Click();
  EXPECT_TRUE(f.platform.shown.empty());
  EXPECT_EQ(f.platform.quits, 1);
}

}  // namespace
