// The lesson as drn2 runs it (Qt widgets, offscreen), with one addition for
// the test: it opens the tasks window, types an answer into the real answer
// box, and sends itself the signal given as its argument (0: none; it says
// "typed" and waits for the display to go). Run in a lesson folder by
// signal_exit_tests.
#include "app/lesson.h"
#include "config/drive_type.h"
#include "lesson_window/lesson_window.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/session_end.h"
#include "platform/qt/window_widget.h"
#include "tasks_window/tasks_window.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <csignal>
#include <cstdio>

namespace {
// Key presses into `widget`, one character (code point) each.
void Type(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    i += length - 1;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const int signal = argc > 1 ? std::atoi(argv[1]) : SIGTERM;
  const QString typed = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
  const QString folder = QDir::currentPath();
  QtPlatform platform(folder, DriveTypeOf);
  Lesson lesson(platform, LessonFolder(folder), LessonStore::LoadBuiltIn());
  SessionEndWatch sessionEnd(lesson);
  lesson.Start();
  QTimer::singleShot(0, [&] {
    lesson.lessonWindow().mnu_Wyprosi.click();
    auto* answerBox = platform.widgetOf(lesson.tasksWindow())->findChild<QPlainTextEdit*>(QStringLiteral("Text_Un(0)"));
    if (!answerBox) std::exit(4);
    answerBox->setFocus();
    Type(answerBox, typed);
    if (signal > 0) {
      std::raise(signal);
    } else {
      std::puts("typed");  // the test now takes the display away
      std::fflush(stdout);
    }
  });
  return QApplication::exec();
}
