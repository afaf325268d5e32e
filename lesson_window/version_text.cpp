/*
 * Divides by 100 and prints up to 15 significant digits with no leading zero, after a minus sign
 * or a blank: 250 gives " 2.5".
 */
#include "lesson_window/version_text.h"

#include <cmath>

QString VersionText(double versionTimes100) {
  const double v = versionTimes100 / 100.0;
  QString digits = QString::number(std::fabs(v), 'g', 15);
  if (digits.startsWith(QStringLiteral("0."))) digits.remove(0, 1);
  return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}
