/*
 * Builds the teacher's settings window: four tabs of check boxes and spin boxes that edit one
 * ConfigSettings, filled from a DRN2.UFG or .settings file, the installed class files or the
 * built-in values. showSettings sets every box while showing_ keeps refresh silent, then one
 * refresh recomputes the notes, derived times, caption and title; settings() reads the boxes back
 * on top of base_. isModified compares the bytes the current settings would write with
 * savedBytes_, the bytes last loaded or saved, and mayDiscardChanges uses it before opening,
 * resetting or closing. Saving validates, asks about tasks without statements and makes the class
 * folder before the whole file is written.
 */
#include "teacher_tool/settings/settings_window.h"
#include "teacher_tool/settings/trial_lesson.h"

#include "config/drive_type.h"
#include "config/file_services.h"
#include "messages/message_catalogue.h"
#include "store/lesson_store.h"
#include "store/tables.h"
#include "teacher_tool/button_row.h"
#include "teacher_tool/class_settings_place.h"
#include "teacher_tool/class_view/class_table.h"
#include "teacher_tool/class_view/class_window.h"
#include "teacher_tool/cli.h"
#include "teacher_tool/teacher_files.h"
#include "teacher_tool/text_formats.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kConfigName = QStringLiteral("DRN2.UFG");

// The first words of task n's statement.
QString StatementStart(const LessonStore& store, int n) {
  // Only the statement's first line counts, split at blanks with empty pieces dropped; a 12-word
  // line shows its first nine words and " …", a 9-word line all nine with no ellipsis.
  const QStringList words = TaskStatement(store, n).section(u'\n', 0, 0).split(u' ', Qt::SkipEmptyParts);
  if (words.isEmpty()) return QStringLiteral("(урокът няма условие на тази задача)");
  QString start = words.mid(0, 9).join(u' ');
  if (words.size() > 9) start += QStringLiteral(" …");
  return start;
}

// A spin box inside a scrolled page: the mouse wheel changes its value only
// once the teacher has clicked or tabbed into it; otherwise the page scrolls.
class ScrollFriendlySpinBox : public QSpinBox {
 public:
  // StrongFocus is Tab and click focus without wheel focus, so turning the wheel over an unfocused
  // box never focuses it or changes its value.
  ScrollFriendlySpinBox() { setFocusPolicy(Qt::StrongFocus); }
  // Set by PlaceValue; boxes outside a table leave it empty and focusing them does nothing more.
  std::function<void()> focused;  // brings the box into view

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QSpinBox::focusInEvent(event);
    if (focused) focused();
  }
  void wheelEvent(QWheelEvent* event) override {
    // Without focus the event goes to the viewport of the nearest enclosing scroll area, so the
    // page scrolls as if the box were not there; with no scroll area above, it is ignored and
    // passes to the parent.
    if (hasFocus()) return QSpinBox::wheelEvent(event);
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
      if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        QCoreApplication::sendEvent(area->viewport(), event);  // the table or page under it scrolls
        return;
      }
    }
    event->ignore();
  }
};

// A page that scrolls when the window is smaller than the page needs.
QScrollArea* Scrolled(QWidget* page) {
  auto* area = new QScrollArea;
  area->setWidget(page);
  // The page follows the area's size down to its own minimum size; below that the area shows
  // scroll bars.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  return area;
}

QLabel* Note(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  // Grey, wrapped hint text used for notes beside the controls.
  label->setStyleSheet(QStringLiteral("color: #505050"));
  return label;
}

// A text broken into lines of about `width` characters at blanks, so that
// three columns of check boxes fit a 1024-pixel screen.
QString Wrapped(const QString& text, int width) {
  // Starts with one empty line; a word opens a new line only when the current one is not empty and
  // a blank plus the word would pass `width`, so a word longer than `width` stays whole on its own
  // line. With width 10, "aaaa bbbb cccc" gives "aaaa bbbb" (9) and then "cccc", since 9 + 1 + 4 =
  // 14 > 10.
  QStringList lines{QString()};
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    if (!lines.last().isEmpty() && lines.last().size() + 1 + word.size() > width) lines << QString();
    if (!lines.last().isEmpty()) lines.last() += u' ';
    lines.last() += word;
  }
  return lines.join(u'\n');
}

// Whether this user may write `file` as the writer does: a file beside it,
// renamed into place (missing folders may be made in a writable ancestor).
bool MayWrite(const QString& file) {
  QDir folder = QFileInfo(file).absoluteDir();
  while (!folder.exists() && !folder.isRoot()) folder.setPath(QFileInfo(folder.path()).absolutePath());
  return MayWriteInto(folder.path());
}

