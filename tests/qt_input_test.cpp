// The real widgets driven as a student drives them (offscreen): presses and
// releases at a human pace, wheel scrolling, keys, pasting by every path,
// right clicks, and the sizes and places of the windows.
#include "appearance/colour_window.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/picture_window.h"
#include "messages/message_catalogue.h"
#include "platform/qt/control_widgets.h"
#include "tasks_window/tasks_window.h"
#include "tests/print_qstring.h"
#include "tests/qt_test_lesson.h"

#include <QAccessible>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QImage>
#include <QWheelEvent>
#include <QElapsedTimer>
#include <QMessageBox>
#include <algorithm>
#include <vector>
#include <functional>

namespace {

// ---- Lists: a click selects exactly the clicked row, once ----

struct ListCase {
  const char* name;
  std::function<ui::ListBox&(Lesson&)> open;
};

// Six lists, each paired with the steps that make it visible. The task and dictionary cases open
// their window through mnu_Wyprosi first and then differ only in the List_Un index (1 and 0). The
// plan list needs no step. Each of the other cases clicks its own menu entry before returning the
// list.
const ListCase kLists[] = {
    {"task list", [](Lesson& l) -> ui::ListBox& {
       l.lessonWindow().mnu_Wyprosi.click();
       return l.tasksWindow().List_Un[1];
     }},
    {"dictionary", [](Lesson& l) -> ui::ListBox& {
       l.lessonWindow().mnu_Wyprosi.click();
       return l.tasksWindow().List_Un[0];
     }},
    {"plan", [](Lesson& l) -> ui::ListBox& { return l.lessonWindow().List_Ur0; }},
    {"focus view sizes", [](Lesson& l) -> ui::ListBox& {
       l.lessonWindow().mnu_Fokus.click();
       return l.focusWindow().List_font;
     }},
    {"colour window fonts", [](Lesson& l) -> ui::ListBox& {
       l.lessonWindow().mnu_Cwqt.click();
       return l.colourWindow().List_font[0];
     }},
    {"colour window sizes", [](Lesson& l) -> ui::ListBox& {
       l.lessonWindow().mnu_Cwqt.click();
       return l.colourWindow().List_font[1];
     }},
};

// Google Test finds this overload through the argument type and prints the case's name instead of
// raw bytes when a parameterised test fails.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListClicks : public QtInputLesson, public testing::WithParamInterface<ListCase> {
 protected:
  // The row stands wholly between the top and the bottom of the box (a long
  // font name may be wider than the box).
  static bool inView(QListWidget* list, int row) {
    // visualItemRect is in viewport coordinates, as is viewport()->rect(), so the two compare
    // directly. Only the vertical extent is checked, so a row that is cut off sideways still
    // counts as in view.
    const QRect item = list->visualItemRect(list->item(row));
    const QRect box = list->viewport()->rect();
    return item.top() >= box.top() && item.bottom() <= box.bottom();
  }
  // Rolls the wheel over `list` until `row` is in view.
  static void scrollTo(QListWidget* list, int row) {
    // At most 100 notches, so a list that cannot bring the row into view ends the loop and the
    // assertion below reports the row.
    for (int i = 0; i < 100 && !inView(list, row); ++i) {
      const QPoint at = list->viewport()->rect().center();
      // A negative vertical angle delta scrolls down in Qt. If the row's top lies below the
      // viewport centre, roll one notch down (-120); otherwise roll one notch up. For example, a
      // centre at y=50 and a row top at 200 give -120.
      const int delta = list->visualItemRect(list->item(row)).top() > at.y() ? -120 : 120;
      // The pixel delta is left empty and only the angle delta is set, so the list scrolls as it
      // would for a plain mouse wheel. The final false means the delta is not inverted.
      QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(list->viewport(), &wheel);
      // The pause lets the list apply the scroll before inView is checked again, so each step sees
      // the effect of the previous notch.
      QTest::qWait(30);
    }
    ASSERT_TRUE(inView(list, row)) << row;
  }
  // Reads the selection from the widget itself rather than the ui::ListBox, so a highlight that
  // differs from the model's selected() shows up in the comparison.
  static QList<int> highlighted(QListWidget* list) {
    QList<int> rows;
    for (QListWidgetItem* item : list->selectedItems()) rows << list->row(item);
    return rows;
  }
};

TEST_P(ListClicks, PressAndReleaseSelectTheRowUnderTheMouseOnce) {
  start();
  ui::ListBox& list = GetParam().open(*lesson);
  settle();
  auto yes = answerYes();
  // A list with nothing chosen gets row 0 first. The drag check at the end relies on the selection
  // that the clicks leave behind.
  if (list.selected() < 0) list.select(0);
  QListWidget* view = nullptr;
  // Every top-level widget is searched for a child with the list's object name. The last match
  // whose top-level window is visible wins, so a same-named list in a hidden window is never used.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* found = top->findChild<QListWidget*>(list.name());
    if (found && top->isVisible()) view = found;
  }
  ASSERT_TRUE(view && view->isVisible());
  int runs = 0;
  // The original handler is copied, then wrapped so that each run is counted while it still runs.
  // It is put back at the end of the test.
  const auto handler = list.onClick;
  list.onClick = [&] {
    ++runs;
    handler();
  };
  // Clicks the last row, then the one above it. Both usually need scrolling first. For a 10-row
  // list this clicks rows 9 and 8, which leaves row 8 chosen, so the drag below goes from row 8 to
  // row 9, a row that exists.
  for (int row : {list.count() - 1, list.count() - 2}) {
    scrollTo(view, row);
    // The counter is reset after scrolling, so a wheel event that fired onClick is not blamed on
    // the click.
    runs = 0;
    click(view->viewport(), view->visualItemRect(view->item(row)).center());
    settle();
    EXPECT_EQ(list.selected(), row) << GetParam().name;
    EXPECT_EQ(runs, 1) << GetParam().name;
    EXPECT_EQ(highlighted(view), QList<int>{row}) << GetParam().name;
    // The model's choice, the handler count, the widget's highlight and its current row must all
    // agree on the single clicked row.
    EXPECT_EQ(view->currentRow(), row) << GetParam().name;
  }
  // Pressed on one row, dragged to another and released there: no click.
  const int chosen = list.selected();
  const QPoint from = view->visualItemRect(view->item(chosen)).center();
  const QPoint to = view->visualItemRect(view->item(chosen + 1)).center();
  runs = 0;
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  // The third argument is a delay in milliseconds, so the move comes at a human pace rather than
  // straight after the press.
  QTest::mouseMove(view->viewport(), to, 120);
  QTest::qWait(120);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
  settle();
  EXPECT_EQ(runs, 0) << GetParam().name;
  // A press on one row and a release on another must leave both the choice and the highlight where
  // they were.
  EXPECT_EQ(list.selected(), chosen) << GetParam().name;
  EXPECT_EQ(highlighted(view), QList<int>{chosen}) << GetParam().name;
  list.onClick = handler;
}

