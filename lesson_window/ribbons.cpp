// The two progress ribbons of the lesson window: the point ribbon runs down
// while a point's viewing time runs, the plan ribbon grows as points are viewed.
#include "lesson_window/lesson_window.h"

#include "store/parse_number.h"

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

void LessonWindow::ResetPointRibbon(std::int16_t slot) {
  const int h = clientHeight();
  RibbonState& g = RibbonGeometry;
  g.pointTopRun = Scaled(1, slot + 1, h);
  g.pointHeightLeft = Scaled(3, slot, h);
  g.pointHeightRun = Scaled(3, slot + 1, h);
  g.pointStepsDone = 0;
  g.pointStep = PointSteps > 0 ? static_cast<float>(RoundHalfEven(g.pointHeightLeft) / PointSteps) : 0;
}
