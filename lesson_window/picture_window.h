// The picture window Kavro_Gra: a picture at its full size.
#pragma once

#include "platform/window.h"
#include "platform/picture.h"

class Lesson;

class PictureWindow : public ui::Window {
 public:
  explicit PictureWindow(Lesson& lesson);

  ui::PictureBox Grafika_G0{QStringLiteral("Grafika_G(0)")};

  void Form_Load() {}

  // Width and height in twips of the hidden box that holds `picture`.
  int BoxWidth(const Picture& picture) const;
  int BoxHeight(const Picture& picture) const;
  // Shows `picture` at full size unless the box `shownIn` already shows it
  // whole; the window gets a margin of 100 twips across and `extraHeight` down.
  void ShowFullSize(const Picture& picture, const ui::Rect& shownIn, int extraHeight);

 private:
  Lesson& lesson_;
};