// A table of values edited in spin boxes: Tab goes from box to box, never to
// the table itself (whose current cell would scroll it away), and a box that
// gets the focus is scrolled into view only as far as needed.
void PlaceValue(QTableWidget* table, int row, int column, QSpinBox* box) {
  // The table never takes focus, so its current cell cannot scroll the view; the boxes in its
  // cells still take Tab focus.
  table->setFocusPolicy(Qt::NoFocus);
  table->setTabKeyNavigation(false);
  table->setCellWidget(row, column, box);
  // The cast holds only for boxes made by spin(), which are all ScrollFriendlySpinBox; scrollTo's
  // default hint, EnsureVisible, moves the view just far enough to show the cell.
  static_cast<ScrollFriendlySpinBox*>(box)->focused = [table, row, column] {
    table->scrollTo(table->model()->index(row, column));
  };
}

QTableWidgetItem* Fixed(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  // Enabled only: the cell can be neither selected nor edited.
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

// The settings brought into the ranges the tools write, with the same effect
// in the lesson: flags read as 1 only when odd and positive, levels modulo 10,
// negative times as 0. The keys changed are added to `changed`.
ConfigSettings Normalised(ConfigSettings s, const LessonFacts& facts, QStringList* changed) {
  // A key is recorded only when its value really changes, so `changed` lists exactly the keys that
  // were altered.
  const auto fix = [changed](std::int16_t& v, std::int16_t to, const QString& key) {
    if (v == to) return;
    v = to;
    *changed << key;
  };
  for (int c = 0; c < kConfigValueCount; ++c) {
    const QString n = QString::number(c + 1);
    // C++ % keeps the sign: 3 % 2 is 1 and stays 1, 4 becomes 0, and -1 % 2 is -1, which becomes
    // 0.
    fix(s.flags[c], s.flags[c] % 2 == 1 ? 1 : 0, QStringLiteral("flag ") + n);
    // A level of 13 becomes 3; -7 % 10 is -7, which max turns into 0.
    fix(s.levels[c], static_cast<std::int16_t>(std::max(0, s.levels[c] % 10)), QStringLiteral("level ") + n);
    fix(s.guidance[c], std::max<std::int16_t>(0, s.guidance[c]), QStringLiteral("guidance ") + n);
    fix(s.times[c], std::max<std::int16_t>(0, s.times[c]), QStringLiteral("time ") + n);
    // Points beyond the lesson's plan get length 0, so their time is clamped to MaxPointTime(0).
    const int length = c < static_cast<int>(facts.pointLengths.size()) ? facts.pointLengths[c] : 0;
    fix(s.pointTimes[c], static_cast<std::int16_t>(std::clamp<int>(s.pointTimes[c], 0, MaxPointTime(length))),
        QStringLiteral("point_time ") + n);
  }
  return s;
}

}  // namespace

