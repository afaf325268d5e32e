// drn2: the electronic lesson "Работа с матрици". Takes no arguments; the
// lesson's folder is the current directory.
#include "app/lesson.h"
#include "platform/qt/harmless_messages.h"
#include "platform/qt/guard.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/session_end.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

namespace {
bool DisplayAvailable() {
#ifdef _WIN32
  return true;  // Windows always has its desktop
#else
  const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#endif
}
}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::fputs("drn2: няма графичен екран (DISPLAY не е зададен); урокът не може да се покаже.\n", stderr);
    return 1;
  }
  SurviveFileSizeLimit();
  InstallHarmlessMessageFilter();
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  InstallBulgarianTranslation();
  QApplication::setQuitOnLastWindowClosed(false);  // only "Изход" ends the lesson

  const QString folder = QDir::currentPath();
  QtPlatform platform(folder);
  Lesson lesson(platform, LessonFolder(folder), LessonStore::LoadBuiltIn());
  SessionEndWatch sessionEnd(lesson);  // a logout or a lost display keeps the answers
  if (!Guarded([&lesson] { lesson.Start(); })) return 1;
  if (lesson.ended()) return 0;
  return QApplication::exec();
}
