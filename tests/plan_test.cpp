// Plan navigation and the plan timer with its ribbons.
#include "lesson_window/lesson_window.h"
#include "tasks_window/tasks_window.h"
#include "store/parse_number.h"
#include "test_platform.h"

#include <gtest/gtest.h>

namespace {

class PlanTest : public testing::Test {
 protected:
  // Owns the lesson. Its configuration is written with writeConfig before start() or make() builds
  // it.
  LessonFixture f;
  // Null until startWith() runs; tests that build the lesson by hand set it themselves.
  LessonWindow* k = nullptr;

  void startWith(const std::vector<int>& flags) {
    f.writeConfig(flags);
    f.start();
    k = &f.lesson->lessonWindow();
  }
  // Rows are zero-based; row r shows point r + 1, whose entries live at index r + 1 of
  // PointSeconds and PointViewed.
  void clickPoint(int row) { k->List_Ur0.clickedByUser(row); }
  // Ten ticks make one second: 30 ticks take 3 from a point's time in
  // FullTimeOnEveryVisitOrTheRemainingTime.
  void seconds(int n) {
    for (int i = 0; i < 10 * n; ++i) k->Timer1.tick();
  }
  QString text(int field) { return f.lesson->store().text(Holder::Kavro_Dis, QStringLiteral("Podtochki"), field); }
  const Picture* picture(int n) { return f.lesson->store().picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), n); }
};

// Row 1 is point 2: it shows text field 2 and picture 13, and PointSeconds[0] records the running
// point.
TEST_F(PlanTest, ClickShowsTheTextAndPictureAndArmsTheTime) {
  startWith({10, 13, 17, 19});
  clickPoint(1);
  EXPECT_EQ(k->Text_U[1].text(), text(2));
  EXPECT_EQ(k->Picture_Ur0.picture(), picture(13));
  EXPECT_EQ(k->PictureIndex, 13);
  EXPECT_EQ(k->PictureSource, 1);
  EXPECT_EQ(k->PointSeconds[0], 2);
  // Viewing time from the configuration: 1/100 s a character + 2 s.
  EXPECT_EQ(k->PointSeconds[2], static_cast<int>(RoundHalfEven(text(2).size() / 100.0 + 2)));
  EXPECT_EQ(k->PointSteps, k->PointSeconds[2]);
  clickPoint(0);
  EXPECT_EQ(k->Text_U[1].text(), text(1));
  EXPECT_EQ(k->Picture_Ur0.picture(), nullptr);
  EXPECT_EQ(k->PictureIndex, 0);
  // Point 1 has no picture, so the picture is cleared and PictureIndex becomes 0, while
  // PictureSource keeps its earlier value.
  EXPECT_EQ(k->PictureSource, 1);  // unchanged by a point without a picture
}

// Without flag 10 the material is locked: the text shows the lock message and no point time
// starts.
TEST_F(PlanTest, LockedMaterialIgnoresClicks) {
  startWith({17});
  k->List_Ur0.select(1);  // should a click reach the handler all the same
  EXPECT_EQ(k->Text_U[1].text(), QStringLiteral("Достъпът до учебния материал е забранен!"));
  EXPECT_EQ(k->PointSeconds[0], 0);
}

TEST_F(PlanTest, TheLastMatchingPlanRowWins) {
  f.writeConfig({10, 17});
  Lesson& lesson = f.make();
  // Changed before Start so the plan it loads has a later row matching what row 1 shows; that
  // row's text, field 3, is the one shown.
  lesson.store().list(Holder::Kavro_Dis, QStringLiteral("Plan_Kavro(0)")).setRow(3, QStringLiteral("003 2. Видове матрици"));
  lesson.Start();
  k = &lesson.lessonWindow();
  clickPoint(1);
  EXPECT_EQ(k->Text_U[1].text(), text(3));
}

TEST_F(PlanTest, UnmatchedRowKeepsTheTextAndShowsThePictureOfRow0) {
  startWith({10, 17});
  // Row 0 of Spi_GR(3) names the picture shown when no plan row matches; here it is picture 4.
  f.lesson->store().list(Holder::Kavro_Gra, QStringLiteral("Spi_GR(3)")).setRow(0, QStringLiteral("4"));
  k->List_Ur0.setRow(0, QStringLiteral("няма такава точка"));
  const QString before = k->Text_U[1].text();
  clickPoint(0);
  EXPECT_EQ(k->Text_U[1].text(), before);
  EXPECT_EQ(k->Picture_Ur0.picture(), picture(4));
}

