// The automatic check of the students' programs. Each distinct program (the
// answers with the same code, comments aside, are one) is compiled and run
// on all its task's test cases in ONE sandbox: the runner inside compiles
// with g++ under limits, then runs the program once per test under limits,
// kills whatever it left behind, and reports every step to the
// host as a frame "NAME STATUS LENGTH\n" followed by LENGTH bytes. Expected
// outputs never enter the sandbox; the host compares token by token.
#include "teacher_tool/check/program_check.h"

#include "config/file_services.h"
#include "teacher_tool/check/answer_code.h"
#include "teacher_tool/check/compiler_messages.h"
#include "teacher_tool/check/sandbox.h"
#include "teacher_tool/check/task_tests.h"
#include "teacher_tool/check/verdict_cache.h"
#include "teacher_tool/check/windows_habits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <mutex>
#include <thread>

namespace {

constexpr int kCompileWallSeconds = 20;
constexpr int kTestWallSeconds = 5;
constexpr qint64 kMaxProgramOutput = 1 << 20;
constexpr qint64 kMaxCompilerMessages = 64 << 10;

// The script run inside the sandbox: the runner, which compiles the answer
// and runs its tests; its parameters are the compiler, a precompiled header
// to include first ("-" for none) and the names of the tests
// (/box/tests/NAME.in). See sandbox_runner.cpp for its limits. Every step is
// reported as a frame "NAME STATUS LENGTH\n" and LENGTH bytes.
const char kScript[] = "exec /prepared/runner \"$@\"\n";

// Compiles trusted sources into /prepared: $1 is the compiler, the rest its
// options. Prints the compiler's status.
const char kPrepareScript[] = R"sh(
prlimit --pid $$ --nproc=64:64 --core=0:0 || exit 3
cxx=$1
shift
prlimit --cpu=30:31 --as=1073741824:1073741824 --fsize=536870912:536870912 -- \
  timeout -k 1 60 "$cxx" "$@" > /dev/null 2>&1
echo $?
times >&2
)sh";

// The standard headers that may be precompiled.
const QStringList kStandardHeaders = {
    QStringLiteral("algorithm"), QStringLiteral("array"),    QStringLiteral("bits/stdc++.h"),
    QStringLiteral("cassert"),   QStringLiteral("cctype"),   QStringLiteral("climits"),
    QStringLiteral("cmath"),     QStringLiteral("conio.h"),  QStringLiteral("cstdio"),
    QStringLiteral("cstdlib"),
    QStringLiteral("cstring"),   QStringLiteral("deque"),    QStringLiteral("fstream"),
    QStringLiteral("functional"), QStringLiteral("iomanip"), QStringLiteral("iostream"),
    QStringLiteral("limits"),    QStringLiteral("list"),     QStringLiteral("map"),
    QStringLiteral("math.h"),    QStringLiteral("numeric"),  QStringLiteral("queue"),
    QStringLiteral("set"),       QStringLiteral("sstream"),  QStringLiteral("stack"),
    QStringLiteral("stdio.h"),   QStringLiteral("stdlib.h"), QStringLiteral("string"),
    QStringLiteral("string.h"),  QStringLiteral("utility"),  QStringLiteral("vector"),
};

// The standard headers that the source includes before anything else (after
// blank and comment lines), in order; empty if one of them is not a known
// standard header. Including exactly these first, precompiled, compiles the
// source just as it is written: its own #include lines then change nothing.
QString LeadingIncludes(const QString& source) {
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*<([a-z0-9_./+]+)>\\s*$"));
  QStringList headers;
  for (const QString& line : source.split(u'\n')) {
    const QString t = line.trimmed();
    if (t.isEmpty() || (t.startsWith(QStringLiteral("//")) && !t.endsWith(u'\\'))) continue;
    const QRegularExpressionMatch m = include.match(line);
    if (!m.hasMatch()) break;
    if (!kStandardHeaders.contains(m.captured(1))) return {};
    headers << QStringLiteral("#include <%1>").arg(m.captured(1));
  }
  return headers.isEmpty() ? QString() : headers.join(u'\n') + u'\n';
}

