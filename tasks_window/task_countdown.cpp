// The countdown of the current task: ten ticks a second while the tasks
// window is shown; guidance after its time, the solution or a notice at the end.
#include "app/lesson.h"
#include "config/config_validation.h"
#include "store/parse_number.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

#include <cmath>

void TasksWindow::ScaleTaskTime(std::uint8_t mode) {
  const int n = SelectedTask();
  const double factor = TaskLevelFactor(ParseLeadingNumber(Table(tables::Wremena(4)).row(n)));
  if (mode == 1) {
    RemainingSeconds = factor * ParseLeadingNumber(Table(tables::Wremena(1)).row(n));
  } else if (mode == 2) {
    GuidanceSeconds = factor * ParseLeadingNumber(Table(tables::Wremena(0)).row(n));
  }
}

void TasksWindow::Timer_n_Timer() {
  lesson_.platform().clearClipboard();
  const int n = SelectedTask();
  if (n < 1 || !Text_Un[3].text().isEmpty()) return;
  if (Text_Un[0].locked()) {
    RemainingSeconds = 0;
    Chasownik_Label0.setCaption(QString());
    ShowGuidance();
    ShowAuthorSolution();
    return;
  }
  if (RemainingSeconds > 0) {
    // Kept in tenths, so that ten ticks make exactly one second.
    RemainingSeconds = std::round((RemainingSeconds - 0.1) * 10) / 10;
    Chasownik_Label0.setCaption(QString::number(static_cast<long long>(std::floor(RemainingSeconds))));
    ScaleTaskTime(2);
    RowList& guidance = Table(tables::Wremena(0));
    const double elapsed = ParseLeadingNumber(Table(tables::Wremena(1)).row(n)) - RemainingSeconds;
    const auto guidanceSwitch = ParseWholeNumber(Table(tables::Otgowori(2)).row(5));
    if (guidanceSwitch > 0 && elapsed - GuidanceSeconds > -1) {
      ShowGuidance();
      guidance.setRow(n, QStringLiteral("0"));
    }
  } else {
    TaskTimeUp();
  }
}

void TasksWindow::TaskTimeUp() {
  const int n = SelectedTask();
  EndFocusAnswer();
  Text_Un[0].setLocked(true);
  Table(tables::Wremena(1)).setRow(n, QStringLiteral("0"));
  Table(tables::Wremena(0)).setRow(n, QStringLiteral("0"));
  ShowAuthorSolution();  // or the notice, when flag 6 withholds it
}
