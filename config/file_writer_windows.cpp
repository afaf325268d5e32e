// The atomic file writer on Windows: WriteWholeFile of config/file_services.h.
// Written aside in the same folder, flushed to the disk, moved into place
// with MoveFileExW, which replaces the name itself (a link is not followed).
#include "config/file_services.h"

#include "config/drive_type.h"

#include <QDir>
#include <QFileInfo>
#include <string>
#include <windows.h>

namespace {

WriteFailure FailureOf(DWORD error, const QString& folder) {
  switch (error) {
    case ERROR_WRITE_PROTECT: return WriteFailure::ReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_NOT_ENOUGH_QUOTA: return WriteFailure::NoSpace;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return WriteFailure::NoPermission;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
    case ERROR_DIRECTORY: return WriteFailure::InTheWay;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_REMOVED:
    case ERROR_NO_MEDIA_IN_DRIVE: return WriteFailure::MediumGone;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_GEN_FAILURE:
    case ERROR_CRC:
      if (!QFileInfo::exists(folder) || DriveTypeOf(folder) == kDriveRemovable) return WriteFailure::MediumGone;
      return WriteFailure::Other;
    default: return WriteFailure::Other;
  }
}

std::wstring Native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// Creates a new, empty file beside `target` that no one else has opened.
HANDLE CreateAside(const QString& target, std::wstring* aside) {
  static unsigned serial = 0;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *aside = Native(AsidePath(target, GetCurrentProcessId(), ++serial));
    file = CreateFileW(aside->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  SetLastError(ERROR_TOO_MANY_OPEN_FILES);  // no free name: not a folder in the way
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const DWORD chunk = static_cast<DWORD>(qMin<qsizetype>(left, 1 << 30));
    DWORD written = 0;
    if (!WriteFile(file, data, chunk, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    data += written;
    left -= written;
  }
  return true;
}

}  // namespace

bool ProcessRunning(qint64 pid) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

bool RemoveAbandonedLock(const QString& path) {
  // The program holding the lock keeps it open without sharing deletion:
  // the file can be removed only once that program has ended.
  if (DeleteFileW(Native(QFileInfo(path).absoluteFilePath()).c_str())) return true;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, WriteFailure* why) {
  if (why) *why = WriteFailure::None;
  const QString target = QFileInfo(path).absoluteFilePath();
  const QString folder = QFileInfo(target).absolutePath();
  const auto fail = [&](DWORD error) {
    if (why) *why = FailureOf(error, folder);
    return false;
  };
  // A folder at the name cannot be replaced: say so before writing anything.
  if (QFileInfo(target).isDir() && !QFileInfo(target).isSymLink()) return fail(ERROR_DIRECTORY);
  RemoveLeftAsides(target);
  std::wstring aside;
  HANDLE file = CreateAside(target, &aside);
  if (file == INVALID_HANDLE_VALUE) return fail(GetLastError());
  const bool written = WriteAll(file, bytes) && FlushFileBuffers(file);
  const DWORD writeError = GetLastError();
  const bool closed = CloseHandle(file);
  const DWORD closeError = GetLastError();
  if (!written || !closed) {
    DeleteFileW(aside.c_str());
    return fail(!written ? writeError : closeError);
  }
  // The old file's hidden and archive marks stay (a read-only one refuses the move).
  const std::wstring name = Native(target);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    SetFileAttributesW(aside.c_str(), attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE |
                                                    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
  }
  if (!MoveFileExW(aside.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD moveError = GetLastError();
    DeleteFileW(aside.c_str());
    return fail(moveError);
  }
  return true;
}

void SurviveFileSizeLimit() {}  // no file size limit signal on Windows

bool BackslashSeparatesFolders() { return true; }
Qt::CaseSensitivity FileNameCase() { return Qt::CaseInsensitive; }

QString NotAPlainFileKind(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isFile()) return {};
  return info.isDir() ? QStringLiteral("папка") : QStringLiteral("специален файл");
}

QString FolderNotEntered(const QString&) { return {}; }

FileOwner OwnerOf(const QFileInfo&) { return FileOwner::Other; }
