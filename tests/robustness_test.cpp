// Faults a student or a classmate can cause: tasks beyond the lesson's texts,
// files that cannot be written, characters the code page lacks, flag 6 on
// every path to the solution, and the session ending under the lesson.
#include "config/codepage.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/level_window.h"
#include "messages/message_catalogue.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using ui::MessageAnswer;

// The notice is compared character for character with what Text_Un[3] shows in place of a
// solution.
const QString kNoAccess = QStringLiteral("Нямате достъп за раглеждане на решението!");

// Each test calls open before using `t`, which stays null until then.
class Robustness : public testing::Test {
 protected:
  LessonFixture f;
  TasksWindow* t = nullptr;

  // The flags are taken by value so that the appended flag 16 does not change the caller's list.
  // Boxes from the start and from opening the tasks window are cleared.
  void open(std::vector<int> flags, int tasks = 20, int offered = 15) {
    flags.push_back(16);
    f.writeConfig(flags, tasks, offered);
    f.start();
    f.lesson->lessonWindow().mnu_Wyprosi.click();
    t = &f.lesson->tasksWindow();
    f.platform.shown.clear();
  }
  // Drives the tasks window's Timer_n by hand, one tick per call to tick().
  void ticks(int n) {
    for (int i = 0; i < n; ++i) t->Timer_n.tick();
  }
  // Chooses task n in the level/type window (list Wremena(3)).
  void chooseInLevelWindow(int n, std::initializer_list<MessageAnswer> replies) {
    // The level window is reached from the tasks window's menu. The row ending in " за задача n"
    // is looked for, and the last match wins. If no row matches, the assertion fails and the test
    // stops. The replies are queued before the click so that the question it raises is answered.
    t->mnu_Tip_Wid.click();
    LevelWindow& level = f.lesson->levelWindow();
    const QString suffix = QStringLiteral(" за задача ") + QString::number(n);
    int row = -1;
    for (int i = 0; i < level.Wremena3.count(); ++i) {
      if (level.Wremena3.row(i).endsWith(suffix)) row = i;
    }
    ASSERT_GE(row, 0) << n;
    f.platform.answers.assign(replies);
    level.Wremena3.clickedByUser(row);
  }
  std::vector<QString> asked() { return f.platform.shownFirstLines(); }
  // The list selection is zero-based: selection 0 is task 1.
  int selectedTask() const { return t->List_Un[1].selected() + 1; }
};

// The configuration offers (and says there are) n tasks; the lesson has
// texts for 15 and tables up to 35, 39 or 97 rows.
class OfferedBeyondTheTexts : public Robustness, public testing::WithParamInterface<int> {};

// Tasks beyond the 15 texts have no statement, so Text_Un[2] holds at most line breaks. The answer
// must still lock when time runs out, come back after a switch, be saved and reach the report.
TEST_P(OfferedBeyondTheTexts, LastTaskCanBeChosenFromBothWindowsAndRunOut) {
  const int n = GetParam();
  open({1, 8, 11, 12, 26}, n, n);
  ASSERT_EQ(t->List_Un[1].count(), n);

  chooseInLevelWindow(n, {MessageAnswer::Yes});
  ASSERT_EQ(selectedTask(), n);
  EXPECT_TRUE(QString(t->Text_Un[2].text()).remove(QStringLiteral("\r\n")).isEmpty()) << "no statement for task " << n;
  t->Text_Un[0].typedByUser(QStringLiteral("отговор на задача ") + QString::number(n));
  // The 200000 bound keeps the loop finite if the box never locks, and the EXPECT after it reports
  // that case.
  for (int i = 0; i < 200000 && !t->Text_Un[0].locked(); ++i) t->Timer_n.tick();
  ticks(50);  // past the end of its time, and on
  EXPECT_TRUE(t->Text_Un[0].locked());

  f.platform.answers = {MessageAnswer::Yes};
  t->List_Un[1].clickedByUser(0);
  f.platform.answers = {MessageAnswer::Yes};
  // List index n - 1 is task n; it is checked through selectedTask.
  t->List_Un[1].clickedByUser(n - 1);
  ASSERT_EQ(selectedTask(), n);
  ticks(20);
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("отговор на задача ") + QString::number(n));

  t->mnu_ZapReshen[2].click();
  // The file name takes the task number: for n = 35 it is DRN2_35.TXT, holding the answer in the
  // code page.
  EXPECT_EQ(f.readFile(QStringLiteral("DRN2_%1.TXT").arg(n)), ToCodePage(t->Text_Un[0].text()));
  f.platform.answers = {MessageAnswer::Yes};
  f.lesson->lessonWindow().Izhod.click();
  EXPECT_TRUE(f.lesson->ended());
  const QString report = FromCodePage(f.readFile(kReportNamePlain));
  EXPECT_TRUE(report.endsWith(QStringLiteral("Задача  %1\r\nотговор на задача %1\r\n").arg(n))) << report.toStdString();
}

