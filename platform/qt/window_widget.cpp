#include "platform/qt/window_widget.h"

#include "platform/qt/accessible.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/guard.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

// A caption as menus show it: "&" is a letter, not a keyboard mark.
QString MenuText(const QString& caption) { return QString(caption).replace(u'&', QStringLiteral("&&")); }

// Menu bars take the keyboard (arrows, Enter, Escape) once F10 opens them.
class MenuBarStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

// A frame around the control that has the keyboard focus, drawn in that
// control's own colours (its text colour outside, its background inside).
class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget* client) : QWidget(client) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    LeaveOutOfAccessibleTree(this);  // screen readers follow the focus itself
    hide();
  }
  static constexpr int kWidth = 3;
  void follow(QWidget* focused) {
    target_ = focused;
    if (!focused || !focused->isVisible() || focused->parentWidget() != parentWidget()) {
      hide();
      return;
    }
    setGeometry(focused->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth));
    raise();
    show();
    update();
  }
  QWidget* target() const { return target_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!target_) return;
    QPainter painter(this);
    const QRectF r = QRectF(rect());
    const QPalette& palette = target_->palette();
    painter.setPen(QPen(palette.color(QPalette::Text), 2));
    painter.drawRect(r.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(palette.color(QPalette::Base), 1));
    painter.drawRect(r.adjusted(2.5, 2.5, -2.5, -2.5));
  }

 private:
  QPointer<QWidget> target_;
};

WindowWidget::WindowWidget(ui::Window& window, QtPlatform& platform)
    : window_(&window), platform_(platform), client_(new QWidget(this)) {
  setObjectName(window.name());
  if (window.scrolls()) {
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);  // the client fills the window, and grows no smaller than its controls
    area->setWidget(client_);
    setCentralWidget(area);
  } else {
    setCentralWidget(client_);
  }
  client_->installEventFilter(this);
  std::vector<std::pair<ui::Rect, QWidget*>> reading;
  for (ui::Control* control : window.controls()) {
    QWidget* w = CreateControlWidget(*control, client_);
    if (w->focusPolicy() & Qt::TabFocus) reading.emplace_back(control->designGeometry(), w);
    if (window.scrolls()) w->installEventFilter(this);
  }
  SetReadingOrder(reading);
  // Until the student chooses a control, the focus rests on the free area,
  // so that showing the window moves the focus into none of them.
  client_->setFocusPolicy(Qt::NoFocus);
  client_->setFocus(Qt::OtherFocusReason);
  ring_ = new FocusRing(client_);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && now->window() == this) ring_->follow(now);
  });
  BuildMenus();
  if (!window.menuBar().empty()) {
    menuBar()->setStyle(new MenuBarStyle(QApplication::style()->name()));
    menuBar()->style()->setParent(menuBar());
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &WindowWidget::OpenMenuBar);
    connect(menuBar(), &QMenuBar::triggered, this, [this] { LeaveMenuBar(); });
    menuBar()->installEventFilter(this);
  }
  for (ui::Timer* timer : window.timers()) {
    auto* qtimer = new QTimer(this);
    qtimer->setInterval(timer->interval());
    connect(qtimer, &QTimer::timeout, this, [this, timer] {
      if (window_ && !platform_.quitRequested()) Guarded([timer] { timer->tick(); });
    });
    qtimer->start();
  }
  window.setView(this);
  windowChanged(window, ui::Property::Text);
  windowChanged(window, ui::Property::Colours);
  client_->setFixedSize(TwipsToPixels(window.clientWidth()), TwipsToPixels(window.clientHeight()));
  adjustSize();
  client_->setMinimumSize(0, 0);
  client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (window.scrolls()) KeepControlsReachable();
  layout()->activate();  // so that a size set before the first show holds
}

void WindowWidget::SetReadingOrder(std::vector<std::pair<ui::Rect, QWidget*>> controls) {
  // Top to bottom, and left to right within a line of controls.
  std::stable_sort(controls.begin(), controls.end(), [](const auto& a, const auto& b) {
    const int line = 120;  // twips: tops this close form one line
    if (std::abs(a.first.top - b.first.top) >= line) return a.first.top < b.first.top;
    return a.first.left < b.first.left;
  });
  QWidget* previous = client_;
  for (const auto& [place, widget] : controls) {
    setTabOrder(previous, widget);
    previous = widget;
  }
}

