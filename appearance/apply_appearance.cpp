// "Цвят/шрифт": the main window's look is captured into the appearance record
// and the colour window opened; its "Запис" applies the record to the lesson,
// tasks and focus windows, "Отказ" closes it.
#include "app/lesson.h"
#include "appearance/colour_window.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "store/parse_number.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

namespace {

// A size in points with at most four fraction digits and no trailing zeros.
QString SizeText(double points) {
  // Example: 12.5 becomes "12.5000", trailing zeros are dropped to give "12.5"; 12 becomes
  // "12.0000", then "12.", and the lone point goes too, giving "12".
  QString text = QString::number(points, 'f', 4);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

}  // namespace

void LessonWindow::mnu_Cwqt_Click() {
  CaptureAppearance();
  lesson_.colourWindow().show();
}

// The appearance record's layout: row 1 is the font name, row 2 the size, and rows 3, 7, 11 and 15
// hold the form background, text background, text colour and button colour. ColourWindow splits
// each of the four colours into the three rows after it.
void LessonWindow::CaptureAppearance() {
  RowList& record = lesson_.store().list(tables::List_Un(2));
  record.setRow(1, Text_U[0].font().name);
  record.setRow(2, SizeText(Text_U[0].font().size));
  record.setRow(3, QString::number(backColour()));
  record.setRow(11, QString::number(Text_U[0].foreColour()));
  record.setRow(7, QString::number(Text_U[0].backColour()));
  // The button colour is taken from Label_U[3] and is applied back to Label_U[0] and Label_U[3].
  record.setRow(15, QString::number(Label_U[3].backColour()));
  lesson_.colourWindow().show();
}

// Touching the three windows creates and loads any of them that is not loaded yet, so the look is
// applied even to a focus window not yet opened.
void ColourWindow::mnu_zapis_Click() {
  RowList& record = Record();
  const auto colour = [&](int row) { return static_cast<ui::Colour>(ParseWholeNumber(record.row(row))); };
  LessonWindow& k = lesson_.lessonWindow();
  TasksWindow& t = lesson_.tasksWindow();
  FocusWindow& z = lesson_.focusWindow();

  const ui::Colour back = colour(3);
  k.setBackColour(back);
  t.setBackColour(back);
  z.setBackColour(back);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&k.Label_U[1], &k.Label_U[2], &k.Picture_Ur0, &t.Picture_Un0}) {
    c->setBackColour(back);
  }
  k.Label_U[0].setBackColour(colour(15));
  k.Label_U[3].setBackColour(colour(15));

  std::vector<ui::Control*> fields = {&k.Text_U[0], &k.Text_U[1], &k.List_Ur0, &z.Obsho_Pole};
  for (int i = 0; i <= 4; ++i) fields.push_back(&t.Text_Un[i]);
  for (ui::Control* c : fields) c->setBackColour(colour(7));
  for (ui::Control* c : fields) c->setForeColour(colour(11));

  // Row 1 is overwritten with the sample's font name before it is applied; the size comes from row
  // 2 as text, reading only its leading number.
  record.setRow(1, Text_Cv0.font().name);
  std::vector<ui::Control*> texts = {&k.Text_U[0], &k.Text_U[1], &k.List_Ur0};
  for (int i = 0; i <= 4; ++i) texts.push_back(&t.Text_Un[i]);
  for (ui::Control* c : texts) c->setFontName(record.row(1));
  for (ui::Control* c : texts) c->setFontSize(ParseLeadingNumber(record.row(2)));
  // Runs inside this window's own menu handler, which is why the object goes to the graveyard
  // rather than being destroyed here.
  lesson_.unloadColourWindow();
}

// Cancel only closes the window. The record keeps whatever the sliders and lists already wrote
// into it, but no window's look changes until a later "Запис".
void ColourWindow::mnu_Otkaz_Click() { lesson_.unloadColourWindow(); }
