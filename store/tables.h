// The lesson's tables by name, each a constant of its kind and holder, so a
// misspelt name or a table of another kind does not compile. They keep the
// lesson's own names: tables::Wremena(4) is the table "Wremena(4)" of
// Kavro_Glos, tables::Grafika_G a picture array, tables::Glos text fields.
#pragma once

#include "store/lesson_store.h"

namespace tables {

// Kavro, the lesson window: List_Ur(1) the run state (below), List_Ur(2) the
// working plan, List_Ur(3) the service list.
inline constexpr ListArray List_Ur{{Holder::Kavro, "List_Ur"}};

// Kavro_n, the tasks window: List_Un(2) the appearance record, List_Un(3)
// the answers, List_Un(4) the tasks window's copy of the configuration flags.
inline constexpr ListArray List_Un{{Holder::Kavro_n, "List_Un"}};

// Kavro_Zad: the task index and the tasks, their row numbers, the focus
// view's font sizes.
inline constexpr ListArray Uslowie_L{{Holder::Kavro_Zad, "Uslowie_L"}};
inline constexpr ListArray Redowe_L{{Holder::Kavro_Zad, "Redowe_L"}};
inline constexpr ListName List_Font{Holder::Kavro_Zad, "List_Font"};

// Kavro_Dis: the plan and the texts of its points and of the information menus.
inline constexpr ListArray Plan_Kavro{{Holder::Kavro_Dis, "Plan_Kavro"}};
inline constexpr TextArray Podtochki{{Holder::Kavro_Dis, "Podtochki"}};
inline constexpr TextArray Dopyln_M{{Holder::Kavro_Dis, "Dopyln_M"}};
inline constexpr TextArray Reklama_Par{{Holder::Kavro_Dis, "Reklama_Par"}};

// Kavro_Glos: the tasks' times, levels and types, the glossary.
inline constexpr ListArray Wremena{{Holder::Kavro_Glos, "Wremena"}};
inline constexpr ListArray glos_All{{Holder::Kavro_Glos, "glos_All"}};
inline constexpr TextArray Glos{{Holder::Kavro_Glos, "Glos"}};

// Kavro_Gra: the pictures and the lists of their numbers.
inline constexpr ListArray Spi_GR{{Holder::Kavro_Gra, "Spi_GR"}};
inline constexpr PictureArray Grafika_G{{Holder::Kavro_Gra, "Grafika_G"}};
inline constexpr PictureArray Grafika_W{{Holder::Kavro_Gra, "Grafika_W"}};

// The configuration flags as the lesson window reads them.
inline constexpr ListArray Otgowori{{Holder::Store, "Otgowori"}};

}  // namespace tables

// The run state the windows share for the whole run, the rows of the lesson
// window's hidden list List_Ur(1); each row holds decimal text.
enum class RunStateRow {
  Term = 1,            // List_Ur(1) row 1: the glossary term last selected, preselected at start-up
  Task = 2,            // List_Ur(1) row 2: the task last selected (start-up writes "0")
  TaskSecondsLeft = 3, // List_Ur(1) row 3: the current task's remaining time on the way back to the lesson
  FocusFontSize = 4,   // List_Ur(1) row 4: the focus view's font size
  FocusSizeIndex = 5,  // List_Ur(1) row 5: that size's index in the focus view's size list
};

inline QString RunState(const LessonStore& store, RunStateRow row) {
  return store.list(tables::List_Ur(1)).row(static_cast<int>(row));
}

inline void SetRunState(LessonStore& store, RunStateRow row, const QString& text) {
  store.list(tables::List_Ur(1)).setRow(static_cast<int>(row), text);
}
