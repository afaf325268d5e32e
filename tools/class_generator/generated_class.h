// A generated class after a lesson: one lesson folder per student with the
// answers report and some answer files, written as the lesson writes them
// (Windows-1251, CR LF). The answers are the team's solutions of the tasks,
// some of them spoiled (a wrong output, a compile error), a few texts, and
// gaps; a few students have no report, one folder is empty. Deterministic
// for a seed.
#pragma once

#include <QDateTime>
#include <QString>

#include <map>

struct GeneratedClassOptions {
  int students = 25;
  unsigned seed = 1;
  QString solutions = QStringLiteral(DRN2_TASK_SOLUTIONS_DEFAULT);  // folder of task_kk.cpp
};

// Writes the class into `folder` (created when missing); false with `error`
// set when something could not be written.
bool GenerateClass(const QString& folder, const GeneratedClassOptions& options, QString* error);

// The pieces, for tests that build their own class. `answers` use LF or
// CR LF; they are written with CR LF. The file gets the modification time
// `time` when it is valid.
bool WriteReport(const QString& path, const std::map<int, QString>& answers, const QDateTime& time = {});
bool WriteAnswerFile(const QString& folder, int task, const QString& answer, const QDateTime& time = {});
// The name of a task's answer file in the lesson: DRN2_05.TXT.
QString AnswerFileName(int task);
