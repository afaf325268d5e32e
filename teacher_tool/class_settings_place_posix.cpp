/*
 * POSIX answers for the class's settings. The settings file is under the installation's etc folder
 * and the default is under its share folder, both named by ConfigName. The texts for the teacher
 * point to drn2-start and sudo.
 */
#include "teacher_tool/class_settings_place.h"

#include "teacher_tool/cli.h"

#include <QDir>
#include <QFileInfo>

QString ClassSettingsFolderText(const QString& folder) {
  // Only a folder whose cleaned absolute path ends in /etc/drn2 counts, so both /etc/drn2 and a
  // prefix-local one such as /usr/local/etc/drn2 match.
  if (!QDir::cleanPath(QDir(folder).absolutePath()).endsWith(QStringLiteral("/etc/drn2"))) return {};
  return QStringLiteral("Това са настройките на класа в %1: drn2-start ги копира в папката на урока на всеки ученик; "
                        "дали урокът записва там, казва drn2-config check ПАПКА-НА-УЧЕНИКА/DRN2.UFG.")
      .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

bool MayWriteInto(const QString& folder) {
  const QFileInfo info(folder);
  // The folder's own permission bits decide. A path that does not exist, or is a file, gives
  // false.
  return info.isDir() && info.isWritable();
}

QString HowToPlaceText(const QString& classFile) {
  return QStringLiteral("Запишете файла другаде и го поставете като администратор: sudo install -D -m 644 ФАЙЛ %1")
      .arg(QDir::toNativeSeparators(classFile));
}

ClassSettingsFiles InstalledClassSettings() {
  return {InstalledEtcFolder() + u'/' + ConfigName(), InstallPrefix() + QStringLiteral("/share/drn2/") + ConfigName()};
}

QString LessonMenuEntryText() { return QStringLiteral("от менюто (drn2-start)"); }

QString MakeClassSettingsFolder(const QString& folder) {
  // The result of mkpath is not looked at, so this always returns empty.
  QDir().mkpath(folder);  // what is missing is named when the file is written
  return {};
}
