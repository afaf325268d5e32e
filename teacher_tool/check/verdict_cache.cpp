/*
 * Keeps verdicts of the program check on disk, one file per key, in the given folder or else under
 * the user's cache location; with no folder, find always misses and store does nothing. Key hashes
 * every input that decides a verdict, so a changed source, test, compiler or check string names a
 * different file. store writes only verdicts that Keepable accepts, as a QDataStream record, and
 * find reads the same fields in the same order, treating an oversized, malformed or foreign entry
 * as a miss.
 */
#include "teacher_tool/check/verdict_cache.h"

#include "config/file_services.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr quint32 kFormat = 2;
// Entries larger than 1 MB are treated as a miss by find.
constexpr qint64 kMaxEntry = 1 << 20;
const QString kInterrupted = QStringLiteral("проверката прекъсна");

}  // namespace

VerdictCache::VerdictCache(QString folder) : folder_(std::move(folder)) {
  if (folder_.isEmpty()) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!base.isEmpty()) folder_ = base + QStringLiteral("/drn2/verdicts");
  }
}

// Path, size and modification time: a compiler replaced at the same path gives a new identity and
// so a new key.
QByteArray VerdictCache::CompilerIdentity(const QString& compiler) {
  const QFileInfo info(compiler);
  return compiler.toUtf8() + ' ' + QByteArray::number(info.size()) + ' ' +
         QByteArray::number(info.lastModified().toMSecsSinceEpoch());
}

QByteArray VerdictCache::Key(int task, const QString& source, const std::vector<TaskTestCase>& cases,
                             const QByteArray& compiler, const QByteArray& check) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  const auto add = [&](const QByteArray& part) {
    // Each part is prefixed by its length, so the parts "ab", "c" and "a", "bc" hash differently.
    hash.addData(QByteArray::number(part.size()) + ':');
    hash.addData(part);
  };
  add(QByteArray::number(kFormat));
  add(QByteArray::number(task));
  add(source.toUtf8());
  for (const TaskTestCase& c : cases) add(c.name.toUtf8()), add(c.input), add(c.expected);
  add(compiler);
  add(check);
  return hash.result().toHex();
}

// Only verdicts that another run would repeat are kept: tests cut short by an interruption or by
// the wall clock may pass next time.
bool VerdictCache::Keepable(const ProgramVerdict& v) {
  if (v.kind != ProgramVerdict::Kind::Tested && v.kind != ProgramVerdict::Kind::CompileError) return false;
  // The compiler out of time may be the machine's doing.
  if (v.kind == ProgramVerdict::Kind::CompileError && v.detail == QStringLiteral("компилирането продължи твърде дълго"))
    return false;
  for (const ProgramVerdict::FailedTest& f : v.failures)
    if (f.why == kInterrupted || f.wallTime) return false;
  return true;
}

std::optional<ProgramVerdict> VerdictCache::find(const QByteArray& key) const {
  if (folder_.isEmpty()) return std::nullopt;
  QFile file(folder_ + u'/' + QString::fromLatin1(key));
  const QFileInfo info(file.fileName());
  if (!info.isFile() || info.isSymLink() || info.size() > kMaxEntry || !file.open(QIODevice::ReadOnly))
    return std::nullopt;
  QDataStream in(&file);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 format = 0;
  qint32 kind = 0, passed = 0, total = 0;
  bool timeLimit = false, crash = false;
  ProgramVerdict v;
  quint32 failures = 0;
  in >> format >> kind >> passed >> total >> timeLimit >> crash >> v.detail >> v.notes >> failures;
  // The failure count is capped at 1000, and the kind must be one that store would write;
  // otherwise the entry is a miss.
  if (in.status() != QDataStream::Ok || format != kFormat || failures > 1000 ||
      (kind != static_cast<qint32>(ProgramVerdict::Kind::Tested) &&
       kind != static_cast<qint32>(ProgramVerdict::Kind::CompileError)))
    return std::nullopt;
  v.kind = static_cast<ProgramVerdict::Kind>(kind);
  v.passed = passed, v.total = total, v.timeLimit = timeLimit, v.crash = crash;
  for (quint32 i = 0; i < failures; ++i) {
    ProgramVerdict::FailedTest f;
    in >> f.name >> f.why >> f.input >> f.expected >> f.got >> f.wallTime;
    v.failures.push_back(std::move(f));
  }
  // The record must end exactly where the file ends; leftover bytes reject the entry.
  if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
  return v;
}

void VerdictCache::store(const QByteArray& key, const ProgramVerdict& v) const {
  if (folder_.isEmpty() || !Keepable(v) || !QDir().mkpath(folder_)) return;
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  // Fields go in the order find reads them; a change of layout needs a new kFormat so that older
  // entries are rejected.
  out << kFormat << static_cast<qint32>(v.kind) << qint32(v.passed) << qint32(v.total) << v.timeLimit << v.crash
      << v.detail << v.notes << quint32(v.failures.size());
  for (const ProgramVerdict::FailedTest& f : v.failures)
    out << f.name << f.why << f.input << f.expected << f.got << f.wallTime;
  WriteWholeFile(folder_ + u'/' + QString::fromLatin1(key), bytes);
}
