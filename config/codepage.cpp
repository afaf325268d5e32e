#include "config/codepage.h"

#include <QHash>
#include <QSet>

namespace {

// Windows-1251 carries its own table: Qt reaches the code page through ICU
// on Linux only (a Windows build has no ICU). Bytes 0x80-0xBF; 0xC0-0xFF are
// А-я in order; the undefined 0x98 stands for U+0098, as Windows and ICU have it.
constexpr char16_t kUpperBytes[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Character -> byte, taken from the decoder, so the two directions agree.
const QHash<char16_t, char>& ByteOf() {
  static const QHash<char16_t, char> table = [] {
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
    const QString decoded = FromCodePage(all);
    QHash<char16_t, char> map;
    for (int b = 0; b < 256; ++b) map.insert(decoded[b].unicode(), static_cast<char>(b));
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
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    text[i] = QChar(b < 0x80 ? char16_t(b) : b < 0xC0 ? kUpperBytes[b - 0x80] : char16_t(0x0410 + (b - 0xC0)));
  }
  return text;
}
