// The lesson's content: every table holds its final content with the counts,
// rows and roles the windows rely on.
#include "store/lesson_store.h"
#include "store/parse_number.h"

#include "test_platform.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>

namespace {

// Each test loads its own built-in store. task(k) is the row list Uslowie_L(k) of Kavro_Zad.
class LessonContent : public testing::Test {
 protected:
  std::unique_ptr<LessonStore> store = LessonStore::LoadBuiltIn();
  QString text(Holder h, const char* field, int i) const { return store->text(h, QLatin1String(field), i); }
  const RowList& task(int k) const { return store->list(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(%1)").arg(k)); }
};

TEST_F(LessonContent, PlanPointTextsBeginWithTheirHeadings) {
  // Each entry gives the field, its exact first line and a rough length. The length must lie
  // within 25% either way: 900 allows 676 to 1124 characters.
  const struct {
    int field;
    const char* heading;
    int approxLength;
  } points[] = {{1, "      1. Определение", 900}, {2, "      2. Видове матрици", 2100},
                {3, "      3. Основни операции с матрици", 2900}};
  for (const auto& p : points) {
    const QString t = text(Holder::Kavro_Dis, "Podtochki", p.field);
    // Cutting at the first CR LF gives the heading line.
    EXPECT_EQ(t.section(QStringLiteral("\r\n"), 0, 0), QString::fromUtf8(p.heading));
    EXPECT_GT(t.size(), p.approxLength * 0.75) << p.field;
    EXPECT_LT(t.size(), p.approxLength * 1.25) << p.field;
  }
  // Field 0 is a one-line note, and fields 4 to 23 must stay empty.
  const QString note = text(Holder::Kavro_Dis, "Podtochki", 0);
  EXPECT_FALSE(note.isEmpty());
  EXPECT_FALSE(note.contains(u'\n'));
  for (int i = 4; i <= 23; ++i) EXPECT_TRUE(text(Holder::Kavro_Dis, "Podtochki", i).isEmpty()) << i;
}

TEST_F(LessonContent, LessonInformationFillsEveryMenuItem) {
  // Item 0 is empty and items 1 to 9 are filled. Item 3 (the curriculum) is over 9000 characters,
  // and items 1 and 9 hold 1001 to 1699.
  EXPECT_TRUE(text(Holder::Kavro_Dis, "Dopyln_M", 0).isEmpty());
  for (int i = 1; i <= 9; ++i) EXPECT_FALSE(text(Holder::Kavro_Dis, "Dopyln_M", i).isEmpty()) << i;
  EXPECT_GT(text(Holder::Kavro_Dis, "Dopyln_M", 3).size(), 9000);  // the curriculum
  for (int i : {1, 9}) {
    const int size = static_cast<int>(text(Holder::Kavro_Dis, "Dopyln_M", i).size());
    EXPECT_GT(size, 1000) << i;
    EXPECT_LT(size, 1700) << i;
  }
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(text(Holder::Kavro_Dis, "Reklama_Par", i).isEmpty()) << i;
}

TEST_F(LessonContent, GlossaryDefinesEveryTerm) {
  // Entry 0 holds exactly "Text1\r\n", entries 1 to 22 are definitions of 200 to 6500 characters,
  // and entry 23 is empty.
  EXPECT_EQ(text(Holder::Kavro_Glos, "Glos", 0), QStringLiteral("Text1\r\n"));
  for (int i = 1; i <= 22; ++i) {
    const int size = static_cast<int>(text(Holder::Kavro_Glos, "Glos", i).size());
    EXPECT_GE(size, 200) << i;
    EXPECT_LE(size, 6500) << i;
  }
  EXPECT_TRUE(text(Holder::Kavro_Glos, "Glos", 23).isEmpty());
  // Definitions of language constructs carry C++ examples.
  for (int i : {11, 12, 14, 15, 16}) {
    const QString t = text(Holder::Kavro_Glos, "Glos", i);
    EXPECT_TRUE(t.contains(u';')) << i;
  }
}

TEST_F(LessonContent, TasksHaveTheirRowsHintsAndSolutionStarts) {
  // The expected row count of each of tasks 1 to 15, in order.
  const int rows[] = {48, 16, 17, 16, 11, 14, 14, 24, 17, 17, 24, 17, 16, 15, 16};
  // Row k of Redowe_L(1) holds the first statement row of task k, and row k of Redowe_L(2) holds
  // the first solution row. The statement therefore runs from first to last inclusive.
  const RowList& statementStart = store->list(Holder::Kavro_Zad, QStringLiteral("Redowe_L(1)"));
  const RowList& solutionStart = store->list(Holder::Kavro_Zad, QStringLiteral("Redowe_L(2)"));
  for (int k = 1; k <= 15; ++k) {
    const RowList& t = task(k);
    ASSERT_EQ(t.count(), rows[k - 1]) << "task " << k;
    // Row 0 is the hint and row 1 is blank.
    EXPECT_FALSE(t.row(0).trimmed().isEmpty()) << "hint of task " << k;
    EXPECT_TRUE(t.row(1).isEmpty()) << "task " << k;
    const int first = static_cast<int>(ParseWholeNumber(statementStart.row(k)));
    const int last = static_cast<int>(ParseWholeNumber(solutionStart.row(k))) - 1;
    QStringList statement;
    for (int i = first; i <= last; ++i) statement << t.row(i);
    // QStringList::count compares whole rows, so these markers must stand alone on their rows.
    EXPECT_EQ(statement.count(QStringLiteral("Пример:")), 1) << "task " << k;
    EXPECT_EQ(statement.count(QStringLiteral("Изход:")), 1) << "task " << k;
    EXPECT_LT(statement.indexOf(QStringLiteral("Пример:")), statement.indexOf(QStringLiteral("Изход:"))) << k;
    // Every statement has the same parts, in this order, before its example.
    int previous = -1;
    // Each part must start exactly one row, and later than the part before it. The escaped pattern
    // turns the prefix into a literal, so the filter counts the rows that startsWith would match.
    for (const char* part : {"Входни данни: ", "Изходни данни: ", "Ограничения: ", "Пример:"}) {
      const QString start = QString::fromUtf8(part);
      const auto found = std::find_if(statement.cbegin(), statement.cend(),
                                      [&](const QString& row) { return row.startsWith(start); });
      ASSERT_NE(found, statement.cend()) << "task " << k << " has no " << part;
      const int at = static_cast<int>(found - statement.cbegin());
      EXPECT_GT(at, previous) << "task " << k << ": " << part;
      EXPECT_EQ(statement.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(start))).size(), 1)
          << "task " << k << ": " << part;
      previous = at;
    }
    // Tabs are checked in every row, including the hint and the solution.
    for (const QString& row : t.rows()) EXPECT_FALSE(row.contains(u'\t')) << "task " << k;
    // Only task 1 carries the author's solution.
    if (k == 1) {
      // Task 1's solution starts at row 13 and runs 35 rows: 13 + 35 = 48, its whole count. For
      // every other task the solution start lies at or past the end, so it has no solution rows.
      EXPECT_EQ(last + 1, 13);
      EXPECT_EQ(t.count() - (last + 1), 35);
    } else {
      EXPECT_GE(last + 1, t.count()) << "task " << k;
    }
  }
  // Tasks 16 to 35 exist as empty lists.
  for (int k = 16; k <= 35; ++k) EXPECT_EQ(task(k).count(), 0) << k;
}

TEST_F(LessonContent, PicturesHaveTheirSizes) {
  // The start values 10000 and 0 let the first picture set both extremes.
  int minWidth = 10000, maxWidth = 0, minHeight = 10000, maxHeight = 0;
  for (int i = 1; i <= 17; ++i) {
    const Picture* p = store->picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), i);
    ASSERT_NE(p, nullptr) << i;
    minWidth = std::min(minWidth, p->widthPx);
    maxWidth = std::max(maxWidth, p->widthPx);
    minHeight = std::min(minHeight, p->heightPx);
    maxHeight = std::max(maxHeight, p->heightPx);
  }
  EXPECT_EQ(minWidth, 169);
  EXPECT_EQ(maxWidth, 606);
  EXPECT_EQ(minHeight, 168);
  EXPECT_EQ(maxHeight, 463);
  // Grafika_G ends at 17, and Grafika_W holds only index 2.
  EXPECT_EQ(store->picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), 18), nullptr);
  EXPECT_EQ(store->picture(Holder::Kavro_Gra, QStringLiteral("Grafika_W"), 1), nullptr);
  EXPECT_EQ(store->picture(Holder::Kavro_Gra, QStringLiteral("Grafika_W"), 3), nullptr);
  const Picture* sponsor = store->picture(Holder::Kavro_Gra, QStringLiteral("Grafika_W"), 2);
  ASSERT_NE(sponsor, nullptr);
  EXPECT_EQ(sponsor->widthPx, 181);
  EXPECT_EQ(sponsor->heightPx, 194);
}

