// Layout of the configuration file DRN2.UFG: six records of 100 bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

constexpr int kConfigRecordSize = 100;
constexpr int kConfigRecordCount = 6;
constexpr int kConfigFileSize = kConfigRecordSize * kConfigRecordCount;
constexpr int kConfigValueCount = 40;
constexpr int kConfigTextCapacity = 15;

// Scrambling of the record text: byte c (from 1) is XORed with
// (c + kTextKeyOffset) mod kTextKeyModulus. Shared with every tool that
// writes the file; see docs/configuration-file.md.
constexpr int kTextKeyOffset = 73;
constexpr int kTextKeyModulus = 211;

struct ConfigRecord {
  std::array<std::int16_t, kConfigValueCount> values{};  // offset 0, little-endian
  std::int32_t number = 0;                                // offset 80
  std::uint8_t textLength = 0;                            // offset 84
  std::array<std::uint8_t, kConfigTextCapacity> textBytes{};  // offset 85, scrambled

  static ConfigRecord FromBytes(const char* bytes);  // exactly 100 bytes
  QByteArray toBytes() const;

  // The record's text: the first textLength bytes, unscrambled, in the
  // lesson's code page. Only valid for textLength <= 15.
  QString decodeText() const;
  // Stores `text` scrambled; false when it needs more than 15 bytes.
  bool encodeText(const QString& text);
};

std::uint8_t TextKey(int position);
