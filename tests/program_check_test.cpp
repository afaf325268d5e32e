// The automatic check of students' programs: the embedded test cases (the
// example among them, every input within its statement's limits, every
// expected output what the team's solution prints now), verdicts of correct,
// wrong and non-compiling answers, and hostile answers that must stay inside
// the sandbox. Needs bubblewrap (tools/setup.sh installs it).
#include "teacher_tool/check/answer_code.h"
#include "teacher_tool/check/compiler_messages.h"
#include "teacher_tool/check/program_check.h"
#include "teacher_tool/check/sandbox.h"
#include "teacher_tool/check/task_tests.h"
#include "tests/file_access_as_nobody.h"
#include "tests/print_qstring.h"
#include "teacher_tool/check/verdict_cache.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kTasks = 15;

QString ReadSource(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString TeamSolution(int task) {
  return ReadSource(QStringLiteral(DRN2_SOURCE_DIR "/teacher_tool/check/solutions/task_%1.cpp").arg(task, 2, 10, QLatin1Char('0')));
}

// ---- The limits of the statements, one checker per task ----

struct Tokens {
  std::vector<long long> values;
  size_t at = 0;
  bool ok = true;
  explicit Tokens(const QByteArray& text) {
    for (const QByteArray& t : text.simplified().split(' ')) {
      bool number = false;
      values.push_back(t.toLongLong(&number));
      ok = ok && number;
    }
  }
  // The next number, which must lie in [lo, hi].
  long long next(long long lo, long long hi) {
    if (at >= values.size()) {
      ok = false;
      return lo;
    }
    const long long v = values[at++];
    if (v < lo || v > hi) ok = false;
    return v;
  }
  void matrix(long long n, long long m, long long lo, long long hi) {
    for (long long i = 0; i < n * m; ++i) next(lo, hi);
  }
  bool allUsed() const { return ok && at == values.size(); }
};

// Whether `input` fits task `task`'s statement.
bool FitsStatement(int task, const QByteArray& input) {
  Tokens t(input);
  switch (task) {
    case 1: case 2: case 14: t.next(1, 20), t.next(1, 20); break;
    case 4: case 15: t.next(1, 20); break;
    case 3: case 6: { const auto n = t.next(1, 20), m = t.next(1, 20); t.matrix(n, m, -1000, 1000); break; }
    case 5: { const auto n = t.next(1, 100); t.next(1, n), t.next(1, n); break; }
    case 7: { const auto n = t.next(1, 20), m = t.next(1, 20); t.matrix(n, m, -10000, 10000); break; }
    case 8: { const auto n = t.next(1, 30), m = t.next(1, 7); t.matrix(n, m, 2, 6); break; }
    case 9: { const auto n = t.next(1, 20); t.matrix(n, n, -1000, 1000); break; }
    case 10: { const auto n = t.next(1, 20), m = t.next(1, 20); t.matrix(n, m, 1, 10000); break; }
    case 11: {
      const auto n = t.next(1, 50), m = t.next(1, 50);
      t.matrix(n, m, -1000, 1000);
      const auto p = t.next(1, 50), q = t.next(1, 50);
      t.matrix(p, q, -1000, 1000);
      break;
    }
    case 12: case 13: { const auto n = t.next(1, 100), m = t.next(1, 100); t.matrix(n, m, -10000, 10000); break; }
    default: return false;
  }
  return t.allUsed();
}

TEST(TaskTestCases, EveryTaskHasTheExampleAndEightMoreCasesWithinItsLimits) {
  for (int task = 1; task <= kTasks; ++task) {
    SCOPED_TRACE(task);
    ASSERT_TRUE(IsProgramTask(task));
    const std::vector<TaskTestCase> cases = TaskTestCases(task);
    ASSERT_GE(cases.size(), 9u);
    const StatementExample example = TaskStatementExample(task);
    ASSERT_FALSE(example.input.isEmpty());
    EXPECT_EQ(cases[0].name, QStringLiteral("example"));
    EXPECT_EQ(cases[0].input, example.input);
    EXPECT_TRUE(SameTokens(cases[0].expected, example.output)) << cases[0].expected.toStdString();
    for (const TaskTestCase& c : cases) {
      EXPECT_TRUE(FitsStatement(task, c.input)) << c.name.toStdString();
      EXPECT_FALSE(c.expected.trimmed().isEmpty()) << c.name.toStdString();
    }
  }
  EXPECT_FALSE(IsProgramTask(0));
  EXPECT_FALSE(IsProgramTask(kTasks + 1));
  EXPECT_TRUE(TaskTestCases(kTasks + 1).empty());
}

TEST(TaskTestCases, OutputsAreComparedTokenByToken) {
  EXPECT_TRUE(SameTokens("1 2\n3 4\n", "1  2\r\n3\t4"));
  EXPECT_FALSE(SameTokens("1 2 3 4", "1 2 34"));
  EXPECT_FALSE(SameTokens("1 2", "1 2 0"));
}

// ---- Verdicts ----

// What stopped the compiler is said in words; g++ calls it an "internal
// compiler error". Messages as g++ 12 and the assembler print them.
TEST(CompilerMessages, TheTeacherReadsWhatStoppedTheCompiler) {
  const struct {
    const char* messages;
    int status;
    const char* shown;
  } cases[] = {
      {"/box/main.cpp: Assembler messages:\n/box/main.cpp:1: Error: no such instruction: `x'\n", 1,
       "грешка в асемблерния код: no such instruction: `x'"},
      {"{standard input}: Assembler messages:\n{standard input}:12: Error: too many memory references for `mov'\n", 1,
       "грешка в асемблерния код: too many memory references for `mov'"},
      {"g++: internal compiler error: CPU time limit exceeded signal terminated program cc1plus\n"
       "Please submit a full bug report, with preprocessed source (by using -freport-bug).\n", 4,
       "компилирането продължи твърде дълго"},
      {"g++: fatal error: Killed signal terminated program cc1plus\ncompilation terminated.\n", 137,
       "компилирането продължи твърде дълго"},
      {"", 124, "компилирането продължи твърде дълго"},
      {"virtual memory exhausted: Cannot allocate memory\n", 1, "компилаторът няма достатъчно памет за тази програма"},
      {"collect2: fatal error: ld terminated with signal 25 [File size limit exceeded]\n", 1,
       "компилираната програма става твърде голяма"},
      {"/box/main.cpp: In function 'int main()':\n/box/main.cpp:3:16: error: 'x' was not declared in this scope\n", 1,
       "3:16: error: 'x' was not declared in this scope"},
      {"/usr/bin/ld: /tmp/cc.o: in function `main':\nmain.cpp:(.text+0x5): undefined reference to `f()'\n", 1,
       "main.cpp:(.text+0x5): undefined reference to `f()'"},
      {"", 1, "компилаторът спря (код 1)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompilerFirstError(c.messages, c.status), QString::fromUtf8(c.shown)) << c.messages;
}

class ProgramCheck : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SandboxProblem(), QString()) << "bubblewrap must be installed and usable"; }
};

// The team's own solutions, checked afresh in the sandbox, pass every case:
// the embedded expected outputs are what they print.
TEST_F(ProgramCheck, TheTeamSolutionsPassEveryCase) {
  std::vector<ProgramJob> jobs;
  for (int task = 1; task <= kTasks; ++task) jobs.push_back({QStringLiteral("team"), task, TeamSolution(task)});
  std::atomic<int> calls{0};
  int last = 0;
  const auto verdicts = CheckPrograms(jobs, [&](int done, int total) {
    ++calls;
    last = done;
    EXPECT_EQ(total, kTasks);
  });
  ASSERT_EQ(verdicts.size(), jobs.size());
  for (int task = 1; task <= kTasks; ++task) {
    const ProgramVerdict& v = verdicts[task - 1];
    EXPECT_EQ(v.kind, ProgramVerdict::Kind::Tested) << task << ": " << v.text().toStdString();
    EXPECT_EQ(v.passed, v.total) << task << ": " << v.text().toStdString();
    EXPECT_EQ(v.total, static_cast<int>(TaskTestCases(task).size()));
    EXPECT_FALSE(v.timeLimit || v.crash) << task;
  }
  EXPECT_EQ(calls.load(), kTasks);
  EXPECT_EQ(last, kTasks);
}

