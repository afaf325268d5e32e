// What the Start-menu entry of the lesson does on Windows before the lesson
// starts (drn2-start does the same on Linux): it picks the student's lesson
// folder, makes it, and copies the class's settings into it.
#pragma once

#include <QString>

struct LessonPlaces {
  QString startSettings;  // "folder = ..." lines: %ProgramData%\DRN2\drn2.conf
  QString classFile;      // the class's settings: %ProgramData%\DRN2\DRN2.UFG
  QString defaultFile;    // the installed default beside the programs
  QString documents;      // the student's Documents folder
};

// The places of this machine: the class's settings under %ProgramData%\DRN2,
// the default beside this program, the user's Documents.
LessonPlaces InstalledPlaces();

// The folder the lesson starts in: the last "folder = ..." line of
// `startSettings` (a full path, such as H:\DRN2 or
// \\server\share\%USERNAME%\DRN2; %NAME% stands for the environment variable
// NAME), else DRN2 in the Documents folder.
struct ChosenFolder {
  QString folder;
  QString problem;  // why there is no folder: the text for the student
};
ChosenFolder ChooseLessonFolder(const LessonPlaces& places);

// Who owns and may change the folder of the class's settings,
// %ProgramData%\DRN2: the administrators (and the system); every user may
// read it. Protected, so nothing comes from %ProgramData%, where every user
// may add files and folders. The installer gives the folder the same
// (make-msi.cmake reads this line).
#define DRN2_CLASS_FOLDER_SDDL L"O:BAD:PAI(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)"

// Makes `folder` (with what is missing above it) and gives it and what it
// holds those rights and the administrators as owner, also when it was there
// already (a student may have made it, or put drn2.conf there, first). Empty
// when done, else why not.
QString MakeClassFolder(const QString& folder);

// Makes the folder and puts the class's settings (else the installed
// default) into it as DRN2.UFG unless they are there already. Empty when
// done, else why not (the text for the student).
QString PrepareLessonFolder(const QString& folder, const LessonPlaces& places);
