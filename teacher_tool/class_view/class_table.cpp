/*
 * Derives what the class table shows from a gathered ClassWork. It classifies each student/task
 * cell as report, file, both (same or differing) or nothing, with marks and a legend. It builds
 * header lines about unread folders and lesson settings that differ, column and row totals, and
 * the time, source and account of the answer a cell shows. All per-cell queries follow the same
 * precedence as StudentWork::answer: the report's answer when there is one, else the answer
 * file's.
 */
#include "teacher_tool/class_view/class_table.h"

#include "config/config_validation.h"
#include "store/lesson_store.h"
#include "store/parse_number.h"
#include "store/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Only trailing whitespace is ignored: "x=1\n\n" equals "x=1", but " x=1" differs from "x=1".
bool SameAnswer(const QString& a, const QString& b) {
  // The answer box keeps what the student typed; trailing blanks and line
  // ends are not a different answer.
  const auto end = [](const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) --n;
    return s.left(n);
  };
  return end(a) == end(b);
}

}  // namespace

// Differing answers are kept apart from equal ones so the teacher can see that the saved file and
// the report disagree.
CellKind CellOf(const StudentWork& work, int task) {
  const auto report = work.reportAnswers.find(task);
  const auto file = work.fileAnswers.find(task);
  const bool inReport = report != work.reportAnswers.end();
  const bool inFile = file != work.fileAnswers.end();
  if (inReport && inFile) return SameAnswer(report->second, file->second) ? CellKind::BothSame : CellKind::BothDiffer;
  if (inReport) return CellKind::Report;
  if (inFile) return CellKind::File;
  return CellKind::Nothing;
}

QString CellMark(CellKind kind) {
  switch (kind) {
    case CellKind::Nothing: return {};
    case CellKind::Report: return QStringLiteral("о");
    case CellKind::File: return QStringLiteral("ф");
    case CellKind::BothSame: return QStringLiteral("о=ф");
    case CellKind::BothDiffer: return QStringLiteral("о≠ф");
  }
  return {};
}

QString CellWords(CellKind kind) {
  switch (kind) {
    case CellKind::Nothing: return QStringLiteral("няма отговор");
    case CellKind::Report: return QStringLiteral("в отчета");
    case CellKind::File: return QStringLiteral("само в запазен файл");
    case CellKind::BothSame: return QStringLiteral("в отчета и в запазен файл, еднакви");
    case CellKind::BothDiffer: return QStringLiteral("в отчета и в запазен файл, различни");
  }
  return {};
}

// Nothing is left out of the loop; its meaning is added at the end as the empty cell's text.
QString CellLegend() {
  QStringList parts;
  for (const CellKind k : {CellKind::Report, CellKind::File, CellKind::BothSame, CellKind::BothDiffer}) {
    parts << CellMark(k) + QStringLiteral(" — ") + CellWords(k);
  }
  return parts.join(QStringLiteral("; ")) + QStringLiteral("; празно — няма отговор.");
}

// When the report holds the task, only the report's account counts, even if the answer file had a
// foreign owner.
QString AnswerAccount(const StudentWork& work, int task) {
  if (work.reportAnswers.count(task)) {
    const auto it = work.reportAccounts.find(task);
    return it == work.reportAccounts.end() ? QString() : it->second;
  }
  if (const auto it = work.fileAccounts.find(task); it != work.fileAccounts.end() && work.fileAnswers.count(task)) {
    return it->second;
  }
  return {};
}

const QString kForeignMark = QStringLiteral("*");

QStringList ForeignAnswerLines(const ClassWork& work, int tasks) {
  QStringList lines;
  for (const StudentWork& s : work.students) {
    for (int t = 1; t <= tasks; ++t) {
      if (const QString account = AnswerAccount(s, t); !account.isEmpty()) {
        // %1 appears twice, so the student's name fills both places.
        lines << QStringLiteral("%1, задача %2: файлът е на потребителя %3, а не на %1").arg(s.student).arg(t).arg(account);
      }
    }
  }
  return lines;
}