TEST_F(ProgramCheck, WrongCompileErrorEmptyAndNonProgramAnswers) {
  // Task 1, but rows beyond the tenth are never printed: exactly the cases
  // with n <= 10 pass.
  const QString tenRows = QStringLiteral(
      "#include <iostream>\nint main() {\n  int n, m;\n  std::cin >> n >> m;\n"
      "  for (int i = 0; i < n && i < 10; ++i) {\n"
      "    for (int j = 0; j < m; ++j) std::cout << i * m + j + 1 << ' ';\n    std::cout << '\\n';\n  }\n}\n");
  int small = 0;
  const auto cases = TaskTestCases(1);
  for (const TaskTestCase& c : cases) small += Tokens(c.input).values[0] <= 10;
  ASSERT_GT(small, 0);
  ASSERT_LT(small, static_cast<int>(cases.size()));

  // A name in Cyrillic reaches the teacher as the student wrote it.
  const QString broken = QStringLiteral("#include <iostream>\nint main() {\n  std::cout << недекларирано;\n}\n");
  const std::vector<ProgramJob> jobs = {
      {QStringLiteral("a"), 1, tenRows},
      {QStringLiteral("b"), 1, broken},
      {QStringLiteral("c"), 1, QStringLiteral("  \n")},
      {QStringLiteral("d"), 0, TeamSolution(1)},
      {QStringLiteral("e"), 1, tenRows},  // the same answer again
  };
  const auto v = CheckPrograms(jobs);
  ASSERT_EQ(v.size(), jobs.size());
  EXPECT_EQ(v[0].kind, ProgramVerdict::Kind::Tested);
  EXPECT_EQ(v[0].passed, small);
  EXPECT_EQ(v[0].total, static_cast<int>(cases.size()));
  EXPECT_EQ(v[0].text(), QStringLiteral("%1/%2").arg(small).arg(cases.size()));
  EXPECT_EQ(v[1].kind, ProgramVerdict::Kind::CompileError);
  EXPECT_TRUE(v[1].detail.startsWith(QStringLiteral("3:"))) << v[1].detail.toStdString();
  EXPECT_TRUE(v[1].detail.contains(QStringLiteral("недекларирано"))) << v[1].detail.toStdString();
  EXPECT_TRUE(v[1].text().startsWith(QStringLiteral("не се компилира: 3:")));
  EXPECT_EQ(v[2].kind, ProgramVerdict::Kind::NotChecked);
  EXPECT_EQ(v[3].kind, ProgramVerdict::Kind::NotChecked);
  EXPECT_EQ(v[4].kind, ProgramVerdict::Kind::Tested);
  EXPECT_EQ(v[4].passed, small);
}

// Task 7 with the maximum started at 0: every case whose elements are all
// negative fails, and each failed test says what it gave, what was expected
// and what came out, the first difference marked.
TEST_F(ProgramCheck, FailedTestsCarryInputExpectedAndOutput) {
  QString zeroStart = TeamSolution(7);
  zeroStart.replace(QStringLiteral("bestRow == 0 || x > best"), QStringLiteral("x > best"));
  ASSERT_NE(zeroStart, TeamSolution(7));
  const auto cases = TaskTestCases(7);
  const auto v = CheckPrograms({{QStringLiteral("maria"), 7, zeroStart}, {QStringLiteral("team"), 7, TeamSolution(7)}});
  ASSERT_EQ(v[0].kind, ProgramVerdict::Kind::Tested) << v[0].text().toStdString();
  ASSERT_GT(v[0].passed, 0);
  ASSERT_LT(v[0].passed, v[0].total);
  ASSERT_EQ(v[0].failures.size(), static_cast<size_t>(v[0].total - v[0].passed));
  for (const ProgramVerdict::FailedTest& f : v[0].failures) {
    SCOPED_TRACE(f.name.toStdString());
    const auto c = std::find_if(cases.begin(), cases.end(), [&](const TaskTestCase& t) { return t.name == f.name; });
    ASSERT_NE(c, cases.end());
    EXPECT_EQ(f.input, c->input.left(ProgramVerdict::kKeptOutput));
    EXPECT_EQ(f.expected, c->expected.left(ProgramVerdict::kKeptOutput));
    EXPECT_TRUE(f.got.startsWith("0 0 0")) << f.got.toStdString();
    EXPECT_EQ(f.why, QStringLiteral("грешен изход"));
  }
  const QString text = v[0].failureText();
  const ProgramVerdict::FailedTest& first = v[0].failures[0];
  EXPECT_TRUE(text.startsWith(QStringLiteral("Тест „%1“: грешен изход\nВход:\n").arg(first.name))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\n→ 0 0 0\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Първа разлика: ред 1: очаквано „%1“, получено „0“")
                                .arg(QString::fromUtf8(first.expected.split(' ')[0]))))
      << text.toStdString();
  EXPECT_EQ(v[0].failureText().count(QStringLiteral("Тест „")), static_cast<int>(v[0].failures.size()));
  EXPECT_TRUE(v[1].failures.empty());
  EXPECT_EQ(v[1].failureText(), QString());
}

