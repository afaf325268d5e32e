#include "platform/qt/qt_platform.h"

#include "config/drive_type.h"
#include "platform/qt/window_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>

QtPlatform::QtPlatform(QString lessonFolder) : folder_(std::move(lessonFolder)) {}

QtPlatform::~QtPlatform() = default;

ui::MessageAnswer QtPlatform::showMessage(const ui::MessageBoxRequest& request) { return ShowMessageBox(request); }

ui::MessageAnswer ShowMessageBox(const ui::MessageBoxRequest& request) {
  QWidget* parent = QApplication::activeWindow();
  QMessageBox box(parent);
  box.setWindowTitle(request.title);
  box.setText(QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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
  QGuiApplication::clipboard()->clear();
}

QStringList QtPlatform::fontFamilies() { return QFontDatabase::families(); }

QString QtPlatform::effectiveFontFamily(const QString& family) { return QFontInfo(QFont(family)).family(); }

double QtPlatform::effectiveFontSize(const QString& family, double size) {
  QFont font(family);
  font.setPointSizeF(size);
  return QFontInfo(font).pointSizeF();
}

std::uint8_t QtPlatform::currentDriveType() { return DriveTypeOf(folder_); }

void QtPlatform::windowCreated(ui::Window& window) {
  widgets_[&window] = std::make_unique<WindowWidget>(window, *this);
}

void QtPlatform::windowDestroyed(ui::Window& window) {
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

WindowWidget* QtPlatform::widgetOf(const ui::Window& window) const {
  const auto it = widgets_.find(&window);
  return it == widgets_.end() ? nullptr : it->second.get();
}

void InstallBulgarianTranslation() {
  QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
  static QTranslator translator;
  // The system's translations, else those the program carries (Windows).
  if (translator.load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      translator.load(QStringLiteral("qtbase_bg"), QStringLiteral(":/qt-translations"))) {
    QCoreApplication::installTranslator(&translator);
  }
}
