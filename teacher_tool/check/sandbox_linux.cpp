// The sandbox on Linux: bubblewrap started with fork/exec, its output read
// through pipes with a cap, the whole run killed at its deadline or on cancel.
#include "teacher_tool/check/program_check.h"
#include "teacher_tool/check/sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 kTmpSize = 64 << 20;        // the private writable folder
constexpr qint64 kMaxErrors = 64 << 10;
constexpr mode_t kReadable = 0750, kWritable = 0770;

// The sandbox's user and group when the tool runs as root: the first id
// below "nobody" that no account and no group has.
uid_t SandboxId() {
  static const uid_t id = [] {
    for (uid_t id = 65533; id > 60000; --id)
      if (!getpwuid(id) && !getgrgid(id)) return id;
    return uid_t(65534);
  }();
  return id;
}

// The signal noted by SandboxSignalGuard (0: none).
volatile sig_atomic_t interruptedBy = 0;
std::mutex guardMutex;
int guards = 0;
bool handled[2] = {false, false};
constexpr int kGuarded[2] = {SIGINT, SIGTERM};

void NoteSignal(int signal) { interruptedBy = signal; }

QString Bwrap() { return QStandardPaths::findExecutable(QStringLiteral("bwrap")); }

// What of the system the sandbox sees, read-only: the shell and the few
// programs the check's scripts use, the compiler with its assembler and
// linker, the headers and the libraries, the kernel's headers that the
// architecture's include folder links to (/usr/lib/linux/uapi, Debian 13),
// the locale C.UTF-8 (the compiler then quotes the students' Cyrillic names
// as written); nothing else of
// /usr (not the teacher's tool, whose program carries the expected outputs,
// nor any data).
QStringList SystemBinds() {
  QStringList paths;
  for (const char* folder : {"/usr/include", "/usr/lib/gcc", "/usr/libexec/gcc", "/usr/lib64", "/usr/lib32",
                             "/usr/libx32", "/usr/lib/linux", "/usr/lib/locale/C.utf8"})
    paths << QString::fromLatin1(folder);
  // The libraries of the system's architectures (/usr/lib/x86_64-linux-gnu, …).
  for (const QString& name : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (name.contains(QStringLiteral("-linux-"))) paths << QStringLiteral("/usr/lib/") + name;
  for (const char* program : {"sh", "as", "ld", "ld.bfd", "ld.gold", "prlimit", "timeout", "head", "wc", "cat", "cp",
                              "true"})
    paths << QStringLiteral("/usr/bin/") + QString::fromLatin1(program);
  paths << SandboxCompiler();
  QStringList present;
  for (const QString& path : paths)
    if (!path.isEmpty() && QFileInfo::exists(path)) present << path;
  return present;
}

QStringList BwrapArguments(const SandboxRun& run) {
  QStringList a = {QStringLiteral("--unshare-all"), QStringLiteral("--unshare-user"),
                   QStringLiteral("--disable-userns"), QStringLiteral("--die-with-parent"),
                   QStringLiteral("--new-session")};
  static const QStringList system = SystemBinds();
  for (const QString& path : system) a << QStringLiteral("--ro-bind") << path << path;
  // The merged /usr links (or, on older systems, the folders themselves).
  for (const char* top : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
    const QString path = QString::fromLatin1(top);
    const QFileInfo info(path);
    if (info.isSymLink())
      a << QStringLiteral("--symlink") << info.symLinkTarget() << path;
    else if (info.isDir())
      a << QStringLiteral("--ro-bind") << path << path;
  }
  a << QStringLiteral("--dev") << QStringLiteral("/dev")
    << QStringLiteral("--size") << QString::number(kTmpSize) << QStringLiteral("--tmpfs") << QStringLiteral("/tmp");
  for (const auto& [host, inside] : run.files) a << QStringLiteral("--ro-bind") << host << inside;
  for (const auto& [host, inside] : run.writable) a << QStringLiteral("--bind") << host << inside;
  // The sandbox's own root and /dev are in memory too: read-only, so that
  // only the size-limited /tmp (and `writable`) can be written.
  a << QStringLiteral("--remount-ro") << QStringLiteral("/dev") << QStringLiteral("--remount-ro") << QStringLiteral("/");
  a << QStringLiteral("--chdir") << QStringLiteral("/tmp") << QStringLiteral("--clearenv")
    << QStringLiteral("--setenv") << QStringLiteral("PATH") << QStringLiteral("/usr/bin:/bin")
    << QStringLiteral("--setenv") << QStringLiteral("HOME") << QStringLiteral("/tmp")
    << QStringLiteral("--setenv") << QStringLiteral("TMPDIR") << QStringLiteral("/tmp")
    << QStringLiteral("--setenv") << QStringLiteral("LC_ALL") << QStringLiteral("C.UTF-8")
    << QStringLiteral("--") << QStringLiteral("/bin/sh") << QStringLiteral("-c") << run.script
    << QStringLiteral("sandbox") << run.arguments;
  return a;
}

// Reads what is there; false at end of file.
bool Drain(int fd, QByteArray& into, qint64 cap, bool& overflow) {
  char buffer[65536];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return n < 0 && (errno == EINTR || errno == EAGAIN);
  const qint64 room = cap - into.size();
  into.append(buffer, static_cast<qsizetype>(std::min<qint64>(room, n)));
  if (n > room) overflow = true;
  return true;
}

}  // namespace

