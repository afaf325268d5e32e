// "Фокус" of the lesson window: the content text, enlarged and read-only.
#include "app/lesson.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "store/parse_number.h"
#include "tasks_window/tasks_window.h"

void LessonWindow::mnu_Fokus_Click() {
  lesson_.tasksWindow().KeepFocusAnswer();
  Text_U[2].setText(Text_U[1].text());
  FocusWindow& focus = lesson_.focusWindow();
  focus.AnswerTask = 0;  // a read-only copy of the content
  focus.Obsho_Pole.setLocked(true);
  focus.Obsho_Pole.setText(Text_U[2].text());
  focus.SelectRememberedSize();
  focus.show();
}
