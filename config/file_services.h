// File-system services of the lesson: its folder (the current directory at
// start), whether a file exists, reading the configuration file and writing
// the lesson's text files in the lesson's code page.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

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
enum class WriteFailure { kNone, kReadOnlyMedium, kNoPermission, kNoSpace, kNotAFile, kOther };
// The reason in Bulgarian words, for the teacher's tools.
QString WriteFailureText(WriteFailure failure);

// Writes the whole file aside and renames it into place, so a failed write
// never leaves a half-written file. False when it could not be written;
// then `failure`, when given, tells why.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, WriteFailure* failure = nullptr);

// Creates (or replaces) the file with `text` in the lesson's code page.
bool WriteCodePageFile(const LessonFolder& folder, const QString& name, const QString& text);
