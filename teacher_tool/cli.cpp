#include "teacher_tool/cli.h"
#include "teacher_tool/console.h"
#ifdef _WIN32
#include "packaging/windows/lesson_folder.h"
#endif
#include "teacher_tool/class_view/class_cli.h"

#include "config/config_validation.h"
#include "config/drive_type.h"
#include "config/file_services.h"
#include "lesson_window/version_text.h"
#include "messages/message_catalogue.h"
#include "store/lesson_store.h"
#include "store/parse_number.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

void Out(FILE* to, const QString& text) { WriteText(to, text); }

int Fail(const QString& message) {
  Out(stderr, QStringLiteral("drn2-config: ") + message + u'\n');
  return 1;
}

// What stands at a path, examined without opening it (a FIFO would block).
QString NotARegularFile(const QString& path) {
#ifdef Q_OS_UNIX
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return QStringLiteral("папка");
  if (S_ISFIFO(st.st_mode)) return QStringLiteral("именуван канал (FIFO)");
  if (S_ISCHR(st.st_mode)) return QStringLiteral("символно устройство");
  if (S_ISBLK(st.st_mode)) return QStringLiteral("блоково устройство");
  if (S_ISSOCK(st.st_mode)) return QStringLiteral("сокет");
  return QStringLiteral("специален файл");
#else
  const QFileInfo info(path);
  if (!info.exists() || info.isFile()) return {};
  return info.isDir() ? QStringLiteral("папка") : QStringLiteral("специален файл");
#endif
}

// A regular file of at most `limit` bytes, read whole; otherwise nothing,
// with the reason in `why`. The size is checked before anything is read.
std::optional<QByteArray> ReadFile(const QString& path, qint64 limit, QString* why) {
  *why = NotAFileReason(path);
  if (!why->isEmpty()) return std::nullopt;
  const QFileInfo info(path);
  if (info.size() > limit) {
    *why = QStringLiteral("файлът е %1 байта, а трябва да е най-много %2").arg(info.size()).arg(limit);
    return std::nullopt;
  }
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    *why = QStringLiteral("файлът не може да бъде прочетен");
    return std::nullopt;
  }
  QByteArray data = in.read(limit + 1);
  if (in.error() != QFileDevice::NoError || data.size() > limit) {
    *why = QStringLiteral("файлът не може да бъде прочетен");
    return std::nullopt;
  }
  return data;
}

int Write(const QString& settingsPath, const QString& outputPath) {
  QString why;
  const auto text = ReadFile(settingsPath, kMaxSettingsTextSize, &why);
  if (!text) return Fail(QStringLiteral("файлът с настройки %1 не може да бъде прочетен: %2").arg(settingsPath, why));
  QString error;
  const auto settings = ConfigSettings::FromText(QString::fromUtf8(*text), &error);
  if (!settings) {
    for (const QString& mistake : error.split(u'\n')) Fail(settingsPath + QStringLiteral(", ") + mistake);
    return Fail(QStringLiteral("нищо не е записано"));
  }
  if (const QString failed = WriteFileForTeacher(outputPath, settings->toFile()); !failed.isEmpty()) return Fail(failed);
  return 0;
}

int Print(const QString& path) {
  const auto refuse = [&](const QString& why) {
    return Fail(QStringLiteral("%1 не е конфигурационен файл от 600 байта: %2").arg(path, why));
  };
  if (const QFileInfo info(path); info.isFile() && info.size() != kConfigFileSize) {
    return refuse(QStringLiteral("файлът е %1 байта").arg(info.size()));
  }
  QString why;
  const auto data = ReadFile(path, kConfigFileSize, &why);
  if (!data || data->size() != kConfigFileSize) {
    return refuse(data ? QStringLiteral("файлът е %1 байта").arg(data->size()) : why);
  }
  Out(stdout, ConfigSettings::FromFile(*data)->toText());
  return 0;
}

int Check(const QString& path) {
  const CheckResult result = CheckConfiguration(path);
  Out(stdout, result.text + u'\n');
  return result.message == 0 ? 0 : 1;
}

QString Yes(bool on) { return on ? QStringLiteral("да") : QStringLiteral("не"); }

}  // namespace

int PrintUsage(bool asked) {
  Out(asked ? stdout : stderr, QStringLiteral(
      "Употреба:\n"
      "  drn2-config                       режим Настройка (прозорец; нужен е дисплей)\n"
      "  drn2-config write НАСТРОЙКИ UFG   записва UFG (600 байта) от текстовия файл НАСТРОЙКИ\n"
      "  drn2-config print UFG             извежда UFG в текстов вид\n"
      "  drn2-config template              извежда вградените настройки на урока\n"
      "  drn2-config check UFG             какво ще направи урокът с този файл\n"
      "  drn2-config help                  тази помощ (също -h, --help)\n"
      "  drn2-config class …               работите на класа (drn2-config class за подробности)\n"
      "Изход: 0 готово, 1 отказано (причината е изведена, нищо не е записано), 2 грешна употреба.\n"));
  return asked ? 0 : 2;
}

