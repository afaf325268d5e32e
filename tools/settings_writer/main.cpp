// drn2-settings-writer write SETTINGS UFG: writes a lesson folder's DRN2.UFG
// from a settings text, as `drn2-config write` does (same call), with the
// lesson's core alone. The build writes the demo classroom and the ready
// classrooms with it, so the lesson can start before the whole teacher's
// tool is built.
#include "config/config_settings.h"
#include "config/file_services.h"
#include "messages/message_catalogue.h"

#include <QFile>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 4 || std::strcmp(argv[1], "write") != 0) {
    std::fputs("usage: drn2-settings-writer write SETTINGS UFG\n", stderr);
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[2]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "drn2-settings-writer: %s cannot be read\n", argv[2]);
    return 1;
  }
  QString error;
  const auto settings = ConfigSettings::FromText(QString::fromUtf8(in.readAll()), &error);
  if (!settings) {
    std::fprintf(stderr, "drn2-settings-writer: %s: %s\n", argv[2], error.toUtf8().constData());
    return 1;
  }
  WriteFailure failure = WriteFailure::None;
  if (!WriteWholeFile(QString::fromLocal8Bit(argv[3]), settings->toFile(), &failure)) {
    std::fprintf(stderr, "drn2-settings-writer: %s: %s\n", argv[3], WriteFailureText(failure).toUtf8().constData());
    return 1;
  }
  return 0;
}
