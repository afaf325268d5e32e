/*
 * Drawing helpers built on Canvas: arrows, cell grids, matrix brackets and braces, tables with
 * optional grouped headers, flowchart nodes, legend swatches and code boxes. The painting helpers
 * save and restore the painter around their own pen and brush. Most of them pass their shape's
 * rectangle to Canvas::requireInside and their texts to Canvas::text, so overflow, missing glyphs
 * and edge contact end up in the canvas's problem list. detour, Grid, Table::width/height and
 * makeNode only compute geometry, and callers place everything in absolute pixels.
 */
#include "drawing.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace pg {

// ---- arrows and lines -------------------------------------------------------

void drawArrow(Canvas &canvas, const QList<QPointF> &path, const QColor &colour, qreal width,
               qreal head)
{
    // With fewer than two points the last leg has no direction, so nothing is drawn and nothing is
    // checked.
    if (path.size() < 2)
        return;
    QPainter &p = canvas.painter();
    p.save();
    const QPointF tip = path.last();
    const QLineF lastLeg(path[path.size() - 2], tip);
    // Angle of the last leg, in radians, measured in image coordinates where y grows downward.
    const qreal angle = std::atan2(lastLeg.dy(), lastLeg.dx());
    // The head is the tip plus two points that lie head px back along the last leg, turned ±0.42
    // rad from it. For a rightward leg with head 8, they sit at tip − (7.30, ±3.26).
    const qreal spread = 0.42;
    const QPointF back1 = tip - QPointF(std::cos(angle - spread), std::sin(angle - spread)) * head;
    const QPointF back2 = tip - QPointF(std::cos(angle + spread), std::sin(angle + spread)) * head;

    // The line stops inside the arrowhead so that its end does not poke out.
    QList<QPointF> line = path;
    // Only the end point moves, 0.6·head back from the tip, which is short of the head's base at
    // about 0.91·head. With the flat cap, the line end stays under the filled triangle.
    line.last() = tip - QPointF(std::cos(angle), std::sin(angle)) * (head * 0.6);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF(line));

    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, back1, back2}));
    p.restore();

    // The extent uses the unshortened path plus the head; the pen width is not added.
    QRectF extent = QPolygonF(path).boundingRect();
    extent |= QPolygonF({tip, back1, back2}).boundingRect();
    canvas.requireInside(extent, QStringLiteral("arrow"));
}

void drawArrowBetween(Canvas &canvas, QPointF a, QPointF b, qreal from, qreal to,
                      const QColor &colour, qreal width, qreal head)
{
    // With a=(0,0), b=(100,0), from 0.2 and to 0.8, the arrow runs from (20,0) to (80,0).
    drawArrow(canvas, {a + (b - a) * from, a + (b - a) * to}, colour, width, head);
}

QList<QPointF> detour(QPointF from, QPointF to, qreal sideX, qreal drop)
{
    QList<QPointF> path{from};
    QPointF at = from;
    // A drop of zero or less leaves out the first vertical leg, so the path turns sideways at from
    // itself.
    if (drop > 0) {
        at.setY(at.y() + drop);
        path << at;
    }
    // For from (100,50), to (200,150), sideX 20 and drop 10, the path is (100,50), (100,60),
    // (20,60), (20,150), (200,150).
    path << QPointF(sideX, at.y()) << QPointF(sideX, to.y()) << to;
    return path;
}

// ---- grids of cells ---------------------------------------------------------

QRectF Grid::cellRect(int r, int c) const
{
    // Cells touch with no gap. Indices are not range-checked, so positions outside the grid are
    // computed the same way.
    return QRectF(origin.x() + c * cell.width(), origin.y() + r * cell.height(), cell.width(),
                  cell.height());
}

QRectF Grid::rect() const
{
    return QRectF(origin, QSizeF(cols * cell.width(), rows * cell.height()));
}

QRectF Grid::block(int r0, int c0, int r1, int c1) const
{
    // united is the bounding rectangle, so the corner cells may be given in either order.
    return cellRect(r0, c0).united(cellRect(r1, c1));
}

