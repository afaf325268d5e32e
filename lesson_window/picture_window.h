// The picture window Kavro_Gra: a picture at its full size.
#pragma once

#include "platform/window.h"

class Lesson;

class PictureWindow : public ui::Window {
 public:
  explicit PictureWindow(Lesson& lesson);

  ui::PictureBox Grafika_G0{QStringLiteral("Grafika_G(0)")};

  void Form_Load() {}
};