struct Frame {
  QByteArray name;
  int status = -1;
  QByteArray body;
};

// Splits the script's output into frames; false if it is not well formed.
bool ParseFrames(const QByteArray& output, std::vector<Frame>& frames) {
  qsizetype at = 0;
  while (at < output.size()) {
    const qsizetype lineEnd = output.indexOf('\n', at);
    if (lineEnd < 0) return false;
    const QList<QByteArray> header = output.mid(at, lineEnd - at).split(' ');
    bool okStatus = false, okLength = false;
    if (header.size() != 3) return false;
    Frame f{header[0], header[1].toInt(&okStatus), {}};
    const qsizetype length = header[2].toLongLong(&okLength);
    if (!okStatus || !okLength || length < 0 || lineEnd + 1 + length > output.size()) return false;
    f.body = output.mid(lineEnd + 1, length);
    frames.push_back(std::move(f));
    at = lineEnd + 1 + length;
  }
  return true;
}

// What else decides a verdict than the answer, its tests and the compiler:
// the script and the runner with their limits, the Windows headers.
QByteArray CheckIdentity() {
  QFile runner(QStringLiteral(":/program_check/sandbox_runner.cpp"));
  const QByteArray runnerSource = runner.open(QIODevice::ReadOnly) ? runner.readAll() : QByteArray();
  return QByteArray(kScript) + kPrepareScript + runnerSource + ConioHeader() +
         QByteArray::number(kTestWallSeconds) + ' ' + QByteArray::number(kMaxProgramOutput);
}

std::atomic<int> compiledAnswers{0};

// The CPU time of the sandboxes' processes: every line "XmY.YYs XmY.YYs"
// (user and system time, as "times" prints them) on their standard error.
std::atomic<long long> cpuMicroseconds{0};

void CountCpu(const QByteArray& errors) {
  static const QRegularExpression time(QStringLiteral("^(\\d+)m([\\d.]+)s (\\d+)m([\\d.]+)s$"),
                                       QRegularExpression::MultilineOption);
  for (auto it = time.globalMatch(QString::fromUtf8(errors)); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const double seconds = m.captured(1).toDouble() * 60 + m.captured(2).toDouble() +
                           m.captured(3).toDouble() * 60 + m.captured(4).toDouble();
    cpuMicroseconds += static_cast<long long>(seconds * 1e6);
  }
}

// A test's status as the runner reports it: the exit code (0-255), 256 + the
// signal that ended the program, 512 when the wall time ran out. The CPU
// limit ends a program with SIGXCPU, its hard limit with SIGKILL; the runner
// runs on Linux, so these are Linux's numbers whatever system reads them.
constexpr int kLinuxSigXcpu = 24;
constexpr int kLinuxSigKill = 9;
bool IsTimeLimit(int status) {
  return status == 512 || status == 256 + kLinuxSigXcpu || status == 256 + kLinuxSigKill;
}

// Writes `data` into the file `path`, which the sandbox may then read.
bool WriteFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) return false;
  file.close();
  return LetSandboxRead(path);
}

// One distinct answer: a task and a source, checked once for all its jobs.
struct Unit {
  int task = 0;
  QString source;  // as compiled (AcceptWindowsHabits)
  QStringList notes;
  std::vector<size_t> jobs;
  QString includes;  // LeadingIncludes(source)
  QString pch;       // the precompiled header inside the sandbox, or "-"
  bool leads = true;  // compiled first of the answers with its code (answer_code.h)
};

// The test cases of every task answered, read once: task -> cases.
using TaskCases = std::map<int, std::vector<TaskTestCase>>;

