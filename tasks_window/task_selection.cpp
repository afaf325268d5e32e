// Choosing a task: the confirmation questions, keeping the answer of the task
// being left, and loading the statement and picture of the new one.
#include "app/lesson.h"
#include "lesson_window/focus_window.h"
#include "messages/message_catalogue.h"
#include "store/parse_number.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

#include <QScopeGuard>

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
}

void TasksWindow::TaskClicked() {
  // A click that fails half-way (a box that cannot be shown) leaves the
  // current task chosen in the list.
  auto keepCurrent = qScopeGuard([this] { List_Un[1].restoreSelection(CurrentTask - 1); });
  const int c = List_Un[1].selected();
  int d = 1;
  if (c + 1 != CurrentTask) d = ConfirmTaskSwitch();
  if (d < 1) {
    List_Un[1].select(0);
    CurrentTask = 1;
    SetRunState(lesson_.store(), RunStateRow::Task, QStringLiteral("1"));
  }
  const double baseTime = ParseLeadingNumber(Table(tables::Wremena(1)).row(SelectedTask()));
  if (baseTime > 0) Text_Un[0].setLocked(false);
  SelectTask();
  keepCurrent.dismiss();
}

std::int16_t TasksWindow::ConfirmTaskSwitch() {
  Timer_n.setEnabled(false);  // the countdown pauses while the question is open
  const auto resume = qScopeGuard([this] { Timer_n.setEnabled(true); });
  std::int16_t r = 1;
  if (Greska_Otgowor2(TasksMessage::kSwitchTask) == u"No") {
    r = static_cast<std::int16_t>(CurrentTask > 0 ? CurrentTask - 1 : 0);
    List_Un[1].select(r);  // back to the current task
  }
  return r;
}

void TasksWindow::SelectTask() {
  const int n = SelectedTask();
  const double level = ParseLeadingNumber(Table(tables::Wremena(4)).row(n));
  if (level > 1 && ConfigFlag(25) > 0 && Greska_Otgowor2(TasksMessage::kHarderTask) != u"Yes") {
    List_Un[1].select(CurrentTask - 1);
    return;
  }
  // The focus view edits the answer of the task being left: it counts, and
  // the view keeps showing it, read-only.
  if (n != CurrentTask) EndFocusAnswer();
  KeepAnswer();
  const RowList& answers = Table(tables::List_Un(3));

  // Row 2 of the run state records the task last chosen (the lesson window
  // and the level window write the list's row there); the countdown restarts
  // only for another task, so no way back to the current task gives it its
  // full time again.
  if (n != CountdownTask) {
    Chasownik_Label0.setCaption(QString());
    ScaleTaskTime(1);
    CountdownTask = n;
  }
  CurrentTask = static_cast<std::int16_t>(n);
  SetRunState(lesson_.store(), RunStateRow::Task, QString::number(n));

  Text_Un[2].setText(QString());
  Text_Un[3].setText(QString());
  Text_Un[4].setText(QString());
  PictureList = 1;
  ShowPicture(n);

  const RowList& task = Table(tables::Uslowie_L(n));
  const int first = static_cast<int>(ParseWholeNumber(Table(tables::Redowe_L(1)).row(n)));
  const int last = static_cast<int>(ParseWholeNumber(Table(tables::Redowe_L(2)).row(n))) - 1;
  QString statement;
  for (int i = first; i <= last; ++i) statement += kLineBreak + Fn_Decrypt(task.row(i));
  Text_Un[2].setText(statement);
  Text_Un[0].setText(answers.row(n));
}

void TasksWindow::KeepTypedAnswer() {
  if (AnswerTyped()) KeepAnswer();
}

bool TasksWindow::AnswerTyped() const {
  // Never typed into, the box shows what the answer list holds for the task.
  return Text_Un[0].typedAt() > 0 || NewerFocusAnswer();
}

QString TasksWindow::AnswerBeingTyped() const {
  const FocusWindow* focus = NewerFocusAnswer();
  return focus ? focus->Obsho_Pole.text() : Text_Un[0].text();
}

void TasksWindow::KeepAnswer() {
  Table(tables::List_Un(3)).setRow(CurrentTask, AnswerBeingTyped());
}
