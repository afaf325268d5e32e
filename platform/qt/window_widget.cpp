#include "platform/qt/window_widget.h"

#include "platform/qt/control_widgets.h"
#include "platform/qt/guard.h"
#include "platform/qt/qt_platform.h"

#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>

WindowWidget::WindowWidget(ui::Window& window, QtPlatform& platform)
    : window_(&window), platform_(platform), client_(new QWidget(this)) {
  setObjectName(window.name());
  setCentralWidget(client_);
  client_->installEventFilter(this);
  for (ui::Control* control : window.controls()) CreateControlWidget(*control, client_);
  BuildMenus();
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
    QAction* action = popup.addAction(item->caption());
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
      action = menuBar()->addAction(top->caption());
      connect(action, &QAction::triggered, this, [top] { Guarded([top] { top->click(); }); });
    } else {
      QMenu* sub = menuBar()->addMenu(top->caption());
      action = sub->menuAction();
      for (ui::Menu* item : top->items()) {
        QAction* itemAction = sub->addAction(item->caption());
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
  action->setText(menu.caption());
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
      setVisible(window_->visible());
      if (window_->visible()) {
        raise();
        activateWindow();
      }
      break;
    case ui::Property::Colours: {
      QPalette palette = client_->palette();
      palette.setColor(QPalette::Window, ToQColor(window_->backColour()));
      client_->setPalette(palette);
      client_->setAutoFillBackground(true);
      break;
    }
    case ui::Property::Geometry:
      resize(TwipsToPixels(window_->outerWidth()), TwipsToPixels(window_->outerHeight()));
      break;
    default:
      break;
  }
}

void WindowWidget::ReportSize() {
  if (!window_) return;
  Guarded([this] {
    window_->resized(PixelsToTwips(client_->width()), PixelsToTwips(client_->height()),
                     PixelsToTwips(frameGeometry().width()), PixelsToTwips(frameGeometry().height()));
  });
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
  if (window_ && watched == client_) {
    if (event->type() == QEvent::Resize) {
      ReportSize();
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
