// The lesson tried from the settings window, started on its own in a
// prepared temporary folder: trial_lesson_posix.cpp, trial_lesson_windows.cpp.
#pragma once

#include <QString>

// Starts `program` in `folder`, detached from this window; false when it
// cannot be started. On POSIX the folder is removed once the lesson ends.
bool StartTrialLesson(const QString& program, const QString& folder);
