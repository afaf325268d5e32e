// Systems without bubblewrap: student code is never run.
#include "teacher_tool/check/program_check.h"
#include "teacher_tool/check/sandbox.h"

QString SandboxCompiler() { return {}; }

// Every run fails with only the error text set; the student's program is never started.
SandboxOutcome RunInSandbox(const SandboxRun&) {
  SandboxOutcome outcome;
  outcome.error = QStringLiteral("no sandbox on this system");
  return outcome;
}

QString SandboxProblem() {
  return QStringLiteral("Проверката на програмите работи само под Linux, в защитената среда „bubblewrap“.");
}

// Each grant of access, and each take-back, fails, since there is no sandbox here.
bool LetSandboxRead(const QString&) { return false; }
bool LetSandboxWrite(const QString&) { return false; }
bool TakeBackFromSandbox(const QString&) { return false; }
// The guard holds nothing, and no run can be interrupted.
SandboxSignalGuard::SandboxSignalGuard() = default;
SandboxSignalGuard::~SandboxSignalGuard() = default;
bool SandboxInterrupted() { return false; }
