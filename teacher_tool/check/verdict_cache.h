// The program check's verdicts kept between runs, in the teacher's cache
// folder ($XDG_CACHE_HOME/drn2/verdicts, else ~/.cache/drn2/verdicts; never
// beside the students' work): one file per key, which is made of the
// answer's text, the task's test cases, the compiler and the check itself,
// so a changed answer, test or compiler is checked afresh.
#pragma once

#include "teacher_tool/check/program_check.h"
#include "teacher_tool/check/task_tests.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class VerdictCache {
 public:
  // `folder` empty: the teacher's cache folder.
  explicit VerdictCache(QString folder = {});

  // What identifies the compiler: its path, size and modification time (an
  // upgrade of the package changes them).
  static QByteArray CompilerIdentity(const QString& compiler);
  // The key of an answer: `check` is what else decides a verdict (the
  // script, the limits).
  static QByteArray Key(int task, const QString& source, const std::vector<TaskTestCase>& cases,
                        const QByteArray& compiler, const QByteArray& check);

  std::optional<ProgramVerdict> find(const QByteArray& key) const;
  // Keeps a verdict that depends only on the answer: not one of a run cut
  // short or out of wall time (a busy machine may cause those); out of CPU
  // time is the program's own.
  void store(const QByteArray& key, const ProgramVerdict& verdict) const;
  static bool Keepable(const ProgramVerdict& verdict);

  const QString& folder() const { return folder_; }

 private:
  QString folder_;
};
