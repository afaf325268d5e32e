/*
 * Resolves every name against the lesson folder and answers the lesson's file questions: whether a
 * file exists, its length and its whole content. Writes go through WriteWholeFile, whose aside
 * name AsidePath builds; RemoveLeftAsides parses such names back, so both must keep the
 * ".NAME.PID.N.tmp" form.
 */
#include "config/file_services.h"

#include "config/codepage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString LessonFolder::path(const QString& name) const {
  // An absolute name comes back as it is; a relative one is joined to the folder.
  return QDir(directory_).absoluteFilePath(name);
}

int ReportFileStatus(const LessonFolder& folder, const QString& filespec) {
  const QFileInfo info(folder.path(filespec));
  // A folder of that name gives 0, like a missing file.
  return info.exists() && info.isFile() ? 1 : 0;
}

std::optional<qint64> FileLength(const LessonFolder& folder, const QString& name) {
  const QFileInfo info(folder.path(name));
  // Missing files and folders both give nothing.
  if (!info.isFile()) return std::nullopt;
  return info.size();
}

std::optional<QByteArray> ReadWholeFile(const LessonFolder& folder, const QString& name) {
  QFile file(folder.path(name));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = file.readAll();
  // A read that fails midway gives nothing, never part of the file.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

QString AsidePath(const QString& target, qint64 pid, unsigned serial) {
  const QFileInfo info(target);
  // Example: target "/l/a.txt", pid 42, serial 3 gives "/l/.a.txt.42.3.tmp".
  return info.path() + QStringLiteral("/.%1.%2.%3.tmp").arg(info.fileName()).arg(pid).arg(serial);
}

void RemoveLeftAsides(const QString& target) {
  const QFileInfo info(target);
  const QString prefix = u'.' + info.fileName() + u'.';
  const QDir folder(info.path());
  const QDateTime untouchedSince = QDateTime::currentDateTimeUtc().addSecs(-60);
  const QStringList names = folder.entryList({prefix + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    const QStringList parts = name.mid(prefix.size()).split(u'.');
    bool pidOk = false;
    bool serialOk = false;
    // "42.3.tmp" splits into three parts; the aside of a longer name such as "a.txt.b" gives four
    // here and is kept.
    const qint64 pid = parts.size() == 3 ? parts[0].toLongLong(&pidOk) : 0;
    if (parts.size() == 3) parts[1].toUInt(&serialOk);
    // A pid that does not parse, is not positive or still runs keeps its file.
    if (!pidOk || !serialOk || pid <= 0 || ProcessRunning(pid)) continue;
    const QFileInfo aside(folder.filePath(name));
    if (aside.isSymLink() || aside.lastModified().toUTC() > untouchedSince) continue;
    QFile::remove(aside.filePath());
  }
}

bool WriteCodePageFile(const LessonFolder& folder, const QString& name, const QString& text, TextWrite* outcome) {
  TextWrite local;
  // With no outcome given, the local one takes the results so the code below needs no null checks.
  TextWrite& result = outcome ? *outcome : local;
  result = TextWrite{};
  if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") {
    result.failure = WriteFailure::Other;
    return false;
  }
  return WriteWholeFile(folder.path(name), ToCodePage(text, &result.lost), &result.failure);
}
