// Closed windows free their memory, with the test platform and with the real
// Qt widgets (offscreen); and a fault that escapes a handler is shown to the
// student while the lesson goes on. Memory is the heap in use as malloc
// counts it (mallinfo2), so Qt's own buffers count as well.
#include "app/lesson.h"
#include "appearance/colour_window.h"
#include "config/config_settings.h"
#include "config/drive_type.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "messages/message_catalogue.h"
#include "platform/qt/guard.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/window_widget.h"
#include "test_platform.h"
#include "tests/qt_test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <stdexcept>

namespace {
// The heap in use: what malloc has handed out and not taken back, whoever
// asked for it (operator new, Qt's and the libraries' own buffers).
long long HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long long>(m.uordblks + m.hblkhd);
}
}  // namespace

namespace {

constexpr int kCycles = 10000;
// The real widgets take ~10 ms a cycle on a busy machine: fewer cycles, the
// same bound.
constexpr int kQtCycles = 2000;
// Growth allowed over all cycles: a closed window kept costs kilobytes, so
// thousands of them would be tens of megabytes.
constexpr long long kAllowedGrowth = 256 * 1024;

void WriteDemoConfig(const QString& path) {
  ConfigSettings s;
  for (int k = 1; k <= 26; ++k) s.flags[k - 1] = 1;
  for (int c = 0; c < kConfigValueCount; ++c) s.times[c] = 300, s.levels[c] = 1, s.pointTimes[c] = 1;
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(s.toFile());
}

// Opens and closes the focus window and the colour window as the student does.
void OpenAndClose(Lesson& lesson) {
  LessonWindow& k = lesson.lessonWindow();
  k.mnu_Fokus.click();
  lesson.focusWindow().closeRequested();
  k.mnu_Cwqt.click();
  lesson.colourWindow().closeRequested();
}

TEST(WindowMemory, StaysFlatWithTheTestPlatform) {
  LessonFixture f;
  WriteDemoConfig(f.path(QStringLiteral("DRN2.UFG")));
  Lesson& lesson = f.start();
  lesson.lessonWindow().Text_U[1].setText(QString(100000, u'ж'));  // a long text in the focus view
  const auto cycle = [&] {
    OpenAndClose(lesson);
    f.platform.runDeferred();  // the event loop comes round
    f.platform.created.clear();
    f.platform.destroyed.clear();
    f.platform.events.clear();
  };
  for (int i = 0; i < 100; ++i) cycle();
  EXPECT_EQ(lesson.windowsAwaitingDestruction(), 0u);
  const long long before = HeapInUse();
  for (int i = 0; i < kCycles; ++i) cycle();
  EXPECT_LT(HeapInUse() - before, kAllowedGrowth);
  EXPECT_EQ(lesson.windowsAwaitingDestruction(), 0u);
}

TEST(WindowMemory, WindowClosedInItsOwnHandlerLivesUntilTheHandlerReturns) {
  LessonFixture f;
  WriteDemoConfig(f.path(QStringLiteral("DRN2.UFG")));
  Lesson& lesson = f.start();
  lesson.lessonWindow().mnu_Cwqt.click();
  ColourWindow& colour = lesson.colourWindow();
  colour.mnu_Otkaz.click();  // unloads the window from inside its own menu
  EXPECT_FALSE(lesson.colourWindowLoaded());
  EXPECT_EQ(lesson.windowsAwaitingDestruction(), 1u);
  EXPECT_EQ(colour.name(), QStringLiteral("Cwiat"));  // still there
  f.platform.runDeferred();
  EXPECT_EQ(lesson.windowsAwaitingDestruction(), 0u);
}

class QtWindows : public testing::Test {
 protected:
  QTemporaryDir dir;
  std::unique_ptr<QtPlatform> platform;
  std::unique_ptr<Lesson> lesson;
  void SetUp() override {
    WriteDemoConfig(dir.filePath(QStringLiteral("DRN2.UFG")));
    platform = std::make_unique<QtPlatform>(dir.path(), DriveTypeOf);
    lesson = std::make_unique<Lesson>(*platform, LessonFolder(dir.path()), LessonStore::LoadBuiltIn());
    lesson->Start();
  }
  void TearDown() override {
    lesson.reset();
    platform.reset();
  }
  static void EventLoopComesRound() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

TEST_F(QtWindows, MemoryStaysFlatOverOpeningAndClosing) {
  const auto cycle = [&] {
    OpenAndClose(*lesson);
    EventLoopComesRound();
  };
  for (int i = 0; i < 100; ++i) cycle();
  const long long before = HeapInUse();
  for (int i = 0; i < kQtCycles; ++i) cycle();
  EXPECT_LT(HeapInUse() - before, kAllowedGrowth);
  EXPECT_EQ(lesson->windowsAwaitingDestruction(), 0u);
}

// The action of the menu bar of `window` with `text`; null when there is none.
QAction* MenuAction(QMainWindow* window, const QString& text) {
  for (QAction* a : window->menuBar()->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

// The colour window chosen from the lesson window's menu bar and closed by
// its own "Отказ", as the student does it.
TEST_F(QtWindows, MemoryStaysFlatOverTheColourWindowChosenFromTheMenus) {
  LessonWindow& k = lesson->lessonWindow();
  const auto cycle = [&] {
    MenuAction(platform->widgetOf(k), QStringLiteral("Цвят/шрифт"))->trigger();
    EventLoopComesRound();
    QAction* cancel = MenuAction(platform->widgetOf(lesson->colourWindow()), QStringLiteral("Отказ"));
    ASSERT_NE(cancel, nullptr);
    cancel->trigger();
    EventLoopComesRound();
  };
  for (int i = 0; i < 100; ++i) cycle();
  const long long before = HeapInUse();
  for (int i = 0; i < kQtCycles / 2; ++i) cycle();
  EXPECT_LT(HeapInUse() - before, kAllowedGrowth) << "grown by " << HeapInUse() - before << " bytes";
}

// Presses the first button of every message box that opens; records texts.
class BoxAnswerer {
 public:
  BoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts.append(box->text());
        box->buttons().first()->click();
      }
    });
    timer_.start(20);
  }
  QStringList texts;