void WindowWidget::OpenMenuBar() {
  for (QAction* action : menuBar()->actions()) {
    if (!action->isVisible() || !action->isEnabled()) continue;
    // The menu bar takes the keyboard: arrows move, Enter or Down chooses,
    // Escape gives the focus back.
    if (QApplication::focusWidget() != menuBar()) focusBeforeMenu_ = QApplication::focusWidget();
    menuBar()->setFocus(Qt::MenuBarFocusReason);
    menuBar()->setActiveAction(action);
    return;
  }
}

void WindowWidget::LeaveMenuBar() {
  if (QApplication::focusWidget() == menuBar() && focusBeforeMenu_) focusBeforeMenu_->setFocus(Qt::MenuBarFocusReason);
  focusBeforeMenu_ = nullptr;
}

WindowWidget::~WindowWidget() { detach(); }

void WindowWidget::detach() {
  if (!window_) return;
  window_->setView(nullptr);
  for (auto& [menu, action] : actions_) menu->setView(nullptr);
  actions_.clear();
  DetachControlWidgets(client_);
  window_ = nullptr;
}

void WindowWidget::popup(ui::Menu& menu) {
  QMenu popup;
  for (ui::Menu* item : menu.items()) {
    QAction* action = popup.addAction(MenuText(item->caption()));
    action->setEnabled(item->enabled());
    action->setVisible(item->visible());
    connect(action, &QAction::triggered, &popup, [item] { Guarded([item] { item->click(); }); });
  }
  popup.exec(QCursor::pos());
}

void WindowWidget::BuildMenus() {
  for (ui::Menu* top : window_->menuBar()) {
    QAction* action = nullptr;
    if (top->items().empty()) {
      action = menuBar()->addAction(MenuText(top->caption()));
      connect(action, &QAction::triggered, this, [top] { Guarded([top] { top->click(); }); });
    } else {
      QMenu* sub = menuBar()->addMenu(MenuText(top->caption()));
      action = sub->menuAction();
      for (ui::Menu* item : top->items()) {
        QAction* itemAction = sub->addAction(MenuText(item->caption()));
        connect(itemAction, &QAction::triggered, this, [item] { Guarded([item] { item->click(); }); });
        actions_[item] = itemAction;
        item->setView(this);
        ApplyMenu(*item);
      }
    }
    actions_[top] = action;
    top->setView(this);
    ApplyMenu(*top);
  }
}

void WindowWidget::ApplyMenu(ui::Menu& menu) {
  QAction* action = actions_.at(&menu);
  action->setText(MenuText(menu.caption()));
  action->setEnabled(menu.enabled());
  action->setVisible(menu.visible());
}

void WindowWidget::changed(ui::Control& control, ui::Property) {
  ApplyMenu(static_cast<ui::Menu&>(control));
}

void WindowWidget::windowChanged(ui::Window&, ui::Property what) {
  switch (what) {
    case ui::Property::Text:
      setWindowTitle(window_->caption());
      break;
    case ui::Property::Visible:
      if (window_->visible() && isVisible()) {  // chosen again: to the front
        if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
      } else if (window_->visible()) {
        TakePartnersPlace();
        if (!isMaximized()) FitIntoScreen();
        fitWhenFramed_ = OwnFrame().isNull();
        setVisible(true);
        raise();
        activateWindow();
      } else {
        setVisible(false);
      }
      break;
    case ui::Property::Colours: {
      QPalette palette = client_->palette();
      palette.setColor(QPalette::Window, ToQColor(window_->backColour()));
      client_->setPalette(palette);
      client_->setAutoFillBackground(true);
      break;
    }
    case ui::Property::Geometry: {
      // The size set by the program is the inside of the window: the frame
      // a window manager adds (known only after the first showing) comes on
      // top, so every showing has the same inside.
      resize(TwipsToPixels(window_->outerWidth()), TwipsToPixels(window_->outerHeight()));
      if (isVisible()) FitIntoScreen();
      break;
    }
    default:
      break;
  }
}

