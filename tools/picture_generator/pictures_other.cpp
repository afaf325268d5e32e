// Assignment of a variable and the sponsor placeholder.

#include "drawing.h"
#include "pictures.h"

namespace pg {

namespace {

// A variable drawn as a labelled box holding its value.
void drawVariable(Canvas &canvas, const QRectF &box, const QString &value, const QColor &colour)
{
    // The pen and brush changes are bracketed by save and restore so they do not leak into later
    // drawing on the shared painter. The fill depends on the outline colour: ink::blue gets
    // ink::blueLight, and any other colour (such as the muted "before" box) gets ink::stripe.
    QPainter &p = canvas.painter();
    p.save();
    p.setPen(QPen(colour, 1.6));
    p.setBrush(colour == ink::blue ? ink::blueLight : ink::stripe);
    p.drawRoundedRect(box, 4, 4);
    p.restore();
    // The box is passed to requireInside with its own label, so a box placed off the canvas is
    // reported as "variable box".
    canvas.requireInside(box, QStringLiteral("variable box"));
    canvas.text(box, value, makeFont(Face::Sans, 20, true), colour);
}

QFont nameFont()
{
    return makeFont(Face::Serif, 19, false, true);
}

} // namespace

void drawAssignment(Canvas &canvas)
{
    // y is the running top edge of the next item. It starts at the value returned by the title and
    // is pushed down after each row.
    qreal y = canvas.title(QStringLiteral("Присвояване"));
    const int first = 5;
    // The new value is derived from first so that the "after" box and the equation line always
    // agree: 5 becomes 6.
    const int second = first + 1;
    const qreal w = canvas.width();
    const QSizeF box(46, 34);
    const QFont small = makeFont(Face::Sans, 12);

    // x = 5;
    drawCode(canvas, QRectF(14, y, w - 28, 24), QStringLiteral("x = %1;").arg(first));
    y += 32;
    // The name label and its box are centred as one group: 16 px of label, a 6 px gap and a 46 px
    // box make 68 px. The box therefore starts at gx + 22.
    const qreal groupW = 16 + 6 + box.width();
    const qreal gx = (w - groupW) / 2;
    canvas.text(QRectF(gx, y, 16, box.height()), QStringLiteral("x"), nameFont(), ink::text,
                Qt::AlignRight | Qt::AlignVCenter);
    drawVariable(canvas, QRectF(QPointF(gx + 22, y), box), QString::number(first), ink::blue);
    y += box.height() + 4;
    canvas.text(QRectF(10, y, w - 20, 18), QStringLiteral("в x се записва %1").arg(first), small,
                ink::muted, Qt::AlignCenter);
    y += 30;

    // x = x + 1;
    drawCode(canvas, QRectF(14, y, w - 28, 24), QStringLiteral("x = x + 1;"));
    y += 30;
    const qreal arrowW = 30;
    // The before box, the 30 px arrow gap and the after box are centred together. Their width is
    // 46 + 30 + 46 = 122, so left = (w - 122) / 2.
    const qreal left = (w - 2 * box.width() - arrowW) / 2;
    // Both boxes start 18 px below y, leaving room for the 16 px high captions placed at y.
    const QRectF before(QPointF(left, y + 18), box);
    const QRectF after(QPointF(before.right() + arrowW, y + 18), box);
    // Each caption rectangle reaches 6 px past both sides of its box, so a caption wider than 46
    // px still has room.
    canvas.text(QRectF(before.left() - 6, y, box.width() + 12, 16), QStringLiteral("x преди"), small,
                ink::muted);
    canvas.text(QRectF(after.left() - 6, y, box.width() + 12, 16), QStringLiteral("x след"), small,
                ink::muted);
    drawVariable(canvas, before, QString::number(first), ink::muted);
    drawVariable(canvas, after, QString::number(second), ink::blue);
    // The arrow runs at the boxes' mid-height from 4 px after one box to 4 px before the other, so
    // it is 30 - 8 = 22 px long.
    drawArrow(canvas,
              {QPointF(before.right() + 4, before.center().y()),
               QPointF(after.left() - 4, after.center().y())},
              ink::orange, 1.6);
    // y is reset from the boxes' bottom edge rather than added to, since the boxes sit below the
    // captions.
    y = before.bottom() + 6;
    canvas.text(QRectF(10, y, w - 20, 20),
                QStringLiteral("x + 1 = %1 + 1 = %2").arg(first).arg(second),
                makeFont(Face::Serif, 16, false, true), ink::text, Qt::AlignCenter);
    y += 28;
    // The closing caption takes whatever height is left above an 8 px bottom margin and wraps
    // within it.
    canvas.text(QRectF(10, y, w - 20, canvas.height() - y - 8),
                QStringLiteral("Новата стойност заменя старата."), captionFont(), ink::text,
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
}

void drawSponsorPlaceholder(Canvas &canvas)
{
    QPainter &p = canvas.painter();
    // The outer frame is inset 6 px from the canvas bounds, and the dashed inner frame is inset
    // another 6 px.
    const QRectF outer = canvas.bounds().adjusted(6, 6, -6, -6);
    const QRectF inner = outer.adjusted(6, 6, -6, -6);
    p.save();
    // The fill comes before both strokes so the frames are drawn over it.
    p.fillRect(outer, QColor(0xf7, 0xf9, 0xfc));
    p.setPen(QPen(ink::blue, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer, 6, 6);
    p.setPen(QPen(ink::orange, 1.0, Qt::DashLine));
    p.drawRoundedRect(inner, 3, 3);
    p.restore();
    canvas.requireInside(outer, QStringLiteral("frame"));

    // The heading occupies inner.top() + 10 to + 28, just above the short rule.
    canvas.text(QRectF(inner.left(), inner.top() + 10, inner.width(), 18),
                QStringLiteral("Спонсор"), makeFont(Face::Sans, 13, true), ink::muted);
    p.save();
    p.setPen(QPen(ink::grid, 1.0));
    // The rule is 56 px wide, centred on the inner frame. Its half-pixel y places a 1 px line on
    // the centre of a pixel row.
    p.drawLine(QPointF(inner.center().x() - 28, inner.top() + 33.5),
               QPointF(inner.center().x() + 28, inner.top() + 33.5));
    p.restore();
    // The body text starts below the rule at +40 and ends 16 px above the inner frame's bottom,
    // with 8 px of padding at each side, wrapping if needed.
    canvas.text(QRectF(inner.left() + 8, inner.top() + 40, inner.width() - 16,
                       inner.height() - 56),
                QStringLiteral("Място за Вашата реклама"), makeFont(Face::Serif, 22, true),
                ink::blue, Qt::AlignCenter | Qt::TextWordWrap);
}

} // namespace pg