// Google Test allows only letters, digits and underscores in test names, so each case's name has
// its spaces turned into underscores. For example, "task list" becomes task_list.
INSTANTIATE_TEST_SUITE_P(EveryList, ListClicks, testing::ValuesIn(kLists),
                         [](const auto& info) {
                           QString n = QString::fromUtf8(info.param.name);
                           n.replace(u' ', u'_');
                           return n.toStdString();
                         });

// ---- Keys and focus in a list ----

TEST_F(QtInputLesson, KeysChooseAndFocusEnteringAListChoosesNothing) {
  start();
  lesson->lessonWindow().mnu_Wyprosi.click();
  settle();
  TasksWindow& t = lesson->tasksWindow();
  // Qt looks widgets up by object name, so List_Un(1) is the widget behind t.List_Un[1].
  auto* tasks = child<QListWidget>(t, QStringLiteral("List_Un(1)"));
  auto yes = answerYes();
  // TabFocusReason imitates reaching the list with the Tab key rather than with a click.
  tasks->setFocus(Qt::TabFocusReason);
  settle();
  // Row 0 is already chosen and corresponds to task 1. The expectations below show that row r
  // stands for task r + 1, so Key_Down moves to row 1 and task 2.
  EXPECT_EQ(t.List_Un[1].selected(), 0);
  EXPECT_EQ(t.CurrentTask, 1);
  QTest::keyClick(tasks, Qt::Key_Down);
  settle();
  EXPECT_EQ(t.CurrentTask, 2);
  EXPECT_EQ(tasks->currentRow(), 1);
  EXPECT_EQ(tasks->selectedItems().value(0), tasks->item(1));

  // Nothing chosen in the dictionary: focus entering it leaves it so.
  t.List_Un[0].clearSelection();
  auto* terms = child<QListWidget>(t, QStringLiteral("List_Un(0)"));
  terms->setFocus(Qt::TabFocusReason);
  settle();
  // -1 is how selected() reports that nothing is chosen, the same value the list test above checks
  // for with selected() < 0.
  EXPECT_EQ(t.List_Un[0].selected(), -1);
  EXPECT_TRUE(terms->selectedItems().isEmpty());
}

// Counts the key presses an object receives, and how many of them came from
// the window system (spontaneous).
class KeyCounter : public QObject {
 public:
  // Every key press that reaches the filtered object.
  int presses = 0;
  // The subset of presses that the event marks as spontaneous. The test below expects the press
  // made by QTest::keyClick to count here.
  int spontaneous = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      ++presses;
      if (event->spontaneous()) ++spontaneous;
    }
    // Returning false lets every event go on to its target, so counting never swallows a key.
    return false;
  }
};

TEST_F(QtInputLesson, AKeyInAListReachesTheListAndTheWindowOnce) {
  start();
  LessonWindow& k = lesson->lessonWindow();
  auto* plan = child<QListWidget>(k, QStringLiteral("List_Ur(0)"));
  // The window is activated first so that setFocus lands in the active window and key events reach
  // the list.
  widget(k)->activateWindow();
  plan->setFocus(Qt::TabFocusReason);
  settle();
  KeyCounter atList, atWindow;
  // The filters are installed only after settling, so events from opening and focusing the window
  // are not counted.
  plan->installEventFilter(&atList);
  // The central widget is the list's ancestor. A key the list ignores travels up to it, so
  // atWindow sees keys the list passes on.
  widget(k)->centralWidget()->installEventFilter(&atWindow);
  QTest::keyClick(plan, Qt::Key_F5);  // a key the list leaves to its window
  settle();
  EXPECT_EQ(atList.presses, 1);
  EXPECT_EQ(atList.spontaneous, 1);
  // Exactly one press at the window means the ignored F5 travelled up once and was not delivered a
  // second time.
  EXPECT_EQ(atWindow.presses, 1);
  // Keys the list handles still choose.
  QTest::keyClick(plan, Qt::Key_Down);
  settle();
  // The window's count is not checked for Down; only the list's count and its choice are.
  EXPECT_EQ(atList.presses, 2);
  EXPECT_EQ(k.List_Ur0.selected(), plan->currentRow());
  // Down must leave a real choice, and that choice must match the widget's current row.
  EXPECT_GE(k.List_Ur0.selected(), 0);
}

// ---- Pictures: opened by a click on them, or from the keyboard ----

// The lesson with picture 15 (larger than its box) in the lesson window's box.
class LessonPicture : public QtInputLesson {
 protected:
  QWidget* picture = nullptr;
  void SetUp() override {
    start();
    ShowLessonPicture(*lesson, 15);
    settle();
    // The widget is looked up once here and shared by every test of this fixture.
    picture = child<QWidget>(lesson->lessonWindow(), QStringLiteral("Picture_Ur(0)"));
  }
};

TEST_F(LessonPicture, ThePictureOpensInFullSizeFromTheKeyboard) {
  // Qt's focus policies are bit flags. TabFocus is the bit that lets Tab reach the picture, and
  // StrongFocus also includes it.
  EXPECT_TRUE(picture->focusPolicy() & Qt::TabFocus);
  widget(lesson->lessonWindow())->activateWindow();
  picture->setFocus(Qt::TabFocusReason);
  settle();
  // Return on the focused picture opens the same full-size window that a click on the picture
  // opens.
  QTest::keyClick(picture, Qt::Key_Return);
  settle();
  EXPECT_TRUE(lesson->pictureWindow().visible());
}

TEST_F(LessonPicture, AReleaseOutsideThePictureIsNoClick) {
  const QPoint inside(10, 10);
  // A point 30 pixels beyond both the right and the bottom edges, so the release is surely off the
  // picture.
  const QPoint outside(picture->width() + 30, picture->height() + 30);
  QTest::mousePress(picture, Qt::RightButton, Qt::NoModifier, inside);
  QTest::qWait(120);
  QTest::mouseMove(picture, outside);
  QTest::qWait(120);
  QTest::mouseRelease(picture, Qt::RightButton, Qt::NoModifier, outside);
  settle();
  EXPECT_FALSE(lesson->pictureWindow().visible());
  // A complete right click inside afterwards still opens the picture. The cancelled press must not
  // leave the picture stuck in a pressed state.
  click(picture, inside, Qt::RightButton);
  EXPECT_TRUE(lesson->pictureWindow().visible());
}

// ---- Pasting into the answer box is refused on every path ----

