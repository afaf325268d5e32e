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

TEST_F(X11AnswerBox, PasteKeysAfterTheClipboardWasEmptiedNeitherPasteNorCrash) {
  for (int i = 0; i < 4; ++i) {
    QGuiApplication::clipboard()->setText(QStringLiteral("преписано"));
    settle(250);  // the countdown empties the clipboard meanwhile
    QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(answer, Qt::Key_Insert, Qt::ShiftModifier);
    settle(100);
  }
  EXPECT_EQ(answer->toPlainText(), typed);
  EXPECT_EQ(lesson->tasksWindow().Text_Un[0].text(), typed);
}

TEST_F(X11AnswerBox, MiddleClickDoesNotPasteThePrimarySelection) {
  ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
  QGuiApplication::clipboard()->setText(QStringLiteral("избрано другаде"), QClipboard::Selection);
  settle(250);
  ASSERT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("избрано другаде"));
  click(answer->viewport(), {40, 10}, Qt::MiddleButton);
  settle();
  EXPECT_EQ(answer->toPlainText(), typed);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  return RunQtTests(argc, argv);
}
