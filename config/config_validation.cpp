/*
 * Decides whether configuration bytes or settings are acceptable for a lesson, using LessonFacts
 * measured from the lesson's tables. For file bytes, CheckConfigFile checks the size, splits the
 * records and hands them to CheckConfigRecords. For settings, CheckAllSettings applies
 * CheckSettingsValue to each named value. Viewing times of plan points go through PointSeconds and
 * MaxPointTime, so the file check and the settings check share one formula.
 */
#include "config/config_validation.h"

#include "config/config_settings.h"
#include "store/lesson_store.h"
#include "store/tables.h"

namespace {

// Every problem in this file carries message 3 except the lesson code mismatch, which uses message
// 1.
ConfigProblem Invalid(const QString& reason) { return {3, reason}; }

}  // namespace

LessonFacts LessonFacts::Of(const LessonStore& store) {
  LessonFacts f;
  f.lessonCode = store.list(tables::Spi_GR(2)).row(0);
  // Both counts exclude one row of their list. Plan point texts are fetched by number from 1, and
  // their lengths are stored from index 0.
  f.tasks = store.list(tables::Uslowie_L(0)).count() - 1;
  const int points = store.list(tables::Plan_Kavro(0)).count() - 1;
  for (int p = 1; p <= points; ++p) {
    f.pointLengths.push_back(static_cast<int>(store.text(tables::Podtochki, p).size()));
  }
  return f;
}

// The built-in lesson is loaded and measured on the first call only. C++ runs this static
// initialisation once, even when several threads call at the same time.
const LessonFacts& LessonFacts::BuiltIn() {
  static const LessonFacts facts = Of(*LessonStore::LoadBuiltIn());
  return facts;
}

// Example: 200 characters at 50 hundredths give 10000 / 100 + 2 = 102 s. A negative per-character
// value can push the result below zero: 100 × -3 gives -1 s.
double PointSeconds(int length, std::int16_t perCharacter) {
  const std::int32_t product = static_cast<std::int32_t>(length) * perCharacter;
  return static_cast<double>(product) / 100.0 + 2.0;
}

// Example: level 1.5 gives 10, level 3 gives 1000, and level 1 or 0 gives 1.
double TaskLevelFactor(double level) {
  if (level > 2) return 1000;
  if (level > 1) return 10;
  return 1;
}

int MaxPointTime(int length) {
  if (length <= 0) return kMaxSeconds;
  // Solves length × value / 100 + 2 ≤ 32767 for the value and truncates. Length 1000 gives 3276.5,
  // so 3276, which PointSeconds turns into 32762 s. Short texts, such as 50 characters, would
  // allow more than the 16-bit limit, so the result is capped at 32767.
  const double most = (kMaxPointSeconds - 2.0) * 100.0 / length;
  return most >= kMaxSeconds ? kMaxSeconds : static_cast<int>(most);
}

std::optional<ConfigProblem> CheckConfigRecords(const std::array<ConfigRecord, kConfigRecordCount>& records,
                                                const LessonFacts& facts) {
  // Only record 4's text is read; a longer text than its field is not a file
  // of any lesson.
  if (records[3].textLength > kConfigTextCapacity) {
    return Invalid(QStringLiteral("дължината на текста в запис 4 е %1, а полето побира 15 знака")
                       .arg(records[3].textLength));
  }
  const QString code = records[3].decodeText();
  // The comparison is exact, case included. A file for another lesson gets message 1, not 3.
  if (code != facts.lessonCode) {
    return ConfigProblem{1, QStringLiteral("файлът е за урок „%1“, а този урок е „%2“").arg(code, facts.lessonCode)};
  }
  const char* const counts[] = {"броят на задачите (запис 1)", "броят на предлаганите задачи (запис 2)"};
  // Record 1's number is the task count and record 2's the offered count; both must lie in 0..99.
  for (const int r : {0, 1}) {
    if (records[r].number < 0 || records[r].number > kMaxConfiguredTasks) {
      return Invalid(QStringLiteral("%1 е %2, а трябва да е от 0 до %3")
                         .arg(QString::fromUtf8(counts[r])).arg(records[r].number).arg(kMaxConfiguredTasks));
    }
  }
  // Only the lesson's own points are checked, at most 40 of them. Record 5 values beyond those
  // points, and all of record 6, are not checked.
  const int points = std::min(static_cast<int>(facts.pointLengths.size()), kConfigValueCount);
  for (int c = 0; c < points; ++c) {
    const double t = PointSeconds(facts.pointLengths[c], records[4].values[c]);
    if (t < 0 || t > kMaxPointSeconds) {
      return Invalid(QStringLiteral("времето за разглеждане на точка %1 от плана е %2 s, а трябва да е от 0 до %3 s")
                         .arg(c + 1).arg(t).arg(kMaxPointSeconds));
    }
  }
  return std::nullopt;
}

