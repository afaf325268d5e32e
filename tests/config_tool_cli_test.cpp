// drn2-config on the command line: a strict `write` (each mistake refused
// with exit code 1, its line and key, and nothing written), usage errors
// (exit code 2), write failures with their reason, and `check`, which names
// the same message as the lesson's reader for the same bytes.
#include "config/config_reader.h"
#include "config/config_settings.h"
#include "tests/file_access_as_nobody.h"
#include "run_program.h"
#include "test_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The tool's path comes from the build through the DRN2_CONFIG_TOOL definition.
const QString kTool = QStringLiteral(DRN2_CONFIG_TOOL);

// Runs a program with the environment of the tests, minus the names given.
Outcome Execute(const QString& program, const QStringList& args, const QStringList& unset = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& name : unset) env.remove(name);
  return RunProgram(program, args, env);
}
Outcome Tool(const QStringList& args) { return Execute(kTool, args); }
// Runs the tool through a shell command (limits, namespaces, another user).
Outcome Shell(const QString& command) { return Execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}); }

// Declared here because tests above its definition use it.
std::vector<QString> LessonMessages(const QString& folderPath);

class ConfigToolTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const QString& name) const { return dir.filePath(name); }
  void write(const QString& name, const QByteArray& bytes) {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray read(const QString& name) {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
  }
  // The good settings of the lesson's own template.
  QString goodText() { return Tool({QStringLiteral("template")}).out; }
};

// Each case changes one line of the template's text. The tool must exit with 1 and name the key,
// and add ", ред " with the line for every case except a missing key, which has no line. It must
// not create a new target, and a refused write over an existing file must leave its 600 bytes
// unchanged.
TEST_F(ConfigToolTest, EachMistakeIsRefusedNamingLineAndKeyAndWritesNothing) {
  const QString good = goodText();
  ASSERT_TRUE(good.contains(QStringLiteral("flag 3 = 0")));
  const struct {
    const char* name;
    std::function<QString(QString)> text;
    const char* expect;  // in the message on stderr
  } cases[] = {
      {"tasks 120", [](QString t) { return t.replace(QRegularExpression("\ntasks = \\d+"), "\ntasks = 120"); }, "ключ „tasks“: стойността 120 е извън границите 0..99"},
      {"offered 100", [](QString t) { return t.replace(QRegularExpression("\noffered = \\d+"), "\noffered = 100"); }, "ключ „offered“"},
      {"point time", [](QString t) { return t.replace("\npoint_time 1 = 5", "\npoint_time 1 = 30000"); }, "ключ „point_time 1“"},
      {"five lines", [](QString) { return QStringLiteral("lesson_code = DRN2\nversion = 96\nrelease_date = 1\ntasks = 20\noffered = 15\n"); }, "липсва ключът „flag 1“"},
      {"flag 2", [](QString t) { return t.replace("\nflag 3 = 0", "\nflag 3 = 2"); }, "ключ „flag 3“: флагът може да е само 0 или 1"},
      {"duplicate", [](QString t) { return t + "flag 7 = 1\n"; }, "ключ „flag 7“: ключът вече е зададен на ред"},
      {"flag 31", [](QString t) { return t.replace("\nflag 31 = 0", "\nflag 31 = 1"); }, "ключ „flag 31“"},
      {"text", [](QString t) { return t.replace("\ntime 2 = ", "\ntime 2 = около "); }, "ключ „time 2“: „около"},
      {"level", [](QString t) { return t.replace("\nlevel 5 = ", "\nlevel 5 = 1"); }, "ключ „level 5“"},
      {"negative time", [](QString t) { return t.replace("\ntime 4 = ", "\ntime 4 = -"); }, "ключ „time 4“"},
      {"code", [](QString t) { return t.replace("lesson_code = DRN2", "lesson_code = INF7"); }, "ключ „lesson_code“"},
      {"time 40000", [](QString t) { return t.replace(QRegularExpression("\ntime 2 = \\d+"), "\ntime 2 = 40000"); }, "ключ „time 2“: стойността 40000 е извън границите 0..32767"},
      {"cyrillic", [](QString t) { return t.replace("\nflag 3 = ", "\nflаg 3 = "); }, "буквата „а“ в ключа „flаg 3“ е на кирилица"},
  };
  write(QStringLiteral("old.UFG"), QByteArray(600, 'x'));
  for (const auto& c : cases) {
    const QString text = c.text(good);
    // Guards against a replacement that matched nothing, which would leave the good text and test
    // nothing.
    ASSERT_NE(text, good) << c.name;
    write(QStringLiteral("bad.settings"), text.toUtf8());
    const Outcome r = Tool({QStringLiteral("write"), path(QStringLiteral("bad.settings")), path(QStringLiteral("new.UFG"))});
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.expect))) << c.name << ": " << r.err.toStdString();
    const bool missingKey = QString::fromUtf8(c.expect).startsWith(QStringLiteral("липсва"));
    EXPECT_EQ(r.err.contains(QStringLiteral(", ред ")), !missingKey) << c.name;
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("new.UFG")))) << c.name;
    const Outcome over = Tool({QStringLiteral("write"), path(QStringLiteral("bad.settings")), path(QStringLiteral("old.UFG"))});
    EXPECT_EQ(over.code, 1) << c.name;
    EXPECT_EQ(read(QStringLiteral("old.UFG")), QByteArray(600, 'x')) << c.name;
  }
}

