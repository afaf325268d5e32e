// The tasks window: choosing tasks, the countdown, guidance and the author's
// solution, decoding, saving answers, level/type, glossary and its menus.
#include "config/codepage.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/level_window.h"
#include "lesson_window/picture_window.h"
#include "messages/message_catalogue.h"
#include "tasks_window/tasks_window.h"
#include "tasks_window/text_scrambling.h"
#include "test_platform.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using ui::MessageAnswer;

// Fixture for every tasks-window test: f runs the lesson against the test platform, and t stays
// null until open() points it at the tasks window, so each TEST_F here calls open() before
// touching t.
class TasksTest : public testing::Test {
 public:
  LessonFixture f;
  TasksWindow* t = nullptr;

  // Starts with the flags given and opens the tasks window (task 1 selected).
  void open(std::vector<int> flags, int tasks = 20, int offered = 15) {
    flags.push_back(16);  // "Задачи/Речник" usable at once
    f.writeConfig(flags, tasks, offered);
    f.start();
    f.lesson->lessonWindow().mnu_Wyprosi.click();
    t = &f.lesson->tasksWindow();
    // Clearing shown after the window opens makes asked() report only the messages raised by the
    // test itself.
    f.platform.shown.clear();
  }
  RowList& table(Holder h, const char* name) { return f.lesson->store().list(h, QString::fromUtf8(name)); }
  // Rows are zero-based and tasks one-based: choose(2) makes task 3 current. The answers are
  // queued before the click so each question the choice raises takes the next one in order, e.g.
  // Yes to switching and then No to the harder-task warning.
  void choose(int row, std::initializer_list<MessageAnswer> answers = {}) {
    f.platform.answers.assign(answers);
    t->List_Un[1].clickedByUser(row);
  }
  // Each tick takes 0.1 s off the countdown: 25 ticks turn 300 into 297.5, and ten ticks are one
  // second.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) t->Timer_n.tick();
  }
  // First line of each message shown since open() or since shown was last cleared, in the order
  // shown.
  std::vector<QString> asked() { return f.platform.shownFirstLines(); }
};

TEST_F(TasksTest, StatementBeginsWithALineBreakAndEndsWithoutOne) {
  open({1});
  const RowList& task1 = table(Holder::Kavro_Zad, "Uslowie_L(1)");
  QString expected;
  // Rows 2 to 12 of task 1, each preceded by CR LF, so the text starts with a line break and ends
  // without one.
  for (int i = 2; i <= 12; ++i) expected += QStringLiteral("\r\n") + task1.row(i);
  EXPECT_EQ(t->Text_Un[2].text(), expected);
  EXPECT_EQ(t->Picture_Un0.picture(), nullptr);
  // Task 2: rows 2 to 17, the last two past the end of the list.
  choose(1, {MessageAnswer::Yes});
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral(" "));  // a task first visited
  // Rows 2 to 17 are sixteen rows and give sixteen CR LF; the two rows past the list add only
  // their line breaks, hence the doubled ending.
  EXPECT_TRUE(t->Text_Un[2].text().endsWith(QStringLiteral("\r\n\r\n")));
  EXPECT_EQ(t->Text_Un[2].text().count(QStringLiteral("\r\n")), 16);
}

TEST_F(TasksTest, SwitchingAsksAndKeepsEachTasksAnswer) {
  open({1});
  t->Text_Un[0].typedByUser(QStringLiteral("отговор 1"));
  choose(2, {MessageAnswer::Yes});
  EXPECT_EQ(asked(), std::vector<QString>{QStringLiteral("Да премина ли към друга задача?")});
  EXPECT_EQ(t->CurrentTask, 3);
  // Leaving task 1 stores its typed answer in row 1 of the List_Un(3) table before task 3 is
  // shown.
  EXPECT_EQ(table(Holder::Kavro_n, "List_Un(3)").row(1), QStringLiteral("отговор 1"));
  t->Text_Un[0].typedByUser(QStringLiteral("отговор 3"));
  choose(4, {MessageAnswer::Yes});
  // Coming back to task 3 restores the answer typed there, not task 1's, and the timer keeps
  // running.
  choose(2, {MessageAnswer::Yes});
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("отговор 3"));
  EXPECT_TRUE(t->Timer_n.enabled());
}

