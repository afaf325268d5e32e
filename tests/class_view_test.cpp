// The class's work as the teacher's tool reads it: a class folder made here
// (lesson folders, renamed reports, a folder without a report, a long
// Windows-1251 answer, damaged files, a link) gives the expected table and
// CSV; the report's format reads back what the lesson writes; the HTML page
// escapes a hostile answer; and reading changes nothing in the folders.
#include "config/codepage.h"
#include "lesson_window/lesson_window.h"
#include "store/lesson_store.h"
#include "tools/class_generator/generated_class.h"
#include "tests/file_access_as_nobody.h"
#include "teacher_tool/class_view/class_export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "folder_snapshot.h"

namespace {

const QDateTime kLessonEnd(QDate(2026, 12, 10), QTime(8, 45));
const QString kHostile = QStringLiteral("</pre><script>alert('x')</script><img src=x onerror=alert(1)>");

void Put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}


// A small CSV reader (quotes, doubled quotes, line breaks in fields).
std::vector<QStringList> ReadCsv(const QString& text) {
  std::vector<QStringList> rows(1);
  QString field;
  bool quoted = false, wasQuoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == u'"') {
      quoted = wasQuoted = true;
    } else if (c == u',') {
      rows.back() << field;
      field.clear();
    } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      rows.back() << field;
      field.clear();
      rows.emplace_back();
      ++i;
    } else {
      field += c;
    }
  }
  if (!rows.back().isEmpty() || !field.isEmpty()) rows.back() << field;
  if (rows.back().isEmpty()) rows.pop_back();
  return rows;
}

class ClassViewTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    klass = dir.filePath(QStringLiteral("10a"));
    // ivanov: a report with a long Cyrillic answer to task 2, task 3 also
    // saved (same), task 5 saved and changed afterwards.
    ASSERT_TRUE(WriteReport(lesson(QStringLiteral("ivanov"), kReportNamePlain),
                            {{2, longAnswer()}, {3, QStringLiteral("int main() {\n  return 0;\n}")},
                             {5, QStringLiteral("Сумата е \"15\", после 16")}},
                            kLessonEnd));
    ASSERT_TRUE(WriteAnswerFile(folder(QStringLiteral("ivanov")), 3, QStringLiteral("int main() {\n  return 0;\n}\n")));
    ASSERT_TRUE(WriteAnswerFile(folder(QStringLiteral("ivanov")), 5, QStringLiteral("първи опит")));
    // petrova: no report, two answer files (one saved with the statement).
    ASSERT_TRUE(WriteAnswerFile(folder(QStringLiteral("petrova")), 1, QStringLiteral("=SUM(A1:A9)")));
    Put(folder(QStringLiteral("petrova")) + QStringLiteral("/DRN2_04.TXT"),
        ToCodePage(QStringLiteral("Условие на задачата:\r\n\r\nДа се напише програма.Представено решение:\r\nрамки")));
    // Reports collected by hand and renamed, in the class folder itself.
    ASSERT_TRUE(WriteReport(klass + QStringLiteral("/georgiev.otgovori@drn2.bg"), {{7, kHostile}}));
    ASSERT_TRUE(WriteReport(klass + QStringLiteral("/Стоянов_kodirani.otgovori@drn2.bg"),
                            {{1, QStringLiteral("шест реда\nи още")}}));
    // damaged: a report of garbage, an answer file with binary data, and a
    // link at an answer's name pointing out of the folder.
    Put(lesson(QStringLiteral("damaged"), kReportNamePlain), QByteArray("\x89PNG\r\n\x1a\n\0\0\0IHDR", 16));
    Put(lesson(QStringLiteral("damaged"), QStringLiteral("DRN2_02.TXT")), QByteArray("ab\0cd", 5));
    Put(dir.filePath(QStringLiteral("secret.txt")), "the teacher's secret");
    QFile::link(dir.filePath(QStringLiteral("secret.txt")), lesson(QStringLiteral("damaged"), QStringLiteral("DRN2_06.TXT")));
    // A pipe at an answer's name (reading it would wait forever) and a huge file.
    ASSERT_EQ(mkfifo(lesson(QStringLiteral("damaged"), QStringLiteral("DRN2_08.TXT")).toLocal8Bit().constData(), 0644), 0);
    QFile huge(lesson(QStringLiteral("damaged"), QStringLiteral("DRN2_09.TXT")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(2 << 20));
    // empty: the lesson folder of a student who saved nothing.
    QDir().mkpath(folder(QStringLiteral("empty")));
  }

  QString folder(const QString& student) const { return klass + u'/' + student; }
  QString lesson(const QString& student, const QString& name) const {
    QDir().mkpath(folder(student));
    return folder(student) + u'/' + name;
  }
  static QString longAnswer() {
    QStringList lines;
    for (int i = 0; i < 200; ++i) lines << QStringLiteral("ред %1: обхождаме матрицата „по змийка“ — №%1").arg(i);
    return lines.join(u'\n');
  }

  QTemporaryDir dir;
  QString klass;
};