TEST_F(ConfigToolTest, HelpAskedForGoesToStdoutWithExit0) {
  // All three spellings must print the usage to stdout only and exit with 0.
  for (const char* asked : {"help", "-h", "--help"}) {
    const Outcome r = Tool({QString::fromLatin1(asked)});
    EXPECT_EQ(r.code, 0) << asked;
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Употреба:"))) << asked;
    EXPECT_TRUE(r.err.isEmpty()) << asked;
  }
}

TEST_F(ConfigToolTest, EveryMistakeOfASettingsFileIsListed) {
  QString text = goodText();
  // Three mistakes at once must all be reported, not just the first. Spelling the flag 9 key with
  // a Cyrillic letter also makes that key missing, so both messages appear. The output ends with
  // the note that nothing was written.
  text.replace(QStringLiteral("\nflag 3 = 0"), QStringLiteral("\nflag 3 = 2"))
      .replace(QRegularExpression(QStringLiteral("\ntime 2 = \\d+")), QStringLiteral("\ntime 2 = 40000"))
      .replace(QStringLiteral("\nflag 9 = "), QStringLiteral("\nflаg 9 = "));
  write(QStringLiteral("bad.settings"), text.toUtf8());
  const Outcome r = Tool({QStringLiteral("write"), path(QStringLiteral("bad.settings")), path(QStringLiteral("new.UFG"))});
  EXPECT_EQ(r.code, 1);
  for (const char* part : {"ключ „flag 3“: флагът може да е само 0 или 1", "буквата „а“ в ключа „flаg 9“ е на кирилица",
                           "ключ „time 2“: стойността 40000 е извън границите 0..32767", "липсва ключът „flag 9“",
                           "нищо не е записано"}) {
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(part))) << part << "\n" << r.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("new.UFG"))));
}

TEST_F(ConfigToolTest, AMissingFolderIsNamed) {
  write(QStringLiteral("good.settings"), goodText().toUtf8());
  // The folder named in the message is the target's parent, which does not exist.
  const Outcome r = Tool({QStringLiteral("write"), path(QStringLiteral("good.settings")), path(QStringLiteral("10а/DRN2.UFG"))});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("папката %1 не съществува").arg(path(QStringLiteral("10а"))))) << r.err.toStdString();
}

// Without a trap of its own the tool still survives a file size limit: the
// write fails with its reason and no temporary file stays beside the target.
TEST_F(ConfigToolTest, AFileSizeLimitIsReportedAndLeavesNoTemporaryFile) {
  write(QStringLiteral("good.settings"), goodText().toUtf8());
  write(QStringLiteral("DRN2.UFG"), QByteArray(600, 'o'));
  // Without a trap the 100-byte file size limit delivers SIGXFSZ at its default action. The tool
  // must still report the limit, not a lack of free space, and keep the old 600 bytes. The folder
  // listing includes hidden files, so any leftover temporary file would show.
  const Outcome r = Shell(QStringLiteral("exec prlimit --fsize=100 '%1' write '%2' '%3'")
                              .arg(kTool, path(QStringLiteral("good.settings")), path(QStringLiteral("DRN2.UFG"))));
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("ограничение на размера на файловете"))) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains(QStringLiteral("свободно място"))) << r.err.toStdString();
  EXPECT_EQ(read(QStringLiteral("DRN2.UFG")), QByteArray(600, 'o'));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("DRN2.UFG"), QStringLiteral("good.settings")}));
}

