// The two progress ribbons of the lesson window: the point ribbon runs down
// while a point's viewing time runs, the plan ribbon grows as points are viewed.
#include "lesson_window/lesson_window.h"

#include "app/lesson.h"

#include "store/parse_number.h"

#include <algorithm>
#include <cmath>

// Lays out the point ribbon at the current slot, then moves RibbonSlot two on and takes the plan
// ribbon from the new slot; the RibbonSlot - 2 in List_Ur_Click goes back to the slot used here.
// planStep spreads the red width evenly over PlanPoints: 3000 wide with 12 points gives 250 per
// viewed point, and with no points the step is 0.
void LessonWindow::InitRibbons() {
  if (ConfigFlag(13) > 0) PointSteps = 10;
  ResetPointRibbon(RibbonSlot);
  RibbonSlot = static_cast<std::uint8_t>(RibbonSlot + 2);
  const int w = clientWidth();
  RibbonState& g = RibbonGeometry;
  g.planLeft = Scaled(0, RibbonSlot, w);
  g.planWidthLeft = Scaled(2, RibbonSlot, w);
  g.planWidthDone = Scaled(2, RibbonSlot + 1, w);
  g.planStepsDone = 0;
  g.planStep = PlanPoints > 0 ? static_cast<float>(RoundHalfEven(g.planWidthLeft) / PlanPoints) : 0;
}

// pointStep splits the red height over PointSteps, so that many timer steps empty it: 2000 high
// with 10 steps gives 200 per step.
void LessonWindow::ResetPointRibbon(std::int16_t slot) {
  const int h = clientHeight();
  RibbonState& g = RibbonGeometry;
  g.pointTopRun = Scaled(1, slot + 1, h);
  g.pointHeightLeft = Scaled(3, slot, h);
  g.pointHeightRun = Scaled(3, slot + 1, h);
  g.pointStepsDone = 0;
  g.pointStep = PointSteps > 0 ? static_cast<float>(RoundHalfEven(g.pointHeightLeft) / PointSteps) : 0;
}

void LessonWindow::Timer1_Timer() {
  ++TickCount;
  lesson_.platform().clearClipboard();
  // The ribbon moves once every ten ticks; the clipboard is emptied on every tick.
  if (TickCount % 10 == 0) PointTimerStep();
}

void LessonWindow::PointTimerStep() {
  if (PointSeconds[0] == 0) return;  // no point chosen yet
  const int p = List_Ur0.selected() + 1;
  if (p < 1 || p >= static_cast<int>(PointSeconds.size())) return;
  // A point whose time is used up hides both parts of its ribbon and enables the plan list again.
  if (PointSeconds[p] == 0) {
    HidePointRibbon();
    return;
  }
  if (ConfigFlag(13) > 0 && PointSeconds[p] > 0) {
    Shape_Lenta[0].setVisible(true);
    Shape_Lenta[1].setVisible(true);
    mnu_Wyprosi.setEnabled(false);
  }
  --PointSeconds[p];
  RibbonState& g = RibbonGeometry;
  g.pointStepsDone += 1;
  // The run part's top rises and its height grows by exactly what the red part loses, so the two
  // parts stay joined. A red height under 1 becomes 0, so no negative height reaches the shape.
  g.pointTopRun -= g.pointStep;
  g.pointHeightLeft -= g.pointStep;
  if (g.pointHeightLeft < 1) g.pointHeightLeft = 0;
  g.pointHeightRun += g.pointStep;
  ui::Rect left = Shape_Lenta[0].geometry();
  left.height = static_cast<int>(g.pointHeightLeft);
  Shape_Lenta[0].setGeometry(left);
  ui::Rect run = Shape_Lenta[1].geometry();
  run.top = static_cast<int>(g.pointTopRun);
  run.height = static_cast<int>(g.pointHeightRun);
  Shape_Lenta[1].setGeometry(run);
  // Taking the larger of the two keeps the value within the maximum when a point's remaining time
  // exceeds PointSteps: 15 seconds left with PointSteps 10 counts down from 15.
  const int full = std::max<int>(PointSteps, PointSeconds[p]);
  Shape_Lenta[0].setProgress(
      {PointSeconds[p], 0, full, QStringLiteral("остават %1 от %2 секунди").arg(PointSeconds[p]).arg(full)});
  if (PointSeconds[p] == 0) PointFinished(p);
}

