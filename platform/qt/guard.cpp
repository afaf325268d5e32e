#include "platform/qt/guard.h"

#include "messages/message_catalogue.h"
#include "platform/qt/qt_platform.h"

#include <QSet>
#include <QString>
#include <cstdio>
#include <exception>

namespace {

// Each fault is shown once: a fault that repeats on every tick must not
// bury the student under boxes, and a fault while the box is open waits.
void Report(const QString& what) {
  static QSet<QString> shown;
  static bool showing = false;
  std::fprintf(stderr, "drn2: %s\n", qPrintable(what));
  if (showing || shown.contains(what)) return;
  shown.insert(what);
  showing = true;
  ShowMessageBox(LessonMessageBox(LessonMessage::kUnexpectedFault, what));
  showing = false;
}

}  // namespace

bool Guarded(const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    Report(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    Report(QStringLiteral("unknown exception"));
  }
  return false;
}
