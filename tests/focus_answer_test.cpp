// The focus view opened from the answer box edits the answer: what the
// student types there becomes the answer when the view closes, "Фокус" is
// chosen again, another task is chosen, the answer is saved or the lesson
// ends, while the same task is current and its answer may be edited; never
// over newer typing in the answer box.
#include "config/codepage.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using ui::MessageAnswer;

class FocusAnswer : public testing::Test {
 public:
  LessonFixture f;
  TasksWindow* t = nullptr;
  FocusWindow* focus = nullptr;

  // Opens the tasks window and "Фокус" from the answer box with `answer` typed.
  void SetUp() override {
    f.writeConfig({1, 11, 12, 15, 16, 24});
    f.start();
    f.lesson->lessonWindow().mnu_Wyprosi.click();
    t = &f.lesson->tasksWindow();
    t->Text_Un[0].onGotFocus();
    t->Text_Un[0].typedByUser(QStringLiteral("int a;"));
    t->mnu_Pylen_Ekran.click();
    focus = &f.lesson->focusWindow();
  }
  QString kept(int task) { return f.typedAnswers().row(task); }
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

TEST_F(FocusAnswer, AnotherTaskTakesTheViewsTextAndTheEndOfTheTimeLocksTheView) {
  focus->Obsho_Pole.typedByUser(QStringLiteral("за задача 1"));
  f.platform.answers.assign({MessageAnswer::Yes});
  t->List_Un[1].clickedByUser(1);  // task 2 is current now
  EXPECT_EQ(kept(1), QStringLiteral("за задача 1"));
  EXPECT_TRUE(focus->Obsho_Pole.locked());  // it still shows task 1's answer
  focus->Obsho_Pole.typedByUser(QStringLiteral("за никоя задача"));
  focus->closeRequested();
  EXPECT_EQ(t->CurrentTask, 2);
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral(" "));
  EXPECT_EQ(kept(1), QStringLiteral("за задача 1"));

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

// Every way the lesson ends with the view open keeps what was typed in it;
// the end of the session changes no control on the way (the display may be
// gone).
struct Ending {
  const char* name;
  std::function<void(Lesson&)> end;
  bool sessionEnd = false;
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class ControlWatch : public ui::ControlView {
 public:
  void changed(ui::Control& control, ui::Property) override { changes.push_back(control.name()); }
  std::vector<QString> changes;
};

class FocusAnswerAtTheEnd : public FocusAnswer, public testing::WithParamInterface<Ending> {};

TEST_P(FocusAnswerAtTheEnd, IsInTheReport) {
  focus->Obsho_Pole.typedByUser(QStringLiteral("int a[3][4];"));
  ControlWatch watch;
  t->Text_Un[0].setView(&watch);
  focus->Obsho_Pole.setView(&watch);
  f.platform.answers.assign({MessageAnswer::Yes});
  GetParam().end(*f.lesson);
  t->Text_Un[0].setView(nullptr);
  focus->Obsho_Pole.setView(nullptr);
  EXPECT_TRUE(f.lesson->ended());
  EXPECT_EQ(f.readFile(kReportNamePlain),
            ToCodePage(QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  1\r\nint a[3][4];\r\n")));
  if (GetParam().sessionEnd) {
    EXPECT_EQ(watch.changes, std::vector<QString>{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FocusAnswerAtTheEnd,
    testing::Values(Ending{"SessionEnd", [](Lesson& l) { l.EndNow(); }, true},
                    Ending{"ExitFromTheLessonWindow", [](Lesson& l) { l.lessonWindow().Izhod.click(); }},
                    Ending{"CloseBoxOfTheLessonWindow", [](Lesson& l) { l.lessonWindow().closeRequested(); }},
                    Ending{"BackToTheLessonThenExit",
                           [](Lesson& l) {
                             l.tasksWindow().mnu_IzhodN.click();
                             l.lessonWindow().Izhod.click();
                           }}),
    [](const testing::TestParamInfo<Ending>& info) { return info.param.name; });

// Typing in the box, then in the view, then in the box again, moving the
// focus between them as the student does: nothing typed is lost, and each
// place shows the other's typing once the student gets there.
TEST_F(FocusAnswer, TypingInTheBoxAndTheViewInTurnLosesNothing) {
  ui::TextBox& box = t->Text_Un[0];
  ui::TextBox& view = focus->Obsho_Pole;
  const auto moveTo = [](ui::TextBox& from, ui::TextBox& to) {
    from.onLostFocus();
    to.onGotFocus();
  };
  box.onGotFocus();
  box.typedByUser(QStringLiteral("int a; DDD-box"));
  moveTo(box, view);
  EXPECT_EQ(view.text(), QStringLiteral("int a; DDD-box"));
  view.typedByUser(QStringLiteral("int a; DDD-box EEE-view"));
  moveTo(view, box);
  EXPECT_EQ(box.text(), QStringLiteral("int a; DDD-box EEE-view"));
  EXPECT_EQ(kept(1), QStringLiteral("int a; DDD-box EEE-view"));
  box.typedByUser(QStringLiteral("int a; DDD-box EEE-view FFF-box"));
  moveTo(box, view);
  EXPECT_EQ(view.text(), QStringLiteral("int a; DDD-box EEE-view FFF-box"));
  focus->closeRequested();
  EXPECT_EQ(box.text(), QStringLiteral("int a; DDD-box EEE-view FFF-box"));
  EXPECT_EQ(kept(1), QStringLiteral("int a; DDD-box EEE-view FFF-box"));
}

// A view that shows a read-only copy, or the answer of another task, is
// never written from the box, nor the box from it.
TEST_F(FocusAnswer, AReadOnlyViewStaysOutOfStep) {
  f.lesson->lessonWindow().mnu_Fokus.click();  // the lesson's content, read-only
  const QString content = focus->Obsho_Pole.text();
  t->Text_Un[0].onGotFocus();
  t->Text_Un[0].typedByUser(QStringLiteral("int z;"));
  t->Text_Un[0].onLostFocus();
  focus->Obsho_Pole.onGotFocus();
  EXPECT_EQ(focus->Obsho_Pole.text(), content);
  focus->Obsho_Pole.onLostFocus();
  t->Text_Un[0].onGotFocus();
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("int z;"));
}

TEST_F(FocusAnswer, SavingTakesTheViewsText) {
  focus->Obsho_Pole.typedByUser(QStringLiteral("int s;"));
  t->mnu_ZapReshen[2].click();
  EXPECT_EQ(f.readFile(QStringLiteral("DRN2_01.TXT")), QByteArray("int s;"));
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("int s;"));
  // The view still edits the answer.
  focus->Obsho_Pole.typedByUser(QStringLiteral("int s, t;"));
  t->mnu_ZapReshen[1].click();
  EXPECT_TRUE(f.readFile(QStringLiteral("DRN2_01.TXT")).endsWith("int s, t;"));
}

// With the view open, the student types into the answer box itself: the
// view's older copy never replaces it.
struct Taking {
  const char* name;
  std::function<void(FocusAnswer&)> take;
};
void PrintTo(const Taking& t, std::ostream* os) { *os << t.name; }

// Each way, with the view untouched or typed into before the box.
class NewerTypingInTheBox : public FocusAnswer, public testing::WithParamInterface<std::tuple<Taking, bool>> {};

TEST_P(NewerTypingInTheBox, IsKept) {
  const auto& [taking, viewTypedFirst] = GetParam();
  if (viewTypedFirst) focus->Obsho_Pole.typedByUser(QStringLiteral("older in the view"));
  t->Text_Un[0].typedByUser(QStringLiteral("newer in the box"));
  taking.take(*this);
  EXPECT_EQ(t->Text_Un[0].text(), QStringLiteral("newer in the box"));
  EXPECT_EQ(kept(1), QStringLiteral("newer in the box"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NewerTypingInTheBox,
    testing::Combine(testing::Values(Taking{"ClosingTheView", [](FocusAnswer& a) { a.focus->closeRequested(); }},
                                     Taking{"FocusAgain", [](FocusAnswer& a) { a.t->mnu_Pylen_Ekran.click(); }},
                                     Taking{"FocusOfTheLessonWindow",
                                            [](FocusAnswer& a) { a.f.lesson->lessonWindow().mnu_Fokus.click(); }},
                                     Taking{"TimeUp",
                                            [](FocusAnswer& a) {
                                              for (int i = 0; i < 3001 && !a.t->Text_Un[0].locked(); ++i) {
                                                a.t->Timer_n.tick();
                                              }
                                              ASSERT_TRUE(a.t->Text_Un[0].locked());
                                            }},
                                     Taking{"Saving", [](FocusAnswer& a) { a.t->mnu_ZapReshen[2].click(); }}),
                     testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<Taking, bool>>& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_ViewTypedFirst" : "_ViewUntouched");
    });

}  // namespace