void LessonWindow::PointFinished(int p) {
  // PointViewed[0] counts the points still to be viewed. mnu_Wyprosi is enabled when that count
  // reaches 0, and after any point at all when flag 16 equals 1.
  PointViewed[p] = 1;
  --PointViewed[0];
  if (PointViewed[0] == 0) mnu_Wyprosi.setEnabled(true);
  if (ConfigFlag(16) == 1) mnu_Wyprosi.setEnabled(true);
  AdvancePlanRibbon();
}

void LessonWindow::HidePointRibbon() {
  Shape_Lenta[0].setVisible(false);
  Shape_Lenta[1].setVisible(false);
  List_Ur0.setEnabled(true);
}

void LessonWindow::AdvancePlanRibbon() {
  if (ConfigFlag(19) < 1) {
    Shape_Lenta[2].setVisible(false);
    Shape_Lenta[3].setVisible(false);
    return;
  }
  Shape_Lenta[2].setVisible(true);
  Shape_Lenta[3].setVisible(true);
  Label_U[1].setTooltip(QStringLiteral(
      " Лявата (зелената) част представя какъв материал от плана е преминат, а дясната (червената) оставащият "));
  RibbonState& g = RibbonGeometry;
  if (g.planStepsDone > PlanPoints - 1) return;  // the ribbon is full
  g.planStepsDone += 1;
  g.planLeft += g.planStep;
  g.planWidthLeft -= g.planStep;
  // Below 10 units the red remainder is treated as gone and hidden, so rounding leaves no sliver.
  if (g.planWidthLeft < 10) {
    g.planWidthLeft = 0;
    Shape_Lenta[2].setVisible(false);
  }
  g.planWidthDone += g.planStep;
  ui::Rect left = Shape_Lenta[2].geometry();
  left.left = static_cast<int>(g.planLeft);
  left.width = static_cast<int>(g.planWidthLeft);
  Shape_Lenta[2].setGeometry(left);
  ui::Rect done = Shape_Lenta[3].geometry();
  done.width = static_cast<int>(g.planWidthDone);
  Shape_Lenta[3].setGeometry(done);
  ShowPlanProgress(static_cast<int>(g.planStepsDone));
}

void LessonWindow::ShowPlanProgress(int pointsViewed) {
  Shape_Lenta[3].setProgress(
      {pointsViewed, 0, PlanPoints, QStringLiteral("преминати %1 от %2 точки").arg(pointsViewed).arg(PlanPoints)});
}

void LessonWindow::KeepPlanProgress() {
  const RibbonState& g = RibbonGeometry;
  const float viewed = g.planStepsDone * g.planStep;
  const float whole = g.planWidthLeft + viewed;  // the red part before the first point
  // With nothing viewed or no width there is nothing to shift, and whole is never used as a
  // divisor while it is 0.
  if (viewed <= 0 || whole <= 0) return;
  // The layout put both parts back to their design proportions.
  ui::Rect left = Shape_Lenta[2].geometry();
  ui::Rect done = Shape_Lenta[3].geometry();
  // The red part's laid-out width moves right by the viewed share. With 3 points of 250 viewed and
  // 2250 left, whole is 3000, so a red part 6000 wide shifts 1500 and the done part grows by 1500.
  // When no red is left, the entire red width moves over.
  const int shift = g.planWidthLeft == 0 ? left.width : static_cast<int>(std::lround(left.width * viewed / whole));
  left.left += shift;
  left.width -= shift;
  done.width += shift;
  Shape_Lenta[2].setGeometry(left);
  Shape_Lenta[3].setGeometry(done);
}