class AnswerBox : public QtInputLesson {
 protected:
  // The Text_Un(0) widget, found once per test in SetUp.
  QPlainTextEdit* answer = nullptr;
  void SetUp() override {
    start();
    lesson->lessonWindow().mnu_Wyprosi.click();
    settle();
    answer = child<QPlainTextEdit>(lesson->tasksWindow(), QStringLiteral("Text_Un(0)"));
    // A read-only box would refuse pastes for a different reason, so the tests below stop here if
    // the box is read-only.
    ASSERT_FALSE(answer->isReadOnly());
    // The click gives the box focus and places the cursor before the typing.
    click(answer->viewport(), {20, 10});
    QTest::keyClicks(answer, QStringLiteral("abc"));
    // The typing must reach the control's model, Text_Un[0].text(), not only the widget.
    ASSERT_TRUE(lesson->tasksWindow().Text_Un[0].text().endsWith(QStringLiteral("abc")));
    // The full text after typing, which may include text the box already held. Every check below
    // compares against it.
    typed = answer->toPlainText();
    // The clipboard holds recognisable text, so any paste that slips through changes the box's
    // contents.
    QGuiApplication::clipboard()->setText(QStringLiteral("преписано"));
  }
  // The answer box's contents after SetUp's typing.
  QString typed;
};

TEST_F(AnswerBox, PasteKeysAreRefused) {
  QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
  // The clipboard text is set again, so the Shift+Insert attempt also has text to paste.
  QGuiApplication::clipboard()->setText(QStringLiteral("преписано"));
  QTest::keyClick(answer, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(answer->toPlainText(), typed);
  // A plain key after the refused pastes still types at the end, so refusing a paste leaves the
  // box focused and usable: typed plus 'd'.
  QTest::keyClick(answer, Qt::Key_D);
  EXPECT_EQ(lesson->tasksWindow().Text_Un[0].text(), typed + u'd');
}

TEST_F(AnswerBox, ContextMenuOffersNoPaste) {
  QStringList offered;
  // The timer is armed before the context menu event is sent, so it can fire while the popup is
  // open. It records every non-separator action by object name and triggers an enabled paste
  // action, if there is one, so the text check also proves that such an action does nothing.
  QTimer::singleShot(300, [&offered] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        offered << a->objectName();
        if (a->objectName() == QStringLiteral("edit-paste") && a->isEnabled()) a->trigger();
      }
      // Closing the popup lets the sendEvent call below return.
      menu->close();
    }
  });
  const QPoint at(20, 10);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, answer->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(answer->viewport(), &event);
  // The wait is longer than the timer's 300 ms, so the menu has been inspected before the
  // assertions run.
  settle(500);
  // A non-empty list proves that a menu actually appeared and was inspected, so the no-paste check
  // below is not passed by default.
  EXPECT_FALSE(offered.isEmpty());
  EXPECT_FALSE(offered.contains(QStringLiteral("edit-paste"))) << offered.join(u',').toStdString();
  EXPECT_EQ(answer->toPlainText(), typed);
}

TEST_F(AnswerBox, DroppedTextIsRefused) {
  QMimeData data;
  data.setText(QStringLiteral("пуснато"));
  const QPoint at(20, 10);
  // The enter, move and drop events are sent one after another and delivered synchronously, as a
  // drag over the box would deliver them.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(answer->viewport(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(answer->viewport(), &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(answer->viewport(), &drop);
  // An unaccepted drop tells the drag source that nothing was taken.
  EXPECT_FALSE(drop.isAccepted());
  EXPECT_EQ(answer->toPlainText(), typed);
}

// With the focus view open on the answer, the student types in the box, then
// in the view, and closes the view: both pieces of typing are in the answer.
TEST_F(AnswerBox, TypingInTheBoxThenInTheFocusViewLosesNothing) {
  TasksWindow& t = lesson->tasksWindow();
  // This opens the focus view on the answer, whose editable text is Obsho_Pole.
  t.mnu_Pylen_Ekran.click();
  settle();
  auto* view = child<QPlainTextEdit>(lesson->focusWindow(), QStringLiteral("Obsho_Pole"));
  ASSERT_FALSE(view->isReadOnly());
  // The helper activates a window, clicks into a box, jumps to the very end with Ctrl+End and
  // types there, so each piece of typing is appended and never inserted at the click point.
  const auto typeAtTheEnd = [](QWidget* window, QPlainTextEdit* box, const QString& text) {
    window->activateWindow();
    settle();
    click(box->viewport(), {20, 10});
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    settle();
  };
  typeAtTheEnd(widget(t), answer, QStringLiteral(" DDD-box"));
  typeAtTheEnd(widget(lesson->focusWindow()), view, QStringLiteral(" EEE-view"));
  // While the view is open, its text already holds the typing from the box followed by the typing
  // from the view.
  EXPECT_EQ(view->toPlainText(), typed + QStringLiteral(" DDD-box EEE-view"));
  widget(lesson->focusWindow())->close();
  settle();
  // Closing the focus window unloads it, and no typing may be lost in the process.
  EXPECT_FALSE(lesson->focusWindowLoaded());
  EXPECT_EQ(t.Text_Un[0].text(), typed + QStringLiteral(" DDD-box EEE-view"));
  EXPECT_EQ(answer->toPlainText(), typed + QStringLiteral(" DDD-box EEE-view"));
}

// ---- Focus that Qt gives a shown window is not the student's ----

TEST_F(QtInputLesson, FocusRightAfterOpeningShowsTheStatement) {
  start({4});  // the dictionary is locked; "Фокус" stays on (flag 24)
  lesson->lessonWindow().mnu_Wyprosi.click();
  settle(300);
  TasksWindow& t = lesson->tasksWindow();
  // FocusedField 2 is the field whose text appears in the focus window below, the statement. The
  // focus Qt gave the shown window has not moved it to the answer box.
  EXPECT_EQ(t.FocusedField, 2);
  // The menu entry is found by its text and triggered directly, without opening the menu.
  for (QAction* a : widget(t)->menuBar()->actions()) {
    if (a->text() == QStringLiteral("Фокус")) a->trigger();
  }
  EXPECT_EQ(lesson->focusWindow().Obsho_Pole.text(), t.Text_Un[2].text());
  // A click into the answer box is the student's.
  auto* answer = child<QPlainTextEdit>(t, QStringLiteral("Text_Un(0)"));
  widget(t)->activateWindow();
  click(answer->viewport(), {10, 10});
  // A real click into the answer box is what moves FocusedField to 0.
  EXPECT_EQ(t.FocusedField, 0);
}

// ---- Right button: the free area pops up the information menu ----

