// The lesson's first screen written as a plain Qt program: the same menu
// bar, the same three text boxes with their texts, fonts and colours, the
// same two headings and window size, and nothing behind them. What the
// lesson's start-up is measured against (tools/startup_benchmark/run.sh).
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTranslator>

namespace {

const QColor kWindowBack(128, 0, 0);
const QColor kBoxBack(0, 128, 0);
const QColor kHeadingBack(192, 0, 0);

// Colour sets both the Window and Base roles, so one call colours labels and plain widgets, which
// paint Window, and text views, which paint Base. setAutoFillBackground is needed because a child
// widget otherwise draws no background of its own, and the parent's colour would show through.
void Colour(QWidget* w, const QColor& back) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::Base, back);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::black);
  w->setPalette(palette);
  w->setAutoFillBackground(true);
}

// The box is created with parent, so Qt's parent ownership deletes it. The returned pointer may be
// ignored, as main does. With the vertical scroll bar always shown, the text area's width stays
// the same however much text the box holds.
QPlainTextEdit* TextBox(QWidget* parent, const QRect& place, const QString& text) {
  auto* box = new QPlainTextEdit(text, parent);
  box->setGeometry(place);
  box->setFont(QFont(QStringLiteral("Times New Roman"), 12));
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Colour(box, kBoxBack);
  return box;
}

// Heading centres its text both ways inside the given rectangle and is owned by parent, just like
// TextBox.
QLabel* Heading(QWidget* parent, const QRect& place, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(QFont(QStringLiteral("Arial"), 10));
  Colour(label, kHeadingBack);
  return label;
}

}  // namespace

// The style and default locale are set before any widget is built. The translator stays a local in
// main so it outlives exec. If qtbase_bg is not found, load returns false and Qt's standard texts
// stay untranslated.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
  QTranslator translator;
  if (translator.load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator);
  }

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kavro - урочно съдържание. Работа с матрици  Версия  .96 от 20091028"));
  QMenuBar* bar = window.menuBar();
  bar->addAction(QStringLiteral("Изход"));
  bar->addAction(QStringLiteral("Фокус"));
  bar->addAction(QStringLiteral("Цвят/шрифт"));
  bar->addAction(QStringLiteral("Задачи/Речник"));
  QMenu* information = bar->addMenu(QStringLiteral("Информация за урока"));
  for (const char* point : {"Допълнителен материал", "Използвана литература & Internet site",
                            "Държавни образователни изисквания", "Продължителност на урока", "Цел на урока",
                            "Междупредметни връзки", "Вътрешно предметни връзки", "Необходими пособия",
                            "Ход на урока"}) {
    // Menu text treats a single & as a mnemonic marker, so each & is doubled to show it literally:
    // "A & B" becomes "A && B" and displays as "A & B".
    information->addAction(QString::fromUtf8(point).replace(u'&', QStringLiteral("&&")));
  }
  QMenu* authors = bar->addMenu(QStringLiteral("Автори"));
  for (const char* item : {"Спонсор", "Автор на урока", "За програмата"}) authors->addAction(QString::fromUtf8(item));

  // The fixed size is on the central widget, not the window, so the menu bar's height is added on
  // top of 792x546.
  auto* client = new QWidget;
  client->setFixedSize(792, 546);
  Colour(client, kWindowBack);
  window.setCentralWidget(client);
  // Each rectangle is x, y, width, height. This heading spans x 7 to 56, and the text boxes start
  // at x 77.
  Heading(client, {7, 11, 49, 28}, QStringLiteral("Тема"));
  Heading(client, {7, 80, 49, 28}, QStringLiteral("План"));
  TextBox(client, {77, 11, 667, 60}, QStringLiteral("Работа с матрици"));
  // The plan is a QListWidget, so it is built here rather than by TextBox. It is given the same
  // font and colour by hand.
  auto* plan = new QListWidget(client);
  plan->setGeometry(77, 80, 667, 80);
  plan->setFont(QFont(QStringLiteral("Times New Roman"), 12));
  plan->addItems({QStringLiteral("1. Определение"), QStringLiteral("2. Видове матрици"),
                  QStringLiteral("3. Основни операции с матрици")});
  Colour(plan, kBoxBack);
  TextBox(client, {123, 167, 624, 287}, QStringLiteral("Съдържание на избраната точка/подточка от урока\n"));
  // As in the lesson, no box has the keyboard (no blinking cursor) until
  // the student chooses one.
  client->setFocusPolicy(Qt::StrongFocus);
  client->setFocus();
  window.show();
  return QApplication::exec();
}
