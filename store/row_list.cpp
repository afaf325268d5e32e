/*
 * setRow replaces a row or appends at one past the end. append inserts into a sorted list in
 * ListTextLess order, which compares without case first and breaks ties with case.
 */
#include "store/row_list.h"

#include <algorithm>
#include <stdexcept>

bool ListTextLess(const QString& a, const QString& b) {
  const int folded = QString::compare(a, b, Qt::CaseInsensitive);
  if (folded != 0) return folded < 0;
  return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

void RowList::setRow(int i, const QString& text) {
  // Only index count() appends, so rows fill in order; any other index outside the list throws.
  if (i == rows_.size()) {
    rows_.append(text);
  } else if (i >= 0 && i < rows_.size()) {
    rows_[i] = text;
  } else {
    throw std::out_of_range("RowList::setRow: row " + std::to_string(i) + " of " +
                            std::to_string(rows_.size()));
  }
}

int RowList::append(const QString& text) {
  if (!sorted_) {
    rows_.append(text);
    return count() - 1;
  }
  // upper_bound places the text after equal rows, so duplicates keep their arrival order.
  const auto at = std::upper_bound(rows_.begin(), rows_.end(), text, ListTextLess);
  const int index = static_cast<int>(at - rows_.begin());
  rows_.insert(index, text);
  return index;
}

void RowList::removeLast() {
  if (!rows_.isEmpty()) rows_.removeLast();
}