ConfigProblem ConfigSizeProblem(qint64 size) {
  return Invalid(QStringLiteral("файлът е %1 байта, а трябва да е точно %2").arg(size).arg(kConfigFileSize));
}

std::optional<ConfigProblem> CheckConfigFile(const QByteArray& data, const LessonFacts& facts) {
  if (data.size() != kConfigFileSize) return ConfigSizeProblem(data.size());
  std::array<ConfigRecord, kConfigRecordCount> records;
  for (int r = 0; r < kConfigRecordCount; ++r) {
    records[r] = ConfigRecord::FromBytes(data.constData() + r * kConfigRecordSize);
  }
  return CheckConfigRecords(records, facts);
}

std::optional<QString> CheckSettingsValue(const QString& name, int index, qint64 value, const LessonFacts& facts) {
  const auto range = [value](qint64 low, qint64 high) -> std::optional<QString> {
    if (value >= low && value <= high) return std::nullopt;
    return QStringLiteral("стойността %1 е извън границите %2..%3").arg(value).arg(low).arg(high);
  };
  if (name == u"tasks" || name == u"offered") return range(0, kMaxConfiguredTasks);
  // Any 32-bit value passes. FromText asks only to name this range when a value overflows 32 bits.
  if (name == u"version" || name == u"release_date") return range(INT32_MIN, INT32_MAX);
  if (name == u"flag") {
    if (value != 0 && value != 1) return QStringLiteral("флагът може да е само 0 или 1");
    if (index == kEncodedTextsFlag && value != 0) {
      return QStringLiteral("текстовете на задачите на този урок не са кодирани; флаг 31 трябва да е 0");
    }
    return std::nullopt;
  }
  if (name == u"level") return range(0, kMaxLevel);
  if (name == u"guidance" || name == u"time") return range(0, kMaxSeconds);
  if (name == u"point_time") {
    // An index with no plan point uses length 0, so its limit is the plain 0..32767. The extra
    // explanation is added only when a real point sets the limit.
    const int length = index >= 1 && index <= static_cast<int>(facts.pointLengths.size()) ? facts.pointLengths[index - 1] : 0;
    auto reason = range(0, MaxPointTime(length));
    if (reason && length > 0) {
      *reason += QStringLiteral(" (точка %1 има %2 знака; времето не може да надхвърли %3 s)")
                     .arg(index).arg(length).arg(kMaxPointSeconds);
    }
    return reason;
  }
  return std::nullopt;
}

std::vector<SettingsProblem> CheckAllSettings(const ConfigSettings& s, const LessonFacts& facts) {
  std::vector<SettingsProblem> problems;
  // Numbered keys are named like "flag 3", matching FromText's normalized keys, so a problem maps
  // back to its line. Unnumbered keys pass index 0.
  const auto check = [&](const QString& name, int index, qint64 value) {
    if (auto reason = CheckSettingsValue(name, index, value, facts)) {
      problems.push_back({index > 0 ? QStringLiteral("%1 %2").arg(name).arg(index) : name, *reason});
    }
  };
  if (s.lessonCode != facts.lessonCode) {
    problems.push_back({QStringLiteral("lesson_code"), QStringLiteral("кодът на урока трябва да е „%1“").arg(facts.lessonCode)});
  }
  check(QStringLiteral("tasks"), 0, s.tasks);
  check(QStringLiteral("offered"), 0, s.offered);
  // All five arrays are checked for one index before the next, so problems come out as flag 1,
  // level 1, …, point_time 1, flag 2, and so on. version and release_date are not checked here.
  for (int c = 0; c < kConfigValueCount; ++c) {
    check(QStringLiteral("flag"), c + 1, s.flags[c]);
    check(QStringLiteral("level"), c + 1, s.levels[c]);
    check(QStringLiteral("guidance"), c + 1, s.guidance[c]);
    check(QStringLiteral("time"), c + 1, s.times[c]);
    check(QStringLiteral("point_time"), c + 1, s.pointTimes[c]);
  }
  return problems;
}

std::optional<SettingsProblem> CheckSettings(const ConfigSettings& s, const LessonFacts& facts) {
  // Only the first problem of the full list is returned; when the lesson code differs, that
  // problem comes first.
  const auto problems = CheckAllSettings(s, facts);
  if (problems.empty()) return std::nullopt;
  return problems.front();
}
