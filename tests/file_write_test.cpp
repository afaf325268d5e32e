// Writing the lesson's files when the disk is full, a folder or a link stands
// at the name, or the folder may not be written. The full disk and the missing
// right are made real in a child process of this test (a file size limit, a
// user without rights), so no root and no special file system are needed.
#include "app/lesson.h"
#include "config/codepage.h"
#include "config/config_settings.h"
#include "config/file_services.h"
#include "lesson_window/lesson_window.h"
#include "messages/message_catalogue.h"
#include "tasks_window/tasks_window.h"
#include "run_program.h"
#include "test_files.h"
#include "test_folders.h"
#include "test_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString kPrevious = QStringLiteral("previous answer");  // 15 bytes

// Runs this test program as a child: "--child <what> <args>".
Outcome Child(const QStringList& args) {
  return RunProgram(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
}

// ---- the child's side ----

void LimitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of ending us
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

void DropRights() {
  if (!DropRootRights()) std::exit(3);
}

int Say(const QString& line) {
  std::fputs((line + u'\n').toUtf8().constData(), stdout);
  return 0;
}

// write <limit|nobody> <path> <text>: the outcome of WriteWholeFile.
int ChildWrite(const QStringList& a) {
  if (a[0] == u"nobody") {
    DropRights();
  } else {
    LimitFileSize(a[0].toULongLong());
  }
  WriteFailure why = WriteFailure::None;
  const bool ok = WriteWholeFile(a[1], a[2].toUtf8(), &why);
  Say(QString::number(static_cast<int>(why)));
  return ok ? 0 : 1;
}

// lesson <limit> <folder>: types an answer to task 1, saves it and leaves,
// answering Yes to everything; prints the first lines of the boxes shown.
int ChildLesson(const QStringList& a) {
  LimitFileSize(a[0].toULongLong());
  TestPlatform platform;
  Lesson lesson(platform, LessonFolder(a[1]), LessonStore::LoadBuiltIn());
  lesson.Start();
  lesson.lessonWindow().mnu_Wyprosi.click();
  TasksWindow& tasks = lesson.tasksWindow();
  tasks.Text_Un[0].typedByUser(QStringLiteral("a much longer answer"));
  tasks.mnu_ZapReshen[2].click();
  platform.answers = {ui::MessageAnswer::Yes, ui::MessageAnswer::No};
  lesson.lessonWindow().Izhod.click();
  for (const auto& box : platform.shown) Say(box.text.section(QStringLiteral("\r\n"), 0, 2).replace(QStringLiteral("\r\n"), QStringLiteral(" | ")));
  Say(lesson.ended() ? QStringLiteral("ended") : QStringLiteral("running"));
  return 0;
}

int RunChild(const QStringList& a) {
  if (a.value(0) == u"write" && a.size() == 4) return ChildWrite(a.mid(1));
  if (a.value(0) == u"lesson" && a.size() == 3) return ChildLesson(a.mid(1));
  return 2;
}

// ---- the tests ----

class FileWrite : public testing::Test {
 protected:
  QTemporaryDir lesson;
  QTemporaryDir elsewhere;
  QString at(const QString& name) const { return lesson.filePath(name); }
  void SetUp() override {
    ASSERT_TRUE(lesson.isValid() && elsewhere.isValid());
    Write(at(QStringLiteral("DRN2_01.TXT")), kPrevious.toUtf8());
  }
};

TEST_F(FileWrite, SmallWriteUnderTheLimitSucceeds) {
  const Outcome run = Child({QStringLiteral("write"), QStringLiteral("5"), at(QStringLiteral("DRN2_02.TXT")), QStringLiteral("abc")});
  EXPECT_EQ(run.code, 0) << run.out.toStdString();
  EXPECT_EQ(Read(at(QStringLiteral("DRN2_02.TXT"))), QByteArray("abc"));
}

// A file size limit (as a user's limit or a FAT disk has) is named as such.
TEST_F(FileWrite, FileSizeLimitFailsAndKeepsThePreviousFile) {
  const Outcome run = Child({QStringLiteral("write"), QStringLiteral("5"), at(QStringLiteral("DRN2_01.TXT")),
                              QStringLiteral("a much longer answer")});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out.trimmed(), QString::number(static_cast<int>(WriteFailure::SizeLimit)));
  EXPECT_EQ(Read(at(QStringLiteral("DRN2_01.TXT"))), kPrevious.toUtf8());
  EXPECT_EQ(Entries(lesson.path()), QStringList{QStringLiteral("DRN2_01.TXT")});
}

