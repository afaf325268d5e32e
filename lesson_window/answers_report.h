// The answers report: the file the lesson writes at its end and the class
// view reads. Its writer and its parser live here together, so the two never
// drift apart.
#pragma once

#include <QString>

#include <map>
#include <optional>

// The two fixed names of the answers report (flag 31 chooses).
inline const QString kReportNameScrambled = QStringLiteral("kodirani.otgovori@drn2.bg");
inline const QString kReportNamePlain = QStringLiteral("otgovori@drn2.bg");

// The report's first line.
inline const QString kReportHeading = QStringLiteral("Има въведен текст по следните задачи:");

// The answers report's text (CR LF line ends): its heading, then every answer
// that holds more than blanks under "Задача  N", in the order of the tasks.
QString AnswersReportText(const std::map<int, QString>& answers);

// The answers of a report's text (CR LF or LF line ends); nothing when the
// text is not an answers report (its first line is not the report's heading).
std::optional<std::map<int, QString>> ParseAnswersReport(const QString& text);