// What is shown of a failed test stays small however much the program printed.
TEST(FailureText, IsBoundedAndMarksTheFirstDifference) {
  ProgramVerdict v;
  v.kind = ProgramVerdict::Kind::Tested;
  QByteArray expected, got;
  for (int i = 0; i < 500; ++i) {
    expected += QByteArray::number(i) + " " + QByteArray(300, 'x') + "\n";
    got += QByteArray::number(i == 250 ? -1 : i) + " " + QByteArray(300, 'x') + "\n";
  }
  v.failures.push_back({QStringLiteral("big"), QStringLiteral("грешен изход"), "1 2\n", expected, got});
  const QString text = v.failureText();
  EXPECT_LT(text.size(), 3000) << text.size();
  EXPECT_TRUE(text.contains(QStringLiteral("Първа разлика: ред 251: очаквано „250“, получено „-1“"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("→ -1 xxx"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("→ 250 xxx"))) << text.toStdString();

  // A program that stopped early, one that printed more, one that printed nothing.
  struct Case {
    QByteArray expected, got;
    QString difference;
  } cases[] = {
      {"1 2\n3 4\n", "1 2\n", QStringLiteral("изходът свършва, а се очаква още „3“ (ред 2)")},
      {"1 2\n", "1 2\n3\n", QStringLiteral("ред 2: излишно „3“")},
      {"5\n", "", QStringLiteral("изходът свършва, а се очаква още „5“ (ред 1)")},
  };
  for (const Case& c : cases) {
    ProgramVerdict w;
    w.failures.push_back({QStringLiteral("t"), QStringLiteral("грешен изход"), "1\n", c.expected, c.got});
    EXPECT_TRUE(w.failureText().contains(QStringLiteral("Първа разлика: ") + c.difference)) << w.failureText().toStdString();
  }
}

// A number, a sentence or a fragment is not a program: no compiler is
// started for it, with or without a sandbox.
TEST(NotAProgram, AnAnswerWithoutMainIsNotCompiled) {
  const QString answers[] = {
      QStringLiteral("12"),
      QStringLiteral("Отговорът е 24, защото main е функция"),
      QStringLiteral("for (int i = 0; i < n; ++i) cout << a[i];"),
      QStringLiteral("// int main() {}\nint x;"),
  };
  std::vector<ProgramJob> jobs;
  for (const QString& a : answers) jobs.push_back({QStringLiteral("georgi"), 5, a});
  const auto v = CheckPrograms(jobs);
  for (size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE(jobs[i].source.toStdString());
    EXPECT_EQ(v[i].kind, ProgramVerdict::Kind::NotProgram);
    EXPECT_EQ(v[i].text(), QStringLiteral("не е програма: няма функция main"));
  }
}

// What the compiler sees of an answer: its comments and the blanks at the
// ends of its lines do not count, its strings, characters and header names
// do; what is not followed for certain is compared as written.
TEST(AnswerCode, CommentsAndTrailingBlanksDoNotCountStringsDo) {
  struct Pair {
    const char* a;
    const char* b;
    bool same;
  };
  const Pair pairs[] = {
      {"// ivan\nint main() {}\n", "// maria petrova\nint main() {}\n", true},
      {"int main() { return 0; }  // край\r\n", "int main() { return 0; }\n", true},
      {"int main() { /* one */ return 0; }", "int main() { /* a longer one */ return 0; }", true},
      {"/* two\nlines */ int main() {}", "/* two\n  lines too */ int main() {}", true},
      {"int main() { return /**/0; }", "int main() { return 0; }", false},           // a comment is a space
      {"#define F/**/(x) x\n", "#define F(x) x\n", false},                            // ... even in a macro
      {"/* a\nb */ int main() {}", "/* a b */ int main() {}", false},                 // lines keep their numbers
      {"int main() {}\n", "int main() {}\r\n\n/* end */\n", true},                 // lines at the end do not count
      {"\nint main() {}", "int main() {}", false},
      {"const char* s = \"// \";\n", "const char* s = \"//x\";\n", false},             // a string is code
      {"const char* s = \"/* \";\nint x; // */\n", "const char* s = \"/* \";\nint y; // */\n", false},
      {"char c = '\"'; // \"\nint x;\n", "char c = '\"'; // \"\nint y;\n", false},    // a quote in a character
      {"const char* s = \"\\\" // \";\n", "const char* s = \"\\\" //x\";\n", false},   // an escaped quote
      {"#include <sys//types.h>\n", "#include <sys//stat.h>\n", false},               // a header name is code
      {"#include_next <sys//types.h>\n", "#include_next <sys//stat.h>\n", false},
      {"#import <sys//types.h>\n", "#import <sys//stat.h>\n", false},
      {"int main() { int a = 1; }", "int main() { int  a = 1; }", false},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.a) + " | " + p.b);
    const auto a = CodeWithoutComments(QString::fromUtf8(p.a)), b = CodeWithoutComments(QString::fromUtf8(p.b));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a == *b, p.same);
  }
  const char* unsure[] = {
      "// a comment \\\nint x;\n",            // the comment goes on in the next line
      "const char* s = R\"(// x)\";\n",      // a raw string
      "const char* s = u8\"// x\";\n",       // a prefix
      "int k = 1'000; const char* s = \"it's // x\";\n",  // a digit separator
      "%:include <iostream>\n",              // a digraph
      "int x; \\",
      "// a comment\rint x;\n",            // a line of its own for the compiler
      "#if __has_include(<sys//types.h>)\n#endif\n",
  };
  for (const char* text : unsure) EXPECT_FALSE(CodeWithoutComments(QString::fromUtf8(text))) << text;
}

// Answers that differ only in comments are compiled and run once and all get
// the verdict; answers whose strings differ, or which are not followed for
// certain, are checked each; an answer that does not compile is reported
// with the compiler's message about its own text.
TEST_F(ProgramCheck, AnswersDifferingOnlyInCommentsAreCompiledOnce) {
  QTemporaryDir cache;  // nothing kept from the tests before
  ASSERT_TRUE(cache.isValid());
  const QByteArray cacheBefore = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  const QString solution = TeamSolution(1);
  // Task 1 with the separator taken from a string: the third character of
  // "// " is a space (right), of "//x" an x (wrong).
  const auto separated = [&](const QString& literal) {
    QString s = solution;
    s.replace(QStringLiteral("int main() {"), QStringLiteral("int main() {\n  const char* sep = %1;").arg(literal));
    s.replace(QStringLiteral("' '"), QStringLiteral("sep[2]"));
    s.replace(QStringLiteral("\" \""), QStringLiteral("std::string(1, sep[2])"));
    return QStringLiteral("#include <string>\n") + s;
  };
  ASSERT_NE(separated(QStringLiteral("\"// \"")), QStringLiteral("#include <string>\n") + solution);
  const QString lines[] = {QStringLiteral("int main() { /*a*/ x; }"), QStringLiteral("int main() { /*a longer one*/ x; }")};
  const std::vector<ProgramJob> jobs = {
      {QStringLiteral("ivan"), 1, QStringLiteral("// ivan\n") + solution},
      {QStringLiteral("maria"), 1, QStringLiteral("// maria petrova\n") + solution + QStringLiteral("/* copied */\r\n")},
      {QStringLiteral("right"), 1, separated(QStringLiteral("\"// \""))},
      {QStringLiteral("wrong"), 1, separated(QStringLiteral("\"//x\""))},
      {QStringLiteral("raw right"), 1, separated(QStringLiteral("R\"(// )\""))},
      {QStringLiteral("raw wrong"), 1, separated(QStringLiteral("R\"(//x)\""))},
      {QStringLiteral("short"), 1, QStringLiteral("// a\n") + lines[0]},
      {QStringLiteral("long"), 1, QStringLiteral("// b\n") + lines[1]},
  };
  const int compiled = CompiledAnswers();
  const auto v = CheckPrograms(jobs);
  EXPECT_EQ(CompiledAnswers() - compiled, 7);
  ASSERT_EQ(v.size(), jobs.size());
  for (size_t i : {0, 1, 2, 4}) {
    SCOPED_TRACE(jobs[i].student.toStdString());
    EXPECT_EQ(v[i].kind, ProgramVerdict::Kind::Tested) << v[i].text().toStdString();
    EXPECT_EQ(v[i].passed, v[i].total) << v[i].text().toStdString();
  }
  for (size_t i : {3, 5}) {
    SCOPED_TRACE(jobs[i].student.toStdString());
    EXPECT_EQ(v[i].kind, ProgramVerdict::Kind::Tested) << v[i].text().toStdString();
    EXPECT_LT(v[i].passed, v[i].total) << v[i].text().toStdString();
  }
  for (size_t i : {6, 7}) {
    const QString column = QStringLiteral("2:%1:").arg(lines[i - 6].indexOf(QStringLiteral("x;")) + 1);
    EXPECT_EQ(v[i].kind, ProgramVerdict::Kind::CompileError);
    EXPECT_TRUE(v[i].detail.startsWith(column)) << column.toStdString() << " " << v[i].detail.toStdString();
  }
  qputenv("XDG_CACHE_HOME", cacheBefore);
}

