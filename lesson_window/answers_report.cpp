#include "lesson_window/answers_report.h"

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
  QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  if (lines.isEmpty() || lines.front() != kReportHeading) return std::nullopt;
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();  // the last answer's line end
  static const QRegularExpression taskLine(QStringLiteral("^Задача  (\\d{1,4})$"));
  std::map<int, QString> answers;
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