// A 3 GB (sparse) file is refused by its size, never read into memory: the
// tool runs with far less address space than the file.
TEST_F(ConfigToolTest, AHugeFileIsRefusedByItsSizeBeforeReading) {
  // The 3 GiB file is sparse, made by `resize`, and the tool gets 1.5 × 10⁹ bytes of address
  // space. Reading the file into memory could not succeed, so a size message naming the byte count
  // shows it was refused by size. Every verb must exit with 1, and `write` must create no output.
  const qint64 huge = qint64(3) << 30;
  {
    QFile f(path(QStringLiteral("huge")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(huge));
  }
  const QString limited = QStringLiteral("exec prlimit --as=1500000000 '%1' ").arg(kTool);
  const QString size = QString::number(huge);
  const struct {
    const char* verb;
    Outcome r;
  } cases[] = {
      {"check", Shell(limited + QStringLiteral("check '%1'").arg(path(QStringLiteral("huge"))))},
      {"print", Shell(limited + QStringLiteral("print '%1'").arg(path(QStringLiteral("huge"))))},
      {"write", Shell(limited + QStringLiteral("write '%1' '%2'").arg(path(QStringLiteral("huge")), path(QStringLiteral("out.UFG"))))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.code, 1) << c.verb << c.r.err.toStdString();
    EXPECT_TRUE((c.r.out + c.r.err).contains(QStringLiteral("файлът е %1 байта").arg(size))) << c.verb << (c.r.out + c.r.err).toStdString();
  }
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.UFG"))));
}

// A FIFO, a device or a folder at the name: `check` says what stands there,
// with the lesson's message 1, and never waits on the FIFO.
TEST_F(ConfigToolTest, CheckNamesWhatStandsInsteadOfAFile) {
  // A FIFO, a character device and a folder each stand at the checked path. Both verbs must name
  // the kind of entry, not report a missing file, and `check` must start with the message 1
  // header.
  ASSERT_EQ(Shell(QStringLiteral("mkfifo '%1'").arg(path(QStringLiteral("fifo.UFG")))).code, 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.UFG")));
  const struct {
    QString path;
    const char* kind;
  } cases[] = {
      {path(QStringLiteral("fifo.UFG")), "именуван канал (FIFO)"},
      {QStringLiteral("/dev/null"), "символно устройство"},
      {path(QStringLiteral("folder.UFG")), "папка"},
  };
  for (const auto& c : cases) {
    for (const char* verb : {"check", "print"}) {
      const Outcome r = Tool({QString::fromLatin1(verb), c.path});
      EXPECT_EQ(r.code, 1) << verb << c.kind;
      EXPECT_TRUE((r.out + r.err).contains(QString::fromUtf8(c.kind))) << verb << (r.out + r.err).toStdString();
      EXPECT_FALSE((r.out + r.err).contains(QStringLiteral("няма такъв файл"))) << verb << c.kind;
    }
    EXPECT_TRUE(Tool({QStringLiteral("check"), c.path}).out.startsWith(QStringLiteral("Съобщение 1:\n"))) << c.kind;
  }
  // The lesson shows the same message 1 for a FIFO at its file's name.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("class")));
  ASSERT_EQ(Shell(QStringLiteral("mkfifo '%1/class/DRN2.UFG'").arg(dir.path())).code, 0);
  // The lesson's reader, given a FIFO at its file's name, returns and shows message 1.
  EXPECT_EQ(LessonMessages(path(QStringLiteral("class"))), std::vector<QString>{QStringLiteral("1")});
}

TEST_F(ConfigToolTest, UsageErrorsExitWith2) {
  // Too few or too many arguments and an unknown verb each exit with 2 and print the usage.
  for (const QStringList& args : {QStringList{QStringLiteral("write"), QStringLiteral("a")},
                                  QStringList{QStringLiteral("check")}, QStringList{QStringLiteral("frobnicate")},
                                  QStringList{QStringLiteral("print"), QStringLiteral("a"), QStringLiteral("b")}}) {
    const Outcome r = Tool(args);
    EXPECT_EQ(r.code, 2) << args.join(u' ').toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Употреба:")));
  }
  // Without arguments and without a display: the usage, not a window.
  const Outcome r = Execute(kTool, {}, {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")});
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.err.contains(QStringLiteral("режим Настройка")));
}

// A failed write names its reason; the previous file stays as it was.
TEST_F(ConfigToolTest, WriteFailuresGiveTheirReason) {
  write(QStringLiteral("good.settings"), goodText().toUtf8());
  const QString settings = path(QStringLiteral("good.settings"));

  // The target is a folder.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.UFG")));
  Outcome r = Tool({QStringLiteral("write"), settings, path(QStringLiteral("folder.UFG"))});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("на това място има папка"))) << r.err.toStdString();

  // A file size limit of 100 bytes is named as such.
  write(QStringLiteral("DRN2.UFG"), QByteArray(600, 'o'));
  // `trap '' XFSZ` ignores the signal, so the write itself fails on the limit and the tool must
  // name that limit.
  r = Shell(QStringLiteral("trap '' XFSZ; exec prlimit --fsize=100 '%1' write '%2' '%3'")
                .arg(kTool, settings, path(QStringLiteral("DRN2.UFG"))));
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("ограничение на размера на файловете"))) << r.err.toStdString();
  EXPECT_EQ(read(QStringLiteral("DRN2.UFG")), QByteArray(600, 'o'));

  // A folder the user may not write into.
  QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
  QFile::setPermissions(path(QStringLiteral("locked")), QFileDevice::Permissions(0x5555));
  const QString asUser = geteuid() == 0 ? QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups ") : QString();
  r = Shell(asUser + QStringLiteral("'%1' write '%2' '%3'").arg(kTool, settings, path(QStringLiteral("locked/DRN2.UFG"))));
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("няма право за запис"))) << r.err.toStdString();

  // A read-only medium, mounted in a namespace of its own.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("medium")));
  // unshare -rm gives the shell its own user and mount namespace, where a read-only tmpfs is
  // mounted on the folder. Exit 77 marks a failed mount, and both that and an unshare error skip
  // the rest.
  r = Shell(QStringLiteral("unshare -rm sh -c \"mount -t tmpfs -o ro tmpfs '%1' || exit 77; exec '%2' write '%3' '%1/DRN2.UFG'\"")
                .arg(path(QStringLiteral("medium")), kTool, settings));
  if (r.code == 77 || r.err.contains(QStringLiteral("unshare"))) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("носителят е само за четене"))) << r.err.toStdString();
}

