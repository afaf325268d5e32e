/*
 * Maps the six configuration records to named settings and back, writes the settings as a
 * commented key = value text and parses such text. toRecords and FromRecords fix which record
 * holds which array and number, and toFile and FromFile wrap them with the 600-byte layout. The
 * key tables kNumbers and kArrays drive toText, FromText and AllKeys alike, so a key added there
 * appears in all three in the same order. FromText collects every mistake instead of stopping at
 * the first, then asks CheckAllSettings about the values it stored.
 */
#include "config/config_settings.h"

#include "config/config_validation.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>
#include <set>

namespace {

// Indexed by flag number minus one. The declared size is kConfigValueCount, so the table needs
// exactly one entry per flag or FlagDescription would read a null pointer.
const char* const kFlagDescriptions[kConfigValueCount] = {
    "списъкът на задачите е отключен от началото (иначе след първия запис)",  // 1
    "не се използва",                                               // 2
    "показва се оставащото време на задачата",                      // 3
    "речникът е достъпен",                                          // 4
    "упътване, докато тече времето на задачата",                    // 5
    "решението на автора се показва след края на времето",          // 6
    "меню „Цвят/шрифт“",                                            // 7
    "списък с описание на нивата на трудност",                      // 8
    "„Допълнителен материал“ (информация 1)",                       // 9
    "учебният материал е достъпен",                                 // 10
    "меню „Запис само решение“",                                    // 11
    "отчет с отговорите при изход",                                 // 12
    "лента с оставащото време на точката",                          // 13
    "меню „Допълнително“ (останалите задачи)",                      // 14
    "меню „Запис условие+решение“",                                 // 15
    "„Задачи/Речник“ от началото и след всяка прегледана точка",    // 16
    "планът е достъпен, докато тече времето на точка",              // 17
    "оставащото време на точка се пази при връщане",                // 18
    "лента на плана; „Държавни образователни изисквания“ и „Цел на урока“",  // 19
    "„Продължителност на урока“ и „Междупредметни връзки“",         // 20
    "„Цел на урока“ и „Вътрешно предметни връзки“",                 // 21
    "„Междупредметни връзки“ и „Необходими пособия“",               // 22
    "„Вътрешно предметни връзки“ и „Ход на урока“",                 // 23
    "меню „Фокус“ в двата прозореца",                               // 24
    "въпрос преди задача с повишена трудност",                      // 25
    "списък с описание на типовете решение",                        // 26
    "не се използва", "не се използва", "не се използва", "не се използва",  // 27..30
    "текстовете на задачите са кодирани",                           // 31
    "не се използва", "не се използва", "не се използва", "не се използва",  // 32..35
    "не се използва", "не се използва", "не се използва", "не се използва",  // 36..39
    "не се използва",                                               // 40
};

// A pointer to a member array lets one loop read or write any of the five arrays of a
// ConfigSettings object. A null comment means the block gets no heading line in the text.
struct ArrayKey {
  const char* key;
  const char* comment;
  std::array<std::int16_t, kConfigValueCount> ConfigSettings::*values;
};

// The order here is the order of the blocks in toText and of the keys in AllKeys. Names are
// matched exactly, in lowercase.
const ArrayKey kArrays[] = {
    {"flag", nullptr, &ConfigSettings::flags},
    {"level", "ниво на сложност на задачата (1 обикновена, 2 по-трудна, 3..9 трудна)", &ConfigSettings::levels},
    {"guidance", "секунди до упътването (преди умножаване по нивото)", &ConfigSettings::guidance},
    {"time", "секунди за задачата (преди умножаване по нивото)", &ConfigSettings::times},
    {"point_time", "време за разглеждане на точка от плана: стотни от секундата на знак от текста", &ConfigSettings::pointTimes},
};

struct NumberKey {
  const char* key;
  const char* comment;
  std::int32_t ConfigSettings::*value;
};

// The same scheme for the single 32-bit values. lesson_code is kept apart because its value is
// text, not a number.
const NumberKey kNumbers[] = {
    {"version", "версия × 100 (96 се показва като .96)", &ConfigSettings::version},
    {"release_date", "дата на издаване като число, показва се в заглавието", &ConfigSettings::releaseDate},
    {"tasks", "брой съществуващи задачи", &ConfigSettings::tasks},
    {"offered", "брой задачи в списъка на задачите", &ConfigSettings::offered},
};

}  // namespace