SettingsWindow::SettingsWindow(QWidget* parent)
    : QMainWindow(parent), store_(LessonStore::LoadBuiltIn()), facts_(LessonFacts::Of(*store_)) {
  // Ok alone is a notice, shown as a warning; any other set of buttons is a question. The value
  // returned is the standard button the teacher pressed.
  ask = [this](const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(buttons == QMessageBox::Ok ? QMessageBox::Warning : QMessageBox::Question,
                    QStringLiteral("Режим Настройка"), text, buttons, this);
    return static_cast<QMessageBox::StandardButton>(box.exec());
  };
  choosePath = [this](bool forSaving, const QString& suggestion) {
    return forSaving
        ? QFileDialog::getSaveFileName(this, QStringLiteral("Запис на настройките"), suggestion,
                                       QStringLiteral("Конфигурационен файл (*.UFG *.ufg)"))
        : QFileDialog::getOpenFileName(this, QStringLiteral("Отваряне на настройки"), suggestion,
                                       QStringLiteral("Настройки (*.UFG *.ufg *.settings);;"
                                                      "Конфигурационен файл (*.UFG *.ufg);;"
                                                      "Текстови настройки (*.settings)"));
  };
  // Dialogs, the file chooser and the lesson start all go through these members, so every caller
  // below uses the same entry points.
  startLesson = StartTrialLesson;
  // The lesson program is looked for beside this tool's own executable.
  lessonProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/drn2");
  // Each trial gets its own folder under the user's generic cache location.
  trialFolders = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/drn2-trial");
  // One place for the whole machine, whatever folder the tool runs from.
  const ClassSettingsFiles installed = InstalledClassSettings();
  // The class and default files come from the installation, never from the folder the tool was
  // started in.
  classFile = installed.classFile;
  defaultFile = installed.defaultFile;

  auto* tabs = new QTabWidget;
  tabs->addTab(Scrolled(buildFlags()), QStringLiteral("Достъп"));
  tabs->addTab(buildTasks(), QStringLiteral("Задачи"));
  tabs->addTab(buildPlan(), QStringLiteral("План"));
  tabs->addTab(Scrolled(buildCaption()), QStringLiteral("Версия"));

  auto* buttons = new ButtonRow(this);
  buttons->add(QStringLiteral("Отвори…"), [this] {
    if (!mayDiscardChanges()) return;
    QString start = path_;
    // With no open file, the dialog starts in the classrooms folder beside the default file.
    if (start.isEmpty()) start = QFileInfo(defaultFile).absolutePath() + QStringLiteral("/classrooms");
    // An empty path means the dialog was cancelled, and nothing is opened.
    if (const QString p = choosePath(false, start); !p.isEmpty()) openFile(p);
  });
  buttons->add(QStringLiteral("Вградени стойности"), [this] {
    if (mayDiscardChanges()) startFromBuiltIn();
  });
  buttons->add(QStringLiteral("Работите на класа…"), [this] {
    auto* window = new ClassWindow(this);
    window->setWindowFlag(Qt::Window);
    // Each click opens a new top-level window owned by this one; WA_DeleteOnClose frees it when
    // the teacher closes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
  });
  buttons->addStretch();
  buttons->add(QStringLiteral("Пробвай като ученик"), [this] { tryAsStudent(); });
  buttons->add(QStringLiteral("Запиши като…"), [this] {
    if (const QString p = choosePath(true, path_.isEmpty() ? saveSuggestion() : path_); !p.isEmpty()) saveAs(p);
  });
  // As the default button, Enter saves.
  buttons->add(QStringLiteral("Запиши"), [this] { save(); })->setDefault(true);

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  auto* intro = new QLabel(QStringLiteral(
      "Настройките на урока „%1“ за един клас: файлът %2, който урокът чете от папката, в която работи.")
                               .arg(store_->list(tables::Plan_Kavro(0)).row(0), kConfigName));
  intro->setWordWrap(true);
  layout->addWidget(intro);
  layout->addWidget(tabs, 1);
  // Left empty here; refresh fills it with where the class's settings live.
  where_ = Note({});
  where_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(where_);
  layout->addLayout(buttons);
  setCentralWidget(central);
  // A lab screen may be 1024×768: the window fits it with its frame and a
  // panel; the pages scroll when they need more.
  QSize size(1000, 720);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // On a 1024×768 screen with a 40-pixel panel the available size is 1024×728; minus 24×80 that
    // is 1000×648, so the window opens at 1000×648.
    size = size.boundedTo(screen->availableSize() - QSize(24, 80));
  }
  resize(size);
  // All boxes exist by now, which showSettings needs; main then calls startFromInstalled, which
  // may replace these values.
  startFromBuiltIn();
}

SettingsWindow::~SettingsWindow() = default;

QSpinBox* SettingsWindow::spin(int low, int high) {
  auto* box = new ScrollFriendlySpinBox;
  box->setRange(low, high);
  // Every change refreshes the derived texts; during showSettings refresh returns at once and runs
  // a single time at the end.
  connect(box, &QSpinBox::valueChanged, this, [this] { refresh(); });
  return box;
}

QWidget* SettingsWindow::buildFlags() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  // Material on the left; tasks and dictionary; menus, saving and the report.
  const int columnOf[] = {0, 1, 1, 2, 2};
  QVBoxLayout* columns[3];
  for (QVBoxLayout*& column : columns) {
    column = new QVBoxLayout;
    row->addLayout(column, 1);
  }
  int slot = 0;
  for (const FlagGroup& group : FlagGroups()) {
    auto* box = new QGroupBox(group.title);
    auto* list = new QVBoxLayout(box);
    for (const int k : group.flags) {
      auto* check = new QCheckBox(Wrapped(FlagDescription(k), 34));
      check->setToolTip(QStringLiteral("флаг %1").arg(k));
      connect(check, &QCheckBox::toggled, this, [this] { refresh(); });
      list->addWidget(check);
      // flags_ is keyed by the 1-based flag number, while ConfigSettings::flags is 0-based, hence
      // the k - 1 in settings() and showSettings.
      flags_[k] = check;
      if (k == 6) {
        list->addWidget(Note(QStringLiteral(
            "Задача 1 е решен пример: решението ѝ се показва в края на времето ѝ винаги, "
            "дори когато този флаг е изключен. За проверка дайте ѝ време, по-дълго от урока.")));
      }
      if (k == 23) {
        list->addWidget(Note(QStringLiteral(
            "Флагове 19–23 назовават едни и същи точки от „Информация за урока“: точката се отваря само "
            "когато всички флагове, които я назовават, са включени (напр. „Цел на урока“ — 19 и 21).")));
      }
      if (k == kEncodedTextsFlag) {
        // Shown by refresh only while the flag is set.
        flag31Warning_ = new QLabel(QStringLiteral(
            "Текстовете на задачите на този урок не са кодирани: флагът трябва да е изключен."));
        flag31Warning_->setWordWrap(true);
        flag31Warning_->setStyleSheet(QStringLiteral("color: #a00000"));
        list->addWidget(flag31Warning_);
      }
    }
    columns[columnOf[std::min(slot, 4)]]->addWidget(box);
    ++slot;
  }
  // Where the answers and the report go, and whether this file's folder takes them.
  folderNote_ = new QLabel;
  // Text set by refresh, with the lesson folder's line only once a file path is known.
  folderNote_->setWordWrap(true);
  columns[2]->addWidget(folderNote_);
  for (QVBoxLayout* column : columns) column->addStretch();
  return page;
}

