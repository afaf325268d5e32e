// What the class view's tests compare before and after: every entry under a
// folder with its link target, size, time, rights and content.
#pragma once

#include "print_qstring.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

inline QStringList FolderSnapshot(const QString& root) {
  QStringList out;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    QByteArray hash;
    if (info.isFile() && !info.isSymLink()) {
      QFile f(info.filePath());
      if (f.open(QIODevice::ReadOnly)) hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    }
    out << QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(info.filePath(), info.isSymLink() ? info.symLinkTarget() : QString())
               .arg(info.size())
               .arg(info.lastModified().toMSecsSinceEpoch())
               .arg(static_cast<int>(info.permissions()))
               .arg(QString::fromLatin1(hash));
  }
  out.sort();
  return out;
}
