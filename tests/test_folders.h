// The tests' temporary folders (their lesson folders among them) lie where
// files survive: when the system's temporary folder is a RAM disk (Debian 13
// mounts /tmp as a tmpfs), where the lesson saves nothing and says so in a
// box, they go into test-tmp beside the test program instead. When root runs
// the tests and an ordinary user cannot reach that folder (a build in root's
// home), the tests that act as an ordinary user could not reach their own
// folders: test-tmp then lies in a folder of its own in /var/tmp, removed
// when the test program ends. The programs a test starts inherit the choice
// (TMPDIR).
#pragma once

#include "config/drive_type.h"
#include "file_access_as_nobody.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace test_folders {

// Whether the ordinary user nobody reaches `folder` (it and every folder above).
inline bool NobodyReaches(const QString& folder) {
  const FileAccessAsNobody nobody;
  struct stat st;
  return stat(QFile::encodeName(folder + QStringLiteral("/.")).constData(), &st) == 0;
}

// The folder made in /var/tmp, removed at the end of the process that made it
// (not of a forked child).
inline QByteArray& MadeInVarTmp() {
  static QByteArray folder;
  return folder;
}
inline pid_t& MadeBy() {
  static pid_t pid = 0;
  return pid;
}
inline void RemoveMadeInVarTmp() {
  if (MadeBy() == getpid() && !MadeInVarTmp().isEmpty()) QDir(QFile::decodeName(MadeInVarTmp())).removeRecursively();
}

}  // namespace test_folders

// `program` is the test program's argv[0]; returns the temporary folder used.
inline QString KeepTestFoldersOnDisk(const char* program) {
  if (DriveTypeOf(QDir::tempPath()) == kDriveRamDisk) {
    QString folder = QFileInfo(QString::fromLocal8Bit(program)).absolutePath() + QStringLiteral("/test-tmp");
    if (QDir().mkpath(folder) && geteuid() == 0 && !test_folders::NobodyReaches(folder)) {
      QByteArray made = "/var/tmp/drn2-tests-XXXXXX";
      if (test_folders::MadeBy() == getpid()) {  // called again: the folder made before
        folder = QFile::decodeName(test_folders::MadeInVarTmp()) + QStringLiteral("/test-tmp");
      } else if (mkdtemp(made.data()) && chmod(made.constData(), 0755) == 0) {
        test_folders::MadeInVarTmp() = made;
        test_folders::MadeBy() = getpid();
        std::atexit(test_folders::RemoveMadeInVarTmp);
        folder = QFile::decodeName(made) + QStringLiteral("/test-tmp");
        QDir().mkpath(folder);
      }
    }
    if (QFileInfo(folder).isDir()) qputenv("TMPDIR", QFile::encodeName(folder));
  }
  return QDir::tempPath();
}