TEST_F(TasksTest, AnsweringNoStaysWithTheCurrentTaskAndItsTime) {
  open({1});
  choose(2, {MessageAnswer::Yes});
  ticks(30);
  const double left = t->RemainingSeconds;
  t->Text_Un[0].typedByUser(QStringLiteral("моят отговор"));
  // No to the switch question puts the selection back on row 2 and resets nothing of task 3: time,
  // answer and statement stay.
  choose(5, {MessageAnswer::No});
  EXPECT_EQ(t->List_Un[1].selected(), 2);
  EXPECT_EQ(t->CurrentTask, 3);
  EXPECT_EQ(t->RemainingSeconds, left);
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("моят отговор"));
  EXPECT_TRUE(t->Text_Un[2].text().contains(table(Holder::Kavro_Zad, "Uslowie_L(3)").row(2)));
  EXPECT_TRUE(t->Timer_n.enabled());
}

TEST_F(TasksTest, ClickingTheCurrentTaskAsksNothingAndKeepsTheTime) {
  open({1});
  // The first click on the task the window opened with, the next one, and
  // one after a return to the lesson and back: the countdown goes on.
  ticks(25);
  // Row 0 is the task already current: no question, and 297.5 s remain (300 less 25 ticks).
  choose(0);
  EXPECT_DOUBLE_EQ(t->RemainingSeconds, 297.5);
  ticks(25);
  choose(0);
  EXPECT_TRUE(asked().empty());
  EXPECT_DOUBLE_EQ(t->RemainingSeconds, 295);
  // Leaving for the lesson and reopening the window keeps the 295 s; clicking the same task again
  // does not restart it.
  t->mnu_IzhodN.click();
  f.lesson->lessonWindow().mnu_Wyprosi.click();
  choose(0);
  EXPECT_DOUBLE_EQ(t->RemainingSeconds, 295);
}

TEST_F(TasksTest, HarderTaskAsksWhenTheConfigurationSaysSo) {
  open({1, 25});
  // Row 5 of Wremena(4) is task 5's level; with flag 25 a level of 2 adds the harder-task warning
  // after the switch question.
  table(Holder::Kavro_Glos, "Wremena(4)").setRow(5, QStringLiteral("2"));
  // Yes to switching but No to the warning undoes the whole switch, so task 1 and row 0 remain.
  choose(4, {MessageAnswer::Yes, MessageAnswer::No});
  EXPECT_EQ(asked(), (std::vector<QString>{QStringLiteral("Да премина ли към друга задача?"),
                                           QStringLiteral("Задачата е с повишена трудност! ")}));
  EXPECT_EQ(t->CurrentTask, 1);
  EXPECT_EQ(t->List_Un[1].selected(), 0);
  f.platform.shown.clear();
  // Yes to both questions moves to task 5 with its level-2 time.
  choose(4, {MessageAnswer::Yes, MessageAnswer::Yes});
  EXPECT_EQ(t->CurrentTask, 5);
  EXPECT_DOUBLE_EQ(t->RemainingSeconds, 3000);  // level 2: ten times the base time
}

TEST_F(TasksTest, HarderTaskWithoutFlag25AsksNothingMore) {
  open({1});
  // Level 4 without flag 25: just the switch question, and the time is 300 times a thousand.
  table(Holder::Kavro_Glos, "Wremena(4)").setRow(5, QStringLiteral("4"));
  choose(4, {MessageAnswer::Yes});
  EXPECT_EQ(asked().size(), 1u);
  EXPECT_DOUBLE_EQ(t->RemainingSeconds, 300000);  // level above 2: a thousand times
}