ProgramVerdict CheckUnit(const Unit& unit, const std::vector<TaskTestCase>& cases, const QString& work, int index,
                         const std::atomic<bool>* cancel) {
  ProgramVerdict verdict;
  verdict.notes = unit.notes;
  const QString taskFolder = work + QStringLiteral("/tests/%1").arg(unit.task);
  const QString sourceFile = work + QStringLiteral("/src/%1.cpp").arg(index);
  if (!WriteFile(sourceFile, unit.source.toUtf8())) {
    verdict.detail = QStringLiteral("временният файл не може да се запише");
    return verdict;
  }

  ++compiledAnswers;
  SandboxRun run;
  run.script = QString::fromLatin1(kScript);
  run.arguments << SandboxCompiler() << unit.pch;
  for (const TaskTestCase& c : cases) run.arguments << c.name;
  run.files = {{sourceFile, QStringLiteral("/box/main.cpp")},
               {taskFolder, QStringLiteral("/box/tests")},
               {work + QStringLiteral("/prepared"), QStringLiteral("/prepared")}};
  run.wallMilliseconds = (kCompileWallSeconds + 2 + static_cast<int>(cases.size()) * (kTestWallSeconds + 2)) * 1000;
  run.maxOutput = kMaxCompilerMessages + static_cast<qint64>(cases.size()) * (kMaxProgramOutput + 256) + 4096;
  run.cancel = cancel;
  const SandboxOutcome outcome = RunInSandbox(run);
  QFile::remove(sourceFile);
  CountCpu(outcome.errors);
  if (outcome.cancelled) return verdict;

  std::vector<Frame> frames;
  const bool wellFormed = ParseFrames(outcome.output, frames);
  if (!outcome.started || frames.empty() || frames[0].name != "compile") {
    verdict.detail = QStringLiteral("защитената среда не можа да изпълни проверката: %1")
                         .arg(outcome.error.isEmpty() ? QString::fromUtf8(outcome.errors).trimmed() : outcome.error);
    return verdict;
  }
  if (frames[0].status != 0) {
    verdict.kind = ProgramVerdict::Kind::CompileError;
    verdict.detail = CompilerFirstError(frames[0].body, frames[0].status);
    return verdict;
  }
  verdict.kind = ProgramVerdict::Kind::Tested;
  verdict.total = static_cast<int>(cases.size());
  // Exactly one frame per test, in order, then "end": a run cut short (the
  // sandbox's time or output ran out, the runner was killed) fails the tests
  // that are not accounted for.
  const bool complete = wellFormed && !outcome.timedOut && !outcome.tooMuchOutput && outcome.exitCode == 0 &&
                        frames.size() == cases.size() + 2 && frames.back().name == "end";
  for (size_t i = 0; i < cases.size(); ++i) {
    if (!complete || frames[i + 1].name != cases[i].name.toUtf8()) {
      verdict.crash = true;
      verdict.failures.push_back({cases[i].name, QStringLiteral("проверката прекъсна"),
                                  cases[i].input.left(ProgramVerdict::kKeptOutput),
                                  cases[i].expected.left(ProgramVerdict::kKeptOutput), {}});
      continue;
    }
    const Frame& f = frames[i + 1];
    QString why;
    if (IsTimeLimit(f.status)) {
      verdict.timeLimit = true;
      why = QStringLiteral("превишено време");
    } else if (f.status != 0 || f.body.size() > kMaxProgramOutput) {
      verdict.crash = true;
      why = f.body.size() > kMaxProgramOutput ? QStringLiteral("твърде дълъг изход")
                                              : QStringLiteral("грешка при изпълнение (код %1)").arg(f.status);
    } else if (SameTokens(f.body, cases[i].expected)) {
      ++verdict.passed;
      continue;
    } else {
      why = QStringLiteral("грешен изход");
    }
    verdict.failures.push_back({cases[i].name, why, cases[i].input.left(ProgramVerdict::kKeptOutput),
                                cases[i].expected.left(ProgramVerdict::kKeptOutput),
                                f.body.left(ProgramVerdict::kKeptOutput), f.status == 124});
  }
  return verdict;
}

