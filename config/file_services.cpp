#include "config/file_services.h"

#include "config/codepage.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <unistd.h>

QString LessonFolder::path(const QString& name) const {
  return QDir(directory_).absoluteFilePath(name);
}

int ReportFileStatus(const LessonFolder& folder, const QString& filespec) {
  const QFileInfo info(folder.path(filespec));
  return info.exists() && info.isFile() ? 1 : 0;
}

std::optional<qint64> FileLength(const LessonFolder& folder, const QString& name) {
  const QFileInfo info(folder.path(name));
  if (!info.isFile()) return std::nullopt;
  return info.size();
}

std::optional<QByteArray> ReadWholeFile(const LessonFolder& folder, const QString& name) {
  QFile file(folder.path(name));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

namespace {

// The reason of a failed write, from the error number of the failing step and
// the state of the folder.
WriteFailure Classify(const QString& path, int error) {
  if (QFileInfo(path).isDir()) return WriteFailure::kNotAFile;
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return WriteFailure::kNoSpace;
  // The folder itself tells a read-only medium or a missing permission when
  // the failing step left no error number of its own.
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const int folderError = access(folder.constData(), W_OK) == 0 ? 0 : errno;
  if (error == EROFS || folderError == EROFS) return WriteFailure::kReadOnlyMedium;
  if (error == EACCES || error == EPERM || folderError == EACCES) return WriteFailure::kNoPermission;
  return WriteFailure::kOther;
}

}  // namespace

QString WriteFailureText(WriteFailure failure) {
  switch (failure) {
    case WriteFailure::kNone: return {};
    case WriteFailure::kReadOnlyMedium: return QStringLiteral("носителят е само за четене");
    case WriteFailure::kNoPermission: return QStringLiteral("няма право за запис в тази папка");
    case WriteFailure::kNoSpace: return QStringLiteral("няма достатъчно свободно място");
    case WriteFailure::kNotAFile: return QStringLiteral("на това място има папка, а не файл");
    case WriteFailure::kOther: break;
  }
  return QStringLiteral("грешка при запис");
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, WriteFailure* failure) {
  QSaveFile file(path);
  const auto fail = [&] {
    const int error = errno;
    file.cancelWriting();
    if (failure) *failure = Classify(path, error);
    return false;
  };
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) return fail();
  if (file.write(bytes) != bytes.size() || !file.flush()) return fail();
  if (!file.commit()) {
    const int error = errno;
    if (failure) *failure = Classify(path, error);
    return false;
  }
  if (failure) *failure = WriteFailure::kNone;
  return true;
}

bool WriteCodePageFile(const LessonFolder& folder, const QString& name, const QString& text) {
  return WriteWholeFile(folder.path(name), ToCodePage(text));
}
