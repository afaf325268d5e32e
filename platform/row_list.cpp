#include "platform/row_list.h"

#include <algorithm>

bool ListTextLess(const QString& a, const QString& b) {
  const int folded = QString::compare(a, b, Qt::CaseInsensitive);
  if (folded != 0) return folded < 0;
  return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

void RowList::setRow(int i, const QString& text) {
  if (i < 0) return;
  // Rows up to i that do not exist yet are added empty, so what is written
  // past the end (a task beyond the built-in rows) reads back.
  while (rows_.size() < i) rows_.append(QString());
  if (i == rows_.size()) {
    rows_.append(text);
  } else {
    rows_[i] = text;
  }
}

int RowList::append(const QString& text) {
  if (!sorted_) {
    rows_.append(text);
    return count() - 1;
  }
  const auto at = std::upper_bound(rows_.begin(), rows_.end(), text, ListTextLess);
  const int index = static_cast<int>(at - rows_.begin());
  rows_.insert(index, text);
  return index;
}

void RowList::removeLast() {
  if (!rows_.isEmpty()) rows_.removeLast();
}
