// The record layout of the configuration file and the scrambled text.
#include "config/codepage.h"
#include "config/config_record.h"

#include "test_platform.h"

#include <gtest/gtest.h>

namespace {

// Each record is 100 bytes: 40 little-endian 16-bit values at 0..79, a 32-bit number at 80, the
// text length byte at 84 and the text from 85. Text byte i (from 1) is XORed with TextKey(i). So
// −2 is stored as fe ff and −5 as fb ff ff ff.
TEST(ConfigRecord, FieldsSitAtTheirOffsetsLittleEndian) {
  ConfigRecord r;
  r.values[0] = 1;
  r.values[1] = -2;
  r.values[39] = 0x1234;
  r.number = -5;
  ASSERT_TRUE(r.encodeText(QStringLiteral("AB")));
  const QByteArray bytes = r.toBytes();
  ASSERT_EQ(bytes.size(), 100);
  EXPECT_EQ(bytes.mid(0, 4), QByteArray::fromHex("0100feff"));
  EXPECT_EQ(bytes.mid(78, 2), QByteArray::fromHex("3412"));
  EXPECT_EQ(bytes.mid(80, 4), QByteArray::fromHex("fbffffff"));
  EXPECT_EQ(static_cast<unsigned char>(bytes[84]), 2);
  EXPECT_EQ(static_cast<unsigned char>(bytes[85]), 'A' ^ TextKey(1));
  EXPECT_EQ(static_cast<unsigned char>(bytes[86]), 'B' ^ TextKey(2));
  const ConfigRecord back = ConfigRecord::FromBytes(bytes.constData());
  EXPECT_EQ(back.values, r.values);
  EXPECT_EQ(back.number, -5);
  EXPECT_EQ(back.decodeText(), QStringLiteral("AB"));
}

TEST(ConfigRecord, TextKeyFollowsTheDocumentedOffsetAndModulus) {
  for (int c = 1; c <= 15; ++c) EXPECT_EQ(TextKey(c), (c + kTextKeyOffset) % kTextKeyModulus);
  // A modulus below 256 keeps each key within one byte.
  EXPECT_LT(kTextKeyModulus, 256);
}

TEST(ConfigRecord, CyrillicTextTravelsInTheCodePage) {
  ConfigRecord r;
  ASSERT_TRUE(r.encodeText(QStringLiteral("Урок ДРН2")));
  EXPECT_EQ(r.textLength, 9);  // one byte a character in Windows-1251
  EXPECT_EQ(r.decodeText(), QStringLiteral("Урок ДРН2"));
  // 17 one-byte characters do not fit, and the record refuses the text.
  EXPECT_FALSE(r.encodeText(QStringLiteral("шестнадесет знака")));  // 17 bytes
  // A zero length decodes to empty whatever bytes follow.
  r.textLength = 0;
  EXPECT_EQ(r.decodeText(), QString());
}

TEST(CodePage, IsWindows1251) {
  EXPECT_EQ(ToCodePage(QStringLiteral("Задача")), QByteArray::fromHex("c7e0e4e0f7e0"));
  EXPECT_EQ(FromCodePage(QByteArray::fromHex("c8e7f5eeE4")), QStringLiteral("Изход"));
}

}  // namespace