QString UnreadFoldersText(const ClassWork& work) {
  // Reasons are grouped in a map, so they come out in sorted order. Students within a reason keep
  // the table's order.
  std::map<QString, QStringList> byReason;
  int unread = 0;
  for (const StudentWork& s : work.students) {
    if (s.folderProblem.isEmpty()) continue;
    byReason[s.folderProblem] << s.student;
    ++unread;
  }
  if (unread == 0) return {};
  QStringList reasons;
  for (const auto& [reason, students] : byReason) {
    reasons << QStringLiteral("%1 (%2): %3").arg(reason).arg(students.size()).arg(students.join(QStringLiteral(", ")));
  }
  return QStringLiteral("Не са прочетени %1 от %2 папки на ученици — %3. Прочетете ги като root или от потребител "
                        "в групата на учителите (installation.md).")
      .arg(unread).arg(work.students.size()).arg(reasons.join(QStringLiteral("; ")));
}

namespace {

// A configuration file's bytes: a plain file (not a link) of the file's size.
std::optional<QByteArray> ConfigBytes(const QString& path) {
  // Anything but a regular file of exactly the configuration size gives nullopt. Reading one byte
  // beyond that size makes a file that grew after the check compare unequal.
  const QFileInfo info(path);
  if (info.isSymLink() || !info.isFile() || info.size() != kConfigFileSize) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.read(kConfigFileSize + 1);
}

}  // namespace

QString OtherSettingsText(const ClassWork& work, const QString& classFile) {
  const auto classBytes = ConfigBytes(classFile);
  if (!classBytes) return {};
  const QString name = QFileInfo(classFile).fileName();
  QStringList others;
  for (const StudentWork& s : work.students) {
    // Students whose source is a report file collected by hand, or whose folder could not be read,
    // have no copy to compare.
    if (!s.folderProblem.isEmpty() || !QFileInfo(s.source).isDir()) continue;
    const QString copy = QDir(s.source).filePath(name);
    // A missing copy is skipped. A dangling symlink is not, because exists() follows links, and it
    // counts as different: ConfigBytes refuses links.
    if (!QFileInfo(copy).isSymLink() && !QFileInfo::exists(copy)) continue;
    if (ConfigBytes(copy) != classBytes) others << s.student;
  }
  if (others.isEmpty()) return {};
  return QStringLiteral("%1 в папката на %2 от учениците не е като настройките на класа %3 (урокът, пуснат от менюто, "
                        "ги копира там при всяко пускане): %4.")
      .arg(name).arg(others.size()).arg(QDir::toNativeSeparators(classFile), others.join(QStringLiteral(", ")));
}

bool NothingRead(const ClassWork& work) {
  // With no students at all this is true, as all_of on an empty range is.
  return std::all_of(work.students.begin(), work.students.end(),
                     [](const StudentWork& s) { return !s.folderProblem.isEmpty(); });
}

QString ShortVerdict(const QString& verdict) {
  // "не се компилира: …" gives "не се компилира", and "7/9; …" gives "7/9".
  return verdict.section(QStringLiteral(": "), 0, 0).section(QStringLiteral("; "), 0, 0);
}

int TaskCount(const ClassWork& work) {
  // Static, so the built-in lesson is loaded and scanned once per process.
  static const int lessonTasks = LastTaskWithStatement(*LessonStore::LoadBuiltIn(), LessonFacts::BuiltIn().tasks);
  int tasks = lessonTasks;
  for (const StudentWork& s : work.students) {
    // The answer maps are ordered, so rbegin is the highest task. Example: statements end at task
    // 10 and a student answered task 11, so there are 11 columns.
    if (!s.reportAnswers.empty()) tasks = std::max(tasks, s.reportAnswers.rbegin()->first);
    if (!s.fileAnswers.empty()) tasks = std::max(tasks, s.fileAnswers.rbegin()->first);
  }
  return tasks;
}