TEST_F(ClassViewTest, ClassFolderGivesTheTableAndTheReasons) {
  const ClassWork work = GatherClass({klass});
  QStringList names;
  for (const StudentWork& s : work.students) names << s.student;
  // In Bulgarian order: Cyrillic names before Latin ones.
  EXPECT_EQ(names, (QStringList{QStringLiteral("Стоянов"), QStringLiteral("damaged"), QStringLiteral("empty"),
                                QStringLiteral("georgiev"), QStringLiteral("ivanov"), QStringLiteral("petrova")}));
  struct Cell {
    const char* student;
    int task;
    CellKind kind;
  };
  const Cell cells[] = {
      {"ivanov", 2, CellKind::Report},      {"ivanov", 3, CellKind::BothSame}, {"ivanov", 5, CellKind::BothDiffer},
      {"ivanov", 1, CellKind::Nothing},     {"petrova", 1, CellKind::File},    {"petrova", 4, CellKind::File},
      {"georgiev", 7, CellKind::Report},    {"Стоянов", 1, CellKind::Report},  {"damaged", 2, CellKind::Nothing},
      {"damaged", 6, CellKind::Nothing},    {"empty", 1, CellKind::Nothing},
  };
  for (const Cell& c : cells) {
    const StudentWork* s = work.find(QString::fromUtf8(c.student));
    ASSERT_TRUE(s) << c.student;
    EXPECT_EQ(CellOf(*s, c.task), c.kind) << c.student << " task " << c.task;
  }
  const StudentWork& ivanov = *work.find(QStringLiteral("ivanov"));
  EXPECT_EQ(ivanov.answer(2), longAnswer());
  EXPECT_EQ(ivanov.answer(5), QStringLiteral("Сумата е \"15\", после 16"));
  EXPECT_EQ(ivanov.reportTime, kLessonEnd);
  EXPECT_EQ(work.find(QStringLiteral("petrova"))->answer(4), QStringLiteral("рамки"));
  EXPECT_FALSE(work.find(QStringLiteral("petrova"))->hasReport());
  EXPECT_EQ(work.find(QStringLiteral("georgiev"))->answer(7), kHostile);

  // Totals per student and per task.
  const int tasks = TaskCount(work);
  EXPECT_EQ(tasks, 15);
  EXPECT_EQ(AnsweredTasks(ivanov, tasks), 3);
  const std::vector<int> perTask = AnswersPerTask(work, tasks);
  EXPECT_EQ(perTask[1], 2);
  EXPECT_EQ(perTask[2], 1);
  EXPECT_EQ(perTask[6], 0);

  // Each damaged file is named with its reason; nothing else is a problem.
  const QStringList problems = work.find(QStringLiteral("damaged"))->problems;
  ASSERT_EQ(problems.size(), 5) << problems.join(u'\n').toStdString();
  EXPECT_TRUE(problems.filter(QStringLiteral("DRN2_08.TXT: не е обикновен файл")).size() == 1);
  EXPECT_TRUE(problems.filter(QStringLiteral("DRN2_09.TXT: е по-голям от 1 MB")).size() == 1);
  EXPECT_TRUE(problems.filter(QStringLiteral("otgovori@drn2.bg: не е отчет на урока")).size() == 1);
  EXPECT_TRUE(problems.filter(QStringLiteral("DRN2_02.TXT: съдържа двоични данни")).size() == 1);
  EXPECT_TRUE(problems.filter(QStringLiteral("DRN2_06.TXT: е връзка")).size() == 1);
  for (const StudentWork& s : work.students) {
    if (s.student != u"damaged") {
      EXPECT_TRUE(s.problems.isEmpty()) << s.problems.join(u'\n').toStdString();
    }
  }
  EXPECT_TRUE(work.problems.isEmpty());
}

