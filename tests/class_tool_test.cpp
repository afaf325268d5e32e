// The class view of drn2-config as a teacher uses it: the real command line
// on a generated class (table, show, export, usage, a failed write; the
// class's folders unchanged afterwards), the settings window's button that
// opens the class window, and the class window's real widgets offscreen (a
// clicked cell shows the statement and the answer side by side, the export
// buttons, the check with its progress bar and cancel button).
#include "tests/qt_test_main.h"
#include "store/lesson_store.h"
#include "tools/class_generator/generated_class.h"
#include "teacher_tool/class_view/class_check.h"
#include "teacher_tool/class_view/class_export.h"
#include "teacher_tool/class_view/class_window.h"
#include "teacher_tool/cli.h"
#include "teacher_tool/settings/settings_window.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include "folder_snapshot.h"
#include "run_program.h"
#include "test_files.h"

namespace {

const QString kTool = QStringLiteral(DRN2_CONFIG_TOOL);

Outcome Tool(const QStringList& args, const QString& path = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!path.isEmpty()) env.insert(QStringLiteral("PATH"), path);  // where the sandbox's programs are not
  return RunProgram(kTool, QStringList{QStringLiteral("class")} + args, env, 120000);
}


Outcome Shell(const QString& command) {
  return RunProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
}

// A generated class of 25 in a class folder, and a folder for what is written.
class ClassToolTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid() && out.isValid());
    klass = dir.filePath(QStringLiteral("10a"));
    QString error;
    ASSERT_TRUE(GenerateClass(klass, {}, &error)) << error.toStdString();
    work = GatherClass({klass});
    ASSERT_EQ(work.students.size(), 25u);
  }
  // A student and a task with differing report and file answers.
  std::pair<const StudentWork*, int> differing() const {
    for (const StudentWork& s : work.students) {
      for (int t = 1; t <= 15; ++t) {
        if (CellOf(s, t) == CellKind::BothDiffer) return {&s, t};
      }
    }
    return {nullptr, 0};
  }

  QTemporaryDir dir, out;
  QString klass;
  ClassWork work;
};

TEST_F(ClassToolTest, CommandLineShowsTheTableAndOneAnswerAndExportsWithoutTouchingTheClass) {
  const QStringList before = FolderSnapshot(klass);

  const Outcome table = Tool({QStringLiteral("table"), klass});
  ASSERT_EQ(table.code, 0) << table.err.toStdString();
  const QStringList lines = table.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + 25 + 2);  // heading, students, totals, legend
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Ученик"))) << lines[0].toStdString();
  const StudentWork& first = work.students.front();
  EXPECT_TRUE(lines[1].startsWith(first.student));
  EXPECT_TRUE(lines[1].endsWith(QString::number(AnsweredTasks(first, 15)))) << lines[1].toStdString();

  const auto [student, task] = differing();
  ASSERT_TRUE(student);
  const Outcome show = Tool({QStringLiteral("show"), student->student, QString::number(task), klass});
  ASSERT_EQ(show.code, 0) << show.err.toStdString();
  const auto store = LessonStore::LoadBuiltIn();
  EXPECT_TRUE(show.out.contains(TaskStatement(*store, task)));
  EXPECT_TRUE(show.out.contains(student->reportAnswers.at(task)));
  EXPECT_TRUE(show.out.contains(student->fileAnswers.at(task)));
  EXPECT_EQ(Tool({QStringLiteral("show"), QStringLiteral("nobody"), QStringLiteral("1"), klass}).code, 1);

  const QString html = out.filePath(QStringLiteral("class.html"));
  const QString csv = out.filePath(QStringLiteral("class.csv"));
  const Outcome exported = Tool({QStringLiteral("export"), klass, QStringLiteral("--html"), html, QStringLiteral("--csv"), csv});
  ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
  const QString page = QString::fromUtf8(Read(html));
  for (const StudentWork& s : work.students) {
    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"name\">") + s.student + QStringLiteral("</td>")));
  }
  EXPECT_EQ(page.count(QStringLiteral("<section class=\"task\">")), 15);
  EXPECT_EQ(Read(csv), ClassCsv(work, nullptr));
  EXPECT_EQ(FolderSnapshot(klass), before);
}

