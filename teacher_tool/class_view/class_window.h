// "Работите на класа": the teacher's window over a class's work — the table
// of students × tasks with totals, the statement and the answer of a chosen
// cell side by side, the export (CSV, HTML) and the check of the programs in
// a worker thread with a progress bar and a cancel button. The window
// follows the class during the lesson: what the students save appears
// without "Прочети отново" (the folders are watched, and compared every few
// seconds, for network folders), and once the programs were checked, newly
// saved ones are checked in the background.
#pragma once

#include "teacher_tool/class_view/class_table.h"

#include <QList>
#include <QMainWindow>

#include <atomic>
#include <functional>
#include <memory>

class LessonStore;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QFileSystemWatcher;
class QThread;
class QTimer;

class ClassWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Opens with the class that `confFile` (drn2.conf; by default this
  // installation's) names in "folder = …/%u" read, and starts choosing a
  // class folder there.
  explicit ClassWindow(QWidget* parent = nullptr, const QString& confFile = {});
  ~ClassWindow() override;

  // Dialogs go through these, so tests can answer them.
  std::function<QStringList(bool folder)> choosePaths;  // a class folder, or report files
  std::function<QString(const QString& title, const QString& filter)> chooseSavePath;
  std::function<void(const QString& text)> tell;

  // Reads the class anew from these paths (folders or report files).
  void load(const QStringList& paths);
  bool exportCsv(const QString& path);
  bool exportHtml(const QString& path);
  // Starts the check in a worker thread; false (with a notice) when it may not run.
  bool startCheck();
  void cancelCheck();
  // Reads the class again if anything in its folders changed; keeps the
  // chosen cell and the verdicts of unchanged answers.
  void refresh();
  // How often the folders are compared (a network folder tells no changes).
  void setPollInterval(int milliseconds);
  bool checking() const { return thread_ != nullptr; }

  const ClassWork& work() const { return work_; }
  // The class folder drn2.conf names; empty when it names none.
  const QString& configuredClassFolder() const { return classFolder_; }
  const ClassChecks& checks() const { return checks_; }
  QTableWidget* table() const { return table_; }
  QPlainTextEdit* statementView() const { return statement_; }
  QPlainTextEdit* answerView() const { return answer_; }
  // The chosen cell's check: its verdict and the failed tests (hidden when unchecked).
  QPlainTextEdit* checkView() const { return checkView_; }
  QLabel* detailsLabel() const { return details_; }
  // Above the table: how many students' folders could not be read and why,
  // and whose DRN2.UFG is not the class's settings beside drn2.conf.
  QLabel* unreadLabel() const { return unread_; }
  QListWidget* problemsList() const { return problems_; }
  QProgressBar* progressBar() const { return progress_; }
  QPushButton* checkButton() const { return check_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void checkFinished();

 private:
  void fillTable();
  void watch();
  QByteArray folderState() const;
  void checkNewAnswers();
  void showCell(int row, int column);
  void finishCheck(const ClassChecks& checks);
  bool writeExport(const QString& path, const QByteArray& bytes);

  std::unique_ptr<LessonStore> store_;
  QStringList paths_;
  QString classFolder_;
  QString classFile_;  // the class's settings beside drn2.conf
  ClassWork work_;
  ClassChecks checks_;
  bool checked_ = false;
  bool refreshAfterCheck_ = false;
  std::map<std::pair<QString, int>, QString> checkedAnswers_;  // the answer each verdict is of
  QFileSystemWatcher* watcher_ = nullptr;
  QTimer* settle_ = nullptr;  // a change seen: read once the saving is done
  QTimer* poll_ = nullptr;
  QByteArray state_;
  std::atomic<bool> cancelRequested_{false};
  QThread* thread_ = nullptr;

  QLabel* source_ = nullptr;
  QLabel* unread_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* details_ = nullptr;
  QPlainTextEdit* statement_ = nullptr;
  QPlainTextEdit* answer_ = nullptr;
  QPlainTextEdit* checkView_ = nullptr;
  QListWidget* problems_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* check_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QList<QPushButton*> reading_;  // the buttons that read the class anew: not while checking
};