TEST_F(TasksTest, CountdownShowsWholeSecondsAndEndsWithTheNotice) {
  open({1});
  // Task 2 gets 20 s, and the caption shows the whole seconds left, rounded down.
  table(Holder::Kavro_Glos, "Wremena(1)").setRow(2, QStringLiteral("20"));
  choose(1, {MessageAnswer::Yes});
  ASSERT_DOUBLE_EQ(t->RemainingSeconds, 20);
  // 1 tick leaves 19.9 s, shown as 19; 10 ticks leave 19.0, still 19; 11 ticks leave 18.9, shown
  // as 18.
  ticks(1);
  EXPECT_EQ(t->Chasownik_Label0.caption(), QStringLiteral("19"));
  ticks(9);
  EXPECT_EQ(t->Chasownik_Label0.caption(), QStringLiteral("19"));
  ticks(1);
  EXPECT_EQ(t->Chasownik_Label0.caption(), QStringLiteral("18"));
  // 201 ticks in all, 20.1 s, pass zero: the answer box locks, the withheld-solution notice
  // appears and task 2's times in Wremena(1) and Wremena(0) become 0.
  ticks(190);
  EXPECT_TRUE(t->Text_Un[0].locked());
  EXPECT_EQ(t->Text_Un[3].text(), QStringLiteral("Нямате достъп за раглеждане на решението!"));
  EXPECT_EQ(table(Holder::Kavro_Glos, "Wremena(1)").row(2), QStringLiteral("0"));
  EXPECT_EQ(table(Holder::Kavro_Glos, "Wremena(0)").row(2), QStringLiteral("0"));
  // Afterwards a tick only empties the clipboard.
  const int clears = f.platform.clipboardClears;
  ticks(3);
  EXPECT_EQ(f.platform.clipboardClears, clears + 3);
  EXPECT_EQ(t->Text_Un[3].text(), QStringLiteral("Нямате достъп за раглеждане на решението!"));
}

TEST_F(TasksTest, Task1AlwaysShowsItsSolutionAtTheEnd) {
  open({1});
  table(Holder::Kavro_Glos, "Wremena(1)").setRow(1, QStringLiteral("1"));
  // With one second left, eleven ticks take the countdown past zero; task 1 shows its author's
  // solution without flag 6.
  t->RemainingSeconds = 1;
  ticks(11);
  EXPECT_TRUE(t->Text_Un[0].locked());
  const RowList& task1 = table(Holder::Kavro_Zad, "Uslowie_L(1)");
  QString solution;
  // Rows 13 to 47, thirty-five rows, each preceded by CR LF.
  for (int i = 13; i <= 47; ++i) solution += QStringLiteral("\r\n") + task1.row(i);
  EXPECT_EQ(t->Text_Un[3].text(), solution);
  EXPECT_EQ(t->Text_Un[3].text().count(QStringLiteral("\r\n")), 35);
  EXPECT_EQ(t->PictureList, 2);
}

TEST_F(TasksTest, FlagSixShowsTheSolutionOfAnyTask) {
  open({1, 6});
  choose(11, {MessageAnswer::Yes});  // task 12: picture 5 for statement and solution
  EXPECT_EQ(t->Picture_Un0.picture(), f.lesson->store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), 5));
  // 0.1 s left; two ticks end the countdown, and the statement's picture is still shown with the
  // empty solution.
  t->RemainingSeconds = 0.1;
  ticks(2);
  EXPECT_EQ(t->Text_Un[3].text(), QString());  // task 12 has no solution rows
  EXPECT_EQ(t->PictureList, 2);
  EXPECT_EQ(t->Picture_Un0.picture(), f.lesson->store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), 5));
}

