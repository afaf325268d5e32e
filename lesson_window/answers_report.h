// The answers report: the file the lesson writes at its end and the class
// view reads. Its writer and its parser live here together, so the two never
// drift apart.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The recovery file: the answers typed so far, kept beside the lesson while it
// runs, so that a computer that freezes or loses power loses only the last
// seconds of typing. Windows-1251 with CR LF like the report, but every
// answer that holds more than blanks is kept exactly and the file can be
// checked: its heading, for every answer the line "Задача  N, редове: K" and
// the K lines of the answer, and the end line with the count of answers and
// a checksum of the bytes before it. A file that is cut short, zeroed or
// changed does not parse.
inline const QString kRecoveryName = QStringLiteral("DRN2.recovery");
inline const QString kRecoveryHeading = QStringLiteral("Отговори от урока, записани по време на работа:");

// The recovery file's bytes for the answers (those of blanks only left out); `lost`
// as ToCodePage gives it.
QByteArray RecoveryFileBytes(const std::map<int, QString>& answers, QStringList* lost = nullptr);
// The answers a recovery file holds; nothing when it is damaged.
std::optional<std::map<int, QString>> ParseRecoveryFile(const QByteArray& bytes);
