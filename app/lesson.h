// The running lesson: the content store, the machine's services and the
// window objects, each created (hidden) the first time it is touched, when
// its load step runs.
#pragma once

#include "app/folder_lock.h"
#include "config/file_services.h"
#include "platform/platform.h"
#include "store/lesson_store.h"

#include <memory>
#include <vector>

// Beside DRN2.UFG while a lesson runs in the folder.
inline const QString kLessonLockName = QStringLiteral("DRN2.lock");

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
  // and starts its timer. A second copy of the lesson in the same folder is
  // told so and ends: both would write the same report.
  void Start();
  // The same with the folder's lock already taken (on a thread of its own,
  // as the program takes it).
  void Start(FolderLock lock);

  // The lesson's one ending. Every way out goes through these: the
  // student's "Изход" -> "Да" (BeginEnding, then End or CancelEnding) and
  // the end of the session (EndNow), even when one comes during the other.
  // False when the lesson is ending or has ended already.
  bool BeginEnding();
  // The student stays after all (the report could not be written).
  void CancelEnding();
  // Ends the program at once, once: the timers stop and the platform quits.
  void End();
  // The session ends without the student: see LessonWindow::EndLessonNow.
  // During the student's ending, which has written the report, it only ends.
  void EndNow();
  // A checkpoint of the session: the answers are kept and the report
  // written, and the lesson goes on.
  void SaveNow();
  bool ended() const { return phase_ == Phase::Ended; }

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
  FocusWindow* focusWindowIfLoaded() const { return focus_.peek(); }
  void unloadFocusWindow();
  void unloadColourWindow();
  bool colourWindowLoaded() const { return colour_.loaded(); }
  // Unloaded window objects not yet destroyed.
  std::size_t windowsAwaitingDestruction() const { return graveyard_->size(); }

 private:
  // Destroys the unloaded windows once the event being handled is done.
  void BuryLater();

  enum class Phase { Running, Ending, Ended };

  ui::Platform& platform_;
  LessonFolder folder_;
  std::unique_ptr<LessonStore> store_;
  Phase phase_ = Phase::Running;
  std::unique_ptr<QLockFile> lock_;
  std::shared_ptr<WindowGraveyard> graveyard_ = std::make_shared<WindowGraveyard>();
  WindowSlot<LessonWindow> lesson_;
  WindowSlot<TasksWindow> tasks_;
  WindowSlot<FocusWindow> focus_;
  WindowSlot<LevelWindow> level_;
  WindowSlot<PictureWindow> picture_;
  WindowSlot<ColourWindow> colour_;
};
