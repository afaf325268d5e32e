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
// is 0 when the lesson uses the file, -1 when this user cannot see the file
// (a folder on the way is closed to them) and the text says so.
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

// This installation's prefix (/usr for the package), from the program's
// place, and its folder of the class's settings and of drn2.conf: /etc/drn2
// for /usr, PREFIX/etc/drn2 otherwise, as drn2-start finds them.
QString InstallPrefix();
QString InstalledEtcFolder();
// The class folder that drn2.conf's "folder = …/%u" names (the folder that
// holds one lesson folder per student); empty when the file names none.
// Comments and the last such line count as drn2-start reads them.
QString ClassFolderFromConf(const QString& confPath);

// The settings file's name, DRN2.UFG.
QString ConfigName();
// Whether two paths name the same file (on Windows whatever the case).
bool SameFilePath(const QString& a, const QString& b);

// The one rule of where a class's settings live, in words, without a final
// full stop: the class file, copied by the lesson's menu entry (drn2-start;
// on Windows the Start-menu lesson) into each student's lesson folder at
// every start over the DRN2.UFG there, else the default file.
QString ClassSettingsRule(const QString& classFile, const QString& defaultFile);