TEST_F(ClassToolTest, CommandLineRefusesWrongUseAndSaysWhyAWriteFailed) {
  for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("export"), klass},
                                  QStringList{QStringLiteral("show"), QStringLiteral("x"), QStringLiteral("пет"), klass},
                                  QStringList{QStringLiteral("export"), klass, QStringLiteral("--pdf"), QStringLiteral("x")}}) {
    const Outcome o = Tool(args);
    EXPECT_EQ(o.code, 2) << args.join(u' ').toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("Употреба:")));
  }
  // A mistyped folder is not an empty class: refused, nothing written.
  const QString csv = out.filePath(QStringLiteral("class.csv"));
  const Outcome typo = Tool({QStringLiteral("export"), klass + QStringLiteral("x"), QStringLiteral("--csv"), csv});
  EXPECT_EQ(typo.code, 1);
  EXPECT_TRUE(typo.err.contains(QStringLiteral("няма такъв файл или папка"))) << typo.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(csv));
  // A folder stands where the page should go: refused with the reason.
  QDir().mkpath(out.filePath(QStringLiteral("class.html")));
  const Outcome o = Tool({QStringLiteral("export"), klass, QStringLiteral("--html"), out.filePath(QStringLiteral("class.html"))});
  EXPECT_EQ(o.code, 1);
  EXPECT_TRUE(o.err.contains(QStringLiteral("на това място има папка"))) << o.err.toStdString();
  // A folder that is not there is named, as `drn2-config write` names it.
  const QString missing = out.filePath(QStringLiteral("10б"));
  const Outcome nowhere = Tool({QStringLiteral("export"), klass, QStringLiteral("--csv"), missing + QStringLiteral("/class.csv")});
  EXPECT_EQ(nowhere.code, 1);
  EXPECT_TRUE(nowhere.err.contains(QStringLiteral("папката %1 не съществува").arg(missing))) << nowhere.err.toStdString();
}

TEST_F(ClassToolTest, WithoutTheSandboxNothingRunsAndTheTeacherIsToldWhatToInstall) {
  const QString html = out.filePath(QStringLiteral("class.html"));
  const Outcome check = Tool({QStringLiteral("check"), klass}, out.path());
  const Outcome exported = Tool({QStringLiteral("export"), klass, QStringLiteral("--check"), QStringLiteral("--html"), html},
                                out.path());
  for (const Outcome& o : {check, exported}) {
    EXPECT_EQ(o.code, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("bubblewrap"))) << o.err.toStdString();
    EXPECT_TRUE(o.out.isEmpty()) << o.out.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(html));
}

TEST_F(ClassToolTest, AStudentsFolderWithoutTheRightToReadIsNamed) {
  const QString closed = klass + QStringLiteral("/angelov");
  QFile::setPermissions(closed, QFileDevice::Permissions());
  QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
  // Root reads every folder: the tool runs as an ordinary user then.
  const QString asUser = geteuid() == 0 ? QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups ") : QString();
  QProcess p;
  p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), asUser + QStringLiteral("'%1' class table '%2'").arg(kTool, klass)});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString err = QString::fromUtf8(p.readAllStandardError());
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
  EXPECT_TRUE(err.contains(closed + QStringLiteral(": няма право за четене на папката"))) << err.toStdString();
  const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), 1 + 1 + 25 + 2);  // the others are read
  // The table itself says it, at its top, not only stderr.
  EXPECT_EQ(lines.value(0), QStringLiteral("Не са прочетени 1 от 25 папки на ученици — няма право за четене на папката "
                                           "(1): angelov. Прочетете ги като root или от потребител в групата на "
                                           "учителите (installation.md)."));
  EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("Ученик")));
  // A class none of whose folders could be read is not a class without answers.
  for (const QFileInfo& student : QDir(klass).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile::setPermissions(student.filePath(), QFileDevice::Permissions());
  }
  const Outcome none = Shell(asUser + QStringLiteral("'%1' class table '%2'").arg(kTool, klass));
  EXPECT_EQ(none.code, 1);
  EXPECT_TRUE(none.out.startsWith(QStringLiteral("Не са прочетени 25 от 25 папки на ученици"))) << none.out.toStdString();
}