// The lesson's reader on the same bytes: the first line of each box it shows.
std::vector<QString> LessonMessages(const QString& folderPath) {
  TestPlatform platform;
  auto store = LessonStore::LoadBuiltIn();
  ui::ListBox taskList{QStringLiteral("List_Un(1)"), false};
  ui::Menu more{QStringLiteral("mnu_All_zadachi"), QStringLiteral("Допълнително")};
  const LessonFolder folder(folderPath);
  ConfigReader reader(*store, folder, platform,
                      ConfigTargets{[&]() -> ui::ListBox& { return taskList; }, [&]() -> ui::Menu& { return more; }});
  reader.ReadConfigFile();
  return platform.shownFirstLines();
}

// Unlike GoodSettings, this starts from default settings with every point time set to 5.
QByteArray Patched(std::function<void(std::array<ConfigRecord, kConfigRecordCount>&)> change) {
  ConfigSettings s;
  for (int c = 0; c < kConfigValueCount; ++c) s.pointTimes[c] = 5;
  auto records = s.toRecords();
  change(records);
  QByteArray out;
  for (const auto& r : records) out += r.toBytes();
  return out;
}

// Each case gets its own folder, and the missing case writes no file. When the lesson shows
// nothing, `check` must exit with 0 and say the file will be used. Otherwise the lesson must show
// exactly one box, and `check` must exit with 1 with output starting "Съобщение N:" followed by N
// on the next line.
TEST_F(ConfigToolTest, CheckNamesTheSameMessageAsTheLesson) {
  const struct {
    const char* name;
    std::optional<QByteArray> bytes;  // nothing: no file
  } cases[] = {
      {"missing", std::nullopt},
      {"empty", QByteArray()},
      {"599 bytes", Patched([](auto&) {}).left(599)},
      {"601 bytes", Patched([](auto&) {}) + 'x'},
      {"text length 16", Patched([](auto& r) { r[3].textLength = 16; })},
      {"text length 0", Patched([](auto& r) { r[3].textLength = 0; })},
      {"lower-case code", Patched([](auto& r) { r[3].encodeText(QStringLiteral("drn2")); })},
      {"other lesson, odd values", Patched([](auto& r) { r[3].encodeText(QStringLiteral("INF7")); r[0].number = 500; })},
      {"tasks -1", Patched([](auto& r) { r[0].number = -1; })},
      {"tasks 100", Patched([](auto& r) { r[0].number = 100; })},
      {"offered 2^31-1", Patched([](auto& r) { r[1].number = 2147483647; })},
      {"point time 32767", Patched([](auto& r) { r[4].values[0] = 32767; })},
      {"point time -32768", Patched([](auto& r) { r[4].values[1] = -32768; })},
      {"good, odd flags", Patched([](auto& r) { r[0].values[0] = -3; r[0].values[2] = 2; })},
      {"good, offered beyond tasks", Patched([](auto& r) { r[0].number = 5; r[1].number = 7; })},
  };
  for (const auto& c : cases) {
    QTemporaryDir folder;
    if (c.bytes) {
      QFile f(folder.filePath(QStringLiteral("DRN2.UFG")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(*c.bytes);
    }
    const std::vector<QString> lesson = LessonMessages(folder.path());
    const Outcome r = Tool({QStringLiteral("check"), folder.filePath(QStringLiteral("DRN2.UFG"))});
    if (lesson.empty()) {
      EXPECT_EQ(r.code, 0) << c.name;
      EXPECT_TRUE(r.out.startsWith(QStringLiteral("Урокът ще използва файла."))) << c.name << r.out.toStdString();
    } else {
      ASSERT_EQ(lesson.size(), 1u) << c.name;
      EXPECT_EQ(r.code, 1) << c.name;
      EXPECT_TRUE(r.out.startsWith(QStringLiteral("Съобщение %1:\n%1\n").arg(lesson[0]))) << c.name << r.out.toStdString();
    }
  }
}

TEST_F(ConfigToolTest, CheckOfAnUnreadableFileNamesMessage5LikeTheLesson) {
  write(QStringLiteral("DRN2.UFG"), Patched([](auto&) {}));
  // The folder is rwx for the owner and r-x for others, and the file has no permissions. Other
  // users can see the file but cannot open it.
  QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
  QFile::setPermissions(path(QStringLiteral("DRN2.UFG")), QFileDevice::Permissions());
  const std::vector<QString> lesson = [&] {
    const FileAccessAsNobody nobody;  // root reads every file
    return LessonMessages(dir.path());
  }();
  // As root, the tool is switched to user 65534 so the missing permissions apply to it.
  const bool root = geteuid() == 0;
  EXPECT_EQ(lesson, std::vector<QString>{QStringLiteral("5")});
  const QString asUser = root ? QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups ") : QString();
  const Outcome r = Shell(asUser + QStringLiteral("'%1' check '%2'").arg(kTool, path(QStringLiteral("DRN2.UFG"))));
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("Съобщение 5:\n5\n"))) << r.out.toStdString();
}