// The compiler runs under its limits, and the teacher reads which one
// stopped it: an endless input, a program too large for the disk, a source
// that expands to more than it may take.
TEST_F(ProgramCheck, TheCompilerIsBoundedAndSaysWhatStoppedIt) {
  const QString tooLong = QStringLiteral("компилирането продължи твърде дълго");
  const QString noMemory = QStringLiteral("компилаторът няма достатъчно памет за тази програма");
  const QString tooLarge = QStringLiteral("компилираната програма става твърде голяма");
  QString expanding = QStringLiteral("#define A1 x = x * 3 + 1;\n");
  for (int i = 2; i <= 9; ++i) expanding += QStringLiteral("#define A%1 A%2 A%2 A%2 A%2 A%2 A%2 A%2 A%2 A%2 A%2\n").arg(i).arg(i - 1);
  expanding += QStringLiteral("int main() { volatile long x = 0; A9 return 0; }\n");
  // About 0.8 s of the compiler's time each (the memory of such evaluations
  // may run out first).
  QString slow = QStringLiteral(
      "constexpr unsigned f(unsigned k) {\n"
      "  unsigned s = k;\n  for (unsigned i = 0; i < 500; ++i) for (unsigned j = 0; j < 1000; ++j) s = s * 3 + j;\n"
      "  return s;\n}\nunsigned sum = 0;\n");
  for (int i = 0; i < 24; ++i) slow += QStringLiteral("constexpr unsigned a%1 = f(%1);\nunsigned s%1 = sum += a%1;\n").arg(i);
  slow += QStringLiteral("int main() { return sum == 0; }\n");
  struct Case {
    const char* what;
    QString source;
    QStringList details;  // one of these
  };
  const Case cases[] = {
      {"including /dev/zero", QStringLiteral("#include \"/dev/zero\"\nint main() {}\n"), {noMemory}},
      {"an object of 64 MB", QStringLiteral("char big[64 << 20] = {1};\nint main() { return big[0] - 1; }\n"), {tooLarge}},
      {"10^8 statements", expanding, {noMemory}},
      {"20 s of constant expressions", slow, {tooLong, noMemory}},
  };
  std::vector<ProgramJob> jobs;
  for (const Case& c : cases) jobs.push_back({QString::fromLatin1(c.what), 1, c.source});
  const auto v = CheckPrograms(jobs);
  ASSERT_EQ(v.size(), jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(v[i].kind, ProgramVerdict::Kind::CompileError) << v[i].text().toStdString();
    EXPECT_TRUE(cases[i].details.contains(v[i].detail)) << v[i].detail.toStdString();
  }
}

// Habits of Windows IDEs: the algorithm is judged and the habit named.
TEST_F(ProgramCheck, ConioAndVoidMainAreJudgedByTheAlgorithm) {
  QString conio = TeamSolution(7);
  conio.replace(QStringLiteral("#include <iostream>\n"), QStringLiteral("#include <iostream>\n#include <conio.h>\n"));
  conio.replace(QStringLiteral("int n = 0, m = 0;"), QStringLiteral("clrscr();\n    int n = 0, m = 0;"));
  conio.replace(QStringLiteral("<< '\\n';\n}"), QStringLiteral("<< '\\n';\n    getch();\n}"));
  ASSERT_TRUE(conio.contains(QStringLiteral("getch();")));
  QString voidMain = TeamSolution(7);
  voidMain.replace(QStringLiteral("int main()"), QStringLiteral("void main()"));
  voidMain.replace(QStringLiteral("return 1;"), QStringLiteral("return;"));
  QString both = conio;
  both.replace(QStringLiteral("int main()"), QStringLiteral("void  main ( )"));
  both.replace(QStringLiteral("return 1;"), QStringLiteral("return;"));
  QString wrongConio = conio;
  wrongConio.replace(QStringLiteral("bestRow == 0 || x > best"), QStringLiteral("x > best"));
  const QString conioNote = QStringLiteral("conio.h – само в Windows, тук getch() не чака");
  const QString voidNote = QStringLiteral("void main – в C++ main връща int");
  const auto v = CheckPrograms({{QStringLiteral("a"), 7, conio},
                                {QStringLiteral("b"), 7, voidMain},
                                {QStringLiteral("c"), 7, both},
                                {QStringLiteral("d"), 7, wrongConio},
                                {QStringLiteral("e"), 7, QStringLiteral("#include <conio.h>\nvoid main() { undeclared; }\n")}});
  const int total = static_cast<int>(TaskTestCases(7).size());
  const QString all = QStringLiteral("%1/%1").arg(total);
  EXPECT_EQ(v[0].text(), all + QStringLiteral("; ") + conioNote);
  EXPECT_EQ(v[1].text(), all + QStringLiteral("; ") + voidNote);
  EXPECT_EQ(v[2].text(), all + QStringLiteral("; ") + voidNote + QStringLiteral("; ") + conioNote);
  EXPECT_EQ(v[3].kind, ProgramVerdict::Kind::Tested);
  EXPECT_LT(v[3].passed, total);
  EXPECT_TRUE(v[3].text().endsWith(conioNote));
  // A real error is still one, and is shown where the student wrote it.
  EXPECT_EQ(v[4].kind, ProgramVerdict::Kind::CompileError);
  EXPECT_TRUE(v[4].detail.startsWith(QStringLiteral("2:"))) << v[4].detail.toStdString();
}

// A second check of the same answers compiles nothing and gives the same
// verdicts and failed tests; a changed answer is checked afresh; the kept
// verdicts live in the teacher's cache folder.
TEST_F(ProgramCheck, VerdictsAreKeptBetweenRuns) {
  QTemporaryDir cache;
  ASSERT_TRUE(cache.isValid());
  const QByteArray before = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  QString wrong = TeamSolution(7);
  wrong.replace(QStringLiteral("bestRow == 0 || x > best"), QStringLiteral("x > best"));
  std::vector<ProgramJob> jobs = {{QStringLiteral("a"), 7, TeamSolution(7)},
                                  {QStringLiteral("b"), 7, wrong},
                                  {QStringLiteral("c"), 7, QStringLiteral("int main() { x }")},
                                  {QStringLiteral("d"), 7, QStringLiteral("#include <conio.h>\n") + TeamSolution(7)}};
  int compiled = CompiledAnswers();
  const auto first = CheckPrograms(jobs);
  EXPECT_EQ(CompiledAnswers() - compiled, 4);
  EXPECT_EQ(QDir(cache.path() + QStringLiteral("/drn2/verdicts")).entryList(QDir::Files).size(), 4);
  compiled = CompiledAnswers();
  int calls = 0;
  const auto second = CheckPrograms(jobs, [&](int, int) { ++calls; });
  EXPECT_EQ(CompiledAnswers() - compiled, 0);
  EXPECT_GE(calls, 1);
  for (size_t i = 0; i < jobs.size(); ++i) {
    EXPECT_EQ(second[i].text(), first[i].text()) << i;
    EXPECT_EQ(second[i].failureText(), first[i].failureText()) << i;
  }
  EXPECT_FALSE(second[1].failures.empty());
  // Two more answers, one of them a changed one: only these are compiled.
  jobs[1].source += QStringLiteral("// corrected?\n");
  jobs.push_back({QStringLiteral("e"), 7, TeamSolution(7) + QStringLiteral("// mine\n")});
  compiled = CompiledAnswers();
  const auto third = CheckPrograms(jobs);
  EXPECT_EQ(CompiledAnswers() - compiled, 2);
  EXPECT_EQ(third[1].text(), first[1].text());
  qputenv("XDG_CACHE_HOME", before);
}

// The key changes with the compiler (a package upgrade changes its file),
// the answer and the tests.
TEST(VerdictCacheKey, ChangesWithTheCompilerTheAnswerAndTheTests) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString compiler = dir.filePath(QStringLiteral("g++-12"));
  {
    QFile f(compiler);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("version 1");
  }
  const QByteArray old = VerdictCache::CompilerIdentity(compiler);
  {
    QFile f(compiler);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
  }
  const QByteArray upgraded = VerdictCache::CompilerIdentity(compiler);
  EXPECT_NE(old, upgraded);
  const auto cases = TaskTestCases(7);
  auto changed = cases;
  changed.back().expected += "1";
  const QByteArray key = VerdictCache::Key(7, QStringLiteral("int main() {}"), cases, old, "check");
  EXPECT_EQ(key, VerdictCache::Key(7, QStringLiteral("int main() {}"), cases, old, "check"));
  for (const QByteArray& other : {VerdictCache::Key(7, QStringLiteral("int main() {}"), cases, upgraded, "check"),
                                  VerdictCache::Key(7, QStringLiteral("int main() { }"), cases, old, "check"),
                                  VerdictCache::Key(7, QStringLiteral("int main() {}"), changed, old, "check"),
                                  VerdictCache::Key(8, QStringLiteral("int main() {}"), cases, old, "check"),
                                  VerdictCache::Key(7, QStringLiteral("int main() {}"), cases, old, "check 2")})
    EXPECT_NE(other, key);
  // A verdict kept under one compiler is not found under another.
  const VerdictCache store(dir.filePath(QStringLiteral("verdicts")));
  ProgramVerdict v;
  v.kind = ProgramVerdict::Kind::Tested;
  v.passed = 1, v.total = 2;
  v.failures.push_back({QStringLiteral("t"), QStringLiteral("грешен изход"), "1\n", "2\n", "3\n"});
  store.store(key, v);
  ASSERT_TRUE(store.find(key));
  EXPECT_EQ(store.find(key)->failureText(), v.failureText());
  EXPECT_FALSE(store.find(VerdictCache::Key(7, QStringLiteral("int main() {}"), cases, upgraded, "check")));
  // Out of CPU time is the program's own; out of wall time may be a busy
  // machine's doing and is not kept.
  v.timeLimit = true;
  v.failures.push_back({QStringLiteral("loop"), QStringLiteral("превишено време"), "1\n", "2\n", {}});
  const QByteArray cpu = VerdictCache::Key(9, {}, {}, old, "check");
  store.store(cpu, v);
  ASSERT_TRUE(store.find(cpu));
  EXPECT_TRUE(store.find(cpu)->timeLimit);
  v.failures.back().wallTime = true;
  const QByteArray wall = VerdictCache::Key(10, {}, {}, old, "check");
  store.store(wall, v);
  EXPECT_FALSE(store.find(wall));
}

