// The class's work written out for the teacher: a CSV table (one row per
// student and task, with the answer) and one printable HTML page (the table,
// then every answer under its task's statement). Students' texts are
// untrusted: everything is escaped.
#pragma once

#include "teacher_tool/class_view/class_table.h"

#include <QByteArray>

class LessonStore;

// UTF-8 with a byte order mark (spreadsheets then read it as UTF-8), CR LF rows.
QByteArray ClassCsv(const ClassWork& work, const ClassChecks* checks);
QByteArray ClassHtml(const ClassWork& work, const ClassChecks* checks, const LessonStore& store);

// One CSV field: quoted when it holds a separator, a quote or a line break;
// a text a spreadsheet would take for a formula (=, +, -, @ first) gets a
// leading apostrophe.
QString CsvField(const QString& text);
