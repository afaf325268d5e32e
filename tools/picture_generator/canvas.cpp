/*
 * Paints one picture onto an RGB32 image through a QPainter that stays open from construction
 * until finish(), and collects each layout problem it notices as text in problems_. Fonts come
 * from makeFont, with one named family per Face, antialiasing on and hinting off. text() measures
 * before it paints. It records text that overflows its box, a font that resolves to another
 * family, characters the chosen font has no glyph for, and text that reaches the edge margin.
 * requireInside does the edge check for any rectangle. All painting must happen before finish(),
 * which ends the painter and returns the image.
 */
#include "canvas.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

namespace pg {

namespace {
// Shapes must stay this many pixels clear of each image edge; requireInside shrinks bounds() by it
// on all four sides.
constexpr qreal edgeMargin = 3.0;
// Overruns of up to half a pixel are not reported, so fractional metrics do not flag a box that
// fits exactly.
constexpr qreal tolerance = 0.5;

// Reduces s to one line of at most 40 characters plus "..." for problem messages; a 50-character
// text keeps only its first 40.
QString shortened(const QString &s)
{
    QString one = s;
    one.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return one.size() > 40 ? one.left(40) + QStringLiteral("...") : one;
}
} // namespace

QString familyOf(Face face)
{
    switch (face) {
    case Face::Serif:
        return QStringLiteral("Liberation Serif");
    case Face::Sans:
        return QStringLiteral("Liberation Sans");
    case Face::Mono:
        return QStringLiteral("DejaVu Sans Mono");
    case Face::SansPowers:
        return QStringLiteral("DejaVu Sans");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

QFont makeFont(Face face, int pixels, bool bold, bool italic)
{
    QFont font(familyOf(face));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    // With no hinting, glyph outlines are not snapped to the pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

Canvas::Canvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32)
{
    // Filled before the painter begins, so every pixel starts as paper.
    image_.fill(ink::paper);
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

qreal Canvas::title(const QString &text)
{
    const QFont font = makeFont(Face::Serif, 18, true);
    // The title box spans y 6..30. The rule sits at 34.5, so a 1-px pen covers one pixel row. The
    // fixed 42 leaves 7.5 px below the rule whatever the text.
    const QRectF box(10, 6, width() - 20, 24);
    this->text(box, text, font, ink::blue, Qt::AlignCenter);
    painter_.setPen(QPen(ink::blue, 1.0));
    painter_.drawLine(QPointF(12, 34.5), QPointF(width() - 12, 34.5));
    return 42;
}

void Canvas::text(const QRectF &box, const QString &s, const QFont &font,
                  const QColor &colour, int flags)
{
    const QFontMetricsF metrics(font);
    // Measured with the same flags that drawText gets below, so wrapping and alignment are checked
    // as they will be painted.
    const QRectF used = metrics.boundingRect(box, flags, s);
    if (used.left() < box.left() - tolerance || used.right() > box.right() + tolerance
        || used.top() < box.top() - tolerance || used.bottom() > box.bottom() + tolerance) {
        problems_ << QStringLiteral("text \"%1\" needs %2 x %3 px but its box is %4 x %5 px")
                         .arg(shortened(s))
                         .arg(used.width(), 0, 'f', 1)
                         .arg(used.height(), 0, 'f', 1)
                         .arg(box.width(), 0, 'f', 1)
                         .arg(box.height(), 0, 'f', 1);
    }
    // QFontInfo gives the family actually matched; a different name means the requested family was
    // substituted.
    const QFontInfo info(font);
    if (info.family() != font.family())
        problems_ << QStringLiteral("font \"%1\" resolved to \"%2\"").arg(font.family(), info.family());
    // QFontMetricsF::inFontUcs4 also accepts glyphs of fallback fonts; the raw
    // font is the chosen font alone.
    const QRawFont raw = QRawFont::fromFont(font);
    // Walks code points, so characters outside the BMP are tested whole rather than as surrogate
    // halves.
    for (const char32_t c : s.toUcs4()) {
        if (c == U' ' || c == U'\n')
            continue;
        if (!raw.supportsCharacter(c))
            problems_ << QStringLiteral("font \"%1\" has no glyph U+%2 (in \"%3\")")
                             .arg(font.family())
                             .arg(uint(c), 4, 16, QLatin1Char('0'))
                             .arg(shortened(s));
    }
    // The edge check uses the measured text rectangle, not the box, so a large box near the edge
    // passes when its text stays inside.
    requireInside(used, QStringLiteral("text \"%1\"").arg(shortened(s)));

    // save/restore keeps this font and pen from leaking into the caller's later painting.
    painter_.save();
    painter_.setFont(font);
    painter_.setPen(colour);
    painter_.drawText(box, flags, s);
    painter_.restore();
}

qreal Canvas::textWidth(const QString &s, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(s);
}

void Canvas::requireInside(const QRectF &r, const QString &what)
{
    const QRectF allowed = bounds().adjusted(edgeMargin, edgeMargin, -edgeMargin, -edgeMargin);
    if (r.left() < allowed.left() - tolerance || r.right() > allowed.right() + tolerance
        || r.top() < allowed.top() - tolerance || r.bottom() > allowed.bottom() + tolerance) {
        problems_ << QStringLiteral("%1 reaches the edge (%2, %3, %4 x %5)")
                         .arg(what)
                         .arg(r.left(), 0, 'f', 1)
                         .arg(r.top(), 0, 'f', 1)
                         .arg(r.width(), 0, 'f', 1)
                         .arg(r.height(), 0, 'f', 1);
    }
}

QImage Canvas::finish()
{
    // The guard lets finish() be called more than once; later calls return the image without
    // ending the painter again.
    if (painter_.isActive())
        painter_.end();
    return image_;
}

} // namespace pg
