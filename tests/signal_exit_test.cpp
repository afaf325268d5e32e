// The session ends under the lesson: SIGTERM, SIGHUP or SIGINT reach a
// running drn2, or its display goes away. The answer being typed (in the
// answer box or the focus view) is kept and the report written, as "Изход"
// -> "Да" writes it, and the program ends normally.
#include "config/codepage.h"
#include "config/config_settings.h"
#include "lesson_window/lesson_window.h"
#include "tests/test_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <tuple>

#include <csignal>
#include <sys/resource.h>

namespace {

// A lesson folder whose configuration asks for the report.
class LessonFolderWithReport : public testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ConfigSettings s;
    for (int c = 0; c < kConfigValueCount; ++c) s.times[c] = 300, s.levels[c] = 1, s.pointTimes[c] = 1;
    for (int k : {1, 12, 16, 24}) s.flags[k - 1] = 1;  // 24: "Фокус"
    QFile f(dir.filePath(QStringLiteral("DRN2.UFG")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(s.toFile());
  }
  QByteArray report() const {
    QFile f(dir.filePath(kReportNamePlain));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void startIn(QProcess& p, const QString& program, const QStringList& args = {}, const QString& display = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty()) {
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
      env.insert(QStringLiteral("DISPLAY"), display);
    }
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.setProgram(program);
    p.setArguments(args);
    p.start();
    ASSERT_TRUE(p.waitForStarted(10000));
  }
};

const QByteArray kHeading = ToCodePage(QStringLiteral("Има въведен текст по следните задачи:\r\n"));

// The answer is typed into the answer box, or into the focus view opened
// from it (still open when the signal comes).
const QString kBox = QString();
const QString kFocusView = QStringLiteral("focus");

class TypedAnswer : public LessonFolderWithReport, public testing::WithParamInterface<std::tuple<int, QString>> {};

TEST_P(TypedAnswer, IsInTheReportAfterTheSignal) {
  const auto [signal, where] = GetParam();
  const QString typed = QStringLiteral("отговор ≤ ü 😀 中 на задача 1");
  QProcess child;
  // Not ignored even when the test runs under nohup or in the background.
  child.setChildProcessModifier([] {
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
  });
  startIn(child, QStringLiteral(TYPING_CHILD), {QString::number(signal), typed, where});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
  EXPECT_EQ(child.exitCode(), 0);
  EXPECT_EQ(report(), kHeading + ToCodePage(QStringLiteral("Задача  1\r\nотговор ")) + "? ? ? ? " +
                          ToCodePage(QStringLiteral("на задача 1\r\n")))
      << FromCodePage(report()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, TypedAnswer,
                         testing::Combine(testing::Values(SIGTERM, SIGHUP, SIGINT), testing::Values(kBox, kFocusView)),
                         [](const testing::TestParamInfo<std::tuple<int, QString>>& info) {
                           return std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param).isEmpty() ? "InTheBox" : "InTheFocusView");
                         });

// True when the process's mask `field` ("SigCgt:" caught, "SigIgn:"
// ignored) holds `signal`.
bool SignalIn(qint64 pid, const char* field, int signal) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field)) {
      return (line.mid(qstrlen(field)).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
  }
  return false;
}

// True once the process catches `signal` (its handler is installed; a
// signal sent from then on is handled once the event loop runs).
bool Catches(qint64 pid, int signal) { return SignalIn(pid, "SigCgt:", signal); }

// Waits (polling /proc) until drn2 catches SIGTERM.
bool WaitUntilItCatchesSigterm(QProcess& drn2) {
  QElapsedTimer waited;
  waited.start();
  while (!Catches(drn2.processId(), SIGTERM) && waited.elapsed() < 30000 && drn2.state() == QProcess::Running) {
    QThread::msleep(20);
  }
  return Catches(drn2.processId(), SIGTERM);
}