TEST_F(TasksTest, GuidanceAfterItsTimeWhenSwitchedOn) {
  open({1, 5});
  table(Holder::Kavro_Glos, "Wremena(1)").setRow(2, QStringLiteral("300"));
  // Task 2 allows 300 s, with guidance due after 120 s; flag 5 switches guidance on.
  table(Holder::Kavro_Glos, "Wremena(0)").setRow(2, QStringLiteral("120"));
  choose(1, {MessageAnswer::Yes});
  ticks(1190);  // elapsed 119 s: not yet more than 120 - 1
  EXPECT_TRUE(t->Text_Un[4].text().isEmpty());
  // The 1191st tick makes 119.1 s elapsed, over 119: the hint (row 0 of task 2) appears and the
  // guidance time in Wremena(0) is set to 0.
  ticks(1);
  const QString hint = table(Holder::Kavro_Zad, "Uslowie_L(2)").row(0);
  EXPECT_EQ(t->Text_Un[4].text(), QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\n") + hint);
  EXPECT_EQ(table(Holder::Kavro_Glos, "Wremena(0)").row(2), QStringLiteral("0"));
  // Asking for guidance again does not add the hint a second time.
  t->ShowGuidance();
  EXPECT_EQ(t->Text_Un[4].text().count(hint), 1);
}

TEST_F(TasksTest, NoGuidanceDuringTheCountdownWhenSwitchedOff) {
  open({1});
  // Task 1's guidance is due after 1 s, yet without flag 5 ten seconds of ticks show nothing.
  table(Holder::Kavro_Glos, "Wremena(0)").setRow(1, QStringLiteral("1"));
  ticks(100);
  EXPECT_TRUE(t->Text_Un[4].text().isEmpty());
}

TEST_F(TasksTest, SolutionWaitsUntilAnsweringIsClosed) {
  open({1});
  // Called while the countdown still runs, so the solution box stays empty.
  t->ShowAuthorSolution();
  EXPECT_TRUE(t->Text_Un[3].text().isEmpty());
}

TEST_F(TasksTest, TaskWithoutTimeEndsOnTheNextTick) {
  open({1});
  // Task 3 with 0 s: choosing it sets RemainingSeconds to 0, and the first tick closes answering.
  table(Holder::Kavro_Glos, "Wremena(1)").setRow(3, QStringLiteral("0"));
  choose(2, {MessageAnswer::Yes});
  EXPECT_EQ(t->RemainingSeconds, 0);
  ticks(1);
  EXPECT_TRUE(t->Text_Un[0].locked());
}

TEST_F(TasksTest, ScrambledTextsAreDecoded) {
  // Flag 31 makes the window decode task rows before showing them.
  open({1, 31});
  RowList& task = table(Holder::Kavro_Zad, "Uslowie_L(3)");
  task.setRow(1, ScrambleText(QStringLiteral("Помислете за вложени цикли."), u'Ж'));
  task.setRow(2, ScrambleText(QStringLiteral("Първи ред на условието"), u'x'));
  // An empty text scrambled with a lead character decodes to an empty row, giving the blank line
  // expected after the first statement row.
  task.setRow(3, ScrambleText(QString(), u'q'));
  choose(2, {MessageAnswer::Yes});
  EXPECT_TRUE(t->Text_Un[2].text().startsWith(QStringLiteral("\r\nПърви ред на условието\r\n\r\n")));
  t->ShowGuidance();
  EXPECT_TRUE(t->Text_Un[4].text().endsWith(QStringLiteral("Помислете за вложени цикли.")));
  // An empty string, with no lead character at all, decodes to empty.
  EXPECT_EQ(t->Fn_Decrypt(QString()), QString());
}

TEST(TextScrambling, RoundTripWhateverTheLeadingCharacter) {
  for (const QString& plain : {QStringLiteral("for (int i = 0; i < n; i++)"), QStringLiteral("Матрица А[3][4]"),
                               QString(40, u'ъ'), QString()}) {
    for (QChar lead : {u'x', u'Я', u' '}) {
      // The stored form is the lead character followed by the scrambled text, one character
      // longer; Latin, Cyrillic, spaces and the empty string all decode back unchanged.
      const QString stored = ScrambleText(plain, lead);
      EXPECT_EQ(stored.size(), plain.size() + 1);
      EXPECT_EQ(stored.at(0), lead);
      EXPECT_EQ(UnscrambleText(stored), plain);
    }
  }
  // The scrambled body is not simply the text reversed.
  EXPECT_NE(ScrambleText(QStringLiteral("abc"), u'x').mid(1), QStringLiteral("cba"));
}

TEST_F(TasksTest, SavingWritesTheAnswerFileInTheCodePage) {
  open({1, 11, 15});
  t->Text_Un[0].typedByUser(QStringLiteral("ред 1\r\nред 2"));
  // Item 2 saves the answer alone, converted by ToCodePage with its CR LF kept; task 1 gives
  // DRN2_01.TXT.
  t->mnu_ZapReshen[2].click();
  EXPECT_EQ(t->AnswerFileName, QStringLiteral("DRN2_01.TXT"));
  EXPECT_EQ(f.readFile(QStringLiteral("DRN2_01.TXT")), ToCodePage(QStringLiteral("ред 1\r\nред 2")));
  // Item 1 writes the statement under one heading and the answer under another into the same file.
  t->mnu_ZapReshen[1].click();
  EXPECT_EQ(f.readFile(QStringLiteral("DRN2_01.TXT")),
            ToCodePage(QStringLiteral("Условие на задачата:\r\n") + t->Text_Un[2].text() +
                       QStringLiteral("Представено решение:\r\nред 1\r\nред 2")));
  const QByteArray saved = f.readFile(QStringLiteral("DRN2_01.TXT"));
  t->mnu_ZapReshen[3].click();  // no solution shown: nothing replaces the answer
  EXPECT_EQ(f.readFile(QStringLiteral("DRN2_01.TXT")), saved);
  // Row 11 is task 12, so the next save goes to DRN2_12.TXT.
  choose(11, {MessageAnswer::Yes});
  t->mnu_ZapReshen[2].click();
  EXPECT_TRUE(QFile::exists(f.path(QStringLiteral("DRN2_12.TXT"))));
}

// "Решение на автора" saves the solution box only when it shows the solution:
// before time-up, and in place of a withheld solution, nothing replaces the
// student's file and the student is told.
TEST_F(TasksTest, NoSolutionToSaveLeavesTheAnswerFileAlone) {
  open({1, 11});
  const QByteArray answer = ToCodePage(QStringLiteral("моят отговор: a[i][j] = i*j за всяко i и всяко j"));
  // 48 characters, so the code page gives one byte per character here.
  ASSERT_EQ(answer.size(), 48);
  // Clicks item 3 and returns the last message split into its lines, or an empty list when no
  // message appeared.
  const auto saveSolution = [&] {
    f.platform.shown.clear();
    t->mnu_ZapReshen[3].click();
    return f.platform.shown.empty() ? QStringList() : f.platform.shown.back().text.split(QStringLiteral("\r\n"));
  };
  const QStringList nothing = {QStringLiteral("6"), QStringLiteral("Няма решение на автора, което да бъде записано."),
                               QStringLiteral("Нищо не е записано.")};
  // Same notice as nothing, but the last line names the student's file that stays unchanged.
  const QStringList kept = {nothing[0], nothing[1], QStringLiteral("Файлът DRN2_01.TXT с вашия запис остава непроменен.")};

  // Task 1 while answering is open: no file, and then a 48-byte answer file.
  EXPECT_EQ(saveSolution(), nothing);
  EXPECT_FALSE(QFile::exists(f.path(QStringLiteral("DRN2_01.TXT"))));
  f.writeFile(QStringLiteral("DRN2_01.TXT"), answer);
  EXPECT_EQ(saveSolution(), kept);
  EXPECT_EQ(f.readFile(QStringLiteral("DRN2_01.TXT")), answer);

  // Task 2 at time-up with its solution withheld (flag 6 off): the notice is no solution.
  table(Holder::Kavro_Glos, "Wremena(1)").setRow(2, QStringLiteral("0"));
  choose(1, {MessageAnswer::Yes});
  ticks(1);
  ASSERT_EQ(t->Text_Un[3].text(), TasksWindow::kSolutionWithheldText);
  f.writeFile(QStringLiteral("DRN2_02.TXT"), answer);
  EXPECT_EQ(saveSolution().value(0), QStringLiteral("6"));
  EXPECT_EQ(f.readFile(QStringLiteral("DRN2_02.TXT")), answer);

  // Task 1 at time-up shows its solution: that one is saved.
  table(Holder::Kavro_Glos, "Wremena(1)").setRow(1, QStringLiteral("0"));
  // Task 1 with 0 s, back from task 2, ends on the next tick with its solution shown; item 3 then
  // writes the box in the code page over the answer, with no message.
  choose(0, {MessageAnswer::Yes});
  ticks(1);
  ASSERT_FALSE(t->Text_Un[3].text().trimmed().isEmpty());
  EXPECT_EQ(saveSolution(), QStringList());
  EXPECT_EQ(f.readFile(QStringLiteral("DRN2_01.TXT")), ToCodePage(t->Text_Un[3].text()));
}

TEST_F(TasksTest, FileNameWithoutSelectedTask) {
  open({1, 11});
  // With no row selected, the task number in the file name is 00.
  t->List_Un[1].select(-1);
  t->MakeAnswerFileName();
  EXPECT_EQ(t->AnswerFileName, QStringLiteral("DRN2_00.TXT"));
}

TEST_F(TasksTest, FirstSaveFreesALockedTaskList) {
  // Without flag 1 the task list starts disabled, and the first save enables it.
  open({11});
  EXPECT_FALSE(t->List_Un[1].enabled());
  t->mnu_ZapReshen[2].click();
  EXPECT_TRUE(t->List_Un[1].enabled());
}

TEST_F(TasksTest, FailedSaveSaysSoAndKeepsTheAnswer) {
  open({1, 11});
  t->Text_Un[0].typedByUser(QStringLiteral("първи запис"));
  t->mnu_ZapReshen[2].click();
  // A folder of the answer file's name cannot be replaced by a file.
  QFile::remove(f.path(QStringLiteral("DRN2_01.TXT")));
  ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("DRN2_01.TXT")));
  t->Text_Un[0].typedByUser(QStringLiteral("втори запис"));
  // The second save fails: message 4 is shown and the typed answer stays in the box.
  t->mnu_ZapReshen[2].click();
  EXPECT_EQ(asked(), std::vector<QString>{QStringLiteral("4")});
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("втори запис"));
}

