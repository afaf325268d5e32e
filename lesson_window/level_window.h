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
  // A line chosen in list Wremena(index), index 3 or 5: selects that task.
  void Wremena_Click(int index);

 private:
  Lesson& lesson_;
};