TEST_F(ClassViewTest, AFileWithoutTheRightToReadIsListedAndTheRestIsRead) {
  Put(lesson(QStringLiteral("ivanov"), QStringLiteral("DRN2_11.TXT")), "закрит");
  QFile::setPermissions(lesson(QStringLiteral("ivanov"), QStringLiteral("DRN2_11.TXT")), QFileDevice::Permissions());
  QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
  const ClassWork work = [&] {
    const FileAccessAsNobody nobody;  // root reads every file
    return GatherClass({folder(QStringLiteral("ivanov"))});
  }();
  ASSERT_EQ(work.students.size(), 1u);
  EXPECT_EQ(work.students[0].problems,
            QStringList{lesson(QStringLiteral("ivanov"), QStringLiteral("DRN2_11.TXT")) + QStringLiteral(": няма право за четене")});
  EXPECT_EQ(CellOf(work.students[0], 5), CellKind::BothDiffer);
}

TEST_F(ClassViewTest, FilesAndFoldersListedByHandAreGatheredAndUnknownOnesNamed) {
  const ClassWork work = GatherClass({folder(QStringLiteral("ivanov")), klass + QStringLiteral("/georgiev.otgovori@drn2.bg"),
                                      folder(QStringLiteral("ivanov")) + QStringLiteral("/DRN2_05.TXT"),
                                      dir.filePath(QStringLiteral("secret.txt")), dir.filePath(QStringLiteral("nowhere"))});
  ASSERT_EQ(work.students.size(), 2u);
  EXPECT_EQ(work.students[0].student, u"georgiev");
  EXPECT_EQ(work.students[1].student, u"ivanov");
  // ivanov's answer file is named twice (its folder and its name): read once.
  EXPECT_EQ(CellOf(work.students[1], 5), CellKind::BothDiffer);
  EXPECT_TRUE(work.students[1].problems.isEmpty()) << work.students[1].problems.join(u'\n').toStdString();
  ASSERT_EQ(work.problems.size(), 2) << work.problems.join(u'\n').toStdString();
  EXPECT_TRUE(work.problems[0].startsWith(dir.filePath(QStringLiteral("secret.txt")) + QStringLiteral(": не е отчет")));
  EXPECT_TRUE(work.problems[1].endsWith(QStringLiteral("няма такъв файл или папка")));
}

// A lesson whose computer never came back leaves its recovery file: its
// answers are the student's newest, unless the report is newer; a damaged
// one is named and not used.
TEST(ClassRecovery, TheRecoveryFileIsTheNewestAnswers) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString klass = dir.filePath(QStringLiteral("10a"));
  const auto at = [](const QString& path, const QDateTime& time) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
  };
  const QString petrov = klass + QStringLiteral("/petrov/");
  Put(petrov + kReportNamePlain, ToCodePage(AnswersReportText({{1, QStringLiteral("от отчета")}})));
  at(petrov + kReportNamePlain, kLessonEnd);
  Put(petrov + kRecoveryName, RecoveryFileBytes({{2, QStringLiteral("ред 1\r\nред 2")}}));
  at(petrov + kRecoveryName, kLessonEnd.addSecs(600));
  const QString stoyanova = klass + QStringLiteral("/stoyanova/");
  Put(stoyanova + kRecoveryName, RecoveryFileBytes({{3, QStringLiteral("само тук")}}));
  const QString kirov = klass + QStringLiteral("/kirov/");
  Put(kirov + kRecoveryName, RecoveryFileBytes({{4, QStringLiteral("по-старо")}}));
  at(kirov + kRecoveryName, kLessonEnd);
  Put(kirov + kReportNamePlain, ToCodePage(AnswersReportText({{4, QStringLiteral("по-ново")}})));
  at(kirov + kReportNamePlain, kLessonEnd.addSecs(60));
  const QString damaged = klass + QStringLiteral("/damaged/");
  Put(damaged + kReportNamePlain, ToCodePage(AnswersReportText({{5, QStringLiteral("от отчета")}})));
  Put(damaged + kRecoveryName, RecoveryFileBytes({{5, QStringLiteral("отговор")}}).chopped(3));

  const ClassWork work = GatherClass({klass});
  ASSERT_EQ(work.students.size(), 4u);
  const auto answers = [&](const char* name) { return work.find(QString::fromUtf8(name))->reportAnswers; };
  EXPECT_EQ(answers("petrov"), (std::map<int, QString>{{2, QStringLiteral("ред 1\nред 2")}}));
  EXPECT_EQ(work.find(QStringLiteral("petrov"))->reportTime, kLessonEnd.addSecs(600));
  EXPECT_EQ(answers("stoyanova"), (std::map<int, QString>{{3, QStringLiteral("само тук")}}));
  EXPECT_EQ(answers("kirov"), (std::map<int, QString>{{4, QStringLiteral("по-ново")}}));
  EXPECT_EQ(answers("damaged"), (std::map<int, QString>{{5, QStringLiteral("от отчета")}}));
  EXPECT_EQ(work.allProblems(), QStringList{damaged + kRecoveryName +
                                            QStringLiteral(": файлът за възстановяване на отговорите е повреден; не е използван")});
}

