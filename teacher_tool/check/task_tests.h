// The test cases of the automatic program check: for every task whose
// statement asks for a program, the statement's example ("example") and the
// cases of content/task_tests/NN, each with the output that the team's
// solution prints (made at build time, embedded under :/task_tests/NN/).
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct TaskTestCase {
  QString name;         // the file name without ".in": "example", "one_row", …
  QByteArray input;
  QByteArray expected;  // the team's solution's output
};

// The cases of `task`, the example first, the rest by name; none for a task
// that does not ask for a program.
std::vector<TaskTestCase> TaskTestCases(int task);

// The statement's own example: the rows between "Пример:" and "Изход:" and
// the rows after "Изход:" (each row ends in a line feed). Empty when the
// statement has none.
struct StatementExample {
  QByteArray input;
  QByteArray output;
};
StatementExample TaskStatementExample(int task);

// Whether two outputs agree token by token (blanks and line ends do not matter).
bool SameTokens(const QByteArray& a, const QByteArray& b);