TEST_F(LessonPicture, RightClickPopsUpOnlyOnTheFreeArea) {
  LessonWindow& k = lesson->lessonWindow();
  QWidget* client = widget(k)->centralWidget();
  QStringList popups;
  // A repeating 50 ms timer serves every right click below. It records the first action of any
  // popup it finds, then closes that popup.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&popups] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      popups << menu->actions().value(0)->text();
      menu->close();
    }
  });
  closer.start(50);
  for (const char* name : {"Label_U(0)", "Label_U(3)", "Text_U(1)", "Text_U(0)", "Label_U(2)"}) {
    QWidget* control = child<QWidget>(k, QString::fromLatin1(name));
    // For a plain text edit, mouse events arrive at its viewport, so that is where the click is
    // sent.
    QWidget* target = qobject_cast<QPlainTextEdit*>(control) ? qobject_cast<QPlainTextEdit*>(control)->viewport() : control;
    click(target, target->rect().center(), Qt::RightButton);
    settle(200);
    EXPECT_TRUE(popups.isEmpty()) << name;
    // The list is cleared after each control, so a popup is blamed on the control that raised it.
    popups.clear();
  }
  // The picture box does what its tooltip says: the full-size picture.
  click(picture, picture->rect().center(), Qt::RightButton);
  settle(200);
  EXPECT_TRUE(popups.isEmpty());
  EXPECT_TRUE(lesson->pictureWindow().visible());
  // Hiding the picture window keeps it from covering the lesson window during the last click.
  lesson->pictureWindow().hide();
  // The free area below the ribbon label.
  widget(k)->activateWindow();
  // This point is 5 pixels in from the left and 5 pixels up from the bottom of the client area,
  // away from the controls clicked above.
  click(client, {5, client->height() - 5}, Qt::RightButton);
  settle(200);
  // Exactly one popup appears, and its first action carries the given text.
  EXPECT_EQ(popups, QStringList{QStringLiteral("Допълнителен материал")});
}

// ---- Captions show their text as written ----

TEST_F(QtInputLesson, AmpersandInACaptionIsShownAsWritten) {
  start();
  const QString caption = QStringLiteral("Използвана литература & Internet site");
  bool inMenuBar = false;
  for (QAction* a : widget(lesson->lessonWindow())->menuBar()->actions()) {
    if (!a->menu()) continue;
    // iconText() is Qt's text with its mnemonic ampersands stripped, so the caption's & survives
    // only if it was stored escaped. |= keeps any match found in any submenu.
    for (QAction* item : a->menu()->actions()) inMenuBar |= item->iconText() == caption;
  }
  EXPECT_TRUE(inMenuBar);
  QStringList popupItems;
  // The timer is armed before the popup is opened, so it can read the popup's items while it is
  // shown and then close it.
  QTimer::singleShot(200, [&popupItems] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* a : menu->actions()) popupItems << a->iconText();
      menu->close();
    }
  });
  platform->popupMenu(lesson->lessonWindow(), lesson->lessonWindow().mnu_Sydyrv_plan);
  EXPECT_TRUE(popupItems.contains(caption)) << popupItems.join(u'|').toStdString();
}

// ---- Typing a long answer ----

// A key costs the same in a 100 KB answer as in a 1 KB one: keys typed at
// the end of each, in interleaved rounds, compared by their medians.
TEST_F(AnswerBox, TypingCostsTheSameInALongAnswer) {
  ui::TextBox& box = lesson->tasksWindow().Text_Un[0];
  // One line is roughly 64 characters including its \r\n, so 16 lines make about 1 KB and 1600
  // lines about 100 KB.
  const QString line = QStringLiteral("for (int i = 0; i < n; ++i) a[i][j] = b[j][i] + c[i][j]; // ред\r\n");
  const auto timeKeys = [&](int lines) {
    // Each call replaces the whole text, so every timing starts from exactly `lines` lines.
    box.setText(line.repeated(lines));
    // The cursor goes to the end, so the 60 keys append rather than insert.
    answer->moveCursor(QTextCursor::End);
    settle(20);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 60; ++i) QTest::keyClick(answer, Qt::Key_X);
    const qint64 ns = t.nsecsElapsed();
    // All 60 keys must arrive, so a box that drops keys cannot look fast.
    EXPECT_TRUE(box.text().endsWith(QString(60, u'x')));
    return ns;
  };
  std::vector<qint64> shortText, longText;
  // The short and long texts alternate round by round, so a slow spell on the machine affects both
  // series alike.
  for (int round = 0; round < 5; ++round) {
    shortText.push_back(timeKeys(16));    // about 1 KB
    longText.push_back(timeKeys(1600));   // about 100 KB
  }
  // With five timings, nth_element at index 2 places the median there, and a single outlier cannot
  // move it.
  std::nth_element(shortText.begin(), shortText.begin() + 2, shortText.end());
  std::nth_element(longText.begin(), longText.begin() + 2, longText.end());
  // The median time for 100 KB must stay under three times the median for 1 KB. A cost that grew
  // with the text's length, about 100 times longer, would far exceed that.
  EXPECT_LT(double(longText[2]) / double(shortText[2]), 3.0)
      << "1 KB: " << shortText[2] << " ns, 100 KB: " << longText[2] << " ns";
}

// ---- Message boxes fit the screen ----

struct ShownBox {
  // The box's frame in global coordinates.
  QRect frame;
  // The available area of the screen the box is on.
  QRect screen;
  // Stays -1 until the poll first sees the box; a box that never appears leaves it so.
  qint64 nsToShow = -1;
};

// Shows `request`, notes where the box appeared and how long it took to
// appear, and answers it; a box that never becomes the modal window is
// closed after 30 s and fails the test.
ShownBox ShowAndAnswer(const ui::MessageBoxRequest& request) {
  ShownBox seen;
  QElapsedTimer clock;
  // The poll runs every millisecond inside whatever event loop ShowMessageBox enters while its box
  // is up.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      // Until 30 s have passed, a missing box just means it has not appeared yet, and the next
      // tick tries again.
      if (clock.elapsed() < 30000) return;
      ADD_FAILURE() << "the box never became the modal window";
      for (QWidget* w : QApplication::topLevelWidgets()) {
        // Any message box still open is closed, so the test can go on.
        if (auto* open = qobject_cast<QMessageBox*>(w)) open->done(QMessageBox::Ok);
      }
      return;
    }
    // Only the first sighting is recorded; later ticks only answer the box.
    if (seen.nsToShow < 0) {
      seen.nsToShow = clock.nsecsElapsed();
      seen.frame = box->frameGeometry();
      seen.screen = box->screen()->availableGeometry();
    }
    box->done(QMessageBox::Ok);
  });
  // The timer cannot fire until an event loop runs, so the clock, started just before the call,
  // times how long the box took to appear.
  poll.start(1);
  clock.start();
  ShowMessageBox(request);
  return seen;
}

