#include "lesson_window/level_window.h"

#include "app/lesson.h"

LevelWindow::LevelWindow(Lesson& lesson)
    : ui::Window(QStringLiteral("Kavro_Glos"), QStringLiteral("Тип и сложност на задачи"), 7470, 2040),
      lesson_(lesson) {
  own(Wremena3);
  own(Wremena5);
  Wremena3.setDesignGeometry({100, 120, 7260, 915});
  Wremena3.setTooltip(QStringLiteral(" Описва във възходящ ред сложността на задачите "));
  Wremena5.setDesignGeometry({100, 1080, 7260, 915});
  Wremena5.setTooltip(QStringLiteral("  Описва във във взъходящ ред типа решение  на задачите "));
  // Design content: the description rows of the store.
  for (auto [list, table] : {std::pair{&Wremena3, "Wremena(3)"}, std::pair{&Wremena5, "Wremena(5)"}}) {
    for (const QString& row : lesson.store().list(Holder::Kavro_Glos, QLatin1String(table)).rows()) list->append(row);
  }
}