TEST_F(TasksTest, LevelAndTypeListsAndChoosingALine) {
  // Twelve tasks offered, so the level list has twelve lines.
  open({1, 8, 26}, 20, 12);
  const int levels[] = {1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2, 2};
  for (int i = 1; i <= 12; ++i) table(Holder::Kavro_Glos, "Wremena(4)").setRow(i, QString::number(levels[i - 1]));
  t->mnu_Tip_Wid.click();
  LevelWindow& level = f.lesson->levelWindow();
  EXPECT_TRUE(level.visible());
  // Lines sort as text: task 10 comes before task 2, and the level-2 tasks 5, 11 and 12 sort as
  // 11, 12, 5, leaving task 5 last.
  ASSERT_EQ(level.Wremena3.count(), 12);
  EXPECT_EQ(level.Wremena3.row(0), QStringLiteral("Сложност 1 за задача 1"));
  EXPECT_EQ(level.Wremena3.row(1), QStringLiteral("Сложност 1 за задача 10"));
  EXPECT_EQ(level.Wremena3.row(2), QStringLiteral("Сложност 1 за задача 2"));
  EXPECT_EQ(level.Wremena3.row(11), QStringLiteral("Сложност 2 за задача 5"));
  EXPECT_EQ(level.Wremena5.row(0), QStringLiteral("наредба за задача 1"));
  EXPECT_EQ(level.Wremena3.selected(), -1);
  // Choosing "... за задача 10" selects task 10 (after the switch question).
  f.platform.answers = {MessageAnswer::Yes};
  // Row 1 names task 10: the window hides, task 10 becomes current and its number is stored in row
  // 2 of List_Ur(1).
  level.Wremena3.clickedByUser(1);
  EXPECT_FALSE(level.visible());
  EXPECT_EQ(t->CurrentTask, 10);
  EXPECT_EQ(table(Holder::Kavro, "List_Ur(1)").row(2), QStringLiteral("10"));
}

