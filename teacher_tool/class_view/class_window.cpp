/*
 * Builds the teacher's class window. It reads students' work from chosen folders or report files
 * through GatherClass and shows it as a students-by-tasks table with a totals row and two extra
 * columns. The statement and the answer of the chosen cell are shown side by side below the table.
 * load resets everything and starts following the paths: a file-system watcher, debounced by a
 * single-shot timer, and a periodic comparison of folderState snapshots both lead to refresh.
 * refresh reads the class again but keeps the chosen cell and the verdicts of unchanged answers.
 * startCheck runs CheckClass on a copy of the work in a QThread; while it runs, load is refused
 * and refresh is put off until finishCheck.
 */
#include "teacher_tool/class_view/class_window.h"

#include "store/lesson_store.h"
#include "store/tables.h"
#include "teacher_tool/button_row.h"
#include "teacher_tool/check/program_check.h"
#include "teacher_tool/class_settings_place.h"
#include "teacher_tool/cli.h"
#include "teacher_tool/class_view/class_check.h"
#include "teacher_tool/class_view/class_export.h"
#include "teacher_tool/cli.h"
#include "teacher_tool/teacher_files.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Cell backgrounds as fillTable uses them: kDiffer for a BothDiffer cell, kAnswered for any other
// kind except Nothing, and kTotal for the totals column, the totals row and the newest-save cell.
const QColor kAnswered(0xdf, 0xf0, 0xd8);
const QColor kDiffer(0xfc, 0xf0, 0xc0);
const QColor kTotal(0xe8, 0xe8, 0xf4);
const QString kChooseCell =
    QStringLiteral("Щракнете клетка от таблицата: условието и отговорът се показват един до друг.");

// The flags leave out ItemIsEditable, so the item cannot be edited. The default QColor is invalid,
// so leaving out the background keeps the table's own colour.
QTableWidgetItem* Cell(const QString& text, const QColor& background = {}) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(Qt::AlignCenter);
  if (background.isValid()) item->setBackground(background);
  return item;
}

// Code panes use the system fixed-width font and do not wrap, so program lines keep their
// indentation and scroll sideways instead.
QPlainTextEdit* Viewer(bool code) {
  auto* view = new QPlainTextEdit;
  view->setReadOnly(true);
  if (code) {
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
  }
  return view;
}

}  // namespace