// A student answered, the lesson ended; the lesson was started again in the
// same folder and left at once: it kept the full report aside and wrote an
// empty one. Per task the newest answer that is not empty is shown, with the
// file it came from; a kept report named by hand is read too.
TEST_F(ClassViewTest, ReportsKeptByALaterRunStillShowTheirAnswers) {
  const QDateTime first(QDate(2026, 12, 13), QTime(10, 39, 46)), second(QDate(2026, 12, 13), QTime(11, 20)),
      third(QDate(2026, 12, 13), QTime(12, 5));
  const QString kept1 = lesson(QStringLiteral("restarted"), QStringLiteral("otgovori@drn2.bg.20261213-103946"));
  const QString kept2 = lesson(QStringLiteral("restarted"), QStringLiteral("otgovori@drn2.bg.20261213-112000"));
  ASSERT_TRUE(WriteReport(kept1, {{2, QStringLiteral("първа сесия, задача 2")}, {3, QStringLiteral("първа сесия, задача 3")}}, first));
  ASSERT_TRUE(WriteReport(kept2, {{3, QStringLiteral("втора сесия, задача 3")}}, second));
  ASSERT_TRUE(WriteReport(lesson(QStringLiteral("restarted"), kReportNamePlain), {}, third));
  const ClassWork work = GatherClass({klass});
  const StudentWork* s = work.find(QStringLiteral("restarted"));
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->problems.isEmpty()) << s->problems.join(u'\n').toStdString();
  EXPECT_EQ(AnsweredTasks(*s, 15), 2);
  EXPECT_EQ(s->answer(2), QStringLiteral("първа сесия, задача 2"));
  EXPECT_EQ(s->answer(3), QStringLiteral("втора сесия, задача 3"));
  EXPECT_EQ(AnswerSource(*s, 2), QStringLiteral("отчет otgovori@drn2.bg.20261213-103946"));
  EXPECT_EQ(AnswerSource(*s, 3), QStringLiteral("отчет otgovori@drn2.bg.20261213-112000"));
  EXPECT_EQ(AnswerTime(*s, 2), QStringLiteral("2026-12-13 10:39"));
  EXPECT_EQ(s->reportTime, third);
  EXPECT_TRUE(AnswerDetails(*s, 2, nullptr).contains(QStringLiteral("(отчет otgovori@drn2.bg.20261213-103946)")));
  EXPECT_EQ(AnswerSource(*work.find(QStringLiteral("petrova")), 1), QStringLiteral("файл DRN2_01.TXT"));
  EXPECT_EQ(AnswerSource(*work.find(QStringLiteral("ivanov")), 2), QStringLiteral("отчет otgovori@drn2.bg"));
  EXPECT_TRUE(QString::fromUtf8(ClassHtml(work, nullptr, *LessonStore::LoadBuiltIn()))
                  .contains(QStringLiteral("отчет otgovori@drn2.bg.20261213-112000")));

  // Named by hand, alone.
  const ClassWork named = GatherClass({kept1});
  EXPECT_TRUE(named.problems.isEmpty()) << named.problems.join(u'\n').toStdString();
  ASSERT_EQ(named.students.size(), 1u);
  EXPECT_EQ(named.students[0].student, QStringLiteral("restarted"));
  EXPECT_EQ(named.students[0].answer(3), QStringLiteral("първа сесия, задача 3"));
}

