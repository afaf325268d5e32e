/*
 * Builds a sample class on disk from the task solutions. GenerateClass reads the task files, then
 * for each student makes a folder, draws each answer with Answer, saves some as answer files and
 * writes the report. All writing goes through Write, which converts with ToCodePage and sets the
 * modification time. One mt19937 seeded from options.seed is drawn from in a fixed order, so the
 * same seed, student count and solutions give the same files.
 */
#include "tools/class_generator/generated_class.h"

#include "config/codepage.h"
#include "config/config_validation.h"
#include "config/file_services.h"
#include "lesson_window/answers_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <random>

namespace {

// Folder names for the first 28 students in order; index 28 onward gets "student29", "student30"
// and so on.
const char* const kNames[] = {
    "aleksandrova", "angelov", "atanasova", "borisov", "vasileva", "georgiev", "dimitrova", "donchev",
    "zhelyazkova", "ivanov", "iliev", "yordanova", "kolev", "krasteva", "lazarov", "marinova",
    "mihaylov", "nikolova", "petrov", "popova", "radev", "simeonova", "stoyanov", "todorova",
    "hristov", "tsvetkova", "yankov", "yaneva"};

// CR LF goes to LF first so existing pairs do not become CR CR LF: "a\r\nb\n" becomes
// "a\r\nb\r\n".
QString CrLf(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
}

// The time is set on a reopened file, as setFileTime needs an open one; an invalid time skips that
// step.
bool Write(const QString& path, const QString& text, const QDateTime& time) {
  if (!QDir().mkpath(QFileInfo(path).path()) || !WriteWholeFile(path, ToCodePage(text))) return false;
  if (!time.isValid()) return true;
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// A student's answer to a task: the team's solution (with the student's own
// first line, so no two students hand in the same text), spoiled or not, a
// text, or nothing.
QString Answer(const QString& student, const QString& solution, std::mt19937& random) {
  // One draw per call, whatever the branch, keeps the stream in step. Rolls 0–54 give the plain
  // solution, 55–67 an extra line, 68–75 a lost semicolon, 76–81 and 82–85 the two texts, and
  // 86–99 nothing. A solution without "int main() {" comes back as is.
  const int roll = static_cast<int>(random() % 100);
  QString code = QStringLiteral("// %1\n").arg(student) + solution;
  const qsizetype body = code.indexOf(QStringLiteral("int main() {\n"));
  if (roll < 55 || body < 0) return code;
  if (roll < 68) {  // prints one number too many: every test fails
    // 13 is the length of "int main() {\n", so the line goes first in main's body.
    return code.insert(body + 13, QStringLiteral("    std::cout << 0 << '\\n';\n"));
  }
  if (roll < 76) {  // a forgotten semicolon: does not compile
    const qsizetype semicolon = code.indexOf(u';', body);
    return semicolon < 0 ? code : code.remove(semicolon, 1);
  }
  if (roll < 82) return QStringLiteral("Обхождаме матрицата по редове с два вложени цикъла\nи извеждаме резултата.");
  if (roll < 86) return QStringLiteral("не знам");
  return {};
}

}  // namespace

QString AnswerFileName(int task) {
  return QStringLiteral("%1_%2.TXT").arg(LessonFacts::BuiltIn().lessonCode).arg(task, 2, 10, QLatin1Char('0'));
}

bool WriteReport(const QString& path, const std::map<int, QString>& answers, const QDateTime& time) {
  std::map<int, QString> typed;
  for (const auto& [task, answer] : answers) typed[task] = CrLf(answer);
  return Write(path, AnswersReportText(typed), time);
}

bool WriteAnswerFile(const QString& folder, int task, const QString& answer, const QDateTime& time) {
  return Write(QDir(folder).filePath(AnswerFileName(task)), CrLf(answer), time);
}

bool GenerateClass(const QString& folder, const GeneratedClassOptions& options, QString* error) {
  const auto fail = [error](const QString& why) {
    *error = why;
    return false;
  };
  std::map<int, QString> solutions;  // the tasks with a statement have one each
  // Reading stops at the first missing file, so with task_03.cpp absent only tasks 1 and 2 are
  // used.
  for (int task = 1; task <= LessonFacts::BuiltIn().tasks; ++task) {
    QFile file(QDir(options.solutions).filePath(QStringLiteral("task_%1.cpp").arg(task, 2, 10, QLatin1Char('0'))));
    if (!file.open(QIODevice::ReadOnly)) break;
    solutions[task] = QString::fromUtf8(file.readAll());
  }
  if (solutions.empty()) return fail(options.solutions + QStringLiteral(": no task_01.cpp"));
  const int tasks = static_cast<int>(solutions.size());
  std::mt19937 random(options.seed);
  const QDateTime lessonStart(QDate(2026, 12, 10), QTime(8, 0));
  const int names = static_cast<int>(std::size(kNames));
  for (int s = 0; s < options.students; ++s) {
    const QString name = s < names ? QString::fromLatin1(kNames[s]) : QStringLiteral("student%1").arg(s + 1);
    const QString lessonFolder = QDir(folder).filePath(name);
    if (!QDir().mkpath(lessonFolder)) return fail(lessonFolder + QStringLiteral(": cannot be created"));
    if (s == 3) continue;  // never saved anything
    std::map<int, QString> answers;
    for (int task = 1; task <= tasks; ++task) answers[task] = Answer(name, solutions[task], random);
    // The first save comes 10 to 39 minutes after the start, and each later one 30 to 119 seconds
    // after the one before.
    QDateTime time = lessonStart.addSecs(600 + 60 * static_cast<int>(random() % 30));
    for (int task = 1; task <= tasks; ++task) {
      // The roll is drawn even for an empty answer. Rolls 0–3 save, and roll 0 adds a line so the
      // file differs from the report's answer.
      const int roll = static_cast<int>(random() % 10);
      if (answers[task].isEmpty() || roll >= 4) continue;
      // Saved, and sometimes changed afterwards.
      QString saved = roll == 0 ? answers[task] + QStringLiteral("\n// първи вариант") : answers[task];
      time = time.addSecs(30 + static_cast<int>(random() % 90));
      if (!WriteAnswerFile(lessonFolder, task, saved, time)) return fail(lessonFolder + QStringLiteral(": not written"));
    }
    // Indices 5, 14, 23 and so on get answer files but no report.
    if (s % 9 == 5) continue;  // left without "Изход": no report
    if (!WriteReport(QDir(lessonFolder).filePath(kReportNamePlain), answers, lessonStart.addSecs(2700 + 7 * s))) {
      return fail(lessonFolder + QStringLiteral(": report not written"));
    }
  }
  return true;
}
