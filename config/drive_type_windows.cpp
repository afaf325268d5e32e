// The drive type on Windows, where the lesson's six codes come from:
// GetDriveTypeW of the root of the folder's volume.
#include "config/drive_type.h"

#include <QDir>
#include <string>
#include <windows.h>

std::uint8_t DriveTypeOf(const QString& path) {
  const std::wstring folder = QDir::toNativeSeparators(QDir(path).absolutePath()).toStdWString();
  wchar_t root[MAX_PATH + 1] = {};
  if (!GetVolumePathNameW(folder.c_str(), root, MAX_PATH)) return kDriveUnknown;
  switch (GetDriveTypeW(root)) {
    case DRIVE_REMOVABLE: return kDriveRemovable;
    case DRIVE_FIXED: return kDriveFixed;
    case DRIVE_REMOTE: return kDriveNetwork;
    case DRIVE_CDROM: return kDriveCdRom;
    case DRIVE_RAMDISK: return kDriveRamDisk;
    default: return kDriveUnknown;  // DRIVE_UNKNOWN, DRIVE_NO_ROOT_DIR
  }
}
