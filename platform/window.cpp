/*
 * Holds a lesson window's state and reports changes to its view through notify; setters that would
 * change nothing stay silent, while sizes the view measures come back through resized.
 */
#include "platform/window.h"

namespace ui {

Window::Window(QString name, QString caption, int clientWidth, int clientHeight)
    : name_(std::move(name)),
      caption_(std::move(caption)),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight),
      designWidth_(clientWidth),
      designHeight_(clientHeight),
      outerWidth_(clientWidth),
      outerHeight_(clientHeight) {}

void Window::setCaption(const QString& c) {
  if (caption_ == c) return;
  caption_ = c;
  notify(Property::Text);
}

// Unlike hide, there is no early return: a second show still notifies, and the view takes that as
// a request to come to the front.
void Window::show() {
  // Shown again while open: the view brings it to the front.
  visible_ = true;
  notify(Property::Visible);
}

void Window::hide() {
  if (!visible_) return;
  visible_ = false;
  notify(Property::Visible);
}

// No notify here, as the size comes from the view; only onResize runs. Example: resized(4000,
// 3000) sets the outer size to 4000 by 3000 too.
void Window::resized(int clientWidth, int clientHeight, int outerWidth, int outerHeight) {
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  outerWidth_ = outerWidth >= 0 ? outerWidth : clientWidth;
  outerHeight_ = outerHeight >= 0 ? outerHeight : clientHeight;
  if (onResize) onResize();
}

void Window::setOuterSize(int width, int height) {
  outerWidth_ = width;
  outerHeight_ = height;
  notify(Property::Geometry);
}

void Window::setBackColour(Colour c) {
  if (back_ == c) return;
  back_ = c;
  notify(Property::Colours);
}

void Window::closeRequested() {
  if (onCloseRequest) {
    onCloseRequest();
  } else {
    hide();
  }
}

}  // namespace ui
