// Gathering a class's work: every student's answers report and answer files,
// read strictly read-only from lesson folders, a class folder (the parent of
// the students' lesson folders) or report files collected by hand (possibly
// renamed, e.g. "ivanov.otgovori@drn2.bg").
#pragma once

#include "lesson_window/answers_report.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

struct StudentWork {
  QString student;     // the lesson folder's name, or the report file name's part before "otgovori@drn2.bg"
  QString source;      // the folder or report file it was read from
  QDateTime reportTime;                  // the newest report's modification time (invalid without a report)
  // task number -> the answer as the newest report holding one for it has
  // it (UTF-8, LF): the report, else a report an earlier run of the lesson
  // kept ("otgovori@drn2.bg.20261213-103946")
  std::map<int, QString> reportAnswers;
  std::map<int, QString> reportNames;      // task number -> the name of that report file
  std::map<int, QDateTime> reportTimes;    // task number -> that report's modification time
  std::map<int, QString> fileAnswers;    // task number -> the saved answer file DRN2_NN.TXT (UTF-8, LF)
  std::map<int, QDateTime> fileTimes;    // task number -> the answer file's modification time
  std::map<int, QString> fileNames;      // task number -> the answer file's name
  QStringList problems;                  // files of this student that could not be read or parsed, with the reason
  QString folderProblem;                 // why the lesson folder itself could not be read; empty when it was
  // The account owning the report a task's answer came from, or a task's
  // answer file, in the student's lesson folder when it is not the student's
  // (named after the folder), nor root's or the reader's own: a classmate may
  // have written it.
  std::map<int, QString> reportAccounts;
  std::map<int, QString> fileAccounts;
  // The answer to check or show for a task: the report's when there is one, else the answer file's.
  QString answer(int task) const;
  bool hasReport() const { return reportTime.isValid(); }
};

struct ClassWork {
  std::vector<StudentWork> students;  // sorted by name
  QStringList problems;               // paths that were not a lesson folder or report at all, with the reason
  // The student of this name, as shown (escaped) or as the folder has it.
  const StudentWork* find(const QString& student) const;
  // Every file or path that was not read, with the reason: these and the students'.
  QStringList allProblems() const;
};

// Reads the given folders and files; never writes anything.
ClassWork GatherClass(const QStringList& paths);

// The answer an answer file holds: the whole text, or for a file saved with
// the statement the part after "Представено решение:".
std::optional<QString> ParseAnswerFile(const QString& text);

// A name as every output shows it: a line break, tab or other control
// character as "\n", "\t", "\x1b", a backslash doubled (not on Windows,
// where it is the separator of paths and no name holds one); so a folder's
// name cannot forge columns or lines.
QString EscapedName(const QString& name);

// The paths the teacher named, as the system writes them (C:\Класове\10а
// on Windows), joined by ", ".
QString ShownPaths(const QStringList& paths);
