/*
 * Shows a picture at its own size in a scrolling window; the picture box is sized in twips from
 * the picture's pixels and the platform's logical DPI.
 */
#include "lesson_window/picture_window.h"

#include "app/lesson.h"
#include "store/parse_number.h"

#include <cstdint>

PictureWindow::PictureWindow(Lesson& lesson)
    : ui::Window(QStringLiteral("Kavro_Gra"), QStringLiteral("Пълен размер на графиката"), 9180, 7005),
      lesson_(lesson) {
  setScrolls(true);  // a picture larger than the screen is scrolled, never cut
  place(Grafika_G0, {20, 20, 9000, 6900}).setAccessibleName(QStringLiteral("Илюстрация в пълен размер"));
}

int PictureWindow::BoxWidth(const Picture& picture) const {
  // There are 1440 twips per inch, so 300 px at 96 DPI gives 300 × 1440 / 96 = 4500 twips.
  return static_cast<int>(RoundHalfEven(picture.widthPx * 1440.0 / lesson_.platform().logicalDpi()));
}

int PictureWindow::BoxHeight(const Picture& picture) const {
  return static_cast<int>(RoundHalfEven(picture.heightPx * 1440.0 / lesson_.platform().logicalDpi()));
}

void PictureWindow::ShowFullSize(const Picture& picture, const ui::Rect& shownIn, int extraHeight) {
  const auto w = static_cast<std::int16_t>(BoxWidth(picture));
  const int h = BoxHeight(picture);
  // Only a box strictly larger in both directions counts as showing the picture whole; a box of
  // exactly the same size still opens the window.
  if (shownIn.width > w && shownIn.height > h) return;  // already shown whole
  Grafika_G0.setGeometry({Grafika_G0.geometry().left, Grafika_G0.geometry().top, w, h});
  Grafika_G0.setPicture(&picture);
  setOuterSize(w + 100, h + extraHeight);
  show();
}