ConfigSettings BuiltInSettings() {
  const auto store = LessonStore::LoadBuiltIn();
  const auto list = [&](Holder h, const char* table) -> const RowList& { return store->list(h, QLatin1String(table)); };
  ConfigSettings s;
  s.lessonCode = LessonFacts::BuiltIn().lessonCode;
  const RowList& taskIndex = list(Holder::Kavro_Zad, "Uslowie_L(0)");
  s.tasks = taskIndex.count() - 1;
  s.offered = static_cast<std::int32_t>(ParseWholeNumber(taskIndex.row(0)));
  s.version = static_cast<std::int32_t>(ParseWholeNumber(list(Holder::Kavro, "List_Ur(3)").row(3)));
  s.releaseDate = list(Holder::Kavro, "List_Ur(3)").row(10).remove(u'/').toInt();
  for (int c = 0; c < kConfigValueCount; ++c) {
    s.levels[c] = static_cast<std::int16_t>(ParseWholeNumber(list(Holder::Kavro_Glos, "Wremena(4)").row(c + 1)));
    s.guidance[c] = static_cast<std::int16_t>(ParseWholeNumber(list(Holder::Kavro_Glos, "Wremena(0)").row(c + 1)));
    s.times[c] = static_cast<std::int16_t>(ParseWholeNumber(list(Holder::Kavro_Glos, "Wremena(1)").row(c + 1)));
    s.pointTimes[c] = 5;
  }
  return s;
}

QString ClockText(double seconds) {
  const auto total = static_cast<qint64>(seconds < 0 ? 0 : seconds);
  const qint64 h = total / 3600, m = total / 60 % 60, s = total % 60;
  if (h > 0) return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

QString CaptionVersionText(const ConfigSettings& s) {
  return QStringLiteral("  Версия %1 от %2").arg(VersionText(s.version)).arg(s.releaseDate);
}

QStringList DescribeSettings(const ConfigSettings& s, const LessonFacts& facts) {
  QStringList out;
  const auto flag = [&](int k) { return s.flags[k - 1] % 2 == 1; };
  const int tasks = std::min(s.tasks, facts.tasks);
  out << QStringLiteral("Урокът ще използва файла.")
      << QStringLiteral("Задачи: %1 съществуват, %2 в списъка на задачите").arg(tasks).arg(s.offered);
  if (s.offered > tasks) out << QStringLiteral("  %1 празни реда в края на списъка на задачите").arg(s.offered - tasks);
  QStringList open, closed;
  for (const FlagGroup& group : FlagGroups()) {
    for (const int k : group.flags) {
      if (k == kEncodedTextsFlag) continue;
      (flag(k) ? open : closed) << QStringLiteral("  флаг %1: %2").arg(k).arg(FlagDescription(k));
    }
  }
  out << QStringLiteral("Разрешено:") << open << QStringLiteral("Забранено:") << closed;
  if (!flag(6) && tasks >= 1 && s.offered >= 1) {
    out << QStringLiteral("Задача 1 е решен пример: решението ѝ се показва в края на времето ѝ (след %1) и при забранен флаг 6.")
               .arg(ClockText(TaskLevelFactor(s.levels[0] % 10) * s.times[0]));
  }
  if (flag(kEncodedTextsFlag)) {
    out << QStringLiteral("Внимание: флаг 31 е вдигнат, а текстовете на задачите на този урок не са кодирани;"
                          " ученикът ще вижда неразбираеми условия.");
  }
  out << QStringLiteral("Задача  ниво  упътване след  време за работа");
  for (int c = 0; c < tasks && c < kConfigValueCount; ++c) {
    const double factor = TaskLevelFactor(s.levels[c] % 10);
    out << QStringLiteral("  %1  %2  %3  %4")
               .arg(c + 1, 2).arg(s.levels[c] % 10, 4)
               .arg(ClockText(factor * s.guidance[c]), 13).arg(ClockText(factor * s.times[c]), 15);
  }
  for (int c = 0; c < static_cast<int>(facts.pointLengths.size()) && c < kConfigValueCount; ++c) {
    out << QStringLiteral("Точка %1 от плана: %2 s за разглеждане").arg(c + 1).arg(
        DecimalText(PointSeconds(facts.pointLengths[c], s.pointTimes[c])));
  }
  out << QStringLiteral("Заглавие: „…%1“").arg(CaptionVersionText(s));
  out << QStringLiteral("Отчет с отговорите при изход: %1").arg(Yes(flag(12)));
  return out;
}

QString LessonFolderText(const QString& folder, bool reportWanted) {
  const QString where = QDir::toNativeSeparators(QDir(folder).absolutePath());
#ifdef _WIN32
  if (QDir(folder) == QFileInfo(InstalledPlaces().classFile).absoluteDir()) {
    return QStringLiteral("Това са настройките на класа в %1: урокът от менюто „Старт“ ги копира в папката на урока на "
                          "всеки ученик; дали урокът записва там, казва drn2-config check ПАПКА-НА-УЧЕНИКА\\DRN2.UFG.")
        .arg(where);
  }
#endif
  if (QDir::cleanPath(QDir(folder).absolutePath()).endsWith(QStringLiteral("/etc/drn2"))) {
    return QStringLiteral("Това са настройките на класа в %1: drn2-start ги копира в папката на урока на всеки ученик; "
                          "дали урокът записва там, казва drn2-config check ПАПКА-НА-УЧЕНИКА/DRN2.UFG.").arg(where);
  }
  const std::uint8_t drive = DriveTypeOf(folder);
  if (DriveTakesFiles(drive)) {
    return QStringLiteral("Урок, стартиран в папка %1, записва там файловете с отговорите%2.")
        .arg(where, reportWanted ? QStringLiteral(" и отчета") : QString());
  }
  return QStringLiteral("Урок, стартиран в папка %1, не записва нищо там – %2 Ученикът е предупреден при стартиране%3.")
      .arg(where, DriveRefusalText(drive), reportWanted ? QStringLiteral(" и при изход") : QString());
}

CheckResult CheckConfiguration(const QString& path) {
  const auto box = [](int code, const QString& reason) {
    QString text = QStringLiteral("Съобщение %1:\n").arg(code) + LessonMessageBox(code).text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!reason.isEmpty()) text += QStringLiteral("\nПричина: ") + reason;
    return CheckResult{code, text};
  };
  const LessonFacts& facts = LessonFacts::BuiltIn();
  // The lesson takes only a regular file for its configuration file.
  if (const QString kind = NotARegularFile(path); !kind.isEmpty()) {
    return box(LessonMessage::kConfigMissing, QStringLiteral("на това място има %1, а не файл").arg(kind));
  }
  const QFileInfo info(path);
  if (!info.exists()) return box(LessonMessage::kConfigMissing, QStringLiteral("няма такъв файл"));
  if (const qint64 size = info.size(); size != kConfigFileSize) {
    return box(LessonMessage::kConfigInvalid, QStringLiteral("файлът е %1 байта, а трябва да е точно %2").arg(size).arg(kConfigFileSize));
  }
  QString why;
  const auto data = ReadFile(path, kConfigFileSize, &why);
  if (!data) return box(LessonMessage::kConfigUnreadable, QStringLiteral("файлът не може да бъде прочетен"));
  if (const auto problem = CheckConfigFile(*data, facts)) return box(problem->message, problem->reason);
  const ConfigSettings settings = *ConfigSettings::FromFile(*data);
  const QStringList lines = DescribeSettings(settings, facts)
                            << LessonFolderText(QFileInfo(path).absolutePath(), settings.flags[11] % 2 == 1);
  return CheckResult{0, lines.join(u'\n')};
}

