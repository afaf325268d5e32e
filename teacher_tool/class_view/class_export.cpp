/*
 * Builds the two export formats from a gathered class and its optional check verdicts. ClassCsv
 * writes one row per student and task, including tasks without an answer, and passes each text
 * through CsvField. ClassHtml writes a summary grid whose answered cells link by anchor to the
 * answer blocks below, grouped under each task's statement. Both read cells, words, times and
 * counts from the class table's helpers. A null checks pointer leaves verdicts out of both.
 */
#include "teacher_tool/class_view/class_export.h"

#include "store/lesson_store.h"
#include "store/tables.h"

namespace {

QString Html(const QString& text) { return text.toHtmlEscaped(); }

QString Verdict(const ClassChecks* checks, const QString& student, int task) {
  // Without checks, or with no entry for this student and task, the result is empty, and callers
  // then add no verdict text.
  if (!checks) return {};
  const auto it = checks->find({student, task});
  return it == checks->end() ? QString() : it->second.verdict;
}

QString FailedTests(const ClassChecks* checks, const QString& student, int task) {
  if (!checks) return {};
  const auto it = checks->find({student, task});
  return it == checks->end() ? QString() : it->second.details;
}

// "9/9": every test passed.
bool AllPassed(const QString& verdict) {
  // A verdict such as "7/9" splits into two unequal parts and gives false; a short verdict without
  // exactly one slash also gives false.
  const QStringList parts = ShortVerdict(verdict).split(u'/');
  return parts.size() == 2 && parts[0] == parts[1];
}

// The anchor uses the student's index in work.students, so the grid and the answer sections must
// walk students in the same order, as both loops do; for example, student 0 and task 3 give
// "a0-3".
QString Anchor(std::size_t student, int task) { return QStringLiteral("a%1-%2").arg(student).arg(task); }

const char* const kStyle = R"(
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; margin: 1.5em; color: #111; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; }
.note { color: #444; margin: 0.3em 0; }
table.grid { border-collapse: collapse; margin: 1em 0; font-size: 0.9em; }
table.grid th, table.grid td { border: 1px solid #888; padding: 0.1em 0.25em; text-align: center; }
table.grid td.name, table.grid th.name { text-align: left; white-space: nowrap; }
table.grid td.none { background: #f3f3f3; }
table.grid td.some { background: #dff0d8; }
table.grid td.differ { background: #fcf0c0; }
table.grid tr.total td, table.grid td.total { font-weight: bold; background: #e8e8f4; }
table.grid a { color: inherit; text-decoration: none; }
table.grid .verdict { display: block; font-size: 0.7em; line-height: 1.1; color: #8a1f11; }
table.grid .verdict.all { color: #1d5e1d; }
.problems li { color: #8a1f11; }
section.task { margin-top: 2em; }
section.task h2 { border-bottom: 2px solid #446; padding-bottom: 0.1em; }
pre { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; font-size: 0.9em; white-space: pre-wrap;
      overflow-wrap: anywhere; margin: 0.3em 0 0.8em; padding: 0.5em; border: 1px solid #ccc; background: #fafafa; }
pre.statement { font-family: inherit; font-size: 1em; background: #eef3fa; }
pre.failed { background: #fdf1ef; border-color: #d9a49b; }
.answer h3 { font-size: 1em; margin: 1em 0 0; }
.answer .meta { font-weight: normal; color: #555; }
@media print {
  body { margin: 0; }
  section.task { break-before: page; }
  .answer { break-inside: avoid; }
  pre { background: none; }
}
)";

}  // namespace

QString CsvField(const QString& text) {
  QString field = text;
  // A leading formula character or tab gets an apostrophe; for example, "=1+1" becomes "'=1+1",
  // with no quoting because it holds no separator.
  if (!field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front())) field.prepend(u'\'');
  if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r')) {
    // Inner quotes are doubled before wrapping; for example, a"b becomes "a""b".
    field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
  }
  return field;
}

QByteArray ClassCsv(const ClassWork& work, const ClassChecks* checks) {
  const QString rowEnd = QStringLiteral("\r\n");
  QStringList header{QStringLiteral("Ученик"), QStringLiteral("Задача"), QStringLiteral("Отговор"),
                     QStringLiteral("Време")};
  if (checks) header << QStringLiteral("Проверка");
  header << QStringLiteral("Текст на отговора") << QStringLiteral("Запазен файл, когато е различен");
  for (QString& field : header) field = CsvField(field);
  QString out = header.join(u',') + rowEnd;
  const int tasks = TaskCount(work);
  for (const StudentWork& s : work.students) {
    for (int t = 1; t <= tasks; ++t) {
      const CellKind kind = CellOf(s, t);
      // The task number is plain digits and needs no CsvField; AnswerTime is inserted unescaped.
      QStringList row{CsvField(s.student), QString::number(t), CsvField(CellWords(kind)), AnswerTime(s, t)};
      if (checks) row << CsvField(Verdict(checks, s.student, t));
      row << CsvField(s.answer(t))
          << CsvField(kind == CellKind::BothDiffer ? s.fileAnswers.at(t) : QString());
      out += row.join(u',') + rowEnd;
    }
  }
  // The byte order mark is prepended to the UTF-8 bytes of the whole text.
  return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

QByteArray ClassHtml(const ClassWork& work, const ClassChecks* checks, const LessonStore& store) {
  const int tasks = TaskCount(work);
  // The page title is the first row of the store's list for tables::Plan_Kavro(0).
  const QString topic = store.list(tables::Plan_Kavro(0)).row(0);
  QString h;
  h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"bg\"><head><meta charset=\"utf-8\">\n<title>%1 — работите на класа</title>\n<style>")
           .arg(Html(topic));
  h += QString::fromUtf8(kStyle) + QStringLiteral("</style></head><body>\n");
  h += QStringLiteral("<h1>%1 — работите на класа</h1>\n").arg(Html(topic));
  // The date shown is when the page is built, not when the work was saved.
  h += QStringLiteral("<p class=\"note\">Ученици: %1. Задачи: %2. Събрано на %3.</p>\n")
           .arg(work.students.size()).arg(tasks).arg(TimeText(QDateTime::currentDateTime()));

  // The table.
  h += QStringLiteral("<table class=\"grid\"><thead><tr><th class=\"name\">Ученик</th>");
  for (int t = 1; t <= tasks; ++t) h += QStringLiteral("<th>%1</th>").arg(t);
  h += QStringLiteral("<th>Общо</th></tr></thead><tbody>\n");
  for (std::size_t i = 0; i < work.students.size(); ++i) {
    const StudentWork& s = work.students[i];
    h += QStringLiteral("<tr><td class=\"name\">%1</td>").arg(Html(s.student));
    for (int t = 1; t <= tasks; ++t) {
      const CellKind kind = CellOf(s, t);
      if (kind == CellKind::Nothing) {
        // An empty cell has no link, because no answer block is written for it below.
        h += QStringLiteral("<td class=\"none\"></td>");
        continue;
      }
      const QString verdict = Verdict(checks, s.student, t);
      const QString title = verdict.isEmpty() ? CellWords(kind) : CellWords(kind) + QStringLiteral("; ") + verdict;
      // The multi-argument arg substitutes all placeholders in one pass, so a "%2" inside a
      // student's name or verdict is not substituted again.
      h += QStringLiteral("<td class=\"%1\" title=\"%2\"><a href=\"#%3\">%4%5</a></td>")
               .arg(kind == CellKind::BothDiffer ? QStringLiteral("differ") : QStringLiteral("some"), Html(title),
                    Anchor(i, t), Html(CellMark(kind)),
                    verdict.isEmpty() ? QString()
                                      : QStringLiteral("<span class=\"verdict%1\">%2</span>")
                                            .arg(AllPassed(verdict) ? QStringLiteral(" all") : QString(),
                                                 Html(ShortVerdict(verdict))));
    }
    h += QStringLiteral("<td class=\"total\">%1</td></tr>\n").arg(AnsweredTasks(s, tasks));
  }
  const std::vector<int> perTask = AnswersPerTask(work, tasks);
  h += QStringLiteral("<tr class=\"total\"><td class=\"name\">Общо</td>");
  // The grand total is the sum of the per-task counts.
  int all = 0;
  for (int t = 1; t <= tasks; ++t) {
    h += QStringLiteral("<td>%1</td>").arg(perTask[t]);
    all += perTask[t];
  }
  h += QStringLiteral("<td>%1</td></tr>\n</tbody></table>\n").arg(all);
  h += QStringLiteral("<p class=\"note\">%1</p>\n").arg(Html(CellLegend()));

  const QStringList problems = work.allProblems();
  if (!problems.isEmpty()) {
    h += QStringLiteral("<h2>Файлове, които не са прочетени</h2>\n<ul class=\"problems\">");
    for (const QString& p : problems) h += QStringLiteral("<li>%1</li>").arg(Html(p));
    h += QStringLiteral("</ul>\n");
  }

  // Every answer under its task's statement.
  for (int t = 1; t <= tasks; ++t) {
    h += QStringLiteral("<section class=\"task\"><h2>Задача %1</h2>\n<pre class=\"statement\">%2</pre>\n")
             .arg(t).arg(Html(TaskStatement(store, t)));
    // The task's section and statement are still written when no one answered.
    if (perTask[t] == 0) h += QStringLiteral("<p class=\"note\">Никой не е отговорил.</p>\n");
    for (std::size_t i = 0; i < work.students.size(); ++i) {
      const StudentWork& s = work.students[i];
      const CellKind kind = CellOf(s, t);
      if (kind == CellKind::Nothing) continue;
      QString meta = CellWords(kind);
      if (const QString time = AnswerTime(s, t); !time.isEmpty()) meta += QStringLiteral(", ") + time;
      if (const QString source = AnswerSource(s, t); !source.isEmpty()) meta += QStringLiteral(", ") + source;
      if (const QString verdict = Verdict(checks, s.student, t); !verdict.isEmpty()) {
        meta += QStringLiteral("; проверка: ") + verdict;
      }
      // The id matches the grid's href for this student and task, since i walks students in the
      // same order.
      h += QStringLiteral("<div class=\"answer\" id=\"%1\"><h3>%2 <span class=\"meta\">(%3)</span></h3>\n<pre>%4</pre>")
               .arg(Anchor(i, t), Html(s.student), Html(meta), Html(s.answer(t)));
      // Failed tests appear only when checks were given and this answer had failure details.
      if (const QString failed = FailedTests(checks, s.student, t); !failed.isEmpty())
        h += QStringLiteral("<p class=\"note\">Неуспешни тестове:</p><pre class=\"failed\">%1</pre>").arg(Html(failed));
      if (kind == CellKind::BothDiffer) {
        // As in the grid, fileTimes and fileAnswers are read with at() only for the BothDiffer
        // kind.
        h += QStringLiteral("<p class=\"note\">Запазеният файл (%1):</p><pre>%2</pre>")
                 .arg(Html(TimeText(s.fileTimes.at(t))), Html(s.fileAnswers.at(t)));
      }
      h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</section>\n");
  }
  h += QStringLiteral("</body></html>\n");
  return h.toUtf8();
}
