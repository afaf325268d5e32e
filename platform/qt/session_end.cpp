// What every system shares at the end of a session: the session manager's
// request to commit data saves, the application quitting ends the lesson.
// The per-system files add what only that system sends (signals on POSIX).
#include "platform/qt/session_end.h"

#include "platform/qt/session_end_system.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>

#include <cstdio>
#include <exception>

namespace {

// The watched lesson; empty once the watch is gone.
SessionEndCalls watched;
QMetaObject::Connection commitConnection;
QMetaObject::Connection quitConnection;

// Nobody is there to answer a box when the session ends: a fault is only
// written to the error output.
void Unasked(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "drn2: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "drn2: unknown exception at the end of the session\n");
  }
}

}  // namespace

void EndWatchedLesson(bool displayLost) {
  if (!watched.endNow || (watched.ended && watched.ended())) return;
  Unasked([displayLost] { watched.endNow(displayLost); });
}

SessionEndWatch::SessionEndWatch(SessionEndCalls calls) {
  watched = std::move(calls);
  StartSystemWatch();
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    commitConnection = QObject::connect(app, &QGuiApplication::commitDataRequest, [](QSessionManager&) {
      if (watched.save && !(watched.ended && watched.ended())) Unasked(watched.save);
    });
  }
  if (QCoreApplication* app = QCoreApplication::instance()) {
    quitConnection = QObject::connect(app, &QCoreApplication::aboutToQuit, [] { EndWatchedLesson(false); });
  }
}

SessionEndWatch::~SessionEndWatch() {
  StopSystemWatch();
  QObject::disconnect(commitConnection);
  QObject::disconnect(quitConnection);
  watched = {};
}
