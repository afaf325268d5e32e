/*
 * Implements the drn2-config command line. RunCommandLine dispatches on the first argument to
 * write, print, check, template, help or the class subcommand; any other shape prints the usage
 * and gives exit code 2. The commands read configuration files with ReadBoundedFile and
 * ConfigSettings and write them with WriteFileForTeacher. Results go to stdout, and refusals go to
 * stderr with exit code 1. CheckConfiguration walks a file through the same tests the lesson makes
 * and returns the lesson's message number and text, or a description of the settings when the file
 * is accepted.
 */
#include "teacher_tool/cli.h"
#include "teacher_tool/console.h"
#include "teacher_tool/class_settings_place.h"
#include "teacher_tool/class_view/class_cli.h"
#include "teacher_tool/teacher_files.h"
#include "teacher_tool/text_formats.h"

#include "config/config_validation.h"
#include "config/drive_type.h"
#include "config/file_services.h"
#include "lesson_window/version_text.h"
#include "messages/message_catalogue.h"
#include "store/lesson_store.h"
#include "store/parse_number.h"
#include "store/tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

namespace {

void Out(FILE* to, const QString& text) { WriteText(to, text); }

// Returns 1 so that callers can return the call itself as the exit code.
int Fail(const QString& message) {
  Out(stderr, QStringLiteral("drn2-config: ") + message + u'\n');
  return 1;
}

// Reads at most kMaxSettingsTextSize bytes of settings text and writes the binary file only if the
// whole text parses. On a parse error, each line of the error is printed as its own line, followed
// by a final notice that nothing was written.
int Write(const QString& settingsPath, const QString& outputPath) {
  QString why;
  const auto text = ReadBoundedFile(settingsPath, kMaxSettingsTextSize, &why);
  const QString shown = QDir::toNativeSeparators(settingsPath);
  if (!text) return Fail(QStringLiteral("файлът с настройки %1 не може да бъде прочетен: %2").arg(shown, why));
  QString error;
  const auto settings = ConfigSettings::FromText(QString::fromUtf8(*text), &error);
  if (!settings) {
    for (const QString& mistake : error.split(u'\n')) Fail(shown + QStringLiteral(", ") + mistake);
    return Fail(QStringLiteral("нищо не е записано"));
  }
  if (const QString failed = WriteFileForTeacher(outputPath, settings->toFile()); !failed.isEmpty()) return Fail(failed);
  return 0;
}

int Print(const QString& path) {
  const auto refuse = [&](const QString& why) {
    return Fail(QStringLiteral("%1 не е конфигурационен файл от 600 байта: %2").arg(QDir::toNativeSeparators(path), why));
  };
  // A plain file of the wrong size is refused from its size before reading. The size is checked
  // again after reading, for a path that is not a plain file or a file that changed in between.
  // Only exactly kConfigFileSize bytes reach FromFile.
  if (const QFileInfo info(path); info.isFile() && info.size() != kConfigFileSize) {
    return refuse(QStringLiteral("файлът е %1 байта").arg(info.size()));
  }
  QString why;
  const auto data = ReadBoundedFile(path, kConfigFileSize, &why);
  if (!data || data->size() != kConfigFileSize) {
    return refuse(data ? QStringLiteral("файлът е %1 байта").arg(data->size()) : why);
  }
  Out(stdout, ConfigSettings::FromFile(*data)->toText());
  return 0;
}

int Check(const QString& path) {
  const CheckResult result = CheckConfiguration(path);
  Out(stdout, result.text + u'\n');
  // Exit code 0 only for message 0, an accepted file. Any lesson message and the -1 for an
  // unreadable folder give 1.
  return result.message == 0 ? 0 : 1;
}

QString Yes(bool on) { return on ? QStringLiteral("да") : QStringLiteral("не"); }

}  // namespace

