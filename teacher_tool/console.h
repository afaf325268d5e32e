// The teacher's tool's console: its text out and its arguments in, as each
// system gives them, and the console a Windows Explorer start opened.
// console_posix.cpp and console_windows.cpp.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

// Writes `text` to `to` (stdout or stderr) and flushes it: on a Windows
// console as UTF-16 (WriteConsoleW: readable whatever the console's code
// page, in cmd and PowerShell alike), everywhere else (files, pipes, POSIX
// terminals) as UTF-8.
void WriteText(FILE* to, const QString& text);

// Whether `stream` goes to a terminal (a console), not a file or a pipe.
bool IsTerminal(FILE* stream);

// The program's arguments without the program's name: on Windows from the
// UTF-16 command line, so that any name survives whatever the code page for
// non-Unicode programs; on POSIX decoded from the locale's encoding.
QStringList ProgramArguments(int argc, char** argv);

// Before the settings window opens: a console that the system opened for the
// tool alone (Windows, started from Explorer) goes, the window stays; a
// terminal the teacher started it from stays.
void LeaveOwnConsole();
