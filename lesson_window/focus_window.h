// The focus view Kavro_Zad: a text shown enlarged in a chosen font size.
#pragma once

#include "platform/window.h"

class Lesson;

class FocusWindow : public ui::Window {
 public:
  explicit FocusWindow(Lesson& lesson);

  ui::ListBox List_font{QStringLiteral("List_font"), false};
  ui::TextBox Obsho_Pole{QStringLiteral("Obsho_Pole")};

  // The task whose answer Obsho_Pole edits (opened from the editable answer
  // box of the tasks window); 0 when it shows a read-only copy.
  int AnswerTask = 0;
  // The edit clock when the view last opened: what was typed here counts
  // only when typed after that (and after the last typing in the box).
  std::uint64_t OpenedAt = 0;

  void Form_Load();
  void List_font_Click();
  void FitFocusText();
  // Selects the size remembered for the run, as a click on it does.
  void SelectRememberedSize();

 private:
  Lesson& lesson_;
};
