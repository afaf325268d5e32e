// The kind of drive that holds a folder, as the lesson knows drives:
// 0 unknown, 1 removable disk, 2 fixed disk, 3 network drive, 4 CD-ROM,
// 5 RAM disk. One implementation per system: drive_type_linux.cpp (how Linux
// tells them apart), drive_type_windows.cpp (where the codes come from).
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

// Linux: classification by file-system type name (as in /proc/self/mountinfo) and,
// for a file system on a block device, whether the kernel marks the device
// removable (nothing when there is no such device).
std::uint8_t ClassifyDrive(const QString& fsType, std::optional<bool> removable);

// The drive type of the folder `path` on this machine.
std::uint8_t DriveTypeOf(const QString& path);