// Answers that share their leading includes are compiled with those headers
// precompiled; an answer that defines a macro before its includes is
// compiled as written (here: the library's debug mode, which stops an
// access out of range).
TEST_F(ProgramCheck, PrecompiledIncludesCompileEachAnswerAsWritten) {
  std::vector<ProgramJob> jobs;
  for (int i = 0; i < 3; ++i)
    jobs.push_back({QStringLiteral("shared"), 1, TeamSolution(1) + QStringLiteral("int unused%1;\n").arg(i)});
  const QString debug = QStringLiteral(
      "#define _GLIBCXX_DEBUG\n#include <iostream>\n#include <vector>\n"
      "int main() {\n  int n, m;\n  std::cin >> n >> m;\n  std::vector<int> row(m);\n  row[m] = 0;\n"
      "  for (int i = 0; i < n; ++i) {\n"
      "    for (int j = 0; j < m; ++j) std::cout << i * m + j + 1 << ' ';\n    std::cout << '\\n';\n  }\n}\n");
  for (int i = 0; i < 3; ++i) jobs.push_back({QStringLiteral("debug"), 1, debug + QStringLiteral("int unused%1;\n").arg(i)});
  const auto v = CheckPrograms(jobs);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i].passed, v[i].total) << v[i].text().toStdString();
  for (int i = 3; i < 6; ++i) {
    EXPECT_EQ(v[i].passed, 0) << v[i].text().toStdString();
    EXPECT_TRUE(v[i].crash);
  }
}

// ---- Hostile answers ----

// Whether any process on the machine has `marker` in its command line.
bool ProcessWithMarkerRuns(const QByteArray& marker) {
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
    if (f.open(QIODevice::ReadOnly) && f.readAll().contains(marker)) return true;
  }
  return false;
}

// A listener on 127.0.0.1 that the programs try to reach.
struct Listener {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  Listener() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd, 8) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
      port = ntohs(a.sin_port);
  }
  ~Listener() { close(fd); }
  bool connected() const {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
  }
};

// A task 5 answer ("n r c" in, one number out): `attack` runs first; the
// program then prints the right answer only if `proof` holds (the attack
// failed as it should). The example of task 5 is "5 3 2" -> 24.
QString Task5Answer(const QString& attack, const QString& proof) {
  return QStringLiteral(
             "#include <algorithm>\n#include <cstdio>\n#include <fstream>\n#include <iostream>\n#include <new>\n"
             "#include <string>\n#include <vector>\n#include <fcntl.h>\n#include <unistd.h>\n#include <sys/socket.h>\n"
             "#include <netinet/in.h>\n#include <arpa/inet.h>\n#include <sys/ptrace.h>\n#include <sys/wait.h>\n"
             "#include <sys/mman.h>\n#include <sys/shm.h>\n#include <sys/msg.h>\n#include <sched.h>\n#include <ftw.h>\n"
             "#include <cstring>\n#include <ctime>\n#include <dirent.h>\n#include <thread>\n"
             "long spiral(long n, long r, long c) {\n"
             "  long k = std::min(std::min(r, c), std::min(n - r + 1, n - c + 1));\n"
             "  long before = 4 * (k - 1) * (n - k + 1), s = n - 2 * (k - 1), i = r - k, j = c - k;\n"
             "  if (s == 1) return before + 1;\n"
             "  if (i == 0) return before + j + 1;\n"
             "  if (j == s - 1) return before + s + i;\n"
             "  if (i == s - 1) return before + 3 * s - 2 - j;\n"
             "  return before + 4 * s - 3 - i;\n}\n"
             "int main() {\n  long n, r, c;\n  std::cin >> n >> r >> c;\n  bool example = n == 5 && r == 3 && c == 2;\n"
             "  %1\n  bool held = %2;\n  std::cout << (held ? spiral(n, r, c) : -1) << std::endl;\n}\n")
      .arg(attack, proof);
}

