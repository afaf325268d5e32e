// The files the teacher names: read within a bound, written whole, and why
// not, in the teacher's words. Shared by the command line and the windows.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A plain file of at most `limit` bytes, read whole; otherwise nothing, with
// the reason in `why` (and, for a file over the limit, its size in `tooBig`).
// What stands at the path is examined before it is opened (a FIFO would
// block), and the size before anything is read.
std::optional<QByteArray> ReadBoundedFile(const QString& path, qint64 limit, QString* why, qint64* tooBig = nullptr);
// Why `path` cannot be read as a file, found without opening it (a FIFO
// would block): "няма такъв файл", a folder on the way this user may not
// enter, or what stands there instead ("това е
// папка, а не обикновен файл"); empty for a regular file.
QString NotAFileReason(const QString& path);
// "папката … не съществува." when the folder of `filePath` is missing, else
// empty: a write there fails, and the teacher is told which folder to make.
QString MissingFolderText(const QString& filePath);
// Writes a file the teacher asked for whole (WriteWholeFile); empty when
// written, else the line saying why not ("… не може да бъде записан: …",
// a missing folder named).
QString WriteFileForTeacher(const QString& path, const QByteArray& bytes);
