// drn2 itself, started as the program starts it, with one addition for the
// test: once the lesson is shown it opens the tasks window, types an answer
// into the real answer box (or, with "focus", into the focus view opened
// from it), and sends itself the signal given as its argument (0: none; it
// says "typed" and waits for the display to go). Run in a lesson folder by
// signal_exit_tests.
#include "app/lesson.h"
#include "app/lesson_start.h"
#include "platform/qt/qt_start.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/window_widget.h"
#include "tasks_window/tasks_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>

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

// The box gets the keyboard focus as after a click into it.
void Focus(QPlainTextEdit* box) {
  box->setFocus();
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(box, &in);
}

QPlainTextEdit* TextBoxOf(QtPlatform& platform, const ui::Window& window, const char* name) {
  WindowWidget* widget = platform.widgetOf(window);
  return widget ? widget->findChild<QPlainTextEdit*>(QLatin1String(name)) : nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  const auto app = StartQtApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const int signal = argc > 1 ? std::atoi(argv[1]) : SIGTERM;
  const QString typed = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
  const bool inFocusView = argc > 3 && QByteArray(argv[3]) == "focus";
  return RunLesson([=](Lesson& lesson, QtPlatform& platform) {
    QTimer::singleShot(0, [=, &lesson, &platform] {
      lesson.lessonWindow().mnu_Wyprosi.click();
      QPlainTextEdit* box = TextBoxOf(platform, lesson.tasksWindow(), "Text_Un(0)");
      if (!box) std::exit(4);
      Focus(box);
      if (inFocusView) {
        Type(box, QStringLiteral("старо"));
        lesson.tasksWindow().mnu_Pylen_Ekran.click();
        box = TextBoxOf(platform, lesson.focusWindow(), "Obsho_Pole");
        if (!box) std::exit(5);
        Focus(box);
        box->selectAll();
      }
      Type(box, typed);
      if (signal > 0) {
        std::raise(signal);
      } else {
        std::puts("typed");  // the test now takes the display away
        std::fflush(stdout);
      }
    });
  });
}
