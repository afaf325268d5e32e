/*
 * Turns the paths a teacher names into a ClassWork. Each path is taken as a class folder, a lesson
 * folder, or a single report, recovery or answer file, and every recognised file is read once
 * through addFile into the StudentWork of the student it belongs to. The lesson's own report,
 * reports kept aside by earlier runs and a left-behind recovery file are held apart per student
 * and merged, newest first, only in result(), which also escapes every shown name and sorts the
 * students. A Gatherer serves one gathering: addPath for each path, then result(), which moves the
 * collected work out.
 */
#include "teacher_tool/class_view/class_gather.h"

#include "config/codepage.h"
#include "config/config_validation.h"
#include "config/file_services.h"
#include "lesson_window/answers_report.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <set>

namespace {

// Upper bound on the size of any file read; ReadPlainFile refuses larger files before opening
// them, and the message shows the actual size.
constexpr qint64 kMaxFileBytes = 1 << 20;  // far beyond any answer typed in a lesson
const QString kStatementMark = QStringLiteral("Условие на задачата:\n");
const QString kAnswerMark = QStringLiteral("Представено решение:\n");

// Answers compare and display with LF line ends only, so CRLF pairs are collapsed; a lone CR is
// left as it is.
QString Lf(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// What a file name says: a report or an answer file, and whose (the part of
// the name before the lesson's own name, when the teacher renamed it).
struct NameKind {
  enum { Other, Report, KeptReport, AnswerFile, Recovery } kind = Other;
  QString owner;
  int task = 0;
};

// Trims separators from both ends of a name prefix, so "ivanov." or "ivanov_-" both become
// "ivanov"; an unprefixed name gives an empty owner.
QString Owner(const QString& prefix) {
  static const QRegularExpression edges(QStringLiteral("^[ ._-]+|[ ._-]+$"));
  return QString(prefix).remove(edges);
}

NameKind KindOf(const QString& name) {
  static const QRegularExpression report(QStringLiteral("^(.*?)(kodirani\\.)?otgovori@drn2\\.bg$"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression answerFile(
      QStringLiteral("^(.*?)%1_(\\d\\d)\\.TXT$").arg(QRegularExpression::escape(LessonFacts::BuiltIn().lessonCode)),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression recovery(QStringLiteral("^(.*?)%1$").arg(QRegularExpression::escape(kRecoveryName)),
                                           QRegularExpression::CaseInsensitiveOption);
  // A report that a later run of the lesson in the same folder kept aside.
  static const QRegularExpression kept(QStringLiteral("^(.*?)(kodirani\\.)?otgovori@drn2\\.bg\\.\\d{8}-\\d{6}(-\\d+)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
  if (const auto m = report.match(name); m.hasMatch()) return {NameKind::Report, Owner(m.captured(1)), 0};
  if (const auto m = recovery.match(name); m.hasMatch()) return {NameKind::Recovery, Owner(m.captured(1)), 0};
  if (const auto m = kept.match(name); m.hasMatch()) return {NameKind::KeptReport, Owner(m.captured(1)), 0};
  if (const auto m = answerFile.match(name); m.hasMatch()) {
    return {NameKind::AnswerFile, Owner(m.captured(1)), m.captured(2).toInt()};
  }
  return {};
}

// The bytes of a file that is a plain file of a sensible size; else the reason.
std::optional<QByteArray> ReadPlainFile(const QFileInfo& info, bool followLink, QString* why) {
  // A symlink is followed only when the teacher named the file directly; one found while listing a
  // folder is refused.
  if (info.isSymLink() && !followLink) {
    *why = QStringLiteral("е връзка към друг файл; не е прочетен");
    return std::nullopt;
  }
  if (!info.isFile()) {
    *why = QStringLiteral("не е обикновен файл; не е прочетен");
    return std::nullopt;
  }
  if (info.size() > kMaxFileBytes) {
    *why = QStringLiteral("е по-голям от 1 MB (%1 байта); не е прочетен").arg(info.size());
    return std::nullopt;
  }
  QFile file(info.filePath());
  // errno is cleared so that the reason chosen below reflects only this open call.
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    *why = errno == EACCES || errno == EPERM || !info.isReadable()
               ? QStringLiteral("няма право за четене")
               : QStringLiteral("не може да бъде отворен");
    return std::nullopt;
  }
  // Reads at most one byte past the limit, so a file that grew after the size check is still read
  // within a bounded amount.
  QByteArray data = file.read(kMaxFileBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    *why = QStringLiteral("не може да бъде прочетен");
    return std::nullopt;
  }
  return data;
}

// The account owning a file in `student`'s lesson folder when it is someone
// else's: not the student's, root's or the reader's own copy.
QString ForeignAccount(const QFileInfo& info, const QString& student) {
  // An empty owner (unknown) or the student's own account is never reported. OwnerOf then excludes
  // root and the reading account.
  const QString account = info.owner();
  if (account.isEmpty() || account == student) return {};
  if (OwnerOf(info) != FileOwner::Other) return {};
  return account;
}

// One report read: the lesson's own, or one an earlier run kept aside.
struct ReadReport {
  QDateTime time;
  QString name;
  std::map<int, QString> answers;
  QString account;  // the file's owner when it is not the student's (ForeignAccount)
};

// The answers of a student's reports, per task the newest that is not
// empty (a run started again and left at once writes an empty report).
void MergeReports(StudentWork& work, std::vector<ReadReport>& reports) {
  // Sorts newest first. The sort is stable, so reports with equal times keep their input order,
  // and result() puts the lesson's own report first. With no reports, reportTime stays invalid and
  // hasReport() is false.
  std::stable_sort(reports.begin(), reports.end(), [](const ReadReport& a, const ReadReport& b) { return a.time > b.time; });
  if (reports.empty()) return;
  work.reportTime = reports.front().time;
  // Two passes. The first takes, per task, the answer from the newest report where it is not
  // blank. The second fills only tasks that every report left blank, with the newest blank one.
  // Example: the report at 10:40 has task 3 blank and a kept report at 10:30 has "x=1", so task 3
  // gets "x=1" from the kept report.
  for (const bool blankToo : {false, true}) {
    for (const ReadReport& r : reports) {
      for (const auto& [task, answer] : r.answers) {
        if ((!blankToo && answer.trimmed().isEmpty()) || work.reportAnswers.count(task)) continue;
        work.reportAnswers[task] = answer;
        work.reportNames[task] = r.name;
        work.reportTimes[task] = r.time;
        if (!r.account.isEmpty()) work.reportAccounts[task] = r.account;
      }
    }
  }
}

class Gatherer {
 public:
  ClassWork result() {
    QCollator order{QLocale(QLocale::Bulgarian)};
    order.setNumericMode(true);
    for (auto& [name, work] : students_) {
      // operator[] creates an empty list for students with no kept reports. The own report goes in
      // at the front so it wins ties with a kept report of the same time.
      std::vector<ReadReport>& reports = keptReports_[name];
      if (const auto it = reports_.find(name); it != reports_.end()) reports.insert(reports.begin(), it->second);
      MergeReports(work, reports);
      // Names and paths are shown escaped everywhere (EscapedName).
      work.student = EscapedName(work.student);
      // The escaping comes after MergeReports, because reports_ and keptReports_ are keyed by the
      // unescaped name.
      work.source = EscapedName(QDir::toNativeSeparators(work.source));
      for (QString& p : work.problems) p = EscapedName(p);
    }
    for (QString& p : work_.problems) p = EscapedName(p);
    for (auto& [name, work] : students_) work_.students.push_back(std::move(work));
    // Bulgarian collation in numeric mode, so "ученик2" sorts before "ученик10".
    std::stable_sort(work_.students.begin(), work_.students.end(),
                     [&](const StudentWork& a, const StudentWork& b) { return order.compare(a.student, b.student) < 0; });
    // Moves work_ out; the Gatherer holds no usable result afterwards.
    return std::move(work_);
  }

  void addPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
      work_.problems << QStringLiteral("%1: няма такъв файл или папка").arg(QDir::toNativeSeparators(path));
    } else if (info.isDir()) {
      addFolder(info);
    } else if (const NameKind kind = KindOf(info.fileName()); kind.kind != NameKind::Other) {
      // A file named directly is credited to the owner in its name, else to the name of the folder
      // it lies in. named=true lets a symlink be followed.
      addFile(info, kind, kind.owner.isEmpty() ? info.absoluteDir().dirName() : kind.owner, true);
    } else {
      work_.problems << QStringLiteral("%1: не е отчет (otgovori@drn2.bg) или файл с отговор (%2_NN.TXT)")
                            .arg(QDir::toNativeSeparators(path), LessonFacts::BuiltIn().lessonCode);
    }
  }

 private:
  static QFileInfoList Entries(const QFileInfo& folder) {
    // QDir::System also lists special files such as FIFOs, so one with a lesson file's name
    // reaches ReadPlainFile and gets a reason instead of vanishing. Entries come sorted by name.
    return QDir(folder.filePath())
        .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }

  // A lesson folder holds the lesson's files under their own names; a class
  // folder holds lesson folders. Either may hold files the teacher renamed
  // after their owner ("ivanov.otgovori@drn2.bg"): those are the owner's.
  void addFolder(const QFileInfo& folder) {
    const QFileInfoList entries = Entries(folder);
    const QString config = LessonFacts::BuiltIn().lessonCode + QStringLiteral(".UFG");
    bool lessonFolder = false, subfolders = false, renamed = false;
    for (const QFileInfo& e : entries) {
      const NameKind kind = KindOf(e.fileName());
      // An unprefixed lesson file or the lesson's configuration file marks one student's lesson
      // folder. A folder with no subfolders and no renamed files, even an empty one, is also taken
      // as a lesson folder.
      lessonFolder |= !e.isDir() && ((kind.kind != NameKind::Other && kind.owner.isEmpty()) ||
                                     e.fileName().compare(config, Qt::CaseInsensitive) == 0);
      subfolders |= e.isDir() && !e.fileName().startsWith(u'.');
      renamed |= !e.isDir() && kind.kind != NameKind::Other && !kind.owner.isEmpty();
    }
    if (lessonFolder || (!subfolders && !renamed)) {
      addLessonFolder(folder, entries);
      return;
    }
    // Class folder. Here kind.owner is never empty for a file, because an unprefixed lesson file
    // would have made lessonFolder true above. Subfolders whose names start with a dot are skipped
    // without a message.
    for (const QFileInfo& e : entries) {
      if (e.isDir() && e.isSymLink()) {
        // A classmate's folder, or any other, under a student's name.
        work_.problems << QStringLiteral("%1: е връзка към друга папка; не е прочетена").arg(QDir::toNativeSeparators(e.filePath()));
      } else if (e.isDir() && !e.fileName().startsWith(u'.')) {
        addLessonFolder(e, Entries(e));
      } else if (const NameKind kind = KindOf(e.fileName()); kind.kind != NameKind::Other && !e.isDir()) {
        addFile(e, kind, kind.owner, false);
      }
    }
  }

  void addLessonFolder(const QFileInfo& folder, const QFileInfoList& entries) {
    // The student takes the folder's name, and the source is the folder. A student already created
    // from a renamed file keeps that earlier source.
    StudentWork& work = student(folder.fileName(), folder.filePath());
    // Without execute (search) permission the folder's files cannot be opened even when it can be
    // listed. The reason lands both in folderProblem, for the table's header line, and in
    // problems.
    if (!folder.isReadable() || !folder.isExecutable()) {
      work.folderProblem = QStringLiteral("няма право за четене на папката");
      work.problems << QDir::toNativeSeparators(folder.filePath()) + QStringLiteral(": ") + work.folderProblem;
      return;
    }
    const QString owner = work.student;
    for (const QFileInfo& e : entries) {
      const NameKind kind = KindOf(e.fileName());
      if (kind.kind != NameKind::Other && !e.isDir()) {
        // Only files under the lesson's own names count as the folder owner's and get the
        // foreign-account check. A renamed file in the folder goes to the owner in its name.
        addFile(e, kind, kind.owner.isEmpty() ? owner : kind.owner, false, kind.owner.isEmpty());
      }
    }
  }

  // `inOwnFolder`: the file lies in the lesson folder named after the student.
  void addFile(const QFileInfo& info, const NameKind& kind, const QString& owner, bool named, bool inOwnFolder = false) {
    // Dedup is by absolute path, so a file named directly and also met in its folder is read, and
    // counted, only once.
    if (!read_.insert(info.absoluteFilePath()).second) return;  // named twice
    // student() runs before any check, so an unreadable file still creates its student and records
    // the problem under that student.
    StudentWork& work = student(owner, info.filePath());
    const auto problem = [&](const QString& why) {
      work.problems << QDir::toNativeSeparators(info.filePath()) + QStringLiteral(": ") + why;
    };
    QString why;
    const auto bytes = ReadPlainFile(info, named, &why);
    if (!bytes) return problem(why);
    const QDateTime time = info.lastModified();
    if (kind.kind == NameKind::Recovery) return addRecovery(work, info.fileName(), *bytes, time, problem);
    const int lessonTasks = LessonFacts::BuiltIn().tasks;
    if (kind.kind == NameKind::Report || kind.kind == NameKind::KeptReport) {
      const auto answers = ParseAnswersReport(FromCodePage(*bytes));
      if (!answers) return problem(QStringLiteral("не е отчет на урока (първият ред не е „%1“)").arg(kReportHeading));
      // The answers map is ordered, so rbegin holds the highest task. One task out of range
      // rejects the whole report.
      if (!answers->empty() && answers->rbegin()->first > lessonTasks) {
        return problem(QStringLiteral("повреден отчет: задача %1 е извън задачите на урока (1–%2); не е прочетен")
                           .arg(answers->rbegin()->first)
                           .arg(lessonTasks));
      }
      // Kept reports are collected without duplicate checks; MergeReports chooses among them.
      ReadReport read{time, info.fileName(), *answers, inOwnFolder ? ForeignAccount(info, work.student) : QString()};
      if (kind.kind == NameKind::KeptReport) {
        keptReports_[work.student].push_back(std::move(read));
        return;
      }
      if (const auto it = reports_.find(work.student); it != reports_.end()) {
        // A report next to a recovery file is expected and is not flagged. Any second report is
        // flagged. On equal times the one read first stays.
        if (!recovered_.count(work.student)) {
          problem(QStringLiteral("още един отчет на %1; използван е по-новият").arg(work.student));
        }
        if (it->second.time >= time) return;
      }
      // The report read here is newer than any recovery file, so the student no longer counts as
      // recovered.
      recovered_.erase(work.student);
      reports_[work.student] = std::move(read);
      return;
    }
    if (kind.task == 0) return problem(QStringLiteral("записан е без избрана задача"));
    if (kind.task > lessonTasks) {
      return problem(QStringLiteral("задача %1 е извън задачите на урока (1–%2); не е прочетен").arg(kind.task).arg(lessonTasks));
    }
    if (bytes->contains('\0')) return problem(QStringLiteral("съдържа двоични данни; не е файл с отговор"));
    const auto answer = ParseAnswerFile(FromCodePage(*bytes));
    if (!answer) return problem(QStringLiteral("записан е с условието, но без „Представено решение:“"));
    if (work.fileAnswers.count(kind.task)) {
      problem(QStringLiteral("още един файл с отговор на задача %1; използван е по-новият").arg(kind.task));
      // On equal times the file read first stays. The warning is added either way.
      if (work.fileTimes[kind.task] >= time) return;
    }
    work.fileAnswers[kind.task] = *answer;
    work.fileTimes[kind.task] = time;
    work.fileNames[kind.task] = info.fileName();
    // The account is set or erased so that it always describes the file now kept for the task, not
    // an older one replaced here.
    if (const QString account = inOwnFolder ? ForeignAccount(info, work.student) : QString(); !account.isEmpty()) {
      work.fileAccounts[kind.task] = account;
    } else {
      work.fileAccounts.erase(kind.task);
    }
  }

  // The recovery file a lesson keeps while it runs: left behind, it holds the
  // newest answers of a student whose computer never came back, and counts
  // as the report when it is newer than the report.
  template <class Problem>
  void addRecovery(StudentWork& work, const QString& name, const QByteArray& bytes, const QDateTime& time,
                   const Problem& problem) {
    // The recovery file is parsed from its raw bytes, without the code-page conversion that
    // reports get.
    const auto answers = ParseRecoveryFile(bytes);
    if (!answers) return problem(QStringLiteral("файлът за възстановяване на отговорите е повреден; не е използван"));
    // A report at least as new wins, and the recovery file is then ignored silently. The
    // ReadReport built below has no account, so recovered answers are never marked as foreign.
    if (const auto it = reports_.find(work.student); it != reports_.end() && it->second.time >= time) return;
    ReadReport read{time, name, {}};
    for (const auto& [task, answer] : *answers) read.answers[task] = Lf(answer);
    reports_[work.student] = std::move(read);
    recovered_.insert(work.student);
  }

  StudentWork& student(const QString& name, const QString& source) {
    // operator[] creates the entry. The first caller fixes the name and source, and later callers
    // only get the existing entry.
    StudentWork& work = students_[name];
    if (work.student.isEmpty()) {
      work.student = name;
      work.source = source;
    }
    return work;
  }

  std::map<QString, StudentWork> students_;
  std::map<QString, ReadReport> reports_;                   // the lesson's own report, by student
  std::map<QString, std::vector<ReadReport>> keptReports_;  // reports earlier runs kept, by student
  std::set<QString> read_;
  std::set<QString> recovered_;  // students whose answers are a recovery file's
  ClassWork work_;
};

}  // namespace

QString StudentWork::answer(int task) const {
  // The report's answer comes before the answer file's, the same precedence the table uses for
  // account, time and source.
  if (const auto it = reportAnswers.find(task); it != reportAnswers.end()) return it->second;
  if (const auto it = fileAnswers.find(task); it != fileAnswers.end()) return it->second;
  return {};
}

const StudentWork* ClassWork::find(const QString& student) const {
  // result() stored escaped names, so a caller holding the folder's raw name is matched through
  // its escaped form as well.
  const QString escaped = EscapedName(student);
  for (const StudentWork& s : students) {
    if (s.student == student || s.student == escaped) return &s;
  }
  return nullptr;
}

QStringList ClassWork::allProblems() const {
  QStringList all = problems;
  for (const StudentWork& s : students) all << s.problems;
  return all;
}

std::optional<QString> ParseAnswerFile(const QString& text) {
  QString answer = Lf(text);
  // Text that does not start with the statement mark is the answer itself. For a file saved with
  // the statement, only the text after the answer mark is kept, and nullopt means the mark is
  // missing.
  if (!answer.startsWith(kStatementMark)) return answer;
  const qsizetype mark = answer.indexOf(kAnswerMark);
  if (mark < 0) return std::nullopt;
  return answer.mid(mark + kAnswerMark.size());
}

QString EscapedName(const QString& name) {
  // Where backslash separates folders it is left as it is. Elsewhere it is doubled, so a literal
  // "\n" in a name cannot pass for an escaped line break.
  const bool backslashIsSeparator = BackslashSeparatesFolders();
  QString shown;
  for (const QChar c : name) {
    if (c == u'\\' && !backslashIsSeparator) shown += QStringLiteral("\\\\");
    else if (c == u'\n') shown += QStringLiteral("\\n");
    else if (c == u'\r') shown += QStringLiteral("\\r");
    else if (c == u'\t') shown += QStringLiteral("\\t");
    else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
      shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    else shown += c;
  }
  // The hex is padded to at least two digits: ESC shows as "\x1b", while a format character such
  // as U+200E shows as "\x200e".
  return shown;
}

QString ShownPaths(const QStringList& paths) {
  QStringList shown;
  for (const QString& p : paths) shown << QDir::toNativeSeparators(p);
  return shown.join(QStringLiteral(", "));
}

ClassWork GatherClass(const QStringList& paths) {
  Gatherer gatherer;
  // Paths are read in the given order, which decides which of two files with equal times is kept.
  for (const QString& path : paths) gatherer.addPath(path);
  return gatherer.result();
}
