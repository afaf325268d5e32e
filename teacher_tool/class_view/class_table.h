// The class's table: students × tasks, what each cell holds, the totals,
// and the texts shown with an answer (the statement, the check's verdict).
#pragma once

#include "teacher_tool/class_view/class_gather.h"

#include <map>
#include <utility>

class LessonStore;

enum class CellKind { Nothing, Report, File, BothSame, BothDiffer };

CellKind CellOf(const StudentWork& work, int task);
// Short mark for the table ("о", "ф", "о=ф", "о≠ф", empty) and words for it.
QString CellMark(CellKind kind);
QString CellWords(CellKind kind);
// The legend of the marks, one line.
QString CellLegend();

// The account that wrote the answer shown for a task when it is not the
// student's (StudentWork::reportAccounts, fileAccounts); empty otherwise.
QString AnswerAccount(const StudentWork& work, int task);
// The table's mark of such an answer ("*" after the cell's mark), and the
// lines naming each one: "maria, задача 2: файлът е на ivan".
extern const QString kForeignMark;
QStringList ForeignAnswerLines(const ClassWork& work, int tasks);

// The program check of one answer: the verdict, one line ("7/9", "не се
// компилира: …"), and the failed tests (input, expected, got), empty when
// none failed.
struct ClassCheck {
  ClassCheck(QString verdictText = {}, QString detailsText = {})
      : verdict(std::move(verdictText)), details(std::move(detailsText)) {}
  QString verdict;
  QString details;
};
// The program check's results, by student and task.
using ClassChecks = std::map<std::pair<QString, int>, ClassCheck>;
// A verdict for a table's cell: without the detail after ": " (the
// compiler's message) and the notes after "; ".
QString ShortVerdict(const QString& verdict);
inline QString ShortVerdict(const ClassCheck& check) { return ShortVerdict(check.verdict); }

// A line for the top of the table when students' folders could not be read
// (the teacher's account may not enter them): how many of how many, why and
// whose; empty when every folder was read.
QString UnreadFoldersText(const ClassWork& work);
// A line for the top of the table naming the students whose lesson folder
// holds a DRN2.UFG other than the class's settings `classFile` (drn2-start
// copies them at every start, so the lesson was last started otherwise, or
// the class file changed since); empty when all match or there is no class
// file.
QString OtherSettingsText(const ClassWork& work, const QString& classFile);
// Whether nothing at all could be read: every student's folder was closed.
bool NothingRead(const ClassWork& work);

// The columns of the table: the lesson's tasks and any further task a
// student answered (a configuration may offer more).
int TaskCount(const ClassWork& work);
// Tasks with an answer, per student; students with an answer, per task (index 1..tasks).
int AnsweredTasks(const StudentWork& work, int tasks);
std::vector<int> AnswersPerTask(const ClassWork& work, int tasks);

// When the answer shown for a task was saved: the report's time when it is
// the report's, else the answer file's; "" when there is none.
QString AnswerTime(const StudentWork& work, int task);
QString TimeText(const QDateTime& time);
// When the student last saved anything: the newest report or answer file.
QDateTime LastSaved(const StudentWork& work);
// Where the answer shown for a task came from: "отчет otgovori@drn2.bg",
// "отчет otgovori@drn2.bg.20261213-103946" (kept by a later run of the
// lesson), "файл DRN2_07.TXT"; "" when there is none.
QString AnswerSource(const StudentWork& work, int task);

// Task n's statement as the tasks window shows it (LF line ends).
QString TaskStatement(const LessonStore& store, int task);
// The highest of tasks 1..tasks with a statement: the lesson's task list is
// longer than its texts.
int LastTaskWithStatement(const LessonStore& store, int tasks);
// "Ученик ivanov, задача 5" headings and the side by side texts of one cell.
QString AnswerDetails(const StudentWork& work, int task, const ClassChecks* checks);
