// The pieces of drive_type_linux.cpp that the tests reach: how Linux tells
// the drive types apart.
#pragma once

#include "config/drive_type.h"

#include <QString>
#include <cstdint>
#include <optional>

// Classification by file-system type name (as in /proc/self/mountinfo) and,
// for a file system on a block device, whether the kernel marks the device
// removable (nothing when there is no such device).
std::uint8_t ClassifyDrive(const QString& fsType, std::optional<bool> removable);

// The drive type of `path` as the mount table (in the form of
// /proc/self/mountinfo) tells. A network folder the user may write to counts
// as a fixed disk.
std::uint8_t DriveTypeInMountTable(const QString& path, const QString& mountTable);
