// The drive type on Windows, where the lesson's six codes come from:
// GetDriveTypeW of the root of the folder's volume. A network folder the
// user may write to (a home drive H:, a redirected Documents folder, a share
// named by its server) counts as a fixed disk, as on Linux.
#include "config/drive_type.h"

#include <QDir>
#include <string>
#include <windows.h>

namespace {

bool IsUncPath(const std::wstring& folder) { return folder.rfind(L"\\\\", 0) == 0; }

// Whether a new file can be made in the folder: a file that goes when its
// handle is closed (also when the program is killed). The rights of a share
// and of its folders both count, which no look at the folder's marks tells.
bool MayWriteInto(const std::wstring& folder) {
  std::wstring probe = folder;
  if (probe.back() != L'\\') probe += L'\\';
  probe += L".DRN2." + std::to_wstring(GetCurrentProcessId()) + L".probe.tmp";
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                  nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool IsFolder(const std::wstring& folder) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::uint8_t DriveTypeOf(const QString& path) {
  const std::wstring folder = QDir::toNativeSeparators(QDir(path).absolutePath()).toStdWString();
  wchar_t root[MAX_PATH + 1] = {};
  UINT type = GetVolumePathNameW(folder.c_str(), root, MAX_PATH) ? GetDriveTypeW(root) : DRIVE_UNKNOWN;
  // A folder named by its server (\\server\share\...) is on the network even
  // where the volume of the share cannot be asked.
  if ((type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR) && IsUncPath(folder) && IsFolder(folder)) {
    type = DRIVE_REMOTE;
  }
  switch (type) {
    case DRIVE_REMOVABLE: return kDriveRemovable;
    case DRIVE_FIXED: return kDriveFixed;
    case DRIVE_REMOTE: return IsFolder(folder) && MayWriteInto(folder) ? kDriveFixed : kDriveNetwork;
    case DRIVE_CDROM: return kDriveCdRom;
    case DRIVE_RAMDISK: return kDriveRamDisk;
    default: return kDriveUnknown;  // DRIVE_UNKNOWN, DRIVE_NO_ROOT_DIR
  }
}

QString OnRamDiskWords() { return QStringLiteral("На RAM диск"); }
