// The kind of drive that holds a folder, as the lesson knows drives:
// 0 unknown, 1 removable disk, 2 fixed disk, 3 network drive, 4 CD-ROM,
// 5 RAM disk. drive_type_linux.cpp and drive_type_windows.cpp tell them
// apart, each as its system knows drives (the Linux pieces the tests reach
// are in drive_type_linux.h).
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

// The drive type of the folder `path` on this machine.
std::uint8_t DriveTypeOf(const QString& path);

// How a teacher here knows a RAM disk, as the first words of a sentence
// ("В RAM диск (tmpfs)" on Linux, "На RAM диск" on Windows).
QString OnRamDiskWords();
