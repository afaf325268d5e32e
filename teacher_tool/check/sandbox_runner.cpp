// Compiles a student's answer (/box/main.cpp) and runs the program (./prog)
// once per test, inside the sandbox: built there from this source by the
// program check (it is data of drn2-config, not part of it), started as
// "runner COMPILER PCH TEST…". First, for itself and all it starts: 64
// processes (counted in the sandbox's own user namespace), no core files.
// The compiler: "-std=c++17 -O1" (the tests are small, and it costs less
// than -O2; a precompiled header PCH, "-" for none, is included first and
// was made with the same level), the headers of Windows consoles (conio.h)
// from /prepared/include after the system's own, gold when there; limits of
// each of its programs 10 s CPU, 768 MB memory, 16 MB files, of the whole
// compile 20 s wall, after which everything it left is killed. Reported as
// the frame "compile STATUS LENGTH\n" and the first 64 KB of its messages,
// STATUS as a shell gives it (128 + a signal, 124 for the wall time). Then,
// if it compiled, for each test NAME:
// stdin from /box/tests/NAME.in, stdout into ./out, stderr discarded; limits
// 2 s CPU, 5 s wall, 256 MB memory, 1 MB of output (one byte more shows that
// the program printed too much), 16 descriptors. The program is one process
// (its threads share its limits): a filter of system calls refuses new
// processes, new namespaces, tracing and the kernel objects that would hold
// memory outside its address space (System V shared memory and message
// queues, io_uring, userfaultfd); with at most 13 files of 1 MB (memfd) and
// the sandbox's 64 MB /tmp beside its 256 MB, what one answer holds is
// bounded. After each test every other process of the sandbox is killed
// (the shell that started this runner has exec'd it, so it is this
// process). Writes one frame per test to stdout: "NAME STATUS LENGTH\n" and
// LENGTH bytes of output, where STATUS is the exit code (0-255), 256 + the
// signal that ended the program, or 512 when the wall time ran out; then
// "end 0 0\n". On stderr: the CPU time used by the sandbox
// so far (the compiler's too: this runner took over the shell's process), in
// the format of the shell's "times".
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <string>
#include <sys/syscall.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr rlim_t kCpuSeconds = 2;
constexpr rlim_t kMemory = 256u << 20;
constexpr rlim_t kOutput = (1u << 20) + 1;
constexpr long kWallSeconds = 5;
constexpr rlim_t kDescriptors = 16;
constexpr int kSignalled = 256;   // + the signal
constexpr int kWallTimeout = 512;
constexpr rlim_t kProcesses = 64;
constexpr rlim_t kCompilerCpuSeconds = 10;
constexpr rlim_t kCompilerMemory = 768u << 20;
constexpr rlim_t kCompilerFiles = 16u << 20;
constexpr long kCompilerWallSeconds = 20;
constexpr size_t kCompilerMessages = 64u << 10;

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
#error "the filter of system calls knows x86-64 and AArch64 only"
#endif

// Lets the program be one process: refuses (EPERM) every system call that
// would make another process, a namespace, a trace, or hold memory outside
// the process's address space; clone only for threads, clone3 "not there"
// (the C library then makes threads with clone). Any other architecture's
// calls end the program.
bool FilterSystemCalls() {
  constexpr unsigned kRefused[] = {
#ifdef __NR_fork
      __NR_fork,
#endif
#ifdef __NR_vfork
      __NR_vfork,
#endif
      __NR_unshare, __NR_setns, __NR_mount, __NR_umount2, __NR_pivot_root, __NR_chroot, __NR_ptrace,
      __NR_process_vm_readv, __NR_process_vm_writev, __NR_shmget, __NR_msgget, __NR_io_uring_setup,
      __NR_userfaultfd, __NR_add_key, __NR_request_key, __NR_keyctl, __NR_bpf, __NR_perf_event_open,
  };
  const unsigned refuse = SECCOMP_RET_ERRNO | EPERM;
  std::vector<sock_filter> program;
  auto put = [&](sock_filter f) { program.push_back(f); };
  put(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
  put(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0));
  put(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
  put(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
#if defined(__x86_64__)
  put(BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000, 0, 1));  // the x32 calls
  put(BPF_STMT(BPF_RET | BPF_K, refuse));
#endif
  put(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1));
  put(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS));
  for (unsigned nr : kRefused) {
    put(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr, 0, 1));
    put(BPF_STMT(BPF_RET | BPF_K, refuse));
  }
  // clone: a thread (CLONE_THREAD in its flags, the first argument's low word) only.
  put(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 1, 0));
  put(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  put(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));
  put(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1));
  put(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  put(BPF_STMT(BPF_RET | BPF_K, refuse));
  const sock_fprog fprog = {static_cast<unsigned short>(program.size()), program.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &fprog) == 0;
}

void WriteAll(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(1, data, size);
    if (n <= 0) _exit(3);
    data += n, size -= static_cast<size_t>(n);
  }
}

void Limit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit l = {soft, hard};
  setrlimit(resource, &l);
}

// Kills every other process of the sandbox (not this one, not the sandbox's
// init) and waits until none is left, not even unreaped: a fork bomb may
// start new ones while a kill goes round, and its dead still count against
// the process limit until the init has reaped them.
void KillTheRest() {
  for (int i = 0; i < 3000 && kill(-1, SIGKILL) == 0; ++i) {
    const timespec pause = {0, 1000000};
    nanosleep(&pause, nullptr);
  }
}

