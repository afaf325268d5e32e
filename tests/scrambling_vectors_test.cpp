// Fixed bytes of both scrambling schemes, worked out by hand from their
// documented rules (docs/configuration-file.md; tasks_window/text_scrambling.h),
// so the lesson and every tool that writes these bytes agree on them.
#include "config/codepage.h"
#include "config/config_record.h"
#include "tasks_window/tasks_window.h"
#include "tasks_window/text_scrambling.h"
#include "test_platform.h"

#include <gtest/gtest.h>

namespace {

// Configuration text: byte c (from 1) is the Windows-1251 code XOR (c + 73) mod 211,
// so the keys are 74, 75, 76, ...
struct ConfigTextVector {
  const char* text;
  const char* plainHex;   // Windows-1251
  const char* storedHex;  // TextBytes
};
const ConfigTextVector kConfigTexts[] = {
    // 'D' 44^4a=0e, 'R' 52^4b=19, 'N' 4e^4c=02, '2' 32^4d=7f
    {"DRN2", "44524e32", "0e19027f"},
    // 'У' d3^4a=99, 'р' f0^4b=bb, ... ' ' 20^4e=6e, ... '2' 32^52=60
    {"Урок ДРН2", "d3f0eeea20c4d0cd32", "99bba2a76e8b809c60"},
    // fifteen zero bytes: the key sequence itself, 74 to 88
    {"", "000000000000000000000000000000", "4a4b4c4d4e4f505152535455565758"},
};

TEST(ScramblingVectors, ConfigurationTextBytes) {
  for (const auto& v : kConfigTexts) {
    const QByteArray plain = QByteArray::fromHex(v.plainHex);
    const QByteArray stored = QByteArray::fromHex(v.storedHex);
    QByteArray record(kConfigRecordSize, '\0');
    record[84] = static_cast<char>(stored.size());
    record.replace(85, stored.size(), stored);
    EXPECT_EQ(ToCodePage(ConfigRecord::FromBytes(record.constData()).decodeText()), plain) << v.storedHex;
    if (*v.text) {
      ConfigRecord r;
      ASSERT_TRUE(r.encodeText(QString::fromUtf8(v.text)));
      EXPECT_EQ(r.toBytes().mid(84, 1 + stored.size()), char(stored.size()) + stored) << v.text;
    }
  }
}

// A whole DRN2.UFG put together byte by byte: 20 tasks, 15 offered, flag 1
// set, lesson code "DRN2" in record 4. The lesson accepts it as its own.
TEST(ScramblingVectors, HandMadeFileIsAcceptedByTheLesson) {
  QByteArray file(kConfigFileSize, '\0');
  file[0] = 1;          // record 1, Values 0: flag 1
  file[80] = 20;        // record 1, Number: tasks
  file[100 + 80] = 15;  // record 2, Number: offered
  for (int c = 0; c < 20; ++c) {
    file[100 + 2 * c] = 1;                                     // level 1
    file[300 + 2 * c] = 60;                                    // time base 60
  }
  file[300 + 84] = 4;  // record 4 text: "DRN2" scrambled
  file.replace(300 + 85, 4, QByteArray::fromHex("0e19027f"));
  for (int p = 0; p < 3; ++p) file[400 + 2 * p] = 1;  // viewing time per character
  LessonFixture f;
  f.writeFile(QStringLiteral("DRN2.UFG"), file);
  Lesson& lesson = f.start();
  EXPECT_EQ(f.platform.shownFirstLines(), std::vector<QString>{});
  EXPECT_EQ(lesson.store().list(Holder::Kavro, QStringLiteral("List_Ur(3)")).row(1), QStringLiteral("DRN2"));
  EXPECT_TRUE(lesson.tasksWindow().List_Un[1].enabled());
  EXPECT_EQ(lesson.tasksWindow().List_Un[1].count(), 15);
}

// Task texts: the stored form is a leading character followed by the reverse
// of the plain text's Windows-1251 bytes, byte i (from 1) XORed with
// (i mod 29) + 131, so the keys are 132, 133, ..., 159, 131, 132, ...
struct TaskTextVector {
  const char* plain;
  const char* storedHex;  // Windows-1251, the leading character first
};
const TaskTextVector kTaskTexts[] = {
    // 'x', then 'а' e0^85=65 'e', 'Д' c4^84=40 '@'
    {"Да", "786540"},
    // 31 times 'a' (61) after 'Я': keys run 132..159, wrap to 131 at i = 29
    {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
     "dfe4e5e2fefffcfdfafbf8f9f6f7f4f5f2f3f0f1eeefecedeaebe8e9e6e7e4e5"},
    {"for (i = 0; i < n; i++)", "20b3b2b3feb6aefab3aeb1f9afb5bdacb6aae0a0a7f4eae2"},
    // only the leading character: the empty text
    {"", "41"},
};

TEST(ScramblingVectors, TaskTextBytes) {
  for (const auto& v : kTaskTexts) {
    const QString stored = FromCodePage(QByteArray::fromHex(v.storedHex));
    const QString plain = QString::fromUtf8(v.plain);
    EXPECT_EQ(UnscrambleText(stored), plain) << v.storedHex;
    EXPECT_EQ(ScrambleText(plain, stored.at(0)), stored) << v.plain;
  }
}

TEST(ScramblingVectors, TasksWindowDecodesOnlyWithFlag31) {
  for (bool scrambled : {false, true}) {
    LessonFixture f;
    f.writeConfig(scrambled ? std::vector<int>{1, 31} : std::vector<int>{1});
    Lesson& lesson = f.start();
    const QString stored = FromCodePage(QByteArray::fromHex("786540"));
    EXPECT_EQ(lesson.tasksWindow().Fn_Decrypt(stored), scrambled ? QStringLiteral("Да") : stored);
  }
}

}  // namespace
