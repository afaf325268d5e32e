// class_generator FOLDER [--students N] [--seed N] [--solutions DIR]:
// writes a generated class (see generated_class.h) into FOLDER.
#include "tools/class_generator/generated_class.h"

#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  GeneratedClassOptions options;
  QString folder;
  for (qsizetype i = 0; i < args.size(); ++i) {
    // value means another argument follows, so an option given last falls through and is refused.
    const bool value = i + 1 < args.size();
    if (args[i] == u"--students" && value) {
      // Text that is not a number gives 0, which the check below refuses.
      options.students = args[++i].toInt();
    } else if (args[i] == u"--seed" && value) {
      options.seed = args[++i].toUInt();
    } else if (args[i] == u"--solutions" && value) {
      options.solutions = args[++i];
    } else if (folder.isEmpty() && !args[i].startsWith(u'-')) {
      folder = args[i];
    } else {
      // A second folder, an unknown option or an option without its value clears the folder, which
      // prints the usage.
      folder.clear();
      break;
    }
  }
  if (folder.isEmpty() || options.students < 1) {
    std::fputs("Usage: class_generator FOLDER [--students N] [--seed N] [--solutions DIR]\n", stderr);
    // Returns 2 for usage, 1 when generation fails and 0 on success.
    return 2;
  }
  QString error;
  if (!GenerateClass(folder, options, &error)) {
    std::fprintf(stderr, "class_generator: %s\n", error.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
