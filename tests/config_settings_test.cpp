// The readable settings form of the configuration file.
#include "config/config_settings.h"

#include "test_platform.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The values differ per column and field, so swapped columns or fields would fail the comparison.
// The times run down from 32767, the top of the 16-bit range.
ConfigSettings Sample() {
  ConfigSettings s;
  s.lessonCode = QStringLiteral("DRN2");
  s.version = 105;
  s.releaseDate = 20091028;
  s.tasks = 12;
  s.offered = 9;
  for (int c = 0; c < kConfigValueCount; ++c) {
    s.flags[c] = static_cast<std::int16_t>(c % 2);
    s.levels[c] = static_cast<std::int16_t>(c % 5);
    s.guidance[c] = static_cast<std::int16_t>(c * 7);
    s.times[c] = static_cast<std::int16_t>(32767 - c);
    s.pointTimes[c] = static_cast<std::int16_t>(c * 3);
  }
  return s;
}

void ExpectSame(const ConfigSettings& a, const ConfigSettings& b) {
  EXPECT_EQ(a.lessonCode, b.lessonCode);
  EXPECT_EQ(a.version, b.version);
  EXPECT_EQ(a.releaseDate, b.releaseDate);
  EXPECT_EQ(a.tasks, b.tasks);
  EXPECT_EQ(a.offered, b.offered);
  EXPECT_EQ(a.flags, b.flags);
  EXPECT_EQ(a.levels, b.levels);
  EXPECT_EQ(a.guidance, b.guidance);
  EXPECT_EQ(a.times, b.times);
  EXPECT_EQ(a.pointTimes, b.pointTimes);
}

// The file is 600 bytes, and one byte short is refused.
TEST(ConfigSettings, FileRoundTrip) {
  const QByteArray file = Sample().toFile();
  ASSERT_EQ(file.size(), 600);
  const auto back = ConfigSettings::FromFile(file);
  ASSERT_TRUE(back);
  ExpectSame(*back, Sample());
  EXPECT_FALSE(ConfigSettings::FromFile(file.left(599)));
}

// The mapping is as follows. Record 0 carries the task count with the flags as values (column 1
// gives 1). Record 1 carries the offered count, record 2 the version, and record 3 the release
// date, the code text and the times (column 0 gives 32767). Only record 3 has text, and record 6
// is all zero bytes.
TEST(ConfigSettings, RecordsCarryTheDocumentedFields) {
  const auto r = Sample().toRecords();
  EXPECT_EQ(r[0].number, 12);
  EXPECT_EQ(r[1].number, 9);
  EXPECT_EQ(r[2].number, 105);
  EXPECT_EQ(r[3].number, 20091028);
  EXPECT_EQ(r[3].decodeText(), QStringLiteral("DRN2"));
  EXPECT_EQ(r[0].values[1], 1);
  EXPECT_EQ(r[3].values[0], 32767);
  for (int i : {0, 1, 2, 4, 5}) EXPECT_EQ(r[i].textLength, 0) << i;
  EXPECT_EQ(r[5].toBytes(), QByteArray(100, '\0'));
}

TEST(ConfigSettings, TextRoundTripWithCommentsPerFlag) {
  const QString text = Sample().toText();
  EXPECT_TRUE(text.contains(QStringLiteral("flag 12 = 1  # отчет с отговорите при изход")));
  QString error;
  const auto back = ConfigSettings::FromText(text, &error);
  ASSERT_TRUE(back) << error.toStdString();
  ExpectSame(*back, Sample());
}

// The parser must accept reversed line order, a leading comment, a blank line, no spaces around
// "=", leading spaces and a trailing comment.
TEST(ConfigSettings, ParsesLinesInAnyOrderWithComments) {
  QStringList lines = Sample().toText().split(u'\n');
  std::reverse(lines.begin(), lines.end());
  lines.replaceInStrings(QStringLiteral("tasks = 12"), QStringLiteral("  tasks=12 # дванадесет"));
  QString error;
  const auto s = ConfigSettings::FromText(QStringLiteral("# настройки\n\n") + lines.join(u'\n'), &error);
  ASSERT_TRUE(s) << error.toStdString();
  ExpectSame(*s, Sample());
}

TEST(ConfigSettings, EveryFlagHasADescription) {
  for (int k = 1; k <= 40; ++k) EXPECT_FALSE(FlagDescription(k).isEmpty()) << k;
  // Flag numbers run 1..40, and 41 has no description.
  EXPECT_TRUE(FlagDescription(41).isEmpty());
}

}  // namespace