// Each value is at or just past one of the table sizes named above (35, 39, 97).
INSTANTIATE_TEST_SUITE_P(Tasks, OfferedBeyondTheTexts, testing::Values(35, 36, 41, 99));

TEST_F(Robustness, FlagSixHoldsWhenTheExpiredTaskIsChosenAgain) {
  open({1, 8}, 20, 20);
  f.platform.answers = {MessageAnswer::Yes};
  t->List_Un[1].clickedByUser(1);  // task 2
  // 3001 ticks, one past 300 * 10, are enough to run out task 2's time, after which the no-access
  // notice replaces the solution.
  ticks(300 * 10 + 1);
  ASSERT_EQ(t->Text_Un[3].text(), kNoAccess);

  // Task 19: statement picture 4, solution picture 2.
  f.platform.answers = {MessageAnswer::Yes};
  t->List_Un[1].clickedByUser(18);
  ticks(300 * 10 + 1);
  ASSERT_EQ(t->Text_Un[3].text(), kNoAccess);
  const Picture* picture4 = f.lesson->store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), 4);
  EXPECT_EQ(t->Picture_Un0.picture(), picture4);

  // The same task again: the notice is cleared and the tick (answer box
  // still locked) must not bring the solution.
  t->List_Un[1].clickedByUser(18);
  ticks(5);
  EXPECT_EQ(t->Text_Un[3].text(), kNoAccess);
  EXPECT_EQ(t->Picture_Un0.picture(), picture4);

  // From expired task 19 to expired task 2 (the answer box stays locked).
  chooseInLevelWindow(2, {MessageAnswer::Yes});
  ASSERT_EQ(selectedTask(), 2);
  ticks(5);
  EXPECT_EQ(t->Text_Un[3].text(), kNoAccess);
  t->ShowAuthorSolution();
  EXPECT_EQ(t->Text_Un[3].text(), kNoAccess);
}

// With only flags 1 and 16, task 1 shows its solution after its time, recognised by "main" in the
// text.
TEST_F(Robustness, FlagSixStillShowsTaskOnesSolution) {
  open({1});
  ticks(300 * 10 + 1);
  EXPECT_TRUE(t->Text_Un[3].text().contains(QStringLiteral("main"))) << t->Text_Un[3].text().toStdString();
}

TEST_F(Robustness, ReportThatCannotBeWrittenAsksWhetherToLeaveWithoutIt) {
  open({1, 12});
  ASSERT_TRUE(QDir(f.dir.path()).mkdir(kReportNamePlain));  // in the way of the report
  f.typedAnswers().setRow(2, QStringLiteral("дълъг отговор"));
  LessonWindow& lesson = f.lesson->lessonWindow();

  // Yes to leave, then No to leaving without the report. Box 4 must be Yes/No with No as the
  // default and must name the InTheWay reason.
  f.platform.answers = {MessageAnswer::Yes, MessageAnswer::No};
  lesson.Izhod.click();
  ASSERT_EQ(asked(), (std::vector<QString>{QStringLiteral("Желаете ли изход от урока?"), QStringLiteral("4")}));
  const ui::MessageBoxRequest& question = f.platform.shown[1];
  EXPECT_EQ(question.buttons, ui::MessageButtons::YesNo);
  EXPECT_TRUE(question.defaultNo);
  EXPECT_TRUE(question.text.contains(WriteFailureText(WriteFailure::InTheWay)));
  EXPECT_FALSE(f.lesson->ended());
  EXPECT_EQ(f.typedAnswers().row(2), QStringLiteral("дълъг отговор"));

  // Yes twice ends the lesson, and the blocking directory is left as it was.
  f.platform.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
  lesson.Izhod.click();
  EXPECT_TRUE(f.lesson->ended());
  EXPECT_TRUE(QFileInfo(f.path(kReportNamePlain)).isDir());
}

