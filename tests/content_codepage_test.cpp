// The lesson texts that can reach a file fit the files' code page: a task's
// statement and the author's solution are written into the answer file
// DRN2_NN.TXT in Windows-1251, so a character the code page lacks would be
// written as '?'.
#include "config/codepage.h"
#include "store/lesson_store.h"
#include "store/parse_number.h"

#include <QElapsedTimer>
#include <QStringDecoder>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The characters of text that Windows-1251 cannot hold, for the failure message.
QString CharactersLostInCodePage(const QString& text) {
  QString lost;
  for (const QChar c : text) {
    if (FromCodePage(ToCodePage(QString(c))) != QString(c) && !lost.contains(c)) lost += c;
  }
  return lost;
}

TEST(ContentCodePage, TaskStatementsAndSolutionsEncodeWithoutLoss) {
  const std::unique_ptr<LessonStore> store = LessonStore::LoadBuiltIn();
  const RowList& statementStart = store->list(Holder::Kavro_Zad, QStringLiteral("Redowe_L(1)"));
  const RowList& solutionStart = store->list(Holder::Kavro_Zad, QStringLiteral("Redowe_L(2)"));
  // Every task the lesson can offer: the task index list has one row per task after its count.
  const int tasks = store->list(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(0)")).count() - 1;
  ASSERT_GE(tasks, 15);
  for (int k = 1; k <= tasks; ++k) {
    const RowList& task = store->list(Holder::Kavro_Zad, QStringLiteral("Uslowie_L(%1)").arg(k));
    // The rows the tasks window puts into the statement and the solution boxes.
    const int first = static_cast<int>(ParseWholeNumber(statementStart.row(k)));
    for (int i = first; i < task.count(); ++i) {
      const QString row = task.row(i);
      EXPECT_EQ(FromCodePage(ToCodePage(row)), row)
          << "task " << k << ", row " << i << ": " << CharactersLostInCodePage(row).toStdString();
    }
  }
}

TEST(ContentCodePage, LossIsNoticed) {
  // The check above relies on the converter replacing what it cannot encode.
  for (const QString& text : {QStringLiteral("1 ≤ n"), QStringLiteral("n²"), QStringLiteral("главния ѝ диагонал"),
                              QStringLiteral("m ≠ n"), QStringLiteral("3 × 4")}) {
    EXPECT_NE(FromCodePage(ToCodePage(text)), text) << text.toStdString();
    EXPECT_FALSE(CharactersLostInCodePage(text).isEmpty()) << text.toStdString();
  }
  const QString fits = QStringLiteral("Ограничения: 1 <= n, m <= 20; „по змийка“ – n·m");
  EXPECT_EQ(FromCodePage(ToCodePage(fits)), fits);
}

#ifndef _WIN32  // Qt's Windows build has no converter of its own for the code page
// The converter's own table (the Windows build has no ICU) is the code page
// as the system's converter knows it, byte for byte.
TEST(CodePage, EveryByteDecodesAsTheSystemConverterDecodesIt) {
  QStringDecoder system("windows-1251");
  ASSERT_TRUE(system.isValid());
  QByteArray all(256, '\0');
  for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
  const QString expected = system.decode(all);
  const QString decoded = FromCodePage(all);
  ASSERT_EQ(decoded.size(), 256);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(decoded[b].unicode(), expected[b].unicode()) << "byte " << b;
  EXPECT_EQ(ToCodePage(decoded), all);
}
#endif

TEST(ContentCodePage, ManyDistinctLostCharactersCostNoMoreThanOneRepeated) {
  // 8,000 distinct CJK characters against one CJK character 8,000 times:
  // both are named, each once; listing the distinct ones must not search
  // the list for every character (medians of interleaved runs).
  QString distinct, repeated;
  for (char16_t c = 0x4E00; c < 0x4E00 + 8000; ++c) {
    distinct += QChar(c);
    repeated += QChar(0x4E00);
  }
  const auto time = [](const QString& text, qsizetype expectLost) {
    QStringList lost;
    QElapsedTimer t;
    t.start();
    ToCodePage(text, &lost);
    const qint64 ns = t.nsecsElapsed();
    EXPECT_EQ(lost.size(), expectLost);
    return ns;
  };
  std::vector<qint64> many, one;
  for (int run = 0; run < 7; ++run) {
    many.push_back(time(distinct, 8000));
    one.push_back(time(repeated, 1));
  }
  std::nth_element(many.begin(), many.begin() + 3, many.end());
  std::nth_element(one.begin(), one.begin() + 3, one.end());
  // Listing 8,000 names costs some 10 times one name; a search of the list
  // for every character costs hundreds of times: 60 leaves room for a busy
  // machine.
  EXPECT_LT(double(many[3]) / double(std::max<qint64>(one[3], 1)), 60.0)
      << "distinct " << many[3] << " ns, repeated " << one[3] << " ns";
}

}  // namespace