// A classmate (the account lp) made maria's folder first and wrote her
// report: the table marks the answer and names the account, as do `show`
// and the class window.
TEST(ClassViewForeignFile, NamesTheAccountThatWroteAStudentsAnswer) {
  if (geteuid() != 0) GTEST_SKIP() << "files of another account need root";
  QTemporaryDir dir;
  const QString klass = dir.filePath(QStringLiteral("10b"));
  for (const char* student : {"ivan", "maria"}) {
    ASSERT_TRUE(WriteReport(klass + u'/' + QLatin1String(student) + QStringLiteral("/otgovori@drn2.bg"),
                            {{2, QStringLiteral("x=4")}}));
  }
  ASSERT_TRUE(WriteAnswerFile(klass + QStringLiteral("/ivan"), 3, QStringLiteral("y=5")));
  const QString maria = klass + QStringLiteral("/maria");
  ASSERT_EQ(Shell(QStringLiteral("chown -R lp:lp '%1'").arg(maria)).code, 0);
  const Outcome table = Tool({QStringLiteral("table"), klass});
  ASSERT_EQ(table.code, 0) << table.err.toStdString();
  const QStringList lines = table.out.split(u'\n');
  const auto line = [&](const QString& start) {
    for (const QString& l : lines) {
      if (l.startsWith(start)) return l;
    }
    return QString();
  };
  EXPECT_TRUE(line(QStringLiteral("maria ")).contains(QStringLiteral(" о*"))) << table.out.toStdString();
  EXPECT_FALSE(line(QStringLiteral("ivan ")).contains(u'*')) << table.out.toStdString();
  EXPECT_TRUE(table.out.contains(QStringLiteral("* — отговор във файл на друг потребител:\n"
                                                "  maria, задача 2: файлът е на потребителя lp, а не на maria\n")))
      << table.out.toStdString();
  const Outcome show = Tool({QStringLiteral("show"), QStringLiteral("maria"), QStringLiteral("2"), klass});
  EXPECT_TRUE(show.out.contains(QStringLiteral("; файлът е на потребителя lp, а не на maria"))) << show.out.toStdString();

  ClassWindow window;
  window.load({klass});
  ASSERT_EQ(window.table()->rowCount(), 3);
  EXPECT_EQ(window.table()->item(1, 1)->text(), QStringLiteral("о*\n(lp)"));  // maria, task 2
  EXPECT_EQ(window.table()->item(0, 1)->text(), QStringLiteral("о"));        // ivan's own
  EXPECT_EQ(window.table()->item(0, 2)->text(), QStringLiteral("ф"));
}

// The class folder is the parent of the students' folders that drn2.conf
// names with "%u", read as the launcher reads the file.
TEST(ClassFolderFromConf, IsTheParentOfThePerStudentFolders) {
  const struct {
    const char* conf;
    const char* folder;
  } cases[] = {
      {"folder = /srv/klas10a/%u\n", "/srv/klas10a"},
      {"# folder = /nowhere/%u\n  folder =  /srv/10 б/%u  \n", "/srv/10 б"},
      {"folder = /srv/a/%u\nfolder = /srv/b/%u\n", "/srv/b"},  // the last line counts
      {"folder = ~/DRN2\n", ""},                                // each in their own home
      {"folder = /srv/%u/drn2\n", ""},                          // not one class folder
      {"folder = klas/%u\n", ""},                               // not a full path
      {"teachers = uchiteli\n", ""},
  };
  QTemporaryDir dir;
  const QString conf = dir.filePath(QStringLiteral("drn2.conf"));
  for (const auto& c : cases) {
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(c.conf) > 0);
    f.close();
    EXPECT_EQ(ClassFolderFromConf(conf), QString::fromUtf8(c.folder)) << c.conf;
  }
  EXPECT_EQ(ClassFolderFromConf(dir.filePath(QStringLiteral("missing.conf"))), QString());
}

// Opened where drn2.conf names a class folder, the class window shows that
// class at once and starts choosing a folder there.
TEST_F(ClassToolTest, TheClassWindowOpensWithTheClassThatDrn2ConfNames) {
  const QString conf = out.filePath(QStringLiteral("drn2.conf"));
  QFile f(conf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(QStringLiteral("folder = %1/%u\n").arg(klass).toUtf8()) > 0);
  f.close();
  ClassWindow window(nullptr, conf);
  EXPECT_EQ(window.configuredClassFolder(), klass);
  EXPECT_EQ(window.work().students.size(), 25u);
  EXPECT_EQ(window.table()->rowCount(), 26);
  ClassWindow withoutConf(nullptr, out.filePath(QStringLiteral("none.conf")));
  EXPECT_EQ(withoutConf.table()->rowCount(), 0);
}

