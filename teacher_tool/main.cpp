// drn2-config: the teacher's tool for the lesson's configuration file
// DRN2.UFG. With arguments it works on the command line (write, print,
// template, check); without arguments it opens the settings window when a
// display is present. `notice TEXT` shows TEXT in the lesson's message box:
// the launcher drn2-start tells the student so why the lesson cannot start.
#include "teacher_tool/cli.h"
#include "teacher_tool/console.h"
#include "teacher_tool/settings/settings_window.h"

#include "config/file_services.h"

#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_start.h"

#include <QApplication>

namespace {

const QString kNoDisplay =
    QStringLiteral("drn2-config: графичният екран „%1“ не може да се отвори; прозорецът не може да се покаже.");

int ShowNotice(int argc, char** argv, const QString& text) {
  const auto app = StartQtApplication(argc, argv, kNoDisplay);
  ui::MessageBoxRequest notice;
  notice.title = QStringLiteral("Електронен урок");
  notice.text = text;
  notice.icon = ui::MessageIcon::Critical;
  ShowMessageBox(notice);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SurviveFileSizeLimit();  // a write past a file size limit fails and is reported
  const QStringList args = ProgramArguments(argc, argv);
  if (args.size() == 2 && args[0] == u"notice") return ShowNotice(argc, argv, args[1]);
  if (!args.isEmpty()) {
    const QCoreApplication app(argc, argv);  // the program's place: where the installation's files are
    return RunCommandLine(args);
  }
  LeaveOwnConsole();
  if (!DisplayAvailable()) return PrintUsage();
  const auto app = StartQtApplication(argc, argv, kNoDisplay);
  SettingsWindow window;
  window.startFromInstalled();
  window.show();
  return QApplication::exec();
}
