// The lesson folder's lock file DRN2.lock (beside DRN2.UFG): one lesson per
// folder, since two would write the same report.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

struct FolderLock {
  std::unique_ptr<QLockFile> file;  // held while the lesson runs; none where no lock can be made
  bool heldByAnother = false;       // another running lesson holds it
};

// Takes the lock at `path`. A lock whose program is gone is stale, and so is
// one that no running program holds, whoever has its process id now. A
// folder where no lock can be made (read-only, full) stops nobody: no report
// can be written there either. Taking it waits for the lock file to reach
// the disk; it touches nothing of the lesson's, so the program takes it on a
// thread of its own (RunLesson).
FolderLock TakeFolderLock(const QString& path);
