// The statements of the tasks (the lesson's built-in content) and the
// embedded test cases of the automatic program check.
#include "teacher_tool/check/program_check.h"
#include "teacher_tool/check/task_tests.h"

#include "store/lesson_store.h"
#include "store/parse_number.h"
#include "store/tables.h"

#include <QDir>
#include <QFile>

namespace {

// The marker rows of a statement's example: the input follows "Пример:" and the expected output
// follows "Изход:".
const QString kExampleRow = QStringLiteral("Пример:");
const QString kOutputRow = QStringLiteral("Изход:");

// The rows of the task's statement (without the hint rows and the author's solution).
QStringList StatementRows(int task) {
  // Loaded once, on the first call, and shared by every later call.
  static const std::unique_ptr<LessonStore> store = LessonStore::LoadBuiltIn();
  if (task < 1) return {};
  const RowList& rows = store->list(tables::Uslowie_L(task));
  // Row `task` of these two lists gives the statement's range in Uslowie_L(task): its first row
  // and its end, which is not included; the loop also stops at the list's length.
  const int first = static_cast<int>(ParseWholeNumber(store->list(tables::Redowe_L(1)).row(task)));
  const int end = static_cast<int>(ParseWholeNumber(store->list(tables::Redowe_L(2)).row(task)));
  QStringList statement;
  for (int r = first; r < end && r < rows.count(); ++r) statement << rows.row(r);
  return statement;
}

QByteArray ReadResource(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

bool IsProgramTask(int task) {
  const QStringList rows = StatementRows(task);
  const qsizetype example = rows.indexOf(kExampleRow);
  // A program task needs "Изход:" somewhere after "Пример:".
  return example >= 0 && rows.indexOf(kOutputRow, example + 1) > example;
}

StatementExample TaskStatementExample(int task) {
  const QStringList rows = StatementRows(task);
  const qsizetype example = rows.indexOf(kExampleRow);
  const qsizetype output = example < 0 ? -1 : rows.indexOf(kOutputRow, example + 1);
  if (output < 0) return {};
  StatementExample e;
  for (qsizetype r = example + 1; r < output; ++r) e.input += rows[r].toUtf8() + '\n';
  // Only trailing blank rows are dropped: the rows [Пример:, 3 4, Изход:, 7, ""] give the input "3
  // 4\n" and the output "7\n".
  qsizetype end = rows.size();
  while (end > output + 1 && rows[end - 1].trimmed().isEmpty()) --end;
  for (qsizetype r = output + 1; r < end; ++r) e.output += rows[r].toUtf8() + '\n';
  return e;
}

std::vector<TaskTestCase> TaskTestCases(int task) {
  if (!IsProgramTask(task)) return {};
  // Task 7 gives ":/task_tests/07/".
  const QString folder = QStringLiteral(":/task_tests/%1/").arg(task, 2, 10, QLatin1Char('0'));
  QStringList names = QDir(folder).entryList({QStringLiteral("*.in")}, QDir::Files, QDir::Name);
  for (QString& name : names) name.chop(3);
  // Moves "example" to the front; if there is no example.in, the name added here is skipped by the
  // existence check below.
  names.removeOne(QStringLiteral("example"));
  names.prepend(QStringLiteral("example"));
  std::vector<TaskTestCase> cases;
  for (const QString& name : names) {
    if (!QFile::exists(folder + name + QStringLiteral(".in"))) continue;
    cases.push_back({name, ReadResource(folder + name + QStringLiteral(".in")),
                     ReadResource(folder + name + QStringLiteral(".out"))});
  }
  return cases;
}

// simplified() trims both ends and turns each run of whitespace into one space, so "1  2\n3\n"
// equals "1 2 3", but "12" still differs from "1 2".
bool SameTokens(const QByteArray& a, const QByteArray& b) {
  return a.simplified() == b.simplified();
}
