// Telling drives apart: the lesson writes files only on removable or fixed disks.
#include "config/drive_type_linux.h"

#include "config/codepage.h"
#include "lesson_window/lesson_window.h"
#include "tasks_window/tasks_window.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include "test_platform.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

TEST(DriveType, ClassifiesFileSystems) {
  const struct {
    const char* fsType;
    std::optional<bool> removable;
    std::uint8_t expected;
  } cases[] = {
      {"ext4", false, kDriveFixed},        {"ext4", true, kDriveRemovable},   {"vfat", true, kDriveRemovable},
      {"xfs", std::nullopt, kDriveFixed},  {"overlay", std::nullopt, kDriveFixed},
      {"nfs", std::nullopt, kDriveNetwork}, {"nfs4", false, kDriveNetwork},  {"cifs", std::nullopt, kDriveNetwork},
      {"fuse.sshfs", std::nullopt, kDriveNetwork}, {"9p", std::nullopt, kDriveNetwork},
      {"iso9660", true, kDriveCdRom},      {"udf", true, kDriveCdRom},        {"tmpfs", std::nullopt, kDriveRamDisk},
      {"ramfs", std::nullopt, kDriveRamDisk}, {"proc", std::nullopt, kDriveUnknown},
      {"sysfs", std::nullopt, kDriveUnknown}, {"", std::nullopt, kDriveUnknown},
      {"fuseblk", true, kDriveRemovable},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyDrive(QString::fromLatin1(c.fsType), c.removable), c.expected) << c.fsType;
  }
}

TEST(DriveType, RealFoldersOfThisMachine) {
  EXPECT_EQ(DriveTypeOf(QStringLiteral("/proc")), kDriveUnknown);
  EXPECT_EQ(DriveTypeOf(QStringLiteral("/no/such/folder")), kDriveUnknown);
  QFile mounts(QStringLiteral("/proc/self/mounts"));
  ASSERT_TRUE(mounts.open(QIODevice::ReadOnly));
  if (mounts.readAll().contains(" /dev/shm tmpfs ")) {
    EXPECT_EQ(DriveTypeOf(QStringLiteral("/dev/shm")), kDriveRamDisk);
  }
  // The folder the tests run in, against what its file system is known to be
  // (Qt's independent reading of the mount table names it).
  const QStorageInfo storage(QDir::currentPath());
  ASSERT_TRUE(storage.isValid());
  const std::string fsType = storage.fileSystemType().toStdString();
  const std::map<std::string, std::set<int>> known = {
      {"ext4", {kDriveFixed, kDriveRemovable}}, {"ext3", {kDriveFixed, kDriveRemovable}},
      {"xfs", {kDriveFixed, kDriveRemovable}},  {"btrfs", {kDriveFixed, kDriveRemovable}},
      {"overlay", {kDriveFixed}},                {"tmpfs", {kDriveRamDisk}}};
  const int here = DriveTypeOf(QDir::currentPath());
  if (const auto it = known.find(fsType); it != known.end()) {
    EXPECT_TRUE(it->second.count(here)) << fsType << " gave " << here;
  } else {
    EXPECT_NE(here, kDriveUnknown) << fsType;
  }
}

// A mount table as /proc/self/mountinfo writes it, with one line for the file
// system of `folder`: the real device number, the type and options given.
class InjectedMounts : public testing::Test {
 protected:
  QTemporaryDir dir;
  QString folder;
  QString table;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    folder = dir.filePath(QStringLiteral("klas"));
    table = dir.filePath(QStringLiteral("mountinfo"));
    ASSERT_TRUE(QDir().mkpath(folder));
  }
  void mountAs(const char* fsType, const char* mountOptions = "rw,relatime", const char* superOptions = "rw") {
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    QFile f(table);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("22 1 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n");
    f.write(QStringLiteral("98 29 %1:%2 /home %3 %4 shared:51 - %5 server:/export/home %6\n")
                .arg(major(info.st_dev)).arg(minor(info.st_dev))
                .arg(dir.path(), QLatin1String(mountOptions), QLatin1String(fsType), QLatin1String(superOptions))
                .toUtf8());
  }
};