int RunOnce(const std::string& input) {
  sigset_t child;
  sigemptyset(&child);
  sigaddset(&child, SIGCHLD);
  const pid_t pid = fork();
  if (pid == 0) {
    sigprocmask(SIG_UNBLOCK, &child, nullptr);
    Limit(RLIMIT_CPU, kCpuSeconds, kCpuSeconds + 1);
    Limit(RLIMIT_AS, kMemory, kMemory);
    Limit(RLIMIT_FSIZE, kOutput, kOutput);
    const int in = open(input.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = open("out", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (in < 0 || out < 0 || null < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(null, 2) < 0) _exit(126);
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    Limit(RLIMIT_NOFILE, kDescriptors, kDescriptors);
    if (!FilterSystemCalls()) _exit(126);
    execl("./prog", "./prog", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return 126;
  timespec end;
  clock_gettime(CLOCK_MONOTONIC, &end);
  end.tv_sec += kWallSeconds;
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long ms = (end.tv_sec - now.tv_sec) * 1000 + (end.tv_nsec - now.tv_nsec) / 1000000;
    if (ms <= 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return kWallTimeout;
    }
    const timespec wait = {ms / 1000, (ms % 1000) * 1000000};
    sigtimedwait(&child, nullptr, &wait);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kSignalled + WTERMSIG(status);
}

// Waits for `pid` until `deadline` (CLOCK_MONOTONIC); false if it ran out.
bool WaitUntil(pid_t pid, const timespec& deadline, int& status) {
  sigset_t child;
  sigemptyset(&child);
  sigaddset(&child, SIGCHLD);
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long ms = (deadline.tv_sec - now.tv_sec) * 1000 + (deadline.tv_nsec - now.tv_nsec) / 1000000;
    if (ms <= 0) return false;
    const timespec wait = {ms / 1000, (ms % 1000) * 1000000};
    sigtimedwait(&child, nullptr, &wait);
  }
}

// Compiles /box/main.cpp into ./prog and reports it; the compiler's status.
int Compile(const char* compiler, const char* pch) {
  std::vector<const char*> args = {compiler, "-std=c++17", "-O1", "-pipe", "-idirafter", "/prepared/include"};
  if (std::strcmp(pch, "-") != 0) args.insert(args.end(), {"-include", pch});
  if (access("/usr/bin/ld.gold", X_OK) == 0) args.push_back("-fuse-ld=gold");
  args.insert(args.end(), {"-o", "prog", "/box/main.cpp", nullptr});
  const pid_t pid = fork();
  if (pid == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    Limit(RLIMIT_CPU, kCompilerCpuSeconds, kCompilerCpuSeconds + 1);
    Limit(RLIMIT_AS, kCompilerMemory, kCompilerMemory);
    Limit(RLIMIT_FSIZE, kCompilerFiles, kCompilerFiles);
    const int log = open("cc.log", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (log < 0 || dup2(log, 1) < 0 || dup2(log, 2) < 0) _exit(126);
    execv(compiler, const_cast<char* const*>(args.data()));
    _exit(127);
  }
  int status = 0;
  if (pid < 0) {
    status = 126;
  } else {
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += kCompilerWallSeconds;
    if (!WaitUntil(pid, deadline, status)) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      status = 124;
    } else {
      status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
  }
  KillTheRest();
  static char messages[kCompilerMessages];
  size_t size = 0;
  const int log = open("cc.log", O_RDONLY | O_CLOEXEC);
  for (ssize_t n = 0; log >= 0 && size < sizeof messages && (n = read(log, messages + size, sizeof messages - size)) > 0;)
    size += static_cast<size_t>(n);
  if (log >= 0) close(log);
  unlink("cc.log");
  char header[64];
  const int length = std::snprintf(header, sizeof header, "compile %d %zu\n", status, size);
  WriteAll(header, static_cast<size_t>(length));
  WriteAll(messages, size);
  return status;
}

void ReportCpuTime() {
  rusage self, children;
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  auto seconds = [](const timeval& a, const timeval& b) { return a.tv_sec + b.tv_sec + (a.tv_usec + b.tv_usec) / 1e6; };
  std::fprintf(stderr, "0m%.6fs 0m%.6fs\n", seconds(self.ru_utime, children.ru_utime),
               seconds(self.ru_stime, children.ru_stime));
}

}  // namespace

int main(int argc, char** argv) {
  const rlimit processes = {kProcesses, kProcesses}, noCore = {0, 0};
  if (argc < 3 || setrlimit(RLIMIT_NPROC, &processes) != 0 || setrlimit(RLIMIT_CORE, &noCore) != 0) return 3;
  prctl(PR_SET_DUMPABLE, 0);  // a program under test cannot trace this runner and forge its reports
  sigset_t child;
  sigemptyset(&child);
  sigaddset(&child, SIGCHLD);
  sigprocmask(SIG_BLOCK, &child, nullptr);
  if (Compile(argv[1], argv[2]) != 0) {
    ReportCpuTime();
    return 0;
  }
  static char output[kOutput];
  for (int i = 3; i < argc; ++i) {
    const int status = RunOnce(std::string("/box/tests/") + argv[i] + ".in");
    KillTheRest();
    size_t size = 0;
    const int out = open("out", O_RDONLY);
    for (ssize_t n = 0; out >= 0 && size < sizeof output &&
                        (n = read(out, output + size, sizeof output - size)) > 0;)
      size += static_cast<size_t>(n);
    if (out >= 0) close(out);
    unlink("out");
    char header[512];
    const int length = std::snprintf(header, sizeof header, "%s %d %zu\n", argv[i], status, size);
    WriteAll(header, static_cast<size_t>(length));
    WriteAll(output, size);
  }
  WriteAll("end 0 0\n", 8);
  ReportCpuTime();
  return 0;
}
