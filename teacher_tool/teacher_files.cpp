/*
 * Reads and writes the files a teacher names, turning each refusal into a Bulgarian sentence:
 * reading checks what stands at the path, then its size, then reads; writing checks the folder,
 * then writes the file whole.
 */
#include "teacher_tool/teacher_files.h"

#include "config/file_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<QByteArray> ReadBoundedFile(const QString& path, qint64 limit, QString* why, qint64* tooBig) {
  *why = NotAFileReason(path);
  if (!why->isEmpty()) return std::nullopt;
  const QFileInfo info(path);
  if (info.size() > limit) {
    if (tooBig) *tooBig = info.size();
    *why = QStringLiteral("файлът е %1 байта, а трябва да е най-много %2").arg(info.size()).arg(limit);
    return std::nullopt;
  }
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    *why = QStringLiteral("файлът не може да бъде прочетен");
    return std::nullopt;
  }
  // Reading one byte past the limit catches a file that grew after its size was checked: with a
  // limit of 1000 and a file grown to 1500, 1001 bytes come back and the file is refused.
  QByteArray data = in.read(limit + 1);
  if (in.error() != QFileDevice::NoError || data.size() > limit) {
    *why = QStringLiteral("файлът не може да бъде прочетен");
    return std::nullopt;
  }
  return data;
}

QString NotAFileReason(const QString& path) {
  if (const QString kind = NotAPlainFileKind(path); !kind.isEmpty()) {
    return QStringLiteral("това е %1, а не обикновен файл").arg(kind);
  }
  // Checked before existence, since a file behind a folder that cannot be entered also looks
  // absent.
  if (const QString folder = FolderNotEntered(path); !folder.isEmpty()) {
    return QStringLiteral("нямате право за достъп до папката %1").arg(QDir::toNativeSeparators(folder));
  }
  if (!QFileInfo::exists(path)) return QStringLiteral("няма такъв файл");
  return {};
}

QString MissingFolderText(const QString& filePath) {
  const QString folder = QFileInfo(filePath).absolutePath();
  if (QFileInfo(folder).isDir()) return {};
  return QStringLiteral("папката %1 не съществува.").arg(QDir::toNativeSeparators(folder));
}

QString WriteFileForTeacher(const QString& path, const QByteArray& bytes) {
  QString why = MissingFolderText(path);
  WriteFailure failure = WriteFailure::None;
  // A missing folder skips the write; otherwise the write's failure code becomes the reason.
  if (why.isEmpty() && !WriteWholeFile(path, bytes, &failure)) why = WriteFailureText(failure);
  return why.isEmpty() ? QString() : QStringLiteral("%1 не може да бъде записан: %2").arg(QDir::toNativeSeparators(path), why);
}
