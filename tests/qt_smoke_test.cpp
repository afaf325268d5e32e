// Smoke tests of the real Qt windows, offscreen: the widgets follow the
// window objects, message boxes speak Bulgarian, the student's typing and
// the close boxes reach the lesson.
#include "app/lesson.h"
#include "config/config_settings.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/level_window.h"
#include "lesson_window/lesson_window.h"
#include "messages/message_catalogue.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/window_widget.h"
#include "tasks_window/tasks_window.h"
#include "tests/qt_test_lesson.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <optional>
#include <gtest/gtest.h>

namespace {

class QtLesson : public QtInputLesson {
 protected:
  void SetUp() override {
    ConfigSettings s;
    for (int k = 1; k <= 26; ++k) s.flags[k - 1] = 1;
    s.flags[1] = 0;
    startWith(s);
  }
  // Answers the next message box with `button`, recording what it showed.
  void answerNextBox(QMessageBox::StandardButton button, QStringList* seen) {
    QTimer::singleShot(50, [button, seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) *seen << b->text();
      *seen << QStringLiteral("default:") + (box->defaultButton() ? box->defaultButton()->text() : QString());
      box->button(button)->click();
    });
  }
};

// The Qt platform asks the function it was given for the drive type.
TEST(QtPlatformDrive, TheDriveTypeComesFromTheFunctionGiven) {
  QString asked;
  QtPlatform platform(QStringLiteral("/класна/стая"), [&asked](const QString& folder) {
    asked = folder;
    return std::uint8_t{3};
  });
  EXPECT_EQ(platform.currentDriveType(), 3);
  EXPECT_EQ(asked, QStringLiteral("/класна/стая"));
}

// A message box that nobody answers fails the test within the limit, with
// its text, and is closed so that the test goes on.
void ShowUnansweredBox() {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Електронен урок"),
                  QStringLiteral("Отговорите няма да бъдат запазени."), QMessageBox::Ok);
  // Should the watch miss it, the box is closed after 10 s and the check below fails.
  QTimer::singleShot(10000, &box, [&box] { box.reject(); });
  box.exec();
}

TEST(UnansweredBox, FailsTheTestWithItsTextAndIsClosed) {
  const int limit = UnansweredBoxLimitMs();
  UnansweredBoxLimitMs() = 300;
  EXPECT_NONFATAL_FAILURE(ShowUnansweredBox(), "Електронен урок: Отговорите няма да бъдат запазени.");
  UnansweredBoxLimitMs() = limit;
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// When the temporary folder is a RAM disk (where the lesson saves nothing and
// asks to be told so), the tests' folders move to a disk that keeps files.
TEST(TestFolders, LeaveARamDiskForADiskThatKeepsFiles) {
  if (DriveTypeOf(QStringLiteral("/dev/shm")) != kDriveRamDisk) GTEST_SKIP() << "no RAM disk /dev/shm here";
  const std::optional<QByteArray> saved =
      qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
  qputenv("TMPDIR", "/dev/shm");
  const QString folder = KeepTestFoldersOnDisk(QCoreApplication::arguments().value(0).toLocal8Bit().constData());
  saved ? qputenv("TMPDIR", *saved) : qunsetenv("TMPDIR");
  EXPECT_NE(DriveTypeOf(folder), kDriveRamDisk) << folder.toStdString();
  EXPECT_TRUE(folder.endsWith(QStringLiteral("/test-tmp"))) << folder.toStdString();
}

TEST_F(QtLesson, LessonWindowShowsItsControlsAndMenus) {
  const LessonWindow& k = lesson->lessonWindow();
  WindowWidget* w = widget(k);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), k.caption());
  QStringList menus;
  for (QAction* a : w->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"Изход", "Фокус", "Цвят/шрифт", "Задачи/Речник", "Информация за урока", "Автори"}));
  EXPECT_EQ(child<QPlainTextEdit>(k, "Text_U(0)")->toPlainText(), QStringLiteral("Работа с матрици"));
  auto* plan = child<QListWidget>(k, "List_Ur(0)");
  ASSERT_EQ(plan->count(), 3);
  EXPECT_EQ(plan->item(1)->text(), QStringLiteral("2. Видове матрици"));
  // The tasks window is loaded but not shown: its widget is built when it
  // is first shown, so that the start builds only what the student sees.
  EXPECT_EQ(widget(lesson->tasksWindow()), nullptr);
  lesson->lessonWindow().mnu_Wyprosi.click();
  ASSERT_NE(widget(lesson->tasksWindow()), nullptr);
  EXPECT_TRUE(widget(lesson->tasksWindow())->isVisible());
  EXPECT_FALSE(w->isVisible());
}

