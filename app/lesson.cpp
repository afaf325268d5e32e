/*
 * Runs one lesson from start to end: it holds the folder lock, a phase that lets only one ending
 * run, and six window slots that each create and load their window on first touch. Start takes or
 * refuses the lock, then loads and shows the lesson window; End releases the lock, stops the
 * timers and quits. Unloaded windows go to a shared graveyard that BuryLater empties on a later
 * turn of the event loop. The destructor unloads every slot, so all windows are destroyed with the
 * graveyard, before store_ and lock_.
 */
#include "app/lesson.h"

#include "appearance/colour_window.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/level_window.h"
#include "lesson_window/picture_window.h"
#include "messages/message_catalogue.h"
#include "tasks_window/tasks_window.h"

#include <QDir>

// `create` is called only for an empty slot. Form_Load therefore runs once per created object, and
// an already loaded window is returned untouched.
template <class W>
template <class Create>
W& WindowSlot<W>::get(Create create) {
  if (!window_) {
    // The object exists before its load step runs, so the load step (and
    // anything it calls) can touch the window without loading it twice.
    window_ = create();
    window_->Form_Load();
  }
  return *window_;
}

// An empty slot is left alone. The platform hears of the destruction first, then the object moves
// into the graveyard as shared_ptr<void>, which still runs W's destructor when cleared. The slot
// is left empty, so the next get builds a fresh window.
template <class W>
void WindowSlot<W>::unload(ui::Platform& platform, WindowGraveyard& graveyard) {
  if (!window_) return;
  platform.windowDestroyed(*window_);
  graveyard.bury(std::shared_ptr<W>(std::move(window_)));
}

namespace {
// Registers the window with the platform before WindowSlot::get runs its Form_Load.
template <class W>
std::unique_ptr<W> Create(Lesson& lesson) {
  auto window = std::make_unique<W>(lesson);
  lesson.platform().windowCreated(*window);
  return window;
}
}  // namespace

Lesson::Lesson(ui::Platform& platform, LessonFolder folder, std::unique_ptr<LessonStore> store)
    : platform_(platform), folder_(std::move(folder)), store_(std::move(store)) {}

// After this body, members are destroyed in reverse order: the empty slots first, then graveyard_
// (its last owner, since BuryLater keeps only a weak_ptr), then lock_ and store_.
Lesson::~Lesson() {
  colour_.unload(platform_, *graveyard_);
  picture_.unload(platform_, *graveyard_);
  level_.unload(platform_, *graveyard_);
  focus_.unload(platform_, *graveyard_);
  tasks_.unload(platform_, *graveyard_);
  lesson_.unload(platform_, *graveyard_);
}

void Lesson::Start() { Start(TakeFolderLock(folder_.path(kLessonLockName))); }

// A null lock.file, from a folder where no lock can be made, still starts the lesson; it just runs
// with no lock held.
void Lesson::Start(FolderLock lock) {
  if (lock.heldByAnother) {
    Greska_Otgowor1(platform_, LessonMessage::kLessonAlreadyOpen, QDir::toNativeSeparators(folder_.path(kLessonLockName)));
    End();
    return;
  }
  lock_ = std::move(lock.file);
  LessonWindow& window = lessonWindow();
  // The lesson window's load step may already have ended the lesson; in that case it is neither
  // shown nor timed.
  if (ended()) return;
  window.show();
  window.Timer1.setEnabled(true);
}

// Moves Running to Ending only once; any later caller gets false and knows an ending is under way
// or done.
bool Lesson::BeginEnding() {
  if (phase_ != Phase::Running) return false;
  phase_ = Phase::Ending;
  return true;
}

// Undoes only an ending in progress; an Ended lesson stays ended.
void Lesson::CancelEnding() {
  if (phase_ == Phase::Ending) phase_ = Phase::Running;
}

void Lesson::EndNow() {
  if (phase_ == Phase::Ended) return;
  LessonWindow* window = lesson_.peek();
  // With an ending already under way, or no lesson window ever loaded, there is nothing to save,
  // so it goes straight to End; otherwise the window's own ending runs.
  if (!BeginEnding() || !window) {
    End();
    return;
  }
  window->EndLessonNow();
}

// Skipped while ending or ended, and when the lesson window was never loaded, since peek creates
// nothing.
void Lesson::SaveNow() {
  if (phase_ != Phase::Running) return;
  if (LessonWindow* window = lesson_.peek()) window->SaveAnswersUnasked();
}

void Lesson::End() {
  // The phase is set before anything else, so any second call returns at once.
  if (phase_ == Phase::Ended) return;
  phase_ = Phase::Ended;
  lock_.reset();  // the report is written: the folder is free
  // Only windows already loaded have their timers stopped; peek never creates one just to stop it.
  if (auto* w = lesson_.peek()) w->Timer1.setEnabled(false);
  if (auto* w = tasks_.peek()) w->Timer_n.setEnabled(false);
  platform_.quit();
}

LessonWindow& Lesson::lessonWindow() { return lesson_.get([this] { return Create<LessonWindow>(*this); }); }
TasksWindow& Lesson::tasksWindow() { return tasks_.get([this] { return Create<TasksWindow>(*this); }); }
FocusWindow& Lesson::focusWindow() { return focus_.get([this] { return Create<FocusWindow>(*this); }); }
LevelWindow& Lesson::levelWindow() { return level_.get([this] { return Create<LevelWindow>(*this); }); }
PictureWindow& Lesson::pictureWindow() {
  return picture_.get([this] { return Create<PictureWindow>(*this); });
}
ColourWindow& Lesson::colourWindow() { return colour_.get([this] { return Create<ColourWindow>(*this); }); }
void Lesson::unloadColourWindow() {
  colour_.unload(platform_, *graveyard_);
  BuryLater();
}

void Lesson::unloadFocusWindow() {
  focus_.unload(platform_, *graveyard_);
  BuryLater();
}

void Lesson::BuryLater() {
  // The lesson may be gone when the event loop comes round: the graveyard
  // is reached only while it still exists.
  platform_.runLater([graveyard = std::weak_ptr<WindowGraveyard>(graveyard_)] {
    if (auto g = graveyard.lock()) g->clear();
  });
}
