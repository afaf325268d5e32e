/*
 * Walks the JPEG marker segments after the two start bytes, skipping fill bytes and jumping over
 * each other segment by its big-endian length, until a frame header yields {width, height};
 * anything else gives nothing.
 */
#include "store/jpeg_size.h"

std::optional<std::pair<int, int>> JpegSize(const QByteArray& data) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
  if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return std::nullopt;
  qsizetype i = 2;
  while (i + 4 <= data.size()) {
    if (byte(i) != 0xFF) return std::nullopt;
    const unsigned char marker = byte(i + 1);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    const int length = byte(i + 2) * 256 + byte(i + 3);
    const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                             marker != 0xC8 && marker != 0xCC;
    if (frameHeader) {
      // Nine bytes are needed from i: marker, length, precision, height and width.
      if (i + 9 > data.size()) return std::nullopt;
      const int height = byte(i + 5) * 256 + byte(i + 6);
      const int width = byte(i + 7) * 256 + byte(i + 8);
      return std::make_pair(width, height);
    }
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes: a segment of length 16 at i = 2 moves i to 20.
    i += 2 + length;
  }
  return std::nullopt;
}