// Usage that was asked for goes to stdout with code 0; usage shown for a wrong call goes to stderr
// with code 2, as the text's last line states.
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
  const auto list = [&](const ListName& table) -> const RowList& { return store->list(table); };
  ConfigSettings s;
  s.lessonCode = LessonFacts::BuiltIn().lessonCode;
  const RowList& taskIndex = list(tables::Uslowie_L(0));
  // The task index's first row holds the offered count, parsed into offered below, and every other
  // row is a task, so tasks is the row count minus one.
  s.tasks = taskIndex.count() - 1;
  s.offered = static_cast<std::int32_t>(ParseWholeNumber(taskIndex.row(0)));
  s.version = static_cast<std::int32_t>(ParseWholeNumber(list(tables::List_Ur(3)).row(3)));
  // The release date is the row with its slashes removed, read as an integer; text that is not a
  // number gives 0.
  s.releaseDate = list(tables::List_Ur(3)).row(10).remove(u'/').toInt();
  for (int c = 0; c < kConfigValueCount; ++c) {
    // For value c, the level, guidance and working time come from row c+1 of Wremena columns 4, 0
    // and 1; every point time is 5.
    s.levels[c] = static_cast<std::int16_t>(ParseWholeNumber(list(tables::Wremena(4)).row(c + 1)));
    s.guidance[c] = static_cast<std::int16_t>(ParseWholeNumber(list(tables::Wremena(0)).row(c + 1)));
    s.times[c] = static_cast<std::int16_t>(ParseWholeNumber(list(tables::Wremena(1)).row(c + 1)));
    s.pointTimes[c] = 5;
  }
  return s;
}

// Flags are numbered from 1 but stored from index 0, and a flag counts as on when its value is
// odd. The tasks shown are the smaller of the file's count and the lesson's. For example, 8 in the
// file, 6 in the lesson and 7 offered print "6 … 7" and one empty row.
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
      // The encoded-texts flag is left out of both lists; when it is on, a separate warning is
      // added below.
      if (k == kEncodedTextsFlag) continue;
      (flag(k) ? open : closed) << QStringLiteral("  флаг %1: %2").arg(k).arg(FlagDescription(k));
    }
  }
  out << QStringLiteral("Разрешено:") << open << QStringLiteral("Забранено:") << closed;
  // Task 1 is a worked example only when flag 6 is off and at least one task exists and is
  // offered. Its time is the level factor times its working time, where the level is the value's
  // last decimal digit (for example, 23 gives level 3).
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
  // One line per plan point the lesson has, limited to kConfigValueCount.
  for (int c = 0; c < static_cast<int>(facts.pointLengths.size()) && c < kConfigValueCount; ++c) {
    out << QStringLiteral("Точка %1 от плана: %2 s за разглеждане").arg(c + 1).arg(
        DecimalText(PointSeconds(facts.pointLengths[c], s.pointTimes[c])));
  }
  out << QStringLiteral("Заглавие: „…%1“").arg(CaptionVersionText(s));
  out << QStringLiteral("Отчет с отговорите при изход: %1").arg(Yes(flag(12)));
  return out;
}

// A text for a class settings folder takes precedence. Otherwise the folder's drive type decides
// whether the lesson saves answer files there, and the report is mentioned only when reportWanted
// is set.
QString LessonFolderText(const QString& folder, bool reportWanted) {
  if (const QString text = ClassSettingsFolderText(folder); !text.isEmpty()) return text;
  const QString where = QDir::toNativeSeparators(QDir(folder).absolutePath());
  const std::uint8_t drive = DriveTypeOf(folder);
  if (DriveTakesFiles(drive)) {
    return QStringLiteral("Урок, стартиран в папка %1, записва там файловете с отговорите%2.")
        .arg(where, reportWanted ? QStringLiteral(" и отчета") : QString());
  }
  return QStringLiteral("Урок, стартиран в папка %1, не записва нищо там – %2 Ученикът е предупреден при стартиране%3.")
      .arg(where, DriveRefusalText(drive), reportWanted ? QStringLiteral(" и при изход") : QString());
}

