#include "teacher_tool/settings/trial_lesson.h"

#include <QProcess>

bool StartTrialLesson(const QString& program, const QString& folder) {
  return QProcess::startDetached(program, {}, folder);  // the folder stays (among the trial folders)
}
