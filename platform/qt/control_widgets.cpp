#include "platform/qt/control_widgets.h"

#include "platform/qt/accessible.h"
#include "platform/qt/guard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <cmath>
#include <functional>

namespace {

double Dpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchX() : 96.0;
}

// Common part of every control view: geometry, visibility, colours, font.
class ViewBase : public QObject, public ui::ControlView {
 public:
  ViewBase(ui::Control& control, QWidget* widget) : QObject(widget), control_(&control), widget_(widget) {
    setObjectName(QStringLiteral("view"));
    widget->installEventFilter(this);
  }
  ~ViewBase() override { detach(); }

  // The control goes away: the widget no longer follows or reports it.
  virtual void detach() {
    if (control_) control_->setView(nullptr);
    control_ = nullptr;
  }

  void changed(ui::Control&, ui::Property what) override {
    switch (what) {
      case ui::Property::Enabled: widget_->setEnabled(control_->enabled()); break;
      case ui::Property::Visible: widget_->setVisible(control_->visible()); break;
      case ui::Property::Tooltip: widget_->setToolTip(control_->tooltip()); break;
      case ui::Property::Geometry: applyGeometry(); break;
      case ui::Property::Colours: applyColours(); break;
      case ui::Property::Font: widget_->setFont(ToQFont(control_->font())); break;
      default: update(what); break;
    }
    if (what == ui::Property::Tooltip || what == ui::Property::Text) applyAccessibleName();
  }

  void applyAll() {
    for (auto p : {ui::Property::Enabled, ui::Property::Visible, ui::Property::Tooltip, ui::Property::Geometry,
                   ui::Property::Colours, ui::Property::Font, ui::Property::Text, ui::Property::Rows,
                   ui::Property::Selection, ui::Property::Picture, ui::Property::Locked}) {
      changed(*control_, p);
    }
  }
  bool attached() const { return control_ != nullptr; }

 protected:
  virtual void update(ui::Property) {}
  // The caption the control shows, if it has one.
  virtual QString caption() const { return {}; }
  // Screen readers name a control by its given name with what it shows,
  // else by its caption, else by its tooltip, which is the description.
  void applyAccessibleName() {
    const QString tip = control_->tooltip().trimmed();
    const QString shown = caption().trimmed();
    const QString given = control_->accessibleName();
    widget_->setAccessibleName(given.isEmpty() ? (shown.isEmpty() ? tip : shown) : nameWith(given, shown));
    widget_->setAccessibleDescription(tip);
  }
  // The given name together with the caption: a label's number says what
  // it counts only with its name ("Оставащо време: 42").
  virtual QString nameWith(const QString& given, const QString& shown) const {
    return shown.isEmpty() ? given : given + QStringLiteral(": ") + shown;
  }
  virtual void applyColours() {
    QPalette palette = widget_->palette();
    const QColor back = ToQColor(control_->backColour());
    const QColor fore = ToQColor(control_->foreColour());
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::Window, back);
      palette.setColor(group, QPalette::Base, back);
      palette.setColor(group, QPalette::WindowText, fore);
      palette.setColor(group, QPalette::Text, fore);
    }
    // A disabled control keeps its colours but greys its text.
    palette.setColor(QPalette::Disabled, QPalette::Window, back);
    palette.setColor(QPalette::Disabled, QPalette::Base, back);
    palette.setColor(QPalette::Disabled, QPalette::Text, back.lightness() < 128 ? QColor(190, 190, 190) : QColor(110, 110, 110));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, palette.color(QPalette::Disabled, QPalette::Text));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
  }
  void applyGeometry() {
    const ui::Rect& r = control_->geometry();
    widget_->setGeometry(TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width), TwipsToPixels(r.height));
  }

  ui::Control* control_;
  QWidget* widget_;
};

// A list widget that lets its view act around the keys and focus it handles
// (the event itself goes on its way untouched).
class ListWidget : public QListWidget {
 public:
  using QListWidget::QListWidget;
  std::function<void(bool key, const std::function<void()>& handle)> around;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!around) return QListWidget::keyPressEvent(event);
    around(true, [&] { QListWidget::keyPressEvent(event); });
  }
  void focusInEvent(QFocusEvent* event) override {
    if (!around) return QListWidget::focusInEvent(event);
    around(false, [&] { QListWidget::focusInEvent(event); });
  }
};

