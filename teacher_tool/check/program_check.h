// The automatic check of the students' programs: each answer to a task whose
// statement asks for a program is compiled and run on the task's test cases,
// only ever inside the sandbox (bubblewrap with limits); never unprotected.
#pragma once

#include "teacher_tool/check/sandbox.h"  // SandboxProblem: nothing runs without it

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

// Whether the task's statement asks for a program (it has an example with "Изход:").
bool IsProgramTask(int task);

struct ProgramVerdict {
  enum class Kind {
    NotChecked,    // not a program task, an empty answer, or cancelled before it ran
    NoSandbox,     // refused: SandboxProblem() is not empty
    CompileError,  // detail: the compiler's first error
    Tested,        // passed of total; timeLimit / crash tell why tests failed
    NotProgram,    // the answer has no main: a number, a sentence, a fragment
  };
  Kind kind = Kind::NotChecked;
  int passed = 0;
  int total = 0;
  bool timeLimit = false;  // at least one test ran out of time
  bool crash = false;      // at least one test ended abnormally (signal, non-zero exit, memory)
  QString detail;
  QStringList notes;  // the Windows IDEs' habits accepted (windows_habits.h)
  // Every test that failed: what it gave, what was expected, what came out
  // (each bounded to kKeptOutput bytes).
  struct FailedTest {
    QString name;
    QString why;  // "грешен изход", "превишено време", "грешка при изпълнение (код 139)"
    QByteArray input;
    QByteArray expected;
    QByteArray got;
    bool wallTime = false;  // ran out of wall time (a busy machine may cause it), not of CPU time
  };
  static constexpr qsizetype kKeptOutput = 4096;
  std::vector<FailedTest> failures;
  // Bulgarian, one line: "7/9", "7/9, превишено време", "не се компилира: …",
  // "не е проверено", "не е програма: …"; the notes follow after "; ".
  QString text() const;
  // The failed tests for the teacher: input, expected output and the
  // program's output with the first difference marked, a few lines each;
  // empty when no test failed.
  QString failureText() const;
};

struct ProgramJob {
  QString student;
  int task = 0;
  QString source;  // the answer's text
};

// Checks every job, in parallel on all cores (an answer whose verdict was kept
// by an earlier run is not compiled again: verdict_cache.h); calls progress(done, total) from
// the calling thread's point of view after each job (it may be called from a
// worker thread: keep it thread-safe). A set `cancel` stops work soon; jobs
// not reached stay NotChecked. The result has one verdict per job, in order.
std::vector<ProgramVerdict> CheckPrograms(const std::vector<ProgramJob>& jobs,
                                          const std::function<void(int done, int total)>& progress = {},
                                          const std::atomic<bool>* cancel = nullptr);

// The CPU time (seconds) that the compilers and programs of all checks so far
// have used in their sandboxes, as the sandboxes report it (for benchmarks).
double CheckedCpuSeconds();
// How many distinct answers were compiled so far (not taken from the verdicts
// kept between runs, verdict_cache.h), for tests and benchmarks.
int CompiledAnswers();
