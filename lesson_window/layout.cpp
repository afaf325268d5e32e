// Proportional layout of the lesson and tasks windows: every laid-out control
// keeps its design proportions of the client area. The two windows take turns
// on the screen in one place and size, and a resize of either lays out the
// controls of both, so that no control lies outside the window shown.
#include "app/lesson.h"
#include "lesson_window/lesson_window.h"
#include "tasks_window/tasks_window.h"

#include <cmath>

std::vector<ui::Control*> LessonWindow::LayoutControls() {
  TasksWindow& tasks = lesson_.tasksWindow();  // reading its controls loads it
  std::vector<ui::Control*> controls;
  const auto group = [&controls](auto& array, int last) {
    for (int i = 0; i <= last; ++i) controls.push_back(&array[i]);
  };
  group(Text_U, LayoutLast[1]);
  group(tasks.Text_Un, LayoutLast[11]);
  group(Label_U, LayoutLast[2]);
  controls.push_back(&tasks.Chasownik_Label0);
  controls.push_back(&Picture_Ur0);
  controls.push_back(&tasks.Picture_Un0);
  controls.push_back(&List_Ur0);
  group(tasks.List_Un, LayoutLast[14]);
  group(Shape_Lenta, LayoutLast[5]);
  return controls;
}

void LessonWindow::CaptureLayout() {
  LayoutLast.fill(0);
  LayoutLast[1] = 1;   // Text_U
  LayoutLast[2] = 3;   // Label_U
  LayoutLast[3] = 0;   // Picture_Ur
  LayoutLast[4] = 0;   // List_Ur
  LayoutLast[5] = 3;   // Shape_Lenta
  LayoutLast[11] = 4;  // Text_Un
  LayoutLast[12] = 0;  // Chasownik_Label
  LayoutLast[13] = 0;  // Picture_Un
  LayoutLast[14] = 1;  // List_Un
  const float w = static_cast<float>(clientWidth());
  const float h = static_cast<float>(clientHeight());
  int slot = 0;
  for (ui::Control* control : LayoutControls()) {
    const ui::Rect& r = control->geometry();
    LayoutRatio[slot] = w / static_cast<float>(r.left);
    LayoutRatio[slot + kLayoutSlots] = h / static_cast<float>(r.top);
    LayoutRatio[slot + 2 * kLayoutSlots] = w / static_cast<float>(r.width);
    LayoutRatio[slot + 3 * kLayoutSlots] = h / static_cast<float>(r.height);
    ++slot;
  }
  RibbonSlot = static_cast<std::uint8_t>(slot - (LayoutLast[5] + 1));  // the slot of Shape_Lenta(0)
  TasksWindow& tasks = lesson_.tasksWindow();
  shareGeometryWith(tasks);
  tasks.onResize = [this, &tasks] { LayOut(tasks.clientWidth(), tasks.clientHeight()); };
}

float LessonWindow::Scaled(int block, int slot, int extent) const {
  return static_cast<float>(extent) / LayoutRatio[block * kLayoutSlots + slot];
}

void LessonWindow::Form_Resize() { LayOut(clientWidth(), clientHeight()); }

void LessonWindow::LayOut(int w, int h) {
  int slot = 0;
  for (ui::Control* control : LayoutControls()) {
    control->setGeometry({static_cast<int>(std::lround(Scaled(0, slot, w))),
                          static_cast<int>(std::lround(Scaled(1, slot, h))),
                          static_cast<int>(std::lround(Scaled(2, slot, w))),
                          static_cast<int>(std::lround(Scaled(3, slot, h)))});
    ++slot;
  }
  KeepPlanProgress();
}
