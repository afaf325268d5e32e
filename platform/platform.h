// What the lesson needs from the machine it runs on. The Qt platform
// implements it for real; tests implement it with scripted answers.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace ui {

class Window;
class Menu;

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Critical };
enum class MessageAnswer { Ok, Yes, No };

struct MessageBoxRequest {
  QString title;
  QString text;  // lines joined with CR LF
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  bool defaultNo = false;  // Yes/No boxes: the second button, No, is the default
};

class Platform {
 public:
  virtual ~Platform() = default;
  // A modal message box; blocks until the student answers.
  virtual MessageAnswer showMessage(const MessageBoxRequest& request) = 0;
  virtual void clearClipboard() = 0;
  virtual QStringList fontFamilies() = 0;
  // The family the platform really uses when `family` is requested.
  virtual QString effectiveFontFamily(const QString& family) = 0;
  // The size in points the platform really draws when `size` is requested.
  virtual double effectiveFontSize(const QString& family, double size) = 0;
  // Type of the drive that holds the lesson's folder (codes of DriveType).
  virtual std::uint8_t currentDriveType() = 0;
  // Pops up `menu`'s items at the mouse position over `window`; returns when
  // the pop-up has closed (an item chosen runs its click first).
  virtual void popupMenu(Window& window, Menu& menu) = 0;
  // Logical dots per inch of the screen: pictures are sized in twips by it.
  virtual double logicalDpi() = 0;
  // A window object was created (hidden) or is about to be destroyed.
  virtual void windowCreated(Window& window) = 0;
  virtual void windowDestroyed(Window& window) = 0;
  // Runs `task` once the event being handled is done (from the event loop).
  virtual void runLater(std::function<void()> task) = 0;
  // Ends the program at once, without further events.
  virtual void quit() = 0;
};

}  // namespace ui