// A student who started the lesson from their folder with a loosened
// DRN2.UFG (not from the menu, which copies the class's settings at every
// start) leaves that file behind: the class window names the student.
TEST(ClassWindowOtherSettings, NamesTheStudentsWhoseSettingsAreNotTheClasss) {
  QTemporaryDir dir;
  const QString klass = dir.filePath(QStringLiteral("10a"));
  const QByteArray classSettings(600, 'c'), loosened(600, 'l');
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("etc")));
  Write(dir.filePath(QStringLiteral("etc/DRN2.UFG")), classSettings);
  const QString conf = dir.filePath(QStringLiteral("etc/drn2.conf"));
  Write(conf, QStringLiteral("folder = %1/%u\n").arg(klass).toUtf8());
  for (const char* student : {"ivan", "maria", "petar"}) {
    const QString folder = klass + u'/' + QLatin1String(student);
    ASSERT_TRUE(WriteReport(folder + QStringLiteral("/otgovori@drn2.bg"), {{2, QStringLiteral("x=4")}}));
    Write(folder + QStringLiteral("/DRN2.UFG"), student == std::string("maria") ? loosened : classSettings);
  }
  ClassWindow window(nullptr, conf);
  EXPECT_EQ(window.unreadLabel()->text(),
            QStringLiteral("DRN2.UFG в папката на 1 от учениците не е като настройките на класа %1 (урокът, пуснат "
                           "от менюто, ги копира там при всяко пускане): maria.")
                .arg(dir.filePath(QStringLiteral("etc/DRN2.UFG"))));
  // Without a class file there is nothing to compare with.
  QFile::remove(dir.filePath(QStringLiteral("etc/DRN2.UFG")));
  EXPECT_EQ(OtherSettingsText(window.work(), dir.filePath(QStringLiteral("etc/DRN2.UFG"))), QString());
  // A link in the settings' place is not the class's settings either.
  Write(dir.filePath(QStringLiteral("etc/DRN2.UFG")), classSettings);
  QFile::remove(klass + QStringLiteral("/maria/DRN2.UFG"));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("etc/DRN2.UFG")), klass + QStringLiteral("/maria/DRN2.UFG")));
  EXPECT_TRUE(OtherSettingsText(window.work(), dir.filePath(QStringLiteral("etc/DRN2.UFG"))).endsWith(QStringLiteral(": maria.")));
}

// The class window, read by an account that may not enter a student's
// folder, says so above the table. As root the test runs itself as nobody.
TEST(ClassWindowUnread, SaysAboveTheTableHowManyFoldersWereNotReadAndWhy) {
  if (geteuid() == 0) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    const Outcome child = RunProgram(
        QStringLiteral("setpriv"),
        {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
         QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=ClassWindowUnread.*")},
        env, 60000);
    EXPECT_EQ(child.code, 0) << child.out.toStdString() << child.err.toStdString();
    EXPECT_TRUE(child.out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << child.out.toStdString();
    return;
  }
  QTemporaryDir dir;
  const QString klass = dir.filePath(QStringLiteral("10a"));
  for (const char* student : {"ivan", "maria", "petar"}) {
    ASSERT_TRUE(WriteReport(klass + u'/' + QLatin1String(student) + QStringLiteral("/otgovori@drn2.bg"),
                            {{2, QStringLiteral("x=4")}}));
  }
  QFile::setPermissions(klass + QStringLiteral("/maria"), QFileDevice::Permissions());
  ClassWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.load({klass});
  QFile::setPermissions(klass + QStringLiteral("/maria"), QFileDevice::Permissions(0x7700));
  EXPECT_TRUE(window.unreadLabel()->isVisible());
  EXPECT_TRUE(window.unreadLabel()->text().startsWith(
      QStringLiteral("Не са прочетени 1 от 3 папки на ученици — няма право за четене на папката (1): maria.")))
      << window.unreadLabel()->text().toStdString();
  // Above the table.
  EXPECT_LT(window.unreadLabel()->mapTo(&window, QPoint()).y(), window.table()->mapTo(&window, QPoint()).y());
  window.load({klass});
  EXPECT_FALSE(window.unreadLabel()->isVisible());
}

// Into a file or a pipe (a log) the check's progress is one line, without the
// carriage returns that redraw it on a terminal.
TEST(ClassCheckProgress, IsOneLineWhenStderrIsNotATerminal) {
  if (const QString problem = ClassCheckProblem(); !problem.isEmpty()) {
    GTEST_SKIP() << "no sandbox: " << problem.toStdString();
  }
  QTemporaryDir dir;
  ASSERT_TRUE(WriteReport(dir.filePath(QStringLiteral("ivan/otgovori@drn2.bg")),
                          {{2, QStringLiteral("int main() { return 0; }")}, {3, QStringLiteral("int main() {}")}}));
  const Outcome check = Tool({QStringLiteral("check"), dir.path()});
  ASSERT_EQ(check.code, 0) << check.err.toStdString();
  EXPECT_FALSE(check.err.contains(u'\r')) << check.err.toStdString();
  EXPECT_EQ(check.err, QStringLiteral("Проверени програми: 2 от 2\n"));
}

TEST_F(ClassToolTest, TerminalGetsNoEscapeSequencesFromStudents) {
  const QString evil = QStringLiteral("evil\x1b]0;title\x07");
  ASSERT_TRUE(WriteReport(klass + u'/' + evil + QStringLiteral(".otgovori@drn2.bg"),
                          {{2, QStringLiteral("\x1b[2J\x1b[31mчервено\u202e")}}));
  const Outcome table = Tool({QStringLiteral("table"), klass});
  const Outcome show = Tool({QStringLiteral("show"), evil, QStringLiteral("2"), klass});
  ASSERT_EQ(show.code, 0) << show.err.toStdString();
  EXPECT_TRUE(show.out.contains(QStringLiteral("?[2J?[31mчервено?")));
  for (const Outcome& o : {table, show}) {
    EXPECT_FALSE(o.out.contains(QChar(0x1b)) || o.err.contains(QChar(0x1b)) || o.out.contains(QChar(0x202e)));
  }
}

// A tab or a line break in a folder's name forges no column or line in the
// table; a folder that is a link to a classmate's is no student.
TEST_F(ClassToolTest, FolderNamesForgeNoLinesAndLinksAreNoStudents) {
  ASSERT_TRUE(WriteAnswerFile(klass + QStringLiteral("/ab\tcd\nzz  1  2"), 1, QStringLiteral("x")));
  ASSERT_TRUE(QFile::link(klass + u'/' + work.students[0].student, klass + QStringLiteral("/copycat")));
  const Outcome table = Tool({QStringLiteral("table"), klass});
  ASSERT_EQ(table.code, 0) << table.err.toStdString();
  const QStringList lines = table.out.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), 1 + 26 + 2) << table.out.toStdString();
  EXPECT_EQ(lines.filter(QStringLiteral("ab\\tcd\\nzz  1  2")).size(), 1);
  EXPECT_FALSE(table.out.contains(QStringLiteral("copycat")));
  EXPECT_TRUE(table.err.contains(QStringLiteral("copycat: е връзка към друга папка; не е прочетена"))) << table.err.toStdString();
}

