// The recovery file of the lesson window: restored at start, kept up to date
// while the student types, removed at a normal end once the report is written.
#include "lesson_window/answer_recovery.h"

#include "app/lesson.h"
#include "config/drive_type.h"
#include "lesson_window/earlier_report.h"
#include "lesson_window/lesson_window.h"
#include "messages/message_catalogue.h"
#include "store/tables.h"
#include "tasks_window/tasks_window.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 kMostRecoveryBytes = 8 << 20;  // far beyond the answers of a lesson
}

bool RecoveryPace::Tick(std::uint64_t edit) {
  if (edit == kept_) return false;
  if (edit != seen_) {
    seen_ = edit;
    quiet_ = 0;
  } else {
    ++quiet_;
  }
  ++waiting_;
  if (quiet_ < kQuietTicks && waiting_ < kLongestTicks) return false;
  kept_ = edit;
  quiet_ = waiting_ = 0;
  return true;
}

void LessonWindow::RestoreAnswers() {
  recoveryBytes_ = RecoveryFileBytes({});
  RecoveryTimer.setEnabled(true);
  const LessonFolder& folder = lesson_.folder();
  if (ReportFileStatus(kRecoveryName) == 0) return;
  // Only the lesson that ran here before left it: a running one holds the lock.
  const auto length = FileLength(folder, kRecoveryName);
  const auto bytes = length && *length <= kMostRecoveryBytes ? ReadWholeFile(folder, kRecoveryName) : std::nullopt;
  const auto answers = bytes ? ParseRecoveryFile(*bytes) : std::nullopt;
  if (!answers) {
    // Never trusted: it stays for the teacher, under a name of its own.
    const auto aside = SetAside(folder, kRecoveryName);
    Greska_Otgowor1(LessonMessage::kRecoveryDamaged, aside ? QFileInfo(*aside).fileName() : kRecoveryName);
    return;
  }
  recoveryBytes_ = *bytes;
  if (answers->empty()) return;
  RowList& list = lesson_.store().list(tables::List_Un(3));
  QStringList tasks;
  for (const auto& [task, answer] : *answers) {
    list.setRow(task, answer);
    tasks << QString::number(task);
  }
  // The answer box holds the current task's answer until another is chosen.
  TasksWindow& tasksWindow = lesson_.tasksWindow();
  tasksWindow.Text_Un[0].setText(list.row(tasksWindow.CurrentTask));
  Greska_Otgowor1(LessonMessage::kAnswersRestored, tasks.join(QStringLiteral(", ")));
}

void LessonWindow::RecoveryTimer_Timer() {
  if (!lesson_.ended() && recoveryPace_.Tick(ui::TextBox::EditClock())) KeepRecoveryFile();
}

void LessonWindow::KeepRecoveryFile() {
  // Kept only where the report is wanted and can be written.
  if (ConfigFlag(12) == 0 || !DriveTakesFiles(CurrentDriveType())) return;
  std::map<int, QString> answers = AnswerList();
  if (const TasksWindow* tasks = lesson_.tasksWindowIfLoaded(); tasks && tasks->AnswerTyped()) {
    answers[tasks->CurrentTask] = tasks->AnswerBeingTyped();
  }
  const QByteArray bytes = RecoveryFileBytes(answers);
  if (bytes == recoveryBytes_) return;
  // A failure is tried again at the next change; the report names its own.
  if (WriteWholeFile(lesson_.folder().path(kRecoveryName), bytes)) recoveryBytes_ = bytes;
}

void LessonWindow::RemoveRecoveryFile() {
  const QString path = lesson_.folder().path(kRecoveryName);
  if (ReportFileStatus(kRecoveryName) == 1 || QFileInfo(path).isSymLink()) QFile::remove(path);
}