TEST_F(QtLesson, WidgetsFollowTheControlsState) {
  lesson->lessonWindow().mnu_Wyprosi.click();  // its widget is built when first shown
  TasksWindow& t = lesson->tasksWindow();
  auto* list = child<QListWidget>(t, "List_Un(1)");
  ASSERT_EQ(list->count(), 15);
  t.List_Un[1].setEnabled(false);
  EXPECT_FALSE(list->isEnabled());
  // Hiding the remaining-time label hides its widget; showing it shows it again.
  auto* clock = child<QLabel>(t, "Chasownik_Label(0)");
  ASSERT_NE(clock, nullptr);
  EXPECT_FALSE(clock->isHidden());
  t.Chasownik_Label0.setVisible(false);
  EXPECT_TRUE(clock->isHidden());
  t.Chasownik_Label0.setVisible(true);
  EXPECT_FALSE(clock->isHidden());
  t.Text_Un[2].setText(QStringLiteral("\r\nред 1\r\nред 2"));
  EXPECT_EQ(child<QPlainTextEdit>(t, "Text_Un(2)")->toPlainText(), QStringLiteral("\nред 1\nред 2"));
  t.mnu_ZapReshen[2].setEnabled(false);
  QAction* save = nullptr;
  for (QAction* a : widget(t)->findChildren<QAction*>()) {
    if (a->text() == QStringLiteral("Запис само решение")) save = a;
  }
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->isEnabled());
}

TEST_F(QtLesson, TypingReachesTheAnswerBoxWithCrLf) {
  lesson->lessonWindow().mnu_Wyprosi.click();
  TasksWindow& t = lesson->tasksWindow();
  auto* answer = child<QPlainTextEdit>(t, "Text_Un(0)");
  EXPECT_FALSE(answer->isReadOnly());
  answer->insertPlainText(QStringLiteral("int a[3][4];\nreturn 0;"));
  EXPECT_EQ(t.Text_Un[0].text(), QStringLiteral("int a[3][4];\r\nreturn 0;"));
}

TEST_F(QtLesson, ExitQuestionSpeaksBulgarianAndDefaultsToNo) {
  QStringList seen;
  answerNextBox(QMessageBox::No, &seen);
  lesson->lessonWindow().Izhod_Click();
  EXPECT_TRUE(seen.contains(QStringLiteral("&Да"))) << seen.join(u',').toStdString();
  EXPECT_TRUE(seen.contains(QStringLiteral("&Не")));
  EXPECT_TRUE(seen.contains(QStringLiteral("default:&Не")));
  EXPECT_FALSE(lesson->ended());
}

