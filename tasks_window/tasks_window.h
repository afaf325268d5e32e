// The tasks-and-dictionary window Kavro_n: the task list, the statement, the
// student's answer, guidance and the author's solution, and the glossary.
#pragma once

#include "config/file_services.h"
#include "platform/window.h"
#include "store/lesson_store.h"
#include "store/tables.h"

#include <array>
#include <cstdint>

class Lesson;
class FocusWindow;

class TasksWindow : public ui::Window {
 public:
  explicit TasksWindow(Lesson& lesson);

  // List_Un(0) glossary terms (sorted), List_Un(1) task list. List_Un(2..4)
  // are hidden tables of the store.
  std::array<ui::ListBox, 2> List_Un{ui::ListBox{QStringLiteral("List_Un(0)"), true},
                                     ui::ListBox{QStringLiteral("List_Un(1)"), false}};
  // Text_Un(0) answer, (1) definition, (2) statement, (3) solution,
  // (4) guidance, (5) hidden copy buffer.
  std::array<ui::TextBox, 6> Text_Un = ui::ControlArray<ui::TextBox, 6>("Text_Un");
  ui::PictureBox Picture_Un0{QStringLiteral("Picture_Un(0)")};
  ui::Label Chasownik_Label0{QStringLiteral("Chasownik_Label(0)")};
  ui::Timer Timer_n{100};

  ui::Menu mnu_IzhodN{QStringLiteral("mnu_IzhodN"), QStringLiteral("Връщане към урока")};
  ui::Menu mnu_Tip_Wid{QStringLiteral("mnu_Tip_Wid"), QStringLiteral("Ниво/Вид на задачи")};
  ui::Menu mnu_Pylen_Ekran{QStringLiteral("mnu_Pylen_Ekran"), QStringLiteral("Фокус")};
  ui::Menu mnu_All_zadachi{QStringLiteral("mnu_All_zadachi"), QStringLiteral("Допълнително")};
  ui::Menu zap_resheshenie{QStringLiteral("zap_resheshenie"), QStringLiteral("Запис")};
  std::array<ui::Menu, 4> mnu_ZapReshen;  // items 1..3; element 0 is unused

  // Window state.
  std::int16_t CurrentTask = 0;
  double RemainingSeconds = 0;
  // The task whose countdown RemainingSeconds holds (0: none started yet).
  // Only choosing another task starts a countdown from the full time.
  int CountdownTask = 0;
  double GuidanceSeconds = 0;
  int PictureList = 0;
  std::uint8_t TermRow = 0;
  std::uint8_t FocusedField = 0;
  QString AnswerFileName;

  void Form_Load();
  void Text_Un_GotFocus(int index);
  void List_Un_Click(int index);
  void ShowPicture(int p);
  int ConfigFlag(int k) const;

  // Task list and task state.
  void SelectTask();
  std::int16_t ConfirmTaskSwitch();
  // The answer into the answer list, as the task being left: the focus
  // view's text when it was typed there last, else the answer box's. Changes
  // no control (the display may be gone).
  void KeepAnswer();
  // The same at the end of the lesson, when the student typed anything.
  void KeepTypedAnswer();
  // Whether the student typed anything, and what KeepAnswer would keep.
  bool AnswerTyped() const;
  QString AnswerBeingTyped() const;

  // Countdown.
  void Timer_n_Timer();
  void ScaleTaskTime(std::uint8_t mode);
  void TaskTimeUp();

  // Guidance, author's solution, decoding.
  QString Fn_Decrypt(const QString& text) const;
  void ShowGuidance();
  void ShowAuthorSolution();
  // Flag 6 withholds the author's solution of every task but task 1.
  bool SolutionWithheld() const;
  // What the solution box shows in place of a withheld solution.
  static inline const QString kSolutionWithheldText = QStringLiteral("Нямате достъп за раглеждане на решението!");

  // Saving answers.
  void mnu_ZapReshen_Click(int index);
  void MakeAnswerFileName();
  // `outcome` (when given) tells why it failed and which characters became "?".
  bool WriteAnswerFile(int mode, TextWrite* outcome = nullptr);
  // Whether the solution box holds the author's solution ("Решение на автора").
  bool SolutionShown() const;

  // Level/type window and all tasks.
  void mnu_Tip_Wid_Click();
  void mnu_All_zadachi_Click();

  // Glossary.
  void Picture_Un_Click();

  // Menus back to the lesson and to the focus view.
  void mnu_IzhodN_Click();
  void mnu_Pylen_Ekran_Click();
  // Takes the answer edited in the focus view into the answer box, when it
  // was typed there after the view opened and after the last typing in the
  // box, and keeps the answer.
  void KeepFocusAnswer();
  // While the focus view edits the answer, the place typed into last gives
  // its text to the other one; run as the student moves between them.
  void KeepFocusViewInStep();
  // The answer's time is up: what was typed in the focus view counts, and
  // the view is locked as the answer box is.
  void EndFocusAnswer();

 private:
  void BuildControls();
  // The focus view edits the current task's answer and was typed into last.
  const FocusWindow* NewerFocusAnswer() const;
  void TaskClicked();
  void TermSelected();
  // Selected task number (selected row + 1; 0 when nothing is selected).
  int SelectedTask() const { return List_Un[1].selected() + 1; }
  RowList& Table(const ListName& table);
  QString Greska_Otgowor2(std::uint8_t code, const QString& detail = {});

  Lesson& lesson_;
};
