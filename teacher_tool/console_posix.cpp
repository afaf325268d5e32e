#include "teacher_tool/console.h"

#include <unistd.h>

void WriteText(FILE* to, const QString& text) {
  std::fputs(text.toUtf8().constData(), to);
  std::fflush(to);
}

bool IsTerminal(FILE* stream) { return isatty(fileno(stream)) != 0; }

QStringList ProgramArguments(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return args;
}

void LeaveOwnConsole() {}  // the tool runs in the teacher's terminal, or in none
