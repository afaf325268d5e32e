// File-system services of the lesson: its folder (the current directory at
// start), whether a file exists, reading the configuration file and writing
// the lesson's text files in the lesson's code page.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QFileInfo;

class LessonFolder {
 public:
  explicit LessonFolder(QString directory) : directory_(std::move(directory)) {}
  const QString& directory() const { return directory_; }
  // A name relative to the folder, or an absolute one, as an absolute path.
  QString path(const QString& name) const;

 private:
  QString directory_;
};

// 1 when a file (not a folder) of that name exists, else 0.
int ReportFileStatus(const LessonFolder& folder, const QString& filespec);

// Size of the file in bytes; nothing when it cannot be examined.
std::optional<qint64> FileLength(const LessonFolder& folder, const QString& name);

// The whole file, read without changing its permissions; nothing when it
// cannot be opened or read.
std::optional<QByteArray> ReadWholeFile(const LessonFolder& folder, const QString& name);

// Why a file could not be written.
enum class WriteFailure {
  None,
  ReadOnly,      // the folder is on a read-only medium
  NoSpace,       // the disk (or the quota) is full
  NoPermission,  // no right to write into the folder
  InTheWay,      // a folder stands at the file's name
  MediumGone,    // the removable medium (a USB stick) was taken out, or the folder is gone
  SizeLimit,     // larger than a file may be here (the user's file size limit, a FAT disk's 4 GB)
  Other,
};

// Writes the whole file aside in the same folder, checking every step
// (open, write, flush to the disk, close), and renames it into place. A
// failed write leaves whatever stood at `path` as it was. What stands at
// `path` is replaced, never written through: a symbolic link is replaced by
// the file, its target stays unchanged. An existing file keeps its
// permissions. False when it could not be written; `why` (when given) then
// tells the reason. One implementation per operating system
// (file_writer_posix.cpp, file_writer_windows.cpp).
bool WriteWholeFile(const QString& path, const QByteArray& bytes, WriteFailure* why = nullptr);
// A file size limit (a full quota) would end the program with SIGXFSZ at the
// first file written past it, by Qt as well as by the lesson, and lose every
// answer. Called first thing in main: the signal is ignored, the write fails
// and is reported (Windows has no such signal).
void SurviveFileSizeLimit();

// What stands at `path` when it is not a plain file ("папка", "именуван канал
// (FIFO)", …), found without opening it (a FIFO would block); empty for a
// plain file or nothing at all.
QString NotAPlainFileKind(const QString& path);
// The first folder on the way to `path` that this user may not enter, when
// that is why the path cannot be seen; else empty (always on Windows).
QString FolderNotEntered(const QString& path);

// Who owns a file, as far as the system says: this program's user, the
// system's administrator (root), or another account; Windows names no owner
// by number, so every file is another's there.
enum class FileOwner { ThisUser, Root, Other };
FileOwner OwnerOf(const QFileInfo& info);

// How this system writes file names: whether a backslash separates folders
// (Windows) or is a character of a name (POSIX), and whether names that
// differ only in case name different files.
bool BackslashSeparatesFolders();
Qt::CaseSensitivity FileNameCase();

// The name a write to `target` uses aside: ".NAME.PID.N.tmp" in its folder.
QString AsidePath(const QString& target, qint64 pid, unsigned serial);
// Removes what writes to `target` left aside in a run that was killed: files
// named by AsidePath of a process that no longer runs, untouched for a minute
// (a lesson on another computer may be writing into a shared folder).
void RemoveLeftAsides(const QString& target);
// Whether a process with that id runs on this computer (per operating system).
bool ProcessRunning(qint64 pid);

// Removes the lock file at `path` (made by QLockFile) when no running program
// holds it: the program that made it ended without removing it, whoever has
// its process id now. A held lock is known by the system's own lock on the
// open file (POSIX: flock; Windows: the handle that refuses deletion), which
// ends with the process that holds it. True when no file is left there.
bool RemoveAbandonedLock(const QString& path);

// Outcome of writing one of the lesson's text files.
struct TextWrite {
  WriteFailure failure = WriteFailure::None;
  // Characters the code page lacks, written as "?" (each once).
  QStringList lost;
};

// Creates (or replaces) the file `name` of the lesson folder with `text` in
// the lesson's code page. `name` is a plain file name: a name that would
// lead out of the folder is refused.
bool WriteCodePageFile(const LessonFolder& folder, const QString& name, const QString& text,
                       TextWrite* outcome = nullptr);