// Writes every case input of the tasks into work/tests/TASK/NAME.in.
bool WriteInputs(const QString& work, const TaskCases& cases) {
  for (const auto& [task, taskCases] : cases) {
    const QString folder = work + QStringLiteral("/tests/%1").arg(task);
    if (!QDir().mkpath(folder) || !LetSandboxRead(work + QStringLiteral("/tests")) || !LetSandboxRead(folder))
      return false;
    for (const TaskTestCase& c : taskCases)
      if (!WriteFile(folder + u'/' + c.name + QStringLiteral(".in"), c.input)) return false;
  }
  return QDir().mkpath(work + QStringLiteral("/src")) && LetSandboxRead(work + QStringLiteral("/src"));
}

// Calls work(i) for i = 0 … count - 1 on all cores.
void InParallel(size_t count, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  const size_t threads = std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
}

// Runs the compiler with `options` inside the sandbox, with `folder` as the
// writable /prepared; true if it succeeded.
bool PrepareInSandbox(const QString& folder, const QStringList& options, const std::atomic<bool>* cancel) {
  SandboxRun run;
  run.script = QString::fromLatin1(kPrepareScript);
  run.arguments << SandboxCompiler() << options;
  run.writable = {{folder, QStringLiteral("/prepared")}};
  run.wallMilliseconds = 65000;
  run.cancel = cancel;
  const SandboxOutcome outcome = RunInSandbox(run);
  CountCpu(outcome.errors);
  return outcome.output == "0\n";
}

// Prepares work/prepared (inside the sandbox, in parallel): the test runner,
// and precompiled headers for the blocks of leading includes that several
// answers share; tells each unit its header. False if the runner could not
// be built.
bool Prepare(const QString& work, std::vector<Unit>& units, const std::atomic<bool>* cancel) {
  constexpr int kPrecompileAfter = 3;  // a header pays off from about this many uses
  std::map<QString, int> uses;
  for (Unit& unit : units) {
    unit.pch = QStringLiteral("-");
    unit.includes = LeadingIncludes(unit.source);
    if (!unit.includes.isEmpty() && unit.leads) ++uses[unit.includes];
  }
  std::vector<QString> blocks;
  for (const auto& [block, count] : uses)
    if (count >= kPrecompileAfter) blocks.push_back(block);
  const QString folder = work + QStringLiteral("/prepared");
  if (!QDir().mkpath(folder + QStringLiteral("/include")) || !LetSandboxRead(folder + QStringLiteral("/include")) ||
      !WriteFile(folder + QStringLiteral("/include/conio.h"), ConioHeader()) || !LetSandboxWrite(folder))
    return false;
  QFile runner(QStringLiteral(":/program_check/sandbox_runner.cpp"));
  if (!runner.open(QIODevice::ReadOnly) || !WriteFile(folder + QStringLiteral("/runner.cpp"), runner.readAll()))
    return false;
  // Item 0 is the runner, item i the header of blocks[i - 1].
  std::vector<char> built(blocks.size() + 1);
  InParallel(blocks.size() + 1, [&](size_t i) {
    if (i == 0) {
      built[0] = PrepareInSandbox(folder, {QStringLiteral("-std=c++17"), QStringLiteral("-O2"), QStringLiteral("-o"),
                                           QStringLiteral("/prepared/runner"), QStringLiteral("/prepared/runner.cpp")},
                                  cancel);
      return;
    }
    const QString header = QStringLiteral("p%1.h").arg(i);
    built[i] = WriteFile(folder + u'/' + header, blocks[i - 1].toUtf8()) &&
               PrepareInSandbox(folder, {QStringLiteral("-std=c++17"), QStringLiteral("-O1"),
                                         QStringLiteral("-idirafter"), QStringLiteral("/prepared/include"),
                                         QStringLiteral("-x"), QStringLiteral("c++-header"),
                                         QStringLiteral("/prepared/") + header, QStringLiteral("-o"),
                                         QStringLiteral("/prepared/") + header + QStringLiteral(".gch")},
                                cancel);
  });
  // What the sandbox wrote is taken back: the checks only read it.
  if (!TakeBackFromSandbox(folder)) return false;
  for (Unit& unit : units)
    for (size_t i = 0; i < blocks.size(); ++i)
      if (built[i + 1] && unit.includes == blocks[i]) unit.pch = QStringLiteral("/prepared/p%1.h").arg(i + 1);
  return built[0];
}