// Flag numbers count from 1. Any k outside 1..40 yields an empty string rather than reading
// outside the table.
QString FlagDescription(int k) {
  if (k < 1 || k > kConfigValueCount) return {};
  return QString::fromUtf8(kFlagDescriptions[k - 1]);
}

// Records 1 to 5 each carry one array, the counts, version and date sit in the Number fields of
// records 1 to 4, and record 6 is written with zero values, zero number and no text.
std::array<ConfigRecord, kConfigRecordCount> ConfigSettings::toRecords() const {
  std::array<ConfigRecord, kConfigRecordCount> r{};
  r[0].values = flags;
  r[0].number = tasks;
  r[1].values = levels;
  r[1].number = offered;
  r[2].values = guidance;
  r[2].number = version;
  r[3].values = times;
  r[3].number = releaseDate;
  // Only record 4 gets text. A code needing more than 15 bytes is refused by encodeText and leaves
  // the field empty, which is why FromText rejects such codes.
  r[3].encodeText(lessonCode);
  r[4].values = pointTimes;
  return r;
}

// Mirrors toRecords field for field. Record 6 is not read, and record 4's text decodes to empty
// when its length byte exceeds 15.
ConfigSettings ConfigSettings::FromRecords(const std::array<ConfigRecord, kConfigRecordCount>& r) {
  ConfigSettings s;
  s.flags = r[0].values;
  s.tasks = r[0].number;
  s.levels = r[1].values;
  s.offered = r[1].number;
  s.guidance = r[2].values;
  s.version = r[2].number;
  s.times = r[3].values;
  s.releaseDate = r[3].number;
  s.lessonCode = r[3].decodeText();
  s.pointTimes = r[4].values;
  return s;
}

QByteArray ConfigSettings::toFile() const {
  QByteArray out;
  for (const ConfigRecord& r : toRecords()) out += r.toBytes();
  return out;
}

// Any size but 600 bytes, an empty array included, yields nothing. No value is range-checked here;
// CheckConfigFile does that.
std::optional<ConfigSettings> ConfigSettings::FromFile(const QByteArray& data) {
  if (data.size() != kConfigFileSize) return std::nullopt;
  std::array<ConfigRecord, kConfigRecordCount> records;
  for (int i = 0; i < kConfigRecordCount; ++i) {
    records[i] = ConfigRecord::FromBytes(data.constData() + i * kConfigRecordSize);
  }
  return FromRecords(records);
}

// Comment lines and lesson_code come first, then the four numbers, then one 40-line block per
// array, such as "time 3 = 120". Each block starts with a blank line and an optional heading. Only
// flag lines get a description of their own.
QString ConfigSettings::toText() const {
  QStringList out;
  out << QStringLiteral("# Настройки на урока (конфигурационен файл %1.UFG)").arg(lessonCode)
      << QStringLiteral("# Ред: ключ = стойност; всичко след # е коментар.") << QString()
      << QStringLiteral("lesson_code = %1  # код на урока").arg(lessonCode);
  for (const NumberKey& k : kNumbers) {
    // this->*k.value reads whichever member the table entry points at.
    out << QStringLiteral("%1 = %2  # %3").arg(QLatin1String(k.key)).arg(this->*k.value).arg(QString::fromUtf8(k.comment));
  }
  for (const ArrayKey& a : kArrays) {
    out << QString();
    if (a.comment) out << QStringLiteral("# %1").arg(QString::fromUtf8(a.comment));
    for (int i = 0; i < kConfigValueCount; ++i) {
      QString line = QStringLiteral("%1 %2 = %3").arg(QLatin1String(a.key)).arg(i + 1).arg((this->*a.values)[i]);
      if (a.values == &ConfigSettings::flags) line += QStringLiteral("  # ") + FlagDescription(i + 1);
      out << line;
    }
  }
  return out.join(u'\n') + u'\n';
}

std::optional<ConfigSettings> ConfigSettings::FromText(const QString& text, QString* error) {
  return FromText(text, LessonFacts::BuiltIn(), error);
}

namespace {

// The first Cyrillic letter of a text, or a null character.
QChar CyrillicLetter(const QString& text) {
  // A key typed with a Cyrillic letter that looks Latin, such as Cyrillic а in "flаg", fails the
  // [a-z_] pattern. Finding that letter lets FromText name it instead of giving only the format
  // message.
  for (const QChar c : text) {
    if (c.script() == QChar::Script_Cyrillic) return c;
  }
  return {};
}

}  // namespace

