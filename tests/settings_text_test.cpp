// The settings form is strict: each mistake a teacher can make is refused
// with a Bulgarian message naming the line and the key.
#include "config/config_settings.h"
#include "test_platform.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A complete, good settings text with one line replaced (or added at the end).
QString With(const QString& key, const QString& line) {
  // Starts from the default settings and sets every time to 600, so the text is complete and
  // accepted, and EveryMistakeIsListed can count on the exact line "time 4 = 600".
  ConfigSettings s;
  for (int c = 0; c < kConfigValueCount; ++c) s.times[c] = 600;
  QStringList lines = s.toText().split(u'\n');
  // The key is escaped and must be followed by " = ", and QStringList::indexOf with a regular
  // expression needs the whole line to match, so "flag 1" finds "flag 1 = 0" but never "flag 12 =
  // 0".
  const int at = lines.indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral(" = .*")));
  // Key present and a line given: the line replaces it. Key present and a null line: the key is
  // removed, for the missing-key cases. Key absent: the line is added at the end, as for "colour",
  // "words" or "nothing".
  if (at >= 0 && !line.isNull()) lines[at] = line;
  else if (at >= 0) lines.removeAt(at);
  else lines << line;
  return lines.join(u'\n');
}

// The 1-based number of the first line that starts with start, found through an escaped whole-line
// match; it is 0 when no line matches, because indexOf gives -1.
int LineOf(const QString& text, const QString& start) {
  return static_cast<int>(text.split(u'\n').indexOf(QRegularExpression(QRegularExpression::escape(start) + QStringLiteral(".*")))) + 1;
}

// The tasks line is replaced by "tasks = 20", which is the template's own line, so this checks the
// unchanged output of toText; on failure the refusal is printed.
TEST(SettingsText, TheTemplateFormIsAccepted) {
  QString error;
  EXPECT_TRUE(ConfigSettings::FromText(With(QStringLiteral("tasks"), QStringLiteral("tasks = 20")), &error))
      << error.toStdString();
}

TEST(SettingsText, EachMistakeNamesTheLineAndTheKey) {
  // key is the line With looks for. For a key the template lacks, such as "colour" or "flag 41",
  // the line is added at the end instead of replacing one.
  const struct {
    const char* key;
    const char* line;  // nullptr: the line is left out
    const char* reason;
  } cases[] = {
      {"level 7", nullptr, "липсва ключът „level 7“"},
      {"lesson_code", nullptr, "липсва ключът „lesson_code“"},
      {"flag 3", "flag 3 = 2", "ключ „flag 3“: флагът може да е само 0 или 1"},
      {"flag 12", "flag 12 = -1", "ключ „flag 12“: флагът може да е само 0 или 1"},
      {"flag 31", "flag 31 = 1", "ключ „flag 31“: текстовете на задачите на този урок не са кодирани; флаг 31 трябва да е 0"},
      {"tasks", "tasks = 120", "ключ „tasks“: стойността 120 е извън границите 0..99"},
      {"tasks", "tasks = -1", "ключ „tasks“: стойността -1 е извън границите 0..99"},
      {"offered", "offered = 100", "ключ „offered“: стойността 100 е извън границите 0..99"},
      {"level 2", "level 2 = 10", "ключ „level 2“: стойността 10 е извън границите 0..9"},
      {"level 2", "level 2 = -1", "ключ „level 2“: стойността -1 е извън границите 0..9"},
      {"guidance 9", "guidance 9 = -5", "ключ „guidance 9“: стойността -5 е извън границите 0..32767"},
      {"time 3", "time 3 = 40000", "ключ „time 3“: стойността 40000 е извън границите 0..32767"},
      {"time 3", "time 3 = -1", "ключ „time 3“: стойността -1 е извън границите 0..32767"},
      {"point_time 40", "point_time 40 = -1", "ключ „point_time 40“: стойността -1 е извън границите 0..32767"},
      {"version", "version = 3000000000", "ключ „version“: стойността 3000000000 е извън границите -2147483648..2147483647"},
      {"tasks", "tasks = пет", "ключ „tasks“: „пет“ не е цяло число"},
      {"time 1", "time 1 = 10 минути", "ключ „time 1“: „10 минути“ не е цяло число"},
      {"lesson_code", "lesson_code = DRN3", "ключ „lesson_code“: кодът на урока трябва да е „DRN2“"},
      {"lesson_code", "lesson_code = ДРН2-ДРН2-ДРН2-ДРН2", "ключ „lesson_code“: кодът на урока е по-дълъг от 15 знака"},
      {"version", "version 2 = 5", "ключ „version 2“: ключът е без номер"},
      {"colour", "colour = 5", "непознат ключ „colour“"},
      {"words", "just words", "очаква се „ключ = стойност“"},
      {"flag 41", "flag 41 = 1", "ключ „flag 41“: номерът трябва да е от 1 до 40"},
      {"level 4", "level 4 = 70000", "ключ „level 4“: стойността 70000 е извън границите 0..9"},
      {"flag 6", "flag 6 = 40000", "ключ „flag 6“: флагът може да е само 0 или 1"},
      {"colour", "flаg 9 = 1", "буквата „а“ в ключа „flаg 9“ е на кирилица; ключовете се пишат с латински букви"},
  };
  for (const auto& c : cases) {
    const QString text = With(QString::fromUtf8(c.key), c.line ? QString::fromUtf8(c.line) : QString());
    QString error;
    EXPECT_FALSE(ConfigSettings::FromText(text, &error)) << c.key;
    QString want = QString::fromUtf8(c.reason);
    // Only a given line has a number. The separator follows the reason: "ред N, ключ „tasks“: …"
    // for a key's value, but "ред N: очаква се …" for a line with no key. Missing-key reasons have
    // no line at all.
    if (c.line) {
      const QString separator = want.startsWith(QStringLiteral("ключ")) ? QStringLiteral(", ") : QStringLiteral(": ");
      want = QStringLiteral("ред %1").arg(LineOf(text, QString::fromUtf8(c.line))) + separator + want;
    }
    EXPECT_EQ(error.section(u'\n', 0, 0), want) << c.key;  // further lines: the keys left out
  }
}

TEST(SettingsText, ADuplicateKeyNamesBothLines) {
  // "nothing" matches no line, so a second "flag 5 = 1" is added as the last line. Its number is
  // the count of lines, and the earlier number is that of the template's own flag 5 line.
  const QString text = With(QStringLiteral("nothing"), QStringLiteral("flag 5 = 1"));
  QString error;
  EXPECT_FALSE(ConfigSettings::FromText(text, &error));
  EXPECT_EQ(error, QStringLiteral("ред %1, ключ „flag 5“: ключът вече е зададен на ред %2")
                       .arg(text.split(u'\n').size())
                       .arg(LineOf(text, QStringLiteral("flag 5 = "))));
}

TEST(SettingsText, AFileOfFiveLinesIsRefused) {
  QString error;
  // With five keys given, the first key missing is named along with the count of the others, not
  // each of them.
  EXPECT_FALSE(ConfigSettings::FromText(
      QStringLiteral("lesson_code = DRN2\nversion = 96\nrelease_date = 1\ntasks = 20\noffered = 15\n"), &error));
  EXPECT_EQ(error, QStringLiteral("липсва ключът „flag 1“ (и още 199 ключа)"));
}

// A teacher mends a file once: every mistake is named, each on its own line,
// in the order of the lines, with the missing keys last.
TEST(SettingsText, EveryMistakeIsListed) {
  // There are four mistakes: flag 3 out of its range; time 4 set to 40000 (the template has 600);
  // level 2 not a number (the template has 0); and a Cyrillic "а" in tasks, which also leaves the
  // real tasks key missing.
  QString text = With(QStringLiteral("flag 3"), QStringLiteral("flag 3 = 2"));
  text.replace(QStringLiteral("\ntime 4 = 600"), QStringLiteral("\ntime 4 = 40000"))
      .replace(QStringLiteral("\nlevel 2 = 0"), QStringLiteral("\nlevel 2 = две"))
      .replace(QStringLiteral("\ntasks = 20"), QStringLiteral("\ntаsks = 20"));
  QString error;
  EXPECT_FALSE(ConfigSettings::FromText(text, &error));
  // The reported order follows the text. tаsks comes before the flag, level and time lines, and
  // the missing tasks key is reported last, as a fifth line.
  const QStringList lines = error.split(u'\n');
  ASSERT_EQ(lines.size(), 5) << error.toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("буквата „а“ в ключа „tаsks“ е на кирилица"))) << error.toStdString();
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("ключ „flag 3“: флагът може да е само 0 или 1")));
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral("ключ „level 2“: „две“ не е цяло число")));
  EXPECT_TRUE(lines[3].endsWith(QStringLiteral("ключ „time 4“: стойността 40000 е извън границите 0..32767")));
  EXPECT_EQ(lines[4], QStringLiteral("липсва ключът „tasks“"));
}

}  // namespace
