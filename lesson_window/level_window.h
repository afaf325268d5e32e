// The task level/type window Kavro_Glos: the offered tasks sorted by
// difficulty level and by kind of solution.
#pragma once

#include "platform/window.h"

class Lesson;

class LevelWindow : public ui::Window {
 public:
  explicit LevelWindow(Lesson& lesson);

  ui::ListBox Wremena3{QStringLiteral("Wremena(3)"), true};
  ui::ListBox Wremena5{QStringLiteral("Wremena(5)"), true};

  void Form_Load() {}

 private:
  Lesson& lesson_;
};