// The work folders are QDir::tempPath()/drn2-check-PID-XXXXXX. Those of a
// run that was killed (its process is gone) are removed.
const QString kWorkPrefix = QStringLiteral("drn2-check-");

void RemoveStaleWorkFolders() {
  const QDir temp(QDir::tempPath());
  for (const QFileInfo& info : temp.entryInfoList({kWorkPrefix + u'*'}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden)) {
    bool number = false;
    const qint64 pid = info.fileName().mid(kWorkPrefix.size()).section(u'-', 0, 0).toLongLong(&number);
    if (number && pid > 0 && OwnerOf(info) == FileOwner::ThisUser && !ProcessRunning(pid))
      QDir(info.filePath()).removeRecursively();
  }
}

// ---- The failed tests shown to the teacher ----

constexpr int kShownLines = 8;
constexpr int kShownColumns = 100;

struct Token {
  qsizetype line = 0;  // from 0
  QByteArray text;
};

std::vector<Token> SplitTokens(const QByteArray& text) {
  std::vector<Token> tokens;
  qsizetype line = 0;
  for (qsizetype i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < text.size() && !QByteArrayView(" \t\n\r\v\f").contains(text[end])) ++end;
    tokens.push_back({line, text.mid(i, end - i)});
    i = end;
  }
  return tokens;
}

QString Shown(const QByteArray& bytes) {
  QString text = QString::fromUtf8(bytes);
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) c = u'?';
  return text.size() > kShownColumns ? text.left(kShownColumns) + u'…' : text;
}

// At most kShownLines of `text` around line `mark` (from 0; -1: from the
// start), each line indented, the marked one with "→ ".
QString Excerpt(const QByteArray& text, qsizetype mark) {
  if (text.trimmed().isEmpty()) return QStringLiteral("  (нищо)\n");
  QList<QByteArray> lines = text.split('\n');
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
  const qsizetype first = mark < 0 ? 0 : std::max<qsizetype>(0, std::min(mark - kShownLines / 2, lines.size() - kShownLines));
  const qsizetype last = std::min<qsizetype>(lines.size(), first + kShownLines);
  QString out;
  if (first > 0) out += QStringLiteral("  … (%1 реда)\n").arg(first);
  for (qsizetype i = first; i < last; ++i) {
    QByteArray line = lines[i];
    if (line.endsWith('\r')) line.chop(1);
    out += (i == mark ? QStringLiteral("→ ") : QStringLiteral("  ")) + Shown(line) + u'\n';
  }
  if (last < lines.size()) out += QStringLiteral("  … (още %1 реда)\n").arg(lines.size() - last);
  return out;
}

QString Quoted(const QByteArray& token) { return QStringLiteral("„%1“").arg(Shown(token)); }

}  // namespace

QString ProgramVerdict::failureText() const {
  QString text;
  for (const FailedTest& f : failures) {
    const std::vector<Token> expectedTokens = SplitTokens(f.expected), gotTokens = SplitTokens(f.got);
    size_t at = 0;
    while (at < expectedTokens.size() && at < gotTokens.size() && expectedTokens[at].text == gotTokens[at].text) ++at;
    qsizetype expectedMark = -1, gotMark = -1;
    QString difference;
    if (at < expectedTokens.size() && at < gotTokens.size()) {
      expectedMark = expectedTokens[at].line, gotMark = gotTokens[at].line;
      difference = QStringLiteral("ред %1: очаквано %2, получено %3")
                       .arg(gotMark + 1).arg(Quoted(expectedTokens[at].text), Quoted(gotTokens[at].text));
    } else if (at < expectedTokens.size()) {
      expectedMark = expectedTokens[at].line;
      gotMark = gotTokens.empty() ? -1 : gotTokens.back().line;
      difference = QStringLiteral("изходът свършва, а се очаква още %1 (ред %2)")
                       .arg(Quoted(expectedTokens[at].text)).arg(expectedMark + 1);
    } else if (at < gotTokens.size()) {
      expectedMark = expectedTokens.empty() ? -1 : expectedTokens.back().line;
      gotMark = gotTokens[at].line;
      difference = QStringLiteral("ред %1: излишно %2").arg(gotMark + 1).arg(Quoted(gotTokens[at].text));
    }
    if (!text.isEmpty()) text += u'\n';
    text += QStringLiteral("Тест „%1“: %2\n").arg(f.name, f.why);
    text += QStringLiteral("Вход:\n") + Excerpt(f.input, -1);
    text += QStringLiteral("Очакван изход:\n") + Excerpt(f.expected, expectedMark);
    text += QStringLiteral("Изход на програмата:\n") + Excerpt(f.got, gotMark);
    if (!difference.isEmpty()) text += QStringLiteral("Първа разлика: ") + difference + u'\n';
  }
  return text;
}