void drawGrid(Canvas &canvas, const Grid &grid, const CellText &text, const CellColour &fill,
              const GridLook &look)
{
    QPainter &p = canvas.painter();
    // Fills are painted first, so lines and text go over them; an invalid colour from fill leaves
    // that cell as paper.
    if (fill) {
        p.save();
        p.setPen(Qt::NoPen);
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.cols; ++c)
                if (const QColor colour = fill(r, c); colour.isValid()) {
                    p.setBrush(colour);
                    p.drawRect(grid.cellRect(r, c));
                }
        p.restore();
    }
    if (look.lines) {
        p.save();
        p.setPen(QPen(look.lineColour, 1.0));
        p.setBrush(Qt::NoBrush);
        const QRectF all = grid.rect();
        // rows+1 horizontal and cols+1 vertical lines, which include the outer border.
        for (int r = 0; r <= grid.rows; ++r) {
            const qreal y = all.top() + r * grid.cell.height();
            p.drawLine(QPointF(all.left(), y), QPointF(all.right(), y));
        }
        for (int c = 0; c <= grid.cols; ++c) {
            const qreal x = all.left() + c * grid.cell.width();
            p.drawLine(QPointF(x, all.top()), QPointF(x, all.bottom()));
        }
        p.restore();
    }
    // Only the whole grid rectangle is edge-checked here; each entry's text is checked by
    // canvas.text.
    canvas.requireInside(grid.rect(), QStringLiteral("grid"));
    // Empty strings are skipped, so they get no fit or glyph checks.
    if (text) {
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.cols; ++c)
                if (const QString s = text(r, c); !s.isEmpty())
                    canvas.text(grid.cellRect(r, c), s, look.font, look.textColour);
    }
}

