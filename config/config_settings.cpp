#include "config/config_settings.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const char* const kFlagDescriptions[kConfigValueCount] = {
    "списък на задачите е достъпен",              // 1
    "не се използва",                             // 2
    "показва се оставащото време на задачата",    // 3
    "речникът е достъпен",                        // 4
    "допълнително упътване по време на задачата", // 5
    "решение на автора след края на времето",     // 6
    "меню Цвят/шрифт",                            // 7
    "описание на нивата на сложност",             // 8
    "Допълнителен материал",                      // 9
    "учебният материал е достъпен",               // 10
    "Запис само решение",                         // 11
    "отчет с отговорите при изход",               // 12
    "лента за времето на точката",                // 13
    "меню Допълнително",                          // 14
    "Запис условие+решение",                      // 15
    "Задачи/Речник след всяка прегледана точка",  // 16
    "планът е достъпен, докато тече времето",     // 17
    "оставащото време на точката се пази",        // 18
    "лента на плана; информация 3 и 5",           // 19
    "информация 4 и 6",                           // 20
    "информация 5 и 7",                           // 21
    "информация 6 и 8",                           // 22
    "информация 7 и 9",                           // 23
    "меню Фокус в двата прозореца",               // 24
    "въпрос преди по-трудна задача",              // 25
    "описание на типовете решение",               // 26
    "не се използва", "не се използва", "не се използва", "не се използва",  // 27..30
    "текстовете на задачите са шифровани",        // 31
    "не се използва", "не се използва", "не се използва", "не се използва",  // 32..35
    "не се използва", "не се използва", "не се използва", "не се използва",  // 36..39
    "не се използва",                             // 40
};

struct ArrayKey {
  const char* key;
  const char* comment;
  std::array<std::int16_t, kConfigValueCount> ConfigSettings::*values;
};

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

const NumberKey kNumbers[] = {
    {"version", "версия × 100 (96 се показва като .96)", &ConfigSettings::version},
    {"release_date", "дата на издаване като число, показва се в заглавието", &ConfigSettings::releaseDate},
    {"tasks", "брой съществуващи задачи", &ConfigSettings::tasks},
    {"offered", "брой задачи в списъка на задачите", &ConfigSettings::offered},
};

}  // namespace

QString FlagDescription(int k) {
  if (k < 1 || k > kConfigValueCount) return {};
  return QString::fromUtf8(kFlagDescriptions[k - 1]);
}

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
  r[3].encodeText(lessonCode);
  r[4].values = pointTimes;
  return r;
}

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

std::optional<ConfigSettings> ConfigSettings::FromFile(const QByteArray& data) {
  if (data.size() != kConfigFileSize) return std::nullopt;
  std::array<ConfigRecord, kConfigRecordCount> records;
  for (int i = 0; i < kConfigRecordCount; ++i) {
    records[i] = ConfigRecord::FromBytes(data.constData() + i * kConfigRecordSize);
  }
  return FromRecords(records);
}

QString ConfigSettings::toText() const {
  QStringList out;
  out << QStringLiteral("# Настройки на урока (конфигурационен файл %1.UFG)").arg(lessonCode)
      << QStringLiteral("# Ред: ключ = стойност; всичко след # е коментар.") << QString()
      << QStringLiteral("lesson_code = %1  # код на урока").arg(lessonCode);
  for (const NumberKey& k : kNumbers) {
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
  ConfigSettings s;
  const auto fail = [error](int line, const QString& why) {
    if (error) *error = QStringLiteral("line %1: %2").arg(line).arg(why);
    return std::nullopt;
  };
  static const QRegularExpression kLine(QStringLiteral(R"(^([a-z_]+)(?:\s+(\d+))?\s*=\s*(.*)$)"));
  const QStringList lines = text.split(u'\n');
  for (int n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    if (const int hash = line.indexOf(u'#'); hash >= 0) line.truncate(hash);
    line = line.trimmed();
    if (line.isEmpty()) continue;
    const auto m = kLine.match(line);
    if (!m.hasMatch()) return fail(n + 1, QStringLiteral("expected 'key = value'"));
    const QString key = m.captured(1);
    const QString value = m.captured(3).trimmed();
    if (key == u"lesson_code") {
      if (m.capturedLength(2) > 0) return fail(n + 1, QStringLiteral("lesson_code takes no index"));
      s.lessonCode = value;
      ConfigRecord probe;
      if (!probe.encodeText(value)) return fail(n + 1, QStringLiteral("the lesson code is longer than 15 bytes"));
      continue;
    }
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) return fail(n + 1, QStringLiteral("'%1' is not a whole number").arg(value));
    bool known = false;
    for (const NumberKey& k : kNumbers) {
      if (key != QLatin1String(k.key)) continue;
      if (m.capturedLength(2) > 0) return fail(n + 1, key + QStringLiteral(" takes no index"));
      if (number < INT32_MIN || number > INT32_MAX) return fail(n + 1, QStringLiteral("value out of the 32-bit range"));
      s.*k.value = static_cast<std::int32_t>(number);
      known = true;
    }
    for (const ArrayKey& a : kArrays) {
      if (key != QLatin1String(a.key)) continue;
      const int index = m.captured(2).toInt();
      if (index < 1 || index > kConfigValueCount) return fail(n + 1, key + QStringLiteral(" needs an index from 1 to 40"));
      if (number < INT16_MIN || number > INT16_MAX) return fail(n + 1, QStringLiteral("value out of the 16-bit range"));
      (s.*a.values)[index - 1] = static_cast<std::int16_t>(number);
      known = true;
    }
    if (!known) return fail(n + 1, QStringLiteral("unknown key '%1'").arg(key));
  }
  return s;
}
