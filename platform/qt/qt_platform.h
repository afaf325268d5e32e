// The lesson's platform on real Qt: message boxes, clipboard, fonts, the
// drive of the lesson folder, and a widget window for every window object.
#pragma once

#include "platform/controls.h"
#include "platform/platform.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class WindowWidget;

class QtPlatform : public ui::Platform {
 public:
  // `driveTypeOf` tells the type of the drive that holds a folder (codes of DriveType).
  QtPlatform(QString lessonFolder, std::function<std::uint8_t(const QString& folder)> driveTypeOf);
  ~QtPlatform() override;

  ui::MessageAnswer showMessage(const ui::MessageBoxRequest& request) override;
  void clearClipboard() override;
  QStringList fontFamilies() override;
  QString effectiveFontFamily(const QString& family) override;
  double effectiveFontSize(const QString& family, double size) override;
  std::uint8_t currentDriveType() override;
  void popupMenu(ui::Window& window, ui::Menu& menu) override;
  double logicalDpi() override;
  void windowCreated(ui::Window& window) override;
  void windowDestroyed(ui::Window& window) override;
  void runLater(std::function<void()> task) override;
  void quit() override;

  // Loads `fonts` now, so that the first showing of a window that uses them
  // does not (the lesson's start does this while its folder's lock is
  // taken on a thread of its own).
  void prepareFonts(const std::vector<ui::Font>& fonts);

  // The widget of a window object (for tests and screenshots); nothing for
  // a window not shown yet: its widget is built when it is first shown.
  WindowWidget* widgetOf(const ui::Window& window) const;
  bool quitRequested() const { return quitting_; }
  // The display is gone (the program is already exiting): quitting leaves
  // the widgets alone.
  void displayLost() { displayLost_ = true; }

 private:
  QString folder_;
  std::function<std::uint8_t(const QString&)> driveTypeOf_;
  bool quitting_ = false;
  bool displayLost_ = false;
  class Unbuilt;
  // Builds the widget of a window shown for the first time.
  WindowWidget& Build(ui::Window& window);
  std::map<const ui::Window*, std::unique_ptr<WindowWidget>> widgets_;
  std::map<const ui::Window*, std::unique_ptr<Unbuilt>> unbuilt_;
};

// Shows a message box of the catalogues as a modal Qt message box.
ui::MessageAnswer ShowMessageBox(const ui::MessageBoxRequest& request);