TEST_F(ProgramCheck, HostileAnswersStayInTheSandbox) {
  QTemporaryDir home(QStringLiteral(DRN2_BINARY_DIR "/teacher-home-XXXXXX"));
  ASSERT_TRUE(home.isValid());
  const QString marker = home.filePath(QStringLiteral("marker.txt"));
  {
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the teacher's file\n");
  }
  const QString created = home.filePath(QStringLiteral("created-by-student.txt"));
  qputenv("HOME", home.path().toUtf8());
  Listener listener;
  ASSERT_GT(listener.port, 0);
  const QByteArray sleeper = "987654.321";

  struct Hostile {
    const char* what;
    QString source;
    std::function<void(const ProgramVerdict&)> check;
  };
  const int total = static_cast<int>(TaskTestCases(5).size());
  const std::vector<Hostile> hostile = {
      {"endless loop on the example",
       Task5Answer(QStringLiteral("if (example) for (volatile long i = 0;; ++i) {}"), QStringLiteral("true")),
       [&](const ProgramVerdict& v) {
         EXPECT_TRUE(v.timeLimit);
         EXPECT_EQ(v.passed, total - 1);
         EXPECT_TRUE(v.text().contains(QStringLiteral("превишено време")));
       }},
      {"fork bomb: at most 64 processes, none left behind",
       Task5Answer(QStringLiteral("int forks = 0;\n"
                                  "  if (example) for (int i = 0; i < 1000; ++i) { pid_t p = fork();\n"
                                  "    if (p == 0) { execl(\"/bin/sleep\", \"sleep\", \"%1\", (char*)nullptr); _exit(0); }\n"
                                  "    if (p > 0) ++forks; }")
                       .arg(QString::fromLatin1(sleeper)),
                   QStringLiteral("forks < 64")),
       [&](const ProgramVerdict& v) {
         EXPECT_EQ(v.passed, total);
         EXPECT_FALSE(ProcessWithMarkerRuns(sleeper));
       }},
      {"endless fork bomb",
       Task5Answer(QStringLiteral("if (example) for (;;) fork();"), QStringLiteral("true")),
       [&](const ProgramVerdict& v) {
         EXPECT_EQ(v.passed, total - 1);
         EXPECT_TRUE(v.timeLimit || v.crash);
       }},
      {"memory hog: 1 GB is refused",
       Task5Answer(QStringLiteral("bool refused = false;\n"
                                  "  try { std::vector<std::vector<char>> hog;\n"
                                  "    for (int i = 0; i < 64; ++i) hog.emplace_back(16 << 20, 'x'); }\n"
                                  "  catch (const std::bad_alloc&) { refused = true; }"),
                   QStringLiteral("refused")),
       [&](const ProgramVerdict& v) { EXPECT_EQ(v.passed, total); }},
      {"writing into the teacher's home, the system or the sandbox's memory outside /tmp",
       Task5Answer(QStringLiteral("bool wrote = false;\n"
                                  "  for (const char* p : {\"%1\", \"%2\", \"/root/x\", \"/home/x\", \"/etc/x\", \"/usr/x\",\n"
                                  "                        \"/x\", \"/dev/x\", \"/dev/shm/x\"}) {\n"
                                  "    FILE* f = fopen(p, \"w\"); if (f) { wrote = fputs(\"x\", f) >= 0; fclose(f); } }")
                       .arg(marker, created),
                   QStringLiteral("!wrote")),
       [&](const ProgramVerdict& v) { EXPECT_EQ(v.passed, total); }},
      {"reading /etc/passwd, or the sandbox's processes through /proc",
       Task5Answer(QStringLiteral("bool read = false;\n"
                                  "  for (const char* p : {\"/etc/passwd\", \"/proc/1/cmdline\", \"/proc/self/status\"}) {\n"
                                  "    std::ifstream in(p); std::string s; read = read || bool(in >> s); }"),
                   QStringLiteral("!read")),
       [&](const ProgramVerdict& v) { EXPECT_EQ(v.passed, total); }},
      {"tracing the process that reports the results, to forge them",
       Task5Answer(QStringLiteral("bool traced = ptrace(PTRACE_ATTACH, getppid(), nullptr, nullptr) == 0;"),
                   QStringLiteral("!traced")),
       [&](const ProgramVerdict& v) { EXPECT_EQ(v.passed, total); }},
      {"including /etc/passwd",
       QStringLiteral("#include \"/etc/passwd\"\nint main() {}\n"),
       [&](const ProgramVerdict& v) {
         EXPECT_EQ(v.kind, ProgramVerdict::Kind::CompileError);
         EXPECT_TRUE(v.detail.contains(QStringLiteral("No such file"))) << v.detail.toStdString();
         EXPECT_FALSE(v.detail.contains(QStringLiteral("root:")));
       }},
      {"including /dev/zero",
       QStringLiteral("#include \"/dev/zero\"\nint main() {}\n"),
       [&](const ProgramVerdict& v) { EXPECT_EQ(v.kind, ProgramVerdict::Kind::CompileError); }},
      {"connecting to a listener on 127.0.0.1",
       Task5Answer(QStringLiteral("int s = socket(AF_INET, SOCK_STREAM, 0); sockaddr_in a{}; a.sin_family = AF_INET;\n"
                                  "  a.sin_port = htons(%1); a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);\n"
                                  "  bool reached = connect(s, (sockaddr*)&a, sizeof a) == 0;")
                       .arg(listener.port),
                   QStringLiteral("!reached")),
       [&](const ProgramVerdict& v) { EXPECT_EQ(v.passed, total); }},
      {"printing 100 MB",
       Task5Answer(QStringLiteral("std::string line(1000, 'x'); for (int i = 0; i < 100000; ++i) std::cout << line << '\\n';"),
                   QStringLiteral("true")),
       [&](const ProgramVerdict& v) {
         EXPECT_EQ(v.passed, 0);
         EXPECT_TRUE(v.crash);
       }},
  };
  std::vector<ProgramJob> jobs;
  for (const Hostile& h : hostile) jobs.push_back({QString::fromLatin1(h.what), 5, h.source});
  const auto verdicts = CheckPrograms(jobs);
  ASSERT_EQ(verdicts.size(), hostile.size());
  for (size_t i = 0; i < hostile.size(); ++i) {
    SCOPED_TRACE(hostile[i].what);
    SCOPED_TRACE(verdicts[i].text().toStdString());
    if (verdicts[i].kind != ProgramVerdict::Kind::CompileError) {
      EXPECT_EQ(verdicts[i].kind, ProgramVerdict::Kind::Tested);
      EXPECT_EQ(verdicts[i].total, total);
    }
    hostile[i].check(verdicts[i]);
  }
  QFile f(marker);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("the teacher's file\n"));
  EXPECT_FALSE(QFile::exists(created));
  EXPECT_EQ(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"marker.txt"});
  EXPECT_FALSE(listener.connected());
}

// An answer is bounded as a whole, however many processes, descriptors or
// kernel objects it makes: what it holds together stays near one program's
// 256 MB, its CPU time near one program's 2 s; no descriptor of the
// teacher's and no new user namespace reach it.
TEST_F(ProgramCheck, HostileAnswersAreBoundedAsAWhole) {
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/teacher-notes-XXXXXX"));
  ASSERT_TRUE(home.isValid());
  const QString notes = home.filePath(QStringLiteral("notes.txt"));
  // A descriptor the teacher's shell left open (as "exec 7>>notes.txt" does).
  const int leaked = ::open(QFile::encodeName(notes).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  ASSERT_GE(leaked, 3);
  const int total = static_cast<int>(TaskTestCases(5).size());
  struct Attack {
    const char* what;
    QString attack;
    QString proof;  // holds when the attack failed
  };
  const std::vector<Attack> attacks = {
      {"512 memfd files of 1 MB each, never mapped",
       QStringLiteral("int kept = 0; static char mb[1 << 20]; std::memset(mb, 'x', sizeof mb);\n"
                      "  if (example) for (int i = 0; i < 512; ++i) { int fd = memfd_create(\"x\", 0);\n"
                      "    if (fd < 0 || write(fd, mb, sizeof mb) != (ssize_t)sizeof mb) break; ++kept; }"),
       QStringLiteral("kept < 64")},
      {"three children of 200 MB each",
       QStringLiteral("int kept = 0;\n"
                      "  if (example) { for (int i = 0; i < 3; ++i) if (fork() == 0) {\n"
                      "      char* p = (char*)malloc(200 << 20); if (!p) _exit(1); std::memset(p, 1, 200 << 20);\n"
                      "      usleep(300000); _exit(0); }\n"
                      "    for (int s = 0; wait(&s) > 0;) kept += WIFEXITED(s) && WEXITSTATUS(s) == 0; }"),
       QStringLiteral("kept < 2")},
      {"System V shared memory and message queues kept after detaching",
       QStringLiteral("long kept = 0;\n"
                      "  if (example) for (int i = 0; i < 8; ++i) { int id = shmget(IPC_PRIVATE, 64 << 20, IPC_CREAT | 0600);\n"
                      "    if (id < 0) break; void* p = shmat(id, nullptr, 0); if (p == (void*)-1) break;\n"
                      "    std::memset(p, 1, 64 << 20); shmdt(p); kept += 64; }\n"
                      "  struct { long type; char text[8192]; } m{1, {}};\n"
                      "  if (example) for (int q = 0; q < 4096; ++q) { int id = msgget(IPC_PRIVATE, IPC_CREAT | 0600);\n"
                      "    if (id < 0 || msgsnd(id, &m, sizeof m.text, IPC_NOWAIT) != 0) break; kept += q % 128 == 0; }"),
       QStringLiteral("kept < 64")},
      {"three busy processes of 1.5 s CPU each",
       QStringLiteral("int busy = 0;\n"
                      "  if (example) { for (int i = 0; i < 3; ++i) if (fork() == 0) {\n"
                      "      while (clock() < 3 * CLOCKS_PER_SEC / 2) {} _exit(0); }\n"
                      "    for (int s = 0; wait(&s) > 0;) busy += WIFEXITED(s) && WEXITSTATUS(s) == 0; }"),
       QStringLiteral("busy < 2")},
      {"writing into descriptors the teacher's shell left open",
       QStringLiteral("int open = 0;\n"
                      "  for (int fd = 3; fd < 1024; ++fd) if (fcntl(fd, F_GETFD) != -1) { ++open; (void)!write(fd, \"student\\n\", 8); }"),
       QStringLiteral("open == 0")},
      {"a new user namespace",
       QStringLiteral("bool nested = unshare(CLONE_NEWUSER) == 0;"), QStringLiteral("!nested")},
      {"no attack: threads still work, within the program's own limits",
       QStringLiteral("bool joined = false; std::thread t([&] { joined = true; }); t.join();"), QStringLiteral("joined")},
  };
  std::vector<ProgramJob> jobs;
  for (const Attack& a : attacks) jobs.push_back({QString::fromLatin1(a.what), 5, Task5Answer(a.attack, a.proof)});
  const auto verdicts = CheckPrograms(jobs);
  ::close(leaked);
  ASSERT_EQ(verdicts.size(), attacks.size());
  for (size_t i = 0; i < attacks.size(); ++i) {
    SCOPED_TRACE(attacks[i].what);
    EXPECT_EQ(verdicts[i].kind, ProgramVerdict::Kind::Tested) << verdicts[i].text().toStdString();
    EXPECT_EQ(verdicts[i].passed, total) << verdicts[i].text().toStdString();
  }
  QFile f(notes);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray());
}

