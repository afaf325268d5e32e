#include "teacher_tool/check/answer_code.h"

#include <QRegularExpression>

namespace {

bool IdentifierChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Just past the literal or header name that opens at `at` and closes with
// `close` (a backslash escapes the next character in a literal), or the end
// of its line when it is not closed.
qsizetype LiteralEnd(const QString& s, qsizetype at, QChar close, bool escapes) {
  qsizetype i = at + 1;
  while (i < s.size() && s[i] != close && s[i] != u'\n')
    i += escapes && s[i] == u'\\' && i + 1 < s.size() && s[i + 1] != u'\n' ? 2 : 1;
  return i < s.size() && s[i] == close ? i + 1 : i;
}

}  // namespace

std::optional<QString> CodeWithoutComments(const QString& source) {
  static const QRegularExpression unsure(QStringLiteral("\\\\[ \\t\\r\\x0b\\x0c]*(\\n|$)|%:|\\r(?!\\n)|__has_include"));
  if (unsure.match(source).hasMatch()) return std::nullopt;
  static const QRegularExpression includeSoFar(QStringLiteral("^[ \\t]*#[ \\t]*(include|include_next|import)[ \\t]*$"));
  QString code;
  code.reserve(source.size());
  qsizetype lineStart = 0;  // in `code`
  for (qsizetype i = 0; i < source.size();) {
    const QChar c = source[i];
    const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
    qsizetype end = i + 1;
    if (c == u'"' || c == u'\'') {
      if (i > 0 && IdentifierChar(source[i - 1])) return std::nullopt;  // a prefix or a digit separator
      end = LiteralEnd(source, i, c, true);
    } else if (c == u'<' && includeSoFar.match(QStringView(code).mid(lineStart)).hasMatch()) {
      end = LiteralEnd(source, i, u'>', false);
    } else if (c == u'/' && next == u'/') {
      while (end < source.size() && source[end] != u'\n') ++end;
      code += u' ';
      i = end;
      continue;
    } else if (c == u'/' && next == u'*') {
      const qsizetype close = source.indexOf(QStringLiteral("*/"), i + 2);
      end = close < 0 ? source.size() : close + 2;
      code += u' ';
      for (qsizetype k = i; k < end; ++k)  // the comment's lines stay lines
        if (source[k] == u'\n') code += u'\n', lineStart = code.size();
      i = end;
      continue;
    }
    code += QStringView(source).mid(i, end - i);
    if (c == u'\n') lineStart = code.size();
    i = end;
  }
  // Blanks at the ends of lines, and blank lines at the end, change nothing
  // the compiler sees.
  static const QRegularExpression trailing(QStringLiteral("[ \\t\\r\\x0b\\x0c]+(?=\\n|$)"));
  code.replace(trailing, QString());
  while (code.endsWith(u'\n')) code.chop(1);
  return code;
}
