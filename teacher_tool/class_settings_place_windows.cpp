/*
 * Windows answers for the class's settings. The settings folder and default file come from
 * InstalledPlaces, and making the folder is left to MakeClassFolder. Whether the teacher may write
 * there is judged by the folder's NTFS access rights rather than its read-only attribute.
 */
#include "teacher_tool/class_settings_place.h"

#include "packaging/windows/lesson_folder.h"

#include <QDir>
#include <QFileInfo>

// Qt's switch for asking Windows' access rights in QFileInfo::isWritable.
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;

QString ClassSettingsFolderText(const QString& folder) {
  // The given folder is compared with the folder that holds the installed class file; any other
  // folder gets no text.
  if (QDir(folder) != QFileInfo(InstalledPlaces().classFile).absoluteDir()) return {};
  return QStringLiteral("Това са настройките на класа в %1: урокът от менюто „Старт“ ги копира в папката на урока на "
                        "всеки ученик; дали урокът записва там, казва drn2-config check ПАПКА-НА-УЧЕНИКА\\DRN2.UFG.")
      .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

bool MayWriteInto(const QString& folder) {
  // The counter is raised only around this one query and lowered right after, so the slower
  // access-rights lookup stays off for the rest of the program.
  ++qt_ntfs_permission_lookup;  // the folder's access rights, not only its read-only mark
  const QFileInfo info(folder);
  // With the lookup on, isWritable consults the folder's access control list, so a
  // non-administrator under ProgramData gets false.
  const bool may = info.isDir() && info.isWritable();
  --qt_ntfs_permission_lookup;
  return may;
}

QString HowToPlaceText(const QString& classFile) {
  return QStringLiteral("Нужни са права на администратор: стартирайте „Режим Настройка“ с десния бутон на мишката -> "
                        "„Изпълни като администратор“ и запишете отново, или копирайте записания другаде файл в %1 "
                        "като администратор.")
      .arg(QDir::toNativeSeparators(classFile));
}

ClassSettingsFiles InstalledClassSettings() {
  const LessonPlaces places = InstalledPlaces();
  return {places.classFile, places.defaultFile};
}

QString LessonMenuEntryText() { return QStringLiteral("от менюто „Старт“ („Работа с матрици“)"); }

QString MakeClassSettingsFolder(const QString& folder) { return MakeClassFolder(folder); }
