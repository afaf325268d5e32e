/*
 * Runs the program check on a single answer or on a whole class. Tasks that do not ask for a
 * program and blank answers are skipped. Each ProgramVerdict becomes a ClassCheck holding its
 * verdict text and failure details.
 */
#include "teacher_tool/class_view/class_check.h"

#include "teacher_tool/check/program_check.h"

QString ClassCheckProblem() { return SandboxProblem(); }

std::optional<ClassCheck> CheckAnswer(const StudentWork& work, int task) {
  const QString answer = work.answer(task);
  if (!IsProgramTask(task) || answer.trimmed().isEmpty()) return std::nullopt;
  // A list with one job is passed, so that job's verdict is the first element of the result.
  const ProgramVerdict verdict = CheckPrograms({{work.student, task, answer}})[0];
  return ClassCheck(verdict.text(), verdict.failureText());
}

ClassChecks CheckClass(const ClassWork& work, const std::function<void(int, int)>& progress,
                       const std::atomic<bool>* cancel) {
  std::vector<ProgramJob> jobs;
  const int tasks = TaskCount(work);
  for (const StudentWork& s : work.students) {
    for (int t = 1; t <= tasks; ++t) {
      if (!IsProgramTask(t)) continue;
      const QString answer = s.answer(t);
      if (!answer.trimmed().isEmpty()) jobs.push_back({s.student, t, answer});
    }
  }
  const std::vector<ProgramVerdict> verdicts = CheckPrograms(jobs, progress, cancel);
  ClassChecks checks;
  // Jobs and verdicts are paired by index; bounding by both sizes keeps a shorter verdict list
  // from being read past its end.
  for (std::size_t i = 0; i < jobs.size() && i < verdicts.size(); ++i) {
    // A NotChecked verdict while cancel is set belongs to a job the cancel stopped, so it gets no
    // map entry. A NotChecked verdict without a cancel is kept.
    if (verdicts[i].kind == ProgramVerdict::Kind::NotChecked && cancel && cancel->load()) continue;
    checks[{jobs[i].student, jobs[i].task}] = ClassCheck(verdicts[i].text(), verdicts[i].failureText());
  }
  return checks;
}
