// The console of drn2-config, which differs per system: console_posix.cpp,
// console_windows.cpp.
#pragma once

// Before the settings window opens: a console that the system opened for the
// tool alone (Windows, started from Explorer) goes, the window stays; a
// terminal the teacher started it from stays.
void LeaveOwnConsole();
