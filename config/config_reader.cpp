/*
 * Loads the lesson's configuration file, whose name is taken from a store row plus ".UFG", from
 * the lesson folder into the store. The file's length is checked before reading and the bytes are
 * checked again after it. The bytes are then cut into fixed-size records, and all of them are
 * checked before any is applied. Any failure is told to the student and leaves the store as it
 * was, except that another lesson's code is kept. On success the task index is trimmed to record
 * 1's count, and records 1 to 5 are applied in order, writing flags, levels and times into store
 * lists and refilling the task list.
 */
#include "config/config_reader.h"

#include "messages/message_catalogue.h"
#include "store/parse_number.h"
#include "store/tables.h"

namespace {

RowList& TaskIndex(LessonStore& s) { return s.list(tables::Uslowie_L(0)); }
RowList& ServiceList(LessonStore& s) { return s.list(tables::List_Ur(3)); }
RowList& Times(LessonStore& s, int i) {
  return s.list(tables::Wremena(i));
}

// The points are rows 1 onward, matching PointTime's c + 1.
int PlanPoints(const LessonStore& s) {
  return s.list(tables::Plan_Kavro(0)).count() - 1;
}

// Viewing time of plan point c + 1 from its text length and the record value.
double PointTime(const LessonStore& s, int c, std::int16_t perCharacter) {
  return PointSeconds(static_cast<int>(s.text(tables::Podtochki, c + 1).size()),
                      perCharacter);
}

// Decimal text with a decimal comma before a fraction (722,7).
QString TimeText(double t) { return QString::number(t, 'g', 15).replace(u'.', u','); }

}  // namespace

ConfigReader::ConfigReader(LessonStore& store, const LessonFolder& folder, ui::Platform& platform,
                           ConfigTargets targets)
    : store_(store), folder_(folder), platform_(platform), targets_(std::move(targets)) {}

QString ConfigReader::FileName() const {
  return store_.list(tables::Spi_GR(2)).row(0) + QStringLiteral(".UFG");
}

void ConfigReader::Tell(std::uint8_t code, const QString& reason) { Greska_Otgowor1(platform_, code, reason); }

void ConfigReader::ReadConfigFile() {
  const QString name = FileName();
  // A status below 1 means the file is missing; nothing else is tried.
  if (ReportFileStatus(folder_, name) < 1) {
    Tell(LessonMessage::kConfigMissing);
    return;
  }
  const auto length = FileLength(folder_, name);
  // A length that cannot be found falls through to the read and is reported as unreadable instead.
  if (length && *length != kConfigFileSize) {
    Tell(LessonMessage::kConfigInvalid, ConfigSizeProblem(*length).reason);
    return;
  }
  // The file is only read: its permissions stay as the teacher left them,
  // and a read-only medium serves as well as any other.
  const auto data = ReadWholeFile(folder_, name);
  if (!length || !data) {
    Tell(LessonMessage::kConfigUnreadable);
    return;
  }
  // The bytes read are checked on their own, since the length was taken by a separate call.
  if (data->size() != kConfigFileSize) {
    Tell(LessonMessage::kConfigInvalid, ConfigSizeProblem(data->size()).reason);
    return;
  }
  std::array<ConfigRecord, kConfigRecordCount> records;
  for (int r = 0; r < kConfigRecordCount; ++r) {
    records[r] = ConfigRecord::FromBytes(data->constData() + r * kConfigRecordSize);
  }
  // Checked before anything is applied: record 4's text, the lesson code,
  // then the values. Another lesson's file keeps only its code in service row 1.
  if (const auto problem = CheckConfigRecords(records, LessonFacts::Of(store_))) {
    if (problem->message == LessonMessage::kConfigMissing) {
      // buffer_ is set to record 4 before DecodeConfigText, the same order case 4 uses.
      buffer_ = records[3];
      ServiceList(store_).setRow(1, DecodeConfigText());
    }
    Tell(problem->message, problem->reason);
    return;
  }

  // Trimming happens before any record is applied, so every case counts only the tasks that are
  // kept. Example: 12 index rows with a count of 8 lose 3 rows, leaving 9. The index is never
  // lengthened.
  buffer_ = records[0];
  RowList& taskIndex = TaskIndex(store_);
  while (taskIndex.count() - 1 > buffer_.number) taskIndex.removeLast();

  for (int r = 1; r <= kConfigRecordCount; ++r) {
    buffer_ = records[r - 1];
    ApplyConfigRecord(r);
  }
}

// Record r arrives in buffer_. Per-task values stop at the task count (at the plan-point count for
// record 5), so extra values are ignored.
void ConfigReader::ApplyConfigRecord(int r) {
  RowList& taskIndex = TaskIndex(store_);
  const int tasks = taskIndex.count() - 1;
  const auto values = buffer_.values;
  switch (r) {
    case 1: {
      RowList& lessonFlags = store_.list(tables::Otgowori(2));
      // The tasks window's flag list is rebuilt from a single-space row 0, so flag c lands on row
      // c + 1 in both lists.
      RowList& tasksFlags = store_.list(tables::List_Un(4));
      tasksFlags.clear();
      tasksFlags.setRow(0, QStringLiteral(" "));
      for (int c = 0; c < kConfigValueCount; ++c) {
        const QString v = NumberText(values[c] % 2);
        lessonFlags.setRow(c + 1, v);
        tasksFlags.append(v);
      }
      break;
    }
    case 2: {
      RowList& levels = Times(store_, 4);
      // Only the last decimal digit of each value is kept as the task's level.
      for (int c = 0; c < kConfigValueCount && c < tasks; ++c) levels.setRow(c + 1, NumberText(values[c] % 10));
      taskIndex.setRow(0, NumberText(buffer_.number));
      ui::ListBox& taskList = targets_.taskList();
      taskList.clear();
      // The task list is refilled with index rows 1 to the record's count. If it ends up shorter
      // than the index, the menu caption counts the remaining rows, row 0 excluded.
      for (int i = 1; i <= buffer_.number; ++i) taskList.append(taskIndex.row(i));
      if (taskList.count() < taskIndex.count()) {
        targets_.moreTasksMenu().setCaption(
            QStringLiteral("+ ") + NumberText(taskIndex.count() - taskList.count() - 1) +
            QStringLiteral(" задачи"));
      }
      break;
    }
    case 3: {
      RowList& guidance = Times(store_, 0);
      for (int c = 0; c < kConfigValueCount && c < tasks; ++c) guidance.setRow(c + 1, NumberText(values[c]));
      // Record 3's count is kept in service row 3.
      ServiceList(store_).setRow(3, NumberText(buffer_.number));
      break;
    }
    case 4: {
      RowList& times = Times(store_, 1);
      for (int c = 0; c < kConfigValueCount && c < tasks; ++c) times.setRow(c + 1, NumberText(values[c]));
      // Record 4's text becomes service row 1, and its count becomes row 10.
      ServiceList(store_).setRow(1, DecodeConfigText());
      ServiceList(store_).setRow(10, NumberText(buffer_.number));
      break;
    }
    case 5: {
      RowList& viewing = Times(store_, 2);
      const int points = PlanPoints(store_);
      for (int c = 0; c < kConfigValueCount && c < points; ++c) {
        // Each point's viewing time comes from its text length and its record value, stored with a
        // decimal comma.
        viewing.setRow(c + 1, TimeText(PointTime(store_, c, values[c])));
      }
      break;
    }
    // Records past the fifth change nothing.
    default:
      break;
  }
}