// With no confFile, the class folder comes from drn2.conf in the installation's etc folder and the
// class file from InstalledClassSettings. With a confFile, DRN2.UFG beside it is the class file.
// ClassFolderFromConf gives an empty string when the conf names no usable folder, and this is
// tested before the first load at the end.
ClassWindow::ClassWindow(QWidget* parent, const QString& confFile)
    : QMainWindow(parent), store_(LessonStore::LoadBuiltIn()),
      classFolder_(ClassFolderFromConf(confFile.isEmpty() ? InstalledEtcFolder() + QStringLiteral("/drn2.conf") : confFile)),
      classFile_(confFile.isEmpty() ? InstalledClassSettings().classFile
                                    : QFileInfo(confFile).absolutePath() + QStringLiteral("/DRN2.UFG")) {
  setWindowTitle(QStringLiteral("Работите на класа — %1")
                     .arg(store_->list(tables::Plan_Kavro(0)).row(0)));
  // The dialog hooks are set before any button exists that calls them, and a test may replace them
  // afterwards. A cancelled folder dialog returns an empty path, which becomes an empty list so
  // the buttons do nothing.
  choosePaths = [this](bool folder) {
    if (folder) {
      const QString path = QFileDialog::getExistingDirectory(this, QStringLiteral("Папката на класа"), classFolder_);
      return path.isEmpty() ? QStringList() : QStringList{path};
    }
    return QFileDialog::getOpenFileNames(this, QStringLiteral("Отчети и файлове с отговори"), QString(),
                                         QStringLiteral("Отчети и отговори (*otgovori@drn2.bg *.TXT *.txt);;Всички файлове (*)"));
  };
  chooseSavePath = [this](const QString& title, const QString& filter) {
    return QFileDialog::getSaveFileName(this, title, QString(), filter);
  };
  tell = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };

  auto* buttons = new ButtonRow(this);
  // The three reading buttons are collected in reading_ so that startCheck and finishCheck can
  // disable and re-enable them together. load itself also returns at once while checking.
  reading_ << buttons->add(QStringLiteral("Папка на класа…"), [this] {
    if (const QStringList p = choosePaths(true); !p.isEmpty()) load(p);
  });
  reading_ << buttons->add(QStringLiteral("Отчети…"), [this] {
    if (const QStringList p = choosePaths(false); !p.isEmpty()) load(p);
  });
  // Before any load, paths_ is empty, and load returns without doing anything.
  reading_ << buttons->add(QStringLiteral("Прочети отново"), [this] { load(paths_); });
  buttons->addSpacing(12);
  check_ = buttons->add(QStringLiteral("Провери програмите"), [this] { startCheck(); });
  progress_ = new QProgressBar;
  // "%v от %m" shows the value out of the maximum. startCheck first sets the range to 0..0, which
  // QProgressBar shows as a busy bar until the first progress report gives the real total.
  progress_->setFormat(QStringLiteral("%v от %m"));
  progress_->setVisible(false);
  buttons->addWidget(progress_, 1);
  // Enabled only from startCheck until cancelCheck or finishCheck.
  cancel_ = buttons->add(QStringLiteral("Откажи"), [this] { cancelCheck(); });
  cancel_->setEnabled(false);
  buttons->addStretch();
  buttons->add(QStringLiteral("Запиши CSV…"), [this] {
    if (const QString p = chooseSavePath(QStringLiteral("Таблица CSV"), QStringLiteral("CSV (*.csv)")); !p.isEmpty()) {
      exportCsv(p);
    }
  });
  buttons->add(QStringLiteral("Запиши HTML…"), [this] {
    if (const QString p = chooseSavePath(QStringLiteral("Страница за печат"), QStringLiteral("HTML (*.html)"));
        !p.isEmpty()) {
      exportHtml(p);
    }
  });

  source_ = new QLabel(QStringLiteral("Изберете папката на класа (с папките на учениците) или отчети на ученици."));
  source_->setWordWrap(true);
  unread_ = new QLabel;
  unread_->setWordWrap(true);
  // Plain text, so folder and account names are never read as markup.
  unread_->setTextFormat(Qt::PlainText);
  unread_->setStyleSheet(QStringLiteral("color: #a00000"));
  unread_->setVisible(false);
  table_ = new QTableWidget;
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Both signals lead to showCell. currentCellChanged follows keyboard moves, and cellClicked also
  // covers a click on the cell that is already current, which does not change it. fillTable blocks
  // signals while it rebuilds, so these do not fire on a half-built table.
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int column) { showCell(row, column); });
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) { showCell(row, column); });

  details_ = new QLabel(kChooseCell);
  details_->setWordWrap(true);
  details_->setTextFormat(Qt::PlainText);
  statement_ = Viewer(false);
  answer_ = Viewer(true);
  checkView_ = Viewer(true);
  checkView_->setAccessibleName(QStringLiteral("Проверка на програмата"));
  // Shown by showCell only for a cell that has a verdict.
  checkView_->setVisible(false);
  auto* sideBySide = new QSplitter(Qt::Horizontal);
  sideBySide->addWidget(statement_);
  sideBySide->addWidget(answer_);
  sideBySide->addWidget(checkView_);
  auto* lower = new QWidget;
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  lowerLayout->addWidget(details_);
  lowerLayout->addWidget(sideBySide, 1);
  problems_ = new QListWidget;
  problems_->setVisible(false);
  problems_->setMaximumHeight(90);
  lowerLayout->addWidget(problems_);

  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(table_);
  split->addWidget(lower);
  // The table gets three parts of the height and the lower panes two.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);

  // Following the class: a change in a watched folder is read once the
  // saving is done; the comparison every few seconds finds the rest.
  watcher_ = new QFileSystemWatcher(this);
  // Each watcher signal restarts the 300 ms single-shot timer. A burst of changes while a
  // student's files are being saved therefore ends in one refresh, 300 ms after the last change.
  settle_ = new QTimer(this);
  settle_->setSingleShot(true);
  settle_->setInterval(300);
  connect(settle_, &QTimer::timeout, this, [this] { refresh(); });
  connect(watcher_, &QFileSystemWatcher::directoryChanged, settle_, qOverload<>(&QTimer::start));
  connect(watcher_, &QFileSystemWatcher::fileChanged, settle_, qOverload<>(&QTimer::start));
  // Every 3 s (setPollInterval can change this) the current snapshot is compared with state_,
  // taken at the last read, and a difference reads the class again. The round is skipped during a
  // check. The timer is started only by load.
  poll_ = new QTimer(this);
  poll_->setInterval(3000);
  connect(poll_, &QTimer::timeout, this, [this] {
    if (!checking() && folderState() != state_) refresh();
  });

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->addLayout(buttons);
  layout->addWidget(source_);
  layout->addWidget(unread_);
  layout->addWidget(split, 1);
  setCentralWidget(central);
  // The configured class folder is read at once if it exists as a folder; otherwise the window
  // opens empty and waits for a button.
  if (!classFolder_.isEmpty() && QFileInfo(classFolder_).isDir()) load({classFolder_});
  // Inside the screen's free area, in its middle.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    resize(std::min(1100, area.width() * 9 / 10), std::min(800, area.height() * 9 / 10));
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

