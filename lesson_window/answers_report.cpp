/*
 * Turns the lesson's answers into two text forms and back. The report is a heading, then a "Задача
 * N" line and the answer for each task in ascending order; its parser leans on that order. The
 * recovery file also puts each answer's line count on its task line and ends with a line holding
 * the answer count and a qChecksum of the code-page bytes before it, so RecoveryFileBytes and
 * ParseRecoveryFile must change together.
 */
#include "lesson_window/answers_report.h"

#include "config/codepage.h"

#include <QRegularExpression>
#include <QStringList>

QString AnswersReportText(const std::map<int, QString>& answers) {
  const QString lineEnd = QStringLiteral("\r\n");
  QString report = kReportHeading + lineEnd;
  for (const auto& [i, answer] : answers) {
    // Every answer that holds more than blanks, also a short one ("12").
    if (!answer.trimmed().isEmpty()) report += QStringLiteral("Задача  ") + QString::number(i) + lineEnd + answer + lineEnd;
  }
  return report;
}

std::optional<std::map<int, QString>> ParseAnswersReport(const QString& text) {
  // Lines are split at LF after CR LF becomes LF; a lone CR stays in its line.
  QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  if (lines.isEmpty() || lines.front() != kReportHeading) return std::nullopt;
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();  // the last answer's line end
  static const QRegularExpression taskLine(QStringLiteral("^Задача  (\\d{1,4})$"));
  std::map<int, QString> answers;
  // Task 0 means no task line yet: lines before the first one are dropped by keep.
  int task = 0;
  QStringList answer;
  const auto keep = [&] {
    if (task > 0) answers[task] = answer.join(u'\n');
    answer.clear();
  };
  for (qsizetype i = 1; i < lines.size(); ++i) {
    // A task's line starts the next answer only when its number follows the
    // last one: the report lists the tasks in ascending order.
    if (const auto m = taskLine.match(lines[i]); m.hasMatch() && m.captured(1).toInt() > task) {
      keep();
      task = m.captured(1).toInt();
    } else {
      answer << lines[i];
    }
  }
  keep();
  return answers;
}

namespace {
const QByteArray kCrLf = QByteArrayLiteral("\r\n");

QString RecoveryTaskLine(int task, qsizetype lines) {
  return QStringLiteral("Задача  %1, редове: %2").arg(task).arg(lines);
}

QString RecoveryEndLine(std::size_t answers, const QByteArray& before) {
  return QStringLiteral("Край: %1 отговора, контролна сума %2").arg(answers).arg(qChecksum(before));
}
}  // namespace

QByteArray RecoveryFileBytes(const std::map<int, QString>& answers, QStringList* lost) {
  const QString lineEnd = QStringLiteral("\r\n");
  QString text = kRecoveryHeading + lineEnd;
  std::size_t kept = 0;
  for (const auto& [task, answer] : answers) {
    if (task < 1 || answer.trimmed().isEmpty()) continue;
    // The count is CR LF pairs plus one: "a\r\nb" gives 2, and a lone LF does not add a line.
    text += RecoveryTaskLine(task, answer.count(lineEnd) + 1) + lineEnd + answer + lineEnd;
    ++kept;
  }
  QByteArray bytes = ToCodePage(text, lost);
  return bytes + ToCodePage(RecoveryEndLine(kept, bytes)) + kCrLf;
}

std::optional<std::map<int, QString>> ParseRecoveryFile(const QByteArray& bytes) {
  // The end line: the last one, after the checksummed part.
  if (bytes.size() < 4 || !bytes.endsWith(kCrLf)) return std::nullopt;
  // Example: "H\r\nE\r\n" finds the CR LF at 1, so endLine is 3 and the body "H\r\n"; with no
  // earlier CR LF, lastIndexOf gives -1 and endLine 1 is refused.
  const qsizetype endLine = bytes.lastIndexOf(kCrLf, bytes.size() - 3) + 2;
  if (endLine < 2) return std::nullopt;
  const QByteArray body = bytes.first(endLine);
  QList<QByteArray> lines = body.split('\n');
  lines.removeLast();  // after the last line end
  std::map<int, QString> answers;
  static const QRegularExpression taskLine(QStringLiteral("^Задача  (\\d{1,4}), редове: (\\d{1,7})$"));
  // Every line ends with CR LF; a lone LF belongs to the line it is in.
  QStringList text;
  QString pending;
  for (const QByteArray& piece : lines) {
    pending += FromCodePage(piece);
    // A piece without a trailing CR was cut at a lone LF, which goes back into the line.
    if (!pending.endsWith(u'\r')) {
      pending += u'\n';
      continue;
    }
    pending.chop(1);
    text << pending;
    pending.clear();
  }
  if (!pending.isEmpty() || text.isEmpty() || text.front() != kRecoveryHeading) return std::nullopt;
  qsizetype i = 1;
  while (i < text.size()) {
    const auto m = taskLine.match(text[i]);
    // Without a match both captures are empty and give 0, which the next check refuses.
    const int task = m.captured(1).toInt();
    const qsizetype count = m.captured(2).toLongLong();
    // The count must fit in the lines left, and a task may appear once only.
    if (!m.hasMatch() || task < 1 || count < 1 || count > text.size() - i - 1 || answers.count(task)) {
      return std::nullopt;
    }
    answers[task] = text.mid(i + 1, count).join(QStringLiteral("\r\n"));
    i += count + 1;
  }
  // Both the answer count and the body's checksum must match the end line as written.
  if (FromCodePage(bytes.sliced(endLine, bytes.size() - endLine - 2)) != RecoveryEndLine(answers.size(), body)) {
    return std::nullopt;
  }
  return answers;
}
