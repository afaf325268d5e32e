#include "platform/qt/session_end.h"

#include "app/lesson.h"
#include "config/codepage.h"
#include "platform/qt/qt_platform.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// The watched lesson; nothing once the watch is gone.
Lesson* watched = nullptr;
// The self-pipe: the signal handler only writes a byte; the event loop reads
// it and ends the lesson outside the handler.
int signalPipe[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> notifier;
QMetaObject::Connection commitConnection;

void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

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

// Qt ends the program with exit() when the connection to the display breaks;
// the lesson still exists then, as exit() leaves main's frame in place. The
// widgets are not touched any more.
void AtExit() {
  if (!watched || watched->ended()) return;
  if (auto* qt = dynamic_cast<QtPlatform*>(&watched->platform())) qt->displayLost();
  EndWatchedLesson();
}

}  // namespace

SessionEndWatch::SessionEndWatch(Lesson& lesson) {
  watched = &lesson;
  static bool atExitRegistered = false;
  if (!atExitRegistered) {
    // Handlers registered with atexit run before the destructors of statics
    // made earlier, after those of statics made later: the statics the
    // report needs (drive type, code page) are made now, so they are still
    // there when the handler runs.
    lesson.platform().currentDriveType();
    ToCodePage(QString());
    atExitRegistered = std::atexit(AtExit) == 0;
  }

  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) signalPipe[0] = signalPipe[1] = -1;
  if (signalPipe[0] >= 0) {
    notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
      char bytes[16];
      while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
      }
      EndWatchedLesson();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals) sigaction(s, &action, nullptr);
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    commitConnection = QObject::connect(app, &QGuiApplication::commitDataRequest, [](QSessionManager&) {
      EndWatchedLesson();
    });
  }
}

SessionEndWatch::~SessionEndWatch() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) sigaction(s, &action, nullptr);
  QObject::disconnect(commitConnection);
  notifier.reset();
  watched = nullptr;
}

void SurviveFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }
