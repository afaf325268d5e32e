// Any text as the teacher's settings file: it is parsed or refused with a
// reason, and whatever is accepted survives writing and reading back.
#include "config/config_settings.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString error;
  const std::optional<ConfigSettings> settings = ConfigSettings::FromText(text, &error);
  if (!settings) {
    FUZZ_CHECK(!error.isEmpty());
    return 0;
  }
  const QByteArray file = settings->toFile();
  FUZZ_CHECK(file.size() == kConfigFileSize);
  // The readable form of accepted settings is accepted and means the same file.
  QString again;
  const std::optional<ConfigSettings> reread = ConfigSettings::FromText(settings->toText(), &again);
  FUZZ_CHECK(reread.has_value());
  FUZZ_CHECK(reread->toFile() == file);
  const std::optional<ConfigSettings> fromFile = ConfigSettings::FromFile(file);
  FUZZ_CHECK(fromFile.has_value());
  FUZZ_CHECK(fromFile->toFile() == file);
  return 0;
}
