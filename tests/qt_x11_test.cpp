// The answer box on a real X server (run under Xvfb): the clipboard the
// lesson keeps emptying and the primary selection that a middle click pastes.
#include "tasks_window/tasks_window.h"
#include "lesson_window/lesson_window.h"
#include "tests/qt_test_lesson.h"

#include <QClipboard>
#include <QPlainTextEdit>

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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  return RunQtTests(argc, argv);
}