void drawGridIndices(Canvas &canvas, const Grid &grid, const QFont &font, bool rows, bool cols,
                     int first, qreal gap)
{
    // Labels sit in a 22-px band gap px outside the grid. Column numbers go above row 0, aligned
    // to the bottom, and row numbers go left of column 0, aligned right. A number wider than the
    // band is reported by canvas.text.
    const qreal band = 22;
    if (cols) {
        for (int c = 0; c < grid.cols; ++c) {
            const QRectF cell = grid.cellRect(0, c);
            canvas.text(QRectF(cell.left(), cell.top() - gap - band, cell.width(), band),
                        QString::number(first + c), font, ink::muted,
                        Qt::AlignHCenter | Qt::AlignBottom);
        }
    }
    if (rows) {
        for (int r = 0; r < grid.rows; ++r) {
            const QRectF cell = grid.cellRect(r, 0);
            canvas.text(QRectF(cell.left() - gap - band, cell.top(), band, cell.height()),
                        QString::number(first + r), font, ink::muted,
                        Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

void drawBrackets(Canvas &canvas, const QRectF &r, const QColor &colour, qreal serif, qreal gap)
{
    QPainter &p = canvas.painter();
    p.save();
    p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // Each bracket is a vertical line gap px outside r, with serif-long ticks pointing inward at
    // top and bottom.
    const qreal l = r.left() - gap;
    const qreal rt = r.right() + gap;
    p.drawPolyline(QPolygonF({QPointF(l + serif, r.top()), QPointF(l, r.top()),
                              QPointF(l, r.bottom()), QPointF(l + serif, r.bottom())}));
    p.drawPolyline(QPolygonF({QPointF(rt - serif, r.top()), QPointF(rt, r.top()),
                              QPointF(rt, r.bottom()), QPointF(rt - serif, r.bottom())}));
    p.restore();
    // The check widens r by the gap plus 1 px for the 1.4-px pen.
    canvas.requireInside(r.adjusted(-gap - 1, -1, gap + 1, 1), QStringLiteral("brackets"));
}

// No edge check here; the dashes stop 2 px short of top and bottom.
void drawSeparator(Canvas &canvas, qreal x, qreal top, qreal bottom)
{
    QPainter &p = canvas.painter();
    p.save();
    p.setPen(QPen(ink::muted, 1.0, Qt::DashLine));
    p.drawLine(QPointF(x, top + 2), QPointF(x, bottom - 2));
    p.restore();
}

void drawLeftBrace(Canvas &canvas, const QRectF &r, const QColor &colour)
{
    const qreal x0 = r.left() + 3;        // the tip in the middle
    const qreal x1 = r.left() + r.width() / 2; // the two arms
    const qreal x2 = r.right();           // the ends, top and bottom
    const qreal t = r.top();
    const qreal m = r.center().y();
    const qreal b = r.bottom();
    // q is a quarter of the height. Each end curves into an arm at x1 over one quarter, and the
    // arms stop 0.4·q from the middle, where two curves meet at the tip x0. Coinciding control
    // points give rounded corners.
    const qreal q = r.height() / 4;
    QPainterPath path(QPointF(x2, t));
    path.cubicTo(QPointF(x1, t), QPointF(x1, t), QPointF(x1, t + q));
    path.lineTo(QPointF(x1, m - q * 0.4));
    path.cubicTo(QPointF(x1, m), QPointF(x1, m), QPointF(x0, m));
    path.cubicTo(QPointF(x1, m), QPointF(x1, m), QPointF(x1, m + q * 0.4));
    path.lineTo(QPointF(x1, b - q));
    path.cubicTo(QPointF(x1, b), QPointF(x1, b), QPointF(x2, b));
    QPainter &p = canvas.painter();
    p.save();
    p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
    canvas.requireInside(r, QStringLiteral("brace"));
}

// ---- tables -----------------------------------------------------------------

qreal Table::width() const
{
    qreal w = 0;
    for (const Column &c : columns)
        w += c.width;
    return w;
}

qreal Table::height() const
{
    // Two header rows when groups exist, one otherwise.
    return (groups.isEmpty() ? 0 : headerHeight) + headerHeight + rows.size() * rowHeight;
}

QRectF drawTable(Canvas &canvas, QPointF topLeft, const Table &table)
{
    QPainter &p = canvas.painter();
    const QRectF all(topLeft, QSizeF(table.width(), table.height()));
    const qreal headTop = topLeft.y();
    const qreal headHeight = (table.groups.isEmpty() ? 1 : 2) * table.headerHeight;
    const qreal bodyTop = headTop + headHeight;

    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink::blueLight);
    p.drawRect(QRectF(all.left(), headTop, all.width(), headHeight));
    p.setBrush(ink::stripe);
    // Every second body row (r = 1, 3, …) gets the stripe colour.
    for (int r = 1; r < table.rows.size(); r += 2)
        p.drawRect(QRectF(all.left(), bodyTop + r * table.rowHeight, all.width(), table.rowHeight));

    p.setPen(QPen(ink::grid, 1.0));
    p.setBrush(Qt::NoBrush);
    // Inner row lines only; the outer frame comes from drawRect below.
    for (int r = 1; r < table.rows.size(); ++r) {
        const qreal y = bodyTop + r * table.rowHeight;
        p.drawLine(QPointF(all.left(), y), QPointF(all.right(), y));
    }
    // Column lines run through the header except where a group spans columns.
    qreal x = all.left();
    // The spans must add up to no more than the column count, since later loops index columns by
    // their running sum. groupEnd is the column count covered up to the current group. For spans
    // 1,2 over three columns, the line after column 0 crosses the whole header. The line after
    // column 1 starts below the group row.
    int groupIndex = 0, groupEnd = table.groups.isEmpty() ? 0 : table.groups[0].span;
    for (int c = 0; c + 1 < table.columns.size(); ++c) {
        x += table.columns[c].width;
        bool insideGroup = false;
        if (!table.groups.isEmpty()) {
            if (c + 1 == groupEnd && groupIndex + 1 < table.groups.size())
                groupEnd += table.groups[++groupIndex].span;
            else
                insideGroup = true;
        }
        p.drawLine(QPointF(x, insideGroup ? headTop + table.headerHeight : headTop),
                   QPointF(x, all.bottom()));
    }
    if (!table.groups.isEmpty()) {
        const qreal y = headTop + table.headerHeight;
        qreal gx = all.left();
        int c = 0;
        for (const ColumnGroup &g : table.groups) {
            qreal w = 0;
            for (int k = 0; k < g.span; ++k)
                w += table.columns[c++].width;
            // Each group gets a line under its header except a merging one, so that column's
            // header reaches down to the body.
            if (!g.mergesDown())
                p.drawLine(QPointF(gx, y), QPointF(gx + w, y));
            gx += w;
        }
    }
    // The body's top line and the outer frame are drawn last in blue, over the grey lines.
    p.setPen(QPen(ink::blue, 1.2));
    p.drawLine(QPointF(all.left(), bodyTop), QPointF(all.right(), bodyTop));
    p.drawRect(all);
    p.restore();
    // Widened 1 px for the frame's pen.
    canvas.requireInside(all.adjusted(-1, -1, 1, 1), QStringLiteral("table"));

    // Texts.
    if (!table.groups.isEmpty()) {
        qreal gx = all.left();
        int c = 0;
        for (const ColumnGroup &g : table.groups) {
            qreal w = 0;
            for (int k = 0; k < g.span; ++k)
                w += table.columns[c++].width;
            canvas.text(QRectF(gx, headTop, w, table.headerHeight).adjusted(4, 0, -4, 0), g.header,
                        table.headerFont);
            gx += w;
        }
    }
    // Columns whose group header is empty and merges down.
    QList<bool> tallHeader(table.columns.size(), false);
    // c moves on by each group's span, so the mark lands on the single column of each merging
    // group.
    for (int c = 0, g = 0; g < table.groups.size(); c += table.groups[g++].span)
        if (table.groups[g].mergesDown())
            tallHeader[c] = true;
    x = all.left();
    for (int c = 0; c < table.columns.size(); ++c) {
        const Column &col = table.columns[c];
        // A tall header box starts at headTop and covers both header rows.
        const qreal headHeightHere = tallHeader[c] ? headHeight : table.headerHeight;
        const QRectF head(x, bodyTop - headHeightHere, col.width, headHeightHere);
        canvas.text(head.adjusted(4, 0, -4, 0), col.header, table.headerFont);
        for (int r = 0; r < table.rows.size(); ++r) {
            const QRectF cell(x, bodyTop + r * table.rowHeight, col.width, table.rowHeight);
            // Rows shorter than the column list get empty strings for their missing cells.
            const QString s = c < table.rows[r].size() ? table.rows[r][c] : QString();
            // Horizontal alignment comes from the column; text is always vertically centred.
            canvas.text(cell.adjusted(table.padding, 0, -table.padding, 0), s, col.font, ink::text,
                        col.align | Qt::AlignVCenter);
        }
        x += col.width;
    }
    return all;
}

// ---- flowcharts -------------------------------------------------------------

QFont flowFont()
{
    return makeFont(Face::Sans, 14);
}

Node makeNode(NodeKind kind, qreal centreX, qreal top, QSizeF size, const QString &text)
{
    // The rectangle is centred on centreX, with its top edge at top.
    return Node{kind, QRectF(centreX - size.width() / 2, top, size.width(), size.height()), text};
}

void drawNode(Canvas &canvas, const Node &node)
{
    QPainter &p = canvas.painter();
    const QRectF r = node.rect;
    // The default text inset is 8 px on each side and 3 px above and below.
    QRectF textBox = r.adjusted(8, 3, -8, -3);
    p.save();
    switch (node.kind) {
    case NodeKind::Terminal:
        p.setPen(QPen(ink::blue, 1.4));
        p.setBrush(ink::blueLight);
        // A radius of half the height gives semicircular ends; the text is inset by a third of the
        // height to keep clear of them.
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        textBox = r.adjusted(r.height() / 3, 2, -r.height() / 3, -2);
        break;
    case NodeKind::Process:
        p.setPen(QPen(ink::blue, 1.4));
        p.setBrush(ink::paper);
        p.drawRect(r);
        break;
    case NodeKind::Decision: {
        p.setPen(QPen(ink::orange, 1.4));
        p.setBrush(ink::orangeLight);
        // The central text box spans 66% by 60% of the node; a 200×80 node gets a 132×48 box
        // centred on it.
        const QPointF c = r.center();
        p.drawPolygon(QPolygonF({QPointF(c.x(), r.top()), QPointF(r.right(), c.y()),
                                 QPointF(c.x(), r.bottom()), QPointF(r.left(), c.y())}));
        // Text must stay inside the diamond: use its central part.
        textBox = QRectF(c.x() - r.width() * 0.33, c.y() - r.height() * 0.3, r.width() * 0.66,
                         r.height() * 0.6);
        break;
    }
    }
    p.restore();
    // The frame is checked 1 px wider for the pen. The text is drawn after the shape so it lies
    // over the fill.
    canvas.requireInside(r.adjusted(-1, -1, 1, 1), QStringLiteral("flowchart node"));
    canvas.text(textBox, node.text, flowFont());
}

void drawChain(Canvas &canvas, const QList<Node> &nodes)
{
    // All nodes come first. Arrows then run from each node's bottom centre to the next node's top
    // centre, using drawArrow's defaults.
    for (const Node &n : nodes)
        drawNode(canvas, n);
    for (int i = 0; i + 1 < nodes.size(); ++i)
        drawArrow(canvas, {nodes[i].bottom(), nodes[i + 1].top()});
}

void drawEdgeLabel(Canvas &canvas, QPointF topLeft, const QString &text)
{
    const QFont font = makeFont(Face::Sans, 13, false, true);
    // The box is the text's advance plus 2 px wide and 17 px tall, sized to the label.
    const qreal w = Canvas::textWidth(text, font) + 2;
    canvas.text(QRectF(topLeft, QSizeF(w, 17)), text, font, ink::orange,
                Qt::AlignLeft | Qt::AlignVCenter);
}

// ---- captions and legends ---------------------------------------------------

QFont captionFont()
{
    return makeFont(Face::Sans, 13);
}

qreal drawSwatch(Canvas &canvas, QPointF topLeft, const QColor &fill, const QColor &frame,
                 const QString &label)
{
    const qreal size = 14;
    // Moved down 2.5 px so the 14-px square sits centred in the 19-px label row.
    const QRectF square(topLeft + QPointF(0.5, 2.5), QSizeF(size, size));
    QPainter &p = canvas.painter();
    p.save();
    p.setPen(QPen(frame, 1.2));
    p.setBrush(fill);
    p.drawRect(square);
    p.restore();
    canvas.requireInside(square, QStringLiteral("legend swatch"));
    const QFont font = captionFont();
    const qreal w = Canvas::textWidth(label, font) + 2;
    canvas.text(QRectF(square.right() + 6, topLeft.y(), w, 19), label, font, ink::text,
                Qt::AlignLeft | Qt::AlignVCenter);
    // For topLeft.x 10, the square ends at 24.5, the label starts at 30.5 and the result is 30.5 +
    // w.
    return square.right() + 6 + w;
}

// ---- code -------------------------------------------------------------------

QFont codeFont(int pixels)
{
    return makeFont(Face::Mono, pixels);
}

void drawCode(Canvas &canvas, const QRectF &box, const QString &code, int flags, int pixels)
{
    QPainter &p = canvas.painter();
    p.save();
    p.setPen(QPen(ink::grid, 0.8));
    p.setBrush(ink::codeBack);
    p.drawRoundedRect(box, 3, 3);
    p.restore();
    // Only the box itself is edge-checked here. The text is inset 6 px at the sides and 2 px at
    // top and bottom, and canvas.text checks its fit.
    canvas.requireInside(box, QStringLiteral("code box"));
    canvas.text(box.adjusted(6, 2, -6, -2), code, codeFont(pixels), ink::text, flags);
}

} // namespace pg
