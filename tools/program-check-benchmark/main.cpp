// Benchmark of the automatic program check: a generated class of 25 students
// with answers to all 15 tasks, checked end to end (compiling and running
// every answer in the sandbox). Prints the time it took and a summary of the
// verdicts. Answers: mostly the team's solution (each with the student's own
// comment, so every source is distinct), some the solution of another task
// (wrong), some that do not compile, one that loops on large inputs. Then
// the same class checked again (the verdicts kept by the first check), and
// once more after two students changed all their answers (only theirs are
// compiled). The kept verdicts go into a fresh cache folder of this run.
// Answers that differ only in comments are one program (answer_code.h), so
// last the same class is checked afresh with every answer's code its own
// (an unused variable of its own added): what a class that copied nothing costs.
#include "teacher_tool/check/program_check.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <tuple>
#include <thread>

namespace {

QString TeamSolution(const QString& folder, int task) {
  QFile f(folder + QStringLiteral("/task_%1.cpp").arg(task, 2, 10, QLatin1Char('0')));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <teacher_tool/check/solutions folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  constexpr int kStudents = 25, kTasks = 15;
  std::vector<ProgramJob> jobs;
  for (int s = 1; s <= kStudents; ++s) {
    const QString student = QStringLiteral("ученик%1").arg(s, 2, 10, QLatin1Char('0'));
    for (int t = 1; t <= kTasks; ++t) {
      const QString mine = QStringLiteral("// %1, задача %2\n").arg(student).arg(t);
      QString source;
      switch ((s * 7 + t) % 8) {
        case 5: source = mine + TeamSolution(folder, t % kTasks + 1); break;      // another task's program
        case 6: source = mine + TeamSolution(folder, t) + QStringLiteral("\nint broken("); break;  // no compile
        default: source = mine + TeamSolution(folder, t); break;
      }
      if (s == 13 && t == 5)  // loops when n > 50: the large cases run out of time
        source.replace(QStringLiteral("int main() {"),
                       QStringLiteral("int main() {\n  long n0 = 0; std::cin >> n0; for (volatile long i = 0; n0 > 50; ++i) {}"));
      jobs.push_back({student, t, source});
    }
  }
  const QString problem = SandboxProblem();
  if (!problem.isEmpty()) {
    std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
    return 1;
  }
  QTemporaryDir cache;
  if (!cache.isValid()) return 1;
  qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  // One check: its wall time, the CPU time in the sandboxes and the answers it compiled.
  const auto timed = [&](const char* what) {
    const int compiledBefore = CompiledAnswers();
    const double cpuBefore = CheckedCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    auto verdicts = CheckPrograms(jobs, [](int done, int total) { std::fprintf(stderr, "\r%d/%d", done, total); });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "\n");
    const double cpu = CheckedCpuSeconds() - cpuBefore;
    std::printf("%-52s %6.1f s wall, %6.1f s CPU, %3d answers compiled\n", what, seconds, cpu,
                CompiledAnswers() - compiledBefore);
    return std::make_tuple(std::move(verdicts), seconds, cpu);
  };
  const auto [verdicts, seconds, cpu] = timed("first check (nothing kept):");
  timed("the same class again:");
  for (ProgramJob& job : jobs)
    if (job.student.endsWith(QStringLiteral("03")) || job.student.endsWith(QStringLiteral("17")))
      job.source += QStringLiteral("// поправено\n");
  timed("after two students changed their answers:");
  QTemporaryDir freshCache;
  if (!freshCache.isValid()) return 1;
  qputenv("XDG_CACHE_HOME", freshCache.path().toUtf8());
  for (size_t i = 0; i < jobs.size(); ++i) jobs[i].source += QStringLiteral("\nint own_code_%1 = 0;\n").arg(i);
  const auto [ownVerdicts, ownSeconds, ownCpu] = timed("every answer its own code (nothing kept):");
  std::map<QString, int> summary;
  for (const ProgramVerdict& v : verdicts)
    summary[v.kind == ProgramVerdict::Kind::CompileError ? QStringLiteral("не се компилира") : v.text()]++;
  std::fprintf(stderr, "\n");
  for (const auto& [text, count] : summary) std::printf("%4d × %s\n", count, text.toUtf8().constData());
  std::printf("%d students x %d tasks = %zu answers checked in %.1f s (wall) on %u cores\n", kStudents, kTasks,
              jobs.size(), seconds, std::thread::hardware_concurrency());
  std::printf("CPU time of that first check in the sandboxes: %.1f s (on two otherwise idle cores at least %.1f s)\n",
              cpu, cpu / 2);
  std::printf("every answer its own code: %.1f s (wall), %.1f s CPU in the sandboxes (two idle cores: at least %.1f s)\n",
              ownSeconds, ownCpu, ownCpu / 2);
  return 0;
}