QString NotAFileReason(const QString& path) {
  if (const QString kind = NotARegularFile(path); !kind.isEmpty()) {
    return QStringLiteral("това е %1, а не обикновен файл").arg(kind);
  }
  if (!QFileInfo::exists(path)) return QStringLiteral("няма такъв файл");
  return {};
}

QString MissingFolderText(const QString& filePath) {
  const QString folder = QFileInfo(filePath).absolutePath();
  if (QFileInfo(folder).isDir()) return {};
  return QStringLiteral("папката %1 не съществува.").arg(QDir::toNativeSeparators(folder));
}

QString WriteFileForTeacher(const QString& path, const QByteArray& bytes) {
  QString why = MissingFolderText(path);
  WriteFailure failure = WriteFailure::None;
  if (why.isEmpty() && !WriteWholeFile(path, bytes, &failure)) why = WriteFailureText(failure);
  return why.isEmpty() ? QString() : QStringLiteral("%1 не може да бъде записан: %2").arg(path, why);
}

QString DecimalText(double value) { return QString::number(value).replace(u'.', u','); }

int RunCommandLine(const QStringList& args) {
  const QString verb = args.value(0);
  if (verb == u"class") return RunClassCommand(args.mid(1));
  if (args.size() == 1 && (verb == u"help" || verb == u"-h" || verb == u"--help")) return PrintUsage(true);
  if (args.size() == 3 && verb == u"write") return Write(args[1], args[2]);
  if (args.size() == 2 && verb == u"print") return Print(args[1]);
  if (args.size() == 2 && verb == u"check") return Check(args[1]);
  if (args.size() == 1 && verb == u"template") {
    Out(stdout, BuiltInSettings().toText());
    return 0;
  }
  return PrintUsage(false);
}
