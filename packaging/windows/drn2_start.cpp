// drn2-start.exe: the Start-menu entry of the lesson "Работа с матрици" on
// Windows. It prepares the student's lesson folder (lesson_folder.h) and
// starts drn2.exe beside it there; when it cannot, it tells the student in
// the lesson's message box and the lesson does not start.
#include "packaging/windows/lesson_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <windows.h>

namespace {

int Refuse(const QString& reason) {
  const QString text = QStringLiteral("Урокът „Работа с матрици“ не може да започне:\n%1.\nМоля, кажете на учителя.").arg(reason);
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Електронен урок", MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const LessonPlaces places = InstalledPlaces();
  const ChosenFolder chosen = ChooseLessonFolder(places);
  if (!chosen.problem.isEmpty()) return Refuse(chosen.problem);
  if (const QString problem = PrepareLessonFolder(chosen.folder, places); !problem.isEmpty()) return Refuse(problem);
  const QString lesson = QCoreApplication::applicationDirPath() + QStringLiteral("/drn2.exe");
  if (!QProcess::startDetached(lesson, {}, chosen.folder)) {
    return Refuse(QStringLiteral("програмата %1 не може да бъде стартирана").arg(QDir::toNativeSeparators(lesson)));
  }
  return 0;
}
