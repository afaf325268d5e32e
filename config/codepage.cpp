#include "config/codepage.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <stdexcept>

namespace {

constexpr const char* kCodePage = "windows-1251";

// Character -> byte, taken from the code page's own decoder, so the two
// directions agree. Bytes the code page leaves undefined decode to U+FFFD
// and are not mapped.
const QHash<char16_t, char>& ByteOf() {
  static const QHash<char16_t, char> table = [] {
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
    const QString decoded = FromCodePage(all);
    if (decoded.size() != 256) throw std::runtime_error("code page windows-1251 is not single-byte");
    QHash<char16_t, char> map;
    for (int b = 0; b < 256; ++b) {
      if (decoded[b] != QChar::ReplacementCharacter) map.insert(decoded[b].unicode(), static_cast<char>(b));
    }
    return map;
  }();
  return table;
}

}  // namespace

QByteArray ToCodePage(const QString& text, QStringList* lost) {
  const QHash<char16_t, char>& byteOf = ByteOf();
  QByteArray out;
  out.reserve(text.size());
  QSet<QString> seen;  // the characters already in `lost`
  for (qsizetype i = 0; i < text.size(); ++i) {
    const auto it = byteOf.constFind(text[i].unicode());
    if (it != byteOf.constEnd()) {
      out.append(*it);
      continue;
    }
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const QString character = text.mid(i, pair ? 2 : 1);
    if (pair) ++i;
    out.append('?');
    if (lost && !seen.contains(character)) {
      seen.insert(character);
      lost->append(character);
    }
  }
  return out;
}

QString FromCodePage(const QByteArray& bytes) {
  QStringDecoder decoder(kCodePage);
  if (!decoder.isValid()) throw std::runtime_error("code page windows-1251 is not available");
  return decoder.decode(bytes);
}
