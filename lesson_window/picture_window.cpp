#include "lesson_window/picture_window.h"

PictureWindow::PictureWindow(Lesson&)
    : ui::Window(QStringLiteral("Kavro_Gra"), QStringLiteral("Пълен размер на графиката"), 9180, 7005) {
  own(Grafika_G0);
  Grafika_G0.setDesignGeometry({20, 20, 9000, 6900});
}
