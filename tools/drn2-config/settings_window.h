// "Режим Настройка": the teacher's window for the lesson's configuration
// file. It shows what each setting does, writes the file with the same rules
// as `drn2-config write`, and starts the lesson with the settings on screen.
#pragma once

#include "config/config_settings.h"
#include "config/config_validation.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class LessonStore;

class SettingsWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit SettingsWindow(QWidget* parent = nullptr);
  ~SettingsWindow() override;

  // Questions and notices go through these, so tests can answer them. `ask`
  // gets the text and the buttons and returns the button pressed.
  std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::StandardButtons buttons)> ask;
  std::function<QString(bool forSaving)> choosePath;
  // Starts the lesson program in a folder; false when it could not start.
  std::function<bool(const QString& program, const QString& folder)> startLesson;
  // The lesson program; by default drn2 next to this tool.
  QString lessonProgram;

  // Opens a configuration file; false (with a notice) when the lesson would
  // not use it or it cannot be read.
  bool openFile(const QString& path);
  // Starts from the lesson's built-in values (no file yet).
  void startFromBuiltIn();
  // Writes the file (asking for a name when there is none yet); false with a
  // notice when the settings are not acceptable or the file not written.
  bool save();
  bool saveAs(const QString& path);
  // Asks before changes are dropped: true when the caller may go on.
  bool mayDiscardChanges();
  // Writes the settings into a fresh folder as DRN2.UFG and starts the
  // lesson there; the folder's path, or empty when nothing started.
  QString tryAsStudent();

  ConfigSettings settings() const;
  void showSettings(const ConfigSettings& settings);
  bool isModified() const;
  const QString& filePath() const { return path_; }
  // The keys whose values were brought into the tools' ranges on opening.
  const QStringList& adjustedKeys() const { return adjusted_; }

  // The controls, for tests.
  QCheckBox* flagBox(int k) const;
  QSpinBox* tasksBox() const { return tasks_; }
  QSpinBox* offeredBox() const { return offered_; }
  QSpinBox* levelBox(int task) const;
  QSpinBox* guidanceBox(int task) const;
  QSpinBox* timeBox(int task) const;
  QSpinBox* pointTimeBox(int point) const;
  QSpinBox* versionBox() const { return version_; }
  QSpinBox* dateBox() const { return date_; }
  QTableWidget* taskTable() const { return taskTable_; }
  QTableWidget* planTable() const { return planTable_; }
  QLabel* captionLabel() const { return caption_; }
  QLabel* folderNoteLabel() const { return folderNote_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* buildFlags();
  QWidget* buildTasks();
  QWidget* buildPlan();
  QWidget* buildCaption();
  void refresh();  // derived texts: resulting times, caption, title
  void tell(const QString& text);
  QSpinBox* spin(int low, int high);
  bool writeTo(const QString& path);

  std::unique_ptr<LessonStore> store_;
  LessonFacts facts_;
  ConfigSettings base_;      // values not shown (flags nothing reads, rows beyond the lesson)
  QByteArray savedBytes_;    // the file as last opened or saved
  QString path_;
  QStringList adjusted_;
  int offeredBeyond_ = 0;    // a file offering more tasks than exist keeps that number
  bool showing_ = false;
  std::vector<std::unique_ptr<QTemporaryDir>> trials_;

  std::map<int, QCheckBox*> flags_;
  QLabel* flag31Warning_ = nullptr;
  QLabel* folderNote_ = nullptr;
  QSpinBox* tasks_ = nullptr;
  QSpinBox* offered_ = nullptr;
  QLabel* tasksNote_ = nullptr;
  QTableWidget* taskTable_ = nullptr;
  std::vector<QSpinBox*> levels_, guidance_, times_;
  QTableWidget* planTable_ = nullptr;
  std::vector<QSpinBox*> pointTimes_;
  QSpinBox* version_ = nullptr;
  QSpinBox* date_ = nullptr;
  QLabel* caption_ = nullptr;
};
