// The atomic file writer on POSIX systems (Linux): WriteWholeFile of
// config/file_services.h.
#include "config/file_services.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

WriteFailure FailureOf(int error) {
  switch (error) {
    case EROFS: return WriteFailure::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return WriteFailure::NoSpace;
    case EACCES:
    case EPERM: return WriteFailure::NoPermission;
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST: return WriteFailure::InTheWay;
    default: return WriteFailure::Other;
  }
}

bool Fail(WriteFailure* why, int error) {
  if (why) *why = FailureOf(error);
  return false;
}

// Creates a new, empty file beside `path` that no one else has opened.
int CreateAside(const QByteArray& path, QByteArray* aside) {
  static unsigned serial = 0;
  const qsizetype slash = path.lastIndexOf('/');
  const QByteArray folder = path.left(slash + 1);
  const QByteArray name = path.mid(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    *aside = folder + '.' + name + '.' + QByteArray::number(static_cast<qint64>(::getpid())) + '.' +
             QByteArray::number(++serial) + ".tmp";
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

}  // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes, WriteFailure* why) {
  if (why) *why = WriteFailure::None;
  const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  // A folder at the name cannot be replaced: say so before writing anything.
  if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) return Fail(why, EISDIR);
  QByteArray aside;
  const int fd = CreateAside(target, &aside);
  if (fd < 0) return Fail(why, errno);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  const int closeError = errno;
  if (!written || !closed) {
    ::unlink(aside.constData());
    return Fail(why, !written ? writeError : closeError);
  }
  // rename() replaces the name itself: a link there is replaced, not followed.
  if (::rename(aside.constData(), target.constData()) != 0) {
    const int renameError = errno;
    ::unlink(aside.constData());
    return Fail(why, renameError);
  }
  return true;
}