// The class folder is the students' too: a folder that is a link (to a
// classmate's, to /) is named and read as nothing; a tab or a line break
// in a name is shown escaped; a report naming a task the lesson does not
// have is a damaged report.
TEST_F(ClassViewTest, ClassFolderTricksAreNamedAndReadAsNothing) {
  ASSERT_TRUE(QFile::link(folder(QStringLiteral("ivanov")), folder(QStringLiteral("copycat"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/"), folder(QStringLiteral("root"))));
  ASSERT_TRUE(WriteAnswerFile(folder(QStringLiteral("tab\tand\nline")), 1, QStringLiteral("x")));
  ASSERT_TRUE(WriteReport(lesson(QStringLiteral("wide"), kReportNamePlain), {{1, QStringLiteral("a")}, {9999, QStringLiteral("b")}}));
  ASSERT_TRUE(WriteAnswerFile(folder(QStringLiteral("wide2")), 99, QStringLiteral("c")));
  const ClassWork work = GatherClass({klass});
  EXPECT_FALSE(work.find(QStringLiteral("copycat")));
  EXPECT_FALSE(work.find(QStringLiteral("root")));
  EXPECT_EQ(work.problems.filter(QStringLiteral("е връзка към друга папка; не е прочетена")).size(), 2)
      << work.problems.join(u'\n').toStdString();
  const StudentWork* forged = work.find(QStringLiteral("tab\\tand\\nline"));
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->answer(1), QStringLiteral("x"));
  EXPECT_EQ(TaskCount(work), 15);
  const StudentWork* wide = work.find(QStringLiteral("wide"));
  ASSERT_TRUE(wide);
  EXPECT_FALSE(wide->hasReport());
  EXPECT_EQ(wide->problems.filter(QStringLiteral("повреден отчет: задача 9999 е извън задачите на урока")).size(), 1)
      << wide->problems.join(u'\n').toStdString();
  EXPECT_EQ(work.find(QStringLiteral("wide2"))->problems.filter(QStringLiteral("задача 99 е извън задачите на урока")).size(), 1);
  for (const QString& p : work.allProblems()) EXPECT_FALSE(p.contains(u'\n') || p.contains(u'\t')) << p.toStdString();
  // Every output: one CSV row per student and task, one table row per student.
  const QString csv = QString::fromUtf8(ClassCsv(work, nullptr));
  EXPECT_EQ(ReadCsv(csv.mid(1)).size(), 1 + work.students.size() * 15);
  const QString page = QString::fromUtf8(ClassHtml(work, nullptr, *LessonStore::LoadBuiltIn()));
  EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"name\">tab\\tand\\nline</td>")));
  EXPECT_EQ(EscapedName(QStringLiteral("a\\b\x1b[2J\u200e")), QStringLiteral("a\\\\b\\x1b[2J\\x200e"));
}

TEST(AnswersReport, ReadsBackWhatTheLessonWrites) {
  const std::map<int, QString> typed = {
      {1, QStringLiteral("ред 1\r\nЗадача  1\r\nред 3")},     // a task line that is not the next task
      {2, QStringLiteral("кратък")},
      {3, QStringLiteral("12")},                             // a short answer is in the report too
      {5, QStringLiteral("   \r\n ")},                        // blanks only: not in the report
      {4, QStringLiteral("завършва с празен ред\r\n\r\n")},  // empty lines at the end are kept
      {12, QStringLiteral("  отстъп и Задача  13 в реда")}};
  const auto read = ParseAnswersReport(FromCodePage(ToCodePage(AnswersReportText(typed))));
  ASSERT_TRUE(read);
  const std::map<int, QString> expected = {{1, QStringLiteral("ред 1\nЗадача  1\nред 3")},
                                           {2, QStringLiteral("кратък")},
                                           {3, QStringLiteral("12")},
                                           {4, QStringLiteral("завършва с празен ред\n\n")},
                                           {12, QStringLiteral("  отстъп и Задача  13 в реда")}};
  EXPECT_EQ(*read, expected);
  EXPECT_EQ(ParseAnswersReport(AnswersReportText({})), (std::map<int, QString>{}));
  EXPECT_FALSE(ParseAnswersReport(QStringLiteral("Задача  1\r\nотговор\r\n")));
}