TEST_F(TasksTest, LevelListsKeepTheirRestrictionsAfterAChoice) {
  open({1}, 20, 12);
  LevelWindow& level = f.lesson->levelWindow();
  // Without flag 8 the level list is disabled even before the window opens.
  EXPECT_FALSE(level.Wremena3.enabled());
  t->mnu_Tip_Wid.click();
  level.Wremena5.select(0);  // a program selection reaches the handler all the same
  EXPECT_FALSE(level.Wremena3.enabled());
  EXPECT_FALSE(level.Wremena5.enabled());
}

TEST_F(TasksTest, LineWithoutNumberClearsTheTaskSelection) {
  open({1, 8});
  LevelWindow& level = f.lesson->levelWindow();
  level.Wremena3.clear();
  level.Wremena3.append(QStringLiteral("без номер"));
  // A line with no task number stores -1 in row 2 of List_Ur(1) and clears the list selection.
  level.Wremena3.clickedByUser(0);
  EXPECT_EQ(table(Holder::Kavro, "List_Ur(1)").row(2), QStringLiteral("-1"));
  EXPECT_EQ(t->List_Un[1].selected(), -1);
}

TEST_F(TasksTest, AllTasksExtendsTheListOnce) {
  open({1, 14});
  choose(2, {MessageAnswer::Yes});
  t->Text_Un[0].typedByUser(QStringLiteral("отговор"));
  const double left = t->RemainingSeconds;
  // The caption counts the tasks not yet offered: 20 less 15.
  EXPECT_EQ(t->mnu_All_zadachi.caption(), QStringLiteral("+ 5 задачи"));
  t->mnu_All_zadachi.click();
  // One extension lists all 20; task 3 keeps its selection, answer and time, and the item disables
  // itself showing +0.
  EXPECT_EQ(t->List_Un[1].count(), 20);
  EXPECT_EQ(t->List_Un[1].selected(), 2);
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("отговор"));
  EXPECT_EQ(t->RemainingSeconds, left);
  EXPECT_FALSE(t->mnu_All_zadachi.enabled());
  EXPECT_EQ(t->mnu_All_zadachi.caption(), QStringLiteral("+0 задачи"));
}

