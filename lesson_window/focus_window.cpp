/*
 * Runs the enlarged-text view. The constructor fills the font-size list from the store and wires
 * clicks, resizes, focus changes and closing. Form_Load applies the selected size and the store's
 * colours. List_font_Click applies a size and records both the size and its row as run state, and
 * SelectRememberedSize reads that row back. FitFocusText keeps the text box at 95% of the window's
 * width and below the list.
 */
#include "lesson_window/focus_window.h"

#include "app/lesson.h"
#include "store/parse_number.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

#include <cmath>

FocusWindow::FocusWindow(Lesson& lesson)
    : ui::Window(QStringLiteral("Kavro_Zad"), QStringLiteral("Изберете желана стойност за размер на шрифта"),
                 11715, 6915),
      lesson_(lesson) {
  place(List_font, {120, 120, 1815, 330}, " Изберете желан размер на шрифта");
  List_font.setFont({QStringLiteral("Arial"), 12});
  place(Obsho_Pole, {120, 600, 11500, 6315}, "Настройте размерите на цялата форма чрез мишката")
      .setAccessibleName(QStringLiteral("Текст в едър шрифт"));
  Obsho_Pole.setFont({QStringLiteral("Times New Roman"), 12});
  for (const QString& size : lesson.store().list(tables::List_Font).rows()) {
    List_font.append(size);
  }
  List_font.onClick = [this] { List_font_Click(); };
  // Typing here and in the answer box is kept in step.
  Obsho_Pole.onGotFocus = [&lesson] { lesson.tasksWindow().KeepFocusViewInStep(); };
  // Losing focus syncs with the answer box just as gaining it does.
  Obsho_Pole.onLostFocus = Obsho_Pole.onGotFocus;
  onResize = [this] { FitFocusText(); };
  onCloseRequest = [&lesson] {
    lesson.tasksWindow().KeepFocusAnswer();  // what was typed here is not lost
    lesson.unloadFocusWindow();
  };
}

void FocusWindow::Form_Load() {
  Obsho_Pole.setFontSize(ParseLeadingNumber(List_font.row(List_font.selected() + 1)));
  const RowList& look = lesson_.store().list(tables::List_Un(2));
  // Rows 7, 11 and 3 of List_Un(2) hold the text background, text colour and window background as
  // whole numbers.
  Obsho_Pole.setBackColour(static_cast<ui::Colour>(ParseWholeNumber(look.row(7))));
  Obsho_Pole.setForeColour(static_cast<ui::Colour>(ParseWholeNumber(look.row(11))));
  setBackColour(static_cast<ui::Colour>(ParseWholeNumber(look.row(3))));
  FitFocusText();
}

void FocusWindow::List_font_Click() {
  const int k = List_font.selected();
  Obsho_Pole.setFontSize(ParseLeadingNumber(List_font.row(k)));
  SetRunState(lesson_.store(), RunStateRow::FocusFontSize, List_font.row(k));
  SetRunState(lesson_.store(), RunStateRow::FocusSizeIndex, QString::number(k));
}

void FocusWindow::FitFocusText() {
  // b is four list heights, rounded half to even; e.g. a list 330 high gives 1320. The height
  // changes only when the window is taller than b, so it never becomes zero or negative.
  const auto b = static_cast<std::int16_t>(RoundHalfEven(List_font.geometry().height * 4.0));
  ui::Rect r = Obsho_Pole.geometry();
  r.width = static_cast<int>(std::floor(0.95 * outerWidth()));
  if (outerHeight() > b) r.height = outerHeight() - b;
  Obsho_Pole.setGeometry(r);
}

void FocusWindow::SelectRememberedSize() {
  const auto k = ParseWholeNumber(RunState(lesson_.store(), RunStateRow::FocusSizeIndex));
  if (List_font.selected() == k) {
    List_font_Click();  // selecting the selected row again still applies its size
  } else {
    List_font.select(static_cast<int>(k));
  }
}
