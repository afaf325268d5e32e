#include "platform/qt/qt_platform.h"

#include "platform/qt/control_widgets.h"
#include "platform/qt/window_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

QtPlatform::QtPlatform(QString lessonFolder, std::function<std::uint8_t(const QString&)> driveTypeOf)
    : folder_(std::move(lessonFolder)), driveTypeOf_(std::move(driveTypeOf)) {
  // The style caches pictures of the controls it draws under their colours,
  // and every window made anew has colours of its own: the cache would keep
  // growing (its keys are never given back) as the student opens and closes
  // windows. The lesson's few controls are drawn without it.
  QPixmapCache::setCacheLimit(0);
}

QtPlatform::~QtPlatform() = default;

ui::MessageAnswer QtPlatform::showMessage(const ui::MessageBoxRequest& request) { return ShowMessageBox(request); }

namespace {

// More characters on one line than any screen shows in a box.
constexpr qsizetype kLongestLine = 3000;

// Shortens `text` in the middle of its longest line, or, when every line is
// short, by the line in the middle; false when there is nothing to shorten.
bool ShortenText(QString& text) {
  QStringList lines = text.split(u'\n');
  auto longest = std::max_element(lines.begin(), lines.end(),
                                  [](const QString& a, const QString& b) { return a.size() < b.size(); });
  if (longest != lines.end() && longest->size() > 40) {
    const qsizetype keep = longest->size() / 4;
    *longest = longest->left(keep) + u'…' + longest->right(keep);
  } else if (lines.size() > 3) {
    const qsizetype middle = lines.size() / 2;
    lines[middle - 1] = QStringLiteral("…");
    lines.removeAt(middle);
  } else {
    return false;
  }
  text = lines.join(u'\n');
  return true;
}

// A message box that fits the screen: once laid out for showing, a text too
// tall or too wide for the screen is shortened until the box fits.
class FittingMessageBox : public QMessageBox {
 public:
  FittingMessageBox(QWidget* parent, QString text) : QMessageBox(parent), text_(std::move(text)) {
    QStringList lines = text_.split(u'\n');
    for (QString& line : lines) {
      if (line.size() > kLongestLine) line = line.left(kLongestLine / 2) + u'…' + line.right(kLongestLine / 2);
    }
    text_ = lines.join(u'\n');
    setText(text_);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // lays the box out for its text
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn) return;
    const QSize room = shownOn->availableGeometry().size() - QSize(40, 60);  // its frame and a margin
    while ((width() > room.width() || height() > room.height()) && ShortenText(text_)) setText(text_);
  }

 private:
  QString text_;
};

}  // namespace

ui::MessageAnswer ShowMessageBox(const ui::MessageBoxRequest& request) {
  QWidget* parent = QApplication::activeWindow();
  FittingMessageBox box(parent, QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box.setWindowTitle(request.title);
  box.setIcon(request.icon == ui::MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon);
  if (request.buttons == ui::MessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(request.defaultNo ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
  }
  const int answer = box.exec();
  if (answer == QMessageBox::Yes) return ui::MessageAnswer::Yes;
  if (answer == QMessageBox::No) return ui::MessageAnswer::No;
  return ui::MessageAnswer::Ok;
}

void QtPlatform::clearClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  // X11's primary selection: what is selected can be pasted with the middle button.
  if (clipboard->supportsSelection()) clipboard->clear(QClipboard::Selection);
}

QStringList QtPlatform::fontFamilies() { return QFontDatabase::families(); }

QString QtPlatform::effectiveFontFamily(const QString& family) { return QFontInfo(QFont(family)).family(); }

double QtPlatform::effectiveFontSize(const QString& family, double size) {
  QFont font(family);
  font.setPointSizeF(size);
  return QFontInfo(font).pointSizeF();
}

std::uint8_t QtPlatform::currentDriveType() { return driveTypeOf_ ? driveTypeOf_(folder_) : 0; }

// Stands in for the widget of a window until the window is first shown, so
// that the start builds only the widgets the student sees; remembers
// whether the program set the window's size meanwhile.
class QtPlatform::Unbuilt : public ui::WindowView {
 public:
  explicit Unbuilt(QtPlatform& platform) : platform_(platform) {}
  void windowChanged(ui::Window& window, ui::Property what) override {
    if (what == ui::Property::Geometry) sized_ = true;
    if (what != ui::Property::Visible || !window.visible()) return;
    const bool sized = sized_;
    QtPlatform& platform = platform_;
    WindowWidget& widget = platform.Build(window);  // deletes this stand-in
    if (sized) widget.windowChanged(window, ui::Property::Geometry);
    widget.windowChanged(window, ui::Property::Visible);
  }

 private:
  QtPlatform& platform_;
  bool sized_ = false;
};

void QtPlatform::windowCreated(ui::Window& window) {
  auto& unbuilt = unbuilt_[&window];
  unbuilt = std::make_unique<Unbuilt>(*this);
  window.setView(unbuilt.get());
}

WindowWidget& QtPlatform::Build(ui::Window& window) {
  auto widget = std::make_unique<WindowWidget>(window, *this);  // takes the window's view
  WindowWidget& built = *widget;
  widgets_[&window] = std::move(widget);
  unbuilt_.erase(&window);
  return built;
}

void QtPlatform::windowDestroyed(ui::Window& window) {
  if (const auto pending = unbuilt_.find(&window); pending != unbuilt_.end()) {
    window.setView(nullptr);
    unbuilt_.erase(pending);
  }
  const auto it = widgets_.find(&window);
  if (it == widgets_.end()) return;
  // The widget may be inside one of its own handlers: it is detached now and
  // deleted once control is back in the event loop.
  WindowWidget* widget = it->second.release();
  widgets_.erase(it);
  widget->detach();
  widget->hide();
  widget->deleteLater();
}

void QtPlatform::runLater(std::function<void()> task) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

void QtPlatform::popupMenu(ui::Window& window, ui::Menu& menu) {
  if (WindowWidget* widget = widgetOf(window)) widget->popup(menu);
}

double QtPlatform::logicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchX() : 96.0;
}

void QtPlatform::quit() {
  quitting_ = true;
  if (!displayLost_) {
    for (auto& [window, widget] : widgets_) widget->closeForGood();
  }
  QCoreApplication::exit(0);
}

void QtPlatform::prepareFonts(const std::vector<ui::Font>& fonts) {
  // Measuring a Bulgarian word loads the font and what stands in for it.
  for (const ui::Font& font : fonts) QFontMetrics(ToQFont(font)).horizontalAdvance(QStringLiteral("Тема"));
}

WindowWidget* QtPlatform::widgetOf(const ui::Window& window) const {
  const auto it = widgets_.find(&window);
  return it == widgets_.end() ? nullptr : it->second.get();
}