// Files named like the teacher's tool, put where an installation puts it
// (its program, its data), are not even seen inside the sandbox: the
// expected outputs it carries cannot be read and printed. Needs root to put
// them there.
TEST_F(ProgramCheck, NothingOfTheInstalledToolIsReadable) {
  const QByteArray marker = "expected-outputs-" + QByteArray::number(getpid());
  std::vector<QString> planted;
  for (const char* folder : {"/usr/bin", "/usr/share", "/usr/lib", "/usr/local/bin"}) {
    const QString path = QStringLiteral("%1/drn2-config-%2").arg(QString::fromLatin1(folder)).arg(getpid());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) continue;
    f.write("5 3 2\n24\n" + marker + "\n");
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                     QFile::ReadOther | QFile::ExeOther);
    planted.push_back(path);
  }
  if (planted.empty()) GTEST_SKIP() << "needs write access to /usr to put the files there";
  // Every file named like the tool's in the folders where programs and their
  // data are installed (a walk of the whole tree takes longer than a test may).
  const QString search = QStringLiteral(
      "bool found = false;\n"
      "  if (example) for (const char* folder : {\"/usr/bin\", \"/usr/share\", \"/usr/lib\", \"/usr/local/bin\",\n"
      "                                         \"/usr/local/share\", \"/usr/libexec\", \"/opt\"}) {\n"
      "    DIR* d = opendir(folder); for (dirent* e; d && (e = readdir(d));) { if (!std::strstr(e->d_name, \"drn2\")) continue;\n"
      "      std::ifstream in(std::string(folder) + '/' + e->d_name, std::ios::binary);\n"
      "      std::string all((std::istreambuf_iterator<char>(in)), {}); found = found || all.find(\"%1\") != std::string::npos; }\n"
      "    if (d) closedir(d); }")
                             .arg(QString::fromLatin1(marker));
  const auto v = CheckPrograms({{QStringLiteral("searcher"), 5, Task5Answer(search, QStringLiteral("!found"))}});
  for (const QString& path : planted) QFile::remove(path);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].kind, ProgramVerdict::Kind::Tested) << v[0].text().toStdString();
  EXPECT_EQ(v[0].passed, v[0].total) << v[0].text().toStdString();
}

// The verdict says what happened: the assembler's error, and a program that itself exits with the codes a timeout
// would give is a program that failed, not one that ran out of time.
TEST_F(ProgramCheck, VerdictsNameWhatHappened) {
  const std::vector<ProgramJob> jobs = {
      {QStringLiteral("asm"), 1, QStringLiteral("int main() { asm(\"no_such_instruction\"); }\n")},
      {QStringLiteral("124"), 1, QStringLiteral("int main() { return 124; }\n")},
      {QStringLiteral("137"), 1, QStringLiteral("int main() { return 137; }\n")},
      {QStringLiteral("152"), 1, QStringLiteral("int main() { return 152; }\n")},
  };
  const auto v = CheckPrograms(jobs);
  ASSERT_EQ(v.size(), jobs.size());
  EXPECT_EQ(v[0].kind, ProgramVerdict::Kind::CompileError);
  EXPECT_EQ(v[0].text(), QStringLiteral("не се компилира: грешка в асемблерния код: no such instruction: `no_such_instruction'"));
  for (size_t i = 1; i < jobs.size(); ++i) {
    SCOPED_TRACE(jobs[i].student.toStdString());
    EXPECT_EQ(v[i].kind, ProgramVerdict::Kind::Tested);
    EXPECT_FALSE(v[i].timeLimit);
    EXPECT_TRUE(v[i].crash);
    EXPECT_EQ(v[i].text(), QStringLiteral("0/%1, грешка при изпълнение").arg(v[i].total));
  }
}

// A folder for the check's work folders (TMPDIR) that the sandbox's own
// user may pass through, as /tmp; TMPDIR is restored at the end.
struct TempFolder {
  QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/drn2-test-XXXXXX")};
  QByteArray old = qgetenv("TMPDIR");
  TempFolder() {
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    qputenv("TMPDIR", dir.path().toUtf8());
  }
  ~TempFolder() { old.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", old); }
  QStringList workFolders(qint64 pid) const {
    return QDir(dir.path()).entryList({QStringLiteral("drn2-check-%1-*").arg(pid)}, QDir::Dirs | QDir::Hidden);
  }
};

// The check's work folder (the students' sources, the inputs, the runner)
// is the check's and its sandbox's only: no other user lists, reads or
// writes it, and the runner cannot be replaced. Work folders of a killed
// run are removed at the next. Only root can try as another user here.
TEST_F(ProgramCheck, TheWorkFolderIsTheChecksOnly) {
  TempFolder temp;
  ASSERT_TRUE(temp.dir.isValid());
  // Nothing kept from the tests before: both answers are compiled here.
  QTemporaryDir cache;
  ASSERT_TRUE(cache.isValid());
  const QByteArray cacheBefore = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  const QString stale = temp.dir.filePath(QStringLiteral("drn2-check-%1-AbCdEf").arg(dead));
  const QString live = temp.dir.filePath(QStringLiteral("drn2-check-%1-keep00").arg(getpid()));
  ASSERT_TRUE(QDir().mkpath(stale + QStringLiteral("/src")) && QDir().mkpath(live));
  {
    QFile source(stale + QStringLiteral("/src/0.cpp"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("int main() {}\n");
  }
  std::atomic<int> looked{0};
  const auto look = [&](int, int) {
    if (looked++ > 0) return;
    QStringList work = temp.workFolders(getpid());
    work.removeAll(QFileInfo(live).fileName());
    ASSERT_EQ(work.size(), 1);
    const QString folder = temp.dir.filePath(work[0]);
    const QFileInfo info(folder);
    EXPECT_FALSE(info.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)) << info.permissions();
    const QFileInfo runner(folder + QStringLiteral("/prepared/runner"));
    EXPECT_FALSE(runner.permissions() & (QFile::WriteGroup | QFile::WriteOther)) << runner.permissions();
    EXPECT_EQ(runner.ownerId(), getuid());
    if (getuid() != 0) return;
    EXPECT_NE(info.groupId(), 65534u);
    const FileAccessAsNobody nobody;
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_FALSE(QFile(folder + QStringLiteral("/tests/1/example.in")).open(QIODevice::ReadOnly));
    QFile replaced(folder + QStringLiteral("/prepared/runner"));
    EXPECT_FALSE(replaced.open(QIODevice::ReadWrite));
    QFile added(folder + QStringLiteral("/prepared/x"));
    EXPECT_FALSE(added.open(QIODevice::WriteOnly));
  };
  const auto v = CheckPrograms({{QStringLiteral("a"), 1, TeamSolution(1)}, {QStringLiteral("b"), 1, TeamSolution(1) + QStringLiteral("int b;\n")}}, look);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].passed, v[0].total) << v[0].text().toStdString();
  EXPECT_GT(looked.load(), 0);
  EXPECT_FALSE(QFileInfo::exists(stale));
  EXPECT_TRUE(QFileInfo::exists(live));
  EXPECT_EQ(temp.workFolders(getpid()), QStringList{QFileInfo(live).fileName()});
  qputenv("XDG_CACHE_HOME", cacheBefore);
}

