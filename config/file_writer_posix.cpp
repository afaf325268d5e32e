// The atomic file writer on POSIX systems (Linux): WriteWholeFile of
// config/file_services.h.
#include "config/file_services.h"

#include "config/drive_type.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WriteFailure FailureOf(int error, const QString& folder) {
  switch (error) {
    case EROFS: return WriteFailure::ReadOnly;
    case ENOSPC:
    case EDQUOT: return WriteFailure::NoSpace;
    case EFBIG: return WriteFailure::SizeLimit;
    case EACCES:
    case EPERM: return WriteFailure::NoPermission;
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST: return WriteFailure::InTheWay;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM: return WriteFailure::MediumGone;
    case ENOENT:
    case EIO:
      // A stick pulled out: its folder is gone, or its file system answers
      // with input/output errors until it is unmounted.
      if (!QFileInfo::exists(folder) || DriveTypeOf(folder) == kDriveRemovable) return WriteFailure::MediumGone;
      return WriteFailure::Other;
    default: return WriteFailure::Other;
  }
}

// Creates a new, empty file beside `target` that no one else has opened.
int CreateAside(const QString& target, QByteArray* aside) {
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *aside = QFile::encodeName(AsidePath(target, ::getpid(), ++serial));
    const int fd = ::open(aside->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EAGAIN;  // no free name: not a folder in the way
  return -1;
}

bool WriteAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    left -= n;
  }
  return true;
}

// The rename itself reaches the disk only with its folder: a stick pulled
// out right after the save must still hold the new file.
bool SyncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

}  // namespace

bool ProcessRunning(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

bool RemoveAbandonedLock(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  // Opened for writing: on NFS the exclusive lock needs it.
  const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  // The file is removed only while it is the one locked here.
  struct stat opened {}, named {};
  const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
                         ::lstat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
                         opened.st_ino == named.st_ino;
  const bool removed = abandoned && ::unlink(name.constData()) == 0;
  ::close(fd);
  return removed;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, WriteFailure* why) {
  if (why) *why = WriteFailure::None;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const QString folder = QFileInfo(absolute).absolutePath();
  const QByteArray target = QFile::encodeName(absolute);
  const auto fail = [&](int error) {
    if (why) *why = FailureOf(error, folder);
    return false;
  };
  // A folder at the name cannot be replaced: say so before writing anything.
  if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) return fail(EISDIR);
  RemoveLeftAsides(absolute);
  QByteArray aside;
  const int fd = CreateAside(absolute, &aside);
  if (fd < 0) return fail(errno);
  // An existing file keeps its permissions (a link at the name is replaced, so its own do not count).
  struct stat old {};
  if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  const int closeError = errno;
  if (!written || !closed) {
    ::unlink(aside.constData());
    return fail(!written ? writeError : closeError);
  }
  // rename() replaces the name itself: a link there is replaced, not followed.
  if (::rename(aside.constData(), target.constData()) != 0) {
    const int renameError = errno;
    ::unlink(aside.constData());
    return fail(renameError);
  }
  if (!SyncFolder(QFile::encodeName(folder))) return fail(errno);
  return true;
}

void SurviveFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

bool BackslashSeparatesFolders() { return false; }
Qt::CaseSensitivity FileNameCase() { return Qt::CaseSensitive; }

QString NotAPlainFileKind(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return QStringLiteral("папка");
  if (S_ISFIFO(st.st_mode)) return QStringLiteral("именуван канал (FIFO)");
  if (S_ISCHR(st.st_mode)) return QStringLiteral("символно устройство");
  if (S_ISBLK(st.st_mode)) return QStringLiteral("блоково устройство");
  if (S_ISSOCK(st.st_mode)) return QStringLiteral("сокет");
  return QStringLiteral("специален файл");
}

QString FolderNotEntered(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0 || errno != EACCES) return {};
  QString folder = QFileInfo(path).absolutePath();
  QStringList way;
  for (; !QDir(folder).isRoot(); folder = QFileInfo(folder).absolutePath()) way.prepend(folder);
  for (const QString& f : way) {
    if (::access(QFile::encodeName(f).constData(), X_OK) != 0) return f;
  }
  return {};
}

FileOwner OwnerOf(const QFileInfo& info) {
  const uint owner = info.ownerId();
  if (owner == ::geteuid()) return FileOwner::ThisUser;
  return owner == 0 ? FileOwner::Root : FileOwner::Other;
}
