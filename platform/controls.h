// Plain control objects of the lesson's windows.
//
// A control holds the state the lesson works with (enabled, visible, text,
// rows, selection, geometry in twips, colours, font). The lesson's behaviour
// changes these objects only; a view (the Qt binding, or nothing in tests)
// follows every change through ControlView.
#pragma once

#include "platform/row_list.h"
#include "platform/picture.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

// Position and size in twips (1/1440 inch).
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// Colour value: red + 256 * green + 65536 * blue, or a negative reference
// to a system colour (top bit set, system colour index in the low byte).
using Colour = std::int32_t;
constexpr Colour SystemColour(int index) {
  return static_cast<Colour>(0x80000000u | static_cast<std::uint32_t>(index));
}
constexpr Colour kSysWindowBackground = SystemColour(5);
constexpr Colour kSysWindowText = SystemColour(8);
constexpr Colour kSysButtonFace = SystemColour(15);
constexpr Colour Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct Font {
  QString name = QStringLiteral("Arial");
  double size = 10;
  bool operator==(const Font&) const = default;
};

enum class Property {
  Enabled, Visible, Text, Geometry, Rows, Selection, Colours, Font, Picture, Tooltip, Locked
};

class Control;

class ControlView {
 public:
  virtual ~ControlView() = default;
  virtual void changed(Control& control, Property what) = 0;
};

class Control {
 public:
  explicit Control(QString name) : name_(std::move(name)) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const QString& name() const { return name_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { set(enabled_, on, Property::Enabled); }
  bool visible() const { return visible_; }
  void setVisible(bool on) { set(visible_, on, Property::Visible); }
  const QString& tooltip() const { return tooltip_; }
  void setTooltip(const QString& text) { set(tooltip_, text, Property::Tooltip); }
  // What a screen reader calls the control where its caption or tooltip
  // would not say what it is (empty: the caption, else the tooltip).
  const QString& accessibleName() const { return accessibleName_; }
  void setAccessibleName(const QString& name) { set(accessibleName_, name, Property::Tooltip); }

  const Rect& geometry() const { return geometry_; }
  void setGeometry(const Rect& r) { set(geometry_, r, Property::Geometry); }
  // Design geometry, kept as created; layout reads it.
  const Rect& designGeometry() const { return design_; }
  void setDesignGeometry(const Rect& r) {
    design_ = r;
    setGeometry(r);
  }

  Colour backColour() const { return back_; }
  void setBackColour(Colour c) { set(back_, c, Property::Colours); }
  Colour foreColour() const { return fore_; }
  void setForeColour(Colour c) { set(fore_, c, Property::Colours); }
  const Font& font() const { return font_; }
  void setFont(const Font& f) { set(font_, f, Property::Font); }
  void setFontName(const QString& n) { Font f = font_; f.name = n; setFont(f); }
  void setFontSize(double s) { Font f = font_; f.size = s; setFont(f); }

  void setView(ControlView* view) { view_ = view; }

 protected:
  template <class T>
  void set(T& field, const T& value, Property what) {
    if (field == value) return;
    field = value;
    notify(what);
  }
  void notify(Property what) {
    if (view_) view_->changed(*this, what);
  }

 private:
  QString name_;
  bool enabled_ = true;
  bool visible_ = true;
  QString tooltip_;
  QString accessibleName_;
  Rect geometry_;
  Rect design_;
  Colour back_ = kSysWindowBackground;
  Colour fore_ = kSysWindowText;
  Font font_;
  ControlView* view_ = nullptr;
};

// Multi-line text box. "Locked" means read-only for the student.
class TextBox : public Control {
 public:
  using Control::Control;
  const QString& text() const {
    if (typed_) {
      text_ = typed_();
      typed_ = nullptr;
    }
    return text_;
  }
  void setText(const QString& t) {
    text();
    set(text_, t, Property::Text);
  }
  bool locked() const { return locked_; }
  void setLocked(bool on) { set(locked_, on, Property::Locked); }
  // A vertical scroll bar (set before the box is shown).
  bool scrollBar() const { return scrollBar_; }
  void setScrollBar(bool on) { scrollBar_ = on; }
  // The student typed: the view reports the new text without echo.
  void typedByUser(const QString& t);
  // The same, with the text read only when the lesson next asks for it, so
  // that a key costs the same however long the text is.
  void typedByUser(std::function<QString()> read);
  // When the student last typed here, on a clock shared by every text box
  // (0: never); EditClock() is the clock now.
  std::uint64_t typedAt() const { return typedAt_; }
  static std::uint64_t EditClock();
  std::function<void()> onGotFocus;
  std::function<void()> onLostFocus;

