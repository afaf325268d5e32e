// The lesson texts that can reach a file fit the files' code page: a task's
// statement and the author's solution are written into the answer file
// DRN2_NN.TXT in Windows-1251, so a character the code page lacks would be
// written as '?'.
#include "config/codepage.h"
#include "store/lesson_store.h"
#include "store/parse_number.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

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

}  // namespace