QString SandboxCompiler() {
  const QString gpp = QStandardPaths::findExecutable(QStringLiteral("g++"));
  if (gpp.isEmpty()) return {};
  const QString real = QFileInfo(gpp).canonicalFilePath();
  return real.startsWith(QStringLiteral("/usr/")) ? real : QString();
}

SandboxOutcome RunInSandbox(const SandboxRun& run) {
  SandboxOutcome outcome;
  const QString bwrap = Bwrap();
  if (bwrap.isEmpty()) {
    outcome.error = QStringLiteral("bwrap not found");
    return outcome;
  }
  // Everything the child needs is prepared before fork: after it, only
  // async-signal-safe calls.
  std::vector<QByteArray> strings = {QFile::encodeName(bwrap)};
  for (const QString& s : BwrapArguments(run)) strings.push_back(s.toUtf8());
  std::vector<char*> argv;
  for (QByteArray& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return outcome;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]), close(out[1]);
    return outcome;
  }
  const bool root = getuid() == 0;
  const uid_t sandboxId = SandboxId();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (root && (setgroups(0, nullptr) != 0 || setgid(sandboxId) != 0 || setuid(sandboxId) != 0)) _exit(126);
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull < 0 || dup2(devNull, 0) < 0 || dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0) _exit(126);
    // No descriptor of the teacher's (a shell's, a terminal's) reaches the sandbox.
    if (close_range(3, ~0U, 0) != 0)
      for (int fd = 3; fd < 65536; ++fd) close(fd);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    close(out[0]), close(err[0]);
    outcome.error = QStringLiteral("fork failed");
    return outcome;
  }
  outcome.started = true;

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(run.wallMilliseconds);
  // Whether the run is to be killed now: cancelled (or SIGINT/SIGTERM came
  // under a SandboxSignalGuard), or past its deadline.
  const auto mustKill = [&] {
    if ((run.cancel && run.cancel->load()) || interruptedBy != 0) outcome.cancelled = true;
    if (std::chrono::steady_clock::now() > deadline) outcome.timedOut = true;
    return outcome.cancelled || outcome.timedOut;
  };
  bool outOpen = true, errOpen = true, kill = false;
  while (outOpen || errOpen) {
    if ((kill = mustKill())) break;
    pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
    if (poll(fds, 2, 50) < 0 && errno != EINTR) break;
    bool errOverflow = false;
    if (outOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
      outOpen = Drain(out[0], outcome.output, run.maxOutput, outcome.tooMuchOutput);
    if (errOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
      errOpen = Drain(err[0], outcome.errors, kMaxErrors, errOverflow);
    if (outcome.tooMuchOutput) {
      kill = true;
      break;
    }
  }
  close(out[0]);
  close(err[0]);
  // The output is closed; bwrap still has the same deadline to end.
  int status = 0;
  while (!kill) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    if (!(kill = mustKill())) usleep(1000);
  }
  // Killing bwrap ends the sandbox's first process (--die-with-parent),
  // and with it every process of the sandbox's own process namespace.
  if (kill) {
    ::kill(-pid, SIGKILL), ::kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  outcome.exitCode = !kill && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Once the sandbox has worked it is taken to work for the life of the
// process; a problem is looked for afresh each time (the teacher may have
// installed what was missing meanwhile).
QString SandboxProblem() {
  static std::atomic<bool> works{false};
  if (works) return QString();
  const QString problem = [] {
    if (Bwrap().isEmpty())
      return QStringLiteral("Проверката на програмите изисква пакета „bubblewrap“ (защитена среда за "
                            "изпълнение): инсталирайте го с „sudo apt install bubblewrap“.");
    if (SandboxCompiler().isEmpty())
      return QStringLiteral("Проверката на програмите изисква компилатора на C++ от пакета „g++“: "
                            "инсталирайте го с „sudo apt install g++“.");
    for (const char* tool : {"/usr/bin/prlimit", "/usr/bin/timeout"})
      if (!QFileInfo(QString::fromLatin1(tool)).isExecutable())
        return QStringLiteral("Проверката на програмите изисква %1 (пакети „util-linux“ и „coreutils“).")
            .arg(QString::fromLatin1(tool));
    SandboxRun trial;
    // A process started under the limit of 64 shows that the limit counts
    // the sandbox's processes only (Linux 5.14 and later), not all of the user's.
    trial.script = QStringLiteral("prlimit --pid $$ --nproc=64:64 && /bin/true && echo ok");
    const SandboxOutcome outcome = RunInSandbox(trial);
    if (outcome.exitCode == 0 && outcome.output == "ok\n") return QString();
    const QString reason = QString::fromUtf8(outcome.errors).trimmed().section(u'\n', 0, 0);
    if (reason.contains(QStringLiteral("disable-userns")))
      return QStringLiteral("Проверката на програмите изисква „bubblewrap“ 0.8 или по-нов (Debian 12 и "
                            "по-нови): инсталираният не може да забрани нови потребителски пространства "
                            "от имена в защитената среда.");
    return QStringLiteral("Защитената среда (bubblewrap) не може да се създаде%1. Системата трябва да "
                          "разрешава потребителски пространства от имена (user namespaces) на "
                          "обикновените потребители: „sudo sysctl kernel.unprivileged_userns_clone=1“, "
                          "а в Ubuntu 24.04 и „sudo sysctl kernel.apparmor_restrict_unprivileged_userns=0“; нужно е "
                          "ядро Linux 5.14 или по-ново.")
        .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
  }();
  if (problem.isEmpty()) works = true;
  return problem;
}

namespace {

bool Own(const QByteArray& path, mode_t mode) {
  return lchown(path.constData(), 0, SandboxId()) == 0 && chmod(path.constData(), mode) == 0;
}

}  // namespace

bool LetSandboxRead(const QString& path) {
  if (getuid() != 0) return true;
  const QByteArray name = QFile::encodeName(path);
  struct stat st;
  if (lstat(name.constData(), &st) != 0) return false;
  return Own(name, S_ISDIR(st.st_mode) || (st.st_mode & S_IXUSR) ? kReadable : kReadable & ~0111);
}

bool LetSandboxWrite(const QString& folder) {
  return getuid() != 0 || Own(QFile::encodeName(folder), kWritable);
}

bool TakeBackFromSandbox(const QString& folder) {
  const QByteArray name = QFile::encodeName(folder);
  if (getuid() == 0 && !Own(name, kReadable)) return false;
  const int dir = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return false;
  bool ok = true;
  for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QByteArray e = QFile::encodeName(entry);
    struct stat st;
    if (fstatat(dir, e.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {  // a folder, never a link to one: nothing outside is touched
      ok = TakeBackFromSandbox(folder + u'/' + entry) && ok;
      continue;
    }
    if (!S_ISREG(st.st_mode)) {
      ok = unlinkat(dir, e.constData(), 0) == 0 && ok;
      continue;
    }
    if (getuid() != 0) continue;
    const mode_t mode = st.st_mode & S_IXUSR ? kReadable : kReadable & ~0111;
    ok = fchownat(dir, e.constData(), 0, SandboxId(), AT_SYMLINK_NOFOLLOW) == 0 &&
         fchmodat(dir, e.constData(), mode, 0) == 0 && ok;
  }
  close(dir);
  return ok;
}

SandboxSignalGuard::SandboxSignalGuard() {
  std::lock_guard<std::mutex> lock(guardMutex);
  if (guards++ > 0) return;
  interruptedBy = 0;
  for (int i = 0; i < 2; ++i) {
    struct sigaction old = {};
    handled[i] = sigaction(kGuarded[i], nullptr, &old) == 0 && old.sa_handler == SIG_DFL;
    if (!handled[i]) continue;
    struct sigaction note = {};
    note.sa_handler = NoteSignal;
    sigemptyset(&note.sa_mask);
    note.sa_flags = SA_RESTART;
    sigaction(kGuarded[i], &note, nullptr);
  }
}

SandboxSignalGuard::~SandboxSignalGuard() {
  std::lock_guard<std::mutex> lock(guardMutex);
  if (--guards > 0) return;
  for (int i = 0; i < 2; ++i)
    if (handled[i]) signal(kGuarded[i], SIG_DFL);
  if (const int noted = interruptedBy) raise(noted);
}

bool SandboxInterrupted() { return interruptedBy != 0; }
