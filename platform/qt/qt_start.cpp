#include "platform/qt/qt_start.h"

#include "platform/qt/harmless_messages.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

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

bool DisplayAvailable() {
#ifdef _WIN32
  return true;  // Windows always has its desktop
#endif
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv) {
  InstallHarmlessMessageFilter();
  auto app = std::make_unique<QApplication>(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  InstallBulgarianTranslation();
  return app;
}