QStringList DistinctIdeographs(int n) {
  QStringList characters;
  // Consecutive code points from U+4E00, each a single QChar. For n = 3 these are U+4E00 to
  // U+4E02, and even n = 20000 stays below U+9E20.
  for (int i = 0; i < n; ++i) characters.append(QString(QChar(0x4E00 + i)));
  return characters;
}

TEST(MessageBoxes, EveryBoxFitsTheScreen) {
  // Three characters repeated 20000 times make the 60000-character line that the case name gives.
  const QString longLine = QStringLiteral("ред").repeated(20000);
  const QString manyLines = QStringLiteral("ред\r\n").repeated(400);
  const struct {
    const char* name;
    ui::MessageBoxRequest request;
  } cases[] = {
      {"answer file, 20000 characters lost",
       TasksMessageBox(TasksMessage::kCharactersLost, LostCharactersText(DistinctIdeographs(20000)))},
      {"report, 20000 characters lost",
       LessonMessageBox(LessonMessage::kReportCharactersLost, LostCharactersText(DistinctIdeographs(20000)))},
      {"a fault with a 60000-character line", LessonMessageBox(LessonMessage::kUnexpectedFault, longLine)},
      {"a fault with 400 lines", LessonMessageBox(LessonMessage::kUnexpectedFault, manyLines)},
  };
  for (const auto& c : cases) {
    const ShownBox box = ShowAndAnswer(c.request);
    // A fatal assertion here stops the test, because a box that never appeared has no frame to
    // check.
    ASSERT_GE(box.nsToShow, 0) << c.name;
    // The frame, including the title bar, must lie within the screen's available area, not just
    // fit its size.
    EXPECT_TRUE(box.screen.contains(box.frame)) << c.name << ": " << box.frame.width() << "x" << box.frame.height()
                                                << " on " << box.screen.width() << "x" << box.screen.height();
  }
}

// Thousands of lost characters show as quickly as the most a box names: the
// times to appear, in interleaved rounds, compared by their medians.
TEST(MessageBoxes, ThousandsOfLostCharactersShowAsQuicklyAsAFew) {
  // Each timing builds a new request for `lost` distinct characters, so no two characters in it
  // are the same.
  const auto timeToShow = [](int lost) {
    return ShowAndAnswer(TasksMessageBox(TasksMessage::kCharactersLost, LostCharactersText(DistinctIdeographs(lost)))).nsToShow;
  };
  std::vector<qint64> few, many;
  // Seven interleaved rounds; after a full sort, index 3 is the median.
  for (int round = 0; round < 7; ++round) {
    few.push_back(timeToShow(kLostCharactersShown));
    many.push_back(timeToShow(5000));
  }
  std::sort(few.begin(), few.end());
  std::sort(many.begin(), many.end());
  // A box laid out with every name took some 20 times as long: 6 leaves room
  // for a busy machine.
  EXPECT_LT(double(many[3]) / double(few[3]), 6.0) << kLostCharactersShown << ": " << few[3] << " ns, 5000: " << many[3] << " ns";
}

// ---- Window sizes ----

TEST_F(QtInputLesson, TheFirstEnlargementHasThePicturesSize) {
  start();
  LessonWindow& k = lesson->lessonWindow();
  for (int row : {15, 17}) {
    ShowLessonPicture(*lesson, row);
    // The handler is called directly rather than through a click, to open the enlargement for the
    // shown picture.
    k.Picture_Ur_Click();
    settle();
    PictureWindow& full = lesson->pictureWindow();
    ASSERT_TRUE(full.visible()) << row;
    QWidget* box = child<QWidget>(full, QStringLiteral("Grafika_G(0)"));
    const Picture* picture = full.Grafika_G0.picture();
    ASSERT_NE(picture, nullptr);
    // The box inside the window shows the picture at its own pixel size.
    EXPECT_EQ(box->size(), QSize(picture->widthPx, picture->heightPx)) << row;
    // The inside is the picture plus a margin of 100 twips each way; a
    // frame comes on top.
    EXPECT_EQ(widget(full)->size(),
              QSize(TwipsToPixels(full.BoxWidth(*picture) + 100), TwipsToPixels(full.BoxHeight(*picture) + 100)))
        << row;
    // The window is hidden before the next row, so each picture opens it again.
    full.hide();
  }
}

// A secondary window that is open, chosen again from the lesson window,
// comes to the front (it may lie hidden behind a maximised lesson window).
TEST_F(QtInputLesson, ChoosingAnOpenWindowAgainBringsItToTheFront) {
  start();
  LessonWindow& k = lesson->lessonWindow();
  const struct {
    const char* name;
    std::function<void()> choose;
    std::function<ui::Window&()> window;
  } cases[] = {
      {"colour", [&] { k.mnu_Cwqt.click(); }, [&]() -> ui::Window& { return lesson->colourWindow(); }},
      {"focus", [&] { k.mnu_Fokus.click(); }, [&]() -> ui::Window& { return lesson->focusWindow(); }},
      {"picture", [&] { ShowLessonPicture(*lesson, 15); k.Picture_Ur_Click(); },
       [&]() -> ui::Window& { return lesson->pictureWindow(); }},
  };
  for (const auto& c : cases) {
    c.choose();
    settle();
    QWidget* opened = widget(c.window());
    ASSERT_TRUE(opened->isVisible()) << c.name;
    // The lesson window is brought forward, which leaves the opened window behind it.
    widget(k)->activateWindow();
    settle();
    // This must succeed, or the check after choosing again would prove nothing.
    ASSERT_EQ(QApplication::activeWindow(), widget(k)) << c.name;
    c.choose();
    settle();
    EXPECT_EQ(QApplication::activeWindow(), opened) << c.name;
  }
}

TEST_F(QtInputLesson, MainWindowsShareTheirGeometryAndLayOutTheirControlsInside) {
  start();
  LessonWindow& k = lesson->lessonWindow();
  TasksWindow& t = lesson->tasksWindow();
  WindowWidget* lessonWidget = widget(k);
  // The lesson window is maximised first, so the tasks window has a maximised state to copy.
  lessonWidget->showMaximized();
  settle(300);
  ASSERT_TRUE(lessonWidget->isMaximized());
  auto yes = answerYes();
  k.mnu_Wyprosi.click();
  settle(300);
  WindowWidget* tasksWidget = widget(t);
  EXPECT_TRUE(tasksWidget->isMaximized());
  EXPECT_EQ(tasksWidget->geometry(), lessonWidget->geometry());
  QWidget* client = tasksWidget->centralWidget();
  for (const char* name : {"Text_Un(0)", "Text_Un(3)", "List_Un(0)"}) {
    // geometry() is in the parent's coordinates and is compared with the client area's own rect,
    // so each control must lie wholly inside the client area.
    EXPECT_TRUE(client->rect().contains(child<QWidget>(t, QString::fromLatin1(name))->geometry())) << name;
  }
  // Restored in the tasks window: the lesson window comes back restored too.
  tasksWidget->showNormal();
  settle(300);
  // The restored size is taken from the tasks window, and the lesson window must take it over.
  const QRect normal = tasksWidget->geometry();
  // Leaving through mnu_IzhodN brings the lesson window back, and its geometry is checked against
  // the tasks window's.
  t.mnu_IzhodN.click();
  settle(300);
  EXPECT_FALSE(lessonWidget->isMaximized());
  EXPECT_EQ(lessonWidget->geometry(), normal);
  QWidget* lessonClient = lessonWidget->centralWidget();
  EXPECT_TRUE(lessonClient->rect().contains(child<QWidget>(k, QStringLiteral("Text_U(1)"))->geometry()));
  ExpectInsideScreen(lessonWidget);
}