class ClassWindowTest : public ClassToolTest {
 protected:
  void SetUp() override {
    ClassToolTest::SetUp();
    window.tell = [this](const QString& text) { told << text; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.load({klass});
  }
  // A press, a pause and a release on a cell, as a teacher clicks.
  void click(int row, int column) {
    QTableWidget* table = window.table();
    table->scrollToItem(table->item(row, column));
    const QPoint at = table->visualItemRect(table->item(row, column)).center();
    QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(80);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  QPushButton* button(const QString& text) {
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
      if (b->text() == text) return b;
    }
    return nullptr;
  }

  ClassWindow window;
  QStringList told;
};

TEST_F(ClassWindowTest, TableHasEveryStudentAndTotalsAndAClickShowsStatementAndAnswer) {
  QTableWidget* table = window.table();
  ASSERT_EQ(table->rowCount(), 26);
  ASSERT_EQ(table->columnCount(), 17);  // the tasks, the total, when last saved
  const std::vector<int> perTask = AnswersPerTask(work, 15);
  for (int t = 1; t <= 15; ++t) EXPECT_EQ(table->item(25, t - 1)->text(), QString::number(perTask[t]));
  for (int r = 0; r < 25; ++r) {
    EXPECT_EQ(table->verticalHeaderItem(r)->text(), work.students[r].student);
    EXPECT_EQ(table->item(r, 15)->text(), QString::number(AnsweredTasks(work.students[r], 15)));
    EXPECT_EQ(table->item(r, 16)->text(), TimeText(LastSaved(work.students[r])));
  }

  const auto [student, task] = differing();
  ASSERT_TRUE(student);
  const int row = static_cast<int>(student - work.students.data());
  EXPECT_EQ(table->item(row, task - 1)->text(), CellMark(CellKind::BothDiffer));
  click(row, task - 1);
  const auto store = LessonStore::LoadBuiltIn();
  EXPECT_TRUE(window.statementView()->toPlainText().contains(TaskStatement(*store, task)));
  EXPECT_TRUE(window.answerView()->toPlainText().startsWith(student->reportAnswers.at(task)));
  EXPECT_TRUE(window.answerView()->toPlainText().endsWith(student->fileAnswers.at(task)));
  EXPECT_TRUE(window.detailsLabel()->text().contains(student->student));
  // Side by side: the statement on the left, the answer on the right.
  EXPECT_LE(window.statementView()->mapToGlobal(QPoint(window.statementView()->width(), 0)).x(),
            window.answerView()->mapToGlobal(QPoint()).x());
  EXPECT_EQ(window.statementView()->mapToGlobal(QPoint()).y(), window.answerView()->mapToGlobal(QPoint()).y());
}

// During the lesson: an answer a student saves appears without a click,
// with the time it was saved; the chosen cell stays chosen.
TEST_F(ClassWindowTest, AnAnswerSavedDuringTheLessonAppearsWithoutAClick) {
  const StudentWork& s = work.students[3];
  int task = 1;
  while (CellOf(s, task) != CellKind::Nothing) ++task;
  ASSERT_LE(task, 15);
  const int row = 3;
  QTableWidget* table = window.table();
  ASSERT_EQ(table->item(row, task - 1)->text(), QString());
  window.table()->setCurrentCell(0, 0);
  const QDateTime saved = QDateTime::currentDateTime().addSecs(120);
  ASSERT_TRUE(WriteAnswerFile(klass + u'/' + s.student, task, QStringLiteral("нов отговор"), saved));
  QTRY_COMPARE_WITH_TIMEOUT(table->item(row, task - 1)->text(), CellMark(CellKind::File), 10000);
  EXPECT_EQ(table->item(row, 16)->text(), TimeText(saved));
  EXPECT_EQ(table->item(25, 16)->text(), TimeText(saved));
  EXPECT_EQ(table->currentRow(), 0);
  EXPECT_EQ(window.work().find(s.student)->answer(task), QStringLiteral("нов отговор"));
  // A new student's folder, too.
  ASSERT_TRUE(WriteAnswerFile(klass + QStringLiteral("/новак"), 2, QStringLiteral("x")));
  QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 27, 10000);
  EXPECT_TRUE(told.isEmpty());
}

TEST_F(ClassWindowTest, ReadingAnewShowsAFileThatCannotBeReadWithItsReason) {
  EXPECT_FALSE(window.problemsList()->isVisible());
  const QString damaged = klass + QStringLiteral("/borisov/otgovori@drn2.bg");
  QFile f(damaged);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("not a report\r\n") > 0);
  f.close();
  QTest::mouseClick(button(QStringLiteral("Прочети отново")), Qt::LeftButton);
  ASSERT_TRUE(window.problemsList()->isVisible());
  ASSERT_EQ(window.problemsList()->count(), 1);
  EXPECT_TRUE(window.problemsList()->item(0)->text().contains(damaged + QStringLiteral(": не е отчет на урока")));
  EXPECT_EQ(window.table()->rowCount(), 26);
}

// Read anew, the table has no chosen cell: the texts of the cell shown
// before go, for they may have changed; a click shows the new answer.
TEST_F(ClassWindowTest, ReadingAnewLeavesNoAnswerOfTheOldReadingShown) {
  const StudentWork& first = work.students.front();
  click(0, 0);
  ASSERT_TRUE(window.detailsLabel()->text().contains(first.student));
  ASSERT_FALSE(window.answerView()->toPlainText().isEmpty());
  ASSERT_TRUE(WriteReport(first.source + QStringLiteral("/otgovori@drn2.bg"), {{1, QStringLiteral("нов отговор")}}));
  QTest::mouseClick(button(QStringLiteral("Прочети отново")), Qt::LeftButton);
  EXPECT_FALSE(window.detailsLabel()->text().contains(first.student)) << window.detailsLabel()->text().toStdString();
  EXPECT_TRUE(window.statementView()->toPlainText().isEmpty());
  EXPECT_TRUE(window.answerView()->toPlainText().isEmpty());
  click(0, 0);
  EXPECT_TRUE(window.answerView()->toPlainText().startsWith(QStringLiteral("нов отговор")));
}

TEST_F(ClassWindowTest, ExportButtonsWriteWhatTheCommandLineWrites) {
  QStringList asked;
  window.chooseSavePath = [&](const QString& title, const QString&) {
    asked << title;
    return out.filePath(asked.size() == 1 ? QStringLiteral("k.csv") : QStringLiteral("k.html"));
  };
  const QStringList before = FolderSnapshot(klass);
  button(QStringLiteral("Запиши CSV…"))->click();
  button(QStringLiteral("Запиши HTML…"))->click();
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(Read(out.filePath(QStringLiteral("k.csv"))), ClassCsv(work, nullptr));
  EXPECT_TRUE(Read(out.filePath(QStringLiteral("k.html"))).contains(work.students.back().student.toUtf8()));
  EXPECT_EQ(FolderSnapshot(klass), before);
  EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
}

TEST_F(ClassWindowTest, AnExportIntoAMissingFolderNamesTheFolder) {
  const QString missing = out.filePath(QStringLiteral("10б"));
  EXPECT_FALSE(window.exportHtml(missing + QStringLiteral("/class.html")));
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QStringLiteral("папката %1 не съществува").arg(missing))) << told[0].toStdString();
}

