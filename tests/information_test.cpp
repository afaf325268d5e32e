// The lesson window's information and authors menus, the full-size picture,
// the pop-up menu, the focus view and the way into the tasks window.
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/level_window.h"
#include "lesson_window/picture_window.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <gtest/gtest.h>

namespace {

// Each test writes a configuration that lists every number from 1 to 26, then starts the lesson; k
// points at the lesson window owned by f.lesson.
class LessonMenus : public testing::Test {
 protected:
  LessonFixture f;
  LessonWindow* k = nullptr;
  void SetUp() override {
    std::vector<int> all;
    for (int i = 1; i <= 26; ++i) all.push_back(i);
    f.writeConfig(all);
    f.start();
    k = &f.lesson->lessonWindow();
  }
  // Reads the running lesson's own store, so the checks see the rows and texts the lesson has
  // written into it.
  const LessonStore& store() { return f.lesson->store(); }
};

// Clicking row 1 first puts a picture in the box. Each of the nine information items then shows
// the Dopyln_M text of the same index, while the picture object and PictureIndex 13 stay
// unchanged.
TEST_F(LessonMenus, InformationItemsShowTheirTextsAndKeepThePicture) {
  k->List_Ur0.clickedByUser(1);
  const Picture* shown = k->Picture_Ur0.picture();
  for (int i = 1; i <= 9; ++i) {
    k->Sydyrv_pla[i].click();
    EXPECT_EQ(k->Text_U[1].text(), store().text(Holder::Kavro_Dis, QStringLiteral("Dopyln_M"), i)) << i;
    EXPECT_EQ(k->Picture_Ur0.picture(), shown) << "no picture for the additional material";
    EXPECT_EQ(k->PictureIndex, 13);
  }
}

// Sponsor item 1 shows Grafika_W picture 2. The later information item changes only the text, so
// clicking the picture still enlarges picture 2. The enlarged image is 181 by 194 times 15, and
// the window adds 100 in each direction. Sponsor item 3 changes the text but keeps PictureIndex 2.
TEST_F(LessonMenus, SponsorShowsItsPictureWhichCanBeEnlarged) {
  k->awtori[1].click();
  EXPECT_EQ(k->Text_U[1].text(), store().text(Holder::Kavro_Dis, QStringLiteral("Reklama_Par"), 1));
  EXPECT_EQ(k->Picture_Ur0.picture(), store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_W"), 2));
  EXPECT_EQ(k->PictureIndex, 2);
  EXPECT_EQ(k->PictureSource, 2);
  k->Sydyrv_pla[4].click();
  k->Picture_Ur0.onClick();
  PictureWindow& full = f.lesson->pictureWindow();
  EXPECT_TRUE(full.visible());
  EXPECT_EQ(full.Grafika_G0.picture(), store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_W"), 2));
  EXPECT_EQ(full.Grafika_G0.geometry().width, 181 * 15);
  EXPECT_EQ(full.Grafika_G0.geometry().height, 194 * 15);
  EXPECT_EQ(full.outerWidth(), 181 * 15 + 100);
  EXPECT_EQ(full.outerHeight(), 194 * 15 + 100);
  k->awtori[3].click();
  EXPECT_EQ(k->Text_U[1].text(), store().text(Holder::Kavro_Dis, QStringLiteral("Reklama_Par"), 3));
  EXPECT_EQ(k->PictureIndex, 2) << "only the sponsor item changes the picture";
}

// With no picture shown, a click opens nothing. A box one unit larger than 181×15 by 194×15 shows
// the picture whole. A width exactly equal to the picture's is not larger, so that click enlarges
// it.
TEST_F(LessonMenus, PictureClickWithoutPictureOrWhenItFitsDoesNothing) {
  k->Picture_Ur0.onClick();
  EXPECT_FALSE(f.lesson->pictureWindow().visible());
  // A box larger than the picture in both directions shows it whole.
  k->awtori[1].click();
  k->Picture_Ur0.setGeometry({150, 2520, 181 * 15 + 1, 194 * 15 + 1});
  k->Picture_Ur0.onClick();
  EXPECT_FALSE(f.lesson->pictureWindow().visible());
  // As wide as the picture but higher: still enlarged (both must be larger).
  k->Picture_Ur0.setGeometry({150, 2520, 181 * 15, 194 * 15 + 1});
  k->Picture_Ur0.onClick();
  EXPECT_TRUE(f.lesson->pictureWindow().visible());
}

// popupChoice scripts the test platform's menu answer, and choice 5 shows Dopyln_M text 5. Button
// 2 pops up the menu and adds one clipboard clear; button 1 pops up nothing, so the popup count
// stays at 1.
TEST_F(LessonMenus, RightClickPopsUpTheInformationMenuAndEmptiesTheClipboard) {
  f.platform.popupChoice = 5;
  const int clears = f.platform.clipboardClears;
  k->onMouseDown(2, 100, 100);
  EXPECT_EQ(f.platform.popups, std::vector<QString>{QStringLiteral("Kavro: mnu_Sydyrv_plan")});
  EXPECT_EQ(k->Text_U[1].text(), store().text(Holder::Kavro_Dis, QStringLiteral("Dopyln_M"), 5));
  EXPECT_EQ(f.platform.clipboardClears, clears + 1);
  k->onMouseDown(1, 100, 100);
  EXPECT_EQ(f.platform.popups.size(), 1u);
}

// The hand-over hides the lesson window and stops Timer1 while the tasks window's Timer_n runs.
// List_Ur(1) row 2 reads "0", matching the selected list index 0 for task 1. Leaving and entering
// again keeps that selection.
TEST_F(LessonMenus, TasksAndDictionaryHandsOverToTheTasksWindow) {
  k->mnu_Wyprosi.click();
  TasksWindow& t = f.lesson->tasksWindow();
  EXPECT_FALSE(k->visible());
  EXPECT_FALSE(k->Timer1.enabled());
  EXPECT_TRUE(t.visible());
  EXPECT_TRUE(t.Timer_n.enabled());
  EXPECT_EQ(t.List_Un[1].selected(), 0);
  EXPECT_EQ(t.CurrentTask, 1);
  EXPECT_EQ(store().list(Holder::Kavro, QStringLiteral("List_Ur(1)")).row(2), QStringLiteral("0"));
  // Task 1's countdown started at its full configured time.
  EXPECT_EQ(t.RemainingSeconds, 300);
  EXPECT_TRUE(t.Text_Un[2].text().contains(QStringLiteral("Пример:")));
  // Back to the lesson and in again: the task stays selected.
  t.mnu_IzhodN.click();
  EXPECT_TRUE(k->visible());
  EXPECT_TRUE(k->Timer1.enabled());
  k->mnu_Wyprosi.click();
  EXPECT_EQ(t.List_Un[1].selected(), 0);
}

// Font list index 15 gives size 40. Row 4 of List_Ur(1) keeps the size and row 5 keeps the index,
// so a newly loaded focus window (a different object) starts at 40 with 15 selected.
TEST_F(LessonMenus, FocusShowsTheContentReadOnlyInTheRememberedSize) {
  k->List_Ur0.clickedByUser(0);
  k->mnu_Fokus.click();
  FocusWindow& focus = f.lesson->focusWindow();
  EXPECT_TRUE(focus.visible());
  EXPECT_TRUE(k->visible()) << "the lesson window stays usable";
  EXPECT_EQ(focus.Obsho_Pole.text(), k->Text_U[1].text());
  EXPECT_TRUE(focus.Obsho_Pole.locked());
  EXPECT_EQ(focus.Obsho_Pole.font().size, 10);  // remembered index 0
  EXPECT_EQ(store().list(Holder::Kavro, QStringLiteral("List_Ur(1)")).row(4), QStringLiteral("10"));
  focus.List_font.clickedByUser(15);
  EXPECT_EQ(focus.Obsho_Pole.font().size, 40);
  EXPECT_EQ(store().list(Holder::Kavro, QStringLiteral("List_Ur(1)")).row(4), QStringLiteral("40"));
  EXPECT_EQ(store().list(Holder::Kavro, QStringLiteral("List_Ur(1)")).row(5), QStringLiteral("15"));
  // Closed with its close box and opened again: still size 40.
  focus.closeRequested();
  EXPECT_FALSE(f.lesson->focusWindowLoaded());
  k->mnu_Fokus.click();
  FocusWindow& again = f.lesson->focusWindow();
  EXPECT_NE(&again, &focus);
  EXPECT_EQ(again.Obsho_Pole.font().size, 40);
  EXPECT_EQ(again.List_font.selected(), 15);
}

TEST_F(LessonMenus, FocusOfThePlaceholderShowsThePlaceholder) {
  k->mnu_Fokus.click();
  EXPECT_EQ(f.lesson->focusWindow().Obsho_Pole.text(), QStringLiteral("Съдържание на избраната точка/подточка от урока\r\n"));
}

// After the first resize the text box is 9690 wide, and its height is the fourth argument, 6600,
// minus four list heights. With a fourth argument of only 1200, the height keeps 6600 minus four
// list heights and the left edge stays at 120.
TEST_F(LessonMenus, FocusTextFollowsTheWindowSize) {
  FocusWindow& focus = f.lesson->focusWindow();
  const int listHeight = focus.List_font.geometry().height;
  focus.resized(10000, 6000, 10200, 6600);
  EXPECT_EQ(focus.Obsho_Pole.geometry().width, 9690);
  EXPECT_EQ(focus.Obsho_Pole.geometry().height, 6600 - 4 * listHeight);
  // Below four list heights the height stays as it was.
  focus.resized(3000, 1000, 3200, 1200);
  EXPECT_EQ(focus.Obsho_Pole.geometry().height, 6600 - 4 * listHeight);
  EXPECT_EQ(focus.Obsho_Pole.geometry().left, 120);
}

}  // namespace