TEST_F(FileWrite, FileSizeLimitInTheLessonIsToldAndKeepsEverything) {
  ConfigSettings s;
  for (int c = 0; c < kConfigValueCount; ++c) s.times[c] = 300, s.levels[c] = 1;
  for (int k : {1, 11, 12, 16}) s.flags[k - 1] = 1;
  Write(at(QStringLiteral("DRN2.UFG")), s.toFile());
  const Outcome run = Child({QStringLiteral("lesson"), QStringLiteral("5"), lesson.path()});
  ASSERT_EQ(run.code, 0);
  const QString reason = QStringLiteral("Причина: ") + WriteFailureText(WriteFailure::SizeLimit);
  EXPECT_TRUE(run.out.startsWith(QStringLiteral("4 | Файлът с отговора не може да бъде записан")));
  EXPECT_EQ(run.out.count(reason), 2) << run.out.toStdString();  // the save, then the report
  EXPECT_TRUE(run.out.contains(QStringLiteral("\n4 | Отчетът с отговорите не може да бъде записан")));
  EXPECT_TRUE(run.out.endsWith(QStringLiteral("running\n")));  // "Не" to leaving without the report
  EXPECT_EQ(Read(at(QStringLiteral("DRN2_01.TXT"))), kPrevious.toUtf8());
  EXPECT_FALSE(QFileInfo::exists(at(kReportNamePlain)));
}

TEST_F(FileWrite, FolderInTheWayIsNamedAndLeftAlone) {
  ASSERT_TRUE(QDir(lesson.path()).mkdir(QStringLiteral("DRN2_02.TXT")));
  Write(at(QStringLiteral("DRN2_02.TXT/inside")), "x");
  WriteFailure why = WriteFailure::None;
  EXPECT_FALSE(WriteWholeFile(at(QStringLiteral("DRN2_02.TXT")), "answer", &why));
  EXPECT_EQ(why, WriteFailure::InTheWay);
  EXPECT_EQ(Read(at(QStringLiteral("DRN2_02.TXT/inside"))), QByteArray("x"));
  EXPECT_EQ(Entries(lesson.path()), (QStringList{QStringLiteral("DRN2_01.TXT"), QStringLiteral("DRN2_02.TXT")}));
}

TEST_F(FileWrite, LinkAtTheNameIsReplacedNotWrittenThrough) {
  const QString target = elsewhere.filePath(QStringLiteral("victim.txt"));
  Write(target, "someone else's file");
  const QString dangling = elsewhere.filePath(QStringLiteral("created-by-a-link"));
  ASSERT_TRUE(QFile::remove(at(QStringLiteral("DRN2_01.TXT"))));
  ASSERT_TRUE(QFile::link(target, at(QStringLiteral("DRN2_01.TXT"))));
  ASSERT_TRUE(QFile::link(dangling, at(kReportNamePlain)));

  EXPECT_TRUE(WriteWholeFile(at(QStringLiteral("DRN2_01.TXT")), "answer"));
  EXPECT_TRUE(WriteCodePageFile(LessonFolder(lesson.path()), kReportNamePlain, QStringLiteral("отчет")));

  EXPECT_EQ(Read(target), QByteArray("someone else's file"));
  EXPECT_FALSE(QFileInfo::exists(dangling));
  for (const QString& name : {QStringLiteral("DRN2_01.TXT"), kReportNamePlain}) {
    EXPECT_FALSE(QFileInfo(at(name)).isSymLink()) << name.toStdString();
    EXPECT_TRUE(QFileInfo(at(name)).isFile()) << name.toStdString();
  }
  EXPECT_EQ(Read(at(QStringLiteral("DRN2_01.TXT"))), QByteArray("answer"));
  EXPECT_EQ(Read(at(kReportNamePlain)), ToCodePage(QStringLiteral("отчет")));
}

TEST_F(FileWrite, LinkedFolderOfALinkIsNotFollowedEither) {
  // A link to a folder elsewhere at the answer file's name.
  ASSERT_TRUE(QFile::link(elsewhere.path(), at(QStringLiteral("DRN2_03.TXT"))));
  EXPECT_TRUE(WriteWholeFile(at(QStringLiteral("DRN2_03.TXT")), "answer"));
  EXPECT_TRUE(Entries(elsewhere.path()).isEmpty());
  EXPECT_EQ(Read(at(QStringLiteral("DRN2_03.TXT"))), QByteArray("answer"));
}

TEST_F(FileWrite, FolderWithoutTheRightToWrite) {
  ASSERT_TRUE(QFile::setPermissions(lesson.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
  const Outcome run = Child({QStringLiteral("write"), QStringLiteral("nobody"), at(QStringLiteral("DRN2_01.TXT")),
                              QStringLiteral("answer")});
  QFile::setPermissions(lesson.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out.trimmed(), QString::number(static_cast<int>(WriteFailure::NoPermission)));
  EXPECT_EQ(Read(at(QStringLiteral("DRN2_01.TXT"))), kPrevious.toUtf8());
}

TEST_F(FileWrite, NamesThatLeaveTheFolderAreRefused) {
  const LessonFolder folder(lesson.path());
  for (const QString& name : {QStringLiteral("../escaped.txt"), QStringLiteral("sub/x.txt"), QString(), QStringLiteral("..")}) {
    TextWrite outcome;
    EXPECT_FALSE(WriteCodePageFile(folder, name, QStringLiteral("x"), &outcome)) << name.toStdString();
    EXPECT_EQ(outcome.failure, WriteFailure::Other);
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(lesson.path()).filePath(QStringLiteral("../escaped.txt"))));
}

}  // namespace

int main(int argc, char** argv) {
  KeepTestFoldersOnDisk(argv[0]);
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.value(0) == u"--child") return RunChild(args.mid(1));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
