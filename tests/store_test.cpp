// The content store: row-list semantics, the number conversion and the
// built-in tables' rows.
#include "store/jpeg_size.h"
#include "store/lesson_store.h"
#include "store/parse_number.h"

#include "test_platform.h"

#include <gtest/gtest.h>

namespace {

// A name the lesson does not carry reads as empty for the student, and is
// noted for the tests; an index past the carried ones is no such name.
TEST(LessonStore, UnknownNamesAreNotedAndReadAsEmpty) {
  // LoadBuiltIn gives a fresh store owned by a unique_ptr; the test reads through a const
  // reference and writes through the pointer.
  auto store = LessonStore::LoadBuiltIn();
  const LessonStore& read = *store;
  // Index 99 is past the carried Uslowie_L tables: it reads empty and is not noted as an unknown
  // name.
  EXPECT_TRUE(read.list(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(99)")).count() == 0);
  // Writing at an index past the carried ones is accepted and is not noted either.
  store->list(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(98)")).setRow(2, QStringLiteral("нова"));
  EXPECT_EQ(read.text(Holder::Kavro_Dis, QStringLiteral("Podtochki"), 99), QString());
  EXPECT_EQ(read.picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), 99), nullptr);
  // None of the names above was wrong, so nothing is noted yet.
  EXPECT_EQ(read.unknownNames(), QStringList());

  // Uslowe_L is read twice but noted once, as holder and name without the index.
  EXPECT_EQ(read.list(Holder::Kavro_Zad, QStringLiteral("Uslowe_L(1)")).count(), 0);
  EXPECT_EQ(read.list(Holder::Kavro_Zad, QStringLiteral("Uslowe_L(2)")).count(), 0);
  // Spi_GR exists under Kavro_Gra, so under Kavro it is an unknown name, even through the
  // non-const store.
  EXPECT_EQ(store->list(Holder::Kavro, QStringLiteral("Spi_GR(0)")).count(), 0);  // the wrong holder
  EXPECT_EQ(read.text(Holder::Kavro_Dis, QStringLiteral("Podtochk"), 1), QString());
  EXPECT_EQ(read.picture(Holder::Kavro_Gra, QStringLiteral("Grafika"), 1), nullptr);
  // The noted names keep the order in which each was first met.
  EXPECT_EQ(read.unknownNames(), (QStringList{QStringLiteral("Kavro_Zad/Uslowe_L"), QStringLiteral("Kavro/Spi_GR"),
                                              QStringLiteral("Kavro_Dis/Podtochk"), QStringLiteral("Kavro_Gra/Grafika")}));
}

TEST(RowList, ReadingPastTheEndGivesEmptyText) {
  RowList list({QStringLiteral("a"), QStringLiteral("b")}, false);
  EXPECT_EQ(list.row(1), QStringLiteral("b"));
  // Neither the count nor a negative index is an error: both read as an empty QString.
  EXPECT_EQ(list.row(2), QString());
  EXPECT_EQ(list.row(-1), QString());
}

TEST(RowList, ReplacingTheRowAtTheCountAppends) {
  RowList list({QStringLiteral("a")}, false);
  // Row 1 equals the count of the one-row list, so this appends; the setRow(0) after it replaces.
  list.setRow(1, QStringLiteral("b"));
  list.setRow(0, QStringLiteral("z"));
  EXPECT_EQ(list.rows(), (QStringList{QStringLiteral("z"), QStringLiteral("b")}));
  // Further on, the rows between are added empty; a negative row is ignored.
  list.setRow(4, QStringLiteral("x"));
  list.setRow(-1, QStringLiteral("y"));
  EXPECT_EQ(list.rows(), (QStringList{QStringLiteral("z"), QStringLiteral("b"), QString(), QString(), QStringLiteral("x")}));
}

TEST(RowList, RemoveLastAndClear) {
  RowList list({QStringLiteral("a"), QStringLiteral("b")}, false);
  list.removeLast();
  EXPECT_EQ(list.count(), 1);
  list.clear();
  // removeLast on an empty list is allowed and leaves it empty.
  list.removeLast();  // an empty list stays empty
  EXPECT_EQ(list.count(), 0);
}

TEST(RowList, SortedListInsertsInTextOrder) {
  const auto store = LessonStore::LoadBuiltIn();
  RowList plan = store->list(Holder::Kavro, QStringLiteral("List_Ur(2)"));
  // The rows are appended out of order; the sorted list still places 001 before 002.
  plan.append(QStringLiteral("002 2. Видове матрици"));
  plan.append(QStringLiteral("001 1. Определение"));
  ASSERT_EQ(plan.count(), 3);
  // The heading starts with 21 blanks, and a blank sorts before any digit, so it stays at row 0
  // ahead of the coded rows.
  EXPECT_TRUE(plan.row(0).startsWith(QString(21, u' ')));
  EXPECT_EQ(plan.row(1), QStringLiteral("001 1. Определение"));
  EXPECT_EQ(plan.row(2), QStringLiteral("002 2. Видове матрици"));
}

TEST(RowList, SortedOrderIgnoresLetterCase) {
  // true makes an empty sorted list.
  RowList terms(true);
  for (const char* t : {"пеперуда", "Гаус", "break", "аритметични операции", "continue", "Кронекер"}) {
    terms.append(QString::fromUtf8(t));
  }
  // Latin words come first, Cyrillic ones follow alphabetically regardless of case; a
  // case-sensitive comparison would put "Гаус" and "Кронекер" before "аритметични", since
  // upper-case Cyrillic letters have lower codes than lower-case ones.
  EXPECT_EQ(terms.rows().join(u'|'),
            QStringLiteral("break|continue|аритметични операции|Гаус|Кронекер|пеперуда"));
}

struct NumberCase {
  const char* text;
  double value;
};

class ParseLeadingNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseLeadingNumberTest, ReadsTheLeadingNumber) {
  // EXPECT_DOUBLE_EQ tolerates a few units in the last place, so decimal results need not be
  // bit-exact.
  EXPECT_DOUBLE_EQ(ParseLeadingNumber(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// The cases fix the rules: blanks, tabs and line feeds are skipped even between digits ("0 564" is
// 564, "\t3\n4x" is 34); one sign is read, with blanks after it ("- 5" is -5) but not twice ("--5"
// is 0); one decimal point is read ("1.2.3" is 1.2); a comma or letter ends the number ("722,7" is
// 722); text with no leading number gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseLeadingNumberTest,
    testing::Values(NumberCase{"12", 12}, NumberCase{" В", 0}, NumberCase{"0 - ", 0}, NumberCase{"1 -", 1},
                    NumberCase{"1 - няма", 1}, NumberCase{"0 564", 564}, NumberCase{"", 0},
                    NumberCase{" Ne me pipaj", 0}, NumberCase{"-1", -1}, NumberCase{"+7", 7},
                    NumberCase{"9.75", 9.75}, NumberCase{"722,7", 722}, NumberCase{"\t3\n4x", 34},
                    NumberCase{".5", 0.5}, NumberCase{"-.25", -0.25}, NumberCase{"12.", 12},
                    NumberCase{"1.2.3", 1.2}, NumberCase{"--5", 0}, NumberCase{"- 5", -5}));

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  // Halves go to the even neighbour on both sides of zero, so 1.5 and 2.5 both give 2 and -0.5
  // gives 0; other values go to the nearest, 722.7 giving 723.
  const std::pair<double, std::int64_t> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                                   {2.4, 2}, {2.6, 3}, {722.7, 723}, {0, 0}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

TEST(ParseFloorNumber, TakesTheWholePartDownwards) {
  EXPECT_EQ(ParseFloorNumber(QStringLiteral("13")), 13);
  EXPECT_EQ(ParseFloorNumber(QStringLiteral("2.9")), 2);
  // Downwards means toward minus infinity: -0.5 gives -1, where truncation would give 0.
  EXPECT_EQ(ParseFloorNumber(QStringLiteral("-0.5")), -1);
  // Text that does not start with a number gives 0; row 0 of Spi_GR(2) holds this same text.
  EXPECT_EQ(ParseFloorNumber(QStringLiteral("DRN2")), 0);
}

TEST(JpegSize, ReadsTheFrameHeaderAndRejectsOtherData) {
  // SOI, an APP0 segment of 4 bytes, SOF0 of a 3 x 2 image.
  const QByteArray jpeg = QByteArray::fromHex("FFD8FFE00004AAAAFFC0000B080002000301011100");
  // The optional result holds width first, then height.
  const auto size = JpegSize(jpeg);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->first, 3);
  EXPECT_EQ(size->second, 2);
  EXPECT_FALSE(JpegSize(QByteArray("not a picture")));
  // A stream cut off after its first four bytes, before any frame header, gives an empty result
  // too.
  EXPECT_FALSE(JpegSize(QByteArray::fromHex("FFD8FFE0")));
}

class BuiltInStore : public testing::Test {
 protected:
  // Each test of the fixture gets its own freshly loaded store, so writes in one test never reach
  // another.
  std::unique_ptr<LessonStore> store = LessonStore::LoadBuiltIn();
  // Takes a UTF-8 name so tests can pass plain string literals.
  const RowList& list(Holder h, const char* t) { return store->list(h, QString::fromUtf8(t)); }
};

TEST_F(BuiltInStore, TaskIndexListNamesTwentyTasksWithTheStoredBlanks) {
  const RowList& index = list(Holder::Kavro_Zad, "Uslowie_L(0)");
  // 21 rows: row 0 holds the count "15", rows 1 to 20 name the tasks.
  ASSERT_EQ(index.count(), 21);
  EXPECT_EQ(index.row(0), QStringLiteral("15"));
  // Stored trailing blanks are kept, so "01 " and "02 " differ from "03" and "20".
  EXPECT_EQ(index.row(1), QStringLiteral("01 "));
  EXPECT_EQ(index.row(2), QStringLiteral("02 "));
  EXPECT_EQ(index.row(3), QStringLiteral("03"));
  EXPECT_EQ(index.row(5), QStringLiteral("05 "));
  EXPECT_EQ(index.row(20), QStringLiteral("20"));
  // Row 21 is past the end, so it reads empty and parses to 0.
  EXPECT_EQ(ParseLeadingNumber(index.row(21)), 0);
}

TEST_F(BuiltInStore, PerTaskRowNumbers) {
  const RowList& solution = list(Holder::Kavro_Zad, "Redowe_L(2)");
  // starts[k - 1] is the leading number of row k of Redowe_L(2).
  const int starts[] = {13, 18, 19, 18, 11, 14, 14, 27, 19, 19, 27, 17, 16, 18, 18, 21, 16, 11, 11, 16};
  ASSERT_EQ(solution.count(), 40);
  EXPECT_EQ(solution.row(0), QStringLiteral("В "));
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(ParseLeadingNumber(solution.row(k)), starts[k - 1]) << k;
  // Rows 21 to 39 all hold "11", giving 40 rows with row 0.
  for (int k = 21; k <= 39; ++k) EXPECT_EQ(solution.row(k), QStringLiteral("11")) << k;
  const RowList& statement = list(Holder::Kavro_Zad, "Redowe_L(1)");
  const RowList& unused = list(Holder::Kavro_Zad, "Redowe_L(0)");
  EXPECT_EQ(statement.row(0), QStringLiteral("В "));
  EXPECT_EQ(unused.row(0), QStringLiteral("В"));
  // Every row from 1 to 39 holds "2" in Redowe_L(1) and "0" in Redowe_L(0).
  for (int k = 1; k <= 39; ++k) {
    EXPECT_EQ(statement.row(k), QStringLiteral("2"));
    EXPECT_EQ(unused.row(k), QStringLiteral("0"));
  }
}

TEST_F(BuiltInStore, TimeAndLevelTables) {
  const RowList& guidance = list(Holder::Kavro_Glos, "Wremena(0)");
  const RowList& times = list(Holder::Kavro_Glos, "Wremena(1)");
  const RowList& viewing = list(Holder::Kavro_Glos, "Wremena(2)");
  ASSERT_EQ(guidance.count(), 40);
  ASSERT_EQ(times.count(), 40);
  ASSERT_EQ(viewing.count(), 24);
  EXPECT_EQ(guidance.row(0), QStringLiteral(" В"));
  EXPECT_EQ(guidance.row(1), QStringLiteral("5"));
  EXPECT_EQ(times.row(1), QStringLiteral("20"));
  // Rows 2 to 39 follow a formula: row 39 is 86 + 37 = 123 in Wremena(0) and 3000 + 200 × 37 =
  // 10400 in Wremena(1).
  for (int k = 2; k <= 39; ++k) {
    EXPECT_EQ(guidance.row(k), QString::number(86 + (k - 2))) << k;
    EXPECT_EQ(times.row(k), QString::number(3000 + 200 * (k - 2))) << k;
  }
  EXPECT_EQ(viewing.row(0), QStringLiteral(" Време за разглеждане на точка от урока"));
  // Row p of Wremena(2) is 10 + 2 × (p − 1), up to 54 at row 23; the plan test's PointSeconds
  // agree with these rows.
  for (int p = 1; p <= 23; ++p) EXPECT_EQ(viewing.row(p), QString::number(10 + 2 * (p - 1))) << p;

  const RowList& levels = list(Holder::Kavro_Glos, "Wremena(4)");
  const int expected[] = {1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 2, 4, 2};
  ASSERT_EQ(levels.count(), 22);
  // Only the leading number of row 0 is checked, not the text after it.
  EXPECT_EQ(ParseLeadingNumber(levels.row(0)), 564);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(levels.row(k), QString::number(expected[k - 1])) << k;
  // The last of the 22 rows is a single blank, not a level.
  EXPECT_EQ(levels.row(21), QStringLiteral(" "));

  const RowList& types = list(Holder::Kavro_Glos, "Wremena(6)");
  // Only the rows named below are checked out of the 21.
  ASSERT_EQ(types.count(), 21);
  EXPECT_EQ(types.row(0), QStringLiteral("0-р"));
  EXPECT_EQ(types.row(5), QStringLiteral("наредба"));
  EXPECT_EQ(types.row(6), QStringLiteral("работа с числа"));
  EXPECT_EQ(types.row(11), QStringLiteral("произведение"));
  EXPECT_EQ(types.row(13), QStringLiteral("сортиране"));
  EXPECT_EQ(types.row(17), QStringLiteral("наредба"));
  EXPECT_EQ(types.row(18), QStringLiteral("работа с цифри"));
  EXPECT_EQ(types.row(19), QStringLiteral("геометрия"));
  EXPECT_EQ(types.row(20), QStringLiteral("сортиране"));
  EXPECT_EQ(list(Holder::Kavro_Glos, "Wremena(3)").rows(), QStringList{QStringLiteral("      Описание ниво сложност на задачи")});
  EXPECT_EQ(list(Holder::Kavro_Glos, "Wremena(5)").rows(), QStringList{QStringLiteral("    Описание тип решение  на задачи")});
}

TEST_F(BuiltInStore, GlossaryTermsInStoredOrder) {
  const RowList& terms = list(Holder::Kavro_Glos, "glos_All(0)");
  // The terms are stored in no alphabetical order; the start-up tests map sorted positions back to
  // these row numbers, such as 11 for "break".
  ASSERT_EQ(terms.count(), 23);
  EXPECT_EQ(terms.row(0), QStringLiteral("В сл не "));
  EXPECT_EQ(terms.row(1), QStringLiteral("аритметични операции"));
  EXPECT_EQ(terms.row(11), QStringLiteral("break"));
  EXPECT_EQ(terms.row(17), QStringLiteral("srand, rand "));
  EXPECT_EQ(terms.row(19), QStringLiteral("пеперуда"));
  EXPECT_EQ(terms.row(22), QStringLiteral("Кронекер"));
}

TEST_F(BuiltInStore, PictureNumberLists) {
  // Each map gives the picture number of a table row; a row absent from the map must hold "0".
  const std::map<int, int> glossary = {{1, 11}, {3, 3}, {4, 17}, {6, 6}, {9, 7}, {14, 8}, {15, 9},
                                       {16, 10}, {18, 12}, {19, 2}, {20, 15}, {21, 14}, {22, 16}};
  const std::map<int, int> statements = {{12, 5}, {13, 5}, {18, 1}, {19, 4}};
  const std::map<int, int> solutions = {{12, 5}, {13, 5}, {18, 1}, {19, 2}};
  const std::map<int, int> plan = {{2, 13}};
  const std::pair<const char*, const std::map<int, int>*> tables[] = {
      {"Spi_GR(0)", &glossary}, {"Spi_GR(1)", &statements}, {"Spi_GR(2)", &solutions}, {"Spi_GR(3)", &plan}};
  for (const auto& [name, numbers] : tables) {
    const RowList& rows = list(Holder::Kavro_Gra, name);
    // Every picture table has 36 rows; row 0 is a heading checked separately below.
    ASSERT_EQ(rows.count(), 36) << name;
    for (int i = 1; i < 36; ++i) {
      const auto it = numbers->find(i);
      EXPECT_EQ(rows.row(i), QString::number(it == numbers->end() ? 0 : it->second)) << name << " row " << i;
    }
  }
  EXPECT_EQ(list(Holder::Kavro_Gra, "Spi_GR(0)").row(0), QStringLiteral(" речник"));
  EXPECT_EQ(list(Holder::Kavro_Gra, "Spi_GR(1)").row(0), QStringLiteral("задача"));
  // ParseFloorNumber reads this heading as 0.
  EXPECT_EQ(list(Holder::Kavro_Gra, "Spi_GR(2)").row(0), QStringLiteral("DRN2"));
  // This is the row the plan test replaces with "2.7".
  EXPECT_EQ(list(Holder::Kavro_Gra, "Spi_GR(3)").row(0), QStringLiteral("0"));
}

TEST_F(BuiltInStore, LessonWindowLists) {
  const RowList& state = list(Holder::Kavro, "List_Ur(1)");
  // Row 0 is descriptive text; row 4 holds "12" and the others "0".
  EXPECT_EQ(state.rows(), (QStringList{QStringLiteral("01 кой термин е избрал,02 Коя задача е избрал, 03 време на задачата"),
                                       "0", "0", "0", "12", "0"}));
  const RowList& working = list(Holder::Kavro, "List_Ur(2)");
  EXPECT_TRUE(working.sorted());
  // The working plan list is sorted and holds only its heading, whose 21 leading blanks sort it
  // before coded rows.
  EXPECT_EQ(working.rows(), QStringList{QString(21, u' ') + QStringLiteral("Оборотен за план на урока - да са подредени")});
  const RowList& service = list(Holder::Kavro, "List_Ur(3)");
  ASSERT_EQ(service.count(), 15);
  for (int i = 0; i < 15; ++i) {
    // Of the 15 service rows only three are set: row 1, the version "96" in row 3 and the date in
    // row 10 that the caption shows.
    const QString expected = i == 1 ? QStringLiteral("pr") : i == 3 ? QStringLiteral("96")
                             : i == 10 ? QStringLiteral("2009/10/28") : QString();
    EXPECT_EQ(service.row(i), expected) << i;
  }
  EXPECT_EQ(list(Holder::Kavro_Dis, "Plan_Kavro(0)").rows(),
            (QStringList{QStringLiteral("Работа с матрици"), QStringLiteral("001 1. Определение"),
                         QStringLiteral("002 2. Видове матрици"), QStringLiteral("003 3. Основни операции с матрици")}));
  QStringList sizes;
  // 16 sizes, 10 to 40 in steps of 2, the count the focus window's font list shows.
  for (int s = 10; s <= 40; s += 2) sizes << QString::number(s);
  EXPECT_EQ(list(Holder::Kavro_Zad, "List_Font").rows(), sizes);
}

TEST_F(BuiltInStore, TasksWindowListsAndFlags) {
  const RowList& look = list(Holder::Kavro_n, "List_Un(2)");
  EXPECT_EQ(look.rows(), (QStringList{QStringLiteral("всичко това е за управление на цветове"), "Times New Roman", "12",
                                      "128", "128", "0", "0", "32768", "0", "128", "0", "8", "8", "0", "0", "192",
                                      "192", "0", "0"}));
  const RowList& answers = list(Holder::Kavro_n, "List_Un(3)");
  // 98 rows: rows 0 to 57 and 94 to 97 hold one blank, rows 58 to 93 are empty.
  ASSERT_EQ(answers.count(), 98);
  for (int i = 0; i < 98; ++i) {
    EXPECT_EQ(answers.row(i), (i <= 57 || i >= 94) ? QStringLiteral(" ") : QString()) << i;
  }
  const RowList& tasksFlags = list(Holder::Kavro_n, "List_Un(4)");
  // 99 rows: two text rows, then a blank in rows 2 to 58 and 95 to 98, with rows 59 to 94 empty.
  ASSERT_EQ(tasksFlags.count(), 99);
  EXPECT_EQ(tasksFlags.row(0), QStringLiteral(" Ne me pipaj"));
  EXPECT_EQ(tasksFlags.row(1), QStringLiteral("nastrojki"));
  for (int i = 2; i < 99; ++i) {
    EXPECT_EQ(tasksFlags.row(i), (i <= 58 || i >= 95) ? QStringLiteral(" ") : QString()) << i;
  }
  const RowList& flags = list(Holder::Store, "Otgowori(2)");
  ASSERT_EQ(flags.count(), 39);
  // Rows 1 to 38 start with "0 - ", which ParseLeadingNumber reads as 0.
  for (int k = 1; k < 39; ++k) EXPECT_TRUE(flags.row(k).startsWith(QStringLiteral("0 - "))) << k;
}

TEST_F(BuiltInStore, TableTheLessonDoesNotCarryReadsEmpty) {
  // hasList tells a carried table apart from one that merely reads empty.
  EXPECT_FALSE(store->hasList(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(36)")));
  const LessonStore& readOnly = *store;
  EXPECT_EQ(readOnly.list(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(36)")).row(3), QString());
  EXPECT_EQ(readOnly.list(Holder::Kavro, QStringLiteral("List_Ur(9)")).count(), 0);
  // Writing creates it, and what was written reads back.
  store->list(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(36)")).setRow(2, QStringLiteral("x"));
  // What was written through the pointer reads back through the const reference at the same index.
  EXPECT_EQ(readOnly.list(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(36)")).row(2), QStringLiteral("x"));
  // Indexes 16 and 35 read empty as well: they have no rows.
  EXPECT_EQ(list(Holder::Kavro_Zad, "Uslowie_L(16)").count(), 0);
  EXPECT_EQ(list(Holder::Kavro_Zad, "Uslowie_L(35)").count(), 0);
}

TEST_F(BuiltInStore, RunTimeChangesStayInTheirStore) {
  // The change stays in this fixture's store; a new LoadBuiltIn still gives the built-in "0".
  store->list(Holder::Kavro, QStringLiteral("List_Ur(1)")).setRow(2, QStringLiteral("7"));
  EXPECT_EQ(LessonStore::LoadBuiltIn()->list(Holder::Kavro, QStringLiteral("List_Ur(1)")).row(2), QStringLiteral("0"));
}

}  // namespace