// A file in a folder the teacher may not enter (a student's 700 folder) is
// not "missing": `check` and `print` name the folder that is closed to them.
TEST_F(ConfigToolTest, AFileInAClosedFolderIsNotCalledMissing) {
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("ivan")));
  write(QStringLiteral("ivan/DRN2.UFG"), Patched([](auto&) {}));
  QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
  // A folder with no permissions can't be entered by other users. Both verbs must name that
  // folder, not report the file as missing.
  QFile::setPermissions(path(QStringLiteral("ivan")), QFileDevice::Permissions());
  const QString asUser = geteuid() == 0 ? QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups ") : QString();
  const QString file = path(QStringLiteral("ivan/DRN2.UFG"));
  const Outcome check = Shell(asUser + QStringLiteral("'%1' check '%2'").arg(kTool, file));
  const Outcome print = Shell(asUser + QStringLiteral("'%1' print '%2'").arg(kTool, file));
  // Owner access is given back before the checks so the temporary dir can remove the folder
  // afterwards.
  QFile::setPermissions(path(QStringLiteral("ivan")), QFileDevice::Permissions(0x7700));
  EXPECT_EQ(check.code, 1);
  EXPECT_TRUE(check.out.startsWith(QStringLiteral("%1 не е проверен: нямате право за достъп до папката %2.\n")
                                       .arg(file, path(QStringLiteral("ivan")))))
      << check.out.toStdString();
  EXPECT_EQ(print.code, 1);
  EXPECT_TRUE(print.err.contains(QStringLiteral("нямате право за достъп до папката %1").arg(path(QStringLiteral("ivan")))))
      << print.err.toStdString();
  for (const Outcome& r : {check, print}) EXPECT_FALSE((r.out + r.err).contains(QStringLiteral("няма такъв файл")));
}