QWidget* SettingsWindow::buildTasks() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  // Both start with the lesson's task count as their maximum; showSettings raises it for a file
  // that asks for more, and refresh caps offered_ again.
  tasks_ = spin(0, facts_.tasks);
  offered_ = spin(0, facts_.tasks);
  tasks_->setMaximumWidth(90);
  offered_->setMaximumWidth(90);
  form->addRow(QStringLiteral("Брой задачи в урока:"), tasks_);
  form->addRow(QStringLiteral("Брой задачи в списъка на задачите:"), offered_);
  layout->addLayout(form);
  tasksNote_ = new QLabel;
  tasksNote_->setWordWrap(true);
  layout->addWidget(tasksNote_);

  const QStringList headers = {QStringLiteral("№"), QStringLiteral("Условие"), QStringLiteral("Ниво"),
                               QStringLiteral("Упътване, s"), QStringLiteral("Време, s"),
                               QStringLiteral("Упътване след"), QStringLiteral("Време за работа")};
  // One row per task of the lesson; columns 5 and 6 hold the derived times that refresh writes.
  taskTable_ = new QTableWidget(facts_.tasks, headers.size());
  taskTable_->setHorizontalHeaderLabels(headers);
  taskTable_->verticalHeader()->hide();
  // Used by refresh's note and by mayOfferTasksWithoutStatement to tell which tasks have no
  // statement.
  lastStatement_ = LastTaskWithStatement(*store_, facts_.tasks);
  for (int row = 0; row < facts_.tasks; ++row) {
    taskTable_->setItem(row, 0, Fixed(QString::number(row + 1)));
    taskTable_->setItem(row, 1, Fixed(StatementStart(*store_, row + 1)));
    // The three vectors are indexed by task − 1, matching levelBox, guidanceBox and timeBox.
    levels_.push_back(spin(0, kMaxLevel));
    guidance_.push_back(spin(0, kMaxSeconds));
    times_.push_back(spin(0, kMaxSeconds));
    PlaceValue(taskTable_, row, 2, levels_.back());
    PlaceValue(taskTable_, row, 3, guidance_.back());
    PlaceValue(taskTable_, row, 4, times_.back());
    taskTable_->setItem(row, 5, Fixed({}));
    taskTable_->setItem(row, 6, Fixed({}));
  }
  taskTable_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  for (const int column : {0, 5, 6}) taskTable_->resizeColumnToContents(column);
  layout->addWidget(taskTable_, 1);
  auto* legend = new QLabel(QStringLiteral(
      "Ниво 0 или 1: времената се броят както са; ниво 2: ×10; ниво 3 до 9: ×1000. "
      "Упътването се показва след своето време, ако е включено „упътване, докато тече времето на задачата“. "
      "Задача 1 е решен пример: в края на времето ѝ решението ѝ се показва винаги."));
  legend->setWordWrap(true);
  layout->addWidget(legend);
  return page;
}

