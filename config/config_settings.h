// The readable form of a configuration file, used by the writer tool and by
// tests: every value of DRN2.UFG by name, with a Bulgarian comment per flag.
#pragma once

#include "config/config_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

struct LessonFacts;

struct ConfigSettings {
  QString lessonCode = QStringLiteral("DRN2");
  std::int32_t version = 96;            // version times 100
  std::int32_t releaseDate = 20091028;  // shown in the caption as a number
  std::int32_t tasks = 20;              // tasks that exist
  std::int32_t offered = 15;            // tasks offered in the task list
  std::array<std::int16_t, kConfigValueCount> flags{};        // flag k at k - 1
  std::array<std::int16_t, kConfigValueCount> levels{};       // task c + 1
  std::array<std::int16_t, kConfigValueCount> guidance{};     // seconds, task c + 1
  std::array<std::int16_t, kConfigValueCount> times{};        // seconds, task c + 1
  std::array<std::int16_t, kConfigValueCount> pointTimes{};   // 1/100 s per character, point c + 1

  std::array<ConfigRecord, kConfigRecordCount> toRecords() const;
  static ConfigSettings FromRecords(const std::array<ConfigRecord, kConfigRecordCount>& records);

  QByteArray toFile() const;  // the 600 bytes of DRN2.UFG
  // The settings of a 600-byte file; nothing for any other size.
  static std::optional<ConfigSettings> FromFile(const QByteArray& data);

  // Readable text: "key = value" lines, "#" comments.
  QString toText() const;
  // Parses the readable text strictly: every key exactly once, whole
  // numbers, every value in the range the rules allow (config_validation.h)
  // for the built-in lesson. On failure returns nothing and sets `error` to
  // Bulgarian messages, one line per mistake, each naming its line and key.
  static std::optional<ConfigSettings> FromText(const QString& text, QString* error);
  static std::optional<ConfigSettings> FromText(const QString& text, const LessonFacts& facts, QString* error);
  // Every key of the text form, in the order toText writes them.
  static QStringList AllKeys();
};

// Short Bulgarian description of flag k (1..40).
QString FlagDescription(int k);
// The flags the lesson reads, grouped as a teacher thinks of them; the flags
// nothing reads are in no group.
struct FlagGroup {
  QString title;
  std::vector<int> flags;
};
const std::vector<FlagGroup>& FlagGroups();
