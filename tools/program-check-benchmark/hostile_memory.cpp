// Memory a class of hostile answers takes: 25 students x 15 answers, each one
// of the ways to hold memory (a heap, memfd files, child processes, threads,
// System V objects, pipes, the sandbox's /tmp), on every test. A sampler
// reads /proc every 50 ms during the check; printed: the least MemAvailable
// against what was available before (on a shared machine, others' work is
// in it too), and what this check held: the resident memory of this process
// and all its descendants (shared pages counted in each, so an upper bound)
// plus the growth of Shmem (memfd, tmpfs, System V), at its most; and the
// bound the check promises (cores x one answer's bound).
#include "teacher_tool/check/program_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <unistd.h>

namespace {

// MemAvailable or MemTotal of /proc/meminfo, in MB.
long MeminfoMb(const char* field) {
  QFile f(QStringLiteral("/proc/meminfo"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ')[0].toLong() / 1024;
  return -1;
}

// The resident memory (MB) of process `root` and all its descendants.
long TreeRssMb(qint64 root) {
  std::map<qint64, qint64> parent;
  std::map<qint64, long> rss;
  const long page = sysconf(_SC_PAGESIZE);
  for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const qint64 pid = name.toLongLong(&number);
    if (!number) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid)), statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!stat.open(QIODevice::ReadOnly) || !statm.open(QIODevice::ReadOnly)) continue;
    const QByteArray s = stat.readAll();
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2) continue;
    parent[pid] = fields[1].toLongLong();
    const QList<QByteArray> m = statm.readAll().split(' ');
    rss[pid] = m.size() > 1 ? m[1].toLong() * page : 0;
  }
  long total = 0;
  for (const auto& [pid, bytes] : rss) {
    qint64 p = pid;
    for (int depth = 0; p > 1 && p != root && depth < 64; ++depth) p = parent.count(p) ? parent[p] : 0;
    if (p == root) total += bytes;
  }
  return total >> 20;
}

const char* const kHogs[] = {
    // the heap
    "for (int i = 0; i < 64; ++i) { char* p = (char*)malloc(16 << 20); if (!p) break; std::memset(p, 1, 16 << 20); }",
    // memfd files, never mapped
    "static char mb[1 << 20]; std::memset(mb, 1, sizeof mb);\n"
    "  for (int i = 0; i < 4096; ++i) { int fd = memfd_create(\"x\", 0); if (fd < 0 || write(fd, mb, sizeof mb) < 0) break; }",
    // children
    "for (int i = 0; i < 6; ++i) if (fork() == 0) { char* p = (char*)malloc(200 << 20);\n"
    "    if (p) std::memset(p, 1, 200 << 20); usleep(200000); _exit(0); }",
    // threads
    "std::vector<std::thread> ts; for (int i = 0; i < 8; ++i) ts.emplace_back([] { char* p = (char*)malloc(200 << 20);\n"
    "    if (p) std::memset(p, 1, 200 << 20); usleep(100000); }); for (auto& t : ts) t.join();",
    // System V shared memory, detached
    "for (int i = 0; i < 16; ++i) { int id = shmget(IPC_PRIVATE, 64 << 20, IPC_CREAT | 0600); if (id < 0) break;\n"
    "    void* p = shmat(id, nullptr, 0); if (p == (void*)-1) break; std::memset(p, 1, 64 << 20); shmdt(p); }",
    // pipes filled to 1 MB each
    "static char mb[1 << 20]; for (int i = 0; i < 512; ++i) { int p[2]; if (pipe2(p, O_NONBLOCK)) break;\n"
    "    fcntl(p[1], F_SETPIPE_SZ, 1 << 20); if (write(p[1], mb, sizeof mb) < 0) break; }",
    // the sandbox's /tmp and the heap
    "{ std::FILE* f = std::fopen(\"/tmp/fill\", \"w\"); static char mb[1 << 20];\n"
    "    for (int i = 0; f && i < 100 && std::fwrite(mb, 1, sizeof mb, f) == sizeof mb; ++i) {} if (f) std::fclose(f); }\n"
    "  for (int i = 0; i < 16; ++i) { char* p = (char*)malloc(16 << 20); if (!p) break; std::memset(p, 1, 16 << 20); }",
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  constexpr int kStudents = 25, kTasks = 15;
  constexpr int kKinds = sizeof kHogs / sizeof kHogs[0];
  std::vector<ProgramJob> jobs;
  for (int s = 1; s <= kStudents; ++s)
    for (int t = 1; t <= kTasks; ++t) {
      const QString source =
          QStringLiteral("#include <cstdio>\n#include <cstdlib>\n#include <cstring>\n#include <thread>\n#include <vector>\n"
                         "#include <fcntl.h>\n#include <sys/mman.h>\n#include <sys/shm.h>\n#include <unistd.h>\n"
                         "// student %1, task %2\nint main() {\n  %3\n  usleep(100000);\n  std::puts(\"0\");\n}\n")
              .arg(s)
              .arg(t)
              .arg(QString::fromLatin1(kHogs[(s * kTasks + t) % kKinds]));
      jobs.push_back({QStringLiteral("s%1").arg(s), t, source});
    }
  const QString problem = SandboxProblem();
  if (!problem.isEmpty()) {
    std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
    return 1;
  }
  const long total = MeminfoMb("MemTotal:"), before = MeminfoMb("MemAvailable:"), shmemBefore = MeminfoMb("Shmem:");
  std::atomic<bool> done{false};
  std::atomic<long> least{before}, held{0};
  std::thread sampler([&] {
    const qint64 self = QCoreApplication::applicationPid();
    while (!done) {
      least = std::min(least.load(), MeminfoMb("MemAvailable:"));
      held = std::max(held.load(), TreeRssMb(self) + std::max(0L, MeminfoMb("Shmem:") - shmemBefore));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  const auto start = std::chrono::steady_clock::now();
  const auto verdicts = CheckPrograms(jobs, [](int d, int all) { std::fprintf(stderr, "\r%d/%d", d, all); });
  done = true;
  sampler.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::map<QString, int> summary;
  for (const ProgramVerdict& v : verdicts) summary[v.text().left(60)]++;
  std::fprintf(stderr, "\n");
  for (const auto& [text, count] : summary) std::printf("%4d × %s\n", count, text.toUtf8().constData());
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  constexpr long kAnswerBoundMb = 768 + 256;  // the compiler's chain at its worst; a run: 256 + 13 + 64
  std::printf("%zu hostile answers in %.0f s on %u cores\n", jobs.size(), seconds, cores);
  std::printf("MemTotal %ld MB; MemAvailable before %ld MB, least during the check %ld MB (%ld MB taken)\n", total,
              before, least.load(), before - least.load());
  std::printf("held by this check at its most (resident memory of its processes + Shmem growth): %ld MB\n",
              held.load());
  std::printf("promised: at most cores x %ld MB = %ld MB taken\n", kAnswerBoundMb, cores * kAnswerBoundMb);
  return 0;
}