TEST_F(ClassViewTest, CsvHasOneRowPerStudentAndTaskWithTheAnswer) {
  const ClassWork work = GatherClass({klass});
  const QByteArray bytes = ClassCsv(work, nullptr);
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const std::vector<QStringList> rows = ReadCsv(QString::fromUtf8(bytes.mid(3)));
  ASSERT_EQ(rows.size(), 1 + 6 * 15u);
  EXPECT_EQ(rows[0].join(u'|'),
            QStringLiteral("Ученик|Задача|Отговор|Време|Текст на отговора|Запазен файл, когато е различен"));
  const auto row = [&](const QString& student, int task) {
    for (const QStringList& r : rows) {
      if (r.value(0) == student && r.value(1) == QString::number(task)) return r;
    }
    return QStringList();
  };
  for (const QStringList& r : rows) EXPECT_EQ(r.size(), 6) << r.join(u'|').toStdString();
  EXPECT_EQ(row(QStringLiteral("ivanov"), 2).value(4), longAnswer());
  EXPECT_EQ(row(QStringLiteral("ivanov"), 2).value(3), QStringLiteral("2026-12-10 08:45"));
  EXPECT_EQ(row(QStringLiteral("ivanov"), 5).mid(2),
            (QStringList{CellWords(CellKind::BothDiffer), QStringLiteral("2026-12-10 08:45"),
                         QStringLiteral("Сумата е \"15\", после 16"), QStringLiteral("първи опит")}));
  EXPECT_EQ(row(QStringLiteral("georgiev"), 7).value(4), kHostile);
  EXPECT_EQ(row(QStringLiteral("empty"), 9).mid(2), (QStringList{CellWords(CellKind::Nothing), "", "", ""}));
  // A text a spreadsheet would run as a formula stays a text.
  EXPECT_EQ(row(QStringLiteral("petrova"), 1).value(4), QStringLiteral("'=SUM(A1:A9)"));

  ClassChecks checks{{{QStringLiteral("ivanov"), 3}, QStringLiteral("7/9, превишено време")}};
  const std::vector<QStringList> checked = ReadCsv(QString::fromUtf8(ClassCsv(work, &checks).mid(3)));
  EXPECT_EQ(checked[0].value(4), QStringLiteral("Проверка"));
  for (const QStringList& r : checked) {
    if (r.value(0) == u"ivanov" && r.value(1) == u"3") {
      EXPECT_EQ(r.value(4), QStringLiteral("7/9, превишено време"));
    }
  }
}

