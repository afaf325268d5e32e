// An ordered list of text rows addressed from 0; optionally kept sorted.
#pragma once

#include <QString>
#include <QStringList>

class RowList {
 public:
  explicit RowList(bool sorted = false) : sorted_(sorted) {}
  RowList(QStringList rows, bool sorted) : rows_(std::move(rows)), sorted_(sorted) {}

  int count() const { return static_cast<int>(rows_.size()); }
  bool sorted() const { return sorted_; }
  // A row at or beyond the row count reads as the empty text.
  QString row(int i) const { return i >= 0 && i < rows_.size() ? rows_[i] : QString(); }
  // Replacing the row whose index equals the row count appends it; a row
  // further on is reached through empty rows. A negative index is ignored.
  void setRow(int i, const QString& text);
  // Appends (a sorted list inserts in order); returns the row's index.
  int append(const QString& text);
  void removeLast();
  void clear() { rows_.clear(); }
  const QStringList& rows() const { return rows_; }

 private:
  QStringList rows_;
  bool sorted_;
};

// Ascending text order of sorted lists: letters compare without regard to
// case (so "Гаус" stands among the lower-case terms), ties by exact text.
bool ListTextLess(const QString& a, const QString& b);
