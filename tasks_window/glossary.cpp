// The dictionary: a chosen term shows its definition and picture; a click on
// the picture shows it at full size.
#include "app/lesson.h"
#include "lesson_window/picture_window.h"
#include "store/parse_number.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

#include <cmath>

void TasksWindow::TermSelected() {
  LessonStore& store = lesson_.store();
  const int s = List_Un[0].selected();
  SetRunState(store, RunStateRow::Term, QString::number(s));
  const QString term = List_Un[0].row(s);
  const RowList& terms = store.list(tables::glos_All(0));
  // Every row is scanned, so with a repeated term the last match sets the definition and TermRow;
  // with no match TermRow keeps its earlier value.
  for (int i = 0; i < terms.count(); ++i) {
    if (terms.row(i) == term) {
      Text_Un[1].setText(store.text(tables::Glos, i));
      TermRow = static_cast<std::uint8_t>(i);
    }
  }
  // PictureList 0 makes a click on the picture look up its number in Spi_GR(0) at TermRow.
  PictureList = 0;
  ShowPicture(TermRow);
}

void TasksWindow::Picture_Un_Click() {
  const LessonStore& store = lesson_.store();
  // A click does nothing while the picture shown is the store's own Grafika_W picture 1.
  if (Picture_Un0.picture() == store.picture(tables::Grafika_W, 1)) return;
  const auto number = [&](int list, int row) {
    return ParseLeadingNumber(store.list(tables::Spi_GR(list)).row(row));
  };
  const int n = SelectedTask();
  double q = 0;
  // The list follows what is shown: 0 the term, 1 the task statement, 2 the solution.
  if (PictureList == 0) {
    q = number(0, TermRow);
  } else if (PictureList == 1) {
    q = number(1, n);
  } else {
    q = number(2, n);
    if (q < 1 && number(1, n) > 0) q = number(1, n);  // a solution without its own picture
  }
  // lround rounds halves away from zero, so "3.5" gives picture 4; a missing picture leaves the
  // click without effect.
  const Picture* picture = store.picture(tables::Grafika_G, static_cast<int>(std::lround(q)));
  if (!picture) return;
  PictureWindow& window = lesson_.pictureWindow();
  window.ShowFullSize(*picture, Picture_Un0.geometry(), 150);
}
