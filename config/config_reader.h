// Reads the teacher's configuration file (lesson code + ".UFG") once at
// start-up and copies its values into the lesson's tables.
#pragma once

#include "config/config_record.h"
#include "config/config_validation.h"
#include "config/file_services.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "store/lesson_store.h"

#include <array>
#include <functional>

// The tasks window's controls that the configuration fills; touching them
// loads that window.
struct ConfigTargets {
  std::function<ui::ListBox&()> taskList;
  std::function<ui::Menu&()> moreTasksMenu;
};

class ConfigReader {
 public:
  ConfigReader(LessonStore& store, const LessonFolder& folder, ui::Platform& platform,
               ConfigTargets targets);

  void ReadConfigFile();
  void ApplyConfigRecord(int r);
  QString DecodeConfigText() const { return buffer_.decodeText(); }

  // The file name: the lesson code followed by ".UFG".
  QString FileName() const;
  ConfigRecord& buffer() { return buffer_; }

 private:
  // `reason` (message 3) says what is wrong with the file.
  void Tell(std::uint8_t code, const QString& reason = {});

  LessonStore& store_;
  const LessonFolder& folder_;
  ui::Platform& platform_;
  ConfigTargets targets_;
  ConfigRecord buffer_;
};
