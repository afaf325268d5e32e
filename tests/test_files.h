// Whole files for the tests that write files themselves: read, written
// (optionally made older), and the entries of a folder, hidden ones too.
#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// The file's bytes; empty when it cannot be read.
inline QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` as the whole file, last modified `secondsOld` seconds ago.
inline void Write(const QString& path, const QByteArray& bytes, qint64 secondsOld = 0) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
  ASSERT_TRUE(f.flush());  // before the time is set: writing would touch it again
  if (secondsOld) {
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsOld), QFileDevice::FileModificationTime));
  }
}

// Every entry of `folder` (hidden ones and links too), by name.
inline QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