 private:
  mutable QString text_;
  mutable std::function<QString()> typed_;
  std::uint64_t typedAt_ = 0;
  bool locked_ = true;
  bool scrollBar_ = true;
};

class Label : public Control {
 public:
  explicit Label(QString name) : Control(std::move(name)) { setBackColour(kSysButtonFace); }
  const QString& caption() const { return caption_; }
  void setCaption(const QString& c) { set(caption_, c, Property::Text); }

 private:
  QString caption_;
};

// List box. Selecting a row from the program runs the click handler, as a
// click by the student does.
class ListBox : public Control {
 public:
  ListBox(QString name, bool sorted) : Control(std::move(name)), rows_(sorted) {}

  const RowList& rows() const { return rows_; }
  int count() const { return rows_.count(); }
  QString row(int i) const { return rows_.row(i); }
  void append(const QString& text);
  void clear();
  void setRow(int i, const QString& text);

  int selected() const { return selected_; }
  // Selection made by the program: when it changes to a row, onClick runs as
  // for a click by the student. -1 clears the selection without a click.
  void select(int index);
  // The student clicked a row: onClick runs even when it was selected.
  void clickedByUser(int index);
  // Clears the selection without a click.
  void clearSelection();
  // Selects a row without a click (putting back what a failed click moved).
  void restoreSelection(int index);

  std::function<void()> onClick;

 private:
  RowList rows_;
  int selected_ = -1;
};

class PictureBox : public Control {
 public:
  using Control::Control;
  const Picture* picture() const { return picture_; }
  void setPicture(const Picture* p) { set(picture_, p, Property::Picture); }
  std::function<void()> onClick;

 private:
  const Picture* picture_ = nullptr;
};

// What a ribbon shows, as a screen reader reads it: a value between minimum
// and maximum, and the same in words.
struct Progress {
  int value = 0;
  int minimum = 0;
  int maximum = 0;
  QString text;
  bool shown() const { return maximum > minimum; }
  bool operator==(const Progress&) const = default;
};

// Filled rectangle. One that shows progress reads as a progress bar named by
// its accessible name; one without is drawing only, which screen readers
// are not shown.
class Shape : public Control {
 public:
  using Control::Control;
  const Progress& progress() const { return progress_; }
  void setProgress(const Progress& p) { set(progress_, p, Property::Text); }

 private:
  Progress progress_;
};

// Horizontal slider. A value set by the program raises no scroll event.
class Slider : public Control {
 public:
  Slider(QString name, int minimum, int maximum, int smallStep, int largeStep)
      : Control(std::move(name)), min_(minimum), max_(maximum), small_(smallStep), large_(largeStep) {}
  int value() const { return value_; }
  void setValue(int v) { set(value_, std::clamp(v, min_, max_), Property::Text); }
  int minimum() const { return min_; }
  int maximum() const { return max_; }
  int smallStep() const { return small_; }
  int largeStep() const { return large_; }
  // The student moved the slider.
  void scrolledByUser(int v) {
    value_ = std::clamp(v, min_, max_);
    if (onScroll) onScroll();
  }
  std::function<void()> onScroll;

 private:
  int value_ = 0;
  int min_, max_, small_, large_;
};

// Option button of a group; the window keeps one of its group selected.
class OptionButton : public Control {
 public:
  using Control::Control;
  bool checked() const { return checked_; }
  void setChecked(bool on) { set(checked_, on, Property::Selection); }
  void clickedByUser() {
    if (!enabled()) return;
    setChecked(true);
    if (onClick) onClick();
  }
  std::function<void()> onClick;

 private:
  bool checked_ = false;
};

// A menu or menu item. Items of a submenu are children.
class Menu : public Control {
 public:
  Menu(QString name, QString caption) : Control(std::move(name)), caption_(std::move(caption)) {}
  const QString& caption() const { return caption_; }
  void setCaption(const QString& c) { set(caption_, c, Property::Text); }
  Menu& add(Menu& item) {
    items_.push_back(&item);
    return *this;
  }
  const std::vector<Menu*>& items() const { return items_; }
  std::function<void()> onClick;
  void click() {
    if (enabled() && onClick) onClick();
  }

 private:
  QString caption_;
  std::vector<Menu*> items_;
};

// Controls of one kind and role, addressed by index: Name(0), Name(1), ...
// `args` follow the name in each control's constructor.
template <class C, std::size_t N, class... Args>
std::array<C, N> ControlArray(const char* name, const Args&... args) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<C, N>{C(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(I), args...)...};
  }(std::make_index_sequence<N>{});
}

// A timer whose ticks the platform delivers every interval while enabled.
class Timer {
 public:
  explicit Timer(int intervalMs) : interval_(intervalMs) {}
  int interval() const { return interval_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  void tick() {
    if (enabled_ && onTick) onTick();
  }
  std::function<void()> onTick;

 private:
  int interval_;
  bool enabled_ = false;
};

}  // namespace ui
