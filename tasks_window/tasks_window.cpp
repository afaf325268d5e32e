/*
 * Lays out and wires the tasks-and-dictionary window over a `Lesson`, and reads the lesson store's
 * hidden tables for its settings, colours and pictures. BuildControls runs once from the
 * constructor: it places every control, adds the menus and routes each control's events to the
 * window's handlers. Form_Load makes the lesson open its focus and level windows before it resets
 * the task state, because the task tables belong to those windows. Focus changes recolour the
 * boxes and record `FocusedField`; when the answer box is involved, they also keep the focus view
 * in step.
 */
#include "tasks_window/tasks_window.h"

#include "app/lesson.h"
#include "config/config_flag.h"
#include "lesson_window/focus_window.h"
#include "lesson_window/lesson_window.h"
#include "lesson_window/level_window.h"
#include "messages/message_catalogue.h"
#include "store/parse_number.h"
#include "store/tables.h"

#include <cmath>

namespace {

// The menu name carries the index in parentheses, so the items behave as an indexed array of
// `mnu_ZapReshen` entries.
ui::Menu SaveItem(int index, const char* caption) {
  return ui::Menu(QStringLiteral("mnu_ZapReshen(%1)").arg(index), QString::fromUtf8(caption));
}

const ui::Font kTextFont{QStringLiteral("Times New Roman"), 12};
constexpr ui::Colour kDesignBack = 8388608;  // navy
constexpr ui::Colour kFocusedBack = ui::Rgb(125, 110, 105);

}  // namespace

// Item 0 of `mnu_ZapReshen` gets an empty caption and is never added to a menu; only items 1 to 3
// are used.
TasksWindow::TasksWindow(Lesson& lesson)
    : ui::Window(QStringLiteral("Kavro_n"), QStringLiteral("Kavro - задачи + речник"), 11910, 8220),
      mnu_ZapReshen{SaveItem(0, ""), SaveItem(1, "Запис условие+решение"), SaveItem(2, "Запис само решение"),
                    SaveItem(3, "Решение на автора")},
      lesson_(lesson) {
  BuildControls();
}

void TasksWindow::BuildControls() {
  setBackColour(kDesignBack);
  place(List_Un[0], {3820, 50, 7700, 915}, " Списък с използваната терминология ");
  place(Text_Un[1], {3820, 1000, 7700, 1605}, " Определения, дефиниции за използваната терминология  ");
  place(Picture_Un0, {480, 50, 3300, 2580},
        "Илюстрация към съдържанието на термините, условието/решението на задача. Щракнете с левия клавиш на "
        "мишката за мащаб.")
      .setAccessibleName(QStringLiteral("Илюстрация към термина или задачата"));
  place(List_Un[1], {480, 2650, 1125, 915}, " Изберете от списъка желан номер въпрос/задача ");
  place(Text_Un[2], {1680, 2650, 9850, 1035}, " Съдържание на въпроси/условия на задачи  ");
  place(Text_Un[4], {1680, 3720, 9850, 450}, " Указания за текущия въпрос/задача  ");
  place(Chasownik_Label0, {480, 3750, 1095, 375}, " Оставащо време ").setAccessibleName(QStringLiteral("Оставащо време"));
  place(Text_Un[3], {480, 4245, 11055, 1890}, " Решение на задача/обяснения на въпроса  ");
  // Text_Un[5] covers the answer box's exact rectangle and stays hidden; it serves as the copy
  // buffer.
  place(Text_Un[0], {480, 6150, 11050, 1500},
        " В това поле се въвежда от обучавания отговора на поставения въпрос/задача  ");
  place(Text_Un[5], {480, 6150, 11050, 1500});
  for (ui::TextBox& t : Text_Un) t.setFont(kTextFont);
  List_Un[0].setFont(kTextFont);
  List_Un[1].setFont(kTextFont);
  Text_Un[5].setVisible(false);
  Chasownik_Label0.setFont({QStringLiteral("Arial"), 12});
  Picture_Un0.setBackColour(kDesignBack);

  menu(mnu_IzhodN);
  menu(mnu_Tip_Wid);
  menu(mnu_Pylen_Ekran);
  menu(mnu_All_zadachi);
  menu(zap_resheshenie);
  // Only items 1 to 3 go under the save menu, which matches the 1-to-3 click wiring below.
  for (int i = 1; i <= 3; ++i) zap_resheshenie.add(mnu_ZapReshen[i]);
  mnu_All_zadachi.setEnabled(false);
  // Item 1 starts hidden; Form_Load changes only whether it is enabled.
  mnu_ZapReshen[1].setVisible(false);

  own(Timer_n);
  List_Un[0].onClick = [this] { List_Un_Click(0); };
  List_Un[1].onClick = [this] { List_Un_Click(1); };
  // Boxes 0 to 4 report focus; the hidden buffer box 5 does not.
  for (int i = 0; i < 5; ++i) Text_Un[i].onGotFocus = [this, i] { Text_Un_GotFocus(i); };
  // When the student leaves the answer box, the focus view and the box are brought back in step.
  Text_Un[0].onLostFocus = [this] { KeepFocusViewInStep(); };
  mnu_IzhodN.onClick = [this] { mnu_IzhodN_Click(); };
  mnu_Pylen_Ekran.onClick = [this] { mnu_Pylen_Ekran_Click(); };
  mnu_Tip_Wid.onClick = [this] { mnu_Tip_Wid_Click(); };
  mnu_All_zadachi.onClick = [this] { mnu_All_zadachi_Click(); };
  for (int i = 1; i <= 3; ++i) mnu_ZapReshen[i].onClick = [this, i] { mnu_ZapReshen_Click(i); };
  Picture_Un0.onClick = [this] { Picture_Un_Click(); };
  Timer_n.onTick = [this] { Timer_n_Timer(); };
  onCloseRequest = [this] { mnu_IzhodN_Click(); };  // the close box goes back to the lesson
}