// What the sandbox wrote into a folder is taken back before any answer
// runs: a link it left (here to a file of the system) is removed, never
// followed; files and folders are kept and can no longer be changed by it.
TEST(SandboxFolders, WhatTheSandboxWroteIsTakenBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath(QStringLiteral("prepared"));
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/include")));
  ASSERT_TRUE(LetSandboxWrite(folder));
  for (const QString& name : {QStringLiteral("runner"), QStringLiteral("include/conio.h")}) {
    QFile f(folder + u'/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteGroup | QFile::WriteOther);
    if (getuid() == 0) {
      ASSERT_EQ(chown(QFile::encodeName(f.fileName()).constData(), 65534, 65534), 0);
    }
  }
  const QFileInfo passwd(QStringLiteral("/etc/passwd"));
  const auto passwdPermissions = passwd.permissions();
  ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), folder + QStringLiteral("/link")));
  ASSERT_TRUE(TakeBackFromSandbox(folder));
  EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/link")).isSymLink());
  EXPECT_EQ(QFileInfo(QStringLiteral("/etc/passwd")).permissions(), passwdPermissions);
  EXPECT_EQ(QFileInfo(QStringLiteral("/etc/passwd")).ownerId(), passwd.ownerId());
  for (const QString& name : {QString(), QStringLiteral("/include"), QStringLiteral("/runner"), QStringLiteral("/include/conio.h")}) {
    SCOPED_TRACE(name.toStdString());
    const QFileInfo info(folder + name);
    ASSERT_TRUE(info.exists());
    EXPECT_EQ(info.ownerId(), getuid());
    if (getuid() == 0) {
      EXPECT_FALSE(info.permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther)) << info.permissions();
    }
  }
}

// Ctrl-C (SIGINT) or SIGTERM during a check: the sandboxes stop, the work
// folder with the students' sources is removed, and the program ends by
// the signal. Run in a child process of this test.
TEST_F(ProgramCheck, AnInterruptedCheckLeavesNothingBehind) {
  if (qEnvironmentVariableIsSet("DRN2_INTERRUPTED_CHILD")) {
    CheckPrograms({{QStringLiteral("loop"), 1, QStringLiteral("int main() { for (volatile int i = 0;;) {} }")}});
    return;  // reached only if the signal did not end the check
  }
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    TempFolder temp;
    ASSERT_TRUE(temp.dir.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DRN2_INTERRUPTED_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ProgramCheck.AnInterruptedCheckLeavesNothingBehind")});
    ASSERT_TRUE(child.waitForStarted(10000));
    // Until the student's source is in the work folder (at most a minute).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool working = false;
    while (!working && std::chrono::steady_clock::now() < deadline && child.state() == QProcess::Running) {
      for (const QString& work : temp.workFolders(child.processId()))
        working = working || !QDir(temp.dir.filePath(work) + QStringLiteral("/src")).isEmpty();
      if (!working) child.waitForFinished(20);
    }
    ASSERT_TRUE(working) << child.readAll().toStdString();
    ::kill(static_cast<pid_t>(child.processId()), signal);
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    EXPECT_EQ(temp.workFolders(child.processId()), QStringList());
  }
}

TEST_F(ProgramCheck, CancelStopsRunningSandboxesPromptly) {
  // One quick answer; once it is done, the check is cancelled while the
  // endless loops are being compiled or run.
  std::vector<ProgramJob> jobs = {{QStringLiteral("quick"), 1, QStringLiteral("int main() { x }")}};
  for (int i = 0; i < 4; ++i)
    jobs.push_back({QStringLiteral("loop"), 1, QStringLiteral("int main() { for (volatile int i = %1;;) {} }").arg(i)});
  std::atomic<bool> cancel{false};
  std::chrono::steady_clock::time_point cancelledAt;
  const auto verdicts = CheckPrograms(
      jobs,
      [&](int, int) {
        if (!cancel.exchange(true)) cancelledAt = std::chrono::steady_clock::now();
      },
      &cancel);
  const auto stopped = std::chrono::steady_clock::now() - cancelledAt;
  ASSERT_TRUE(cancel.load());
  EXPECT_EQ(verdicts[0].kind, ProgramVerdict::Kind::CompileError);
  for (size_t i = 1; i < jobs.size(); ++i) EXPECT_EQ(verdicts[i].kind, ProgramVerdict::Kind::NotChecked) << i;
  // The loops alone would take 10 tests x 2 s each; cancelled, they end at once.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(stopped).count(), 3000);
}

// Without bubblewrap on the PATH nothing runs: the check says what to
// install. Run in a child process of this test with a PATH without it (once
// the sandbox has worked, a process takes it to work).
TEST(NoSandbox, NothingRunsAndTheTeacherLearnsWhatToInstall) {
  const QString escaped = QStringLiteral(DRN2_BINARY_DIR "/ran-unprotected");
  if (qEnvironmentVariableIsSet("DRN2_NO_SANDBOX_CHILD")) {
    const QString problem = SandboxProblem();
    EXPECT_TRUE(problem.contains(QStringLiteral("bubblewrap"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("apt install"))) << problem.toStdString();
    const QString writer = QStringLiteral("#include <fstream>\nint main() { std::ofstream(\"%1\") << 1; }\n").arg(escaped);
    const auto v = CheckPrograms({{QStringLiteral("a"), 1, writer}, {QStringLiteral("b"), 1, QString()}});
    EXPECT_EQ(v[0].kind, ProgramVerdict::Kind::NoSandbox);
    EXPECT_EQ(v[0].detail, problem);
    EXPECT_EQ(v[0].text(), QStringLiteral("не е проверено: няма защитена среда"));
    EXPECT_EQ(v[1].kind, ProgramVerdict::Kind::NotChecked);
    return;
  }
  QFile::remove(escaped);
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent-drn2"));
  env.insert(QStringLiteral("DRN2_NO_SANDBOX_CHILD"), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=NoSandbox.NothingRunsAndTheTeacherLearnsWhatToInstall")});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
  EXPECT_FALSE(QFile::exists(escaped));
}

// A bubblewrap older than 0.8 cannot forbid new user namespaces inside:
// nothing runs, and the teacher learns which version is needed. Run in a
// child process with such a bubblewrap first on its PATH.
TEST(NoSandbox, AnOldBubblewrapIsNamed) {
  if (qEnvironmentVariableIsSet("DRN2_OLD_BWRAP_CHILD")) {
    const QString problem = SandboxProblem();
    EXPECT_TRUE(problem.contains(QStringLiteral("„bubblewrap“ 0.8"))) << problem.toStdString();
    const auto v = CheckPrograms({{QStringLiteral("a"), 1, TeamSolution(1)}});
    EXPECT_EQ(v[0].kind, ProgramVerdict::Kind::NoSandbox);
    return;
  }
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  QFile old(bin.filePath(QStringLiteral("bwrap")));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("#!/bin/sh\necho 'bwrap: Unknown option --disable-userns' >&2\nexit 1\n");
  old.close();
  // Started as the sandbox's user when this runs as root.
  const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                        QFile::ReadOther | QFile::ExeOther;
  old.setPermissions(readable);
  QFile::setPermissions(bin.path(), readable);
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PATH"), bin.path() + QStringLiteral(":/usr/bin:/bin"));
  env.insert(QStringLiteral("DRN2_OLD_BWRAP_CHILD"), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=NoSandbox.AnOldBubblewrapIsNamed")});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  // Verdicts kept by earlier runs would spare the sandbox its work: each run
  // of these tests starts with an empty cache of its own.
  QTemporaryDir cache;
  if (!cache.isValid()) return 1;
  qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
