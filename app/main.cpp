// drn2: the electronic lesson "Работа с матрици". Takes no arguments; the
// lesson's folder is the current directory.
#include "app/lesson_start.h"
#include "platform/qt/harmless_messages.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/session_end.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {
bool DisplayAvailable() {
  const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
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
  return RunLesson();
}
