#include "store/parse_number.h"

#include <cmath>
#include <limits>

namespace {
bool IsAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
}  // namespace

double ParseLeadingNumber(const QString& text) {
  QString number;  // sign, digits, "." and digits, blanks removed
  bool digits = false;
  bool point = false;
  for (QChar c : text) {
    if (c == u' ' || c == u'\t' || c == u'\n') continue;
    // A sign is taken only before any other kept character.
    if (number.isEmpty() && !digits && (c == u'+' || c == u'-')) {
      number.append(c);
    } else if (IsAsciiDigit(c)) {
      number.append(c);
      digits = true;
    } else if (c == u'.' && !point) {
      number.append(c);
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  // "12." is read as "12".
  if (number.endsWith(u'.')) number.chop(1);
  if (number.startsWith(u'.') || number.startsWith(u"-.") || number.startsWith(u"+.")) {
    // A bare leading point gets a zero: " - .5x" becomes "-.5", then "-0.5".
    number.insert(number.indexOf(u'.'), u'0');
  }
  bool ok = false;
  const double value = number.toDouble(&ok);
  return ok ? value : 0.0;
}

std::int64_t RoundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  constexpr double kLimit = 9.2e18;
  if (value > kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
  // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
  return static_cast<std::int64_t>(std::nearbyint(value));  // default rounding: halves to even
}

std::int64_t ParseFloorNumber(const QString& text) {
  const double v = std::floor(ParseLeadingNumber(text));
  // Out of range gives 0 here, where RoundHalfEven clamps instead.
  if (v > 9.2e18 || v < -9.2e18) return 0;
  return static_cast<std::int64_t>(v);
}
