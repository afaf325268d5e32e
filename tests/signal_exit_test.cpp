// The session ends under the lesson: SIGTERM or SIGHUP reach a running drn2.
// The answer in the answer box is kept and the report written, as "Изход" ->
// "Да" writes it, and the program ends normally.
#include "config/codepage.h"
#include "config/config_settings.h"
#include "lesson_window/lesson_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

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
    for (int k : {1, 12, 16}) s.flags[k - 1] = 1;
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

class TypedAnswer : public LessonFolderWithReport, public testing::WithParamInterface<int> {};

TEST_P(TypedAnswer, IsInTheReportAfterTheSignal) {
  const QString typed = QStringLiteral("отговор ≤ ü 😀 中 на задача 1");
  QProcess child;
  startIn(child, QStringLiteral(TYPING_CHILD), {QString::number(GetParam()), typed});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
  EXPECT_EQ(child.exitCode(), 0);
  EXPECT_EQ(report(), kHeading + ToCodePage(QStringLiteral("Задача  1\r\nотговор ")) + "? ? ? ? " +
                          ToCodePage(QStringLiteral("на задача 1\r\n")));
}

INSTANTIATE_TEST_SUITE_P(Signals, TypedAnswer, testing::Values(SIGTERM, SIGHUP));

// True once the process catches `signal` (its handler is installed).
bool Catches(qint64 pid, int signal) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
  }
  return false;
}

TEST_F(LessonFolderWithReport, TheProgramItselfEndsWithItsReportOnSigterm) {
  QProcess drn2;
  startIn(drn2, QStringLiteral(DRN2_PROGRAM));
  QElapsedTimer waited;
  waited.start();
  while (!Catches(drn2.processId(), SIGTERM) && waited.elapsed() < 30000 && drn2.state() == QProcess::Running) {
    QThread::msleep(20);
  }
  ASSERT_TRUE(Catches(drn2.processId(), SIGTERM)) << "drn2 does not catch SIGTERM";
  QThread::msleep(300);  // into the event loop
  ::kill(static_cast<pid_t>(drn2.processId()), SIGTERM);
  ASSERT_TRUE(drn2.waitForFinished(30000));
  EXPECT_EQ(drn2.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(drn2.exitCode(), 0);
  EXPECT_EQ(report(), kHeading);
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
  QElapsedTimer waited;
  waited.start();
  while (!Catches(drn2.processId(), SIGTERM) && waited.elapsed() < 30000 && drn2.state() == QProcess::Running) {
    QThread::msleep(20);
  }
  QThread::msleep(300);
  ::kill(static_cast<pid_t>(drn2.processId()), SIGTERM);
  ASSERT_TRUE(drn2.waitForFinished(30000));
  EXPECT_EQ(drn2.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(drn2.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(dir.filePath(kReportNamePlain)));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("DRN2.UFG")});
}

// Where an X server for tests (Xvfb) is installed: the display goes away
// under the lesson, and Qt ends the program; the answer must be in the report.
TEST_F(LessonFolderWithReport, TypedAnswerIsInTheReportWhenTheDisplayIsLost) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "no Xvfb";
  QProcess server;
  QString display;
  for (int attempt = 0; attempt < 5 && display.isEmpty(); ++attempt) {
    const QString candidate = QStringLiteral(":%1").arg(200 + (QCoreApplication::applicationPid() + attempt * 37) % 700);
    server.start(xvfb, {candidate, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24")});
    if (server.waitForStarted(5000) && !server.waitForFinished(1500)) display = candidate;
  }
  ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
  QProcess child;
  startIn(child, QStringLiteral(TYPING_CHILD), {QStringLiteral("0"), QStringLiteral("отговор без екран")}, display);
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
  EXPECT_EQ(report(), kHeading + ToCodePage(QStringLiteral("Задача  1\r\nотговор без екран\r\n")));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