double CheckedCpuSeconds() { return cpuMicroseconds.load() / 1e6; }

int CompiledAnswers() { return compiledAnswers.load(); }

QString ProgramVerdict::text() const {
  switch (kind) {
    case Kind::NotChecked:
      return QStringLiteral("не е проверено");
    case Kind::NoSandbox:
      return QStringLiteral("не е проверено: няма защитена среда");
    case Kind::NotProgram:
      return QStringLiteral("не е програма: ") + detail;
    case Kind::CompileError:
    case Kind::Tested: {
      QString t = kind == Kind::CompileError ? QStringLiteral("не се компилира: ") + detail
                                             : QStringLiteral("%1/%2").arg(passed).arg(total);
      if (timeLimit) t += QStringLiteral(", превишено време");
      if (crash) t += QStringLiteral(", грешка при изпълнение");
      for (const QString& note : notes) t += QStringLiteral("; ") + note;
      return t;
    }
  }
  return {};
}

std::vector<ProgramVerdict> CheckPrograms(const std::vector<ProgramJob>& jobs,
                                          const std::function<void(int done, int total)>& progress,
                                          const std::atomic<bool>* cancel) {
  std::vector<ProgramVerdict> verdicts(jobs.size());
  const int total = static_cast<int>(jobs.size());
  std::mutex mutex;
  int done = 0;
  auto advance = [&](int count) {
    std::lock_guard<std::mutex> lock(mutex);
    done += count;
    if (progress && count > 0) progress(done, total);
  };

  // Identical answers to the same task are checked once.
  std::vector<Unit> units;
  std::map<std::pair<int, QString>, size_t> unitOf;
  int skipped = 0;
  for (size_t j = 0; j < jobs.size(); ++j) {
    if (jobs[j].source.trimmed().isEmpty() || !IsProgramTask(jobs[j].task)) {
      ++skipped;
      continue;
    }
    if (!HasMain(jobs[j].source)) {
      verdicts[j].kind = ProgramVerdict::Kind::NotProgram;
      verdicts[j].detail = QStringLiteral("няма функция main");
      ++skipped;
      continue;
    }
    const auto key = std::make_pair(jobs[j].task, jobs[j].source);
    auto [it, added] = unitOf.emplace(key, units.size());
    if (added) {
      AcceptedSource accepted = AcceptWindowsHabits(jobs[j].source);
      units.push_back({jobs[j].task, accepted.source, accepted.notes, {}, {}, {}, true});
    }
    units[it->second].jobs.push_back(j);
  }
  advance(skipped);
  if (units.empty()) return verdicts;

  // Nothing runs: every answer gets `kind` with the reason.
  auto refuseAll = [&](ProgramVerdict::Kind kind, const QString& reason) {
    for (const Unit& unit : units)
      for (size_t j : unit.jobs) verdicts[j].kind = kind, verdicts[j].detail = reason;
    advance(total - skipped);
    return verdicts;
  };
  const QString problem = SandboxProblem();
  if (!problem.isEmpty()) return refuseAll(ProgramVerdict::Kind::NoSandbox, problem);
  TaskCases cases;
  for (const Unit& unit : units)
    if (!cases.count(unit.task)) cases[unit.task] = TaskTestCases(unit.task);

  // Verdicts kept from earlier runs; only the other answers are compiled.
  const VerdictCache cache;
  const QByteArray compiler = VerdictCache::CompilerIdentity(SandboxCompiler()), check = CheckIdentity();
  std::vector<Unit> toCheck;
  std::vector<QByteArray> toCheckKeys;
  for (size_t u = 0; u < units.size(); ++u) {
    const QByteArray key = VerdictCache::Key(units[u].task, units[u].source, cases.at(units[u].task), compiler, check);
    if (const std::optional<ProgramVerdict> kept = cache.find(key)) {
      for (size_t j : units[u].jobs) verdicts[j] = *kept, verdicts[j].notes = units[u].notes;
      advance(static_cast<int>(units[u].jobs.size()));
    } else {
      toCheck.push_back(std::move(units[u]));
      toCheckKeys.push_back(key);
    }
  }
  units = std::move(toCheck);
  skipped = total - [&] {
    int n = 0;
    for (const Unit& unit : units) n += static_cast<int>(unit.jobs.size());
    return n;
  }();
  if (units.empty()) return verdicts;

  // Answers with the same code (comments aside) are one program: the first
  // is compiled and run, the others take its verdict; only when it does not
  // compile is each compiled, for the compiler's message about its own text.
  std::vector<std::vector<size_t>> sameCode;
  {
    std::map<std::pair<int, QString>, size_t> groupOf;
    for (size_t u = 0; u < units.size(); ++u) {
      const std::optional<QString> code = CodeWithoutComments(units[u].source);
      const QString key = code ? u'c' + *code : u'x' + units[u].source;
      auto [it, added] = groupOf.emplace(std::make_pair(units[u].task, key), sameCode.size());
      if (added) sameCode.emplace_back();
      units[u].leads = added;
      sameCode[it->second].push_back(u);
    }
  }

  // Made before the work folder: a Ctrl-C stops the sandboxes, the folder
  // is removed, then the signal ends the program.
  const SandboxSignalGuard signalGuard;
  RemoveStaleWorkFolders();
  QTemporaryDir work(QStringLiteral("%1/%2%3-XXXXXX").arg(QDir::tempPath(), kWorkPrefix).arg(QCoreApplication::applicationPid()));
  if (!work.isValid() || !LetSandboxRead(work.path()))
    return refuseAll(ProgramVerdict::Kind::NotChecked, QStringLiteral("няма временна папка"));
  if (!WriteInputs(work.path(), cases))
    return refuseAll(ProgramVerdict::Kind::NotChecked, QStringLiteral("временните файлове не могат да се запишат"));
  if (!Prepare(work.path(), units, cancel))
    return refuseAll(ProgramVerdict::Kind::NotChecked,
                     cancel && cancel->load() ? QString()
                                              : QStringLiteral("проверката не можа да се подготви в защитената среда"));
  const auto stopped = [&] { return (cancel && cancel->load()) || SandboxInterrupted(); };
  const auto checkOne = [&](size_t u) {
    return stopped() ? ProgramVerdict()
                     : CheckUnit(units[u], cases.at(units[u].task), work.path(), static_cast<int>(u), cancel);
  };
  const auto give = [&](size_t u, const ProgramVerdict& verdict) {
    if (!stopped()) cache.store(toCheckKeys[u], verdict);
    for (size_t j : units[u].jobs) verdicts[j] = verdict;
    advance(static_cast<int>(units[u].jobs.size()));
  };
  InParallel(sameCode.size(), [&](size_t g) {
    const std::vector<size_t>& members = sameCode[g];
    const ProgramVerdict first = checkOne(members[0]);
    give(members[0], first);
    for (size_t k = 1; k < members.size(); ++k) {
      if (first.kind == ProgramVerdict::Kind::CompileError) {
        give(members[k], checkOne(members[k]));
        continue;
      }
      ProgramVerdict same = first;
      same.notes = units[members[k]].notes;
      give(members[k], same);
    }
  });
  return verdicts;
}