TEST_F(ClassViewTest, HtmlPageEscapesEveryStudentText) {
  ASSERT_TRUE(WriteReport(klass + QStringLiteral("/<b>x&amp;.otgovori@drn2.bg"), {{3, kHostile}}));
  const ClassWork work = GatherClass({klass});
  const auto store = LessonStore::LoadBuiltIn();
  // The compiler's message quotes the student's code.
  const ClassChecks checks{{{QStringLiteral("georgiev"), 7}, QStringLiteral("не се компилира: 1:1: error: '") + kHostile},
                           {{QStringLiteral("ivanov"), 2}, QStringLiteral("9/9")},
                           {{QStringLiteral("ivanov"), 3}, QStringLiteral("9/9, превишено време")}};
  const QString page = QString::fromUtf8(ClassHtml(work, &checks, *store));
  EXPECT_FALSE(page.contains(QStringLiteral("<script")));
  EXPECT_FALSE(page.contains(QStringLiteral("<img")));
  EXPECT_FALSE(page.contains(QStringLiteral("<b>x")));
  EXPECT_TRUE(page.contains(QStringLiteral("&lt;/pre&gt;&lt;script&gt;alert('x')&lt;/script&gt;")));
  EXPECT_TRUE(page.contains(QStringLiteral("&lt;b&gt;x&amp;amp;")));
  EXPECT_EQ(page.count(QStringLiteral("<pre")), page.count(QStringLiteral("</pre>")));
  // The table's cell shows the verdict short; the answer has it whole.
  EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"verdict\">не се компилира</span>")));
  EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"verdict all\">9/9</span>")));
  EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"verdict\">9/9, превишено време</span>")));
  EXPECT_TRUE(page.contains(QStringLiteral("проверка: не се компилира: 1:1: error: '&lt;/pre&gt;")));
  // Each task's statement, then the answers under it.
  const qsizetype statement = page.indexOf(TaskStatement(*store, 2).left(60).toHtmlEscaped());
  ASSERT_GE(statement, 0);
  EXPECT_GT(page.indexOf(QStringLiteral("ред 199: обхождаме")), statement);
  EXPECT_LT(page.indexOf(QStringLiteral("ред 199: обхождаме")), page.indexOf(QStringLiteral("<h2>Задача 3</h2>")));
}

// A failed test's input, expected output and the program's output stand
// under the answer, escaped; the habit noted after the verdict keeps the
// cell's mark of a full pass.
TEST_F(ClassViewTest, HtmlPageShowsTheFailedTestsUnderTheAnswer) {
  const ClassWork work = GatherClass({klass});
  const auto store = LessonStore::LoadBuiltIn();
  const QString failed = QStringLiteral("Тест „all_negative“: грешен изход\nВход:\n  2 2\n  -1 -2 <b>\nОчакван изход:\n→ -1 1 1\n"
                                        "Изход на програмата:\n→ 0 0 0\nПърва разлика: ред 1: очаквано „-1“, получено „0“\n");
  const ClassChecks checks{{{QStringLiteral("ivanov"), 2}, ClassCheck(QStringLiteral("11/13"), failed)},
                           {{QStringLiteral("ivanov"), 3}, ClassCheck(QStringLiteral("9/9; void main – в C++ main връща int"))}};
  const QString page = QString::fromUtf8(ClassHtml(work, &checks, *store));
  const QString shown = QStringLiteral("<pre class=\"failed\">") + failed.toHtmlEscaped() + QStringLiteral("</pre>");
  EXPECT_EQ(page.count(shown), 1) << page.toStdString();
  EXPECT_GT(page.indexOf(shown), page.indexOf(QStringLiteral("проверка: 11/13")));
  EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"verdict all\">9/9</span>")));
  EXPECT_TRUE(page.contains(QStringLiteral("проверка: 9/9; void main – в C++ main връща int")));
  EXPECT_EQ(ShortVerdict(QStringLiteral("9/9; conio.h – само в Windows, тук getch() не чака")), QStringLiteral("9/9"));
}

TEST_F(ClassViewTest, GatheringAndExportingWriteNothingIntoTheFolders) {
  const QStringList before = FolderSnapshot(dir.path());
  const ClassWork work = GatherClass({klass, folder(QStringLiteral("ivanov")), klass + QStringLiteral("/georgiev.otgovori@drn2.bg")});
  ClassCsv(work, nullptr);
  ClassHtml(work, nullptr, *LessonStore::LoadBuiltIn());
  EXPECT_EQ(FolderSnapshot(dir.path()), before);
}

TEST(GeneratedClass, TwentyFiveStudentsAsTheLessonLeavesThem) {
  QTemporaryDir dir;
  QString error;
  ASSERT_TRUE(GenerateClass(dir.path(), {}, &error)) << error.toStdString();
  const ClassWork work = GatherClass({dir.path()});
  ASSERT_EQ(work.students.size(), 25u);
  int withReport = 0, answers = 0;
  for (const StudentWork& s : work.students) {
    EXPECT_TRUE(s.problems.isEmpty()) << s.problems.join(u'\n').toStdString();
    withReport += s.hasReport();
    answers += AnsweredTasks(s, 15);
  }
  EXPECT_EQ(withReport, 21);  // one never saved, three left without a report
  EXPECT_GT(answers, 200);
}

}  // namespace
