// Any row text through the one text-to-number conversion and its roundings.
#include "fuzz_check.h"
#include "store/parse_number.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const double value = ParseLeadingNumber(text);
  FUZZ_CHECK(std::isfinite(value));
  // Blanks, tabs and line feeds are ignored wherever they stand.
  QString packed = text;
  packed.remove(u' ').remove(u'\t').remove(u'\n');
  FUZZ_CHECK(ParseLeadingNumber(packed) == value);
  const std::int64_t whole = ParseWholeNumber(text);
  const std::int64_t floor = ParseFloorNumber(text);
  if (std::fabs(value) < 1e15) {
    FUZZ_CHECK(std::fabs(static_cast<double>(whole) - value) <= 0.5);
    FUZZ_CHECK(static_cast<double>(floor) <= value && value < static_cast<double>(floor) + 1);
  }
  return 0;
}
