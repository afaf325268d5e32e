// "Режим Настройка": the teacher's window for the lesson's configuration
// file. It shows what each setting does, writes the file with the same rules
// as `drn2-config write`, and starts the lesson with the settings on screen.
#pragma once

#include "config/config_settings.h"
#include "config/config_validation.h"

#include <QMainWindow>
#include <QMessageBox>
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
  // A file to open or to save into; `suggestion` is where the dialog starts.
  std::function<QString(bool forSaving, const QString& suggestion)> choosePath;
  // Starts the lesson program in a folder and removes the folder when that
  // lesson ends (not when this window closes); false when it could not start.
  std::function<bool(const QString& program, const QString& folder)> startLesson;
  // The lesson program; by default drn2 next to this tool.
  QString lessonProgram;
  // Where "Пробвай като ученик" makes the trial lesson's folder: by default
  // drn2-trial in the user's cache folder (~/.cache), a disk that keeps
  // files; the temporary folder may be a RAM disk, where the lesson saves nothing.
  QString trialFolders;
  // The class file the lessons started from the menu read (drn2-start copies
  // it into each student's folder), and the installed default used when the
  // teacher has placed none. By default those of this installation:
  // /etc/drn2/DRN2.UFG (PREFIX/etc/drn2 outside /usr) and
  // PREFIX/share/drn2/DRN2.UFG.
  QString classFile;
  QString defaultFile;

  // Opens a configuration file (DRN2.UFG) or a settings text (*.settings);
  // false (with a notice) when the lesson would not use it or it cannot be
  // read. A settings text or the installed default is a model: saving asks
  // where to.
  bool openFile(const QString& path);
  // Starts from the lesson's built-in values (no file yet).
  void startFromBuiltIn();
  // Starts as the teacher expects from the menu: DRN2.UFG of the current
  // folder when started in a class folder, else the class file, else the
  // installed default, else the built-in values.
  void startFromInstalled();
  // Where "Запиши" offers to save a file that has no place yet: the class
  // file when this user may write it (its folder is made for the dialog),
  // else DRN2.UFG in the home folder.
  QString saveSuggestion() const;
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
  QLabel* tasksNote() const { return tasksNote_; }
  QLabel* whereNote() const { return where_; }
  // The highest task whose statement the lesson holds.
  int lastTaskWithStatement() const { return lastStatement_; }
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
  // Asks before tasks without a statement are offered; true to go on.
  bool mayOfferTasksWithoutStatement();
  void showModel(const QString& source);  // opened as a model: no file of its own

  std::unique_ptr<LessonStore> store_;
  LessonFacts facts_;
  ConfigSettings base_;      // values not shown (flags nothing reads, rows beyond the lesson)
  QByteArray savedBytes_;    // the file as last opened or saved
  QString path_;
  QStringList adjusted_;
  int offeredBeyond_ = 0;    // a file offering more tasks than exist keeps that number
  bool showing_ = false;
  QString modelOf_;          // the model shown when path_ is empty, or empty
  int lastStatement_ = 0;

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
  QLabel* where_ = nullptr;
};
