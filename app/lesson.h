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

// Window objects that have been unloaded, kept until the event that closed
// them is done (unloading may happen inside one of their own handlers).
class WindowGraveyard {
 public:
  void bury(std::shared_ptr<void> window) { windows_.push_back(std::move(window)); }
  void clear() { windows_.clear(); }
  std::size_t size() const { return windows_.size(); }

 private:
  std::vector<std::shared_ptr<void>> windows_;
};

// One window object, created on first touch. Unloading closes it: the object
// goes to the graveyard and is destroyed once the event being handled is
// done. The next touch creates and loads a fresh one.
template <class W>
class WindowSlot {
 public:
  bool loaded() const { return window_ != nullptr; }
  W* peek() const { return window_.get(); }
  template <class Create>
  W& get(Create create);
  void unload(ui::Platform& platform, WindowGraveyard& graveyard);

 private:
  std::unique_ptr<W> window_;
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
  // The session ends without the student: see LessonWindow::EndLessonNow.
  void EndNow();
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
  TasksWindow* tasksWindowIfLoaded() const { return tasks_.peek(); }
  bool focusWindowLoaded() const { return focus_.loaded(); }
  void unloadFocusWindow();
  void unloadColourWindow();
  bool colourWindowLoaded() const { return colour_.loaded(); }
  // Unloaded window objects not yet destroyed.
  std::size_t windowsAwaitingDestruction() const { return graveyard_->size(); }

 private:
  // Destroys the unloaded windows once the event being handled is done.
  void BuryLater();

  ui::Platform& platform_;
  LessonFolder folder_;
  std::unique_ptr<LessonStore> store_;
  bool ended_ = false;
  std::shared_ptr<WindowGraveyard> graveyard_ = std::make_shared<WindowGraveyard>();
  WindowSlot<LessonWindow> lesson_;
  WindowSlot<TasksWindow> tasks_;
  WindowSlot<FocusWindow> focus_;
  WindowSlot<LevelWindow> level_;
  WindowSlot<PictureWindow> picture_;
  WindowSlot<ColourWindow> colour_;
};
