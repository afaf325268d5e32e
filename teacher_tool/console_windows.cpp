/*
 * Windows side of the console functions. Text reaches a real console through WriteConsoleW in
 * UTF-16 and goes to files or pipes as UTF-8. Arguments come from the wide command line, falling
 * back to the narrow argv when it cannot be split. A console that no other process shares is
 * released before the window opens.
 */
#include "teacher_tool/console.h"

#include <io.h>
#include <windows.h>
#include <shellapi.h>

void WriteText(FILE* to, const QString& text) {
  std::fflush(to);  // what went before comes first
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(to)));
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    const auto* data = reinterpret_cast<const wchar_t*>(text.utf16());
    for (qsizetype left = text.size(); left > 0;) {
      // Writes at most 8192 characters per call; a failed or zero-length write ends the loop
      // rather than retrying the same data forever.
      const DWORD chunk = static_cast<DWORD>(qMin<qsizetype>(left, 8192));
      DWORD written = 0;
      if (!WriteConsoleW(handle, data, chunk, &written, nullptr) || written == 0) return;
      data += written;
      left -= written;
    }
    return;
  }
  std::fputs(text.toUtf8().constData(), to);
  std::fflush(to);
}

bool IsTerminal(FILE* stream) { return _isatty(_fileno(stream)) != 0; }

QStringList ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return args;
  }
  QStringList args;
  for (int i = 1; i < count; ++i) args << QString::fromWCharArray(wide[i]);
  LocalFree(wide);
  return args;
}

void LeaveOwnConsole() {
  // Started from Explorer, the console that Windows opened for the tool is
  // its alone: it goes, the window stays.
  DWORD consoleProcesses[2];
  // A count of exactly one means no shell or other process shares this console; a buffer of two is
  // enough to tell one from more.
  if (GetConsoleProcessList(consoleProcesses, 2) == 1) FreeConsole();
}