// A list shows the control's selection and nothing else. A press and a
// release of the left button on one row is a click on that row; dragging,
// other buttons and focus choose nothing; keys move and choose at once.
class ListView : public ViewBase {
 public:
  ListView(ui::ListBox& list, ListWidget* widget) : ViewBase(list, widget), list_(list), widget_(widget) {
    widget->viewport()->installEventFilter(this);
    // The moves of a key count as clicks; the row Qt makes current on focus
    // is put back to the control's selection.
    widget->around = [this](bool key, const std::function<void()>& handle) {
      keyPress_ = key;
      handle();
      keyPress_ = false;
      if (attached()) update(ui::Property::Selection);
    };
    QObject::connect(widget, &QListWidget::currentRowChanged, this, [this](int row) {
      if (attached() && !updating_ && keyPress_ && row >= 0) Guarded([this, row] { list_.clickedByUser(row); });
    });
    QObject::connect(widget, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      if (attached() && !updating_) Guarded([this, item] { list_.clickedByUser(widget_->row(item)); });
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    return watched == widget_->viewport() && mouse(event);
  }

 protected:
  void update(ui::Property what) override {
    updating_ = true;
    if (what == ui::Property::Rows) {
      widget_->clear();
      widget_->addItems(list_.rows().rows());
    }
    if (what == ui::Property::Rows || what == ui::Property::Selection) {
      const int row = list_.selected();
      if (row < 0) {
        widget_->selectionModel()->clear();
      } else if (widget_->currentRow() != row || !widget_->item(row)->isSelected()) {
        widget_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
      }
    }
    updating_ = false;
  }

 private:
  bool mouse(QEvent* event) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(event);
        pressedRow_ = m->button() == Qt::LeftButton ? rowAt(m) : -1;
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        const int row = m->button() == Qt::LeftButton ? rowAt(m) : -1;
        const bool click = row >= 0 && row == pressedRow_;
        pressedRow_ = -1;
        if (click && attached()) emit widget_->itemClicked(widget_->item(row));
        return true;
      }
      case QEvent::MouseMove:
        return true;
      default:
        return false;
    }
  }
  int rowAt(const QMouseEvent* m) const { return widget_->indexAt(m->position().toPoint()).row(); }

  ui::ListBox& list_;
  QListWidget* widget_;
  bool updating_ = false;
  bool keyPress_ = false;
  int pressedRow_ = -1;
};

const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");

// A text box takes text from the keyboard only. Pasting is refused on every
// path (keys, context menu, middle button, dropping): the lesson empties the
// clipboard all the time, and an emptied clipboard is never read.
class TextEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;
  ~TextEdit() override {
    if (beforeDestruction) beforeDestruction();
  }
  std::function<void()> beforeDestruction;

 protected:
  bool canInsertFromMimeData(const QMimeData*) const override { return false; }
  void insertFromMimeData(const QMimeData*) override {}
  void keyPressEvent(QKeyEvent* event) override {
    const bool shiftInsert = event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier);
    if (event->matches(QKeySequence::Paste) || shiftInsert) {
      event->accept();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::MiddleButton) QPlainTextEdit::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::MiddleButton) QPlainTextEdit::mouseReleaseEvent(event);
  }
  void dragEnterEvent(QDragEnterEvent* event) override { event->ignore(); }
  void dragMoveEvent(QDragMoveEvent* event) override { event->ignore(); }
  void dropEvent(QDropEvent* event) override { event->ignore(); }
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = createStandardContextMenu(event->pos());
    for (QAction* action : menu->actions()) {
      if (action->objectName() == QStringLiteral("edit-paste")) menu->removeAction(action);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  }
};