TEST_F(ConfigToolTest, CheckSummarisesWhatTheStudentGets) {
  // Turning flag 4 on must move it to the allowed section. Flag 10, left off, must stay in the
  // forbidden one.
  const QString text = goodText().replace(QStringLiteral("\nflag 4 = 0"), QStringLiteral("\nflag 4 = 1"));
  write(QStringLiteral("s.settings"), text.toUtf8());
  ASSERT_EQ(Tool({QStringLiteral("write"), path(QStringLiteral("s.settings")), path(QStringLiteral("DRN2.UFG"))}).code, 0);
  const Outcome r = Tool({QStringLiteral("check"), path(QStringLiteral("DRN2.UFG"))});
  EXPECT_EQ(r.code, 0);
  const QString allowed = r.out.section(QStringLiteral("Разрешено:"), 1).section(QStringLiteral("Забранено:"), 0, 0);
  EXPECT_TRUE(allowed.contains(QStringLiteral("флаг 4: речникът е достъпен"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.section(QStringLiteral("Забранено:"), 1).contains(QStringLiteral("флаг 10: учебният материал е достъпен")));
  EXPECT_TRUE(r.out.contains(QStringLiteral("Задачи: 20 съществуват, 15 в списъка на задачите")));
  EXPECT_TRUE(r.out.contains(QStringLiteral("Задача 1 е решен пример: решението ѝ се показва в края на времето ѝ (след ")))
      << r.out.toStdString();  // flag 6 is off in the template
  // Seconds with a decimal comma, as the settings window shows them.
  EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("Точка \\d+ от плана: \\d+,\\d+ s за разглеждане")))) << r.out.toStdString();
  // Times use a decimal comma, never a decimal point.
  EXPECT_FALSE(r.out.contains(QRegularExpression(QStringLiteral("\\d\\.\\d+ s"))));
}

