// drn2-config: the teacher's tool for the lesson's configuration file
// DRN2.UFG. With arguments it works on the command line (write, print,
// template, check); without arguments it opens the settings window when a
// display is present.
#include "tools/drn2-config/cli.h"
#include "tools/drn2-config/settings_window.h"

#include "platform/qt/harmless_messages.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (!args.isEmpty()) return RunCommandLine(args);
#ifdef _WIN32
  // Windows always has its desktop. Started from Explorer, the console that
  // Windows opened for the tool is its alone: it goes, the window stays.
  DWORD consoleProcesses[2];
  if (GetConsoleProcessList(consoleProcesses, 2) == 1) FreeConsole();
#else
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    return PrintUsage();
  }
#endif
  InstallHarmlessMessageFilter();
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  InstallBulgarianTranslation();
  SettingsWindow window;
  window.show();
  return app.exec();
}
