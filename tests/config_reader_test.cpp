// Reading the configuration file: every record as stated, and every bad file
// reported with a message and nothing applied.
#include "config/config_flag.h"
#include "config/config_reader.h"
#include "config/config_settings.h"
#include "config/config_validation.h"
#include "store/parse_number.h"
#include "test_platform.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#ifndef _WIN32
#include "file_access_as_nobody.h"
#endif

namespace {

// The settings of a file the lesson accepts, with recognisable values.
ConfigSettings GoodSettings() {
  // The values differ per column so each table row can be traced to its column. Column c lands in
  // row c + 1. For column 19 that gives level 19 % 3 + 1 = 2 and guidance 119, which are the
  // values the good-file test reads back at row 20. The counts are 20 tasks with 15 offered.
  ConfigSettings s;
  s.tasks = 20;
  s.offered = 15;
  s.version = 105;
  s.releaseDate = 20241231;
  for (int c = 0; c < kConfigValueCount; ++c) {
    s.flags[c] = 1;
    s.levels[c] = static_cast<std::int16_t>(c % 3 + 1);
    s.guidance[c] = static_cast<std::int16_t>(100 + c);
    s.times[c] = static_cast<std::int16_t>(1000 + c);
    s.pointTimes[c] = 2;
  }
  return s;
}

// Members are initialised in declaration order. The folder is built on the temporary dir, and the
// reader takes `*store`, so both must stay declared after what they use. The list box and menu
// stand in for the reader's targets, handed over through lambdas that return references to them.
class ConfigReaderTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  LessonFolder folder{dir.path()};
  TestPlatform platform;
  std::unique_ptr<LessonStore> store = LessonStore::LoadBuiltIn();
  ui::ListBox taskList{QStringLiteral("List_Un(1)"), false};
  ui::Menu moreTasks{QStringLiteral("mnu_All_zadachi"), QStringLiteral("Допълнително")};
  ConfigReader reader{*store, folder, platform,
                      ConfigTargets{[this]() -> ui::ListBox& { return taskList; },
                                    [this]() -> ui::Menu& { return moreTasks; }}};

