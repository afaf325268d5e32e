// The command line of drn2-config: write, print, template and check.
#pragma once

#include "config/config_settings.h"

#include <QStringList>

struct LessonFacts;

// Settings texts are a few kilobytes; a file beyond this is not one.
constexpr qint64 kMaxSettingsTextSize = 1 << 20;

// Runs a verb; exit code 0 done, 1 refused (the reason on stderr, nothing
// written), 2 usage. Output goes to stdout and stderr.
int RunCommandLine(const QStringList& args);
// The usage: asked for (help, -h, --help) on stdout with exit code 0, after
// a wrong call on stderr with exit code 2. Returns the exit code.
int PrintUsage(bool asked = false);

// The settings that reproduce the lesson's built-in tables, with every flag 0.
ConfigSettings BuiltInSettings();

// What the lesson does with the configuration file at `path`, checked in the
// reader's order: the message box it shows (number and text, and the reason
// in words), or a summary of what it opens and restricts. The message number
// is 0 when the lesson uses the file.
struct CheckResult {
  int message = 0;
  QString text;
};
CheckResult CheckConfiguration(const QString& path);

// Lines describing what settings the lesson accepted give the student.
QStringList DescribeSettings(const ConfigSettings& settings, const LessonFacts& facts);

// Whether the lesson started in `folder` writes its files there (the answer
// files, and the report when `reportWanted`), as the lesson itself decides,
// in one line for the teacher; for the class's folder ETC/drn2, which the
// launcher copies from, where to ask instead.
QString LessonFolderText(const QString& folder, bool reportWanted);