QWidget* SettingsWindow::buildPlan() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // One row per point of the plan; plan row p + 1 names point p, because row 0 is the lesson's
  // title.
  const int points = static_cast<int>(facts_.pointLengths.size());
  const QStringList headers = {QStringLiteral("Точка"), QStringLiteral("Знака"),
                               QStringLiteral("Стотни от секундата на знак"), QStringLiteral("Време за разглеждане")};
  planTable_ = new QTableWidget(points, headers.size());
  planTable_->setHorizontalHeaderLabels(headers);
  planTable_->verticalHeader()->hide();
  const RowList& plan = store_->list(tables::Plan_Kavro(0));
  for (int p = 0; p < points; ++p) {
    planTable_->setItem(p, 0, Fixed(plan.row(p + 1).trimmed()));
    planTable_->setItem(p, 1, Fixed(QString::number(facts_.pointLengths[p])));
    // Each point's upper limit depends on its own length.
    pointTimes_.push_back(spin(0, MaxPointTime(facts_.pointLengths[p])));
    PlaceValue(planTable_, p, 2, pointTimes_.back());
    planTable_->setItem(p, 3, Fixed({}));
  }
  planTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (const int column : {1, 2, 3}) planTable_->resizeColumnToContents(column);
  layout->addWidget(planTable_, 1);
  auto* legend = new QLabel(QStringLiteral(
      "Времето за разглеждане е дължината на текста × стотните на знак / 100 + 2 секунди, най-много %1 s.")
                                .arg(kMaxPointSeconds));
  legend->setWordWrap(true);
  layout->addWidget(legend);
  return page;
}

QWidget* SettingsWindow::buildCaption() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  // The full int range lets any version or date a file holds show unchanged.
  version_ = spin(INT32_MIN, INT32_MAX);
  date_ = spin(INT32_MIN, INT32_MAX);
  version_->setMaximumWidth(160);
  date_->setMaximumWidth(160);
  form->addRow(QStringLiteral("Версия × 100:"), version_);
  form->addRow(QStringLiteral("Дата на издаване (число):"), date_);
  caption_ = new QLabel;
  caption_->setWordWrap(true);
  form->addRow(QStringLiteral("Заглавие на прозореца на урока:"), caption_);
  return page;
}

QCheckBox* SettingsWindow::flagBox(int k) const {
  // Returns nullptr for a flag that no group puts on the page.
  const auto it = flags_.find(k);
  return it == flags_.end() ? nullptr : it->second;
}
// at() throws std::out_of_range for a task or point outside 1 to the count built.
QSpinBox* SettingsWindow::levelBox(int task) const { return levels_.at(task - 1); }
QSpinBox* SettingsWindow::guidanceBox(int task) const { return guidance_.at(task - 1); }
QSpinBox* SettingsWindow::timeBox(int task) const { return times_.at(task - 1); }
QSpinBox* SettingsWindow::pointTimeBox(int point) const { return pointTimes_.at(point - 1); }

ConfigSettings SettingsWindow::settings() const {
  // Starting from base_, the settings last shown, keeps what the window has no box for — flags in
  // no group, values past the lesson's tasks or points — as they were loaded.
  ConfigSettings s = base_;
  for (const auto& [k, box] : flags_) s.flags[k - 1] = box->isChecked() ? 1 : 0;
  s.tasks = tasks_->value();
  s.offered = offered_->value();
  for (int c = 0; c < facts_.tasks && c < kConfigValueCount; ++c) {
    s.levels[c] = static_cast<std::int16_t>(levels_[c]->value());
    s.guidance[c] = static_cast<std::int16_t>(guidance_[c]->value());
    s.times[c] = static_cast<std::int16_t>(times_[c]->value());
  }
  for (int p = 0; p < static_cast<int>(pointTimes_.size()) && p < kConfigValueCount; ++p) {
    s.pointTimes[p] = static_cast<std::int16_t>(pointTimes_[p]->value());
  }
  s.version = version_->value();
  s.releaseDate = date_->value();
  return s;
}

void SettingsWindow::showSettings(const ConfigSettings& s) {
  showing_ = true;
  base_ = s;
  // Keeps a list longer than the task count that a file asks for: tasks 5 and offered 8 give 8, so
  // offered_ may still show 8; tasks 5 and offered 3 give 0, and offered is capped at the task
  // count.
  offeredBeyond_ = s.offered > s.tasks ? s.offered : 0;
  // Only a value of exactly 1 checks a box.
  for (const auto& [k, box] : flags_) box->setChecked(s.flags[k - 1] == 1);
  // What the lesson can show; a file asking for more keeps its value.
  tasks_->setMaximum(std::max(facts_.tasks, s.tasks));
  tasks_->setValue(s.tasks);
  offered_->setMaximum(std::max(s.tasks, offeredBeyond_));
  offered_->setValue(s.offered);
  for (int c = 0; c < facts_.tasks && c < kConfigValueCount; ++c) {
    levels_[c]->setValue(s.levels[c]);
    guidance_[c]->setValue(s.guidance[c]);
    times_[c]->setValue(s.times[c]);
  }
  for (int p = 0; p < static_cast<int>(pointTimes_.size()) && p < kConfigValueCount; ++p) {
    pointTimes_[p]->setValue(s.pointTimes[p]);
  }
  version_->setValue(s.version);
  date_->setValue(s.releaseDate);
  showing_ = false;
  // A single refresh for all the values just set, after showing_ is cleared.
  refresh();
}

