/*
 * Shows two lists of task descriptions, filled from store tables Wremena(3) and Wremena(5), and
 * turns a click in either list into the choice of a task. Wremena_Click clears the other list's
 * selection and takes the task number from the last two characters of the clicked row. It stores
 * that value as the run state's task, hides this window and selects the same value in the tasks
 * window's list List_Un[1].
 */
#include "lesson_window/level_window.h"

#include "app/lesson.h"
#include "store/parse_number.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

LevelWindow::LevelWindow(Lesson& lesson)
    : ui::Window(QStringLiteral("Kavro_Glos"), QStringLiteral("Тип и сложност на задачи"), 7470, 2040),
      lesson_(lesson) {
  place(Wremena3, {100, 120, 7260, 915}, " Описва във възходящ ред сложността на задачите ");
  place(Wremena5, {100, 1080, 7260, 915}, "  Описва във възходящ ред типа решение  на задачите ");
  Wremena3.onClick = [this] { Wremena_Click(3); };
  Wremena5.onClick = [this] { Wremena_Click(5); };
  // Closing keeps the window (and the restrictions the configuration put on
  // its lists); every opening fills it anew.
  onCloseRequest = [this] { hide(); };
  // Design content: the description rows of the store.
  for (auto [list, table] : {std::pair{&Wremena3, tables::Wremena(3)}, std::pair{&Wremena5, tables::Wremena(5)}}) {
    for (const QString& row : lesson.store().list(table).rows()) list->append(row);
  }
}

void LevelWindow::Wremena_Click(int index) {
  ui::ListBox& clicked = index == 3 ? Wremena3 : Wremena5;
  ui::ListBox& other = index == 3 ? Wremena5 : Wremena3;
  const int a = clicked.selected();
  const QString line = clicked.row(a);
  other.clearSelection();
  // c is one less than the number read from the row's last two characters, so a row ending in "12"
  // gives 11; the same value is stored and selected.
  const auto c = static_cast<std::int16_t>(ParseWholeNumber(line.right(2)) - 1);
  SetRunState(lesson_.store(), RunStateRow::Task, QString::number(c));
  hide();
  lesson_.tasksWindow().List_Un[1].select(c);
}
