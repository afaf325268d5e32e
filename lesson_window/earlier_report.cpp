/*
 * Guards an earlier report against being overwritten. KeepEarlierReport lets the write go ahead
 * when the file is missing, is not a file, or is byte-equal to the heading-only report; otherwise
 * it renames it through SetAside, which appends the file's modification time.
 */
#include "lesson_window/earlier_report.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

bool KeepEarlierReport(const LessonFolder& folder, const QString& name, const QByteArray& emptyReport) {
  const QString path = folder.path(name);
  const QFileInfo info(path);
  if (!info.isFile()) return true;
  if (info.size() == emptyReport.size() && ReadWholeFile(folder, name) == emptyReport) return true;
  return SetAside(folder, name).has_value();
}

std::optional<QString> SetAside(const LessonFolder& folder, const QString& name) {
  const QString path = folder.path(name);
  const QString kept = path + u'.' + QFileInfo(path).lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = kept;
  // Tries "-2", "-3", ... while the name exists or is a symlink; exists() follows links, so only
  // the second test catches a dangling one.
  for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) target = kept + u'-' + QString::number(n);
  if (!QFile::rename(path, target)) return std::nullopt;
  return target;
}
