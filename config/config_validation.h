// One set of rules for configuration files: what the lesson's reader accepts,
// and the stricter form in which drn2-config and the settings window write
// values. Every file the tools write is one the lesson accepts.
#pragma once

#include "config/config_record.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class LessonStore;
struct ConfigSettings;

// Record 1 Number (tasks that exist) and record 2 Number (tasks offered) lie
// in 0..99: answer files carry the task number in two digits. A count above
// the tasks the lesson holds removes no task; offered tasks without a text
// are empty rows of the task list.
constexpr int kMaxConfiguredTasks = 99;
// Viewing times of plan points are kept as signed 16-bit seconds.
constexpr double kMaxPointSeconds = 32767;
// Settings values: levels 0..9 (read modulo 10), times in 0..32767 seconds.
constexpr int kMaxLevel = 9;
constexpr int kMaxSeconds = 32767;
// Flag 31 asks the lesson to decode task texts; this lesson stores them plain.
constexpr int kEncodedTextsFlag = 31;

// What the rules need to know of the lesson itself.
struct LessonFacts {
  QString lessonCode;
  int tasks = 0;                  // tasks with texts (rows of the task index - 1)
  std::vector<int> pointLengths;  // characters of the text of plan point p at p - 1

  static LessonFacts Of(const LessonStore& store);
  // The facts of the built-in lesson, computed once.
  static const LessonFacts& BuiltIn();
};

// Viewing time of a plan point in seconds: length × per-character / 100 + 2,
// the product taken as a 32-bit number as the reader takes it.
double PointSeconds(int length, std::int16_t perCharacter);
// The scale of a task's times by its difficulty level: 1 and below × 1,
// up to 2 × 10, above 2 × 1000; the task countdown scales by it.
double TaskLevelFactor(double level);
// Largest per-character value whose viewing time stays within the limit.
int MaxPointTime(int length);

// Why the lesson does not use a file: the message of the lesson window it
// shows (1 or 3) and the reason in words for the teacher's tools.
struct ConfigProblem {
  std::uint8_t message = 0;
  QString reason;
};

// The reader's checks of the six records, in the reader's order: record 4's
// text length, the lesson code, then the values. Nothing when usable.
std::optional<ConfigProblem> CheckConfigRecords(const std::array<ConfigRecord, kConfigRecordCount>& records,
                                                const LessonFacts& facts);
// A file of `size` bytes, not the 600 of a configuration file.
ConfigProblem ConfigSizeProblem(qint64 size);
// The same for the bytes of a file, starting with its length.
std::optional<ConfigProblem> CheckConfigFile(const QByteArray& data, const LessonFacts& facts);

// The settings form: every value in its range (flags 0 or 1, flag 31 clear,
// the lesson's own code). Names the key of the first value out of range.
struct SettingsProblem {
  QString key;  // "flag 3", "tasks"
  QString reason;
};
std::optional<SettingsProblem> CheckSettings(const ConfigSettings& settings, const LessonFacts& facts);
// Every value out of its range, in the order of the text form.
std::vector<SettingsProblem> CheckAllSettings(const ConfigSettings& settings, const LessonFacts& facts);
// Why the value of key `name` (with `index` 1..40 for the numbered keys, 0
// otherwise) is not allowed: the key's own range. Nothing when allowed.
std::optional<QString> CheckSettingsValue(const QString& name, int index, qint64 value, const LessonFacts& facts);