int TasksWindow::ConfigFlag(int k) const {
  // Configuration flags come from the store's hidden table List_Un(4).
  return ::ConfigFlag(lesson_.store().list(tables::List_Un(4)), k);
}

void TasksWindow::Form_Load() {
  LessonStore& store = lesson_.store();
  // The task tables belong to the focus and level windows: they load with us.
  lesson_.focusWindow();
  lesson_.levelWindow();
  // This runs when the task list has no selection beyond its first row. Task 1 becomes current,
  // each time table's row 1 is copied into its row 0, the countdown gets 10 seconds, and the
  // answer box is unlocked.
  if (List_Un[1].selected() < 1) {
    CurrentTask = 1;
    for (const ListName& table : {tables::Wremena(0), tables::Wremena(1)}) {
      RowList& times = store.list(table);
      times.setRow(0, times.row(1));
    }
    RemainingSeconds = 10;
    Text_Un[0].setLocked(false);
  }
  // The statement box starts out as the highlighted field.
  Text_Un_GotFocus(2);
  mnu_ZapReshen[1].setEnabled(ConfigFlag(15) >= 1);
}

void TasksWindow::Text_Un_GotFocus(int index) {
  const RowList& look = lesson_.store().list(tables::List_Un(2));
  // Unfocused boxes take their colour from row 7 of the hidden table List_Un(2), read as a whole
  // number.
  const auto textBack = static_cast<ui::Colour>(ParseWholeNumber(look.row(7)));
  for (int i = 0; i <= 4; ++i) Text_Un[i].setBackColour(i == index ? kFocusedBack : textBack);
  // The clipboard is emptied on every focus change.
  lesson_.platform().clearClipboard();
  FocusedField = static_cast<std::uint8_t>(index);
  if (index == 0) KeepFocusViewInStep();
}

void TasksWindow::List_Un_Click(int index) {
  // Index 0 is the glossary list and index 1 is the task list; any other index does nothing.
  if (index == 0) TermSelected();
  if (index == 1) TaskClicked();
}

RowList& TasksWindow::Table(const ListName& table) { return lesson_.store().list(table); }

QString TasksWindow::Greska_Otgowor2(std::uint8_t code, const QString& detail) {
  return ::Greska_Otgowor2(lesson_.platform(), code, detail);
}

void TasksWindow::ShowPicture(int p) {
  const LessonStore& store = lesson_.store();
  const QString x = store.list(tables::Spi_GR(PictureList)).row(p);
  // The picture row for p is looked up in the current picture list. For example, a row of 3 shows
  // picture 3 of Grafika_G, and a row below 1 shows picture 1 of Grafika_W.
  if (ParseFloorNumber(x) >= 1) {
    Picture_Un0.setPicture(store.picture(tables::Grafika_G, static_cast<int>(ParseWholeNumber(x))));
  } else {
    Picture_Un0.setPicture(store.picture(tables::Grafika_W, 1));
  }
}