  // Writes DRN2.UFG, the file name the reader looks for in the folder. A failed ASSERT here only
  // returns from this helper, so callers go on with whatever file exists.
  void write(const QByteArray& bytes) {
    QFile f(dir.filePath(QStringLiteral("DRN2.UFG")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  const RowList& list(Holder h, const QString& t) { return store->list(h, t); }
  QStringList rows(Holder h, const char* t) { return store->list(h, QLatin1String(t)).rows(); }
  // Everything the reader may change.
  QStringList snapshot() {
    QStringList all;
    for (const auto& [h, t] : {std::pair{Holder::Kavro_Zad, "Uslowie_L(0)"}, {Holder::Kavro_Glos, "Wremena(0)"},
                               {Holder::Kavro_Glos, "Wremena(1)"}, {Holder::Kavro_Glos, "Wremena(2)"},
                               {Holder::Kavro_Glos, "Wremena(4)"}, {Holder::Kavro, "List_Ur(3)"},
                               {Holder::Store, "Otgowori(2)"}, {Holder::Kavro_n, "List_Un(4)"}}) {
      all << rows(h, t) << QStringLiteral("|");
    }
    return all << taskList.rows().rows() << moreTasks.caption();
  }
  // The first line of each box the platform showed, which holds its message code.
  std::vector<QString> codes() { return platform.shownFirstLines(); }
};

// Flags 1..40 must still read as off in both flag lists when no file exists.
TEST_F(ConfigReaderTest, MissingFileShowsMessage1AndKeepsTheBuiltInTables) {
  const QStringList before = snapshot();
  reader.ReadConfigFile();
  EXPECT_EQ(codes(), std::vector<QString>{QStringLiteral("1")});
  EXPECT_EQ(snapshot(), before);
  for (int k = 1; k <= 40; ++k) {
    EXPECT_EQ(ConfigFlag(list(Holder::Store, QStringLiteral("Otgowori(2)")), k), 0) << k;
    EXPECT_EQ(ConfigFlag(list(Holder::Kavro_n, QStringLiteral("List_Un(4)")), k), 0) << k;
  }
}

// A bad file: what it is, and the message code it must give.
struct BadFile {
  const char* name;
  std::function<QByteArray()> bytes;
  const char* code;
};

// Starts from the good records, lets `change` alter them, then joins the records' bytes in order.
// Six records of 100 bytes give the same 600 bytes as `toFile`.
QByteArray Patched(std::function<void(std::array<ConfigRecord, kConfigRecordCount>&)> change) {
  auto records = GoodSettings().toRecords();
  change(records);
  QByteArray out;
  for (const auto& r : records) out += r.toBytes();
  return out;
}

class BadConfigFile : public ConfigReaderTest, public testing::WithParamInterface<BadFile> {};

// Exactly one box must be shown, with the expected code, and every table must stay as it was.
TEST_P(BadConfigFile, GivesItsMessageAndAppliesNothing) {
  write(GetParam().bytes());
  const QStringList before = snapshot();
  reader.ReadConfigFile();
  EXPECT_EQ(codes(), std::vector<QString>{QString::fromLatin1(GetParam().code)});
  EXPECT_EQ(snapshot(), before);
  // Message 3 names what is wrong, as the teacher's check of the file does.
  if (QLatin1String(GetParam().code) == u"3") {
    // The reason is taken from `CheckConfigFile` on the same bytes with the store's facts. It is
    // compared with the third CRLF-separated line of the first box. `value(2)` yields an empty
    // string when there are fewer lines, so the check then fails instead of going out of range.
    const auto problem = CheckConfigFile(GetParam().bytes(), LessonFacts::Of(*store));
    ASSERT_TRUE(problem);
    ASSERT_FALSE(problem->reason.isEmpty());
    EXPECT_EQ(platform.shown[0].text.split(QStringLiteral("\r\n")).value(2),
              QStringLiteral("Кодът на несъответствие е: ") + problem->reason);
  }
}

// The size cases straddle the required 600 bytes: 0, 599, 601 and 100000. The other cases keep the
// size and break one header field. In record 0 that is the task count, in record 1 the offered
// count, in record 3 the text length, and in record 4 the point times at the top and bottom of the
// 16-bit range. The last lambda names each instance after its `name`.
INSTANTIATE_TEST_SUITE_P(
    Files, BadConfigFile,
    testing::Values(
        BadFile{"Empty", [] { return QByteArray(); }, "3"},
        BadFile{"Bytes599", [] { return GoodSettings().toFile().left(599); }, "3"},
        BadFile{"Bytes601", [] { return GoodSettings().toFile() + 'x'; }, "3"},
        BadFile{"Bytes100000", [] { return QByteArray(100000, 'x'); }, "3"},
        BadFile{"TextLength16", [] { return Patched([](auto& r) { r[3].textLength = 16; }); }, "3"},
        BadFile{"NegativeTaskCount", [] { return Patched([](auto& r) { r[0].number = -1; }); }, "3"},
        BadFile{"HugeTaskCount", [] { return Patched([](auto& r) { r[0].number = 2147483647; }); }, "3"},
        BadFile{"HugeOfferedCount", [] { return Patched([](auto& r) { r[1].number = 2147483647; }); }, "3"},
        BadFile{"NegativeOfferedCount", [] { return Patched([](auto& r) { r[1].number = -5; }); }, "3"},
        BadFile{"PointTimeBeyond16Bits", [] { return Patched([](auto& r) { r[4].values[0] = 32767; }); }, "3"},
        BadFile{"NegativePointTime", [] { return Patched([](auto& r) { r[4].values[2] = -32768; }); }, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigReaderTest, FolderNamedLikeTheFileCountsAsMissing) {
  // A folder standing at the file's name gets the same message 1 as no file at all.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("DRN2.UFG")));
  reader.ReadConfigFile();
  EXPECT_EQ(codes(), std::vector<QString>{QStringLiteral("1")});
}

#ifndef _WIN32  // POSIX permissions
TEST_F(ConfigReaderTest, UnreadableFileSaysSoAndAppliesNothing) {
  write(GoodSettings().toFile());
  // The folder gets rwx for the owner and r-x for others, and the file loses every permission.
  // Read under `FileAccessAsNobody`, the file can be found but not opened, which must give message
  // 5. The inner block ends that access before the checks run.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
  QFile::setPermissions(dir.filePath(QStringLiteral("DRN2.UFG")), QFileDevice::Permissions());
  const QStringList before = snapshot();
  {
    FileAccessAsNobody nobody;
    reader.ReadConfigFile();
  }
  EXPECT_EQ(codes(), std::vector<QString>{QStringLiteral("5")});
  EXPECT_EQ(snapshot(), before);
}
#endif

// A file without write permission must still be read with no message and must keep its
// permissions.
TEST_F(ConfigReaderTest, ReadOnlyFileIsReadAndKeepsItsPermissions) {
  write(GoodSettings().toFile());
  const QString path = dir.filePath(QStringLiteral("DRN2.UFG"));
  const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(path, readOnly));
  const auto before = QFile::permissions(path);
  reader.ReadConfigFile();
  EXPECT_TRUE(codes().empty());
  EXPECT_EQ(QFile::permissions(path), before);
  // Confirms the file really lacked owner write access, so the test shows what it claims.
  EXPECT_FALSE(before & QFileDevice::WriteOwner);
}

TEST_F(ConfigReaderTest, LessonCodeMustMatchExactly) {
  // A lower-case code, an empty code and a different code are all refused with message 1.
  for (const char* code : {"drn2", "", "DRN3"}) {
    ConfigSettings s = GoodSettings();
    s.lessonCode = QString::fromLatin1(code);
    write(s.toFile());
    // Cleared each round so `codes()` holds only this round's box.
    platform.shown.clear();
    const QStringList before = snapshot();
    reader.ReadConfigFile();
    EXPECT_EQ(codes(), std::vector<QString>{QStringLiteral("1")}) << code;
    // Only service row 1 changed: it holds the file's code.
    EXPECT_EQ(list(Holder::Kavro, QStringLiteral("List_Ur(3)")).row(1), QString::fromLatin1(code));
    // The refused read still stores the file's code in service row 1. Setting the row to "pr" lets
    // the rest of the snapshot be compared with the one taken before.
    store->list(Holder::Kavro, QStringLiteral("List_Ur(3)")).setRow(1, QStringLiteral("pr"));
    EXPECT_EQ(snapshot(), before) << code;
  }
}

TEST_F(ConfigReaderTest, GoodFileAppliesEveryRecord) {
  write(GoodSettings().toFile());
  reader.ReadConfigFile();
  EXPECT_TRUE(codes().empty());
  // Record 1: flags in both lists.
  const RowList& flags = list(Holder::Store, QStringLiteral("Otgowori(2)"));
  const RowList& tasksFlags = list(Holder::Kavro_n, QStringLiteral("List_Un(4)"));
  // Both flag lists hold 41 rows: row 0 is not a flag, and flag k sits in row k.
  EXPECT_EQ(flags.count(), 41);
  EXPECT_EQ(tasksFlags.count(), 41);
  EXPECT_EQ(tasksFlags.row(0), QStringLiteral(" "));
  for (int k = 1; k <= 40; ++k) {
    EXPECT_EQ(flags.row(k), QStringLiteral("1"));
    EXPECT_EQ(tasksFlags.row(k), QStringLiteral("1"));
  }
  // Record 2: levels, offered count, task list.
  EXPECT_EQ(list(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(0)")).row(0), QStringLiteral("15"));
  EXPECT_EQ(list(Holder::Kavro_Glos, QStringLiteral("Wremena(4)")).row(1), QStringLiteral("1"));
  EXPECT_EQ(list(Holder::Kavro_Glos, QStringLiteral("Wremena(4)")).row(20), QStringLiteral("2"));
  // Row 21 lies beyond the 20 tasks and keeps " " instead of a level.
  EXPECT_EQ(list(Holder::Kavro_Glos, QStringLiteral("Wremena(4)")).row(21), QStringLiteral(" "));
  ASSERT_EQ(taskList.count(), 15);
  // Task numbers are two digits with a trailing space, except the last entry.
  EXPECT_EQ(taskList.row(0), QStringLiteral("01 "));
  EXPECT_EQ(taskList.row(14), QStringLiteral("15"));
  // The caption counts the tasks not offered: 20 − 15 = 5.
  EXPECT_EQ(moreTasks.caption(), QStringLiteral("+ 5 задачи"));
  // Records 3 and 4: times, version, code, date.
  EXPECT_EQ(list(Holder::Kavro_Glos, QStringLiteral("Wremena(0)")).row(20), QStringLiteral("119"));
  // Column 20 would give guidance 120, but row 21 lies beyond the task count and shows 105
  // instead.
  EXPECT_EQ(list(Holder::Kavro_Glos, QStringLiteral("Wremena(0)")).row(21), QStringLiteral("105"));  // beyond T
  EXPECT_EQ(list(Holder::Kavro_Glos, QStringLiteral("Wremena(1)")).row(1), QStringLiteral("1000"));
  const RowList& service = list(Holder::Kavro, QStringLiteral("List_Ur(3)"));
  EXPECT_EQ(service.row(1), QStringLiteral("DRN2"));
  EXPECT_EQ(service.row(3), QStringLiteral("105"));
  EXPECT_EQ(service.row(10), QStringLiteral("20241231"));
}

// C++ `%` keeps the dividend's sign. So −3 gives −1, 2 gives 0, 5 gives 1 and −32768 gives 0. The
// row stores "-1", yet `ConfigFlag` reads that row as 0.
TEST_F(ConfigReaderTest, FlagsAreTakenModulo2KeepingTheSign) {
  ConfigSettings s = GoodSettings();
  s.flags[0] = -3;
  s.flags[1] = 2;
  s.flags[2] = 5;
  s.flags[3] = -32768;
  write(s.toFile());
  reader.ReadConfigFile();
  const RowList& flags = list(Holder::Store, QStringLiteral("Otgowori(2)"));
  EXPECT_EQ(flags.row(1), QStringLiteral("-1"));
  EXPECT_EQ(ConfigFlag(flags, 1), 0);
  EXPECT_EQ(ConfigFlag(flags, 2), 0);
  EXPECT_EQ(ConfigFlag(flags, 3), 1);
  EXPECT_EQ(ConfigFlag(flags, 4), 0);
  EXPECT_EQ(ConfigFlag(list(Holder::Kavro_n, QStringLiteral("List_Un(4)")), 3), 1);
}

// With 5 tasks, Uslowie_L(0) shrinks to 6 rows (row 0 plus the tasks). Only rows 1..5 of the
// per-task tables change. Row 5 gets level 4 % 3 + 1 = 2 and guidance 104, and row 6 keeps its
// earlier value. The caption shows 5 − 3 = 2.
TEST_F(ConfigReaderTest, TaskCountLimitsWhatTheOtherRecordsChange) {
  ConfigSettings s = GoodSettings();
  s.tasks = 5;
  s.offered = 3;
  write(s.toFile());
  const QString level6 = list(Holder::Kavro_Glos, QStringLiteral("Wremena(4)")).row(6);
  const QString guidance6 = list(Holder::Kavro_Glos, QStringLiteral("Wremena(0)")).row(6);
  const QString time6 = list(Holder::Kavro_Glos, QStringLiteral("Wremena(1)")).row(6);
  reader.ReadConfigFile();
  EXPECT_EQ(list(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(0)")).count(), 6);
  EXPECT_EQ(list(Holder::Kavro_Glos, QStringLiteral("Wremena(4)")).row(5), QStringLiteral("2"));
  EXPECT_EQ(list(Holder::Kavro_Glos, QStringLiteral("Wremena(4)")).row(6), level6);
  EXPECT_EQ(list(Holder::Kavro_Glos, QStringLiteral("Wremena(0)")).row(5), QStringLiteral("104"));
  EXPECT_EQ(list(Holder::Kavro_Glos, QStringLiteral("Wremena(0)")).row(6), guidance6);
  EXPECT_EQ(list(Holder::Kavro_Glos, QStringLiteral("Wremena(1)")).row(6), time6);
  EXPECT_EQ(taskList.rows().rows(), (QStringList{QStringLiteral("01 "), QStringLiteral("02 "), QStringLiteral("03")}));
  EXPECT_EQ(moreTasks.caption(), QStringLiteral("+ 2 задачи"));
}

TEST_F(ConfigReaderTest, OfferingAsManyAsExistShowsZeroMore) {
  ConfigSettings s = GoodSettings();
  s.tasks = 5;
  s.offered = 5;
  write(s.toFile());
  reader.ReadConfigFile();
  // Offering every task still writes the caption, with 0.
  EXPECT_EQ(moreTasks.caption(), QStringLiteral("+ 0 задачи"));
}

// Offering 7 of 5 tasks pads the list with empty rows and leaves the menu's initial caption as it
// was.
TEST_F(ConfigReaderTest, OfferingMoreThanExistAddsEmptyRowsAndKeepsTheCaption) {
  ConfigSettings s = GoodSettings();
  s.tasks = 5;
  s.offered = 7;
  write(s.toFile());
  reader.ReadConfigFile();
  ASSERT_EQ(taskList.count(), 7);
  EXPECT_EQ(taskList.row(5), QString());
  EXPECT_EQ(taskList.row(6), QString());
  EXPECT_EQ(moreTasks.caption(), QStringLiteral("Допълнително"));
}

TEST_F(ConfigReaderTest, TaskCountAtOrAboveTheTasksRemovesNoRow) {
  for (int tasks : {20, 21, 99}) {
    // Each round needs an untouched store. Reassigning `store` destroys the object the fixture's
    // reader refers to, so a new reader is built on the new store and the fixture's reader must
    // not be called.
    store = LessonStore::LoadBuiltIn();
    ConfigReader fresh{*store, folder, platform,
                       ConfigTargets{[this]() -> ui::ListBox& { return taskList; },
                                     [this]() -> ui::Menu& { return moreTasks; }}};
    ConfigSettings s = GoodSettings();
    s.tasks = tasks;
    write(s.toFile());
    fresh.ReadConfigFile();
    // The built-in table has 21 rows, so counts of 20 or more remove none.
    EXPECT_EQ(list(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(0)")).count(), 21) << tasks;
  }
}

TEST_F(ConfigReaderTest, ViewingTimesFollowTheTextLength) {
  // The Podtochki texts are 950, 1445 and 10 characters long. Each expected time agrees with
  // length × point time / 100 + 2: 950 × 50 / 100 + 2 = 477, 1445 × 1 / 100 + 2 = 16.45 and 10 × 0
  // / 100 + 2 = 2. A fraction is shown with a decimal comma, a whole number without one.
  store->setText(Holder::Kavro_Dis, QStringLiteral("Podtochki"), 1, QString(950, u'а'));
  store->setText(Holder::Kavro_Dis, QStringLiteral("Podtochki"), 2, QString(1445, u'б'));
  store->setText(Holder::Kavro_Dis, QStringLiteral("Podtochki"), 3, QString(10, u'в'));
  ConfigSettings s = GoodSettings();
  s.pointTimes[0] = 50;
  s.pointTimes[1] = 1;
  s.pointTimes[2] = 0;
  s.pointTimes[3] = 99;  // there is no point 4: row 4 keeps its built-in time
  write(s.toFile());
  reader.ReadConfigFile();
  const RowList& viewing = list(Holder::Kavro_Glos, QStringLiteral("Wremena(2)"));
  EXPECT_EQ(viewing.row(1), QStringLiteral("477"));
  EXPECT_EQ(viewing.row(2), QStringLiteral("16,45"));
  EXPECT_EQ(viewing.row(3), QStringLiteral("2"));
  EXPECT_EQ(viewing.row(4), QStringLiteral("16"));
  // Code that reads these rows as numbers gets 16 from "16,45".
  EXPECT_EQ(ParseLeadingNumber(viewing.row(2)), 16);  // readers stop at the comma
}

// After a good read the buffer holds the last record, record 6, which toRecords leaves as 100 zero
// bytes with no text. Encoding into the buffer then changes what `DecodeConfigText` returns.
TEST_F(ConfigReaderTest, RecordBufferHoldsTheLastRecordRead) {
  write(GoodSettings().toFile());
  reader.ReadConfigFile();
  EXPECT_EQ(reader.DecodeConfigText(), QString());  // record 6 has no text
  reader.buffer().encodeText(QStringLiteral("DRN2"));
  EXPECT_EQ(reader.DecodeConfigText(), QStringLiteral("DRN2"));
}

}  // namespace