// The four characters outside the code page become "?" each; the emoji is one "?" although Qt
// stores it as two UTF-16 units. The third line of box 5 names them as typed.
TEST_F(Robustness, CharactersTheCodePageLacksBecomeQuestionMarksAndAreNamed) {
  open({1, 11, 12});
  const QString typed = QStringLiteral("Отговор: ≤ ü 😀 中");
  t->Text_Un[0].typedByUser(typed);
  t->mnu_ZapReshen[2].click();
  EXPECT_EQ(f.readFile(QStringLiteral("DRN2_01.TXT")), ToCodePage(QStringLiteral("Отговор: ")) + "? ? ? ?");
  ASSERT_EQ(asked(), std::vector<QString>{QStringLiteral("5")});
  EXPECT_EQ(f.platform.shown[0].text.section(QStringLiteral("\r\n"), 2, 2), QStringLiteral("≤ ü 😀 中"));

  f.platform.shown.clear();
  // Once the tasks window is left, the report gets the same "?" replacements, and message 6 names
  // the same characters after the exit question.
  t->mnu_IzhodN.click();
  f.platform.answers = {MessageAnswer::Yes};
  f.lesson->lessonWindow().Izhod.click();
  EXPECT_TRUE(f.lesson->ended());
  EXPECT_EQ(f.readFile(kReportNamePlain),
            ToCodePage(QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  1\r\nОтговор: ")) +
                "? ? ? ?\r\n");
  ASSERT_EQ(asked(), (std::vector<QString>{QStringLiteral("Желаете ли изход от урока?"), QStringLiteral("6")}));
  EXPECT_EQ(f.platform.shown[1].text.section(QStringLiteral("\r\n"), 2, 2), QStringLiteral("≤ ü 😀 中"));
}

// Cyrillic and ASCII are all in the code page, so saving shows no box.
TEST_F(Robustness, CleanAnswerIsSavedWithoutAWord) {
  open({1, 11});
  t->Text_Un[0].typedByUser(QStringLiteral("for (i = 0; i < n; i++) сума += a[i][i];"));
  t->mnu_ZapReshen[2].click();
  EXPECT_TRUE(f.platform.shown.empty());
}

// The answer typed for task 3 (list index 2) was never left through a menu, yet EndNow moves it
// into the answer list and the report without asking anything.
TEST_F(Robustness, SessionEndKeepsTheTypedAnswerAndWritesTheReport) {
  open({1, 12});
  f.platform.answers = {MessageAnswer::Yes};
  t->List_Un[1].clickedByUser(2);
  t->Text_Un[0].typedByUser(QStringLiteral("написано, но не оставено"));
  f.platform.shown.clear();
  f.lesson->EndNow();
  EXPECT_TRUE(f.lesson->ended());
  EXPECT_EQ(f.platform.quits, 1);
  EXPECT_TRUE(f.platform.shown.empty());  // nobody is asked
  EXPECT_EQ(f.typedAnswers().row(3), QStringLiteral("написано, но не оставено"));
  EXPECT_EQ(f.readFile(kReportNamePlain),
            ToCodePage(QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  3\r\nнаписано, но не оставено\r\n")));
  // A second EndNow does not quit again.
  f.lesson->EndNow();  // a second signal changes nothing
  EXPECT_EQ(f.platform.quits, 1);
}

TEST_F(Robustness, SessionEndFromTheLessonWindowAndWithoutAReport) {
  open({1});
  t->Text_Un[0].typedByUser(QStringLiteral("отговор на задача 1"));
  t->mnu_IzhodN.click();
  f.lesson->EndNow();
  EXPECT_TRUE(f.lesson->ended());
  // Without flag 12, EndNow writes nothing and leaves only the configuration.
  EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DRN2.UFG")});
}

// A blocked report does not stop a session end, and no box is shown because nobody could answer
// it.
TEST_F(Robustness, SessionEndWhenTheReportCannotBeWrittenStillEnds) {
  open({1, 12});
  ASSERT_TRUE(QDir(f.dir.path()).mkdir(kReportNamePlain));
  f.lesson->EndNow();
  EXPECT_TRUE(f.lesson->ended());
  EXPECT_TRUE(f.platform.shown.empty());
}

}  // namespace
