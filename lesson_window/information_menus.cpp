// The lesson window's reference menus, the full-size picture, the pop-up
// menu and the way into the tasks window.
#include "app/lesson.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/picture_window.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

// Shows extra-material text k. The third Grafika_W picture is shown only when it differs from the
// first, which ShowPlanPicture uses when a plan row has no picture. It is then recorded as the
// picture for the full-size click.
void LessonWindow::Sydyrv_pla_Click(int k) {
  const LessonStore& store = lesson_.store();
  Text_U[1].setText(QString());
  Text_U[1].setText(store.text(tables::Dopyln_M, k));
  const Picture* material = store.picture(tables::Grafika_W, 3);
  if (material != store.picture(tables::Grafika_W, 1)) {
    Picture_Ur0.setPicture(material);
    PictureIndex = 3;
    PictureSource = 2;
  }
}

// Only the first item (k == 1) also changes the picture.
void LessonWindow::awtori_Click(int k) {
  const LessonStore& store = lesson_.store();
  Text_U[1].setText(store.text(tables::Reklama_Par, k));
  if (k == 1) {
    PictureIndex = 2;
    PictureSource = 2;
    Picture_Ur0.setPicture(store.picture(tables::Grafika_W, 2));
  }
}

// The plan and menu handlers set PictureIndex and PictureSource. Source 2 reads Grafika_W and any
// other source reads Grafika_G; an index below 1 or a missing picture shows nothing.
void LessonWindow::Picture_Ur_Click() {
  if (PictureIndex < 1) return;
  const LessonStore& store = lesson_.store();
  const PictureArray& pictures = PictureSource == 2 ? tables::Grafika_W : tables::Grafika_G;
  const Picture* picture = store.picture(pictures, static_cast<int>(PictureIndex));
  if (!picture) return;
  lesson_.pictureWindow().ShowFullSize(*picture, Picture_Ur0.geometry(), 100);
}

// Only button 2 opens the information menu, and the clipboard is cleared after it closes.
void LessonWindow::Form_MouseDown(int button, int /*x*/, int /*y*/) {
  if (button != 2) return;
  lesson_.platform().popupMenu(*this, mnu_Sydyrv_plan);
  lesson_.platform().clearClipboard();
}

// The plan timer stops and the task timer starts. With no task selected, the first is selected and
// recorded as run state.
void LessonWindow::mnu_Wyprosi_Click() {
  Timer1.setEnabled(false);
  hide();
  TasksWindow& tasks = lesson_.tasksWindow();
  tasks.Timer_n.setEnabled(true);
  if (tasks.List_Un[1].selected() < 0) {
    tasks.List_Un[1].select(0);
    SetRunState(lesson_.store(), RunStateRow::Task, QString::number(tasks.List_Un[1].selected()));
  }
  tasks.show();
}
