// "Връщане към урока" and "Фокус" of the tasks window.
#include "app/lesson.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "tasks_window/tasks_window.h"

void TasksWindow::mnu_IzhodN_Click() {
  const int r = List_Un[1].selected();
  Table(Holder::Kavro_n, QStringLiteral("List_Un(3)")).setRow(r + 1, Text_Un[0].text());
  RowList& state = Table(Holder::Kavro, QStringLiteral("List_Ur(1)"));
  state.setRow(2, QString::number(r));
  Timer_n.setEnabled(false);
  LessonWindow& lessonWindow = lesson_.lessonWindow();
  lessonWindow.Timer1.setEnabled(true);
  lessonWindow.show();
  state.setRow(3, QString::number(RemainingSeconds, 'g', 15));
  hide();
}

void TasksWindow::mnu_Pylen_Ekran_Click() {
  FocusWindow& focus = lesson_.focusWindow();
  focus.Obsho_Pole.setLocked(FocusedField != 0);
  Text_Un[5].setText(Text_Un[FocusedField].text());
  focus.Obsho_Pole.setText(Text_Un[5].text());
  focus.SelectRememberedSize();
  focus.show();
}