class TextView : public ViewBase {
 public:
  TextView(ui::TextBox& text, TextEdit* widget) : ViewBase(text, widget), text_(text), widget_(widget) {
    // What was typed is read while the box still exists.
    widget->beforeDestruction = [this] { detach(); };
    widget->setVerticalScrollBarPolicy(text.scrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    widget->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    widget->setTabChangesFocus(true);  // Tab moves through the window
    QObject::connect(widget, &QPlainTextEdit::textChanged, this, [this] {
      // Read when the lesson asks: converting the whole text on every key
      // would make typing slower the longer the text.
      if (attached() && !updating_) text_.typedByUser([box = widget_] { return box->toPlainText().replace(kLf, kCrLf); });
    });
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (attached() && event->type() == QEvent::FocusIn && text_.onGotFocus) Guarded(text_.onGotFocus);
    if (attached() && event->type() == QEvent::FocusOut && text_.onLostFocus) Guarded(text_.onLostFocus);
    return false;
  }
  void detach() override {
    if (attached()) text_.text();  // takes what was typed before the box goes
    ViewBase::detach();
  }

 protected:
  void update(ui::Property what) override {
    if (what == ui::Property::Text) {
      QString shown = text_.text();
      shown.replace(kCrLf, kLf);
      if (widget_->toPlainText() != shown) {
        updating_ = true;
        widget_->setPlainText(shown);
        updating_ = false;
      }
    } else if (what == ui::Property::Locked) {
      widget_->setReadOnly(text_.locked());
    }
  }

 private:
  ui::TextBox& text_;
  QPlainTextEdit* widget_;
  bool updating_ = false;
};

class LabelView : public ViewBase {
 public:
  LabelView(ui::Label& label, QLabel* widget) : ViewBase(label, widget), label_(label), widget_(widget) {
    widget->setAlignment(Qt::AlignCenter);
    widget->setTextFormat(Qt::PlainText);  // a caption shows as written
  }

 protected:
  void update(ui::Property what) override {
    if (what == ui::Property::Text) widget_->setText(label_.caption());
  }
  QString caption() const override { return label_.caption(); }

 private:
  ui::Label& label_;
  QLabel* widget_;
};

class PictureView : public ViewBase {
 public:
  PictureView(ui::PictureBox& box, QLabel* widget) : ViewBase(box, widget), box_(box), widget_(widget) {
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A picture that opens in full size is reached with Tab and opened with
    // Enter or Space as well.
    if (box.onClick) widget->setFocusPolicy(Qt::StrongFocus);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (!attached() || !box_.onClick) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        // A click with the left or the right button; the box's tooltips promise both.
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        pressed_ = button == Qt::LeftButton || button == Qt::RightButton ? button : Qt::NoButton;
        return false;
      }
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool click = mouse->button() == pressed_ && widget_->rect().contains(mouse->position().toPoint());
        pressed_ = Qt::NoButton;
        if (click) Guarded(box_.onClick);  // a release outside the picture is no click
        return false;
      }
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
        Guarded(box_.onClick);
        return true;
      }
      default:
        return false;
    }
  }

 protected:
  void update(ui::Property what) override {
    if (what != ui::Property::Picture) return;
    const Picture* p = box_.picture();
    widget_->setPixmap(p ? QPixmap(p->resource) : QPixmap());
    applyAccessibleName();
  }
  // A screen reader names a picture by what it shows, an empty box by what
  // it is.
  QString caption() const override {
    const Picture* p = box_.picture();
    return p ? p->caption : QString();
  }
  QString nameWith(const QString& given, const QString& shown) const override {
    return shown.isEmpty() ? given : shown;
  }

 private:
  ui::PictureBox& box_;
  QLabel* widget_;
  Qt::MouseButton pressed_ = Qt::NoButton;
};

class ShapeView : public ViewBase {
 public:
  ShapeView(ui::Shape& shape, ShapeWidget* widget) : ViewBase(shape, widget), shape_(shape), widget_(widget) {}

 protected:
  void update(ui::Property what) override {
    if (what == ui::Property::Text) widget_->setProgress(shape_.progress());
  }

 private:
  ui::Shape& shape_;
  ShapeWidget* widget_;
};

