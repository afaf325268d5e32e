#include "platform/qt/session_end.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Kept ignored when the program starts with them ignored (nohup; a job in
// the background of a shell).
constexpr int kKeptIgnored[] = {SIGINT, SIGHUP};

// The watched lesson; empty once the watch is gone.
SessionEndCalls watched;
// The actions found for kSignals, put back by the watch's destructor.
struct sigaction previous[std::size(kSignals)];
bool replaced[std::size(kSignals)] = {};
// The self-pipe: the signal handler only writes a byte; the event loop reads
// it and ends the lesson outside the handler.
int signalPipe[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> notifier;
QMetaObject::Connection commitConnection;
QMetaObject::Connection quitConnection;

void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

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

void EndWatchedLesson(bool displayLost) {
  if (!watched.endNow || (watched.ended && watched.ended())) return;
  Unasked([displayLost] { watched.endNow(displayLost); });
}

// Qt ends the program with exit() when the connection to the display breaks;
// the lesson still exists then, as exit() leaves main's frame in place. The
// widgets are not touched any more.
void AtExit() { EndWatchedLesson(true); }

bool KeptIgnored(int signal, const struct sigaction& found) {
  for (int s : kKeptIgnored) {
    if (s == signal && found.sa_handler == SIG_IGN) return true;
  }
  return false;
}

}  // namespace

SessionEndWatch::SessionEndWatch(SessionEndCalls calls) {
  watched = std::move(calls);
  static const bool atExitRegistered = std::atexit(AtExit) == 0;
  (void)atExitRegistered;

  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) signalPipe[0] = signalPipe[1] = -1;
  if (signalPipe[0] >= 0) {
    notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
      char bytes[16];
      while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
      }
      EndWatchedLesson(false);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      replaced[i] = sigaction(kSignals[i], nullptr, &previous[i]) == 0 && !KeptIgnored(kSignals[i], previous[i]) &&
                    sigaction(kSignals[i], &action, nullptr) == 0;
    }
  }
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
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (replaced[i]) sigaction(kSignals[i], &previous[i], nullptr);
    replaced[i] = false;
  }
  QObject::disconnect(commitConnection);
  QObject::disconnect(quitConnection);
  notifier.reset();
  watched = {};
}

void SurviveFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }
