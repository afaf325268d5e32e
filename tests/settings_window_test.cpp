// The settings window with real widgets: open, change, save and compare with
// what `drn2-config write` makes of the same settings; each save failure;
// the question before changes are dropped; trying the lesson as a student.
#include "tests/file_access_as_nobody.h"
#include "tests/qt_test_main.h"
#include "config/config_settings.h"
#include "teacher_tool/settings/settings_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSpinBox>
#include <QStorageInfo>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <csignal>
#include <deque>
#include <optional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}
// ASSERT_TRUE in a void helper returns only from Write; the calling test goes on, and its later
// comparisons fail instead.
void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QString DemoText() {
  // The demo classroom's settings text from the source tree; when it cannot be read the text is
  // empty and the EXPECT records the failure.
  QFile f(QStringLiteral(DRN2_SOURCE_DIR "/tools/demo-classroom/DRN2.settings"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QString::fromUtf8(f.readAll());
}

// What `drn2-config write` makes of a settings text.
QByteArray ToolWrites(const QString& text, const QString& folder) {
  // cli.settings and cli.UFG stay in folder after the call;
  // SaveBeyondTheFileSizeLimitKeepsThePreviousFile counts them among the three files.
  Write(folder + QStringLiteral("/cli.settings"), text.toUtf8());
  QProcess p;
  p.start(QStringLiteral(DRN2_CONFIG_TOOL), {QStringLiteral("write"), folder + QStringLiteral("/cli.settings"),
                                            folder + QStringLiteral("/cli.UFG")});
  p.waitForFinished();
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return Read(folder + QStringLiteral("/cli.UFG"));
}

// Each test gets a fresh temporary folder and window. Message boxes never appear, because ask is
// replaced.
class SettingsWindowTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  SettingsWindow window;
  std::vector<QString> asked;                        // texts of the boxes shown
  std::deque<QMessageBox::StandardButton> answers;  // answers to questions, in turn

  void SetUp() override {
    // Every box text is recorded. A box whose only button is Ok, or any box asked once answers has
    // run out, gets Ok; other questions take the next queued answer.
    window.ask = [this](const QString& text, QMessageBox::StandardButtons buttons) {
      asked.push_back(text);
      if (buttons == QMessageBox::Ok || answers.empty()) return QMessageBox::Ok;
      const auto a = answers.front();
      answers.pop_front();
      return a;
    };
    // Every request for a path gets an empty one, so a save that needs a path chooser gets no path
    // unless a test replaces this.
    window.choosePath = [](bool, const QString&) { return QString(); };
    // The window is shown and exposed so mouse clicks, focus and wheel events reach real widgets.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QString path(const QString& name) const { return dir.filePath(name); }
  void openDemo() {
    // The opened file is what the command-line tool makes of the demo text, so a save can be
    // compared byte for byte with the tool's output.
    Write(path(QStringLiteral("DRN2.UFG")), ToolWrites(DemoText(), dir.path()));
    ASSERT_TRUE(window.openFile(path(QStringLiteral("DRN2.UFG"))));
    ASSERT_FALSE(window.isModified());
  }
  // Tab 0 holds the flag boxes and folder note, tab 1 the task table and its boxes, and tab 3 the
  // version and caption.
  void showTab(int index) { window.findChild<QTabWidget*>()->setCurrentIndex(index); }
  void click(QCheckBox* box) {
    showTab(0);
    // A check box is on tab 0, which is shown first so the click lands. It is clicked 8 pixels
    // from the left edge, on the box rather than at the end of its label.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  void type(QSpinBox* box, int value) {
    box->setFocus();
    // Selecting all makes the typed digits replace the old value instead of joining it. Tab then
    // moves focus away, so the typed value is taken.
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Tab);
  }
};

TEST_F(SettingsWindowTest, SavedBytesAreWhatTheCommandLineWrites) {
  openDemo();
  click(window.flagBox(4));   // dictionary closed
  click(window.flagBox(25));  // no question before a harder task
  showTab(1);
  type(window.timeBox(3), 900);
  type(window.guidanceBox(3), 450);
  type(window.levelBox(3), 2);
  type(window.offeredBox(), 12);
  // Row 2 is task 3 and column 6 its resulting time: 900 s × 10 = 9000 s, shown as 2:30:00.
  EXPECT_EQ(window.taskTable()->item(2, 6)->text(), QStringLiteral("2:30:00"));  // 900 s × 10
  EXPECT_TRUE(window.isModified());
  EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" *")));
  ASSERT_TRUE(window.save());
  // The save goes to the opened path with no box and no path question.
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(window.isModified());

  QString text = DemoText();
  // Each replace needs the demo's exact line, for example "time 3 = 3200". If the demo file
  // changes, a replace quietly does nothing and the byte comparison below fails.
  text.replace(QStringLiteral("\nflag 4 = 1"), QStringLiteral("\nflag 4 = 0"))
      .replace(QStringLiteral("\nflag 25 = 1"), QStringLiteral("\nflag 25 = 0"))
      .replace(QStringLiteral("\ntime 3 = 3200"), QStringLiteral("\ntime 3 = 900"))
      .replace(QStringLiteral("\nguidance 3 = 87"), QStringLiteral("\nguidance 3 = 450"))
      .replace(QStringLiteral("\nlevel 3 = 1"), QStringLiteral("\nlevel 3 = 2"))
      .replace(QStringLiteral("\noffered = 15"), QStringLiteral("\noffered = 12"));
  EXPECT_EQ(Read(path(QStringLiteral("DRN2.UFG"))), ToolWrites(text, dir.path()));
}

TEST_F(SettingsWindowTest, SaveIntoAFolderInTheWayNamesIt) {
  openDemo();
  click(window.flagBox(7));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.UFG")));
  // A folder stands where the file would go. The save fails with one box, and the window keeps
  // both its changes and its previous path.
  EXPECT_FALSE(window.saveAs(path(QStringLiteral("folder.UFG"))));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("на това място има папка"))) << asked[0].toStdString();
  EXPECT_TRUE(window.isModified());
  EXPECT_EQ(window.filePath(), path(QStringLiteral("DRN2.UFG")));
}

TEST_F(SettingsWindowTest, SaveBeyondTheFileSizeLimitKeepsThePreviousFile) {
  openDemo();
  const QByteArray before = Read(path(QStringLiteral("DRN2.UFG")));
  click(window.flagBox(7));
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Past the limit the kernel sends SIGXFSZ, which would end the test process. With the signal
  // ignored, the write fails instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved = window.save();
  // The limit and the handler are restored right after the save, before any assertion, so a
  // failing check cannot leave them in place for later tests.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("ограничение на размера на файловете"))) << asked[0].toStdString();
  EXPECT_TRUE(asked[0].contains(QStringLiteral("Предишният файл е непроменен")));
  EXPECT_EQ(Read(path(QStringLiteral("DRN2.UFG"))), before);
  // Only the three files are left, so the failed save leaves no partial or temporary file behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);  // DRN2.UFG, cli.settings, cli.UFG
}

TEST_F(SettingsWindowTest, SaveIntoAFolderWithoutPermission) {
  openDemo();
  const QByteArray before = Read(path(QStringLiteral("DRN2.UFG")));
  click(window.flagBox(7));
  // 0x5555 is read and execute for owner, user, group and others with no write, so no new file can
  // be made in the folder.
  QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x5555));
  const bool saved = [&] {
    // The lambda limits the object's lifetime to the save alone.
    const FileAccessAsNobody nobody;  // root writes anywhere
    return window.save();
  }();
  // 0x7700 gives owner and user full access again, so the temporary folder can be removed.
  QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7700));
  EXPECT_FALSE(saved);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("няма право за запис"))) << asked[0].toStdString();
  EXPECT_EQ(Read(path(QStringLiteral("DRN2.UFG"))), before);
}

TEST_F(SettingsWindowTest, SaveOnAReadOnlyMedium) {
  openDemo();
  const QString medium = path(QStringLiteral("medium"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("medium")));
  // Mounting needs privileges; without them the test is skipped rather than failed.
  if (mount("tmpfs", QFile::encodeName(medium).constData(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a read-only file system here";
  }
  const bool saved = window.saveAs(medium + QStringLiteral("/DRN2.UFG"));
  // Unmounted before the checks, so a failing check leaves no mount over the temporary folder.
  umount(QFile::encodeName(medium).constData());
  EXPECT_FALSE(saved);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("носителят е само за четене"))) << asked[0].toStdString();
}

TEST_F(SettingsWindowTest, ClosingWithChangesAsksFirst) {
  openDemo();
  click(window.flagBox(24));
  answers = {QMessageBox::Cancel};
  // Cancel keeps the window open and its changes unsaved.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], QStringLiteral("Настройките са променени. Да бъдат ли записани?"));
  EXPECT_TRUE(window.isModified());

  const QByteArray before = Read(path(QStringLiteral("DRN2.UFG")));
  // Discard closes without writing; the file still has its opened bytes.
  answers = {QMessageBox::Discard};
  EXPECT_TRUE(window.close());
  EXPECT_EQ(Read(path(QStringLiteral("DRN2.UFG"))), before);
}

TEST_F(SettingsWindowTest, ClosingWithChangesCanSave) {
  openDemo();
  click(window.flagBox(24));
  // The expected bytes are taken before close, from the window's current settings.
  const QByteArray changed = window.settings().toFile();
  answers = {QMessageBox::Save};
  EXPECT_TRUE(window.close());
  EXPECT_EQ(Read(path(QStringLiteral("DRN2.UFG"))), changed);
}

TEST_F(SettingsWindowTest, UnchangedSettingsCloseWithoutAQuestion) {
  openDemo();
  click(window.flagBox(24));
  // A second click restores the opened value. The window then counts as unchanged, so modification
  // is judged by the values, not by a box having been touched.
  click(window.flagBox(24));
  EXPECT_TRUE(window.close());
  EXPECT_TRUE(asked.empty());
}

TEST_F(SettingsWindowTest, Flag31CanOnlyBeCleared) {
  // With the built-in values flag 31 is off and its box cannot be used.
  EXPECT_FALSE(window.flagBox(31)->isEnabled());
  ConfigSettings s = *ConfigSettings::FromText(DemoText(), nullptr);
  // flags is zero-based, so flags[30] is flag 31.
  s.flags[30] = 1;
  Write(path(QStringLiteral("DRN2.UFG")), s.toFile());
  ASSERT_TRUE(window.openFile(path(QStringLiteral("DRN2.UFG"))));
  ASSERT_TRUE(window.flagBox(31)->isEnabled());
  ASSERT_TRUE(window.flagBox(31)->isChecked());
  // While flag 31 is set, saving is refused with one box that names the key.
  EXPECT_FALSE(window.save());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("flag 31"))) << asked[0].toStdString();
  click(window.flagBox(31));
  // Once cleared, the box is disabled again, so flag 31 cannot be set back from the window.
  EXPECT_FALSE(window.flagBox(31)->isEnabled());
  EXPECT_TRUE(window.save());
  s.flags[30] = 0;
  EXPECT_EQ(Read(path(QStringLiteral("DRN2.UFG"))), s.toFile());
}

TEST_F(SettingsWindowTest, FilesTheLessonRefusesAreNotOpened) {
  ConfigSettings s = *ConfigSettings::FromText(DemoText(), nullptr);
  // toFile writes 120 although the settings form allows only 0..99, so the lesson's own refusal of
  // the file is tried.
  s.tasks = 120;
  Write(path(QStringLiteral("DRN2.UFG")), s.toFile());
  EXPECT_FALSE(window.openFile(path(QStringLiteral("DRN2.UFG"))));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("съобщение 3"))) << asked[0].toStdString();
  // A refused file leaves no path behind.
  EXPECT_TRUE(window.filePath().isEmpty());
}

TEST_F(SettingsWindowTest, ValuesTheLessonReadsAlikeAreShownInTheToolsRange) {
  ConfigSettings s = *ConfigSettings::FromText(DemoText(), nullptr);
  // Each comment gives the value the lesson reads from the stored number; the window shows that
  // value.
  s.flags[2] = 2;   // reads 0
  s.flags[6] = -3;  // reads 0
  s.levels[0] = 12; // reads 2
  Write(path(QStringLiteral("DRN2.UFG")), s.toFile());
  ASSERT_TRUE(window.openFile(path(QStringLiteral("DRN2.UFG"))));
  EXPECT_FALSE(window.flagBox(3)->isChecked());
  EXPECT_FALSE(window.flagBox(7)->isChecked());
  EXPECT_EQ(window.levelBox(1)->value(), 2);
  // The window lists the keys whose shown value differs from the stored one, in this order, and
  // counts the file as changed because of them.
  EXPECT_EQ(window.adjustedKeys(), (QStringList{QStringLiteral("level 1"), QStringLiteral("flag 3"), QStringLiteral("flag 7")}));
  EXPECT_TRUE(window.isModified());
}

TEST_F(SettingsWindowTest, TryAsStudentStartsTheLessonWithTheseSettings) {
  openDemo();
  click(window.flagBox(10));
  QString program, folder;
  // startLesson is replaced, so nothing is started; the hook records the program and folder it is
  // given.
  window.startLesson = [&](const QString& p, const QString& f) {
    program = p;
    folder = f;
    return true;
  };
  const QString started = window.tryAsStudent();
  ASSERT_FALSE(started.isEmpty());
  EXPECT_EQ(folder, started);
  EXPECT_TRUE(program.endsWith(QStringLiteral("/drn2")));
  // The trial folder gets the window's current, unsaved settings.
  EXPECT_EQ(Read(started + QStringLiteral("/DRN2.UFG")), window.settings().toFile());
  EXPECT_TRUE(window.isModified());  // trying does not save
  // Nothing ran in the folder, so the test removes it itself.
  QDir(started).removeRecursively();  // the started lesson's part
}

// The trial lesson's folder is made where files survive (the user's cache
// folder), not in the temporary folder, which may be a RAM disk where the
// lesson saves nothing.
TEST_F(SettingsWindowTest, TheTrialFolderIsNotInTheTemporaryFolder) {
  const QString cache = path(QStringLiteral("cache"));
  // A nullopt value unsets the variable, so the environment is put back exactly as it was found,
  // including an unset variable.
  const auto setEnv = [](const char* name, const std::optional<QByteArray>& value) {
    value ? qputenv(name, *value) : qunsetenv(name);
  };
  const auto valueOf = [](const char* name) {
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
  };
  const auto tmp = valueOf("TMPDIR"), xdgCache = valueOf("XDG_CACHE_HOME");
  setEnv("TMPDIR", QByteArray("/dev/shm"));
  setEnv("XDG_CACHE_HOME", QFile::encodeName(cache));
  // Both variables are set only while this window is constructed and are restored right after, so
  // the window takes its folders from them when it is made.
  SettingsWindow trying;
  setEnv("TMPDIR", tmp);
  setEnv("XDG_CACHE_HOME", xdgCache);
  // Its boxes are recorded in the fixture's asked, and the last one is printed if no folder comes
  // back.
  trying.ask = window.ask;
  trying.startLesson = [](const QString&, const QString&) { return true; };
  const QString folder = trying.tryAsStudent();
  ASSERT_FALSE(folder.isEmpty()) << (asked.empty() ? std::string() : asked.back().toStdString());
  EXPECT_TRUE(folder.startsWith(cache + QStringLiteral("/drn2-trial/"))) << folder.toStdString();
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/DRN2.UFG")));
}

// The trial lesson keeps its folder after the settings window is gone, until
// the lesson itself ends; then the folder goes.
TEST_F(SettingsWindowTest, TheTrialFolderLastsAsLongAsTheTrialLesson) {
  const QString lesson = path(QStringLiteral("lesson.sh"));
  Write(lesson, "#!/bin/sh\ntouch started\nwhile [ ! -e stop ]; do sleep 0.05; done\n");
  QFile::setPermissions(lesson, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  auto trying = std::make_unique<SettingsWindow>();
  // startLesson is kept, so this script is really started.
  trying->lessonProgram = lesson;
  const QString folder = trying->tryAsStudent();
  ASSERT_FALSE(folder.isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder + QStringLiteral("/started")); }, 20000));
  trying->close();
  // The window is closed and destroyed while the script still runs; the folder must outlive it.
  trying.reset();
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/DRN2.UFG")));  // the lesson still runs
  // Writing stop ends the script, and the folder must then disappear within 20 s.
  Write(folder + QStringLiteral("/stop"), {});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QDir(folder).exists(); }, 20000));
}

// A 1024×768 lab screen: the window and every page fit 1000×700, and the
// access page needs no sideways scrolling.
TEST_F(SettingsWindowTest, FitsALabScreen) {
  EXPECT_LE(window.minimumSizeHint().width(), 1000);
  EXPECT_LE(window.minimumSizeHint().height(), 700);
  window.resize(1000, 700);
  showTab(0);
  // qWait(0) handles pending events so the resize and the tab's layout take effect before the
  // sizes are read.
  QTest::qWait(0);
  EXPECT_EQ(window.width(), 1000);
  auto* access = qobject_cast<QScrollArea*>(window.findChild<QTabWidget*>()->widget(0));
  ASSERT_TRUE(access);
  // The page's content fits the viewport's width, so no horizontal scroll bar is needed.
  EXPECT_LE(access->widget()->minimumSizeHint().width(), access->viewport()->width());
}

// One notch of the wheel down over a widget, as the window system delivers
// it (a spontaneous event goes on to the parents when the widget ignores it).
void WheelDown(QWidget* over) {
  const QPointF at(over->width() / 2.0, over->height() / 2.0);
  // angleDelta (0, -120) is one notch towards the user, with no pixel delta, no buttons and no
  // modifiers, at the widget's centre.
  QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::sendEvent(over, &wheel);
}

// The wheel over a value scrolls the table; only a value the teacher clicked
// into takes the wheel.
TEST_F(SettingsWindowTest, TheWheelOverAValueScrollsTheTableUnlessItIsFocused) {
  window.resize(1000, 700);
  showTab(1);
  QTableWidget* table = window.taskTable();
  table->scrollToTop();
  QSpinBox* time = window.timeBox(2);
  const int value = time->value();
  WheelDown(time);
  // Unfocused, the box ignores the wheel; its value stays and the table scrolls instead.
  EXPECT_EQ(time->value(), value);
  EXPECT_GT(table->verticalScrollBar()->value(), 0);

  table->scrollToTop();
  // A click gives the box focus, and one notch down then lowers its value by one step.
  QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(10, time->height() / 2));
  ASSERT_TRUE(time->hasFocus());
  WheelDown(time);
  EXPECT_EQ(time->value(), value - 1);
}

TEST_F(SettingsWindowTest, NotesSayWhatTheLessonDoes) {
  openDemo();
  showTab(0);
  const auto shownNote = [&](const QString& part) {
    // Only visible labels count, so a note on a hidden tab does not pass.
    for (QLabel* label : window.findChildren<QLabel*>()) {
      if (label->isVisible() && label->text().contains(part)) return true;
    }
    return false;
  };
  EXPECT_TRUE(shownNote(QStringLiteral("Задача 1 е решен пример: решението ѝ се показва в края на времето ѝ винаги")));
  EXPECT_TRUE(shownNote(QStringLiteral("точката се отваря само когато всички флагове, които я назовават, са включени")));
  EXPECT_TRUE(window.flagBox(1)->text().simplified().contains(QStringLiteral("отключен от началото (иначе след първия запис)")));

  showTab(1);
  // With 12 offered, tasks 13 to 15 still have statements; the note below depends on flag 14.
  type(window.offeredBox(), 12);
  const struct {
    bool more;
    const char* note;
  } cases[] = {
      {true, "Задачите от 13 до 15 са достъпни само през меню „Допълнително“."},
      {false, "Задачите от 13 до 15 не са достъпни за ученика."},
  };
  for (const auto& c : cases) {
    // The check box is clicked only when its state differs from the case, so both states are tried
    // whatever the demo sets.
    if (window.flagBox(14)->isChecked() != c.more) click(window.flagBox(14));
    EXPECT_TRUE(window.tasksNote()->text().endsWith(QString::fromUtf8(c.note))) << window.tasksNote()->text().toStdString();
    EXPECT_EQ(window.tasksNote()->text().contains(QStringLiteral("Допълнително")), c.more);
  }
  EXPECT_TRUE(window.tasksNote()->text().startsWith(QStringLiteral("Урокът има условия на задачи 1–15; задачи 16–20 нямат условие.")));
  // The demo's statements end at task 15, which bounds both notes.
  EXPECT_EQ(window.lastTaskWithStatement(), 15);
}

// Tasks without a statement are offered only when the teacher insists.
TEST_F(SettingsWindowTest, TasksWithoutAStatementAreOfferedOnlyOnConfirmation) {
  openDemo();
  const QByteArray before = Read(path(QStringLiteral("DRN2.UFG")));
  showTab(1);
  type(window.tasksBox(), 20);
  // 18 offered goes past the 15 tasks that have a statement, so the save asks first.
  type(window.offeredBox(), 18);
  answers = {QMessageBox::No};
  // No refuses the save, and the file is left as it was.
  EXPECT_FALSE(window.save());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Задачи 16–20 нямат условие"))) << asked[0].toStdString();  // 19, 20 by "Допълнително"
  EXPECT_EQ(Read(path(QStringLiteral("DRN2.UFG"))), before);
  answers = {QMessageBox::Yes};
  EXPECT_TRUE(window.save());
  EXPECT_EQ(ConfigSettings::FromFile(Read(path(QStringLiteral("DRN2.UFG"))))->offered, 18);
}

// Ready settings texts open like configuration files, as models: saving asks
// where. A text with mistakes is refused with every mistake named.
TEST_F(SettingsWindowTest, OpensSettingsTextsAndConfigurationFilesAlike) {
  const QString ready = QStringLiteral(DRN2_SOURCE_DIR "/classrooms/test-no-hints.settings");
  ASSERT_TRUE(window.openFile(ready));
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(window.filePath().isEmpty());
  EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("по образец"))) << window.windowTitle().toStdString();
  // The window's settings match those parsed from the same text, compared through their file
  // bytes.
  EXPECT_EQ(window.settings().toFile(), ConfigSettings::FromText(QString::fromUtf8(Read(ready)), nullptr)->toFile());
  EXPECT_FALSE(window.isModified());

  // Two mistakes are made: flag 3 set to 7, and a 9 put before the demo's time 2 value. Both must
  // be named in one box.
  Write(path(QStringLiteral("bad.settings")), DemoText().replace(QStringLiteral("\nflag 3 = 1"), QStringLiteral("\nflag 3 = 7"))
                                                   .replace(QStringLiteral("\ntime 2 = "), QStringLiteral("\ntime 2 = 9")).toUtf8());
  EXPECT_FALSE(window.openFile(path(QStringLiteral("bad.settings"))));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("ключ „flag 3“"))) << asked[0].toStdString();
  EXPECT_TRUE(asked[0].contains(QStringLiteral("ключ „time 2“"))) << asked[0].toStdString();
}

// From the menu the window starts from the class's file, else from the
// installed default (as a model), else from the built-in values; it offers
// to save where the class's lessons read.
TEST_F(SettingsWindowTest, StartsFromTheInstalledClassFileAndSavesThere) {
  ConfigSettings classSettings = *ConfigSettings::FromText(DemoText(), nullptr);
  // The class file and the default differ only in offered, 7 against 9, so the value shows which
  // file was loaded.
  classSettings.offered = 7;
  ConfigSettings defaults = classSettings;
  defaults.offered = 9;
  QDir(dir.path()).mkpath(QStringLiteral("cwd"));
  QDir(dir.path()).mkpath(QStringLiteral("share"));
  Write(path(QStringLiteral("share/DRN2.UFG")), defaults.toFile());
  const QString before = QDir::currentPath();
  // The current folder is an empty folder, so no DRN2.UFG there takes part until one is written
  // into it.
  QDir::setCurrent(path(QStringLiteral("cwd")));
  window.classFile = path(QStringLiteral("etc/drn2/DRN2.UFG"));
  window.defaultFile = path(QStringLiteral("share/DRN2.UFG"));

  window.startFromInstalled();  // no class file yet: the default, as a model
  EXPECT_EQ(window.settings().offered, 9);
  EXPECT_TRUE(window.filePath().isEmpty());
  EXPECT_TRUE(window.whereNote()->text().contains(window.classFile));
  QString offered;
  window.choosePath = [&](bool saving, const QString& suggestion) {
    offered = suggestion;
    // Only save requests inside the temporary folder get a path; anything else gets an empty one.
    return saving && suggestion.startsWith(dir.path()) ? suggestion : QString();  // never outside the test's folder
  };
  // A model has no path, so the save asks for one and suggests the class file, which is written
  // with the default's bytes.
  EXPECT_TRUE(window.save());
  EXPECT_EQ(offered, window.classFile);
  EXPECT_EQ(Read(window.classFile), defaults.toFile());

  Write(window.classFile, classSettings.toFile());
  // Once a class file exists, it is opened as the window's own file and no longer as a model.
  window.startFromInstalled();
  EXPECT_EQ(window.filePath(), window.classFile);
  EXPECT_EQ(window.settings().offered, 7);

  Write(path(QStringLiteral("cwd/DRN2.UFG")), defaults.toFile());  // started in a class folder
  // A DRN2.UFG in the current folder is taken before the class file.
  window.startFromInstalled();
  EXPECT_EQ(window.filePath(), QDir::current().absoluteFilePath(QStringLiteral("DRN2.UFG")));

  // The current folder is restored for later tests; none of these steps showed a box.
  QDir::setCurrent(before);
  EXPECT_TRUE(asked.empty());
}

// The window states the one rule of where a class's settings live, as
// drn2-start applies it, and nowhere tells the teacher to place the file in
// a student's lesson folder, where the launcher would replace it.
TEST_F(SettingsWindowTest, SaysWhereTheClassSettingsLiveAsTheLauncherUsesThem) {
  window.classFile = path(QStringLiteral("etc/drn2/DRN2.UFG"));
  window.defaultFile = path(QStringLiteral("share/DRN2.UFG"));
  // The note's text begins with the class file and the default file paths, in that order.
  window.startFromBuiltIn();
  EXPECT_TRUE(window.whereNote()->text().startsWith(
      QStringLiteral("Настройките на класа са %1: урок, пуснат от менюто (drn2-start), ги получава в папката на "
                     "ученика при всяко пускане на мястото на DRN2.UFG, който е там (без тях — %2)")
          .arg(window.classFile, window.defaultFile)))
      << window.whereNote()->text().toStdString();
  // Every label of the window is searched, whether it is visible or not.
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    EXPECT_FALSE(label->text().contains(QStringLiteral("се поставя в папката"))) << label->text().toStdString();
  }
}

// A class file this user cannot write (here on a read-only medium): the note
// says how to place it, and saving offers the home folder instead.
TEST_F(SettingsWindowTest, AClassFileOutOfReachIsExplained) {
  const QString medium = path(QStringLiteral("etc"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("etc")));
  if (mount("tmpfs", QFile::encodeName(medium).constData(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a read-only file system here";
  }
  window.classFile = medium + QStringLiteral("/drn2/DRN2.UFG");
  window.startFromBuiltIn();
  const QString note = window.whereNote()->text();
  // Both the note and the suggestion are read before unmounting, while the class file's folder is
  // still read-only.
  const QString suggestion = window.saveSuggestion();
  umount(QFile::encodeName(medium).constData());
  EXPECT_TRUE(note.contains(QStringLiteral("нямате право да пишете там"))) << note.toStdString();
  EXPECT_TRUE(note.contains(QStringLiteral("sudo install -D -m 644 ФАЙЛ ") + window.classFile)) << note.toStdString();
  // With the class file out of reach, the home folder's DRN2.UFG is suggested instead.
  EXPECT_EQ(suggestion, QDir::home().filePath(QStringLiteral("DRN2.UFG")));
}

// "Предишният файл е непроменен" only where there was a previous file; a
// missing folder is named.
TEST_F(SettingsWindowTest, AFailedSaveOfANewFileNamesTheMissingFolder) {
  openDemo();
  // The folder "10а" was never made, so the save names it. No file existed there, so no previous
  // file is mentioned.
  EXPECT_FALSE(window.saveAs(path(QStringLiteral("10а/DRN2.UFG"))));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("папката %1 не съществува").arg(path(QStringLiteral("10а"))))) << asked[0].toStdString();
  EXPECT_FALSE(asked[0].contains(QStringLiteral("Предишният")));
}

// A file beyond any settings text is refused by its size before it is read,
// and the file shown stays.
TEST_F(SettingsWindowTest, OpeningAFileTooLargeForSettingsSaysItsSize) {
  openDemo();
  const QByteArray shown = window.settings().toFile();
  const QString big = path(QStringLiteral("big.settings"));
  QFile out(big);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // resize makes a file one byte past 1 MiB without writing its contents. The refusal comes from
  // the size alone.
  ASSERT_TRUE(out.resize((1 << 20) + 1));
  out.close();
  // The box list is emptied so that only the box from this open is counted.
  asked.clear();
  EXPECT_FALSE(window.openFile(big));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], QStringLiteral("Файлът %1 (%2 байта) не е файл с настройки.").arg(big).arg((1 << 20) + 1));
  // The refused open leaves the shown settings as they were.
  EXPECT_EQ(window.settings().toFile(), shown);
}

// What stands at the name instead of a settings file is said (a FIFO is
// never opened: it would block the window), and the file shown stays.
TEST_F(SettingsWindowTest, OpeningWhatIsNotAFileSaysWhatStandsThere) {
  openDemo();
  const QByteArray shown = window.settings().toFile();
  // A named pipe; opening it for reading would wait for a writer, so the window has to refuse it
  // without opening it.
  ASSERT_EQ(mkfifo(QFile::encodeName(path(QStringLiteral("fifo.settings"))).constData(), 0644), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.UFG")));
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"missing.UFG", "няма такъв файл"},
      {"fifo.settings", "това е именуван канал (FIFO), а не обикновен файл"},
      {"folder.UFG", "това е папка, а не обикновен файл"},
  };
  for (const auto& c : cases) {
    asked.clear();
    // Each of the three names yields one box in the same form, and the shown settings stay.
    EXPECT_FALSE(window.openFile(path(QString::fromUtf8(c.name))));
    ASSERT_EQ(asked.size(), 1u) << c.name;
    EXPECT_EQ(asked[0], QStringLiteral("Файлът %1 не може да бъде отворен: %2.")
                            .arg(path(QString::fromUtf8(c.name)), QString::fromUtf8(c.reason)))
        << asked[0].toStdString();
    EXPECT_EQ(window.settings().toFile(), shown) << c.name;
  }
}

