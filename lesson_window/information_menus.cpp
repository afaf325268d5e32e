// The lesson window's reference menus, the full-size picture, the pop-up
// menu and the way into the tasks window.
#include "app/lesson.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/picture_window.h"
#include "tasks_window/tasks_window.h"

void LessonWindow::Sydyrv_pla_Click(int k) {
  const LessonStore& store = lesson_.store();
  Text_U[1].setText(QString());
  Text_U[1].setText(store.text(Holder::Kavro_Dis, QStringLiteral("Dopyln_M"), k));
  const Picture* material = store.picture(Holder::Kavro_Gra, QStringLiteral("Grafika_W"), 3);
  if (material != store.picture(Holder::Kavro_Gra, QStringLiteral("Grafika_W"), 1)) {
    Picture_Ur0.setPicture(material);
    PictureIndex = 3;
    PictureSource = 2;
  }
}

void LessonWindow::awtori_Click(int k) {
  const LessonStore& store = lesson_.store();
  Text_U[1].setText(store.text(Holder::Kavro_Dis, QStringLiteral("Reklama_Par"), k));
  if (k == 1) {
    PictureIndex = 2;
    PictureSource = 2;
    Picture_Ur0.setPicture(store.picture(Holder::Kavro_Gra, QStringLiteral("Grafika_W"), 2));
  }
}

void LessonWindow::Picture_Ur_Click() {
  if (PictureIndex < 1) return;
  const LessonStore& store = lesson_.store();
  const QString table = PictureSource == 2 ? QStringLiteral("Grafika_W") : QStringLiteral("Grafika_G");
  const Picture* picture = store.picture(Holder::Kavro_Gra, table, static_cast<int>(PictureIndex));
  if (!picture) return;
  lesson_.pictureWindow().ShowFullSize(*picture, Picture_Ur0.geometry(), 100);
}

void LessonWindow::Form_MouseDown(int button, int /*x*/, int /*y*/) {
  if (button != 2) return;
  lesson_.platform().popupMenu(*this, mnu_Sydyrv_plan);
  lesson_.platform().clearClipboard();
}

void LessonWindow::mnu_Wyprosi_Click() {
  Timer1.setEnabled(false);
  hide();
  TasksWindow& tasks = lesson_.tasksWindow();
  tasks.Timer_n.setEnabled(true);
  if (tasks.List_Un[1].selected() < 0) {
    tasks.List_Un[1].select(0);
    lesson_.store().list(Holder::Kavro, QStringLiteral("List_Ur(1)")).setRow(2, QString::number(tasks.List_Un[1].selected()));
  }
  tasks.show();
}
