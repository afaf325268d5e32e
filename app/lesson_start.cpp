#include "app/lesson_start.h"

#include "app/lesson.h"
#include "config/codepage.h"
#include "config/drive_type.h"
#include "lesson_window/lesson_window.h"
#include "messages/message_catalogue.h"
#include "platform/qt/guard.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/session_end.h"

#include <QApplication>
#include <QDir>
#include <future>

int RunLesson(const std::function<void(Lesson&, QtPlatform&)>& started) {
  SetFaultPresenter([](const QString& what) {
    ShowMessageBox(LessonMessageBox(LessonMessage::kUnexpectedFault, what));
  });
  const QString folder = QDir::currentPath();
  // Taking the folder's lock waits for the lock file to reach the disk: it
  // is taken on a thread of its own while the content is decoded and the
  // first screen's fonts load, and known before anything of the lesson runs.
  std::future<FolderLock> lock =
      std::async(std::launch::async, TakeFolderLock, LessonFolder(folder).path(kLessonLockName));
  QtPlatform platform(folder, DriveTypeOf);
  std::unique_ptr<LessonStore> store;
  // What the report needs when the display is lost (the content, the code
  // page's table) is made before the watch: the program is in exit() then,
  // and the statics made after the watch are gone.
  if (!Guarded([&] {
        store = LessonStore::LoadBuiltIn();
        ToCodePage(QString());
      })) {
    return 1;
  }
  platform.prepareFonts(LessonWindow::FirstScreenFonts());
  Lesson lesson(platform, LessonFolder(folder), std::move(store));
  SessionEndWatch sessionEnd({.ended = [&lesson] { return lesson.ended(); },
                              .endNow =
                                  [&](bool displayLost) {
                                    if (displayLost) platform.displayLost();
                                    lesson.EndNow();
                                  },
                              .save = [&lesson] { lesson.SaveNow(); }});
  if (!Guarded([&] { lesson.Start(lock.get()); })) return 1;
  if (lesson.ended()) return 0;
  if (started) started(lesson, platform);
  return QApplication::exec();
}