TEST_F(ClassWindowTest, CheckRunsInTheBackgroundWithProgressAndCanBeCancelled) {
  if (const QString problem = ClassCheckProblem(); !problem.isEmpty()) {
    // No sandbox here: the check refuses and says what is missing.
    button(QStringLiteral("Провери програмите"))->click();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(problem));
    EXPECT_FALSE(window.checking());
    GTEST_SKIP() << "no sandbox: " << problem.toStdString();
  }
  const QStringList before = FolderSnapshot(klass);
  QSignalSpy finished(&window, &ClassWindow::checkFinished);
  button(QStringLiteral("Провери програмите"))->click();
  EXPECT_TRUE(window.checking());
  EXPECT_TRUE(window.progressBar()->isVisible());
  EXPECT_FALSE(window.checkButton()->isEnabled());
  EXPECT_FALSE(button(QStringLiteral("Прочети отново"))->isEnabled());
  ASSERT_TRUE(window.cancelButton()->isEnabled());
  // The window answers while the check runs; the teacher cancels.
  QTRY_VERIFY_WITH_TIMEOUT(window.progressBar()->value() >= 1, 60000);
  QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(finished.wait(60000) || finished.size() == 1);
  EXPECT_FALSE(window.checking());
  EXPECT_FALSE(window.progressBar()->isVisible());
  EXPECT_TRUE(window.checkButton()->isEnabled());
  EXPECT_TRUE(button(QStringLiteral("Прочети отново"))->isEnabled());
  std::size_t answers = 0;
  for (const StudentWork& s : work.students) answers += AnsweredTasks(s, 15);
  const std::size_t checked = window.checks().size();
  EXPECT_GE(checked, 1u);
  EXPECT_LT(checked, answers);  // cancelled long before the end
  EXPECT_EQ(FolderSnapshot(klass), before);
  // A checked cell shows its verdict under its mark.
  const auto& [key, verdict] = *window.checks().begin();
  for (int r = 0; r < 25; ++r) {
    if (window.work().students[r].student == key.first) {
      EXPECT_TRUE(window.table()->item(r, key.second - 1)->text().endsWith(u'\n' + ShortVerdict(verdict)));
    }
  }
}

// Task 7 with the maximum started at 0: wrong exactly when every element is negative.
const QString kMaxFromZero = QStringLiteral(
    "#include <iostream>\nint main() {\n  int n, m;\n  std::cin >> n >> m;\n  int best = 0, r = 0, c = 0;\n"
    "  for (int i = 1; i <= n; ++i)\n    for (int j = 1; j <= m; ++j) {\n      int x;\n      std::cin >> x;\n"
    "      if (x > best) best = x, r = i, c = j;\n    }\n  std::cout << best << ' ' << r << ' ' << c << '\\n';\n}\n");