// Every part of `box` can be brought into view in its window: it lies inside
// each widget around it once the window's scroll bars, if any, are at their
// start (top left corner) and at their end (bottom right corner).
void ExpectWhollyReachable(QWidget* box, const std::string& what) {
  QWidget* window = box->window();
  // Two passes: the first scrolls every visible bar to its start and checks the top-left corner,
  // the second scrolls to the end and checks the bottom-right.
  for (bool end : {false, true}) {
    for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
      if (bar->isVisible()) bar->setValue(end ? bar->maximum() : bar->minimum());
    }
    // Processing events lets the new scroll positions move the widgets before they are measured.
    QCoreApplication::processEvents();
    const QPoint corner = end ? box->rect().bottomRight() : box->rect().topLeft();
    // Every ancestor up to and including the window must contain the corner. The walk stops at the
    // window, so nothing above it is checked.
    for (QWidget* around = box->parentWidget(); around; around = around->parentWidget()) {
      EXPECT_TRUE(around->rect().contains(box->mapTo(around, corner)))
          << what << (end ? ": the bottom right" : ": the top left") << " corner is cut off by "
          << around->metaObject()->className() << " " << around->width() << "x" << around->height();
      if (around == window) break;
    }
  }
}

// Run also with QT_SCALE_FACTOR=2, where a picture at full size is larger than the screen.
TEST_F(QtInputLesson, EveryPictureWindowShowsItsWholePictureInsideTheScreen) {
  start();
  PictureWindow& full = lesson->pictureWindow();
  std::vector<std::pair<std::string, const Picture*>> pictures;
  // Pictures 1 to 17 of Grafika_G, plus Grafika_W(2): 18 pictures in all.
  for (int i = 1; i <= 17; ++i) {
    pictures.emplace_back("Grafika_G(" + std::to_string(i) + ")", lesson->store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), i));
  }
  pictures.emplace_back("Grafika_W(2)", lesson->store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_W"), 2));
  for (const auto& [name, picture] : pictures) {
    ASSERT_NE(picture, nullptr) << name;
    full.ShowFullSize(*picture, {}, 100);
    settle(50);
    ASSERT_TRUE(widget(full)->isVisible()) << name;
    // The window must fit the screen even when the picture, shown at its own size, does not.
    ExpectInsideScreen(widget(full));
    QWidget* box = child<QWidget>(full, QStringLiteral("Grafika_G(0)"));
    EXPECT_EQ(box->size(), QSize(picture->widthPx, picture->heightPx)) << name << ": shown at its own size";
    ExpectWhollyReachable(box, name);
    // The wheel over the picture scrolls it, where it scrolls.
    for (QScrollBar* bar : widget(full)->findChildren<QScrollBar*>()) {
      if (!bar->isVisible() || bar->orientation() != Qt::Vertical) continue;
      bar->setValue(bar->minimum());
      const QPointF at(box->width() / 2.0, 10);
      QWheelEvent down(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
      // The event goes to the picture box, not to the scroll area, so it has to travel from the
      // box to whatever scrolls.
      QApplication::sendEvent(box, &down);
      EXPECT_GT(bar->value(), bar->minimum()) << name << ": the wheel over the picture";
    }
  }
}

// Run also with QT_SCALE_FACTOR=2, where the design sizes exceed the screen.
TEST_F(QtInputLesson, EveryWindowOpensInsideTheScreen) {
  start();
  LessonWindow& k = lesson->lessonWindow();
  ExpectInsideScreen(widget(k));
  k.mnu_Fokus.click();
  k.mnu_Cwqt.click();
  ShowLessonPicture(*lesson, 13);
  k.Picture_Ur_Click();
  settle();
  // The three secondary windows opened above must each be visible and lie inside the screen.
  for (const ui::Window* w : std::initializer_list<const ui::Window*>{&lesson->focusWindow(), &lesson->colourWindow(), &lesson->pictureWindow()}) {
    ASSERT_TRUE(widget(*w)->isVisible()) << w->name().toStdString();
    ExpectInsideScreen(widget(*w));
  }
  auto yes = answerYes();
  k.mnu_Wyprosi.click();
  settle();
  ExpectInsideScreen(widget(lesson->tasksWindow()));
  QWidget* client = widget(lesson->tasksWindow())->centralWidget();
  // The tasks window's answer box must also fit inside its client area.
  EXPECT_TRUE(client->rect().contains(child<QWidget>(lesson->tasksWindow(), QStringLiteral("Text_Un(0)"))->geometry()));
}

// ---- Keyboard and screen readers ----

QStringList TabWalk(QWidget* first, int steps) {
  QStringList visited;
  // The focus widget's name is recorded before each Tab, so the list starts with `first` and holds
  // `steps` names.
  first->setFocus(Qt::TabFocusReason);
  QTest::qWait(50);
  for (int i = 0; i < steps; ++i) {
    visited << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(30);
  }
  return visited;
}

TEST_F(QtInputLesson, TabFollowsTheReadingOrderAndFocusIsVisible) {
  start();
  LessonWindow& k = lesson->lessonWindow();
  widget(k)->activateWindow();
  settle();
  // Four controls and five steps: the fifth name is the first again, which shows that Tab wraps
  // around within the window.
  EXPECT_EQ(TabWalk(child<QWidget>(k, QStringLiteral("Text_U(0)")), 5),
            (QStringList{"Text_U(0)", "List_Ur(0)", "Picture_Ur(0)", "Text_U(1)", "Text_U(0)"}));
  // The focused control has a frame in its own text colour.
  auto* content = child<QPlainTextEdit>(k, QStringLiteral("Text_U(1)"));
  content->setFocus(Qt::TabFocusReason);
  settle();
  QWidget* ring = widget(k)->centralWidget()->findChild<QWidget*>(QStringLiteral("focusRing"));
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->isVisible());
  // The ring and the text box are compared in the same coordinates, and the ring must enclose the
  // box.
  EXPECT_TRUE(ring->geometry().contains(content->geometry()));
  const QImage shot = widget(k)->centralWidget()->grab().toImage();
  // The pixel on the ring's left edge, halfway down, must be drawn in the focused control's text
  // colour.
  EXPECT_EQ(QColor(shot.pixel(ring->geometry().topLeft() + QPoint(0, ring->height() / 2))),
            content->palette().color(QPalette::Text));

  auto yes = answerYes();
  k.mnu_Wyprosi.click();
  settle();
  TasksWindow& t = lesson->tasksWindow();
  // Eight controls and nine steps: the walk wraps back to List_Un(0).
  EXPECT_EQ(TabWalk(child<QWidget>(t, QStringLiteral("List_Un(0)")), 9),
            (QStringList{"List_Un(0)", "Text_Un(1)", "List_Un(1)", "Text_Un(2)", "Text_Un(4)", "Text_Un(3)",
                         "Text_Un(0)", "Picture_Un(0)", "List_Un(0)"}));
  // Tab moves focus through the task list without choosing a task, so the task stays at 1.
  EXPECT_EQ(t.CurrentTask, 1) << "Tab chooses no task";
}

