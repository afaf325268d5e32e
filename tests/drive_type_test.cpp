// Telling drives apart: the lesson writes files only on removable or fixed disks.
#include "config/drive_type.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include "test_platform.h"

#include <gtest/gtest.h>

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
  // The folder the tests run in is classified by its own file system, as
  // Qt's independent reading of the mount table names it.
  const QStorageInfo storage(QDir::currentPath());
  ASSERT_TRUE(storage.isValid());
  const QString fsType = QString::fromUtf8(storage.fileSystemType());
  const std::uint8_t here = DriveTypeOf(QDir::currentPath());
  EXPECT_NE(here, kDriveUnknown) << fsType.toStdString();
  EXPECT_TRUE(here == ClassifyDrive(fsType, false) || here == ClassifyDrive(fsType, true))
      << fsType.toStdString() << " gave " << int(here);
}

}  // namespace
