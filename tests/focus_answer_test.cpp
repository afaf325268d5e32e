// The focus view opened from the answer box edits the answer: what the
// student types there becomes the answer when the view closes or "Фокус" is
// chosen again, while the same task is current and its answer may be edited.
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <gtest/gtest.h>

namespace {

using ui::MessageAnswer;

class FocusAnswer : public testing::Test {
 protected:
  LessonFixture f;
  TasksWindow* t = nullptr;
  FocusWindow* focus = nullptr;

  // Opens the tasks window and "Фокус" from the answer box with `answer` typed.
  void SetUp() override {
    f.writeConfig({1, 16, 24});
    f.start();
    f.lesson->lessonWindow().mnu_Wyprosi.click();
    t = &f.lesson->tasksWindow();
    t->Text_Un[0].onGotFocus();
    t->Text_Un[0].typedByUser(QStringLiteral("int a;"));
    t->mnu_Pylen_Ekran.click();
    focus = &f.lesson->focusWindow();
  }
  QString kept(int task) { return f.lesson->store().list(Holder::Kavro_n, QStringLiteral("List_Un(3)")).row(task); }
};

TEST_F(FocusAnswer, ClosingTheViewKeepsWhatWasTyped) {
  ASSERT_FALSE(focus->Obsho_Pole.locked());
  focus->Obsho_Pole.typedByUser(QStringLiteral("int a[3][4];"));
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("int a;"));  // a copy while the view is open
  focus->closeRequested();
  EXPECT_FALSE(f.lesson->focusWindowLoaded());
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("int a[3][4];"));
  EXPECT_EQ(kept(1), QStringLiteral("int a[3][4];"));
}

TEST_F(FocusAnswer, ChoosingFocusAgainKeepsWhatWasTypedAndShowsIt) {
  focus->Obsho_Pole.typedByUser(QStringLiteral("int b;"));
  t->mnu_Pylen_Ekran.click();  // the answer box still had the focus last
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("int b;"));
  EXPECT_EQ(focus->Obsho_Pole.text(), QStringLiteral("int b;"));
  // From the lesson window the view shows the content, read-only; the edit
  // made before is kept first.
  focus->Obsho_Pole.typedByUser(QStringLiteral("int c;"));
  f.lesson->lessonWindow().mnu_Fokus.click();
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("int c;"));
  EXPECT_TRUE(focus->Obsho_Pole.locked());
  focus->Obsho_Pole.typedByUser(QStringLiteral("не е отговор"));
  focus->closeRequested();
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("int c;"));
}

TEST_F(FocusAnswer, AnotherTaskTakesNothingAndTheEndOfTheTimeLocksTheView) {
  focus->Obsho_Pole.typedByUser(QStringLiteral("за задача 1"));
  f.platform.answers.assign({MessageAnswer::Yes});
  t->List_Un[1].clickedByUser(1);  // task 2 is current now
  focus->closeRequested();
  EXPECT_EQ(t->CurrentTask, 2);
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral(" "));
  EXPECT_EQ(kept(1), QStringLiteral("int a;"));

  // Time up: what was typed in time counts, and the view is locked with the
  // answer box; afterwards it opens read-only.
  t->Text_Un[0].onGotFocus();
  t->mnu_Pylen_Ekran.click();
  FocusWindow& again = f.lesson->focusWindow();
  EXPECT_FALSE(again.Obsho_Pole.locked());
  again.Obsho_Pole.typedByUser(QStringLiteral("в срок"));
  for (int i = 0; i < 3001 && !t->Text_Un[0].locked(); ++i) t->Timer_n.tick();
  ASSERT_TRUE(t->Text_Un[0].locked());
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("в срок"));
  EXPECT_TRUE(again.Obsho_Pole.locked());
  again.Obsho_Pole.typedByUser(QStringLiteral("след края"));
  again.closeRequested();
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("в срок"));
  t->mnu_Pylen_Ekran.click();
  EXPECT_TRUE(f.lesson->focusWindow().Obsho_Pole.locked());
}

}  // namespace