TEST_F(PlanTest, PlanLocksWhileTheTimeRunsAndOpensWhenItEnds) {
  startWith({10});
  clickPoint(0);  // point 1: 888-odd characters, 10 or so seconds
  const int t = k->PointSeconds[1];
  ASSERT_GT(t, 2);
  EXPECT_FALSE(k->List_Ur0.enabled());
  // One second short of the end the list stays locked and the point is not yet viewed.
  seconds(t - 1);
  EXPECT_FALSE(k->List_Ur0.enabled());
  EXPECT_EQ(k->PointViewed[1], 0);
  seconds(1);
  EXPECT_EQ(k->PointSeconds[1], 0);
  EXPECT_EQ(k->PointViewed[1], 1);
  EXPECT_EQ(k->PointViewed[0], 2);
  // The list reopens one tick-second after the time reaches 0, not on the same tick.
  seconds(1);  // the next step after the end opens the list again
  EXPECT_TRUE(k->List_Ur0.enabled());
  // A viewed point is shown again without a new time; the list closes for a second at most.
  clickPoint(0);
  EXPECT_FALSE(k->List_Ur0.enabled());
  EXPECT_EQ(k->PointSeconds[1], 0);
  seconds(1);
  EXPECT_TRUE(k->List_Ur0.enabled());
}

TEST_F(PlanTest, FullTimeOnEveryVisitOrTheRemainingTime) {
  for (bool keep : {false, true}) {
    // A fresh fixture per pass, since each configuration needs its own lesson.
    LessonFixture g;
    std::vector<int> flags = {10, 17};
    // Flag 18 keeps the remaining time between visits; without it, each visit restarts the full
    // time.
    if (keep) flags.push_back(18);
    g.writeConfig(flags);
    g.start();
    LessonWindow& w = g.lesson->lessonWindow();
    w.List_Ur0.clickedByUser(0);
    const int full = w.PointSeconds[1];
    for (int i = 0; i < 30; ++i) w.Timer1.tick();
    EXPECT_EQ(w.PointSeconds[1], full - 3);
    w.List_Ur0.clickedByUser(0);
    EXPECT_EQ(w.PointSeconds[1], keep ? full - 3 : full) << keep;
    // Either way the point ribbon restarts at its full 5000 height.
    EXPECT_FLOAT_EQ(w.RibbonGeometry.pointHeightLeft, 5000) << "the ribbon is armed afresh";
  }
}

TEST_F(PlanTest, SwitchingPointsCountsTheSelectedOne) {
  startWith({10, 17});
  clickPoint(0);
  seconds(2);
  const int left1 = k->PointSeconds[1];
  clickPoint(2);
  const int full3 = k->PointSeconds[3];
  seconds(3);
  // Only the selected point's time runs; point 1 keeps what it had left when point 3 was chosen.
  EXPECT_EQ(k->PointSeconds[1], left1);
  EXPECT_EQ(k->PointSeconds[3], full3 - 3);
}

TEST_F(PlanTest, PointRibbonStepsAWholeNumberAndLeavesTheRemainder) {
  // Flag 16 opens "Задачи/Речник" at start, so only the running point closes it.
  f.writeConfig({10, 13, 16, 17});
  Lesson& lesson = f.start();
  k = &lesson.lessonWindow();
  // The configuration wrote the time; a 12-second point is set by hand.
  lesson.store().list(Holder::Kavro_Glos, QStringLiteral("Wremena(2)")).setRow(1, QStringLiteral("12"));
  clickPoint(0);
  // 5000 / 12 = 416.67, so each second takes a whole 416.
  EXPECT_FLOAT_EQ(k->RibbonGeometry.pointStep, 416);
  EXPECT_TRUE(k->mnu_Wyprosi.enabled());
  seconds(1);
  EXPECT_TRUE(k->Shape_Lenta[0].visible());
  EXPECT_TRUE(k->Shape_Lenta[1].visible());
  EXPECT_FALSE(k->mnu_Wyprosi.enabled());
  // After 1 s: the shrinking part is 5000 - 416 = 4584 high, and the growing part's top and height
  // move by the same 416.
  EXPECT_EQ(k->Shape_Lenta[0].geometry().height, 5000 - 416);
  EXPECT_EQ(k->Shape_Lenta[1].geometry().top, 5500 - 416);
  EXPECT_EQ(k->Shape_Lenta[1].geometry().height, 15 + 416);
  seconds(11);
  // After 12 s: 5000 - 12 * 416 = 8 remains; one more step hides the ribbon.
  EXPECT_EQ(k->Shape_Lenta[0].geometry().height, 8);
  seconds(1);
  EXPECT_FALSE(k->Shape_Lenta[0].visible());
}

