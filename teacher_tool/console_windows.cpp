#include "teacher_tool/console.h"

#include <windows.h>

void LeaveOwnConsole() {
  // Started from Explorer, the console that Windows opened for the tool is
  // its alone: it goes, the window stays.
  DWORD consoleProcesses[2];
  if (GetConsoleProcessList(consoleProcesses, 2) == 1) FreeConsole();
}
