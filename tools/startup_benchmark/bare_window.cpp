// A bare Qt main window with the lesson window's menu bar and size: what
// the lesson's start-up is measured against (tools/startup_benchmark/run.sh).
#include "platform/qt/qt_start.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char** argv) {
  const auto app = StartQtApplication(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Работа с матрици"));
  QMenuBar* bar = window.menuBar();
  bar->addAction(QStringLiteral("Изход"));
  bar->addAction(QStringLiteral("Фокус"));
  bar->addAction(QStringLiteral("Цвят/шрифт"));
  bar->addAction(QStringLiteral("Задачи/Речник"));
  QMenu* information = bar->addMenu(QStringLiteral("Информация за урока"));
  for (int i = 1; i <= 9; ++i) information->addAction(QStringLiteral("Точка %1 от плана на урока").arg(i));
  QMenu* authors = bar->addMenu(QStringLiteral("Автори"));
  for (int i = 1; i <= 3; ++i) authors->addAction(QStringLiteral("Автор %1").arg(i));
  window.setCentralWidget(new QWidget);
  window.centralWidget()->setFixedSize(792, 546);  // the lesson window's client area at 96 dpi
  window.show();
  return QApplication::exec();
}
