// A Qt main window that shows one plain window object: caption, menu bar,
// client area with its controls, timers.
#pragma once

#include "platform/window.h"

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <utility>
#include <vector>

class QtPlatform;
class QAction;
class QMenu;
class FocusRing;

class WindowWidget : public QMainWindow, public ui::WindowView, public ui::ControlView {
  Q_OBJECT
 public:
  WindowWidget(ui::Window& window, QtPlatform& platform);
  ~WindowWidget() override;

  void windowChanged(ui::Window& window, ui::Property what) override;
  void changed(ui::Control& menu, ui::Property what) override;  // menus
  // Closes without asking (the lesson has ended).
  void closeForGood();
  // The window object goes away: stop following and reporting it.
  void detach();
  // Pops up the items of `menu` at the mouse position; returns when closed.
  void popup(ui::Menu& menu);
  ui::Window& window() { return *window_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildMenus();
  void ApplyMenu(ui::Menu& menu);
  void ReportSize();
  // A window that scrolls: its client area is at least as large as its
  // shown controls, with the margin they have at the top and left.
  void KeepControlsReachable();
  // Tab follows the reading order of the controls' design places.
  void SetReadingOrder(std::vector<std::pair<ui::Rect, QWidget*>> controls);
  // F10: the menu bar takes the keyboard.
  void OpenMenuBar();
  void LeaveMenuBar();
  // Before showing: the place and size of the partner window, and the
  // whole window inside the available screen area.
  void TakePartnersPlace();
  void FitIntoScreen();
  // What the window frame adds to the size (while it is unknown, what the
  // frames of earlier windows added).
  QSize FrameSize();
  // What the frame adds now (empty until the window manager has framed it).
  QSize OwnFrame() const { return frameGeometry().size() - size(); }

  ui::Window* window_;
  QtPlatform& platform_;
  QWidget* client_;
  std::map<ui::Menu*, QAction*> actions_;
  bool closing_ = false;
  bool placed_ = false;  // shown at least once
  bool fitWhenFramed_ = false;  // shown before its frame was known
  FocusRing* ring_ = nullptr;
  QPointer<QWidget> focusBeforeMenu_;
};
