// The binding's watch over the end of the session and its guard of handlers,
// with recording callbacks (offscreen Qt): which signals end the lesson,
// which actions are kept and put back, what a session checkpoint does, and
// how often a repeating fault is told.
#include "tests/qt_test_main.h"
#include "platform/qt/guard.h"
#include "platform/qt/session_end.h"

#include <QApplication>
#include <QSessionManager>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

namespace {

void CountingHandler(int) {}

struct Recorder {
  int ends = 0;
  int endsWithoutDisplay = 0;
  int saves = 0;
  SessionEndCalls calls() {
    return {.ended = [this] { return ends > 0; },
            .endNow =
                [this](bool displayLost) {
                  ++ends;
                  endsWithoutDisplay += displayLost;
                },
            .save = [this] { ++saves; }};
  }
};

struct sigaction ActionOf(int signal) {
  struct sigaction a {};
  sigaction(signal, nullptr, &a);
  return a;
}

void SetHandler(int signal, void (*handler)(int)) {
  struct sigaction a {};
  a.sa_handler = handler;
  sigemptyset(&a.sa_mask);
  sigaction(signal, &a, nullptr);
}

TEST(SessionEndWatch, KeepsAnInheritedIgnoreAndPutsBackWhatItFound) {
  SetHandler(SIGHUP, SIG_IGN);  // nohup
  SetHandler(SIGTERM, CountingHandler);
  SetHandler(SIGINT, SIG_DFL);
  {
    Recorder r;
    SessionEndWatch watch(r.calls());
    EXPECT_EQ(ActionOf(SIGHUP).sa_handler, SIG_IGN);
    EXPECT_NE(ActionOf(SIGTERM).sa_handler, CountingHandler);
    EXPECT_NE(ActionOf(SIGINT).sa_handler, SIG_DFL);
  }
  EXPECT_EQ(ActionOf(SIGHUP).sa_handler, SIG_IGN);
  EXPECT_EQ(ActionOf(SIGTERM).sa_handler, CountingHandler);
  EXPECT_EQ(ActionOf(SIGINT).sa_handler, SIG_DFL);
  SetHandler(SIGHUP, SIG_DFL);
  SetHandler(SIGTERM, SIG_DFL);
}

class EndingSignal : public testing::TestWithParam<int> {};

// Ctrl+C in the terminal ends the lesson as a logout does.
TEST_P(EndingSignal, EndsTheLessonOnce) {
  SetHandler(GetParam(), SIG_DFL);  // not ignored by whoever started the test
  Recorder r;
  SessionEndWatch watch(r.calls());
  std::raise(GetParam());
  ASSERT_TRUE(QTest::qWaitFor([&r] { return r.ends > 0; }, 10000));
  std::raise(GetParam());
  QCoreApplication::processEvents();
  EXPECT_EQ(r.ends, 1);
  EXPECT_EQ(r.endsWithoutDisplay, 0);
  EXPECT_EQ(r.saves, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::Values(SIGTERM, SIGINT, SIGHUP));

// The session manager asks to commit data at every save of the session:
// the lesson saves and goes on; it ends when the application quits.
TEST(SessionEndWatch, ACheckpointSavesAndTheQuitEnds) {
  Recorder r;
  SessionEndWatch watch(r.calls());
  // The watch does not look at the manager (which only Qt can make).
  alignas(QSessionManager) static char storage[sizeof(QSessionManager)] = {};
  emit qApp->commitDataRequest(*reinterpret_cast<QSessionManager*>(storage));
  EXPECT_EQ(r.saves, 1);
  EXPECT_EQ(r.ends, 0);
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
  EXPECT_EQ(r.ends, 1);
}

TEST(Guard, ARepeatingFaultIsToldOnce) {
  QStringList shown;
  SetFaultPresenter([&shown](const QString& what) { shown << what; });
  testing::internal::CaptureStderr();
  for (int tick = 0; tick < 3; ++tick) {
    EXPECT_FALSE(Guarded([] { throw std::runtime_error("broken table"); }));
  }
  EXPECT_FALSE(Guarded([] { throw std::logic_error("another fault"); }));
  EXPECT_TRUE(Guarded([] {}));
  const std::string written = testing::internal::GetCapturedStderr();
  SetFaultPresenter({});
  EXPECT_EQ(shown, (QStringList{QStringLiteral("broken table"), QStringLiteral("another fault")}));
  EXPECT_EQ(written, "drn2: broken table\ndrn2: another fault\n");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunQtTests(argc, argv);
}