TEST_F(InjectedMounts, WritableNetworkFolderTakesFilesReadOnlyOnesAndOthersDoNot) {
  const struct {
    const char* fsType;
    const char* mountOptions;
    const char* superOptions;
    int expected;
  } cases[] = {
      {"nfs4", "rw,relatime", "rw,vers=4.2,sec=sys", kDriveFixed},
      {"nfs", "rw,noatime", "rw,vers=3", kDriveFixed},
      {"cifs", "rw,relatime", "rw,vers=3.1.1,cache=strict", kDriveFixed},
      {"smb3", "rw", "rw", kDriveFixed},
      {"fuse.sshfs", "rw,nosuid,nodev,relatime", "rw,user_id=1000,group_id=1000", kDriveFixed},
      {"nfs4", "ro,relatime", "rw,vers=4.2", kDriveNetwork},        // mounted read-only
      {"cifs", "rw,relatime", "ro,vers=3.1.1", kDriveNetwork},      // a read-only share
      {"fuse.sshfs", "ro,nosuid", "ro", kDriveNetwork},
      {"iso9660", "ro,relatime", "ro", kDriveCdRom},
      {"tmpfs", "rw,nosuid,nodev", "rw,size=1024k", kDriveRamDisk},
      {"proc", "rw", "rw", kDriveUnknown},
  };
  for (const auto& c : cases) {
    mountAs(c.fsType, c.mountOptions, c.superOptions);
    EXPECT_EQ(DriveTypeInMountTable(folder, table), c.expected) << c.fsType << " " << c.mountOptions << " " << c.superOptions;
  }
  // A table without the folder's file system, or none at all.
  QFile f(table);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("22 1 0:21 / /proc rw,relatime shared:12 - proc proc rw\n");
  f.close();
  EXPECT_EQ(DriveTypeInMountTable(folder, table), kDriveUnknown);
  EXPECT_EQ(DriveTypeInMountTable(folder, dir.filePath(QStringLiteral("none"))), kDriveUnknown);
}

// A writable share where this student has no right to write stays a network
// drive: checked as an ordinary user (a child that gives up root's rights).
TEST_F(InjectedMounts, NetworkFolderWithoutTheRightToWriteTakesNoFiles) {
  mountAs("nfs4");
  const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                        QFile::ReadOther | QFile::ExeOther;
  ASSERT_TRUE(QFile::setPermissions(dir.path(), readable | QFile::WriteOwner));
  ASSERT_TRUE(QFile::setPermissions(table, readable));
  ASSERT_TRUE(QFile::setPermissions(folder, readable));
  EXPECT_EXIT(
      {
        if (!DropRootRights()) std::_Exit(100);
        std::_Exit(DriveTypeInMountTable(folder, table));
      },
      testing::ExitedWithCode(kDriveNetwork), "");
  ASSERT_TRUE(QFile::setPermissions(folder, readable | QFile::WriteOwner));
  EXPECT_EQ(DriveTypeInMountTable(folder, table), kDriveFixed);  // once the folder may be written
}

// A student's lesson in a class folder on a writable network share keeps
// every answer: saved in its file and in the report; on a read-only share
// the student is told at once and nothing is written.
TEST_F(InjectedMounts, LessonInANetworkClassFolderKeepsEveryAnswer) {
  for (const char* options : {"rw", "ro"}) {
    LessonFixture f;
    folder = f.dir.path();
    mountAs("nfs4", options, "rw,vers=4.2");
    f.platform.driveType = DriveTypeInMountTable(folder, table);
    f.writeConfig({1, 11, 12, 16});
    f.start();
    const bool writable = std::string(options) == "rw";
    EXPECT_EQ(f.platform.shownFirstLines(), writable ? std::vector<QString>{} : std::vector<QString>{QStringLiteral("8")});
    f.lesson->lessonWindow().mnu_Wyprosi.click();
    TasksWindow& tasks = f.lesson->tasksWindow();
    EXPECT_EQ(tasks.zap_resheshenie.enabled(), writable);
    tasks.Text_Un[0].typedByUser(QStringLiteral("12"));
    if (writable) tasks.mnu_ZapReshen[2].click();
    tasks.mnu_IzhodN.click();
    f.platform.answers = {ui::MessageAnswer::Yes, ui::MessageAnswer::Yes};
    f.lesson->lessonWindow().Izhod.click();
    EXPECT_TRUE(f.lesson->ended());
    if (writable) {
      EXPECT_EQ(f.readFile(QStringLiteral("DRN2_01.TXT")), QByteArray("12"));
      EXPECT_EQ(f.readFile(kReportNamePlain),
                ToCodePage(QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  1\r\n12\r\n")));
    } else {
      EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("DRN2.UFG")});
    }
  }
}

}  // namespace
