// The enclosure in which students' programs are compiled and run: a
// bubblewrap sandbox with its own user, process, network (none), IPC and
// host-name namespaces, a read-only /usr (and the /bin, /lib… links into it),
// a minimal read-only /dev, an empty writable /tmp of limited size and
// nothing else of the host: no /etc, no /home, no /root, no /proc. Run as root, the
// sandbox drops to the user "nobody" first (the process limit does not hold
// for root). Limits of single steps (CPU, memory, processes, file size) are
// set by the script inside with prlimit and timeout; RunInSandbox bounds the
// whole run by wall time and output size, and kills it on cancel.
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

// Where the system's C++ compiler really is (followed links), or empty.
QString SandboxCompiler();

// Lets the sandbox read `folder` (made by this process): needed when the
// sandbox runs as "nobody" because the tool runs as root.
void LetSandboxRead(const QString& path);
// Lets the sandbox write into `folder` (made by this process).
void LetSandboxWrite(const QString& folder);
