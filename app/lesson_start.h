// The start of the lesson as drn2 runs it, once the QApplication exists: the
// lesson of the current folder on the Qt platform, faults shown to the
// student, the end of the session watched. The program and the tests that
// run the real program's start share it.
#pragma once

#include <functional>

class Lesson;
class QtPlatform;

// Runs the lesson until it ends; the program's exit code. `started` (for
// tests) runs once the lesson is shown, before the event loop.
int RunLesson(const std::function<void(Lesson&, QtPlatform&)>& started = {});
