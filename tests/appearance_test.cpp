// The colour window and the appearance it applies to the lesson windows.
#include "appearance/colour_window.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <gtest/gtest.h>

namespace {

// Starts a lesson with three installed fonts and reaches its lesson and tasks windows; the colour
// window's record holds the font name in row 1, the size in row 2, and four rows per colour from
// row 3: the colour's code, then its three slider values.
class AppearanceTest : public testing::Test {
 protected:
  LessonFixture f;
  LessonWindow* k = nullptr;
  TasksWindow* t = nullptr;

  void SetUp() override {
    f.platform.fonts = {QStringLiteral("Times New Roman"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
    f.writeConfig({7});
    f.start();
    k = &f.lesson->lessonWindow();
    t = &f.lesson->tasksWindow();
  }
  RowList& record() { return f.lesson->store().list(Holder::Kavro_n, QStringLiteral("List_Un(2)")); }
  // The record's rows from first to last, both included.
  QStringList rows(int first, int last) {
    QStringList out;
    for (int i = first; i <= last; ++i) out << record().row(i);
    return out;
  }
};

TEST_F(AppearanceTest, LoadingFromTheInitialRecord) {
  ColourWindow& c = f.lesson->colourWindow();
  EXPECT_EQ(c.Slider1[0].value(), 128);
  EXPECT_EQ(c.Slider1[1].value(), 0);
  EXPECT_EQ(c.Slider1[2].value(), 0);
  // The font list comes sorted, whatever order the platform gives.
  EXPECT_EQ(c.List_font[0].rows().rows(), (QStringList{"Arial", "DejaVu Sans", "Times New Roman"}));
  EXPECT_EQ(c.List_font[0].row(c.List_font[0].selected()), QStringLiteral("Times New Roman"));
  EXPECT_EQ(c.List_font[1].row(c.List_font[1].selected()), QStringLiteral("12"));
  EXPECT_EQ(c.picColor.backColour(), 128);
  EXPECT_EQ(c.Option1[0].backColour(), 128);
  EXPECT_EQ(c.Text_Cv0.backColour(), 32768);
  EXPECT_EQ(c.Text_Cv0.foreColour(), 8);
  EXPECT_EQ(c.Text_Cv0.font().name, QStringLiteral("Times New Roman"));
  EXPECT_TRUE(c.Option1[0].checked());
  EXPECT_EQ(c.Label_ST[0].caption(), QStringLiteral("R"));
  EXPECT_EQ(c.Label_Cv[3].caption(), QStringLiteral("Цвят"));
  // The window's own background is 8421504, /H808080 in the code label's form.
  EXPECT_EQ(c.backColour(), 8421504);
  EXPECT_EQ(rows(3, 18), (QStringList{"128", "128", "0", "0", "32768", "0", "128", "0", "8", "8", "0", "0", "192",
                                      "192", "0", "0"}));
}

TEST_F(AppearanceTest, SelectingAColourSetsTheSlidersAndTheCode) {
  ColourWindow& c = f.lesson->colourWindow();
  // A click by the user on a colour puts its three values on the sliders and unchecks the colour
  // chosen before.
  c.Option1[1].clickedByUser();
  EXPECT_EQ(c.Slider1[0].value(), 0);
  EXPECT_EQ(c.Slider1[1].value(), 128);
  EXPECT_EQ(c.Label_Cv[3].caption(), QStringLiteral("Цвят в 10/16-тичен код = 32768 /H8000"));
  EXPECT_EQ(c.Text_Cv0.backColour(), 32768);
  EXPECT_EQ(c.Label_ST[1].caption(), QStringLiteral("128"));
  EXPECT_FALSE(c.Option1[0].checked());
  c.Option1[0].clickedByUser();
  c.Slider1[0].scrolledByUser(128);
  c.Slider1[1].scrolledByUser(128);
  c.Slider1[2].scrolledByUser(128);
  // The code is slider 0 + 256·slider 1 + 65536·slider 2: 128 + 32768 + 8388608 = 8421504.
  EXPECT_EQ(c.Label_Cv[3].caption(), QStringLiteral("Цвят в 10/16-тичен код = 8421504 /H808080"));
  EXPECT_EQ(c.backColour(), 8421504);
  for (int j = 0; j < 3; ++j) c.Slider1[j].scrolledByUser(0);
  EXPECT_EQ(c.Label_Cv[3].caption(), QStringLiteral("Цвят в 10/16-тичен код = 0 /H0"));
}

TEST_F(AppearanceTest, MovingASliderWritesOnlyItsColour) {
  ColourWindow& c = f.lesson->colourWindow();
  c.Option1[3].clickedByUser();
  const QStringList before = rows(3, 14);
  // Only the chosen colour's code row (15) and the moved slider's row (18) change: 192 + 255·65536
  // = 16711872.
  c.Slider1[2].scrolledByUser(255);
  EXPECT_EQ(record().row(18), QStringLiteral("255"));
  EXPECT_EQ(record().row(15), QString::number(192 + 16711680));
  EXPECT_EQ(rows(3, 14), before);
  EXPECT_EQ(c.Option1[3].backColour(), 192 + 16711680);
  // Setting a slider from the program writes nothing.
  c.Slider1[0].setValue(7);
  EXPECT_EQ(record().row(16), QStringLiteral("192"));
}

TEST_F(AppearanceTest, CapturedSystemColourSplitsIntoItsLowBytes) {
  k->mnu_Cwqt.click();
  ColourWindow& c = f.lesson->colourWindow();
  // The captured colour keeps its system code in row 11 while its low bytes fill rows 12 to 14.
  EXPECT_EQ(record().row(11), QString::number(ui::kSysWindowText));
  EXPECT_EQ(rows(12, 14), (QStringList{"8", "0", "0"}));
  c.Option1[2].clickedByUser();
  EXPECT_EQ(c.Slider1[0].value(), 8);
  EXPECT_EQ(c.Text_Cv0.foreColour(), 8);
  EXPECT_EQ(record().row(11), QString::number(ui::kSysWindowText)) << "kept until a slider moves";
  c.Slider1[1].scrolledByUser(1);
  // Moving slider 1 to 1 recomputes the code from the sliders: 8 + 256·1 = 264.
  EXPECT_EQ(record().row(11), QString::number(8 + 256));
}

TEST_F(AppearanceTest, FractionalSizeSelectsNothingUntilASizeIsChosen) {
  record().setRow(2, QStringLiteral("9.75"));
  ColourWindow& c = f.lesson->colourWindow();
  EXPECT_EQ(c.Text_Cv0.font().size, 9.75);
  // 9.75 is not in the size list, so nothing is selected, yet the text shows that size.
  EXPECT_EQ(c.List_font[1].selected(), -1);
  c.List_font[1].clickedByUser(2);
  // Clicking the third size stores 10.
  EXPECT_EQ(record().row(2), QStringLiteral("10"));
}

// With the platform drawing each size half a point larger, the stored size is the drawn size
// rounded half to even: 10.5 gives 10, 11.5 gives 12.
TEST_F(AppearanceTest, EffectiveSizesWithAHalfRoundToEven) {
  ColourWindow& c = f.lesson->colourWindow();
  f.platform.sizeAdjustment = 0.5;
  c.List_font[1].clickedByUser(2);  // 10 drawn as 10.5
  EXPECT_EQ(record().row(2), QStringLiteral("10"));
  c.List_font[1].clickedByUser(3);  // 11 drawn as 11.5
  EXPECT_EQ(record().row(2), QStringLiteral("12"));
}

TEST_F(AppearanceTest, MissingFontSelectsTheSubstitute) {
  // In this test a font the platform lacks is replaced by Times New Roman in both the list and the
  // record.
  record().setRow(1, QStringLiteral("Несъществуващ шрифт"));
  ColourWindow& c = f.lesson->colourWindow();
  EXPECT_EQ(c.List_font[0].row(c.List_font[0].selected()), QStringLiteral("Times New Roman"));
  EXPECT_EQ(record().row(1), QStringLiteral("Times New Roman"));
}

TEST_F(AppearanceTest, SaveWithoutChangesAppliesTheMainWindowsLook) {
  k->mnu_Cwqt.click();
  f.lesson->colourWindow().mnu_zapis.click();
  // Saving closes the colour window and paints the tasks and focus windows with the record's
  // colours.
  EXPECT_FALSE(f.lesson->colourWindowLoaded());
  EXPECT_EQ(t->backColour(), 128);
  EXPECT_EQ(f.lesson->focusWindow().backColour(), 128);
  EXPECT_EQ(t->Picture_Un0.backColour(), 128);
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(t->Text_Un[i].backColour(), 32768) << i;
    EXPECT_EQ(t->Text_Un[i].foreColour(), ui::kSysWindowText) << i;
    EXPECT_EQ(t->Text_Un[i].font(), (ui::Font{QStringLiteral("Times New Roman"), 12})) << i;
  }
  EXPECT_EQ(f.lesson->focusWindow().Obsho_Pole.font().size, 10) << "the focus text keeps its own size";
  EXPECT_EQ(t->Text_Un[5].backColour(), ui::kSysWindowBackground) << "the hidden copy buffer is not painted";
}

TEST_F(AppearanceTest, SaveAfterChangingTheWindowColour) {
  k->mnu_Cwqt.click();
  ColourWindow& c = f.lesson->colourWindow();
  c.Slider1[2].scrolledByUser(100);
  // Slider 2 weighs 65536, added to the 128 the window colour already has on slider 0.
  const ui::Colour colour = 128 + 65536 * 100;
  c.mnu_zapis.click();
  for (const ui::Window* w : std::initializer_list<const ui::Window*>{k, t, &f.lesson->focusWindow()}) {
    EXPECT_EQ(w->backColour(), colour) << w->name().toStdString();
  }
  EXPECT_EQ(k->Label_U[1].backColour(), colour);
  EXPECT_EQ(k->Label_U[2].backColour(), colour);
  EXPECT_EQ(k->Picture_Ur0.backColour(), colour);
  EXPECT_EQ(t->Picture_Un0.backColour(), colour);
  // Elements that take another colour keep it: 192 and 32768 are the codes of colours 3 and 1 in
  // the record.
  EXPECT_EQ(k->Label_U[3].backColour(), 192);
  EXPECT_EQ(k->Text_U[1].backColour(), 32768);
}

TEST_F(AppearanceTest, CancelAppliesNothingButLeavesTheRecordChanged) {
  k->mnu_Cwqt.click();
  ColourWindow& c = f.lesson->colourWindow();
  c.Option1[1].clickedByUser();
  c.Slider1[0].scrolledByUser(200);
  c.List_font[0].clickedByUser(0);  // Arial
  // Cancel closes the window without painting anything, but rows already written, such as the
  // font, stay.
  c.mnu_Otkaz.click();
  EXPECT_FALSE(f.lesson->colourWindowLoaded());
  EXPECT_EQ(k->Text_U[1].backColour(), 32768);
  EXPECT_EQ(t->Text_Un[4].backColour(), 32768);
  EXPECT_EQ(record().row(1), QStringLiteral("Arial"));
  // The next focus change in the tasks window uses the unsaved background.
  t->Text_Un[0].onGotFocus();
  // Colour 1 had 128 on slider 1; with 200 on slider 0 that is 200 + 256·128 = 32968.
  EXPECT_EQ(t->Text_Un[4].backColour(), 200 + 256 * 128);
}

TEST_F(AppearanceTest, ChoosingTheMenuAgainRefreshesWithoutReloading) {
  k->mnu_Cwqt.click();
  ColourWindow& c = f.lesson->colourWindow();
  c.Slider1[0].scrolledByUser(10);
  EXPECT_EQ(record().row(3), QStringLiteral("10"));
  // Choosing the menu again keeps the same window and rewrites the code in row 3 from the lesson
  // window, while the slider and row 4 stay at 10.
  k->mnu_Cwqt.click();
  EXPECT_EQ(&f.lesson->colourWindow(), &c);
  EXPECT_EQ(record().row(3), QStringLiteral("128"));
  EXPECT_EQ(c.Slider1[0].value(), 10);
  EXPECT_EQ(record().row(4), QStringLiteral("10"));
}

TEST_F(AppearanceTest, CapturedFractionalSizeIsAppliedUnchanged) {
  k->Text_U[0].setFontSize(9.75);
  k->mnu_Cwqt.click();
  // A captured 9.75 is written as it is and reaches the tasks window unrounded after saving.
  EXPECT_EQ(record().row(2), QStringLiteral("9.75"));
  f.lesson->colourWindow().mnu_zapis.click();
  EXPECT_EQ(t->Text_Un[2].font().size, 9.75);
}

}  // namespace
