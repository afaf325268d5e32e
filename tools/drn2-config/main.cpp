// drn2-config: writes a lesson configuration file (DRN2.UFG) from a readable
// settings file, and prints an existing configuration file in that form.
#include "config/config_settings.h"
#include "config/file_services.h"
#include "store/lesson_store.h"
#include "store/parse_number.h"

#include <QFile>
#include <cstdio>

namespace {

int Usage() {
  std::fputs(
      "usage:\n"
      "  drn2-config write SETTINGS UFG   write UFG (600 bytes) from the readable SETTINGS file\n"
      "  drn2-config print UFG            print UFG in the readable form\n"
      "  drn2-config template             print the settings of the built-in lesson\n",
      stderr);
  return 2;
}

int Fail(const QString& message) {
  std::fprintf(stderr, "drn2-config: %s\n", message.toUtf8().constData());
  return 1;
}

int Write(const QString& settingsPath, const QString& outputPath) {
  QFile in(settingsPath);
  if (!in.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read %1").arg(settingsPath));
  QString error;
  const auto settings = ConfigSettings::FromText(QString::fromUtf8(in.readAll()), &error);
  if (!settings) return Fail(settingsPath + QStringLiteral(", ") + error);
  if (!WriteWholeFile(outputPath, settings->toFile())) return Fail(QStringLiteral("cannot write %1").arg(outputPath));
  return 0;
}

int Print(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read %1").arg(path));
  const auto settings = ConfigSettings::FromFile(in.readAll());
  if (!settings) return Fail(QStringLiteral("%1 is not a configuration file of 600 bytes").arg(path));
  std::fputs(settings->toText().toUtf8().constData(), stdout);
  return 0;
}

// The settings that reproduce the lesson's built-in tables, with every flag 0
// and a reading speed of 5/100 s per character for the plan points.
ConfigSettings BuiltInSettings() {
  const auto store = LessonStore::LoadBuiltIn();
  const auto list = [&](Holder h, const char* table) -> const RowList& { return store->list(h, QLatin1String(table)); };
  ConfigSettings s;
  const RowList& taskIndex = list(Holder::Kavro_Zad, "Uslowie_L(0)");
  s.tasks = taskIndex.count() - 1;
  s.offered = static_cast<std::int32_t>(ParseWholeNumber(taskIndex.row(0)));
  s.version = static_cast<std::int32_t>(ParseWholeNumber(list(Holder::Kavro, "List_Ur(3)").row(3)));
  s.releaseDate = list(Holder::Kavro, "List_Ur(3)").row(10).remove(u'/').toInt();
  for (int c = 0; c < kConfigValueCount; ++c) {
    s.levels[c] = static_cast<std::int16_t>(ParseWholeNumber(list(Holder::Kavro_Glos, "Wremena(4)").row(c + 1)));
    s.guidance[c] = static_cast<std::int16_t>(ParseWholeNumber(list(Holder::Kavro_Glos, "Wremena(0)").row(c + 1)));
    s.times[c] = static_cast<std::int16_t>(ParseWholeNumber(list(Holder::Kavro_Glos, "Wremena(1)").row(c + 1)));
    s.pointTimes[c] = 5;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const QStringList args = [&] {
    QStringList list;
    for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
  }();
  if (args.size() == 3 && args[0] == u"write") return Write(args[1], args[2]);
  if (args.size() == 2 && args[0] == u"print") return Print(args[1]);
  if (args.size() == 1 && args[0] == u"template") {
    std::fputs(BuiltInSettings().toText().toUtf8().constData(), stdout);
    return 0;
  }
  return Usage();
}