// A running worker is asked to stop through cancelRequested_, which CheckClass receives, and is
// then waited for, so the thread does not run past the window it posts to.
ClassWindow::~ClassWindow() {
  if (thread_) {
    cancelRequested_ = true;
    thread_->wait();
  }
}

// Refused while a check runs and for an empty list. The snapshot is taken before reading, so a
// change made during the read makes the next poll differ and read again. All verdicts and checked_
// are dropped, so refreshes do not start background checks until the teacher checks this class
// once.
void ClassWindow::load(const QStringList& paths) {
  if (checking() || paths.isEmpty()) return;
  paths_ = paths;
  state_ = folderState();
  work_ = GatherClass(paths);
  checks_.clear();
  checkedAnswers_.clear();
  checked_ = false;
  watch();
  poll_->start();
  source_->setText(QStringLiteral("Прочетено от: %1. Ученици: %2.")
                       .arg(ShownPaths(paths))
                       .arg(work_.students.size()));
  // Either notice may be empty. removeAll drops the empty ones so the join leaves no blank line,
  // and the label is hidden when both are empty.
  QStringList above{UnreadFoldersText(work_), OtherSettingsText(work_, classFile_)};
  above.removeAll(QString());
  unread_->setText(above.join(u'\n'));
  unread_->setVisible(!unread_->text().isEmpty());
  problems_->clear();
  const QStringList problems = work_.allProblems();
  for (const QString& p : problems) problems_->addItem(QStringLiteral("Не е прочетено: ") + p);
  problems_->setVisible(!problems.isEmpty());
  fillTable();
  // The new table has no chosen cell; what was shown may have changed.
  details_->setText(kChooseCell);
  statement_->clear();
  answer_->clear();
  checkView_->clear();
  checkView_->setVisible(false);
}

void ClassWindow::setPollInterval(int milliseconds) { poll_->setInterval(milliseconds); }

// The folders given and, in a class folder, every student's folder (links
// are not followed).
static QStringList WatchedFolders(const QStringList& paths) {
  QStringList folders;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (!info.isDir()) continue;
    folders << info.absoluteFilePath();
    for (QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot); it.hasNext();) {
      const QFileInfo sub(it.next());
      if (!sub.isSymLink() && !sub.fileName().startsWith(u'.')) folders << sub.absoluteFilePath();
    }
  }
  return folders;
}