void SettingsWindow::refresh() {
  if (showing_) return;
  // Lowering the maximum below the current value makes the box clamp it, which emits valueChanged
  // and so runs refresh again with the clamped value.
  offered_->setMaximum(std::max(tasks_->value(), offeredBeyond_));  // may lower the offered count
  const ConfigSettings s = settings();
  // Tasks the file asks for beyond the lesson's own count are left out of the note's ranges.
  const int tasks = std::min(s.tasks, facts_.tasks);
  QString note = lastStatement_ < facts_.tasks
      ? QStringLiteral("Урокът има условия на задачи 1–%1; задачи %2–%3 нямат условие. ")
            .arg(lastStatement_).arg(lastStatement_ + 1).arg(facts_.tasks)
      : QStringLiteral("Урокът има %1 задачи. ").arg(facts_.tasks);
  // With 10 tasks and offered 7, tasks 8 to 10 are reachable only through the extra menu when flag
  // 14 is set, otherwise not at all; offered 12 with 10 tasks leaves two empty rows.
  if (s.offered < tasks) {
    note += s.flags[14 - 1] == 1
        ? QStringLiteral("Задачите от %1 до %2 са достъпни само през меню „Допълнително“.").arg(s.offered + 1).arg(tasks)
        : QStringLiteral("Задачите от %1 до %2 не са достъпни за ученика.").arg(s.offered + 1).arg(tasks);
  } else if (s.offered > tasks) {
    note += QStringLiteral("Списъкът на задачите ще има %1 празни реда в края.").arg(s.offered - tasks);
  }
  tasksNote_->setText(note);
  for (int c = 0; c < facts_.tasks; ++c) {
    const double factor = TaskLevelFactor(s.levels[c]);
    // The guidance and working times are shown scaled by the factor that TaskLevelFactor gives for
    // the task's level.
    taskTable_->item(c, 5)->setText(ClockText(factor * s.guidance[c]));
    taskTable_->item(c, 6)->setText(ClockText(factor * s.times[c]));
    // Rows past the chosen task count are greyed: their boxes are disabled and their text takes
    // the placeholder colour.
    const bool exists = c < s.tasks;
    for (int column = 0; column < taskTable_->columnCount(); ++column) {
      if (QWidget* w = taskTable_->cellWidget(c, column)) w->setEnabled(exists);
      else taskTable_->item(c, column)->setForeground(exists ? palette().text() : palette().placeholderText());
    }
  }
  for (int p = 0; p < planTable_->rowCount(); ++p) {
    const double t = PointSeconds(facts_.pointLengths[p], s.pointTimes[p]);
    planTable_->item(p, 3)->setText(
        QStringLiteral("%1 s (%2)").arg(DecimalText(t), ClockText(t)));
  }
  const bool encoded = s.flags[kEncodedTextsFlag - 1] == 1;
  // The box is enabled only while checked: the teacher can clear it, but once cleared it cannot be
  // set again unless a loaded file or reset sets it.
  flags_.at(kEncodedTextsFlag)->setEnabled(encoded);  // can only be cleared
  flag31Warning_->setVisible(encoded);
  caption_->setText(QStringLiteral("Kavro - урочно съдържание. ") +
                    store_->list(tables::Plan_Kavro(0)).row(0) + CaptionVersionText(s));
  QString folderNote = QStringLiteral(
      "Отговорите и отчетът се записват в папката на урока, ако тя е на локален или сменяем диск или в мрежова "
      "папка с право на запис. %1, на CD или в мрежова папка само за четене урокът не записва "
      "нищо и казва това на ученика.").arg(OnRamDiskWords());
  // flags[11] is flag 12, passed as whether the report is wanted.
  if (!path_.isEmpty()) folderNote += u'\n' + LessonFolderText(QFileInfo(path_).absolutePath(), s.flags[11] == 1);
  folderNote_->setText(folderNote);
  QString name = path_.isEmpty() ? QStringLiteral("нов файл") : QDir::toNativeSeparators(path_);
  // A file opened as a model has no path of its own; the title names the file it came from.
  if (path_.isEmpty() && !modelOf_.isEmpty()) name += QStringLiteral(" по образец ") + QDir::toNativeSeparators(modelOf_);
  // Ends by saying either that Save offers the class file or, when this user cannot write it, how
  // to place it there.
  where_->setText(ClassSettingsRule(classFile, defaultFile) +
                  (MayWrite(classFile) ? QStringLiteral("; „Запиши“ предлага да ги запише там.")
                                       : QStringLiteral("; нямате право да пишете там. ") + HowToPlaceText(classFile)));
  setWindowTitle(QStringLiteral("Режим Настройка – %1%2").arg(name, isModified() ? QStringLiteral(" *") : QString()));
}