TEST_F(LessonContent, EveryPictureNumberNamesAPicture) {
  for (int list = 0; list <= 3; ++list) {
    const RowList& numbers = store->list(Holder::Kavro_Gra, QStringLiteral("Spi_GR(%1)").arg(list));
    // Row 0 of list 2 is skipped. Numbers are rounded down, and those below 1 name no picture.
    for (int i = (list == 2 ? 1 : 0); i < numbers.count(); ++i) {
      const int n = static_cast<int>(ParseFloorNumber(numbers.row(i)));
      if (n >= 1) {
        EXPECT_NE(store->picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), n), nullptr) << list << ":" << i;
      }
    }
  }
}

TEST_F(LessonContent, EveryPictureSaysWhatItShows) {
  for (const auto& [name, last] : {std::pair{"Grafika_G", 18}, std::pair{"Grafika_W", 3}}) {
    for (int i = 1; i <= last; ++i) {
      // Indexes without a picture are skipped, so only existing pictures need captions.
      if (const Picture* p = store->picture(Holder::Kavro_Gra, QLatin1String(name), i)) {
        EXPECT_FALSE(p->caption.isEmpty()) << name << " " << i;
      }
    }
  }
  EXPECT_EQ(store->picture(Holder::Kavro_Gra, QStringLiteral("Grafika_G"), 14)->caption, QStringLiteral("Метод на Гаус"));
}

