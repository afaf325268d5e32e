// Where this installation keeps the class's settings, how the lessons get
// them and what the teacher may do there, as each system has it:
// class_settings_place_posix.cpp (ETC/drn2, copied by drn2-start),
// class_settings_place_windows.cpp (%ProgramData%\DRN2, copied by the
// Start-menu lesson).
#pragma once

#include <QString>

// For `folder` that holds the class's settings: in one line, that the
// lessons get them from there and how to check a student's folder instead;
// empty for any other folder.
QString ClassSettingsFolderText(const QString& folder);

// Whether this user may make and replace files in `folder`.
bool MayWriteInto(const QString& folder);

// How a teacher without the right places a file at `classFile`.
QString HowToPlaceText(const QString& classFile);

// Where this installation keeps the class's settings and the default the
// lessons get without them: ETC/drn2/DRN2.UFG and PREFIX/share/drn2/DRN2.UFG;
// on Windows %ProgramData%\DRN2\DRN2.UFG and DRN2.UFG beside the programs.
struct ClassSettingsFiles {
  QString classFile;
  QString defaultFile;
};
ClassSettingsFiles InstalledClassSettings();

// The menu entry that starts a student's lesson, as in "a lesson started
// …": drn2-start; on Windows the Start-menu lesson.
QString LessonMenuEntryText();

// Makes the folder of the class's settings; on Windows only administrators
// may change what is in it. Empty when done, else why not.
QString MakeClassSettingsFolder(const QString& folder);