TEST_F(TasksTest, GlossaryPictureEnlargesAndThePlaceholderDoesNot) {
  open({1, 4});
  t->Picture_Un_Click();  // "break": no picture
  EXPECT_FALSE(f.lesson->pictureWindow().visible());
  const int butterfly = t->List_Un[0].rows().rows().indexOf(QStringLiteral("пеперуда"));
  // The glossary entry's text is entry 19 of Glos, and its picture 2 is the one to enlarge.
  t->List_Un[0].clickedByUser(butterfly);
  EXPECT_EQ(t->Text_Un[1].text(), f.lesson->store().text(Holder::Kavro_Glos, QStringLiteral("Glos"), 19));
  t->Picture_Un_Click();
  PictureWindow& full = f.lesson->pictureWindow();
  EXPECT_TRUE(full.visible());
  EXPECT_EQ(full.Grafika_G0.picture(), f.lesson->store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), 2));
  // The enlarged window is 150 taller than the picture it holds.
  EXPECT_EQ(full.outerHeight(), full.Grafika_G0.geometry().height + 150);
}

TEST_F(TasksTest, FocusFromTheAnswerBoxIsEditableAndACopy) {
  open({1, 24});
  // Before the answer box has had focus, the focus window copies the statement, locked.
  t->mnu_Pylen_Ekran.click();
  FocusWindow& focus = f.lesson->focusWindow();
  EXPECT_EQ(focus.Obsho_Pole.text(), t->Text_Un[2].text());
  EXPECT_TRUE(focus.Obsho_Pole.locked());
  // Once the answer box has had focus, the focus window copies its text unlocked; edits there stay
  // in the focus window.
  t->Text_Un[0].onGotFocus();
  t->Text_Un[0].typedByUser(QStringLiteral("моят отговор"));
  t->mnu_Pylen_Ekran.click();
  EXPECT_FALSE(focus.Obsho_Pole.locked());
  EXPECT_EQ(focus.Obsho_Pole.text(), QStringLiteral("моят отговор"));
  focus.Obsho_Pole.typedByUser(QStringLiteral("променено"));
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("моят отговор"));
}

TEST_F(TasksTest, FocusedFieldIsMarkedAndTheClipboardEmptied) {
  open({1});
  const int clears = f.platform.clipboardClears;
  // Focusing a box records its index, gives it the highlight colour, leaves the statement box's
  // colour as it was and clears the clipboard once.
  t->Text_Un[3].onGotFocus();
  EXPECT_EQ(t->FocusedField, 3);
  EXPECT_EQ(t->Text_Un[3].backColour(), ui::Rgb(125, 110, 105));
  EXPECT_EQ(t->Text_Un[2].backColour(), 32768);
  EXPECT_EQ(f.platform.clipboardClears, clears + 1);
}