void WindowWidget::TakePartnersPlace() {
  const ui::Window* partner = window_->geometryPartner();
  const WindowWidget* other = partner ? platform_.widgetOf(*partner) : nullptr;
  if (other && other->placed_) {
    restoreGeometry(other->saveGeometry());
    if (!other->isMaximized()) {
      // restoreGeometry keeps room for a title bar it cannot know yet: the
      // partner's own inside is the place.
      setGeometry(other->geometry());
      // Pin the place: a window manager places a window that is shown again
      // anew (away from the visible partner) unless its position is set.
      create();
      windowHandle()->setFramePosition(other->frameGeometry().topLeft());
    }
  }
  placed_ = true;
}

QSize WindowWidget::FrameSize() {
  create();  // the frame is known once the platform window exists
  const QSize frame = OwnFrame();
  // Before the window manager has framed this window, the frame of the
  // windows it framed before is the best guess.
  static QSize seen;
  if (!frame.isNull()) seen = frame;
  return frame.isNull() ? seen : frame;
}

bool WindowWidget::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  // The window manager framed the window after it was shown: fit it again,
  // now with the frame.
  if (fitWhenFramed_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
      !OwnFrame().isNull()) {
    fitWhenFramed_ = false;
    if (!isMaximized()) FitIntoScreen();
  }
  return handled;
}

void WindowWidget::FitIntoScreen() {
  const QSize frame = FrameSize();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const QSize most = available.size() - frame;
  const QSize fitted = size().boundedTo(most);
  if (fitted != size()) resize(fitted);
  QRect outer(frameGeometry().topLeft(), fitted + frame);
  outer.moveLeft(std::clamp(outer.left(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())));
  outer.moveTop(std::clamp(outer.top(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
  if (outer.topLeft() != frameGeometry().topLeft()) move(outer.topLeft());
}

void WindowWidget::ReportSize() {
  if (!window_) return;
  Guarded([this] {
    window_->resized(PixelsToTwips(client_->width()), PixelsToTwips(client_->height()),
                     PixelsToTwips(frameGeometry().width()), PixelsToTwips(frameGeometry().height()));
  });
}

void WindowWidget::KeepControlsReachable() {
  const QRect used = client_->childrenRect();
  client_->setMinimumSize(used.isEmpty() ? QSize(0, 0) : QSize(used.right() + 1 + used.left(), used.bottom() + 1 + used.top()));
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
  if (window_ && window_->scrolls() && watched != client_ && watched->parent() == client_) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) {
      KeepControlsReachable();
    }
    // A control keeps its presses, but the wheel over it scrolls the window.
    if (type == QEvent::Wheel) {
      if (auto* area = qobject_cast<QAbstractScrollArea*>(centralWidget())) {
        QCoreApplication::sendEvent(area->viewport(), event);
        return true;
      }
    }
  }
  if (watched == menuWidget() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
    QTimer::singleShot(0, this, [this] { LeaveMenuBar(); });
  }
  if (window_ && watched == client_) {
    if (event->type() == QEvent::Resize) {
      ReportSize();
      if (ring_) ring_->follow(ring_->target());
    } else if (event->type() == QEvent::MouseButtonPress && window_->onMouseDown) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int button = mouse->button() == Qt::RightButton ? 2 : mouse->button() == Qt::LeftButton ? 1 : 4;
      const int x = PixelsToTwips(mouse->position().x());
      const int y = PixelsToTwips(mouse->position().y());
      Guarded([this, button, x, y] { window_->onMouseDown(button, x, y); });
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  if (closing_ || !window_) {
    event->accept();
    return;
  }
  event->ignore();  // the lesson decides: ask, go back, or close
  QTimer::singleShot(0, this, [this] {
    if (window_) Guarded([this] { window_->closeRequested(); });
  });
}

void WindowWidget::closeForGood() {
  closing_ = true;
  close();
}
