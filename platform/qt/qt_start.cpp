#include "platform/qt/qt_start.h"

#include "platform/qt/harmless_messages.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

namespace {

QString noDisplayLine;
QtMessageHandler handlerBeforeStart = nullptr;

// Qt ends the program at once (a core dump) when the display it was given
// cannot be opened: the program says so in its own line and ends with 1.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) return handlerBeforeStart(type, context, text);
  const QByteArray display = qEnvironmentVariableIsEmpty("DISPLAY") ? qgetenv("WAYLAND_DISPLAY") : qgetenv("DISPLAY");
  std::fprintf(stderr, "%s\n", noDisplayLine.arg(QString::fromLocal8Bit(display)).toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(1);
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

}  // namespace

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv, const QString& whenNoDisplay) {
  InstallHarmlessMessageFilter();
  if (!whenNoDisplay.isEmpty()) {
    noDisplayLine = whenNoDisplay;
    handlerBeforeStart = qInstallMessageHandler(EndWithoutDisplay);
  }
  auto app = std::make_unique<QApplication>(argc, argv);
  if (!whenNoDisplay.isEmpty()) qInstallMessageHandler(handlerBeforeStart);
  QApplication::setStyle(QStringLiteral("Fusion"));
  InstallBulgarianTranslation();
  return app;
}
