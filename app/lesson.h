// The running lesson: the content store, the machine's services and the
// window objects, each created (hidden) the first time it is touched, when
// its load step runs.
#pragma once

#include "config/file_services.h"
#include "platform/platform.h"
#include "store/lesson_store.h"

#include <memory>
#include <vector>

class LessonWindow;
class TasksWindow;
class FocusWindow;
class LevelWindow;
class PictureWindow;
class ColourWindow;

// One window object, created on first touch. Unloading closes it; the object
// itself is retired, not destroyed, because unloading may happen inside one of
// its own handlers. The next touch creates and loads a fresh one.
template <class W>
class WindowSlot {
 public:
  bool loaded() const { return window_ != nullptr; }
  W* peek() const { return window_.get(); }
  template <class Create>
  W& get(Create create);
  void unload(ui::Platform& platform);

 private:
  std::unique_ptr<W> window_;
  std::vector<std::unique_ptr<W>> retired_;
};

class Lesson {
 public:
  Lesson(ui::Platform& platform, LessonFolder folder, std::unique_ptr<LessonStore> store);
  ~Lesson();

  // Loads the lesson window (its load step prepares everything), shows it
  // and starts its timer.
  void Start();
  // Ends the program at once: the timers stop and the platform quits.
  void End();
  bool ended() const { return ended_; }

  LessonStore& store() { return *store_; }
  ui::Platform& platform() { return platform_; }
  const LessonFolder& folder() const { return folder_; }

  LessonWindow& lessonWindow();    // Kavro
  TasksWindow& tasksWindow();      // Kavro_n
  FocusWindow& focusWindow();      // Kavro_Zad
  LevelWindow& levelWindow();      // Kavro_Glos
  PictureWindow& pictureWindow();  // Kavro_Gra
  ColourWindow& colourWindow();    // Cwiat
  bool focusWindowLoaded() const { return focus_.loaded(); }
  void unloadFocusWindow();
  void unloadColourWindow();
  bool colourWindowLoaded() const { return colour_.loaded(); }

 private:
  ui::Platform& platform_;
  LessonFolder folder_;
  std::unique_ptr<LessonStore> store_;
  bool ended_ = false;
  WindowSlot<LessonWindow> lesson_;
  WindowSlot<TasksWindow> tasks_;
  WindowSlot<FocusWindow> focus_;
  WindowSlot<LevelWindow> level_;
  WindowSlot<PictureWindow> picture_;
  WindowSlot<ColourWindow> colour_;
};
