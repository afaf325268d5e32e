// A report that holds an earlier session's answers is never simply replaced:
// before the lesson writes its own, the earlier one is kept aside under the
// time it was written.
#pragma once

#include "config/file_services.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Renames the report `name` of the folder to "NAME.yyyyMMdd-HHmmss" (its
// modification time; "-2", "-3", ... when taken) unless it is missing, not a
// file, or holds `emptyReport` (the heading) only. False when it holds more
// and could not be renamed: it must not be replaced then.
bool KeepEarlierReport(const LessonFolder& folder, const QString& name, const QByteArray& emptyReport);
// Renames the file `name` of the folder the same way; its new path, or
// nothing when it could not be renamed.
std::optional<QString> SetAside(const LessonFolder& folder, const QString& name);
