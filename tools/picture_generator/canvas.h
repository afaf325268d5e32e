#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace pg {

// The few colours every picture shares: dark ink on white paper, blue as the
// main accent, orange as the second one.
namespace ink {
inline const QColor text{0x1c, 0x24, 0x30};
inline const QColor muted{0x5b, 0x66, 0x75};
inline const QColor line{0x3d, 0x47, 0x55};
inline const QColor grid{0x93, 0x9e, 0xab};
inline const QColor paper{0xff, 0xff, 0xff};
inline const QColor stripe{0xf5, 0xf7, 0xfa};
inline const QColor codeBack{0xf1, 0xf3, 0xf6};
inline const QColor blue{0x1f, 0x5f, 0xa8};
inline const QColor blueLight{0xd8, 0xe6, 0xf6};
inline const QColor orange{0xc2, 0x56, 0x0f};
inline const QColor orangeLight{0xfb, 0xe2, 0xcc};
} // namespace ink

// Numbers with powers (10¹⁸) need DejaVu Sans: Liberation has no superscript
// digits other than ¹ ² ³.
enum class Face { Serif, Sans, Mono, SansPowers };

// Font families are named explicitly so that every run draws the same glyphs.
QString familyOf(Face face);
QFont makeFont(Face face, int pixels, bool bold = false, bool italic = false);

// One picture being drawn. Besides painting, the canvas records every text
// that does not fit its box, every glyph the chosen font lacks and every
// shape that reaches the edge of the picture; the generator reports them and
// fails, so that no such picture is committed.
class Canvas {
public:
    Canvas(int width, int height);
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    QPainter &painter() { return painter_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QRectF bounds() const { return QRectF(0, 0, width(), height()); }

    // Draws the picture's title and a thin rule under it; returns the first
    // free y below the rule.
    qreal title(const QString &text);

    // Draws text inside box (Qt alignment and wrap flags) and checks it fits.
    void text(const QRectF &box, const QString &s, const QFont &font,
              const QColor &colour = ink::text, int flags = Qt::AlignCenter);

    // Width of s in font (for laying out runs of text).
    static qreal textWidth(const QString &s, const QFont &font);

    // Records a problem when r comes closer than the margin to an edge.
    void requireInside(const QRectF &r, const QString &what);

    // Records a problem found by a picture's own checks (e.g. arithmetic).
    void problem(const QString &what) { problems_ << what; }

    QImage finish();
    const QStringList &problems() const { return problems_; }

private:
    QImage image_;
    QPainter painter_;
    QStringList problems_;
};

} // namespace pg