// Ends a started drn2 by SIGTERM once it catches it: it ends normally, with 0.
void EndBySigterm(QProcess& drn2) {
  ASSERT_TRUE(WaitUntilItCatchesSigterm(drn2)) << "drn2 does not catch SIGTERM";
  ::kill(static_cast<pid_t>(drn2.processId()), SIGTERM);
  ASSERT_TRUE(drn2.waitForFinished(30000));
  EXPECT_EQ(drn2.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(drn2.exitCode(), 0);
}

TEST_F(LessonFolderWithReport, TheProgramItselfEndsWithItsReportOnSigterm) {
  QProcess drn2;
  startIn(drn2, QStringLiteral(DRN2_PROGRAM));
  ASSERT_NO_FATAL_FAILURE(EndBySigterm(drn2));
  EXPECT_EQ(report(), kHeading);
}

// Without a display to show the lesson on (none set, or one set that no
// server answers) the program says so in a line and ends with 1: no core
// dump, and nothing written into the folder.
TEST_F(LessonFolderWithReport, WithoutADisplayItSaysSoAndEnds) {
  int unserved = 97;
  while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unserved))) ++unserved;
  for (const QString& display : {QString(), QStringLiteral(":%1").arg(unserved)}) {
    QProcess drn2;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
    drn2.setProcessEnvironment(env);
    drn2.setWorkingDirectory(dir.path());
    drn2.start(QStringLiteral(DRN2_PROGRAM), {});
    ASSERT_TRUE(drn2.waitForFinished(30000));
    const QString said = QString::fromUtf8(drn2.readAllStandardError());
    EXPECT_EQ(drn2.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(drn2.exitCode(), 1);
    EXPECT_TRUE(said.contains(QStringLiteral(" екран"))) << said.toStdString();
    if (!display.isEmpty()) {
      EXPECT_TRUE(said.contains(display)) << said.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DRN2.UFG")});
  }
}

// A file size limit of 5 bytes (a full quota): the report cannot be written,
// which must not end the program by SIGXFSZ.
TEST_F(LessonFolderWithReport, FileSizeLimitDoesNotKillTheProgram) {
  QProcess drn2;
  drn2.setChildProcessModifier([] {
    const rlimit limit{5, 5};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  startIn(drn2, QStringLiteral(DRN2_PROGRAM));
  ASSERT_NO_FATAL_FAILURE(EndBySigterm(drn2));
  EXPECT_FALSE(QFile::exists(dir.filePath(kReportNamePlain)));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("DRN2.UFG")});
  // The lost report leaves a trace.
  const QString errors = QString::fromLocal8Bit(drn2.readAllStandardError());
  EXPECT_TRUE(errors.contains(dir.filePath(kReportNamePlain))) << errors.toStdString();
}

// One lesson per folder, as the program itself starts: a second drn2 in the
// folder of a running one is refused (it shows message 9 and never loads the
// lesson, so the end of its session writes no report) and leaves the first's
// lock; the first then ends with its report and frees the folder.
TEST_F(LessonFolderWithReport, ASecondProgramInTheFolderIsRefused) {
  QProcess first;
  startIn(first, QStringLiteral(DRN2_PROGRAM));
  ASSERT_TRUE(WaitUntilItCatchesSigterm(first));
  const QString lock = dir.filePath(QStringLiteral("DRN2.lock"));
  ASSERT_TRUE(QFile::exists(lock));
  QFile lockFile(lock);
  ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
  const QByteArray firstLock = lockFile.readAll();
  lockFile.close();
  EXPECT_TRUE(firstLock.startsWith(QByteArray::number(first.processId()) + '\n')) << firstLock.toStdString();

  QProcess second;
  startIn(second, QStringLiteral(DRN2_PROGRAM));
  ASSERT_NO_FATAL_FAILURE(EndBySigterm(second));
  EXPECT_FALSE(QFile::exists(dir.filePath(kReportNamePlain)));
  ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(lockFile.readAll(), firstLock);
  lockFile.close();

  ASSERT_NO_FATAL_FAILURE(EndBySigterm(first));
  EXPECT_EQ(report(), kHeading);
  EXPECT_FALSE(QFile::exists(lock));
}

// Started under nohup: SIGHUP stays ignored (the terminal may close), the
// other signals still end the lesson with its report.
TEST_F(LessonFolderWithReport, AnInheritedIgnoredSighupStaysIgnored) {
  QProcess drn2;
  drn2.setChildProcessModifier([] { std::signal(SIGHUP, SIG_IGN); });
  startIn(drn2, QStringLiteral(DRN2_PROGRAM));
  ASSERT_TRUE(WaitUntilItCatchesSigterm(drn2));
  EXPECT_TRUE(SignalIn(drn2.processId(), "SigIgn:", SIGHUP));
  EXPECT_FALSE(Catches(drn2.processId(), SIGHUP));
  ::kill(static_cast<pid_t>(drn2.processId()), SIGHUP);
  ::kill(static_cast<pid_t>(drn2.processId()), SIGTERM);
  ASSERT_TRUE(drn2.waitForFinished(30000));
  EXPECT_EQ(drn2.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(report(), kHeading);
}

class TypedAnswerKilled : public LessonFolderWithReport, public testing::WithParamInterface<QString> {};

// Where an X server for tests (Xvfb) is installed: the display goes away
// under the lesson, and Qt ends the program; the answer typed in the box or
// in the focus view must be in the report (without touching a widget of the
// lost display, which would crash).
class DisplayLost : public LessonFolderWithReport, public testing::WithParamInterface<QString> {};

TEST_P(DisplayLost, TypedAnswerIsInTheReport) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "no Xvfb";
  // The server picks a free display and writes its number to its output.
  QProcess server;
  server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  ASSERT_TRUE(server.waitForStarted(10000));
  QByteArray number;
  while (!number.contains('\n') && server.waitForReadyRead(30000)) number += server.readAllStandardOutput();
  ASSERT_TRUE(number.contains('\n')) << "Xvfb did not start: " << server.readAllStandardError().toStdString();
  const QString display = u':' + QString::fromLatin1(number.trimmed());
  QProcess child;
  startIn(child, QStringLiteral(TYPING_CHILD), {QStringLiteral("0"), QStringLiteral("отговор без екран"), GetParam()},
          display);
  QElapsedTimer waited;
  waited.start();
  while (!child.readAllStandardOutput().contains("typed") && waited.elapsed() < 30000 &&
         child.state() == QProcess::Running) {
    child.waitForReadyRead(200);
  }
  server.kill();
  server.waitForFinished(5000);
  ASSERT_TRUE(child.waitForFinished(30000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
  EXPECT_EQ(report(), kHeading + ToCodePage(QStringLiteral("Задача  1\r\nотговор без екран\r\n")))
      << FromCodePage(report()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Where, DisplayLost, testing::Values(kBox, kFocusView),
                         [](const testing::TestParamInfo<QString>& info) {
                           return info.param.isEmpty() ? "InTheBox" : "InTheFocusView";
                         });

// The computer freezes or loses power: the lesson is killed (SIGKILL)
// after the student typed, without "Запис" and without a report. The
// answer must come back at the next start and be in that lesson's report.
TEST_P(TypedAnswerKilled, ComesBackAtTheNextStart) {
  const QString typed = QStringLiteral("отговор преди замръзването");
  const QString recovery = dir.filePath(kRecoveryName);
  QProcess child;
  startIn(child, QStringLiteral(TYPING_CHILD), {QStringLiteral("0"), typed, GetParam()});
  // Kept a few seconds after the last key: wait (bounded) until it is there.
  QElapsedTimer waited;
  waited.start();
  std::optional<std::map<int, QString>> kept;
  while (waited.elapsed() < 30000 && child.state() == QProcess::Running) {
    QFile file(recovery);
    if (file.open(QIODevice::ReadOnly) && (kept = ParseRecoveryFile(file.readAll()))) break;
    child.waitForFinished(100);
  }
  ASSERT_EQ(kept, (std::map<int, QString>{{1, typed}})) << child.readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  ASSERT_TRUE(child.waitForFinished(30000));
  ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(report(), QByteArray());  // no report: the lesson never ended

  // The next start puts it back (the stale lock of the killed one stops
  // nobody); ended by SIGTERM while the student reads the message, its report
  // holds the answer, and the recovery file is gone.
  QProcess drn2;
  startIn(drn2, QStringLiteral(DRN2_PROGRAM));
  ASSERT_NO_FATAL_FAILURE(EndBySigterm(drn2));
  EXPECT_EQ(report(), kHeading + ToCodePage(QStringLiteral("Задача  1\r\n") + typed + QStringLiteral("\r\n")))
      << FromCodePage(report()).toStdString();
  EXPECT_FALSE(QFile::exists(recovery));
}

INSTANTIATE_TEST_SUITE_P(Where, TypedAnswerKilled, testing::Values(kBox, kFocusView),
                         [](const testing::TestParamInfo<QString>& info) {
                           return info.param.isEmpty() ? "InTheBox" : "InTheFocusView";
                         });

}  // namespace

int main(int argc, char** argv) {
  KeepTestFoldersOnDisk(argv[0]);
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