// The tasks ask for numbers separated by single blanks, so the lesson's own
// printing code writes the blank before every number but the first rather
// than after every number.
TEST_F(LessonContent, PrintingCodeLeavesNoBlankAtTheEndOfALine) {
  // The pattern finds a cout statement whose last insertion is a blank string or blank character.
  // It matches `cout << a[i] << " ";` but not `cout << " " << a[i];`, and it never crosses a
  // semicolon or a line end.
  const QRegularExpression blankAfterNumber(QStringLiteral("cout << [^;\\r\\n]*<< (\" \"|' ');"));
  const struct {
    Holder holder;
    const char* field;
    int last;
  } fields[] = {{Holder::Kavro_Dis, "Podtochki", 23}, {Holder::Kavro_Dis, "Dopyln_M", 9},
                {Holder::Kavro_Glos, "Glos", 23}};
  for (const auto& f : fields) {
    // Every index is scanned, including those that must be empty.
    for (int i = 0; i <= f.last; ++i) {
      const QRegularExpressionMatch m = blankAfterNumber.match(text(f.holder, f.field, i));
      EXPECT_FALSE(m.hasMatch()) << f.field << i << ": " << m.captured().toStdString();
    }
  }
}

TEST_F(LessonContent, TextsUseNoTabs) {
  const struct {
    Holder holder;
    const char* field;
    int last;
  } fields[] = {{Holder::Kavro_Dis, "Podtochki", 23}, {Holder::Kavro_Dis, "Dopyln_M", 9},
                {Holder::Kavro_Dis, "Reklama_Par", 3}, {Holder::Kavro_Glos, "Glos", 23}};
  for (const auto& f : fields) {
    for (int i = 0; i <= f.last; ++i) {
      const QString t = text(f.holder, f.field, i);
      EXPECT_FALSE(t.contains(u'\t')) << f.field << i;
      EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("[^\\r]\\n")))) << f.field << i;  // CR LF only
    }
  }
}

}  // namespace