 private:
  QTimer timer_;
};

TEST_F(QtWindows, FaultInAHandlerIsShownOnceAndTheLessonGoesOn) {
  LessonWindow& k = lesson->lessonWindow();
  k.Text_U[1].setText(QStringLiteral("still here"));
  int runs = 0;
  k.mnu_Fokus.onClick = [&runs] {
    ++runs;
    throw std::runtime_error("broken table");
  };
  QAction* focus = MenuAction(platform->widgetOf(k), QStringLiteral("Фокус"));
  ASSERT_NE(focus, nullptr);
  BoxAnswerer answerer;
  focus->trigger();
  focus->trigger();  // the same fault again: no second box
  EXPECT_EQ(runs, 2);
  ASSERT_EQ(answerer.texts.size(), 1);
  EXPECT_TRUE(answerer.texts[0].startsWith(QStringLiteral("7\n")));
  EXPECT_TRUE(answerer.texts[0].contains(QStringLiteral("broken table")));
  EXPECT_FALSE(lesson->ended());
  EXPECT_EQ(k.Text_U[1].text(), QStringLiteral("still here"));
  // A fault in a timer tick is caught as well.
  k.Timer1.onTick = [] { throw std::logic_error("tick fault"); };
  k.Timer1.setEnabled(true);
  (void)QTest::qWaitFor([&answerer] { return answerer.texts.size() >= 2; }, 5000);  // checked below
  ASSERT_EQ(answerer.texts.size(), 2);
  EXPECT_TRUE(answerer.texts[1].contains(QStringLiteral("tick fault")));
  EXPECT_FALSE(lesson->ended());
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  SetFaultPresenter([](const QString& what) {  // as the program shows faults
    ShowMessageBox(LessonMessageBox(LessonMessage::kUnexpectedFault, what));
  });
  return RunQtTests(argc, argv);
}
