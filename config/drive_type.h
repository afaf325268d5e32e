// The kind of drive that holds a folder, as the lesson knows drives:
// 0 unknown, 1 removable disk, 2 fixed disk, 3 network drive, 4 CD-ROM,
// 5 RAM disk. drive_type_linux.cpp and drive_type_windows.cpp tell them
// apart, each as its system knows drives.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

enum DriveType : std::uint8_t {
  kDriveUnknown = 0,
  kDriveRemovable = 1,
  kDriveFixed = 2,
  kDriveNetwork = 3,
  kDriveCdRom = 4,
  kDriveRamDisk = 5,
};

// The lesson writes its files only on removable and fixed disks.
inline bool DriveTakesFiles(std::uint8_t type) { return type == kDriveRemovable || type == kDriveFixed; }

// Linux: classification by file-system type name (as in /proc/self/mountinfo) and,
// for a file system on a block device, whether the kernel marks the device
// removable (nothing when there is no such device).
std::uint8_t ClassifyDrive(const QString& fsType, std::optional<bool> removable);

// The drive type of the folder `path` on this machine.
std::uint8_t DriveTypeOf(const QString& path);

#ifndef _WIN32
// Linux: the drive type of `path` as the mount table (in the form of
// /proc/self/mountinfo) tells. A network folder the user may write to counts
// as a fixed disk.
std::uint8_t DriveTypeInMountTable(const QString& path, const QString& mountTable);
#endif
