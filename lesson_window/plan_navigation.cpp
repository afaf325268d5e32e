// The plan list of the lesson window: a click shows the point's text and
// picture and arms its viewing time.
#include "app/lesson.h"
#include "lesson_window/lesson_window.h"
#include "store/parse_number.h"
#include "store/tables.h"

#include <algorithm>
#include <limits>

std::int16_t LessonWindow::PointSecondsOf(const QString& row) {
  const std::int64_t t = ParseWholeNumber(row);
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(t, 0, std::numeric_limits<std::int16_t>::max()));
}

void LessonWindow::List_Ur_Click(int /*index*/) {
  if (ConfigFlag(10) < 1) return;
  LessonStore& store = lesson_.store();
  const RowList& plan = store.list(tables::Plan_Kavro(0));
  const int last = plan.count() - 1;
  const int n = List_Ur0.selected() + 1;
  if (n < 1 || n >= static_cast<int>(PointSeconds.size())) return;
  PointSeconds[0] = static_cast<std::int16_t>(n);

  const QString sel = List_Ur0.row(n - 1);
  int found = 0;
  for (int i = 0; i <= last; ++i) {
    if (plan.row(i).right(sel.size()) == sel) {
      found = i;
      Text_U[1].setText(store.text(tables::Podtochki, i));
    }
  }
  ShowPlanPicture(found);

  if (PointViewed[n] == 0) {
    const std::int16_t t = ConfigFlag(18) == 0
                               ? PointSecondsOf(store.list(tables::Wremena(2)).row(n))
                               : PointSeconds[n];
    PointSeconds[n] = t;
    PointSteps = t;
    ResetPointRibbon(static_cast<std::int16_t>(RibbonSlot - 2));
    // A point without viewing time counts as viewed at once.
    if (t == 0) PointFinished(n);
  }
  if (ConfigFlag(17) < 1) List_Ur0.setEnabled(false);
}
