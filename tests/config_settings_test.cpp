// The readable settings form of the configuration file.
#include "config/config_settings.h"

#include "test_platform.h"

#include <gtest/gtest.h>

namespace {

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
    s.guidance[c] = static_cast<std::int16_t>(-c);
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

TEST(ConfigSettings, FileRoundTrip) {
  const QByteArray file = Sample().toFile();
  ASSERT_EQ(file.size(), 600);
  const auto back = ConfigSettings::FromFile(file);
  ASSERT_TRUE(back);
  ExpectSame(*back, Sample());
  EXPECT_FALSE(ConfigSettings::FromFile(file.left(599)));
}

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

TEST(ConfigSettings, ParsesLinesInAnyOrderWithComments) {
  QString error;
  const auto s = ConfigSettings::FromText(QStringLiteral("# настройки\n\nflag 40 = 1\n  tasks=7 # седем\nlesson_code = DRN2\n"), &error);
  ASSERT_TRUE(s) << error.toStdString();
  EXPECT_EQ(s->flags[39], 1);
  EXPECT_EQ(s->tasks, 7);
}

TEST(ConfigSettings, RejectsBadLinesNamingTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"tasks = 5\nflag 41 = 1", "line 2: flag needs an index from 1 to 40"},
      {"flag 0 = 1", "line 1: flag needs an index from 1 to 40"},
      {"time 3 = 40000", "line 1: value out of the 16-bit range"},
      {"tasks = 3000000000", "line 1: value out of the 32-bit range"},
      {"colour = 5", "line 1: unknown key 'colour'"},
      {"tasks = пет", "line 1: 'пет' is not a whole number"},
      {"just words", "line 1: expected 'key = value'"},
      {"lesson_code = ДРН2-ДРН2-ДРН2-ДРН2", "line 1: the lesson code is longer than 15 bytes"},
      {"version 2 = 5", "line 1: version takes no index"},
  };
  for (const auto& c : cases) {
    QString error;
    EXPECT_FALSE(ConfigSettings::FromText(QString::fromUtf8(c.text), &error)) << c.text;
    EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.text;
  }
}

TEST(ConfigSettings, EveryFlagHasADescription) {
  for (int k = 1; k <= 40; ++k) EXPECT_FALSE(FlagDescription(k).isEmpty()) << k;
  EXPECT_TRUE(FlagDescription(41).isEmpty());
}

}  // namespace