void ClassWindow::watch() {
  // Every old path is removed before the current ones are added, so a student folder that
  // disappeared is dropped and a new one is picked up. removePaths and addPaths are called only
  // with non-empty lists.
  if (const QStringList old = watcher_->directories() + watcher_->files(); !old.isEmpty()) watcher_->removePaths(old);
  QStringList paths = WatchedFolders(paths_);
  for (const QString& p : paths_)
    if (QFileInfo(p).isFile()) paths << p;
  if (!paths.isEmpty()) watcher_->addPaths(paths);
}

// Names, sizes and times of everything in the watched folders and files.
QByteArray ClassWindow::folderState() const {
  QByteArray state;
  const auto add = [&](const QFileInfo& f) {
    state += f.absoluteFilePath().toUtf8() + ' ' + QByteArray::number(f.size()) + ' ' +
             QByteArray::number(f.lastModified().toMSecsSinceEpoch()) + '\n';
  };
  for (const QString& folder : WatchedFolders(paths_)) {
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
      add(f);
  }
  for (const QString& p : paths_)
    if (QFileInfo(p).isFile()) add(QFileInfo(p));
  return state;
}

// Unlike load, this keeps paths_, the verdicts of unchanged answers and checked_. During a check
// it only sets refreshAfterCheck_, and finishCheck calls it again once the verdicts are in.
void ClassWindow::refresh() {
  if (paths_.isEmpty()) return;
  if (checking()) {
    refreshAfterCheck_ = true;
    return;
  }
  const int row = table_->currentRow(), column = table_->currentColumn();
  // The student's name is kept rather than the row number, because students added or removed shift
  // the rows. The totals row gives an empty name.
  const QString student = row >= 0 && row < static_cast<int>(work_.students.size()) ? work_.students[row].student : QString();
  state_ = folderState();
  work_ = GatherClass(paths_);
  // A verdict stays only with the answer it is of.
  for (auto it = checks_.begin(); it != checks_.end();) {
    const StudentWork* s = work_.find(it->first.first);
    if (!s || s->answer(it->first.second) != checkedAnswers_[it->first]) it = checks_.erase(it);
    else ++it;
  }
  problems_->clear();
  const QStringList problems = work_.allProblems();
  for (const QString& p : problems) problems_->addItem(QStringLiteral("Не е прочетено: ") + p);
  problems_->setVisible(!problems.isEmpty());
  source_->setText(QStringLiteral("Прочетено от: %1. Ученици: %2. Последна промяна: %3.")
                       .arg(ShownPaths(paths_))
                       .arg(work_.students.size())
                       .arg(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"))));
  fillTable();
  watch();
  // fillTable cleared the selection with signals blocked, so showCell is called directly. If the
  // student is gone or no cell was chosen, nothing is selected and the lower panes keep what they
  // showed.
  for (int r = 0; r < static_cast<int>(work_.students.size()); ++r) {
    if (work_.students[r].student == student && column >= 0) {
      table_->setCurrentCell(r, column);
      showCell(r, column);
    }
  }
  // Only after the teacher has checked this class do new program answers start a background check.
  if (checked_) checkNewAnswers();
}

// The first non-blank answer to a program task that has no verdict starts one check of the whole
// class, and the search stops there. ClassCheckProblem is tested first so that a check that cannot
// run stays silent here, instead of startCheck showing its warning at every refresh.
void ClassWindow::checkNewAnswers() {
  const int tasks = TaskCount(work_);
  for (const StudentWork& s : work_.students) {
    for (int t = 1; t <= tasks; ++t) {
      if (!s.answer(t).trimmed().isEmpty() && !checks_.count({s.student, t}) && IsProgramTask(t)) {
        if (ClassCheckProblem().isEmpty()) startCheck();
        return;
      }
    }
  }
}

// Rows are the students plus a totals row; columns are tasks 1..N, then the answered count and the
// last save time. For example, 20 students and 5 tasks give 21 rows and 7 columns, with the count
// in column 5 and the time in column 6.
void ClassWindow::fillTable() {
  const int tasks = TaskCount(work_);
  const int students = static_cast<int>(work_.students.size());
  table_->blockSignals(true);
  table_->clear();
  table_->setRowCount(students + 1);
  table_->setColumnCount(tasks + 2);
  QStringList columns;
  for (int t = 1; t <= tasks; ++t) columns << QString::number(t);
  table_->setHorizontalHeaderLabels(columns << QStringLiteral("Общо") << QStringLiteral("Записано"));
  QDateTime newest;
  QStringList rows;
  for (int r = 0; r < students; ++r) {
    const StudentWork& s = work_.students[r];
    rows << s.student;
    for (int t = 1; t <= tasks; ++t) {
      const CellKind kind = CellOf(s, t);
      QString text = CellMark(kind);
      QString tip = CellWords(kind);
      // An answer file owned by another account gets kForeignMark and the account name below the
      // mark, and the owner in the tooltip.
      if (const QString account = AnswerAccount(s, t); !account.isEmpty()) {
        text += QStringLiteral("%1\n(%2)").arg(kForeignMark, account);
        tip += QStringLiteral("; файлът е на потребителя %1").arg(account);
      }
      if (const auto it = checks_.find({s.student, t}); it != checks_.end()) {
        text += u'\n' + ShortVerdict(it->second);
        tip += QStringLiteral("; проверка: ") + it->second.verdict;
      }
      QTableWidgetItem* item =
          Cell(text, kind == CellKind::Nothing ? QColor() : kind == CellKind::BothDiffer ? kDiffer : kAnswered);
      item->setToolTip(tip);
      table_->setItem(r, t - 1, item);
    }
    table_->setItem(r, tasks, Cell(QString::number(AnsweredTasks(s, tasks)), kTotal));
    const QDateTime saved = LastSaved(s);
    table_->setItem(r, tasks + 1, Cell(TimeText(saved)));
    // The newest valid save time across all students goes into the totals row. Students without a
    // save time are skipped, and if no student has one, TimeText gets an invalid time.
    if (saved.isValid() && (!newest.isValid() || saved > newest)) newest = saved;
  }
  table_->setItem(students, tasks + 1, Cell(TimeText(newest), kTotal));
  table_->setVerticalHeaderLabels(rows << QStringLiteral("Общо"));
  // perTask is read at indices 1..tasks, by task number; all sums them for the totals cell.
  const std::vector<int> perTask = AnswersPerTask(work_, tasks);
  int all = 0;
  for (int t = 1; t <= tasks; ++t) {
    table_->setItem(students, t - 1, Cell(QString::number(perTask[t]), kTotal));
    all += perTask[t];
  }
  table_->setItem(students, tasks, Cell(QString::number(all), kTotal));
  table_->resizeColumnsToContents();
  table_->resizeRowsToContents();
  table_->blockSignals(false);
}

// The column index is the task number minus one. Calls for the totals row, for the two extra
// columns (task greater than TaskCount), and with -1 from a cleared selection are ignored.
void ClassWindow::showCell(int row, int column) {
  const int task = column + 1;
  if (row < 0 || row >= static_cast<int>(work_.students.size()) || task < 1 || task > TaskCount(work_)) return;
  const StudentWork& s = work_.students[row];
  details_->setText(AnswerDetails(s, task, &checks_));
  statement_->setPlainText(QStringLiteral("Задача %1\n\n").arg(task) + TaskStatement(*store_, task));
  QString answer = s.answer(task);
  // When the two copies differ, the saved file's copy and its time are appended below the answer,
  // so both versions can be read.
  if (CellOf(s, task) == CellKind::BothDiffer) {
    answer += QStringLiteral("\n\n──── запазеният файл (%1) ────\n").arg(TimeText(s.fileTimes.at(task))) +
              s.fileAnswers.at(task);
  }
  answer_->setPlainText(answer);
  const auto check = checks_.find({s.student, task});
  checkView_->setVisible(check != checks_.end());
  checkView_->setPlainText(check == checks_.end() ? QString()
                           : QStringLiteral("Проверка: %1\n\n%2").arg(check->second.verdict, check->second.details));
}

// WriteFileForTeacher returns an empty string on success; otherwise its message goes to tell and
// the export reports false.
bool ClassWindow::writeExport(const QString& path, const QByteArray& bytes) {
  const QString failed = WriteFileForTeacher(path, bytes);
  if (failed.isEmpty()) return true;
  tell(failed);
  return false;
}

// Verdicts go into the export only once checked_ is set; a class just read by load exports without
// them.
bool ClassWindow::exportCsv(const QString& path) { return writeExport(path, ClassCsv(work_, checked_ ? &checks_ : nullptr)); }

bool ClassWindow::exportHtml(const QString& path) {
  return writeExport(path, ClassHtml(work_, checked_ ? &checks_ : nullptr, *store_));
}

// The worker gets its own copy of work_, captured by value, so refreshes of work_ on the GUI
// thread do not touch it. Progress and the result reach the widgets only through queued
// invokeMethod calls that have this as their context, so the widgets are used only on the GUI
// thread.
bool ClassWindow::startCheck() {
  if (checking()) return false;
  if (const QString problem = ClassCheckProblem(); !problem.isEmpty()) {
    tell(QStringLiteral("Програмите не могат да бъдат проверени: ") + problem);
    return false;
  }
  cancelRequested_ = false;
  check_->setEnabled(false);
  for (QPushButton* b : reading_) b->setEnabled(false);
  cancel_->setEnabled(true);
  progress_->setRange(0, 0);
  progress_->setVisible(true);
  const ClassWork checkedWork = work_;
  thread_ = QThread::create([this, work = checkedWork] {
    const ClassChecks checks = CheckClass(
        work,
        [this](int done, int total) {
          QMetaObject::invokeMethod(this, [this, done, total] {
            progress_->setRange(0, total);
            progress_->setValue(done);
          }, Qt::QueuedConnection);
        },
        &cancelRequested_);
    // checkedAnswers_ is rebuilt from the copy that was checked, not from work_. This lets a later
    // refresh tell answers saved during the check apart from the ones the verdicts are of.
    QMetaObject::invokeMethod(this, [this, checks, work] {
      // The answers the verdicts are of: what changed meanwhile is checked again.
      checkedAnswers_.clear();
      for (const auto& [key, check] : checks)
        if (const StudentWork* s = work.find(key.first)) checkedAnswers_[key] = s->answer(key.second);
      finishCheck(checks);
    }, Qt::QueuedConnection);
  });
  thread_->start();
  return true;
}

// Only sets the flag that CheckClass receives and disables the button. The worker still posts its
// result, and finishCheck ends the checking state.
void ClassWindow::cancelCheck() {
  cancelRequested_ = true;
  cancel_->setEnabled(false);
}

// Runs on the GUI thread from the worker's last queued call. wait() returns once the thread
// function has finished after that post, and only then is the thread deleted and thread_ cleared,
// which ends checking(). checks_ is replaced as a whole by the worker's result.
void ClassWindow::finishCheck(const ClassChecks& checks) {
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  checks_ = checks;
  checked_ = true;
  check_->setEnabled(true);
  for (QPushButton* b : reading_) b->setEnabled(true);
  cancel_->setEnabled(false);
  progress_->setVisible(false);
  // The current row and column are taken before the redraw and chosen again after it, so the
  // chosen cell shows its new verdict.
  const int row = table_->currentRow(), column = table_->currentColumn();
  fillTable();
  if (row >= 0) table_->setCurrentCell(row, column);
  emit checkFinished();
  // A refresh asked for during the check runs now, and through checkNewAnswers it may start
  // another check.
  if (refreshAfterCheck_) {
    refreshAfterCheck_ = false;
    refresh();
  }
}