// Compares the bytes each would write, so changing a value and changing it back counts as
// unmodified.
bool SettingsWindow::isModified() const { return settings().toFile() != savedBytes_; }

// Ok alone makes ask show a warning notice.
void SettingsWindow::tell(const QString& text) { ask(text, QMessageBox::Ok); }

bool SettingsWindow::openFile(const QString& path) {
  QString why;
  qint64 tooBig = -1;
  const auto read = ReadBoundedFile(path, kMaxSettingsTextSize, &why, &tooBig);
  // Checked first, so a file over kMaxSettingsTextSize is reported with its size rather than as
  // one that could not be read.
  if (tooBig >= 0) {
    tell(QStringLiteral("Файлът %1 (%2 байта) не е файл с настройки.").arg(QDir::toNativeSeparators(path)).arg(tooBig));
    return false;
  }
  if (!read) {
    tell(QStringLiteral("Файлът %1 не може да бъде отворен: %2.").arg(QDir::toNativeSeparators(path), why));
    return false;
  }
  const QByteArray& data = *read;
  // A .settings text opens as a model: showModel clears path_, so Save asks where to write instead
  // of overwriting the text file with binary settings; savedBytes_ is set from the parsed
  // settings, so it opens unmodified.
  if (path.endsWith(QStringLiteral(".settings"), Qt::CaseInsensitive)) {
    QString error;
    const auto s = ConfigSettings::FromText(QString::fromUtf8(data), facts_, &error);
    if (!s) {
      tell(QStringLiteral("Файлът %1 има грешки:\n%2").arg(QDir::toNativeSeparators(path), error));
      return false;
    }
    adjusted_.clear();
    savedBytes_ = s->toFile();
    showModel(path);
    showSettings(*s);
    return true;
  }
  // A .UFG file is checked the way the lesson reads it and refused with the lesson's message
  // number and reason when the lesson would not use it.
  if (const auto problem = CheckConfigFile(data, facts_)) {
    tell(QStringLiteral("Урокът не би използвал файла %1 (съобщение %2): %3.")
             .arg(QDir::toNativeSeparators(path)).arg(problem->message).arg(problem->reason));
    return false;
  }
  adjusted_.clear();
  // Once CheckConfigFile has passed, FromFile's result is used directly and brought into the
  // ranges the window writes.
  const ConfigSettings s = Normalised(*ConfigSettings::FromFile(data), facts_, &adjusted_);
  path_ = path;
  modelOf_.clear();
  // The raw bytes, not the normalised ones: a file whose values were adjusted opens as modified,
  // so closing asks to save it.
  savedBytes_ = data;
  showSettings(s);
  if (!adjusted_.isEmpty()) {
    tell(QStringLiteral("Някои стойности във файла са извън границите на режим Настройка и са заменени с "
                        "равностойни за урока: %1. Запишете файла, за да ги приведете.")
             .arg(adjusted_.join(QStringLiteral(", "))));
  }
  return true;
}

void SettingsWindow::showModel(const QString& source) {
  path_.clear();
  modelOf_ = source;
}

void SettingsWindow::startFromInstalled() {
  const QString here = QDir::current().absoluteFilePath(kConfigName);
  // Tries in turn DRN2.UFG in the current folder unless that folder is home, then the class file,
  // then the default file, then the built-in values; a file that fails to open falls through to
  // the next.
  if (QDir::current() != QDir::home() && QFileInfo(here).isFile() && openFile(here)) return;
  if (QFileInfo(classFile).isFile() && openFile(classFile)) return;
  if (QFileInfo(defaultFile).isFile() && openFile(defaultFile)) {
    // showSettings has already run, so refresh is needed to show that no path is set any more.
    showModel(defaultFile);  // the package's file: the class's goes elsewhere
    refresh();
    return;
  }
  startFromBuiltIn();
}

QString SettingsWindow::saveSuggestion() const {
  // Without write access to the class file, the suggestion falls back to the home folder.
  if (!MayWrite(classFile)) return QDir::home().filePath(kConfigName);
  MakeClassSettingsFolder(QFileInfo(classFile).absolutePath());  // the save dialog opens in it
  return classFile;
}

void SettingsWindow::startFromBuiltIn() {
  path_.clear();
  modelOf_.clear();
  adjusted_.clear();
  const ConfigSettings s = BuiltInSettings();
  // Built-in values count as saved, so a fresh start is not reported as modified.
  savedBytes_ = s.toFile();
  showSettings(s);
}

