// drn2-config: the teacher's tool for the lesson's configuration file
// DRN2.UFG. With arguments it works on the command line (write, print,
// template, check); without arguments it opens the settings window when a
// display is present.
#include "tools/drn2-config/cli.h"
#include "tools/drn2-config/settings_window.h"

#include "platform/qt/qt_start.h"
#include "platform/qt/session_end.h"

#include <QApplication>

int main(int argc, char** argv) {
  SurviveFileSizeLimit();  // a write past a file size limit fails and is reported
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (!args.isEmpty()) return RunCommandLine(args);
  if (!DisplayAvailable()) return PrintUsage();
  const auto app = StartQtApplication(argc, argv);
  SettingsWindow window;
  window.startFromInstalled();
  window.show();
  return QApplication::exec();
}
