// drn2: the electronic lesson "Работа с матрици". Takes no arguments; the
// lesson's folder is the current directory.
#include "app/lesson.h"
#include "config/drive_type.h"
#include "platform/qt/guard.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_start.h"
#include "platform/qt/session_end.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::fputs("drn2: няма графичен екран (DISPLAY не е зададен); урокът не може да се покаже.\n", stderr);
    return 1;
  }
  SurviveFileSizeLimit();
  const auto app = StartQtApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // only "Изход" ends the lesson

  const QString folder = QDir::currentPath();
  QtPlatform platform(folder, DriveTypeOf);
  Lesson lesson(platform, LessonFolder(folder), LessonStore::LoadBuiltIn());
  SessionEndWatch sessionEnd(lesson);  // a logout or a lost display keeps the answers
  if (!Guarded([&lesson] { lesson.Start(); })) return 1;
  if (lesson.ended()) return 0;
  return QApplication::exec();
}
