#include "app/folder_lock.h"

#include "config/file_services.h"

FolderLock TakeFolderLock(const QString& path) {
  FolderLock lock;
  lock.file = std::make_unique<QLockFile>(path);
  lock.file->setStaleLockTime(0);  // stale only when its program is gone
  if (lock.file->tryLock(0)) return lock;
  // A lock left by a lesson that was killed names a process id that another
  // program (even another lesson) may have now: it is taken over when no
  // running program holds it.
  if (lock.file->error() == QLockFile::LockFailedError && RemoveAbandonedLock(path) && lock.file->tryLock(0)) {
    return lock;
  }
  lock.heldByAnother = lock.file->error() == QLockFile::LockFailedError;
  lock.file.reset();
  return lock;
}
