#include "teacher_tool/settings/trial_lesson.h"

#include <QProcess>

bool StartTrialLesson(const QString& program, const QString& folder) {
  // A shell waits for the lesson and then removes its folder, whether or
  // not the settings window is still open.
  return QProcess::startDetached(
      QStringLiteral("/bin/sh"),
      {QStringLiteral("-c"), QStringLiteral("cd -- \"$1\" || exit 1; \"$2\"; cd /; rm -rf -- \"$1\""),
       QStringLiteral("drn2-trial"), folder, program},
      folder);
}
