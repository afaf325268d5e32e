#pragma once

#include "canvas.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <functional>

namespace pg {

// ---- arrows and lines -------------------------------------------------------

// A polyline through the points with a filled arrowhead at the last point.
void drawArrow(Canvas &canvas, const QList<QPointF> &path, const QColor &colour = ink::line,
               qreal width = 1.4, qreal head = 8.0);

// A straight arrow that starts at the fraction `from` and ends at the fraction
// `to` of the way between a and b (for short arrows between two cells).
void drawArrowBetween(Canvas &canvas, QPointF a, QPointF b, qreal from, qreal to,
                      const QColor &colour, qreal width = 1.4, qreal head = 7.0);

// A line leaving `from`, running to the side line x = sideX and along it to the
// height of `to`, then straight into `to`, ending in an arrowhead. With drop > 0
// it first goes down by drop (for edges leaving the bottom of a box).
QList<QPointF> detour(QPointF from, QPointF to, qreal sideX, qreal drop = 0.0);

// ---- grids of cells ---------------------------------------------------------

struct Grid {
    QPointF origin;
    int rows = 0;
    int cols = 0;
    QSizeF cell;

    QRectF cellRect(int r, int c) const;
    QPointF centre(int r, int c) const { return cellRect(r, c).center(); }
    QRectF rect() const;
    // The rectangle covered by the cells r0..r1 x c0..c1 (inclusive).
    QRectF block(int r0, int c0, int r1, int c1) const;
};

using CellText = std::function<QString(int r, int c)>;
using CellColour = std::function<QColor(int r, int c)>; // invalid colour: none

struct GridLook {
    QFont font = makeFont(Face::Sans, 14);
    bool lines = true;            // false: entries only (a matrix in brackets)
    QColor lineColour = ink::grid;
    QColor textColour = ink::text;
};

void drawGrid(Canvas &canvas, const Grid &grid, const CellText &text, const CellColour &fill,
              const GridLook &look = {});

// Row numbers to the left and/or column numbers above the grid.
void drawGridIndices(Canvas &canvas, const Grid &grid, const QFont &font, bool rows, bool cols,
                     int first = 0, qreal gap = 4.0);

// Square brackets around r (a matrix written as in mathematics).
void drawBrackets(Canvas &canvas, const QRectF &r, const QColor &colour = ink::line,
                  qreal serif = 6.0, qreal gap = 4.0);

// A vertical bar that separates the right-hand side of an augmented matrix.
void drawSeparator(Canvas &canvas, qreal x, qreal top, qreal bottom);

// A curly brace "{" whose right tips touch the rectangle's left side.
void drawLeftBrace(Canvas &canvas, const QRectF &r, const QColor &colour = ink::text);

// ---- tables -----------------------------------------------------------------

struct Column {
    QString header;
    qreal width = 80;
    QFont font = makeFont(Face::Sans, 14);
    int align = Qt::AlignCenter;
};

// A header over several columns. A group with an empty header over a single
// column leaves that column's own header the full height of both header rows.
struct ColumnGroup {
    QString header;
    int span = 1;
    bool mergesDown() const { return header.isEmpty() && span == 1; }
};

struct Table {
    QList<ColumnGroup> groups; // optional row of headers above the column headers
    QList<Column> columns;
    QList<QStringList> rows;
    qreal headerHeight = 26;
    qreal rowHeight = 24;
    QFont headerFont = makeFont(Face::Sans, 14, true);
    qreal padding = 8;

    qreal width() const;
    qreal height() const;
};

// Draws the table with its top-left corner at topLeft; returns its rectangle.
QRectF drawTable(Canvas &canvas, QPointF topLeft, const Table &table);

// ---- flowcharts -------------------------------------------------------------

enum class NodeKind { Terminal, Process, Decision };

struct Node {
    NodeKind kind = NodeKind::Process;
    QRectF rect;
    QString text;

    QPointF top() const { return {rect.center().x(), rect.top()}; }
    QPointF bottom() const { return {rect.center().x(), rect.bottom()}; }
    QPointF left() const { return {rect.left(), rect.center().y()}; }
    QPointF right() const { return {rect.right(), rect.center().y()}; }
};

Node makeNode(NodeKind kind, qreal centreX, qreal top, QSizeF size, const QString &text);
QFont flowFont();
void drawNode(Canvas &canvas, const Node &node);

// Draws the nodes and the straight arrows joining each to the next one.
void drawChain(Canvas &canvas, const QList<Node> &nodes);

// A short label ("да", "не") with its top-left corner at p.
void drawEdgeLabel(Canvas &canvas, QPointF topLeft, const QString &text);

// ---- captions and legends ---------------------------------------------------

QFont captionFont();

// A small coloured square (fill, frame) followed by its label; returns the x
// just after the label.
qreal drawSwatch(Canvas &canvas, QPointF topLeft, const QColor &fill, const QColor &frame,
                 const QString &label);

// ---- code -------------------------------------------------------------------

QFont codeFont(int pixels = 13);

// Code lines on a light grey strip; the text must fit the box.
void drawCode(Canvas &canvas, const QRectF &box, const QString &code,
              int flags = Qt::AlignCenter, int pixels = 13);

} // namespace pg