// Without flag 13 no ribbon is shown, yet the point's time still runs out and it counts as viewed.
TEST_F(PlanTest, WithoutTheRibbonFlagTimesStillRun) {
  startWith({10, 17});
  clickPoint(0);
  const int t = k->PointSeconds[1];
  seconds(t);
  EXPECT_EQ(k->PointViewed[1], 1);
  EXPECT_FALSE(k->Shape_Lenta[0].visible());
}

TEST_F(PlanTest, PlanRibbonAdvancesPerViewedPointAndTheMenuOpensAtTheEnd) {
  startWith({10, 13, 17, 19});
  EXPECT_FALSE(k->mnu_Wyprosi.enabled());
  for (int p = 0; p < 3; ++p) {
    clickPoint(p);
    seconds(k->PointSeconds[p + 1]);
    EXPECT_EQ(k->RibbonGeometry.planStepsDone, p + 1);
  }
  EXPECT_EQ(k->PointViewed[0], 0);
  EXPECT_TRUE(k->mnu_Wyprosi.enabled());
  // Each viewed point adds 3666 to the green part's starting width of 15.
  EXPECT_EQ(k->Shape_Lenta[3].geometry().width, 15 + 3 * 3666);
  EXPECT_EQ(k->RibbonGeometry.planWidthLeft, 0);  // 2 left, below 10
  EXPECT_FALSE(k->Shape_Lenta[2].visible());
  EXPECT_TRUE(k->Shape_Lenta[3].visible());
  EXPECT_TRUE(k->Label_U[1].tooltip().contains(QStringLiteral("зелената")));
}

// With flag 16 the menu closes while a point runs and opens when its time ends.
TEST_F(PlanTest, MenuOpensAfterEachPointWithFlag16) {
  startWith({10, 13, 16, 17});
  clickPoint(0);
  seconds(1);
  EXPECT_FALSE(k->mnu_Wyprosi.enabled());
  seconds(k->PointSeconds[1]);
  EXPECT_TRUE(k->mnu_Wyprosi.enabled());
  EXPECT_FALSE(k->Shape_Lenta[2].visible()) << "flag 19 is 0: the plan ribbon stays hidden";
}

TEST_F(PlanTest, PointWithoutViewingTimeCountsAsViewedAtOnce) {
  f.writeConfig({10, 17});
  Lesson& lesson = f.make();
  lesson.Start();
  k = &lesson.lessonWindow();
  // Set after Start, so point 2's time is 0 when it is clicked.
  lesson.store().list(Holder::Kavro_Glos, QStringLiteral("Wremena(2)")).setRow(2, QStringLiteral("0"));
  clickPoint(1);
  EXPECT_EQ(k->PointViewed[2], 1);
  EXPECT_EQ(k->PointViewed[0], 2);
  // Further ticks must leave a zero time at 0.
  seconds(2);  // nothing divides by zero, nothing counts below zero
  EXPECT_EQ(k->PointSeconds[2], 0);
}

TEST_F(PlanTest, ResizePutsTheRibbonsBackToTheirDesignProportions) {
  startWith({10, 13, 17});
  clickPoint(0);
  seconds(2);
  // A resize puts the ribbon back to its design geometry even mid-countdown.
  k->resized(11880, 8190);
  EXPECT_EQ(k->Shape_Lenta[0].geometry(), k->Shape_Lenta[0].designGeometry());
}

// The tasks window's first layout (at the shared size) leaves the plan
// ribbon as the viewed points made it; so does a resize of the lesson window.
TEST_F(PlanTest, LayoutKeepsThePlanRibbonsProgress) {
  startWith({10, 13, 17, 19});
  clickPoint(0);
  seconds(k->PointSeconds[1]);
  ASSERT_EQ(k->RibbonGeometry.planStepsDone, 1);
  const ui::Rect red = k->Shape_Lenta[2].geometry();
  const ui::Rect green = k->Shape_Lenta[3].geometry();
  ASSERT_EQ(green.width, 15 + 3666);
  TasksWindow& t = f.lesson->tasksWindow();
  // Laid out at the lesson window's own size, the tasks window must not reset the lesson's plan
  // ribbon.
  t.resized(k->clientWidth(), k->clientHeight());
  EXPECT_EQ(k->Shape_Lenta[2].geometry(), red);
  EXPECT_EQ(k->Shape_Lenta[3].geometry(), green);
  // Twice as wide: the green part is twice as wide too.
  k->resized(2 * k->clientWidth(), k->clientHeight());
  // Within 2 units, allowing for rounding when the geometry is scaled.
  EXPECT_NEAR(k->Shape_Lenta[3].geometry().width, 2 * green.width, 2);
  EXPECT_NEAR(k->Shape_Lenta[2].geometry().left, 2 * red.left, 2);
}

}  // namespace