class SliderView : public ViewBase {
 public:
  SliderView(ui::Slider& slider, QSlider* widget) : ViewBase(slider, widget), slider_(slider), widget_(widget) {
    widget->setRange(slider.minimum(), slider.maximum());
    widget->setSingleStep(slider.smallStep());
    widget->setPageStep(slider.largeStep());
    QObject::connect(widget, &QSlider::valueChanged, this, [this](int v) {
      if (attached() && !updating_) Guarded([this, v] { slider_.scrolledByUser(v); });
    });
  }

 protected:
  void update(ui::Property what) override {
    if (what != ui::Property::Text) return;
    updating_ = true;
    widget_->setValue(slider_.value());
    updating_ = false;
  }

 private:
  ui::Slider& slider_;
  QSlider* widget_;
  bool updating_ = false;
};

class OptionView : public ViewBase {
 public:
  OptionView(ui::OptionButton& option, QRadioButton* widget) : ViewBase(option, widget), option_(option), widget_(widget) {
    // One of a group (also for screen readers); the window keeps the group.
    widget->setAutoExclusive(true);
    QObject::connect(widget, &QRadioButton::clicked, this, [this] {
      if (attached()) Guarded([this] { option_.clickedByUser(); });
      widget_->setChecked(option_.checked());
    });
  }

 protected:
  void update(ui::Property what) override {
    if (what == ui::Property::Selection) widget_->setChecked(option_.checked());
  }

 private:
  ui::OptionButton& option_;
  QRadioButton* widget_;
};

}  // namespace

QFont ToQFont(const ui::Font& f) {
  QFont font(f.name);
  font.setPointSizeF(f.size > 0 ? f.size : 8.25);
  return font;
}

int TwipsToPixels(int twips) { return static_cast<int>(std::lround(twips * Dpi() / 1440.0)); }
int PixelsToTwips(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / Dpi())); }

QColor ToQColor(ui::Colour colour) {
  if (colour < 0) {
    const QPalette palette = QApplication::palette();
    switch (colour & 0xFF) {
      case 5: return palette.color(QPalette::Base);
      case 8: return palette.color(QPalette::Text);
      case 15: return palette.color(QPalette::Button);
      default: return palette.color(QPalette::Window);
    }
  }
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QWidget* CreateControlWidget(ui::Control& control, QWidget* parent) {
  InstallAccessibleInterfaces();
  QWidget* widget = nullptr;
  ViewBase* view = nullptr;
  if (auto* list = dynamic_cast<ui::ListBox*>(&control)) {
    auto* w = new ListWidget(parent);
    view = new ListView(*list, w);
    widget = w;
  } else if (auto* text = dynamic_cast<ui::TextBox*>(&control)) {
    auto* w = new TextEdit(parent);
    view = new TextView(*text, w);
    widget = w;
  } else if (auto* label = dynamic_cast<ui::Label*>(&control)) {
    auto* w = new QLabel(parent);
    view = new LabelView(*label, w);
    widget = w;
  } else if (auto* slider = dynamic_cast<ui::Slider*>(&control)) {
    auto* w = new QSlider(Qt::Horizontal, parent);
    view = new SliderView(*slider, w);
    widget = w;
  } else if (auto* option = dynamic_cast<ui::OptionButton*>(&control)) {
    auto* w = new QRadioButton(parent);
    view = new OptionView(*option, w);
    widget = w;
  } else if (auto* picture = dynamic_cast<ui::PictureBox*>(&control)) {
    auto* w = new PictureWidget(parent);
    view = new PictureView(*picture, w);
    widget = w;
  } else if (auto* shape = dynamic_cast<ui::Shape*>(&control)) {
    auto* w = new ShapeWidget(parent);
    view = new ShapeView(*shape, w);
    widget = w;
  } else {
    widget = new QWidget(parent);
    view = new ViewBase(control, widget);
  }
  widget->setObjectName(control.name());
  // A press on a control is the control's, never the free area's below it.
  widget->setAttribute(Qt::WA_NoMousePropagation);
  control.setView(view);
  view->applyAll();
  return widget;
}

void DetachControlWidgets(QWidget* client) {
  for (QObject* object : client->findChildren<QObject*>(QStringLiteral("view"))) {
    if (auto* view = dynamic_cast<ViewBase*>(object)) view->detach();
  }
}