// Tests run in order, and the first that fails decides: the kind of path, access to its folder,
// existence, exact size, reading, and then CheckConfigFile on the content. Each lesson message has
// its "\r\n" turned into "\n" and the reason appended.
CheckResult CheckConfiguration(const QString& path) {
  const auto box = [](int code, const QString& reason) {
    QString text = QStringLiteral("Съобщение %1:\n").arg(code) + LessonMessageBox(code).text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!reason.isEmpty()) text += QStringLiteral("\nПричина: ") + reason;
    return CheckResult{code, text};
  };
  const LessonFacts& facts = LessonFacts::BuiltIn();
  // The lesson takes only a regular file for its configuration file.
  if (const QString kind = NotAPlainFileKind(path); !kind.isEmpty()) {
    return box(LessonMessage::kConfigMissing, QStringLiteral("на това място има %1, а не файл").arg(kind));
  }
  // -1 is not a lesson message: it marks a file that could not be looked at with the teacher's
  // rights.
  if (const QString folder = FolderNotEntered(path); !folder.isEmpty()) {
    return CheckResult{-1, QStringLiteral("%1 не е проверен: нямате право за достъп до папката %2.\n"
                                          "Урокът на ученика го чете с правата на ученика. Проверете го като root "
                                          "(sudo drn2-config check %1) или дайте на учителите право да четат папките "
                                          "на учениците (installation.md, групата на учителите).")
                               .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder))};
  }
  const QFileInfo info(path);
  if (!info.exists()) return box(LessonMessage::kConfigMissing, QStringLiteral("няма такъв файл"));
  if (const qint64 size = info.size(); size != kConfigFileSize) {
    return box(LessonMessage::kConfigInvalid, QStringLiteral("файлът е %1 байта, а трябва да е точно %2").arg(size).arg(kConfigFileSize));
  }
  QString why;
  const auto data = ReadBoundedFile(path, kConfigFileSize, &why);
  if (!data) return box(LessonMessage::kConfigUnreadable, QStringLiteral("файлът не може да бъде прочетен"));
  if (const auto problem = CheckConfigFile(*data, facts)) return box(problem->message, problem->reason);
  // FromFile is reached only after CheckConfigFile found no problem in the same bytes.
  const ConfigSettings settings = *ConfigSettings::FromFile(*data);
  QStringList lines = DescribeSettings(settings, facts);
  // A file elsewhere than the class's: what a lesson from the menu uses instead.
  const ClassSettingsFiles installed = InstalledClassSettings();
  // For a file other than the installed class file, the class rule is inserted as the second line,
  // right after the opening sentence.
  if (!SameFilePath(path, installed.classFile)) {
    lines.insert(1, ClassSettingsRule(installed.classFile, installed.defaultFile) + u'.');
  }
  // flags[11] is flag 12, the report at exit, stored from index 0.
  lines << LessonFolderText(QFileInfo(path).absolutePath(), settings.flags[11] % 2 == 1);
  return CheckResult{0, lines.join(u'\n')};
}

// The parent of the executable's folder; for example, /usr/bin gives /usr.
QString InstallPrefix() { return QFileInfo(QCoreApplication::applicationDirPath()).absolutePath(); }

QString InstalledEtcFolder() {
  const QString prefix = InstallPrefix();
  // A /usr prefix gives /etc/drn2; any other prefix P gives P/etc/drn2.
  return (prefix == u"/usr" ? QStringLiteral("/etc") : prefix + QStringLiteral("/etc")) + QStringLiteral("/drn2");
}

bool SameFilePath(const QString& a, const QString& b) {
  // Compares absolute paths using the platform's case rule from FileNameCase. Links are not
  // resolved, so two paths to one file through a link compare unequal.
  return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), FileNameCase()) == 0;
}

QString ClassSettingsRule(const QString& classFile, const QString& defaultFile) {
  return QStringLiteral("Настройките на класа са %1: урок, пуснат %2, ги получава в папката на "
                        "ученика при всяко пускане на мястото на %3, който е там (без тях — %4)")
      .arg(QDir::toNativeSeparators(classFile), LessonMenuEntryText(), ConfigName(),
           QDir::toNativeSeparators(defaultFile));
}

// A missing, unreadable or oversized conf gives an empty string. The last "folder = value" line
// counts, and whitespace around the key, the "=" and the value (including a trailing carriage
// return) is ignored.
QString ClassFolderFromConf(const QString& confPath) {
  QFile conf(confPath);
  if (!conf.open(QIODevice::ReadOnly) || conf.size() > kMaxSettingsTextSize) return {};
  static const QRegularExpression line(QStringLiteral("^\\s*folder\\s*=\\s*(.*?)\\s*$"));
  QString folder;
  for (const QString& l : QString::fromUtf8(conf.readAll()).split(u'\n')) {
    if (const auto m = line.match(l); m.hasMatch()) folder = m.captured(1);
  }
  // One lesson folder per student: …/%u at the end, beneath a full path.
  if (!folder.endsWith(QStringLiteral("/%u")) || !folder.startsWith(u'/')) return {};
  folder.chop(3);
  if (folder.contains(QStringLiteral("%u")) || folder.isEmpty()) return {};
  return folder;
}

QString ConfigName() { return LessonFacts::BuiltIn().lessonCode + QStringLiteral(".UFG"); }

// Argument counts must match exactly, except for "class", which passes on whatever follows. With
// no arguments the verb is empty, so the usage is printed with code 2.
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
