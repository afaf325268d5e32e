// The answer box on a real X server (run under Xvfb): the clipboard the
// lesson keeps emptying and the primary selection that a middle click pastes.
#include "appearance/colour_window.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/picture_window.h"
#include "tasks_window/tasks_window.h"
#include "tests/qt_test_lesson.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QWindow>

namespace {

class X11AnswerBox : public QtInputLesson {
 protected:
  QPlainTextEdit* answer = nullptr;
  QString typed;
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    start();
    lesson->lessonWindow().mnu_Wyprosi.click();
    settle(300);
    answer = child<QPlainTextEdit>(lesson->tasksWindow(), QStringLiteral("Text_Un(0)"));
    widget(lesson->tasksWindow())->activateWindow();
    click(answer->viewport(), {20, 10});
    QTest::keyClicks(answer, QStringLiteral("int a;"));
    typed = answer->toPlainText();
    ASSERT_TRUE(typed.endsWith(QStringLiteral("int a;")));
  }
};

// The refusal alone: the countdowns, which empty the clipboard, are stopped,
// so the clipboard still holds the text when the keys arrive.
TEST_F(X11AnswerBox, PasteKeysAreRefusedWhileTheClipboardHoldsText) {
  lesson->lessonWindow().Timer1.setEnabled(false);
  lesson->tasksWindow().Timer_n.setEnabled(false);
  QGuiApplication::clipboard()->setText(QStringLiteral("преписано"));
  settle();
  ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("преписано"));
  QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(answer, Qt::Key_Insert, Qt::ShiftModifier);
  settle();
  EXPECT_EQ(answer->toPlainText(), typed);
  EXPECT_EQ(lesson->tasksWindow().Text_Un[0].text(), typed);
}

TEST_F(X11AnswerBox, MiddleClickDoesNotPasteThePrimarySelection) {
  lesson->lessonWindow().Timer1.setEnabled(false);
  lesson->tasksWindow().Timer_n.setEnabled(false);
  ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
  QGuiApplication::clipboard()->setText(QStringLiteral("избрано другаде"), QClipboard::Selection);
  settle();
  ASSERT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("избрано другаде"));
  click(answer->viewport(), {40, 10}, Qt::MiddleButton);
  EXPECT_EQ(answer->toPlainText(), typed);
}

// The running lesson empties the primary selection with the clipboard, so
// lesson text selected here cannot be middle-clicked into another program.
TEST_F(X11AnswerBox, TheCountdownEmptiesThePrimarySelectionWithTheClipboard) {
  QGuiApplication::clipboard()->setText(QStringLiteral("от урока"), QClipboard::Selection);
  QGuiApplication::clipboard()->setText(QStringLiteral("от урока"));
  EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text().isEmpty(); }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text(QClipboard::Selection).isEmpty(); }, 5000));
}

// Without a window manager the tasks window opens exactly where the lesson
// window is: where it first opened (the screen's corner) or where it was
// moved to.
class TasksWindowPlace : public QtInputLesson, public testing::WithParamInterface<QPoint> {};

TEST_P(TasksWindowPlace, TheTasksWindowOpensAtTheLessonWindowsPlace) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  start();
  WindowWidget* lessonWidget = widget(lesson->lessonWindow());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(lessonWidget));
  lessonWidget->move(GetParam());
  ASSERT_TRUE(QTest::qWaitFor([&] { return lessonWidget->pos() == GetParam(); }, 5000));
  const QRect place = lessonWidget->geometry();
  lesson->lessonWindow().mnu_Wyprosi.click();
  WindowWidget* tasksWidget = widget(lesson->tasksWindow());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tasksWidget));
  settle();
  EXPECT_EQ(tasksWidget->geometry(), place);
  EXPECT_EQ(tasksWidget->windowHandle()->geometry(), place);
}

INSTANTIATE_TEST_SUITE_P(Places, TasksWindowPlace, testing::Values(QPoint(0, 0), QPoint(40, 60)));

// ---- Under a window manager (run with WINDOW_MANAGER=openbox) ----

class WindowManager : public QtInputLesson {
 protected:
  void SetUp() override {
    start();
    framed(widget(lesson->lessonWindow()));
  }
  // Waits until the window manager has framed `w`.
  static void framed(QWidget* w) {
    ASSERT_TRUE(QTest::qWaitFor([w] { return !(w->frameGeometry().size() - w->size()).isNull(); }, 10000))
        << w->objectName().toStdString() << " has no frame: is a window manager running?";
  }
};

TEST_F(WindowManager, ASecondChoiceBringsTheColourWindowToTheFront) {
  LessonWindow& k = lesson->lessonWindow();
  widget(k)->showMaximized();
  (void)QTest::qWaitFor([&] { return widget(k)->frameGeometry() == widget(k)->screen()->availableGeometry(); }, 5000);
  k.mnu_Cwqt.click();
  QWidget* colour = widget(lesson->colourWindow());
  ASSERT_TRUE(QTest::qWaitFor([colour] { return QApplication::activeWindow() == colour; }, 5000));
  widget(k)->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == widget(k); }, 5000));
  k.mnu_Cwqt.click();
  EXPECT_TRUE(QTest::qWaitFor([colour] { return QApplication::activeWindow() == colour; }, 5000));
}

TEST_F(WindowManager, EveryEnlargementShowsTheWholePicture) {
  LessonWindow& k = lesson->lessonWindow();
  for (int round = 0; round < 3; ++round) {
    for (int row : {15, 17}) {
      ShowLessonPicture(*lesson, row);
      k.Picture_Ur_Click();
      PictureWindow& full = lesson->pictureWindow();
      ASSERT_TRUE(full.visible());
      WindowWidget* shown = widget(full);
      framed(shown);
      settle();
      QWidget* box = child<QWidget>(full, QStringLiteral("Grafika_G(0)"));
      const Picture* picture = full.Grafika_G0.picture();
      EXPECT_EQ(box->size(), QSize(picture->widthPx, picture->heightPx)) << round << " " << row;
      EXPECT_TRUE(shown->centralWidget()->rect().contains(box->geometry()))
          << round << " " << row << ": " << shown->centralWidget()->width() << "x" << shown->centralWidget()->height();
      full.hide();
      settle();
    }
  }
}

// Run with QT_SCALE_FACTOR=2 on a 1366x768 screen, where the design sizes do
// not fit: every window with its frame stays on the screen.
TEST_F(WindowManager, EveryWindowWithItsFrameStaysOnTheScreen) {
  LessonWindow& k = lesson->lessonWindow();
  ExpectInsideScreen(widget(k));
  k.mnu_Fokus.click();
  framed(widget(lesson->focusWindow()));
  k.mnu_Cwqt.click();
  framed(widget(lesson->colourWindow()));
  settle();
  for (const ui::Window* w : std::initializer_list<const ui::Window*>{&k, &lesson->focusWindow(), &lesson->colourWindow()}) {
    ExpectInsideScreen(widget(*w));
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  return RunQtTests(argc, argv);
}