bool SettingsWindow::writeTo(const QString& path) {
  const ConfigSettings s = settings();
  // Every check runs before anything is written, so a refusal leaves the file on disk as it was.
  if (const auto problem = CheckSettings(s, facts_)) {
    tell(QStringLiteral("Настройките не са записани: %1 – %2.").arg(problem->key, problem->reason));
    return false;
  }
  if (!mayOfferTasksWithoutStatement()) return false;
  const QString where = QDir::toNativeSeparators(path);
  // Only the class file gets its folder made here; for any other path, missing folders are
  // reported instead.
  if (SameFilePath(path, classFile)) {
    if (const QString problem = MakeClassSettingsFolder(QFileInfo(path).absolutePath()); !problem.isEmpty()) {
      tell(QStringLiteral("Настройките не са записани в %1: %2. %3").arg(where, problem, HowToPlaceText(path)));
      return false;
    }
  }
  if (const QString missing = MissingFolderText(path); !missing.isEmpty()) {
    tell(QStringLiteral("Настройките не са записани в %1: %2").arg(where, missing));
    return false;
  }
  // Recorded before the write, so the message can say that the earlier file is unchanged.
  const bool existed = QFileInfo::exists(path);
  WriteFailure failure = WriteFailure::None;
  if (!WriteWholeFile(path, s.toFile(), &failure)) {
    QString text = QStringLiteral("Настройките не са записани в %1: %2").arg(where, WriteFailureText(failure));
    if (existed) text += QStringLiteral(" Предишният файл е непроменен.");
    if (SameFilePath(path, classFile) && failure == WriteFailure::NoPermission) {
      text += u' ' + HowToPlaceText(path);
    }
    tell(text);
    return false;
  }
  return true;
}

bool SettingsWindow::mayOfferTasksWithoutStatement() {
  const ConfigSettings s = settings();
  // The tasks a student reaches: the list, and through "Допълнително" the rest.
  const int reached = s.flags[14 - 1] == 1 ? std::max(s.offered, s.tasks) : s.offered;
  if (reached <= lastStatement_) return true;
  return ask(QStringLiteral("Задачи %1–%2 нямат условие: ученикът ще ги види празни в списъка на задачите "
                            "или в меню „Допълнително“. Да бъдат ли предложени все пак?")
                 .arg(lastStatement_ + 1).arg(reached),
             QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool SettingsWindow::saveAs(const QString& path) {
  if (!writeTo(path)) return false;
  path_ = path;
  modelOf_.clear();
  // savedBytes_ and base_ now match what was written, so the window shows as unmodified and later
  // reads start from it.
  savedBytes_ = settings().toFile();
  base_ = settings();
  refresh();
  return true;
}

bool SettingsWindow::save() {
  if (path_.isEmpty()) {
    const QString p = choosePath(true, saveSuggestion());
    // A cancelled dialog returns false, so mayDiscardChanges keeps the changes and stops opening
    // or closing.
    return !p.isEmpty() && saveAs(p);
  }
  return saveAs(path_);
}

bool SettingsWindow::mayDiscardChanges() {
  if (!isModified()) return true;
  switch (ask(QStringLiteral("Настройките са променени. Да бъдат ли записани?"),
              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
    // A save that fails or is cancelled returns false and stops whatever asked.
    case QMessageBox::Save: return save();
    case QMessageBox::Discard: return true;
    default: return false;
  }
}

// Returns the trial folder's path, or an empty string after telling the teacher why no trial
// started.
QString SettingsWindow::tryAsStudent() {
  if (const auto problem = CheckSettings(settings(), facts_)) {
    tell(QStringLiteral("Урокът не може да се пробва с тези настройки: %1 – %2.").arg(problem->key, problem->reason));
    return {};
  }
  // The parent must exist before QTemporaryDir can make its folder inside it.
  QDir().mkpath(trialFolders);
  QTemporaryDir folder(trialFolders + QStringLiteral("/lesson-XXXXXX"));
  WriteFailure failure = WriteFailure::None;
  if (!folder.isValid() || !WriteWholeFile(folder.filePath(kConfigName), settings().toFile(), &failure)) {
    tell(QStringLiteral("Не може да се подготви временна папка за урока: %1").arg(WriteFailureText(failure)));
    return {};
  }
  if (!startLesson(lessonProgram, folder.path())) {
    tell(QStringLiteral("Урокът (%1) не може да бъде стартиран.").arg(QDir::toNativeSeparators(lessonProgram)));
    return {};
  }
  // Without this, the folder would be deleted when `folder` goes out of scope, from under the
  // running lesson.
  folder.setAutoRemove(false);  // the lesson's own folder until it ends
  return folder.path();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
  if (mayDiscardChanges()) {
    event->accept();
  } else {
    // Ignoring the event keeps the window open with its changes.
    event->ignore();
  }
}
