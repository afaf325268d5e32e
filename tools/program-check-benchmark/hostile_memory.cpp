// Memory a class of hostile answers takes: 25 students x 15 answers, each one
// of the ways to hold memory (a heap, memfd files, child processes, threads,
// System V objects, pipes, the sandbox's /tmp), on every test. A sampler
// reads MemAvailable every 20 ms during the check; printed: the least
// available memory against what was available before, and the bound the
// check promises (cores x one answer's bound).
#include "teacher_tool/check/program_check.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

namespace {

// MemAvailable or MemTotal of /proc/meminfo, in MB.
long MeminfoMb(const char* field) {
  QFile f(QStringLiteral("/proc/meminfo"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ')[0].toLong() / 1024;
  return -1;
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
  const long total = MeminfoMb("MemTotal:"), before = MeminfoMb("MemAvailable:");
  std::atomic<bool> done{false};
  std::atomic<long> least{before};
  std::thread sampler([&] {
    while (!done) {
      least = std::min(least.load(), MeminfoMb("MemAvailable:"));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
  std::printf("promised: at most cores x %ld MB = %ld MB taken\n", kAnswerBoundMb, cores * kAnswerBoundMb);
  return 0;
}
