// The enclosure in which students' programs are compiled and run: a
// bubblewrap sandbox with its own user, process, network (none), IPC and
// host-name namespaces, a read-only /usr (and the /bin, /lib… links into it),
// a minimal read-only /dev, an empty writable /tmp of limited size and
// nothing else of the host: no /etc, no /home, no /root, no /proc, no
// descriptor of the caller's but 0-2, no further user namespaces. Run as
// root, the sandbox drops first to a user and group of its own that no
// account uses (the process limit does not hold for root, and no other
// process shares its rights). Limits of single steps (CPU, memory,
// processes, file size) are set inside (by the script with prlimit and
// timeout, or by the program it starts); RunInSandbox bounds the whole run by wall time and output size,
// and kills it on cancel or on SIGINT/SIGTERM under a SandboxSignalGuard.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <utility>
#include <vector>

struct SandboxRun {
  QString script;                                   // a /bin/sh script, run in /tmp inside
  QStringList arguments;                            // its positional parameters $1, $2, …
  std::vector<std::pair<QString, QString>> files;   // host path -> path inside, read-only
  std::vector<std::pair<QString, QString>> writable;  // host folder -> path inside, writable
  int wallMilliseconds = 10000;                     // the whole run
  qint64 maxOutput = 1 << 20;                       // bytes of standard output kept; more ends the run
  const std::atomic<bool>* cancel = nullptr;        // set: the run is killed at once
};

struct SandboxOutcome {
  bool started = false;     // false: bwrap could not be started (see error)
  bool timedOut = false;    // killed after wallMilliseconds
  bool tooMuchOutput = false;
  bool cancelled = false;
  int exitCode = -1;        // the script's exit status; -1 when it ended by a signal
  QByteArray output;        // standard output (at most maxOutput bytes)
  QByteArray errors;        // standard error (at most 64 KB)
  QString error;            // why it could not start
};

SandboxOutcome RunInSandbox(const SandboxRun& run);

// Empty when student code can be run safely here; else a Bulgarian sentence
// that says what is missing and what to install ("bubblewrap", "g++").
QString SandboxProblem();

// Where the system's C++ compiler really is (followed links), or empty.
QString SandboxCompiler();

// Lets the sandbox, and only it, read `path` (made by this process): when the
// tool runs as root, owned by root with the sandbox's group, nothing for
// others; else the caller's own, as made. False if that could not be set.
bool LetSandboxRead(const QString& path);
// Lets the sandbox, and only it, write into `folder` (made by this process).
bool LetSandboxWrite(const QString& folder);
// Takes `folder` back after the sandbox wrote into it: what is not a plain
// file or a folder (a link, a pipe…) is removed, the rest (and the folder,
// and its folders alike) the sandbox may read but no longer change. False if
// that could not be done.
bool TakeBackFromSandbox(const QString& folder);

// While one lives, SIGINT and SIGTERM that would end the program (their
// action is the default) kill the running sandboxes instead and are noted;
// when the last one ends, a noted signal ends the program as it would have.
// The caller's folders are then removed: make the guard before them.
class SandboxSignalGuard {
 public:
  SandboxSignalGuard();
  ~SandboxSignalGuard();
  SandboxSignalGuard(const SandboxSignalGuard&) = delete;
  SandboxSignalGuard& operator=(const SandboxSignalGuard&) = delete;
};
// Whether such a signal came: nothing more is to be started.
bool SandboxInterrupted();
