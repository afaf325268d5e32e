// One set of rules: the reader's order of checks, and every settings value
// the tools accept gives a file the lesson uses, with the bounds exact.
#include "config/config_reader.h"
#include "config/config_settings.h"
#include "config/config_validation.h"
#include "test_platform.h"

#include <gtest/gtest.h>

namespace {

// Every check in this file uses this one facts object, so limits such as the point lengths come
// from the lesson's own facts and are not written into the tests.
const LessonFacts& Facts() { return LessonFacts::BuiltIn(); }

// A settings value the tools accept.
ConfigSettings Good() {
  // Every value sits well inside its range (20 tasks, 15 offered, and for each of the
  // kConfigValueCount slots level 1, guidance 60, time 600, point time 5), so when a test changes
  // one value, any message must come from that value.
  ConfigSettings s;
  s.tasks = 20;
  s.offered = 15;
  for (int c = 0; c < kConfigValueCount; ++c) {
    s.levels[c] = 1;
    s.guidance[c] = 60;
    s.times[c] = 600;
    s.pointTimes[c] = 5;
  }
  return s;
}

// Records are joined in index order, so the byte layout follows the array; tests use this to
// change record fields directly after toRecords.
QByteArray Bytes(const std::array<ConfigRecord, kConfigRecordCount>& records) {
  QByteArray out;
  for (const auto& r : records) out += r.toBytes();
  return out;
}

// What the lesson shows for these bytes: the first line of each message box.
std::vector<QString> LessonMessages(const QByteArray& bytes) {
  // The fixture writes the bytes as DRN2.UFG in its folder. The reader reads them through the
  // fixture's platform, which records each message box, so the result is whatever the lesson
  // showed.
  LessonFixture f;
  f.writeFile(QStringLiteral("DRN2.UFG"), bytes);
  auto store = LessonStore::LoadBuiltIn();
  ui::ListBox taskList{QStringLiteral("List_Un(1)"), false};
  ui::Menu more{QStringLiteral("mnu_All_zadachi"), QStringLiteral("Допълнително")};
  const LessonFolder folder(f.dir.path());
  // The targets return references to the local list box and menu. They stay valid only while this
  // function runs, which covers ReadConfigFile.
  ConfigReader reader(*store, folder, f.platform,
                      ConfigTargets{[&]() -> ui::ListBox& { return taskList; }, [&]() -> ui::Menu& { return more; }});
  reader.ReadConfigFile();
  return f.platform.shownFirstLines();
}

TEST(ConfigValidation, AnotherLessonsFileWithOddValuesGetsMessage1) {
  // Each file carries the lesson code INF7 plus one odd value. Both the lesson and CheckConfigFile
  // must answer message 1 whatever the odd value is, so the code check is made before any value
  // check.
  const auto other = [](std::function<void(std::array<ConfigRecord, kConfigRecordCount>&)> odd) {
    ConfigSettings s = Good();
    s.lessonCode = QStringLiteral("INF7");
    auto records = s.toRecords();
    odd(records);
    return Bytes(records);
  };
  const std::vector<QByteArray> files = {
      other([](auto& r) { r[0].number = 500; }),
      other([](auto& r) { r[1].number = -1; }),
      other([](auto& r) { r[4].values[0] = 32767; }),
      other([](auto& r) { r[0].textLength = 200; }),
  };
  for (const QByteArray& bytes : files) {
    EXPECT_EQ(LessonMessages(bytes), std::vector<QString>{QStringLiteral("1")});
    EXPECT_EQ(CheckConfigFile(bytes, Facts())->message, 1);
  }
}

TEST(ConfigValidation, OnlyRecord4TextLengthIsChecked) {
  // Indexes are 0-based, and 3 (record 4) is left out. A text length of 255 in any other record
  // gives no message and no problem.
  for (const int r : {0, 1, 2, 4, 5}) {
    auto records = Good().toRecords();
    records[r].textLength = 255;
    EXPECT_TRUE(LessonMessages(Bytes(records)).empty()) << "record " << r + 1;
    EXPECT_FALSE(CheckConfigFile(Bytes(records), Facts())) << "record " << r + 1;
  }
  auto records = Good().toRecords();
  // In record 4 a text length of 16 is enough for the lesson to show message 3.
  records[3].textLength = 16;
  EXPECT_EQ(LessonMessages(Bytes(records)), std::vector<QString>{QStringLiteral("3")});
}

// Each value at its bound is written by the tools and used by the lesson;
// one step beyond, the tools refuse it and, for the values the lesson checks,
// the lesson shows message 3.
TEST(ConfigValidation, BoundsAreTheSameForToolsAndLesson) {
  // key is the name CheckSettings must report for the value beyond the bound. When lessonChecks is
  // false, the lesson reads that value without a message even though the tools refuse it.
  struct Case {
    const char* key;
    std::function<void(ConfigSettings&, int step)> set;  // step 0 at the bound, 1 beyond
    bool lessonChecks;
  };
  // Point 1's bound depends on its text length. For example, the tasks cases below use 99 and then
  // 100, or 0 and then -1.
  const int p1 = MaxPointTime(Facts().pointLengths.at(0));
  const std::vector<Case> cases = {
      {"tasks", [](ConfigSettings& s, int step) { s.tasks = 99 + step; }, true},
      {"tasks", [](ConfigSettings& s, int step) { s.tasks = 0 - step; }, true},
      {"offered", [](ConfigSettings& s, int step) { s.offered = 99 + step; }, true},
      {"offered", [](ConfigSettings& s, int step) { s.offered = 0 - step; }, true},
      {"point_time 1", [p1](ConfigSettings& s, int step) { s.pointTimes[0] = static_cast<std::int16_t>(p1 + step); }, true},
      {"point_time 4", [](ConfigSettings& s, int step) { s.pointTimes[3] = static_cast<std::int16_t>(0 - step); }, false},
      {"flag 2", [](ConfigSettings& s, int step) { s.flags[1] = static_cast<std::int16_t>(1 + step); }, false},
      {"flag 7", [](ConfigSettings& s, int step) { s.flags[6] = static_cast<std::int16_t>(0 - step); }, false},
      {"level 4", [](ConfigSettings& s, int step) { s.levels[3] = static_cast<std::int16_t>(9 + step); }, false},
      {"guidance 5", [](ConfigSettings& s, int step) { s.guidance[4] = static_cast<std::int16_t>(0 - step); }, false},
      {"time 40", [](ConfigSettings& s, int step) { s.times[39] = static_cast<std::int16_t>(0 - step); }, false},
  };
  // At the bound, CheckSettings finds nothing and the lesson stays silent. One step beyond,
  // CheckSettings must name the case's key, and the lesson shows "3" only for the values it
  // checks.
  for (const Case& c : cases) {
    ConfigSettings at = Good();
    c.set(at, 0);
    EXPECT_FALSE(CheckSettings(at, Facts())) << c.key;
    EXPECT_TRUE(LessonMessages(at.toFile()).empty()) << c.key;
    ConfigSettings beyond = Good();
    c.set(beyond, 1);
    const auto problem = CheckSettings(beyond, Facts());
    ASSERT_TRUE(problem) << c.key;
    EXPECT_EQ(problem->key, QLatin1String(c.key));
    const auto messages = LessonMessages(beyond.toFile());
    EXPECT_EQ(messages, c.lessonChecks ? std::vector<QString>{QStringLiteral("3")} : std::vector<QString>{}) << c.key;
  }
}

TEST(ConfigValidation, PointTimeLimitFollowsEachPointsText) {
  // The facts hold one text length per plan point, three in all.
  ASSERT_EQ(Facts().pointLengths.size(), 3u);
  for (const int length : Facts().pointLengths) {
    // MaxPointTime gives the largest point time whose PointSeconds stays within kMaxPointSeconds.
    // The next value up must exceed that limit.
    const int most = MaxPointTime(length);
    EXPECT_LE(PointSeconds(length, static_cast<std::int16_t>(most)), kMaxPointSeconds) << length;
    // When the bound already reaches kMaxSeconds, the step beyond is not tried.
    if (most < kMaxSeconds) {
      EXPECT_GT(PointSeconds(length, static_cast<std::int16_t>(most + 1)), kMaxPointSeconds) << length;
    }
  }
}

TEST(ConfigValidation, OfferingMoreThanExistIsAccepted) {
  // Offering 7 of 5 tasks is refused neither by the tools nor by the lesson.
  ConfigSettings s = Good();
  s.tasks = 5;
  s.offered = 7;
  EXPECT_FALSE(CheckSettings(s, Facts()));
  EXPECT_TRUE(LessonMessages(s.toFile()).empty());
}

TEST(ConfigValidation, Flag31AndAForeignCodeCannotBeWritten) {
  ConfigSettings s = Good();
  // flags is 0-based, so index 30 is reported as "flag 31".
  s.flags[30] = 1;
  EXPECT_EQ(CheckSettings(s, Facts())->key, QStringLiteral("flag 31"));
  s = Good();
  s.lessonCode = QStringLiteral("drn2");
  EXPECT_EQ(CheckSettings(s, Facts())->key, QStringLiteral("lesson_code"));
}

}  // namespace
