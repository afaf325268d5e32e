/*
 * Converts one 100-byte record of the configuration file to and from its fields, and scrambles or
 * unscrambles its text field. FromBytes and toBytes are exact inverses over a fixed layout: forty
 * little-endian 16-bit values, a little-endian 32-bit number, a length byte and fifteen text
 * bytes. The text is XORed byte by byte with TextKey, so decodeText and encodeText share one key
 * sequence.
 */
#include "config/config_record.h"

#include "config/codepage.h"

// Positions count from 1, so the first text byte uses (1 + 73) mod 211 = 74. XOR with the same key
// undoes itself.
std::uint8_t TextKey(int position) {
  return static_cast<std::uint8_t>((position + kTextKeyOffset) % kTextKeyModulus);
}

ConfigRecord ConfigRecord::FromBytes(const char* bytes) {
  const auto b = [bytes](int i) { return static_cast<std::uint8_t>(bytes[i]); };
  ConfigRecord r;
  for (int i = 0; i < kConfigValueCount; ++i) {
    r.values[i] = static_cast<std::int16_t>(b(2 * i) | (b(2 * i + 1) << 8));
  }
  r.number = static_cast<std::int32_t>(static_cast<std::uint32_t>(b(80)) |
                                       (static_cast<std::uint32_t>(b(81)) << 8) |
                                       (static_cast<std::uint32_t>(b(82)) << 16) |
                                       (static_cast<std::uint32_t>(b(83)) << 24));
  r.textLength = b(84);
  for (int i = 0; i < kConfigTextCapacity; ++i) r.textBytes[i] = b(85 + i);
  return r;
}

QByteArray ConfigRecord::toBytes() const {
  QByteArray out(kConfigRecordSize, '\0');
  for (int i = 0; i < kConfigValueCount; ++i) {
    const auto v = static_cast<std::uint16_t>(values[i]);
    out[2 * i] = static_cast<char>(v & 0xFF);
    out[2 * i + 1] = static_cast<char>(v >> 8);
  }
  const auto n = static_cast<std::uint32_t>(number);
  for (int i = 0; i < 4; ++i) out[80 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  out[84] = static_cast<char>(textLength);
  for (int i = 0; i < kConfigTextCapacity; ++i) out[85 + i] = static_cast<char>(textBytes[i]);
  return out;
}

QString ConfigRecord::decodeText() const {
  QByteArray plain;
  // A length over 15 would read past the field, so such a record decodes as an empty text.
  const int n = textLength <= kConfigTextCapacity ? textLength : 0;
  for (int c = 1; c <= n; ++c) plain.append(static_cast<char>(textBytes[c - 1] ^ TextKey(c)));
  return FromCodePage(plain);
}

bool ConfigRecord::encodeText(const QString& text) {
  const QByteArray plain = ToCodePage(text);
  // When the text is too long, the record is left exactly as it was.
  if (plain.size() > kConfigTextCapacity) return false;
  textBytes.fill(0);
  textLength = static_cast<std::uint8_t>(plain.size());
  for (int c = 1; c <= plain.size(); ++c) {
    textBytes[c - 1] = static_cast<std::uint8_t>(plain[c - 1]) ^ TextKey(c);
  }
  return true;
}
