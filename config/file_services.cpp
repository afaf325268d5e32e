#include "config/file_services.h"

#include "config/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool WriteCodePageFile(const LessonFolder& folder, const QString& name, const QString& text, TextWrite* outcome) {
  TextWrite local;
  TextWrite& result = outcome ? *outcome : local;
  result = TextWrite{};
  if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") {
    result.failure = WriteFailure::Other;
    return false;
  }
  return WriteWholeFile(folder.path(name), ToCodePage(text, &result.lost), &result.failure);
}