// Every way of choosing the current task again keeps its remaining time: a
// timed test cannot be given its full time back.
struct ComingBack {
  // Test name shown for this case.
  const char* name;
  // Chooses task 2 again by one route, with the fixture already on task 2.
  std::function<void(TasksTest&)> chooseAgain;
};
void PrintTo(const ComingBack& c, std::ostream* os) { *os << c.name; }

// Runs the same test once for each ComingBack route.
class CurrentTaskChosenAgain : public TasksTest, public testing::WithParamInterface<ComingBack> {};

TEST_P(CurrentTaskChosenAgain, KeepsItsRemainingTime) {
  open({1, 8});
  choose(1, {MessageAnswer::Yes});
  ticks(25);
  const double left = t->RemainingSeconds;
  ASSERT_GT(left, 0);
  // The caption shows the remaining time rounded down, e.g. 297 for 297.5 s.
  ASSERT_EQ(t->Chasownik_Label0.caption(), QString::number(static_cast<long long>(std::floor(left))));
  GetParam().chooseAgain(*this);
  EXPECT_EQ(t->CurrentTask, 2);
  EXPECT_EQ(t->RemainingSeconds, left);
  EXPECT_FALSE(t->Chasownik_Label0.caption().isEmpty());
  ticks(10);
  // Ten more ticks take exactly one second, so the countdown still runs after the route.
  EXPECT_DOUBLE_EQ(t->RemainingSeconds, left - 1);
  // Another task still starts from its full time.
  const double full = t->RemainingSeconds;
  // Switching to task 3 and back restarts task 2 from its full time, which is above what was left.
  choose(2, {MessageAnswer::Yes});
  choose(1, {MessageAnswer::Yes});
  EXPECT_GT(t->RemainingSeconds, full);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CurrentTaskChosenAgain,
    testing::Values(ComingBack{"ClickedAgain", [](TasksTest& s) { s.choose(1); }},
                    ComingBack{"AfterAReturnToTheLesson",
                               [](TasksTest& s) {
                                 // Goes to the lesson and back twice, clicking task 2 after each
                                 // return.
                                 s.t->mnu_IzhodN.click();
                                 s.f.lesson->lessonWindow().mnu_Wyprosi.click();
                                 s.choose(1);
                                 s.t->mnu_IzhodN.click();
                                 s.f.lesson->lessonWindow().mnu_Wyprosi.click();
                                 s.choose(1);
                               }},
                    ComingBack{"FromTheLevelWindow",
                               [](TasksTest& s) {
                                 s.t->mnu_Tip_Wid.click();
                                 LevelWindow& level = s.f.lesson->levelWindow();
                                 int row = 0;
                                 // Finds the level line for task 2 and clicks it, then clicks task
                                 // 2 in the task list as well.
                                 while (row < level.Wremena3.count() &&
                                        !level.Wremena3.row(row).endsWith(QStringLiteral(" за задача 2"))) {
                                   ++row;
                                 }
                                 level.Wremena3.clickedByUser(row);
                                 s.choose(1);
                               }},
                    ComingBack{"AfterALevelLineWithoutNumber",
                               [](TasksTest& s) {
                                 LevelWindow& level = s.f.lesson->levelWindow();
                                 // A line with no number first clears the selection, so the click
                                 // on row 1 selects task 2 from no selection.
                                 level.Wremena3.clear();
                                 level.Wremena3.append(QStringLiteral("без номер"));
                                 level.Wremena3.clickedByUser(0);
                                 s.choose(1);
                               }}),
    [](const testing::TestParamInfo<ComingBack>& info) { return std::string(info.param.name); });

TEST_F(TasksTest, ReturningDuringACountdownContinuesIt) {
  open({1});
  ticks(50);
  t->mnu_IzhodN.click();
  // 50 ticks leave 295 s, and leaving stores that number in row 3 of List_Ur(1).
  EXPECT_EQ(table(Holder::Kavro, "List_Ur(1)").row(3), QStringLiteral("295"));
  ticks(10);  // the timer is off while the lesson is shown
  EXPECT_DOUBLE_EQ(t->RemainingSeconds, 295);
  // Back in the tasks window the countdown goes on: ten ticks give 294.
  f.lesson->lessonWindow().mnu_Wyprosi.click();
  ticks(10);
  EXPECT_DOUBLE_EQ(t->RemainingSeconds, 294);
}

}  // namespace