TEST_F(SettingsWindowTest, ShowsResultingTimesAndTheCaption) {
  openDemo();
  showTab(1);
  type(window.levelBox(12), 4);
  type(window.timeBox(12), 2);
  // Row 11 is task 12: 2 × 1000 s = 2000 s, shown as 33:20 since it is under an hour, against
  // 2:30:00 in the first test.
  EXPECT_EQ(window.taskTable()->item(11, 6)->text(), QStringLiteral("33:20"));  // 2 × 1000 s
  showTab(3);
  type(window.versionBox(), 105);
  // Version 105 is shown as 1.05, followed by the demo's release date.
  EXPECT_TRUE(window.captionLabel()->text().endsWith(QStringLiteral("Версия  1.05 от 20091028")))
      << window.captionLabel()->text().toStdString();
  showTab(1);
  type(window.tasksBox(), 5);
  // With 5 tasks, task 6's time box is disabled.
  EXPECT_FALSE(window.timeBox(6)->isEnabled());
  // Offered is lowered to the 5 tasks.
  EXPECT_EQ(window.offeredBox()->value(), 5);  // no more offered than exist
}

// Tab goes from one value to the next (guidance, time, the next row's
// level) and leaves the table where the teacher sees it, even after a click
// on a row's text made that row the table's current one.
TEST_F(SettingsWindowTest, TabFromAValueKeepsTheTableStill) {
  window.resize(1000, 700);
  showTab(1);
  QTableWidget* table = window.taskTable();
  const QRect text = table->visualItemRect(table->item(1, 1));
  // Clicking a row's text makes row 1 the table's current row. That row is far from the one shown
  // after scrolling to the bottom.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, text.center());
  table->scrollToBottom();
  const int shown = table->verticalScrollBar()->value();
  ASSERT_GT(shown, 0);
  QSpinBox* start = window.guidanceBox(18);
  QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(10, start->height() / 2));
  ASSERT_TRUE(start->hasFocus());
  // Tab moves from guidance to time and on to the next row's level and guidance, while both scroll
  // bars keep their values.
  for (QSpinBox* next : {window.timeBox(18), window.levelBox(19), window.guidanceBox(19)}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(table->verticalScrollBar()->value(), shown);
    EXPECT_EQ(table->horizontalScrollBar()->value(), 0);
  }
}

// The window says, as `check` does, whether the opened file's folder takes
// the answer files and the report: a folder on this disk, and one in RAM.
TEST_F(SettingsWindowTest, SaysWhetherTheFilesFolderTakesTheReportAsCheckDoes) {
  QTemporaryDir ram(QStringLiteral("/dev/shm/drn2-window-XXXXXX"));
  QStringList folders = {dir.path()};
  // The RAM folder is tried only when /dev/shm is really tmpfs; otherwise only the disk folder is
  // checked.
  if (ram.isValid() && QStorageInfo(ram.path()).fileSystemType() == "tmpfs") folders << ram.path();
  for (const QString& folder : folders) {
    const QString ufg = folder + QStringLiteral("/DRN2.UFG");
    // The bytes come from the demo text through the tool. Its cli files go to the test's folder,
    // not to the RAM folder.
    Write(ufg, ToolWrites(DemoText(), dir.path()));  // the demo classroom wants the report (flag 12)
    ASSERT_TRUE(window.openFile(ufg));
    QProcess check;
    check.start(QStringLiteral(DRN2_CONFIG_TOOL), {QStringLiteral("check"), ufg});
    ASSERT_TRUE(check.waitForFinished());
    // The last line of check's output gives its verdict on the file's folder.
    const QString checkLine = QString::fromUtf8(check.readAllStandardOutput()).trimmed().section(u'\n', -1);
    ASSERT_TRUE(checkLine.startsWith(QStringLiteral("Урок, стартиран в папка ") + folder + QStringLiteral(", ")))
        << checkLine.toStdString();
    EXPECT_EQ(checkLine.contains(QStringLiteral("не записва нищо")), folder == ram.path()) << checkLine.toStdString();
    const QString note = window.folderNoteLabel()->text();
    // The folder note ends with that same line, so the window and check agree word for word.
    EXPECT_EQ(note.section(u'\n', -1), checkLine);
    EXPECT_TRUE(note.section(u'\n', 0, 0).endsWith(
        QStringLiteral(" В RAM диск (tmpfs), на CD или в мрежова папка само за четене урокът не записва нищо и казва "
                       "това на ученика.")))
        << note.toStdString();
    showTab(0);
    // The note is also shown on the access tab.
    EXPECT_TRUE(window.folderNoteLabel()->isVisible());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen is used only when no platform is set, so a real display can be picked through the
  // environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunQtTests(argc, argv);
}
