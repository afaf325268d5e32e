/*
 * Implements the class subcommands. Each one gathers the class from the given paths and reports
 * unread files on stderr. It then prints the table, one answer, or the check's verdicts, or writes
 * CSV and HTML files. Any text that may carry a student's words goes through Emit, which masks
 * control and format characters; only the progress line uses EmitRaw. The check runs only when
 * ClassCheckProblem is empty, and its verdicts, keyed by student and task, are read back in the
 * table's order.
 */
#include "teacher_tool/class_view/class_cli.h"

#include "store/lesson_store.h"
#include "teacher_tool/class_view/class_check.h"
#include "teacher_tool/class_view/class_export.h"
#include "teacher_tool/class_settings_place.h"
#include "teacher_tool/cli.h"
#include "teacher_tool/console.h"
#include "teacher_tool/teacher_files.h"

#include <cstdio>
#include <mutex>

namespace {

void EmitRaw(FILE* to, const QString& text) { WriteText(to, text); }

// Students' texts and names reach the teacher's terminal: control characters
// (escape sequences) are shown as "?", only line ends and tabs are kept.
void Emit(FILE* to, QString text) {
  for (QChar& c : text) {
    // Other_Format also covers invisible marks such as bidirectional overrides, which could
    // reorder what the terminal shows.
    if ((c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) && c != u'\n' && c != u'\t') c = u'?';
  }
  EmitRaw(to, text);
}

int Usage() {
  Emit(stderr, QStringLiteral(
      "Употреба:\n"
      "  drn2-config class table ПЪТ…                 таблица: ученици × задачи\n"
      "  drn2-config class show УЧЕНИК ЗАДАЧА ПЪТ…    условието и отговора на ученика\n"
      "  drn2-config class check ПЪТ… [--details]     проверява програмите на учениците;\n"
      "                                               --details: входът, очакваното и полученото\n"
      "                                               при всеки неуспешен тест\n"
      "  drn2-config class export ПЪТ… [--csv ФАЙЛ] [--html ФАЙЛ] [--check]\n"
      "                                               записва таблицата и отговорите\n"
      "ПЪТ е папката на класа (с папките на учениците), папка на ученик или отчет\n"
      "(otgovori@drn2.bg, може и преименуван: ivanov.otgovori@drn2.bg). Нищо в тях не се променя.\n"));
  // Every subcommand that returns Usage() therefore exits with 2.
  return 2;
}

// Gathers the class and tells what could not be read; nothing when no
// student was found at all (a mistyped folder is not an empty class).
std::optional<ClassWork> Gather(const QStringList& paths) {
  ClassWork work = GatherClass(paths);
  const QStringList problems = work.allProblems();
  for (const QString& p : problems) Emit(stderr, QStringLiteral("Не е прочетено: ") + p + u'\n');
  // Problems are listed even when students were found, so partial reads are still reported.
  if (!work.students.empty()) return work;
  Emit(stderr, QStringLiteral("drn2-config: в %1 няма работи на ученици\n").arg(ShownPaths(paths)));
  return std::nullopt;
}

QString Pad(const QString& text, qsizetype width) { return text.leftJustified(width); }

int Table(const QStringList& paths) {
  const auto gathered = Gather(paths);
  if (!gathered) return 1;
  const ClassWork& work = *gathered;
  if (const QString unread = UnreadFoldersText(work); !unread.isEmpty()) Emit(stdout, unread + u'\n');
  const QString classFile = InstalledClassSettings().classFile;
  if (const QString other = OtherSettingsText(work, classFile); !other.isEmpty()) Emit(stdout, other + u'\n');
  const int tasks = TaskCount(work);
  // 6 is the length of the column's heading word, so the heading always fits; a longer name widens
  // the whole column.
  qsizetype nameWidth = 6;
  for (const StudentWork& s : work.students) nameWidth = std::max(nameWidth, s.student.size());
  QString head = Pad(QStringLiteral("Ученик"), nameWidth);
  // Each task column is 3 characters wide and right-aligned by the positive field width.
  for (int t = 1; t <= tasks; ++t) head += QStringLiteral(" %1").arg(t, 3);
  Emit(stdout, head + QStringLiteral("  Общо\n"));
  for (const StudentWork& s : work.students) {
    QString line = Pad(s.student, nameWidth);
    for (int t = 1; t <= tasks; ++t) {
      // The foreign mark follows the cell mark inside the same 3-wide field.
      const QString foreign = AnswerAccount(s, t).isEmpty() ? QString() : kForeignMark;
      line += QStringLiteral(" %1").arg(CellMark(CellOf(s, t)) + foreign, 3);
    }
    Emit(stdout, line + QStringLiteral("  %1\n").arg(AnsweredTasks(s, tasks), 4));
  }
  const std::vector<int> perTask = AnswersPerTask(work, tasks);
  QString totals = Pad(QStringLiteral("Общо"), nameWidth);
  // perTask is indexed by task number, from 1 to tasks.
  for (int t = 1; t <= tasks; ++t) totals += QStringLiteral(" %1").arg(perTask[t], 3);
  Emit(stdout, totals + u'\n' + CellLegend() + u'\n');
  if (const QStringList foreign = ForeignAnswerLines(work, tasks); !foreign.isEmpty()) {
    Emit(stdout, kForeignMark + QStringLiteral(" — отговор във файл на друг потребител:\n  ") +
                     foreign.join(QStringLiteral("\n  ")) + u'\n');
  }
  // When students were found but nothing of theirs was read, the table is still shown and the exit
  // code is 1.
  return NothingRead(work) ? 1 : 0;
}

int Show(const QString& student, const QString& taskText, const QStringList& paths) {
  bool number = false;
  const int task = taskText.toInt(&number);
  // A task that is not a number, or is below 1, is a usage error (2) and not a refusal.
  if (!number || task < 1) return Usage();
  const auto gathered = Gather(paths);
  if (!gathered) return 1;
  const ClassWork& work = *gathered;
  const StudentWork* s = work.find(student);
  if (!s) {
    Emit(stderr, QStringLiteral("drn2-config: няма ученик „%1“ в %2\n").arg(student, ShownPaths(paths)));
    return 1;
  }
  const auto store = LessonStore::LoadBuiltIn();
  QString text = AnswerDetails(*s, task, nullptr) + QStringLiteral("\n\n=== Условие ===\n") +
                 TaskStatement(*store, task) + QStringLiteral("\n\n=== Отговор ===\n") + s->answer(task) + u'\n';
  // Only when the saved file differs from the answer is the file's text shown too. fileTimes and
  // fileAnswers are read with at(), so for this kind they must hold the task.
  if (CellOf(*s, task) == CellKind::BothDiffer) {
    text += QStringLiteral("\n=== Запазен файл (%1) ===\n").arg(TimeText(s->fileTimes.at(task))) +
            s->fileAnswers.at(task) + u'\n';
  }
  // A program is checked, when it may be.
  if (ClassCheckProblem().isEmpty()) {
    if (const auto check = CheckAnswer(*s, task)) {
      text += QStringLiteral("\n=== Проверка ===\n") + check->verdict + u'\n';
      if (!check->details.isEmpty()) text += u'\n' + check->details;
    }
  }
  Emit(stdout, text);
  return 0;
}

// Runs the check with a progress line on stderr; nothing when it may not run.
std::optional<ClassChecks> RunCheck(const ClassWork& work) {
  if (const QString problem = ClassCheckProblem(); !problem.isEmpty()) {
    Emit(stderr, QStringLiteral("drn2-config: програмите не са проверени: ") + problem + u'\n');
    return std::nullopt;
  }
  // A terminal shows the count going up on one line; a log gets the last count only.
  const bool terminal = IsTerminal(stderr);
  // The callback may run on worker threads, so the mutex guards the counters and the progress
  // line.
  std::mutex lock;
  int checked = -1, all = 0;
  const ClassChecks checks = CheckClass(work, [&](int done, int total) {
    const std::lock_guard<std::mutex> hold(lock);
    if (terminal) EmitRaw(stderr, QStringLiteral("\rПроверени програми: %1 от %2").arg(done).arg(total));
    // Calls may arrive out of order; max keeps the highest count, so a 5 reported after a 6 leaves
    // 6.
    checked = std::max(checked, done);
    all = total;
  });
  if (terminal) {
    Emit(stderr, QStringLiteral("\n"));
  } else if (checked >= 0) {
    Emit(stderr, QStringLiteral("Проверени програми: %1 от %2\n").arg(checked).arg(all));
  }
  return checks;
}

int CheckCommand(QStringList paths) {
  // --details may appear anywhere among the paths, and removeAll drops every copy of it.
  const bool details = paths.removeAll(QStringLiteral("--details")) > 0;
  if (paths.isEmpty()) return Usage();
  const auto gathered = Gather(paths);
  if (!gathered) return 1;
  const ClassWork& work = *gathered;
  const auto checks = RunCheck(work);
  if (!checks) return 1;
  const int tasks = TaskCount(work);
  for (const StudentWork& s : work.students) {  // in the table's order
    for (int t = 1; t <= tasks; ++t) {
      // A student and task without a verdict, such as a task that is not a program task or an
      // empty answer, prints nothing.
      if (const auto it = checks->find({s.student, t}); it != checks->end()) {
        Emit(stdout, QStringLiteral("%1\tзадача %2\t%3\n").arg(s.student).arg(t).arg(it->second.verdict));
        if (details && !it->second.details.isEmpty()) {
          QString indented = u'\n' + it->second.details;
          // Example: details "a\n\nb" become "\n    a\n    \n    b", then "\n    a\n\n    b".
          // Trimming and the prepended spaces give "    a\n\n    b", so blank lines carry no
          // trailing spaces.
          indented.replace(u'\n', QStringLiteral("\n    ")).replace(QStringLiteral("\n    \n"), QStringLiteral("\n\n"));
          Emit(stdout, indented.trimmed().prepend(QStringLiteral("    ")) + QStringLiteral("\n\n"));
        }
      }
    }
  }
  return 0;
}

bool WriteOut(const QString& path, const QByteArray& bytes) {
  const QString failed = WriteFileForTeacher(path, bytes);
  if (failed.isEmpty()) return true;
  Emit(stderr, QStringLiteral("drn2-config: ") + failed + u'\n');
  return false;
}

int Export(const QStringList& args) {
  QStringList paths;
  QString csv, html;
  bool check = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    // A --csv or --html that is the last argument has no value; it falls through to the "--"
    // branch and becomes a usage error. When one is repeated, the last value wins.
    if ((args[i] == u"--csv" || args[i] == u"--html") && i + 1 < args.size()) {
      (args[i] == u"--csv" ? csv : html) = args[i + 1];
      ++i;
    } else if (args[i] == u"--check") {
      check = true;
    } else if (args[i].startsWith(QStringLiteral("--"))) {
      return Usage();
    } else {
      paths << args[i];
    }
  }
  // With no path, or nothing to write, the command is a usage error.
  if (paths.isEmpty() || (csv.isEmpty() && html.isEmpty())) return Usage();
  const auto gathered = Gather(paths);
  if (!gathered) return 1;
  const ClassWork& work = *gathered;
  std::optional<ClassChecks> checks;
  // The check runs only with --check; if it cannot run, no file is written.
  if (check && !(checks = RunCheck(work))) return 1;
  // A null pointer tells both writers to leave out verdicts.
  const ClassChecks* verdicts = checks ? &*checks : nullptr;
  // The CSV is written first; if it fails, the HTML is not attempted.
  if (!csv.isEmpty() && !WriteOut(csv, ClassCsv(work, verdicts))) return 1;
  if (!html.isEmpty() && !WriteOut(html, ClassHtml(work, verdicts, *LessonStore::LoadBuiltIn()))) return 1;
  return 0;
}

}  // namespace

int RunClassCommand(const QStringList& args) {
  // The minimum counts make sure each subcommand has at least one path; show also needs a student
  // and a task before its paths.
  if (args.size() >= 2 && args[0] == u"table") return Table(args.mid(1));
  if (args.size() >= 4 && args[0] == u"show") return Show(args[1], args[2], args.mid(3));
  if (args.size() >= 2 && args[0] == u"check") return CheckCommand(args.mid(1));
  if (args.size() >= 2 && args[0] == u"export") return Export(args.mid(1));
  return Usage();
}
