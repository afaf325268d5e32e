#include "app/lesson.h"

#include "appearance/colour_window.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/level_window.h"
#include "lesson_window/picture_window.h"
#include "tasks_window/tasks_window.h"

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

template <class W>
void WindowSlot<W>::unload(ui::Platform& platform, WindowGraveyard& graveyard) {
  if (!window_) return;
  platform.windowDestroyed(*window_);
  graveyard.bury(std::shared_ptr<W>(std::move(window_)));
}

namespace {
template <class W>
std::unique_ptr<W> Create(Lesson& lesson) {
  auto window = std::make_unique<W>(lesson);
  lesson.platform().windowCreated(*window);
  return window;
}
}  // namespace

Lesson::Lesson(ui::Platform& platform, LessonFolder folder, std::unique_ptr<LessonStore> store)
    : platform_(platform), folder_(std::move(folder)), store_(std::move(store)) {}

Lesson::~Lesson() {
  colour_.unload(platform_, *graveyard_);
  picture_.unload(platform_, *graveyard_);
  level_.unload(platform_, *graveyard_);
  focus_.unload(platform_, *graveyard_);
  tasks_.unload(platform_, *graveyard_);
  lesson_.unload(platform_, *graveyard_);
}

void Lesson::Start() {
  LessonWindow& window = lessonWindow();
  if (ended_) return;
  window.show();
  window.Timer1.setEnabled(true);
}

void Lesson::EndNow() {
  if (ended_) return;
  if (LessonWindow* window = lesson_.peek()) {
    window->EndLessonNow();
  } else {
    End();
  }
}

void Lesson::End() {
  ended_ = true;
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
