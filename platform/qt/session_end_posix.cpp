// The end of a session on POSIX systems: SIGTERM, SIGINT and SIGHUP, and the
// loss of the display (Qt's exit()); a file size limit is survived.
#include "platform/qt/session_end.h"
#include "platform/qt/session_end_system.h"

#include <QSocketNotifier>

#include <cerrno>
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

// The actions found for kSignals, put back when the watch stops.
struct sigaction previous[std::size(kSignals)];
bool replaced[std::size(kSignals)] = {};
// The self-pipe: the signal handler only writes a byte; the event loop reads
// it and ends the lesson outside the handler.
int signalPipe[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> notifier;

void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
  errno = saved;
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

void StartSystemWatch() {
  static const bool atExitRegistered = std::atexit(AtExit) == 0;
  (void)atExitRegistered;

  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) signalPipe[0] = signalPipe[1] = -1;
  if (signalPipe[0] < 0) return;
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

void StopSystemWatch() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (replaced[i]) sigaction(kSignals[i], &previous[i], nullptr);
    replaced[i] = false;
  }
  notifier.reset();
}

