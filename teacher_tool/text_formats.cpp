/*
 * Formats numbers and the caption's version text for the teacher's tool.
 */
#include "teacher_tool/text_formats.h"

#include "lesson_window/version_text.h"

QString DecimalText(double value) { return QString::number(value).replace(u'.', u','); }

QString ClockText(double seconds) {
  // Negative seconds show as 0:00 and fractions are dropped: 3725.9 gives 1:02:05, and 65 gives
  // 1:05.
  const auto total = static_cast<qint64>(seconds < 0 ? 0 : seconds);
  const qint64 h = total / 3600, m = total / 60 % 60, s = total % 60;
  if (h > 0) return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

QString CaptionVersionText(const ConfigSettings& s) {
  return QStringLiteral("  Версия %1 от %2").arg(VersionText(s.version)).arg(s.releaseDate);
}
