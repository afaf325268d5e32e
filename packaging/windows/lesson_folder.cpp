/*
 * Finds and prepares the student's lesson folder on Windows before the lesson starts.
 * InstalledPlaces gathers the fixed paths, and ChooseLessonFolder reads the folder from the start
 * settings or falls back to Documents\DRN2. PrepareLessonFolder creates the folder and copies the
 * settings file DRN2.UFG into it when the content differs. MakeClassFolder creates a folder and
 * puts the owner and protected access list of DRN2_CLASS_FOLDER_SDDL on it and on its direct
 * entries. Each fallible step reports failure as a reason in the student's language and success as
 * an empty text.
 */
#include "packaging/windows/lesson_folder.h"

#include "config/file_services.h"
#include "messages/message_catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <string>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

namespace {

const QString kConfigName = QStringLiteral("DRN2.UFG");

// %NAME% replaced by the environment variable NAME; one that is not set stays.
QString Expanded(QString text) {
  // "%USERPROFILE%\DRN2" becomes the variable's value followed by "\DRN2", while "%NOT_SET%" stays
  // as written. "%%" matches nothing, because a name needs at least one character.
  static const QRegularExpression variable(QStringLiteral("%([^%]+)%"));
  QString out;
  qsizetype from = 0;
  for (auto it = variable.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    out += text.mid(from, m.capturedStart() - from);
    const QString name = m.captured(1);
    out += qEnvironmentVariableIsSet(name.toLocal8Bit().constData()) ? qEnvironmentVariable(name.toLocal8Bit().constData())
                                                                      : m.captured(0);
    from = m.capturedEnd();
  }
  return out + text.mid(from);
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

LessonPlaces InstalledPlaces() {
  QString data = qEnvironmentVariable("ProgramData");
  // Without ProgramData the usual default path is used.
  if (data.isEmpty()) data = QStringLiteral("C:/ProgramData");
  const QString ours = QDir::fromNativeSeparators(data) + QStringLiteral("/DRN2/");
  return {ours + QStringLiteral("drn2.conf"), ours + kConfigName,
          QCoreApplication::applicationDirPath() + u'/' + kConfigName,
          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
}

QString MakeClassFolder(const QString& folder) {
  const QString where = Native(folder);
  if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
    return QStringLiteral("папката %1 не може да бъде създадена").arg(where);
  }
  PSECURITY_DESCRIPTOR rights = nullptr;
  // Windows allocates the descriptor, and LocalFree releases it at the end, after every entry has
  // been handled.
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(DRN2_CLASS_FOLDER_SDDL, SDDL_REVISION_1, &rights, nullptr)) {
    return QStringLiteral("правата на папката %1 не могат да бъдат съставени").arg(where);
  }
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  PSID owner = nullptr;
  GetSecurityDescriptorDacl(rights, &present, &dacl, &defaulted);
  GetSecurityDescriptorOwner(rights, &owner, &defaulted);
  // The folder, then what is in it (someone may have put drn2.conf there
  // first); a link is given the rights itself, never what it points to.
  QStringList names{where};
  // Only the folder's direct entries are listed; nothing deeper is touched.
  for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    names << Native(folder + u'/' + name);
  }
  QString problem;
  for (const QString& name : names) {
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(name.utf16()), READ_CONTROL | WRITE_DAC | WRITE_OWNER,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // PROTECTED_DACL_SECURITY_INFORMATION keeps entries inherited from the parent out of the list;
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder at all.
    const bool done = handle != INVALID_HANDLE_VALUE &&
                      SetSecurityInfo(handle, SE_FILE_OBJECT,
                                      OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION |
                                          PROTECTED_DACL_SECURITY_INFORMATION,
                                      owner, nullptr, dacl, nullptr) == ERROR_SUCCESS;
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    // The first entry that cannot be opened or changed stops the loop. Its name goes into the
    // reported problem, and the entries after it keep their rights.
    if (!done) {
      problem = QStringLiteral("на %1 не може да бъде дадено право на запис само за администраторите").arg(name);
      break;
    }
  }
  LocalFree(rights);
  return problem;
}

ChosenFolder ChooseLessonFolder(const LessonPlaces& places) {
  QString configured;
  QFile conf(places.startSettings);
  if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
    static const QRegularExpression line(QStringLiteral("^\\s*folder\\s*=\\s*(.*?)\\s*$"));
    // Each "folder = value" line replaces the one before, so the last one wins. A missing file, no
    // such line or an empty value all lead to Documents\DRN2.
    for (const QString& text : QString::fromUtf8(conf.readAll()).split(u'\n')) {
      if (const auto m = line.match(text); m.hasMatch()) configured = m.captured(1);
    }
  }
  if (configured.isEmpty()) {
    if (places.documents.isEmpty()) return {{}, QStringLiteral("папката „Документи“ на ученика не е известна")};
    return {QDir::cleanPath(places.documents + QStringLiteral("/DRN2")), {}};
  }
  const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(Expanded(configured)));
  // A drive letter alone (H:DRN2) or no drive (\DRN2) depends on where the
  // program happens to start: only a full path is taken.
  const bool full = QRegularExpression(QStringLiteral("^([A-Za-z]:/|//[^/]+/[^/]+)")).match(folder).hasMatch();
  if (!full) {
    return {{}, QStringLiteral("папката в %1 трябва да е пълен път: %2").arg(Native(places.startSettings), configured)};
  }
  return {folder, {}};
}

QString PrepareLessonFolder(const QString& folder, const LessonPlaces& places) {
  const QString where = Native(folder);
  if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
    return QStringLiteral("папката на урока %1 не може да бъде създадена").arg(where);
  }
  QString source = places.classFile;
  // Uses the class file when it is a regular file, and the default file otherwise.
  if (!QFileInfo(source).isFile()) source = places.defaultFile;
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("липсва %1").arg(Native(source));
  const QByteArray settings = in.readAll();
  const QString target = folder + u'/' + kConfigName;
  QFile present(target);
  // Identical content means no write. A symbolic link at the target is never taken as up to date,
  // so it always goes on to WriteWholeFile.
  if (!QFileInfo(target).isSymLink() && present.open(QIODevice::ReadOnly) && present.readAll() == settings) return {};
  // Closing here means this process no longer holds the target while WriteWholeFile writes it.
  present.close();
  WriteFailure why = WriteFailure::None;
  if (!WriteWholeFile(target, settings, &why)) {
    return QStringLiteral("файлът с настройките %1 не може да бъде записан: %2").arg(Native(target), WriteFailureText(why));
  }
  return {};
}
