// The level/type window of the offered tasks, and "Допълнително", which
// offers every task of the lesson.
#include "app/lesson.h"
#include "lesson_window/level_window.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

void TasksWindow::mnu_Tip_Wid_Click() {
  LevelWindow& level = lesson_.levelWindow();
  level.Wremena3.clear();
  level.Wremena5.clear();
  const RowList& levels = Table(tables::Wremena(4));
  const RowList& types = Table(tables::Wremena(6));
  // Rows 1 to the number of offered tasks are read, so row 0 of Wremena(4) and Wremena(6) is never
  // shown.
  for (int i = 1; i <= List_Un[1].count(); ++i) {
    const QString task = QStringLiteral(" за задача ") + QString::number(i);
    level.Wremena3.append(QStringLiteral("Сложност ") + levels.row(i) + task);
    level.Wremena5.append(types.row(i) + task);
  }
  level.Wremena3.clearSelection();
  level.Wremena5.clearSelection();
  level.show();
}

void TasksWindow::mnu_All_zadachi_Click() {
  // The old selection is taken before the list is rebuilt and chosen again afterwards.
  const int r = List_Un[1].selected();
  const RowList& index = Table(tables::Uslowie_L(0));
  List_Un[1].clear();
  // Row 0 of Uslowie_L(0) is skipped; rows 1 to count-1 become the offered tasks.
  for (int i = 1; i <= index.count() - 1; ++i) List_Un[1].append(index.row(i));
  List_Un[1].select(r);
  // Disabled after one use, so the full task list is loaded only once.
  mnu_All_zadachi.setEnabled(false);
  mnu_All_zadachi.setCaption(QStringLiteral("+0 задачи"));
}