// `check` says, as the lesson decides, whether the file's folder takes the
// answer files and the report: a folder on this disk does, one in RAM
// (tmpfs, /dev/shm) does not.
TEST_F(ConfigToolTest, CheckSaysWhetherTheFoldersTakesTheReport) {
  const QString text = goodText().replace(QStringLiteral("\nflag 12 = 0"), QStringLiteral("\nflag 12 = 1"));
  write(QStringLiteral("s.settings"), text.toUtf8());
  // The disk folder is made under the build's current directory. The file system type decides
  // whether each case applies: ext4, xfs, btrfs or overlay counts as disk, tmpfs as RAM, and other
  // types skip the case.
  QTemporaryDir disk(QDir::currentPath() + QStringLiteral("/drn2-check-XXXXXX"));  // where the tests build
  QTemporaryDir ram(QStringLiteral("/dev/shm/drn2-check-XXXXXX"));
  const auto fileSystem = [](const QTemporaryDir& d) { return d.isValid() ? QStorageInfo(d.path()).fileSystemType() : ""; };
  const struct {
    QString folder;
    bool known;  // the folder lies on the kind of file system the case is about
    QString line;
  } cases[] = {
      {disk.path(), QByteArrayList{"ext4", "xfs", "btrfs", "overlay"}.contains(fileSystem(disk)),
       QStringLiteral("Урок, стартиран в папка %1, записва там файловете с отговорите и отчета.").arg(disk.path())},
      {ram.path(), fileSystem(ram) == "tmpfs", QStringLiteral("Урок, стартиран в папка %1, не записва нищо там – папката е в паметта на компютъра (RAM "
                                  "диск) и изчезва при изключването му. Ученикът е предупреден при стартиране и при "
                                  "изход.").arg(ram.path())},
  };
  // The class's settings in ETC/drn2 are copied by the launcher; the lessons run elsewhere.
  ASSERT_TRUE(QDir(disk.path()).mkpath(QStringLiteral("etc/drn2")));
  const QString etc = disk.path() + QStringLiteral("/etc/drn2");
  const QString classLine = QStringLiteral("Това са настройките на класа в %1: drn2-start ги копира в папката на урока "
                                           "на всеки ученик; дали урокът записва там, казва drn2-config check "
                                           "ПАПКА-НА-УЧЕНИКА/DRN2.UFG.").arg(etc);
  for (const auto& c : cases) {
    if (!c.known) continue;  // no such file system here
    const QString ufg = c.folder + QStringLiteral("/DRN2.UFG");
    ASSERT_EQ(Tool({QStringLiteral("write"), path(QStringLiteral("s.settings")), ufg}).code, 0);
    const Outcome r = Tool({QStringLiteral("check"), ufg});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Отчет с отговорите при изход: да\n") + c.line + u'\n'))
        << r.out.toStdString();
  }
  // A file in a folder ending in etc/drn2 is reported as the class's settings. That line comes
  // last in the output.
  ASSERT_EQ(Tool({QStringLiteral("write"), path(QStringLiteral("s.settings")), etc + QStringLiteral("/DRN2.UFG")}).code, 0);
  const Outcome r = Tool({QStringLiteral("check"), etc + QStringLiteral("/DRN2.UFG")});
  EXPECT_TRUE(r.out.endsWith(classLine + u'\n')) << r.out.toStdString();
}

// A file in any other folder: `check` says, right after whether the lesson
// uses the file, what a lesson started from the menu uses instead of it, as
// the launcher does.
TEST_F(ConfigToolTest, CheckOfAStudentsCopySaysTheClassSettingsReplaceIt) {
  write(QStringLiteral("s.settings"), goodText().toUtf8());
  ASSERT_EQ(Tool({QStringLiteral("write"), path(QStringLiteral("s.settings")), path(QStringLiteral("DRN2.UFG"))}).code, 0);
  const Outcome r = Tool({QStringLiteral("check"), path(QStringLiteral("DRN2.UFG"))});
  // The prefix is the folder above the one holding the tool. The class settings and the fallback
  // file are expected under its etc/drn2 and share/drn2.
  const QString prefix = QFileInfo(QFileInfo(kTool).absolutePath()).absolutePath();
  // After trimming, the first line is the verdict and the second names the class settings. The
  // last line says what a lesson started in the folder writes there.
  const QStringList lines = r.out.trimmed().split(u'\n');
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("Урокът ще използва файла."));
  EXPECT_EQ(lines[1],
            QStringLiteral("Настройките на класа са %1/etc/drn2/DRN2.UFG: урок, пуснат от менюто (drn2-start), ги "
                           "получава в папката на ученика при всяко пускане на мястото на DRN2.UFG, който е там (без "
                           "тях — %1/share/drn2/DRN2.UFG).").arg(prefix));
  EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Урок, стартиран в папка "))) << lines.last().toStdString();
}

}  // namespace
