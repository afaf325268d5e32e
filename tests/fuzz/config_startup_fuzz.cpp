// Any bytes as DRN2.UFG in a lesson folder, then the lesson's start-up: the
// reader's checks, the records applied, the access rules, the plan and the
// first seconds of a plan point.
#include "fuzz_check.h"
#include "lesson_window/lesson_window.h"
#include "test_platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  FUZZ_CHECK(dir.isValid());
  {
    QFile file(dir.filePath(QStringLiteral("DRN2.UFG")));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
               static_cast<qint64>(size));
  }
  // Every run starts from the built-in content; it is loaded once and copied.
  static const std::unique_ptr<LessonStore> builtIn = LessonStore::LoadBuiltIn();
  TestPlatform platform;
  Lesson lesson(platform, LessonFolder(dir.path()), std::make_unique<LessonStore>(*builtIn));
  lesson.Start();
  LessonWindow& k = lesson.lessonWindow();
  FUZZ_CHECK(k.visible());
  FUZZ_CHECK(!lesson.ended());
  // The configured viewing time of point 1 runs for a few seconds.
  if (k.List_Ur0.enabled() && k.List_Ur0.count() > 0) {
    k.List_Ur0.clickedByUser(0);
    for (int i = 0; i < 30; ++i) k.Timer1.tick();
  }
  FUZZ_CHECK(!lesson.ended());
  return 0;
}
