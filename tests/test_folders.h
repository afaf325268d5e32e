// The tests' temporary folders (their lesson folders among them) lie where
// files survive: when the system's temporary folder is a RAM disk (Debian 13
// mounts /tmp as a tmpfs), where the lesson saves nothing and says so in a
// box, they go into test-tmp beside the test program instead. The programs
// a test starts inherit the choice (TMPDIR).
#pragma once

#include "config/drive_type.h"

#include <QDir>
#include <QFileInfo>

// `program` is the test program's argv[0]; returns the temporary folder used.
inline QString KeepTestFoldersOnDisk(const char* program) {
  if (DriveTypeOf(QDir::tempPath()) == kDriveRamDisk) {
    const QString folder = QFileInfo(QString::fromLocal8Bit(program)).absolutePath() + QStringLiteral("/test-tmp");
    if (QDir().mkpath(folder)) qputenv("TMPDIR", QFile::encodeName(folder));
  }
  return QDir::tempPath();
}