// The failed tests of a wrong program reach the window (a click on its
// verdict), the page and the command line.
TEST(FailedTests, ReachTheWindowThePageAndTheCommandLine) {
  if (const QString problem = ClassCheckProblem(); !problem.isEmpty()) GTEST_SKIP() << "no sandbox: " << problem.toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString klass = dir.filePath(QStringLiteral("10a"));
  ASSERT_TRUE(QDir().mkpath(klass + QStringLiteral("/maria")));
  {
    QFile f(klass + QStringLiteral("/maria/DRN2_07.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kMaxFromZero.toUtf8());
  }
  const QString mark = QStringLiteral("\n→ 0 0 0\n");
  const QString difference = QStringLiteral("Първа разлика: ред 1: очаквано „-");

  ClassWindow window;
  QStringList told;
  window.tell = [&](const QString& text) { told << text; };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.load({klass});
  QSignalSpy finished(&window, &ClassWindow::checkFinished);
  ASSERT_TRUE(window.startCheck());
  ASSERT_TRUE(finished.wait(120000) || finished.size() == 1);
  const ClassCheck& check = window.checks().at({QStringLiteral("maria"), 7});
  EXPECT_TRUE(check.details.contains(mark)) << check.details.toStdString();
  EXPECT_FALSE(window.checkView()->isVisible());
  QTableWidget* table = window.table();
  const QPoint at = table->visualItemRect(table->item(0, 6)).center();
  QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::qWait(80);
  QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(window.checkView()->isVisible());
  const QString shown = window.checkView()->toPlainText();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Проверка: ") + check.verdict)) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Очакван изход:\n"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(mark)) << shown.toStdString();
  EXPECT_TRUE(shown.contains(difference)) << shown.toStdString();
  const QString html = dir.filePath(QStringLiteral("class.html"));
  ASSERT_TRUE(window.exportHtml(html));
  EXPECT_TRUE(QString::fromUtf8(Read(html)).contains(check.details.toHtmlEscaped()));

  const Outcome checked = Tool({QStringLiteral("check"), klass, QStringLiteral("--details")});
  ASSERT_EQ(checked.code, 0) << checked.err.toStdString();
  EXPECT_TRUE(checked.out.startsWith(QStringLiteral("maria\tзадача 7\t") + check.verdict + u'\n')) << checked.out.toStdString();
  EXPECT_TRUE(checked.out.contains(QStringLiteral("\n    Изход на програмата:\n    → 0 0 0\n"))) << checked.out.toStdString();
  EXPECT_TRUE(checked.out.contains(difference));
  const Outcome plain = Tool({QStringLiteral("check"), klass});
  EXPECT_EQ(plain.out, QStringLiteral("maria\tзадача 7\t") + check.verdict + u'\n');
  const Outcome show = Tool({QStringLiteral("show"), QStringLiteral("maria"), QStringLiteral("7"), klass});
  ASSERT_EQ(show.code, 0) << show.err.toStdString();
  EXPECT_TRUE(show.out.contains(QStringLiteral("=== Проверка ===\n") + check.verdict + u'\n')) << show.out.toStdString();
  EXPECT_TRUE(show.out.contains(mark));
  EXPECT_TRUE(told.isEmpty());
}

// Once the programs were checked, one saved later is checked in the
// background, and a changed answer loses its old verdict and gets a new one.
TEST(FailedTests, ProgramsSavedAfterTheCheckAreCheckedInTheBackground) {
  if (const QString problem = ClassCheckProblem(); !problem.isEmpty()) GTEST_SKIP() << "no sandbox: " << problem.toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString klass = dir.filePath(QStringLiteral("10a"));
  ASSERT_TRUE(WriteAnswerFile(klass + QStringLiteral("/maria"), 7, kMaxFromZero));
  ClassWindow window;
  window.tell = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.load({klass});
  QSignalSpy finished(&window, &ClassWindow::checkFinished);
  ASSERT_TRUE(window.startCheck());
  ASSERT_TRUE(finished.wait(120000) || finished.size() == 1);
  const QString wrong = window.checks().at({QStringLiteral("maria"), 7}).verdict;
  ASSERT_FALSE(window.checks().at({QStringLiteral("maria"), 7}).details.isEmpty());
  QString fixed = kMaxFromZero;
  fixed.replace(QStringLiteral("int best = 0, r = 0, c = 0;"), QStringLiteral("int best = -100000, r = 0, c = 0;"));
  ASSERT_TRUE(WriteAnswerFile(klass + QStringLiteral("/ivan"), 7, fixed));
  ASSERT_TRUE(WriteAnswerFile(klass + QStringLiteral("/maria"), 7, fixed + QStringLiteral("// поправено\n")));
  const auto verdictOf = [&](const char* student) {
    const auto it = window.checks().find({QString::fromUtf8(student), 7});
    return it == window.checks().end() ? QString() : it->second.verdict;
  };
  QTRY_VERIFY_WITH_TIMEOUT(!verdictOf("ivan").isEmpty() && !verdictOf("maria").isEmpty() && verdictOf("maria") != wrong,
                           120000);
  EXPECT_EQ(verdictOf("ivan"), verdictOf("maria"));
  EXPECT_EQ(ShortVerdict(verdictOf("ivan")).section(u'/', 0, 0), ShortVerdict(verdictOf("ivan")).section(u'/', 1, 1));
  EXPECT_TRUE(window.checks().at({QStringLiteral("ivan"), 7}).details.isEmpty());
}

TEST(SettingsWindowClassButton, OpensTheClassWindow) {
  SettingsWindow settings;
  settings.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
  QPushButton* open = nullptr;
  for (QPushButton* b : settings.findChildren<QPushButton*>()) {
    if (b->text() == QStringLiteral("Работите на класа…")) open = b;
  }
  ASSERT_TRUE(open);
  QTest::mouseClick(open, Qt::LeftButton);
  ClassWindow* window = settings.findChild<ClassWindow*>();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isWindow());
  QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 10000);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The verdicts the checks keep go into a cache folder of this run (the
  // tool started by the tests inherits it), not the user's.
  QTemporaryDir cache;
  if (!cache.isValid()) return 1;
  qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  return RunQtTests(argc, argv);
}
