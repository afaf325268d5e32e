// Guidance and the author's solution of the current task, and the decoding
// of stored task texts.
#include "app/lesson.h"
#include "store/parse_number.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"
#include "tasks_window/text_scrambling.h"

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
}

QString TasksWindow::Fn_Decrypt(const QString& text) const {
  if (ConfigFlag(31) < 1) return text;
  return UnscrambleText(text);
}

void TasksWindow::ShowGuidance() {
  if (!Text_Un[4].text().isEmpty()) return;  // shown once
  const int n = SelectedTask();
  const RowList& task = Table(tables::Uslowie_L(n));
  const QString hint = ConfigFlag(31) > 0 ? task.row(1) : task.row(0);
  Text_Un[4].setText(QStringLiteral("Имате достъп до допълнително упътване за въпроса") + kLineBreak + kLineBreak +
                     Fn_Decrypt(hint));
}

bool TasksWindow::SolutionWithheld() const { return ConfigFlag(6) < 1 && SelectedTask() > 1; }

void TasksWindow::ShowAuthorSolution() {
  if (!Text_Un[0].locked()) return;  // only once answering is closed
  // Every way to the solution passes here (time-up, the tick of a task whose
  // time is up, choosing such a task again, from the list or the level/type
  // window): flag 6 keeps the solution and its picture back on all of them.
  if (SolutionWithheld()) {
    Text_Un[3].setText(kSolutionWithheldText);
    return;
  }
  const int n = SelectedTask();
  const RowList& task = Table(tables::Uslowie_L(n));
  const int first = static_cast<int>(ParseWholeNumber(Table(tables::Redowe_L(2)).row(n)));
  QString solution;
  for (int i = first; i < task.count(); ++i) solution += kLineBreak + Fn_Decrypt(task.row(i));
  Text_Un[3].setText(solution);
  PictureList = 2;
  ShowPicture(n);
}
