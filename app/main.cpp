// drn2: the electronic lesson "Работа с матрици". Takes no arguments; the
// lesson's folder is the current directory.
#include "app/lesson_start.h"
#include "config/file_services.h"
#include "platform/qt/qt_start.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::fputs("drn2: няма графичен екран (DISPLAY не е зададен); урокът не може да се покаже.\n", stderr);
    return 1;
  }
  SurviveFileSizeLimit();
  const auto app = StartQtApplication(
      argc, argv, QStringLiteral("drn2: графичният екран „%1“ не може да се отвори; урокът не може да се покаже."));
  QApplication::setQuitOnLastWindowClosed(false);  // only "Изход" ends the lesson
  return RunLesson();
}