TEST_F(QtInputLesson, F10OpensTheMenuBar) {
  start();
  LessonWindow& k = lesson->lessonWindow();
  WindowWidget* w = widget(k);
  w->activateWindow();
  auto* content = child<QPlainTextEdit>(k, QStringLiteral("Text_U(1)"));
  content->setFocus(Qt::TabFocusReason);
  settle();
  QTest::keyClick(content, Qt::Key_F10);
  settle();
  // A non-null active action means F10 has put the menu bar into keyboard mode.
  ASSERT_NE(w->menuBar()->activeAction(), nullptr);
  EXPECT_EQ(w->menuBar()->activeAction()->text(), QStringLiteral("Изход"));
  // Right moves to the next top-level menu.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  settle();
  ASSERT_NE(w->menuBar()->activeAction(), nullptr);
  EXPECT_EQ(w->menuBar()->activeAction()->text(), QStringLiteral("Фокус"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  // Escape leaves the menu bar and returns focus to the control that had it before F10.
  EXPECT_EQ(QApplication::focusWidget(), content) << "Escape gives the focus back";
  QTest::keyClick(content, Qt::Key_F10);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  // F10, Right and Return with no settling in between must still trigger the second top-level
  // entry.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_TRUE(lesson->focusWindow().visible());
}

TEST_F(QtInputLesson, EveryControlThatTakesFocusOrShowsSomethingHasAnAccessibleName) {
  start();
  LessonWindow& k = lesson->lessonWindow();
  k.mnu_Fokus.click();
  k.mnu_Cwqt.click();
  auto yes = answerYes();
  k.mnu_Wyprosi.click();
  settle();
  // The four windows opened above.
  for (const ui::Window* window : std::initializer_list<const ui::Window*>{
           &k, &lesson->tasksWindow(), &lesson->focusWindow(), &lesson->colourWindow()}) {
    for (const ui::Control* control : window->controls()) {
      const auto* label = dynamic_cast<const ui::Label*>(control);
      const bool caption = label && !label->caption().trimmed().isEmpty();
      // Controls with no visible caption and no tooltip only draw and are skipped; every other
      // control must have an accessible name.
      if (!caption && control->tooltip().trimmed().isEmpty()) continue;  // the ribbons and their backgrounds
      QWidget* shown = child<QWidget>(*window, control->name());
      EXPECT_FALSE(shown->accessibleName().isEmpty()) << control->name().toStdString();
    }
  }
  EXPECT_EQ(child<QWidget>(k, QStringLiteral("Label_U(0)"))->accessibleName(), QStringLiteral("План"));
  // What a screen reader is told: the name says what a control is, the role what kind it is.
  const auto accessible = [&](const ui::Window& w, const char* name) {
    return QAccessible::queryAccessibleInterface(child<QWidget>(w, QString::fromLatin1(name)));
  };
  EXPECT_EQ(accessible(k, "Label_U(1)")->text(QAccessible::Name), QStringLiteral("Преминат материал от плана"));
  QAccessibleInterface* time = accessible(lesson->tasksWindow(), "Chasownik_Label(0)");
  const QString seconds = lesson->tasksWindow().Chasownik_Label0.caption();
  // The name carries the seconds only when the caption has them; an empty caption gives the bare
  // name.
  EXPECT_EQ(time->text(QAccessible::Name),
            seconds.isEmpty() ? QStringLiteral("Оставащо време") : QStringLiteral("Оставащо време: ") + seconds);
  EXPECT_EQ(accessible(lesson->focusWindow(), "Obsho_Pole")->text(QAccessible::Name), QStringLiteral("Текст в едър шрифт"));
  // The content box is named by what it is; its hint stays the description.
  QAccessibleInterface* content = accessible(k, "Text_U(1)");
  EXPECT_EQ(content->text(QAccessible::Name), QStringLiteral("Съдържание на точката от плана"));
  EXPECT_TRUE(content->text(QAccessible::Description).contains(QStringLiteral("Имате ограничено време")));
  for (int i = 0; i < 4; ++i) {
    // The QByteArray outlives the call that uses constData(), so the pointer stays valid.
    const QByteArray name = QStringLiteral("Option1(%1)").arg(i).toLatin1();
    EXPECT_EQ(accessible(lesson->colourWindow(), name.constData())->role(), QAccessible::RadioButton) << i;
  }
  // A picture is shown first, so the box is checked holding a real picture.
  ShowLessonPicture(*lesson, 14);
  QAccessibleInterface* picture = accessible(k, "Picture_Ur(0)");
  EXPECT_EQ(picture->role(), QAccessible::Graphic);
  EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Метод на Гаус"));
  EXPECT_EQ(child<QWidget>(lesson->tasksWindow(), QStringLiteral("Text_Un(0)"))->accessibleName(),
            QStringLiteral("В това поле се въвежда от обучавания отговора на поставения въпрос/задача"));
}

// What a screen reader is told of a window's client area: its children.
QList<QAccessibleInterface*> AccessibleChildren(QWidget* client) {
  QList<QAccessibleInterface*> children;
  QAccessibleInterface* area = QAccessible::queryAccessibleInterface(client);
  for (int i = 0; i < area->childCount(); ++i) {
    QAccessibleInterface* c = area->child(i);
    // The area must report each child at the index it was fetched from.
    EXPECT_EQ(area->indexOfChild(c), i);
    children << c;
  }
  return children;
}

// Each ribbon is one progress bar with its name and value; its other
// coloured part and the focus ring only draw and are not in the tree.
TEST_F(QtInputLesson, RibbonsReadAsProgressBarsAndNothingUnnamedFillsTheTree) {
  ConfigSettings s;
  // Every flag on, every time 600, every level 1.
  s.flags.fill(1);
  s.times.fill(600);
  s.levels.fill(1);
  s.pointTimes.fill(100);  // a second for each character of the point
  startWith(s);
  LessonWindow& k = lesson->lessonWindow();
  // The timer is stopped, so only the explicit PointTimerStep calls below count down.
  k.Timer1.setEnabled(false);  // the test counts the seconds
  k.List_Ur0.clickedByUser(0);
  // PointSeconds[1] after choosing the point gives its full time.
  const int full = k.PointSeconds[1];
  // More than two seconds are needed, so two steps leave a value that is still positive.
  ASSERT_GT(full, 2);
  // Two steps leave full - 2. For full = 30, the value is 28 on a range of 0 to 30, read as 28 of
  // 30 seconds.
  k.PointTimerStep();
  k.PointTimerStep();
  settle(50);
  const auto accessible = [&](const char* name) {
    return QAccessible::queryAccessibleInterface(child<QWidget>(k, QString::fromLatin1(name)));
  };
  QAccessibleInterface* point = accessible("Shape_Lenta(0)");
  EXPECT_EQ(point->role(), QAccessible::ProgressBar);
  EXPECT_EQ(point->text(QAccessible::Name), QStringLiteral("Оставащо време за точката от плана"));
  ASSERT_NE(point->valueInterface(), nullptr);
  EXPECT_EQ(point->valueInterface()->currentValue().toInt(), full - 2);
  EXPECT_EQ(point->valueInterface()->minimumValue().toInt(), 0);
  EXPECT_EQ(point->valueInterface()->maximumValue().toInt(), full);
  EXPECT_EQ(point->text(QAccessible::Value), QStringLiteral("остават %1 от %2 секунди").arg(full - 2).arg(full));

  while (k.PointSeconds[1] > 0) k.PointTimerStep();
  settle(50);
  QAccessibleInterface* plan = accessible("Shape_Lenta(3)");
  EXPECT_EQ(plan->role(), QAccessible::ProgressBar);
  EXPECT_EQ(plan->text(QAccessible::Name), QStringLiteral("Преминати точки от плана"));
  ASSERT_NE(plan->valueInterface(), nullptr);
  EXPECT_EQ(plan->valueInterface()->currentValue().toInt(), 1);
  EXPECT_EQ(plan->valueInterface()->maximumValue().toInt(), k.PlanPoints);
  EXPECT_EQ(plan->text(QAccessible::Value), QStringLiteral("преминати 1 от %1 точки").arg(k.PlanPoints));

  // The ring is made visible, so its absence from the tree below is not just because it is hidden.
  child<QWidget>(k, QStringLiteral("List_Ur(0)"))->setFocus(Qt::TabFocusReason);  // the focus ring is drawn
  settle(50);
  ASSERT_TRUE(widget(k)->centralWidget()->findChild<QWidget*>(QStringLiteral("focusRing"))->isVisible());
  QStringList listed;
  for (QAccessibleInterface* c : AccessibleChildren(widget(k)->centralWidget())) {
    listed << c->object()->objectName();
    // An unnamed child in the client role is a plain filler that a screen reader would announce
    // with nothing to say.
    EXPECT_FALSE(c->role() == QAccessible::Client && c->text(QAccessible::Name).isEmpty())
        << "an unnamed filler: " << c->object()->objectName().toStdString();
  }
  for (const char* shown : {"Shape_Lenta(0)", "Shape_Lenta(3)", "List_Ur(0)", "Text_U(1)"}) {
    EXPECT_TRUE(listed.contains(QString::fromLatin1(shown))) << shown;
  }
  for (const char* drawn : {"Shape_Lenta(1)", "Shape_Lenta(2)", "focusRing"}) {
    EXPECT_FALSE(listed.contains(QString::fromLatin1(drawn))) << drawn;
  }
}

// The time left is read with its name; a picture box without a picture is
// named by what it is, not by its long hint.
TEST_F(QtInputLesson, TheTimeLeftIsInItsNameAndAnEmptyPictureBoxIsNamed) {
  start();
  auto yes = answerYes();
  LessonWindow& k = lesson->lessonWindow();
  k.mnu_Wyprosi.click();
  settle();
  TasksWindow& t = lesson->tasksWindow();
  // The timer is stopped, and its handler is called by hand, so the caption changes only when the
  // test says so.
  t.Timer_n.setEnabled(false);
  t.Timer_n_Timer();
  const QString seconds = t.Chasownik_Label0.caption();
  ASSERT_FALSE(seconds.isEmpty());
  QAccessibleInterface* time = QAccessible::queryAccessibleInterface(child<QWidget>(t, QStringLiteral("Chasownik_Label(0)")));
  EXPECT_EQ(time->text(QAccessible::Name), QStringLiteral("Оставащо време: ") + seconds);
  // Ten more ticks must change the caption, and the name must follow the current caption rather
  // than keep the first one.
  for (int i = 0; i < 10; ++i) t.Timer_n_Timer();
  EXPECT_NE(t.Chasownik_Label0.caption(), seconds);
  EXPECT_EQ(time->text(QAccessible::Name), QStringLiteral("Оставащо време: ") + t.Chasownik_Label0.caption());

  ShowLessonPicture(*lesson, 14);
  // The full-size window is opened, so its picture box exists for the loop below.
  k.Picture_Ur_Click();
  settle();
  const struct {
    ui::Window& window;
    ui::PictureBox& box;
    const char* name;
  } boxes[] = {{k, k.Picture_Ur0, "Илюстрация към урока"},
               {t, t.Picture_Un0, "Илюстрация към термина или задачата"},
               {lesson->pictureWindow(), lesson->pictureWindow().Grafika_G0, "Илюстрация в пълен размер"}};
  for (const auto& b : boxes) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(child<QWidget>(b.window, b.box.name()));
    // With a picture in the box, the box takes that picture's name.
    b.box.setPicture(lesson->store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), 13));
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Видове матрици")) << b.name;
    // With the picture removed, the box keeps the graphic role, takes its fixed name, and keeps
    // its trimmed tooltip as the description.
    b.box.setPicture(nullptr);
    EXPECT_EQ(box->role(), QAccessible::Graphic) << b.name << ": an image, if an empty one";
    EXPECT_EQ(box->text(QAccessible::Name), QString::fromUtf8(b.name));
    EXPECT_EQ(box->text(QAccessible::Description), b.box.tooltip().trimmed()) << b.name;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads QT_QPA_PLATFORM when the application object is built, so the variable must be set
  // before anything creates one. Every window then opens offscreen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunQtTests(argc, argv);
}
