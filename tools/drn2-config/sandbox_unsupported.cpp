// Systems without bubblewrap: student code is never run.
#include "tools/drn2-config/program_check.h"
#include "tools/drn2-config/sandbox.h"

// Every entry point answers without running anything: no compiler path, an outcome carrying only
// an error, and read or write grants that do nothing.
QString SandboxCompiler() { return {}; }

SandboxOutcome RunInSandbox(const SandboxRun&) {
  SandboxOutcome outcome;
  outcome.error = QStringLiteral("no sandbox on this system");
  return outcome;
}

QString SandboxProblem() {
  return QStringLiteral("Проверката на програмите работи само под Linux, в защитената среда „bubblewrap“.");
}

void LetSandboxRead(const QString&) {}
void LetSandboxWrite(const QString&) {}