TEST_F(QtLesson, CloseBoxOfTheLessonWindowAsksFirst) {
  QStringList seen;
  answerNextBox(QMessageBox::No, &seen);
  widget(lesson->lessonWindow())->close();
  QTimer::singleShot(200, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  EXPECT_FALSE(seen.isEmpty());
  EXPECT_TRUE(widget(lesson->lessonWindow())->isVisible());
}

TEST_F(QtLesson, TimerTickEmptiesTheClipboard) {
  QGuiApplication::clipboard()->setText(QStringLiteral("преписан отговор"));
  lesson->lessonWindow().Timer1.tick();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST_F(QtLesson, TasksWindowOpensWithTheFirstTaskAndTheDictionary) {
  lesson->lessonWindow().mnu_Wyprosi.click();
  const TasksWindow& t = lesson->tasksWindow();
  EXPECT_FALSE(widget(lesson->lessonWindow())->isVisible());
  EXPECT_TRUE(widget(t)->isVisible());
  auto* tasks = child<QListWidget>(t, "List_Un(1)");
  EXPECT_EQ(tasks->currentRow(), 0);
  EXPECT_TRUE(child<QPlainTextEdit>(t, "Text_Un(2)")->toPlainText().contains(QStringLiteral("Пример:")));
  auto* terms = child<QListWidget>(t, "List_Un(0)");
  ASSERT_EQ(terms->count(), 22);
  EXPECT_EQ(terms->item(0)->text(), QStringLiteral("break"));
  // A click on a term in the widget reaches the dictionary.
  const int butterfly = terms->row(terms->findItems(QStringLiteral("пеперуда"), Qt::MatchExactly).value(0));
  emit terms->itemClicked(terms->item(butterfly));
  EXPECT_TRUE(child<QPlainTextEdit>(t, "Text_Un(1)")->toPlainText().startsWith(QStringLiteral("Пеперуда")));
}

TEST_F(QtLesson, LevelWindowShowsTheOfferedTasks) {
  lesson->lessonWindow().mnu_Wyprosi.click();
  // Through the menu bar of the tasks window, as the student chooses it.
  for (QAction* a : widget(lesson->tasksWindow())->menuBar()->actions()) {
    if (a->text() == QStringLiteral("Ниво/Вид на задачи")) a->trigger();
  }
  const LevelWindow& level = lesson->levelWindow();
  ASSERT_TRUE(widget(level)->isVisible());
  auto* levels = child<QListWidget>(level, "Wremena(3)");
  ASSERT_EQ(levels->count(), 15);
  EXPECT_EQ(levels->item(0)->text(), QStringLiteral("Сложност 0 за задача 1"));
  // Focus moving into the list chooses nothing.
  widget(level)->activateWindow();
  levels->setFocus();
  QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(levels, &focusIn);
  QCoreApplication::processEvents();
  EXPECT_TRUE(widget(level)->isVisible());
  EXPECT_EQ(level.Wremena3.selected(), -1);
  EXPECT_EQ(lesson->tasksWindow().CurrentTask, 1);
  // A key that moves the selection chooses, as a click does.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  levels->setCurrentRow(-1);
  QCoreApplication::sendEvent(levels, &down);
  EXPECT_FALSE(widget(level)->isVisible());
}

TEST_F(QtLesson, ClosingTheFocusWindowUnloadsItSafely) {
  lesson->lessonWindow().mnu_Fokus.click();
  ASSERT_TRUE(widget(lesson->focusWindow())->isVisible());
  widget(lesson->focusWindow())->close();
  QTimer::singleShot(100, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  EXPECT_FALSE(lesson->focusWindowLoaded());
  lesson->lessonWindow().mnu_Fokus.click();  // loads a fresh one
  EXPECT_TRUE(widget(lesson->focusWindow())->isVisible());
}

TEST(QtPictures, EveryBuiltInPictureDecodesAtItsSize) {
  const auto store = LessonStore::LoadBuiltIn();
  int count = 0;
  for (const auto& [name, last] : {std::pair{"Grafika_G", 18}, std::pair{"Grafika_W", 3}}) {
    for (int i = 1; i <= last; ++i) {
      const Picture* p = store->picture(Holder::Kavro_Gra, QLatin1String(name), i);
      if (!p) continue;
      const QPixmap pixmap(p->resource);
      ASSERT_FALSE(pixmap.isNull()) << name << i;
      EXPECT_EQ(pixmap.width(), p->widthPx);
      EXPECT_EQ(pixmap.height(), p->heightPx);
      ++count;
    }
  }
  EXPECT_EQ(count, 18);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunQtTests(argc, argv);
}
