// The end of a session on Windows: a logoff or shutdown sends
// WM_QUERYENDSESSION, which Qt turns into commitDataRequest. There are no
// signals to catch (the lesson has no console), and no file size limit.
#include "platform/qt/session_end.h"

#include "app/lesson.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <cstdio>
#include <exception>

namespace {

Lesson* watched = nullptr;
QMetaObject::Connection commitConnection;

// Nobody is there to answer a box when the session ends: a fault is only
// written to the error output.
void EndWatchedLesson() {
  if (!watched || watched->ended()) return;
  try {
    watched->EndNow();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "drn2: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "drn2: unknown exception at the end of the session\n");
  }
}

}  // namespace

SessionEndWatch::SessionEndWatch(Lesson& lesson) {
  watched = &lesson;
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    commitConnection = QObject::connect(app, &QGuiApplication::commitDataRequest, [](QSessionManager&) {
      EndWatchedLesson();
    });
  }
}

SessionEndWatch::~SessionEndWatch() {
  QObject::disconnect(commitConnection);
  watched = nullptr;
}

void SurviveFileSizeLimit() {}
