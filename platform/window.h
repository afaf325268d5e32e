// A top-level window of the lesson as a plain object: caption, client size
// in twips, colours, menu bar and the controls it owns.
#pragma once

#include "platform/controls.h"

#include <functional>
#include <vector>

namespace ui {

class Window;

class WindowView {
 public:
  virtual ~WindowView() = default;
  virtual void windowChanged(Window& window, Property what) = 0;
};

class Window {
 public:
  Window(QString name, QString caption, int clientWidth, int clientHeight);
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const QString& name() const { return name_; }
  const QString& caption() const { return caption_; }
  void setCaption(const QString& c);

  bool visible() const { return visible_; }
  // Shows the window, or brings it to the front when it is already shown.
  void show();
  void hide();

  // Client area in twips. The view reports the real size through resized().
  int clientWidth() const { return clientWidth_; }
  int clientHeight() const { return clientHeight_; }
  int designClientWidth() const { return designWidth_; }
  int designClientHeight() const { return designHeight_; }
  // The view reports a new size: client area and outer frame (the outer
  // size equals the client size where the view does not know the frame).
  void resized(int clientWidth, int clientHeight, int outerWidth = -1, int outerHeight = -1);
  // Outer size set by the program (twips); the view sizes the frame.
  void setOuterSize(int width, int height);
  int outerWidth() const { return outerWidth_; }
  int outerHeight() const { return outerHeight_; }

  Colour backColour() const { return back_; }
  void setBackColour(Colour c);

  // The client area scrolls when the window is smaller than its controls
  // (a picture at full size on a small or scaled screen); set before the
  // window is first shown.
  bool scrolls() const { return scrolls_; }
  void setScrolls(bool on) { scrolls_ = on; }

  // Two windows that take turns on the screen share one place and size: the
  // view shows either of them where the other one was.
  void shareGeometryWith(Window& other) {
    partner_ = &other;
    other.partner_ = this;
  }
  const Window* geometryPartner() const { return partner_; }

  const std::vector<Menu*>& menuBar() const { return menuBar_; }
  const std::vector<Control*>& controls() const { return controls_; }
  const std::vector<Timer*>& timers() const { return timers_; }

  // Handlers the window's own procedures install.
  std::function<void()> onResize;
  std::function<void()> onCloseRequest;  // close box; default: hide
  std::function<void(int button, int x, int y)> onMouseDown;

  void setView(WindowView* view) { view_ = view; }
  WindowView* view() const { return view_; }

  // Called by the view when the student uses the close box.
  void closeRequested();

 protected:
  // Registers a control (already constructed as a member) with the window.
  template <class C>
  C& own(C& control) {
    controls_.push_back(&control);
    return control;
  }
  // Registers a control with its design geometry and tooltip. Controls
  // placed later lie above earlier ones.
  template <class C>
  C& place(C& control, const Rect& design, const char* tooltip = "") {
    own(control);
    control.setDesignGeometry(design);
    control.setTooltip(QString::fromUtf8(tooltip));
    return control;
  }
  Timer& own(Timer& timer) {
    timers_.push_back(&timer);
    return timer;
  }
  Menu& menu(Menu& m) {
    menuBar_.push_back(&m);
    return m;
  }
  void notify(Property what) {
    if (view_) view_->windowChanged(*this, what);
  }

 private:
  QString name_;
  QString caption_;
  bool visible_ = false;
  int clientWidth_;
  int clientHeight_;
  int designWidth_;
  int designHeight_;
  int outerWidth_ = 0;
  int outerHeight_ = 0;
  Colour back_ = kSysButtonFace;
  bool scrolls_ = false;
  std::vector<Menu*> menuBar_;
  std::vector<Control*> controls_;
  std::vector<Timer*> timers_;
  WindowView* view_ = nullptr;
  Window* partner_ = nullptr;
};

}  // namespace ui