int AnsweredTasks(const StudentWork& work, int tasks) {
  int n = 0;
  for (int t = 1; t <= tasks; ++t) n += CellOf(work, t) != CellKind::Nothing;
  return n;
}

std::vector<int> AnswersPerTask(const ClassWork& work, int tasks) {
  // Sized tasks + 1 so tasks can index directly; index 0 stays 0.
  std::vector<int> counts(tasks + 1, 0);
  for (const StudentWork& s : work.students) {
    for (int t = 1; t <= tasks; ++t) counts[t] += CellOf(s, t) != CellKind::Nothing;
  }
  return counts;
}

QString TimeText(const QDateTime& time) {
  return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

QDateTime LastSaved(const StudentWork& work) {
  // reportTime may be invalid; the first file time then replaces it.
  QDateTime last = work.reportTime;
  for (const auto& [task, time] : work.fileTimes)
    if (!last.isValid() || time > last) last = time;
  return last;
}

QString AnswerTime(const StudentWork& work, int task) {
  if (work.reportAnswers.count(task)) {
    const auto it = work.reportTimes.find(task);
    // Falls back to the newest report's time when no per-task time was stored.
    return TimeText(it != work.reportTimes.end() ? it->second : work.reportTime);
  }
  if (const auto it = work.fileTimes.find(task); it != work.fileTimes.end()) return TimeText(it->second);
  return {};
}

QString AnswerSource(const StudentWork& work, int task) {
  if (const auto it = work.reportNames.find(task); it != work.reportNames.end() && work.reportAnswers.count(task))
    return QStringLiteral("отчет ") + EscapedName(it->second);
  if (const auto it = work.fileNames.find(task); it != work.fileNames.end() && work.fileAnswers.count(task))
    return QStringLiteral("файл ") + EscapedName(it->second);
  return {};
}

QString TaskStatement(const LessonStore& store, int task) {
  const RowList& rows = store.list(tables::Uslowie_L(task));
  // The start and end row numbers come from row `task` of two other lists. Rows in [start, end)
  // form the statement, and trailing blank rows are dropped.
  const auto bound = [&](int rows) {
    return static_cast<int>(ParseWholeNumber(store.list(tables::Redowe_L(rows)).row(task)));
  };
  QStringList statement;
  for (int i = bound(1); i < bound(2); ++i) statement << rows.row(i);
  while (!statement.isEmpty() && statement.back().isEmpty()) statement.removeLast();
  return statement.join(u'\n');
}

int LastTaskWithStatement(const LessonStore& store, int tasks) {
  int last = 0;
  for (int t = 1; t <= tasks; ++t) {
    // The highest task, not a count: statements for 1–8 and 10 give 10.
    if (!TaskStatement(store, t).isEmpty()) last = t;
  }
  return last;
}

QString AnswerDetails(const StudentWork& work, int task, const ClassChecks* checks) {
  const CellKind kind = CellOf(work, task);
  QString text = QStringLiteral("Ученик: %1, задача %2 — %3").arg(work.student).arg(task).arg(CellWords(kind));
  if (const QString time = AnswerTime(work, task); !time.isEmpty()) text += QStringLiteral(", ") + time;
  if (const QString account = AnswerAccount(work, task); !account.isEmpty()) {
    text += QStringLiteral("; файлът е на потребителя %1, а не на %2").arg(account, work.student);
  }
  if (const QString source = AnswerSource(work, task); !source.isEmpty()) text += QStringLiteral(" (%1)").arg(source);
  if (checks) {
    // Checks are looked up by (student, task). work.student is the escaped name, so the checks
    // must be keyed by that name.
    if (const auto it = checks->find({work.student, task}); it != checks->end()) {
      text += QStringLiteral("\nПроверка на програмата: ") + it->second.verdict;
    }
  }
  return text;
}
