// "Връщане към урока" and "Фокус" of the tasks window. An answer edited in the
// focus view becomes the answer when the view closes, "Фокус" is chosen
// again, the answer is saved, another task is chosen or the lesson ends, as
// long as the same task is current and its answer box editable; typing in
// the answer box after it wins over the view's older copy. Whenever the
// student moves between the box and the view, the one typed into last gives
// its text to the other, so typing in both loses nothing.
#include "app/lesson.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

#include <algorithm>

void TasksWindow::mnu_IzhodN_Click() {
  KeepFocusAnswer();
  const int r = List_Un[1].selected();
  Table(tables::List_Un(3)).setRow(r + 1, Text_Un[0].text());
  SetRunState(lesson_.store(), RunStateRow::Task, QString::number(r));
  Timer_n.setEnabled(false);
  LessonWindow& lessonWindow = lesson_.lessonWindow();
  lessonWindow.Timer1.setEnabled(true);
  lessonWindow.show();
  SetRunState(lesson_.store(), RunStateRow::TaskSecondsLeft, QString::number(RemainingSeconds, 'g', 15));
  hide();
}

void TasksWindow::mnu_Pylen_Ekran_Click() {
  KeepFocusAnswer();
  FocusWindow& focus = lesson_.focusWindow();
  // The answer is edited there only while it may be edited here.
  const bool editable = FocusedField == 0 && !Text_Un[0].locked();
  focus.Obsho_Pole.setLocked(!editable);
  focus.AnswerTask = editable ? CurrentTask : 0;
  Text_Un[5].setText(Text_Un[FocusedField].text());
  focus.Obsho_Pole.setText(Text_Un[5].text());
  focus.OpenedAt = ui::TextBox::EditClock();
  focus.SelectRememberedSize();
  focus.show();
}

const FocusWindow* TasksWindow::NewerFocusAnswer() const {
  const FocusWindow* focus = lesson_.focusWindowIfLoaded();
  if (!focus || focus->AnswerTask == 0 || focus->AnswerTask != CurrentTask || Text_Un[0].locked()) return nullptr;
  const std::uint64_t typed = focus->Obsho_Pole.typedAt();
  return typed > focus->OpenedAt && typed > Text_Un[0].typedAt() ? focus : nullptr;
}

void TasksWindow::KeepFocusAnswer() {
  const FocusWindow* focus = lesson_.focusWindowIfLoaded();
  if (!focus || focus->AnswerTask == 0 || focus->AnswerTask != CurrentTask) return;
  if (NewerFocusAnswer()) Text_Un[0].setText(focus->Obsho_Pole.text());
  KeepAnswer();
}

void TasksWindow::KeepFocusViewInStep() {
  FocusWindow* focus = lesson_.focusWindowIfLoaded();
  if (!focus || focus->AnswerTask == 0 || focus->AnswerTask != CurrentTask || Text_Un[0].locked()) return;
  if (NewerFocusAnswer()) {
    KeepFocusAnswer();
  } else if (Text_Un[0].typedAt() > std::max(focus->OpenedAt, focus->Obsho_Pole.typedAt())) {
    focus->Obsho_Pole.setText(Text_Un[0].text());
  }
}

void TasksWindow::EndFocusAnswer() {
  FocusWindow* focus = lesson_.focusWindowIfLoaded();
  if (!focus || focus->AnswerTask == 0) return;
  KeepFocusAnswer();
  focus->Obsho_Pole.setLocked(true);
  focus->AnswerTask = 0;
}