// Works in two passes. The line loop stores every value that fits its storage type and records
// syntax and storage mistakes; afterwards CheckAllSettings judges the stored values against the
// lesson's rules. Settings start from their defaults, so a refused key keeps its default value but
// still counts as present.
std::optional<ConfigSettings> ConfigSettings::FromText(const QString& text, const LessonFacts& facts,
                                                       QString* error) {
  ConfigSettings s;
  std::map<QString, int> lineOf;  // "flag 3" -> its line
  std::vector<std::pair<int, QString>> mistakes;  // every mistake with its line
  std::set<QString> refused;                       // keys whose value was refused already
  // A refused key is skipped by the rule check after the loop, so the value left in place cannot
  // draw a second message for the same key.
  const auto fail = [&](int line, const QString& key, const QString& why, bool valueRefused = true) {
    mistakes.emplace_back(line, key.isEmpty() ? QStringLiteral("ред %1: %2").arg(line).arg(why)
                                              : QStringLiteral("ред %1, ключ „%2“: %3").arg(line).arg(key, why));
    if (valueRefused && !key.isEmpty()) refused.insert(key);
  };
  // Group 1 is the lowercase name, group 2 the optional number after whitespace, group 3
  // everything after the first equals sign. Comments are cut before matching, so "flag 3 = 1 # x"
  // gives the value 1.
  static const QRegularExpression kLine(QStringLiteral(R"(^([a-z_]+)(?:\s+(\d+))?\s*=\s*(.*)$)"));
  const QStringList lines = text.split(u'\n');
  for (int n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    // Everything from the first # is dropped, so no value, the lesson code included, can contain
    // that character.
    if (const int hash = line.indexOf(u'#'); hash >= 0) line.truncate(hash);
    line = line.trimmed();
    if (line.isEmpty()) continue;
    const auto m = kLine.match(line);
    if (!m.hasMatch()) {
      // The text left of the first equals sign is taken as the intended key for the Cyrillic hint.
      // A line without an equals sign gets the generic format message.
      const QString left = line.section(u'=', 0, 0).trimmed();
      if (const QChar letter = CyrillicLetter(left); line.contains(u'=') && !letter.isNull()) {
        fail(n + 1, {}, QStringLiteral("буквата „%1“ в ключа „%2“ е на кирилица; ключовете се пишат с латински букви")
                            .arg(letter).arg(left));
      } else {
        fail(n + 1, {}, QStringLiteral("очаква се „ключ = стойност“"));
      }
      continue;
    }
    const QString name = m.captured(1);
    const bool indexed = m.capturedLength(2) > 0;
    // The number is normalized through toInt, so "flag 03" and "flag 3" are the same key and the
    // second one is a duplicate. Digits too large for int become 0 and are later refused as
    // outside 1..40.
    const QString key = indexed ? name + u' ' + QString::number(m.captured(2).toInt()) : name;
    const QString value = m.captured(3).trimmed();
    // A repeated key keeps the first line's value. The repeat is reported without marking the key
    // refused, so the rules still check the first value.
    if (const auto seen = lineOf.find(key); seen != lineOf.end()) {
      fail(n + 1, key, QStringLiteral("ключът вече е зададен на ред %1").arg(seen->second), false);
      continue;
    }
    // The line is recorded before the name is known to be valid. An unknown key therefore also
    // counts as seen, and a second line with it is reported as a duplicate.
    lineOf[key] = n + 1;
    if (name == u"lesson_code") {
      if (indexed) {
        fail(n + 1, key, QStringLiteral("ключът е без номер"));
        continue;
      }
      s.lessonCode = value;
      // A scratch record measures the code in the lesson's code page, where the 15-byte limit
      // applies. The too-long code is stored anyway, and refusing it here keeps the later rule
      // check from adding a code mismatch message.
      ConfigRecord probe;
      if (!probe.encodeText(value)) fail(n + 1, key, QStringLiteral("кодът на урока е по-дълъг от 15 знака"));
      continue;
    }
    bool ok = false;
    // The value is parsed here, but ok is read only after the name and index are accepted, so a
    // bad key is reported in preference to a bad value.
    const qlonglong number = value.toLongLong(&ok);
    const auto numberKey = std::find_if(std::begin(kNumbers), std::end(kNumbers),
                                        [&](const NumberKey& k) { return name == QLatin1String(k.key); });
    const bool isNumberKey = numberKey != std::end(kNumbers);
    const auto array = std::find_if(std::begin(kArrays), std::end(kArrays),
                                    [&](const ArrayKey& a) { return name == QLatin1String(a.key); });
    if (!isNumberKey && array == std::end(kArrays)) {
      fail(n + 1, {}, QStringLiteral("непознат ключ „%1“").arg(name));
      continue;
    }
    if (isNumberKey && indexed) {
      fail(n + 1, key, QStringLiteral("ключът е без номер"));
      continue;
    }
    // A missing number gives 0, which fails the 1..40 test; "time = 5", for example, is refused
    // here.
    const int index = indexed ? m.captured(2).toInt() : 0;
    if (!isNumberKey && (index < 1 || index > kConfigValueCount)) {
      fail(n + 1, key, QStringLiteral("номерът трябва да е от 1 до 40"));
      continue;
    }
    if (!ok) {
      fail(n + 1, key, QStringLiteral("„%1“ не е цяло число").arg(value));
      continue;
    }
    // Values beyond what the file can hold are named with the key's own range.
    const bool fits = isNumberKey ? number >= INT32_MIN && number <= INT32_MAX : number >= INT16_MIN && number <= INT16_MAX;
    // For example, "time 3 = 40000" does not fit 16 bits, and CheckSettingsValue supplies the
    // 0..32767 range as the message. The generic text is used only for a name the rules give no
    // range.
    if (!fits) {
      fail(n + 1, key, CheckSettingsValue(name, index, number, facts).value_or(QStringLiteral("стойността е извън границите")));
      continue;
    }
    // Values that fit their storage but break the rules, such as "time 3 = -5", are stored here
    // and reported after the loop.
    if (isNumberKey) {
      s.*numberKey->value = static_cast<std::int32_t>(number);
    } else {
      (s.*array->values)[index - 1] = static_cast<std::int16_t>(number);
    }
  }
  // Only keys that appear in the text are judged. Absent keys are reported once as missing below,
  // and refused keys already have their message.
  for (const SettingsProblem& problem : CheckAllSettings(s, facts)) {
    if (lineOf.count(problem.key) && !refused.count(problem.key)) fail(lineOf[problem.key], problem.key, problem.reason);
  }
  // A stable sort by line puts messages in text order and keeps each line's own messages in the
  // order they arose.
  std::stable_sort(mistakes.begin(), mistakes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList report;
  for (const auto& mistake : mistakes) report << mistake.second;
  QStringList missing;
  for (const QString& key : AllKeys()) {
    if (!lineOf.count(key)) missing << key;
  }
  // Missing keys are summarised in one line. For a text lacking all forty point_time lines, it
  // names point_time 1 and counts 39 more.
  if (!missing.isEmpty()) {
    QString line = QStringLiteral("липсва ключът „%1“").arg(missing.first());
    if (missing.size() > 1) line += QStringLiteral(" (и още %1 ключа)").arg(missing.size() - 1);
    report << line;
  }
  if (!report.isEmpty()) {
    // error may be null when the caller needs only success or failure.
    if (error) *error = report.join(u'\n');
    return std::nullopt;
  }
  return s;
}

// Builds 1 + 4 + 5 × 40 = 205 keys in toText's order. FromText uses this list to find absent keys.
QStringList ConfigSettings::AllKeys() {
  QStringList keys{QStringLiteral("lesson_code")};
  for (const NumberKey& k : kNumbers) keys << QLatin1String(k.key);
  for (const ArrayKey& a : kArrays) {
    for (int i = 1; i <= kConfigValueCount; ++i) keys << QStringLiteral("%1 %2").arg(QLatin1String(a.key)).arg(i);
  }
  return keys;
}

// Built once, on the first call. Flags 2, 27 to 30 and 32 to 40, whose descriptions mark them
// unused, are in no group. Within a group the numbers are not in numeric order.
const std::vector<FlagGroup>& FlagGroups() {
  static const std::vector<FlagGroup> groups = {
      {QStringLiteral("Учебен материал"), {10, 17, 18, 13, 19, 16, 9, 20, 21, 22, 23}},
      {QStringLiteral("Задачи"), {1, 3, 5, 6, 25, 8, 26, 14, 31}},
      {QStringLiteral("Речник"), {4}},
      {QStringLiteral("Менюта и прозорци"), {7, 24}},
      {QStringLiteral("Записи и отчет"), {11, 15, 12}},
  };
  return groups;
}
