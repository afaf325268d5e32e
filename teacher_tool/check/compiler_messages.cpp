/*
 * Reduces the compiler's printed output and exit status to the single line the teacher sees. It
 * checks in priority order: first a resource stop anywhere in the output, then the first assembler
 * or error line, then the timeout statuses, then the first nonblank line, and finally the bare
 * status.
 */
#include "teacher_tool/check/compiler_messages.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// This prefix is removed, so "/box/main.cpp:5:3: error: x" reads "5:3: error: x".
constexpr const char* kSourcePath = "/box/main.cpp:";

}  // namespace

QString CompilerFirstError(const QByteArray& messages, int status) {
  const QStringList lines = QString::fromUtf8(messages).split(u'\n');
  // What stopped the compiler's own programs comes first: g++ calls such a
  // stop an "internal compiler error".
  for (const QString& line : lines) {
    if (line.contains(QStringLiteral("CPU time limit exceeded")) ||
        line.contains(QStringLiteral("Killed signal terminated program")))
      return QStringLiteral("компилирането продължи твърде дълго");
    if (line.contains(QStringLiteral("virtual memory exhausted")) || line.contains(QStringLiteral("out of memory allocating")))
      return QStringLiteral("компилаторът няма достатъчно памет за тази програма");
    if (line.contains(QStringLiteral("File size limit exceeded")))
      return QStringLiteral("компилираната програма става твърде голяма");
  }
  // For "a.s:12: Error: bad operand", only "bad operand" is kept.
  static const QRegularExpression assembler(QStringLiteral("^[^:]*:\\d+: Error: (.*)$"));
  for (const QString& line : lines) {
    const QRegularExpressionMatch m = assembler.match(line.trimmed());
    if (m.hasMatch()) return QStringLiteral("грешка в асемблерния код: ") + m.captured(1);
    // Linker errors also count here, through "undefined reference".
    if (line.contains(QStringLiteral("error")) || line.contains(QStringLiteral("undefined reference"))) {
      QString l = line.trimmed();
      l.remove(QString::fromLatin1(kSourcePath));
      return l;
    }
  }
  // These statuses apply only when no error line was found.
  if (status == 124 || status == 137 || status == 152) return QStringLiteral("компилирането продължи твърде дълго");
  for (const QString& line : lines)
    if (!line.trimmed().isEmpty() && !line.contains(QStringLiteral("Assembler messages:"))) return line.trimmed();
  return QStringLiteral("компилаторът спря (код %1)").arg(status);
}
