// What differs on Windows, checked under Wine by tools/windows/test.sh. The
// script gives the Wine prefix D: as a CD-ROM, N: as a network drive and F: as
// a removable disk; the WindowsMedia tests run once more in a private mount
// namespace where $DRN2_FULL_DRIVE is a full disk and $DRN2_READONLY_DRIVE a
// read-only mount, each holding DRN2_01.TXT with "previous answer".
#include "app/lesson.h"
#include "config/drive_type.h"
#include "config/file_services.h"
#include "messages/message_catalogue.h"
#include "tasks_window/tasks_window.h"
#include "test_platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct DriveCase {
  const char* folder;
  std::uint8_t type;
};

TEST(WindowsDriveType, EachKindOfDriveHasItsCode) {
  const DriveCase cases[] = {{"C:/", kDriveFixed}, {"C:/windows", kDriveFixed}, {"D:/", kDriveCdRom},
                             {"N:/", kDriveNetwork}, {"F:/", kDriveRemovable}, {"Q:/", kDriveUnknown}};
  for (const auto& c : cases) EXPECT_EQ(DriveTypeOf(QString::fromLatin1(c.folder)), c.type) << c.folder;
  EXPECT_EQ(DriveTypeOf(QDir::tempPath()), kDriveFixed) << QDir::tempPath().toStdString();
}

struct SaveCase {
  const char* folder;  // empty: the fixture's own folder on C:
  bool canSave;
};

TEST(WindowsDriveType, OnlyAFixedOrRemovableDriveLetsTheLessonSave) {
  for (const SaveCase c : {SaveCase{"", true}, SaveCase{"F:/", true}, SaveCase{"D:/", false}, SaveCase{"N:/", false}}) {
    LessonFixture f;
    f.writeConfig({1, 11, 12, 16});
    f.platform.driveType = DriveTypeOf(*c.folder ? QString::fromLatin1(c.folder) : f.dir.path());
    f.start();
    EXPECT_EQ(f.lesson->tasksWindow().zap_resheshenie.enabled(), c.canSave) << c.folder;
  }
}

TEST(WindowsFileWriter, ReplacesTheFileAndLeavesNothingAside) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("DRN2_01.TXT"));
  ASSERT_TRUE(WriteWholeFile(target, "previous answer"));
  WriteFailure why = WriteFailure::Other;
  ASSERT_TRUE(WriteWholeFile(target, "new answer\r\n", &why));
  EXPECT_EQ(why, WriteFailure::None);
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("new answer\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("DRN2_01.TXT")});
}

TEST(WindowsFileWriter, FolderInTheWayIsNamed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("DRN2_02.TXT/inside")));
  WriteFailure why = WriteFailure::None;
  EXPECT_FALSE(WriteWholeFile(dir.filePath(QStringLiteral("DRN2_02.TXT")), "answer", &why));
  EXPECT_EQ(why, WriteFailure::InTheWay);
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("DRN2_02.TXT/inside"))).isDir());
}

// ---- in the private mount namespace only ----

QString Drive(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? QString::fromLatin1(value) : QString();
}

struct MediumCase {
  const char* variable;
  WriteFailure why;
  const char* reason;
};

// A folder that may not be written: Wine answers a read-only mount with
// "access denied" (as Windows answers a folder without the right to write)
// and never with ERROR_WRITE_PROTECT, which only a write-protected medium
// gives on Windows; so here the reason is the missing right.
TEST(WindowsMedia, FullDiskOrReadOnlyFolderGivesTheReasonAndKeepsTheOldFile) {
  const MediumCase cases[] = {
      {"DRN2_FULL_DRIVE", WriteFailure::NoSpace, "няма достатъчно свободно място на диска."},
      {"DRN2_READONLY_DRIVE", WriteFailure::NoPermission, "няма право за запис в тази папка."}};
  for (const auto& c : cases) {
    const QString drive = Drive(c.variable);
    ASSERT_FALSE(drive.isEmpty()) << c.variable << " is not set: run tools/windows/test.sh";
    const LessonFolder folder(drive + QStringLiteral("/"));
    TextWrite outcome;
    const QString answer(QStringLiteral("по-дълъг отговор на задачата ").repeated(4000));  // 120 KB
    EXPECT_FALSE(WriteCodePageFile(folder, QStringLiteral("DRN2_01.TXT"), answer, &outcome)) << c.variable;
    EXPECT_EQ(outcome.failure, c.why) << c.variable;
    EXPECT_EQ(WriteFailureText(outcome.failure), QString::fromUtf8(c.reason)) << c.variable;
    EXPECT_EQ(ReadWholeFile(folder, QStringLiteral("DRN2_01.TXT")).value_or("none"), QByteArray("previous answer"))
        << c.variable;
    const QStringList left = QDir(folder.directory()).entryList({QStringLiteral(".DRN2_01.TXT.*")},
                                                               QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_TRUE(left.isEmpty()) << c.variable << ": " << left.join(u' ').toStdString();
  }
}

}  // namespace
