/*
 * Holds the out-of-line behaviour of text boxes and list boxes. Typing stamps a counter shared by
 * every text box, and list changes keep the selected index in step with the rows. Each change is
 * reported through notify.
 */
#include "platform/controls.h"

namespace ui {

namespace {
std::uint64_t editClock = 0;
}

void TextBox::typedByUser(const QString& t) {
  // Drops any pending lazy read, so an older reader cannot later overwrite this text.
  typed_ = nullptr;
  text_ = t;
  typedAt_ = ++editClock;
}

void TextBox::typedByUser(std::function<QString()> read) {
  typed_ = std::move(read);
  typedAt_ = ++editClock;
}

std::uint64_t TextBox::EditClock() { return editClock; }

void ListBox::append(const QString& text) {
  const int at = rows_.append(text);
  // A sorted list may insert above the selection: with row 3 selected, a row landing at 1 moves
  // the selection to 4.
  if (selected_ >= at && selected_ >= 0) ++selected_;  // the selected row moved down
  notify(Property::Rows);
}

void ListBox::clear() {
  rows_.clear();
  selected_ = -1;
  notify(Property::Rows);
}

void ListBox::setRow(int i, const QString& text) {
  rows_.setRow(i, text);
  notify(Property::Rows);
}

void ListBox::select(int index) {
  if (index < -1 || index >= rows_.count()) index = -1;
  if (selected_ == index) return;  // selecting the selected row again is no new click
  selected_ = index;
  notify(Property::Selection);
  if (index >= 0 && onClick) onClick();
}

void ListBox::clickedByUser(int index) {
  if (!enabled() || index < 0 || index >= rows_.count()) return;
  if (selected_ != index) {
    selected_ = index;
    notify(Property::Selection);
  }
  if (onClick) onClick();
}

void ListBox::restoreSelection(int index) {
  if (index < -1 || index >= rows_.count()) index = -1;
  if (selected_ == index) return;
  selected_ = index;
  notify(Property::Selection);
}

void ListBox::clearSelection() {
  if (selected_ == -1) return;
  selected_ = -1;
  notify(Property::Selection);
}

}  // namespace ui
