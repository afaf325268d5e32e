// Pictures of matrices: traversals, regions, kinds, Gaussian elimination and
// the identity matrix.

#include "drawing.h"
#include "pictures.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

namespace pg {

namespace {

// A default, invalid QColor, returned by the cell-colour callbacks below for cells with no
// highlight.
QColor none()
{
    return {};
}

// Cells of an n x n matrix in the order of a clockwise spiral from the
// top-left corner; QPoint(x = column, y = row).
QList<QPoint> spiralOrder(int n)
{
    QList<QPoint> order;
    // Peels rings from the outside in. Each pass walks the top row left to right, the right column
    // down, the bottom row right to left and the left column up. It then shrinks all four bounds
    // by one.
    int top = 0, left = 0, bottom = n - 1, right = n - 1;
    while (top <= bottom && left <= right) {
        for (int c = left; c <= right; ++c)
            order << QPoint(c, top);
        for (int r = top + 1; r <= bottom; ++r)
            order << QPoint(right, r);
        // These guards stop a ring that is a single row or column from being walked back over. For
        // n = 5 the rings give 16, 8 and 1 cells, 25 in all. In the last ring, at (2, 2), top ==
        // bottom and left == right, so only its top-row loop adds a cell. n = 0 yields an empty
        // list.
        if (top < bottom)
            for (int c = right - 1; c >= left; --c)
                order << QPoint(c, bottom);
        if (left < right)
            for (int r = bottom - 1; r > top; --r)
                order << QPoint(left, r);
        ++top, ++left, --bottom, --right;
    }
    return order;
}

} // namespace

void drawSpiral(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Обхождане по спирала"));
    constexpr int n = 5;
    const QList<QPoint> order = spiralOrder(n);
    // number[row][column] holds each cell's 1-based place in the spiral. Every entry is set,
    // because the spiral visits all n·n cells.
    std::array<std::array<int, n>, n> number{};
    for (int k = 0; k < order.size(); ++k)
        number[order[k].y()][order[k].x()] = k + 1;

    // Cells are 46 × 46, and the grid is centred horizontally 12 below the title.
    const Grid grid{QPointF((canvas.width() - n * 46) / 2.0, top + 12), n, n, QSizeF(46, 46)};
    GridLook look;
    look.font = makeFont(Face::Sans, 16);
    drawGrid(
        canvas, grid, [&](int r, int c) { return QString::number(number[r][c]); },
        [&](int r, int c) {
            // The first cell (1) is light blue and the last (25, the centre) light orange.
            if (number[r][c] == 1)
                return ink::blueLight;
            if (number[r][c] == n * n)
                return ink::orangeLight;
            return none();
        },
        look);
    // Draws one arrow between each pair of consecutive cells, 24 arrows for 25 cells, tracing the
    // path of the spiral.
    for (int k = 0; k + 1 < order.size(); ++k)
        drawArrowBetween(canvas, grid.centre(order[k].y(), order[k].x()),
                         grid.centre(order[k + 1].y(), order[k + 1].x()), 0.3, 0.72, ink::orange);

    const QRectF caption(16, grid.rect().bottom() + 10, canvas.width() - 32, 40);
    canvas.text(caption,
                QStringLiteral("По посока на часовниковата стрелка: от горния ляв ъгъл (1) "
                               "до центъра (25)."),
                captionFont(), ink::text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
}

void drawButterfly(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Пеперуда в квадратна матрица"));
    constexpr int n = 9;
    const qreal cell = 30;
    const Grid grid{QPointF((canvas.width() - n * cell) / 2.0 + 8, top + 28), n, n,
                    QSizeF(cell, cell)};
    // Row i, column j. The left wing runs up to the nearer diagonal and the right wing from the
    // farther one. For n = 9, row 2: min(2, 6) = 2 gives j 0..2, and max(2, 6) = 6 gives j 6..8.
    // Diagonal cells count in a wing, as the caption says.
    const auto leftWing = [](int i, int j) { return j <= std::min(i, n - 1 - i); };
    const auto rightWing = [](int i, int j) { return j >= std::max(i, n - 1 - i); };

    // The empty text callback leaves the cells without numbers. The left wing is tested first, so
    // a cell in both wings is filled light blue here.
    drawGrid(canvas, grid, {}, [&](int i, int j) {
        if (leftWing(i, j))
            return ink::blueLight;
        if (rightWing(i, j))
            return ink::orangeLight;
        return none();
    });
    // A cell of the middle row on both diagonals belongs to both wings.
    QPainter &p = canvas.painter();
    // Only row 4, column 4 satisfies both tests (j ≤ 4 and j ≥ 4). Its right half is refilled
    // light orange, kept half a pixel inside the cell's top, bottom and right edges, so the cell
    // shows both colours.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (leftWing(i, j) && rightWing(i, j)) {
                const QRectF r = grid.cellRect(i, j);
                p.fillRect(QRectF(r.center().x(), r.top() + 0.5, r.width() / 2 - 0.5,
                                  r.height() - 1),
                           ink::orangeLight);
            }

    const QRectF g = grid.rect();
    p.save();
    // The diagonals are drawn after all fills, so they lie on top of them.
    p.setPen(QPen(ink::line, 1.3));
    p.drawLine(g.topLeft(), g.bottomRight());
    p.drawLine(g.topRight(), g.bottomLeft());
    p.restore();

    const QFont indexFont = makeFont(Face::Sans, 12);
    drawGridIndices(canvas, grid, indexFont, true, true);
    // The corner label sits above and left of the grid, naming the row index then the column index
    // for the index strips drawGridIndices drew.
    canvas.text(QRectF(g.left() - 30, g.top() - 28, 28, 24), QStringLiteral("i \\ j"),
                makeFont(Face::Sans, 12, false, true), ink::muted,
                Qt::AlignRight | Qt::AlignBottom);

    // The legend sits below the grid, one line every 22 pixels.
    qreal y = g.bottom() + 12;
    drawSwatch(canvas, QPointF(g.left(), y), ink::blueLight, ink::blue,
               QStringLiteral("ляво крило: j ≤ min(i, n − 1 − i)"));
    y += 22;
    drawSwatch(canvas, QPointF(g.left(), y), ink::orangeLight, ink::orange,
               QStringLiteral("дясно крило: j ≥ max(i, n − 1 − i)"));
    y += 22;
    canvas.text(QRectF(g.left(), y, g.width(), 19),
                QStringLiteral("n = 9; диагоналите са част от пеперудата"), captionFont(),
                ink::muted, Qt::AlignLeft | Qt::AlignVCenter);
}

void drawCoordinateGrid(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Матрицата като координатна мрежа"));
    const int rows = 5, cols = 7;
    // QPoint(x, y) is (column, row) here, so the callbacks compare it with QPoint(c, r), not (r,
    // c).
    const QPoint cell(4, 1);            // column 4, row 1
    // QRect(x, y, width, height) gives columns 1..3 and rows 2..4. QRect's right() and bottom()
    // are inclusive, so block.right() is 3 and block.bottom() is 4.
    const QRect block(1, 2, 3, 3);      // columns 1..3, rows 2..4
    const Grid grid{QPointF(84, top + 46), rows, cols, QSizeF(40, 34)};
    const QRectF g = grid.rect();

    GridLook look;
    look.font = makeFont(Face::Sans, 12);
    look.textColour = ink::muted;
    drawGrid(
        canvas, grid,
        [&](int r, int c) {
            // Each cell shows "row,column" except the chosen one. That cell is left blank here and
            // written afterwards in bold paper colour, so it reads on the solid blue fill.
            return QPoint(c, r) == cell ? QString() : QStringLiteral("%1,%2").arg(r).arg(c);
        },
        [&](int r, int c) {
            if (QPoint(c, r) == cell)
                return ink::blue;
            // QRect::contains takes x then y, so the column is passed first.
            return block.contains(c, r) ? ink::orangeLight : none();
        },
        look);
    canvas.text(grid.cellRect(cell.y(), cell.x()),
                QStringLiteral("%1,%2").arg(cell.y()).arg(cell.x()),
                makeFont(Face::Sans, 12, true), ink::paper);

    QPainter &p = canvas.painter();
    p.save();
    p.setPen(QPen(ink::orange, 2.0));
    p.setBrush(Qt::NoBrush);
    // Outlines the rectangle in orange, passing its first and last row and column from the
    // inclusive QRect bounds.
    p.drawRect(grid.block(block.top(), block.left(), block.bottom(), block.right()));
    p.restore();

    // The axes: j grows to the right, i grows downwards.
    const QFont indexFont = makeFont(Face::Sans, 13);
    drawGridIndices(canvas, grid, indexFont, true, true, 0, 3);
    const QFont axisFont = makeFont(Face::Serif, 17, true, true);
    // The axes run 32 pixels above and left of the grid, each extending 16 past the grid's far
    // edge, with j and i at the arrow heads.
    const qreal axisY = g.top() - 32;
    drawArrow(canvas, {QPointF(g.left(), axisY), QPointF(g.right() + 16, axisY)}, ink::line);
    canvas.text(QRectF(g.right() + 20, axisY - 11, 16, 22), QStringLiteral("j"), axisFont,
                ink::text, Qt::AlignLeft | Qt::AlignVCenter);
    const qreal axisX = g.left() - 32;
    drawArrow(canvas, {QPointF(axisX, g.top()), QPointF(axisX, g.bottom() + 16)}, ink::line);
    canvas.text(QRectF(axisX - 10, g.bottom() + 18, 20, 20), QStringLiteral("i"), axisFont,
                ink::text, Qt::AlignHCenter | Qt::AlignTop);

    qreal y = g.bottom() + 14;
    const qreal x = g.left();
    drawSwatch(canvas, QPointF(x, y), ink::blue, ink::blue,
               QStringLiteral("клетка a[1][4]: ред i = 1, стълб j = 4"));
    y += 22;
    drawSwatch(canvas, QPointF(x, y), ink::orangeLight, ink::orange,
               QStringLiteral("правоъгълник: редове 2 – 4, стълбове 1 – 3"));
    y += 22;
    canvas.text(QRectF(x, y, canvas.width() - x - 12, 19),
                QStringLiteral("Във всяка клетка са записани i и j."),
                captionFont(), ink::muted, Qt::AlignLeft | Qt::AlignVCenter);
}

void drawRowSorting(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Сортиране на редовете на матрица"));
    using Row = std::array<int, 4>;
    struct Matrix {
        std::array<Row, 3> rows;
        std::array<int, 3> colour; // the original place of each row gives its colour
    };
    // Colour indices 0, 1 and 2 travel with the rows, so each row keeps its colour as it is sorted
    // and moved.
    const Matrix before{{{{5, 2, 9, 1}, {7, 3, 3, 0}, {8, 6, 4, 2}}}, {0, 1, 2}};
    // Step 1: every row is sorted on its own; the rows stay in place.
    Matrix sorted = before;
    // Step 1 turns {5,2,9,1} into {1,2,5,9}, {7,3,3,0} into {0,3,3,7}, and {8,6,4,2} into
    // {2,4,6,8}.
    for (Row &row : sorted.rows)
        std::sort(row.begin(), row.end());
    // Step 2: the sorted rows are put in lexicographic order.
    std::array<int, 3> order{0, 1, 2};
    // Sorts row indices rather than rows, comparing std::array values lexicographically. Here the
    // first elements 1, 0 and 2 decide, so order becomes {1, 0, 2}. stable_sort keeps equal rows
    // in their original order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return sorted.rows[a] < sorted.rows[b]; });
    Matrix ordered;
    // Copies each row together with its colour index, so the row that was second moves to the top
    // with its colour.
    for (int r = 0; r < 3; ++r) {
        ordered.rows[r] = sorted.rows[order[r]];
        ordered.colour[r] = sorted.colour[order[r]];
    }

    const QSizeF cell(34, 30);
    // Indexed by colour index, that is, by a row's place in before.
    static const std::array<QColor, 3> colours{ink::blueLight, ink::stripe, ink::orangeLight};
    GridLook look;
    look.font = makeFont(Face::Sans, 15);
    const QFont labelFont = makeFont(Face::Sans, 14, true);
    const QFont indexFont = makeFont(Face::Sans, 12);
    const QFont stepFont = makeFont(Face::Sans, 16, true);

    const qreal margin = 26;
    const qreal width = 4 * cell.width();
    // The step is the distance from one matrix's left edge to the next. The width left after three
    // matrices and both margins is split into two equal gaps. On a 606-pixel canvas: width is 136,
    // and (606 − 408 − 52) / 2 + 136 = 209. The matrices start at 26, 235 and 444, and the last
    // ends at 580, 26 from the right edge.
    const qreal step = (canvas.width() - 3 * width - 2 * margin) / 2 + width;
    // Draws matrix k, colouring each row by its colour index, with its label above. It returns the
    // grid rectangle so the step arrows can join neighbours.
    const auto drawMatrix = [&](int k, const Matrix &m, const QString &label) {
        const qreal left = margin + k * step;
        const Grid grid{QPointF(left, top + 36), 3, 4, cell};
        drawGrid(
            canvas, grid, [&](int r, int c) { return QString::number(m.rows[r][c]); },
            [&](int r, int) { return colours[m.colour[r]]; }, look);
        drawGridIndices(canvas, grid, indexFont, true, false);
        canvas.text(QRectF(left - 10, top + 8, width + 20, 22), label, labelFont, ink::text);
        return grid.rect();
    };
    const QRectF first = drawMatrix(0, before, QStringLiteral("преди"));
    const QRectF second = drawMatrix(1, sorted, QStringLiteral("след стъпка 1"));
    const QRectF third = drawMatrix(2, ordered, QStringLiteral("след стъпка 2"));

    // Draws an arrow from 8 right of one matrix to 20 left of the next, at their vertical centre,
    // with the step number above it.
    const auto drawStep = [&](const QRectF &from, const QRectF &to, const QString &number) {
        const qreal y = from.center().y();
        const qreal x0 = from.right() + 8, x1 = to.left() - 20;
        drawArrow(canvas, {QPointF(x0, y), QPointF(x1, y)}, ink::blue, 2.0, 10);
        canvas.text(QRectF(x0, y - 28, x1 - x0, 24), number, stepFont, ink::blue,
                    Qt::AlignHCenter | Qt::AlignBottom);
    };
    drawStep(first, second, QStringLiteral("1"));
    drawStep(second, third, QStringLiteral("2"));

    qreal y = first.bottom() + 14;
    canvas.text(QRectF(20, y, canvas.width() - 40, 20),
                QStringLiteral("Стъпка 1: всеки ред се сортира поотделно във възходящ ред "
                               "(задачи 12 и 13)."),
                captionFont(), ink::text, Qt::AlignLeft | Qt::AlignVCenter);
    y += 22;
    canvas.text(QRectF(20, y, canvas.width() - 40, 20),
                QStringLiteral("Стъпка 2: сортираните редове се подреждат лексикографски "
                               "(задача 13)."),
                captionFont(), ink::text, Qt::AlignLeft | Qt::AlignVCenter);
}

void drawKindsOfMatrices(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Видове матрици"));

    // How a kind is highlighted: not at all, on both diagonals, or on the main diagonal.
    enum class Mark { None, BothDiagonals, MainDiagonal };
    struct Kind {
        QString name;
        int rows;
        int cols;
        std::function<int(int, int)> value; // empty: cells without numbers
        Mark mark;
    };
    // Copies the rows into a QList captured by value, so the returned function stays valid after
    // the initializer_list it came from is gone. value(r, c) reads row r, column c.
    const auto table = [](std::initializer_list<std::initializer_list<int>> rows) {
        QList<QList<int>> m;
        for (const auto &r : rows)
            m << QList<int>(r);
        return [m](int r, int c) { return m[r][c]; };
    };
    // Gives values[r] on the diagonal and zero elsewhere. The list needs as many entries as the
    // matrix has rows.
    const auto diagonal = [](std::initializer_list<int> d) {
        const QList<int> values(d);
        return [values](int r, int c) { return r == c ? values[r] : 0; };
    };
    // Ten kinds at five per row of slots fill exactly two rows.
    const QList<Kind> kinds{
        {QStringLiteral("квадратна\n(4 × 4)"), 4, 4, {}, Mark::BothDiagonals},
        {QStringLiteral("правоъгълна\n(2 × 4)"), 2, 4, table({{1, 5, 2, 8}, {3, 0, 7, 4}}),
         Mark::None},
        {QStringLiteral("матрица-ред\n(1 × 4)"), 1, 4, table({{4, 1, 9, 2}}), Mark::None},
        {QStringLiteral("матрица-стълб\n(4 × 1)"), 4, 1, table({{3}, {8}, {1}, {6}}), Mark::None},
        {QStringLiteral("нулева"), 3, 3, [](int, int) { return 0; }, Mark::None},
        {QStringLiteral("единична"), 3, 3, diagonal({1, 1, 1}), Mark::MainDiagonal},
        {QStringLiteral("диагонална"), 3, 3, diagonal({4, 7, 2}), Mark::MainDiagonal},
        {QStringLiteral("горнотриъгълна"), 3, 3, table({{1, 2, 3}, {0, 4, 5}, {0, 0, 6}}),
         Mark::MainDiagonal},
        {QStringLiteral("долнотриъгълна"), 3, 3, table({{1, 0, 0}, {2, 3, 0}, {4, 5, 6}}),
         Mark::MainDiagonal},
        {QStringLiteral("симетрична\na[i][j] = a[j][i]"), 3, 3,
         table({{1, 2, 3}, {2, 4, 5}, {3, 5, 6}}), Mark::MainDiagonal},
    };

    const int perRow = 5;
    // The width, less 8 on each side, is split into five slots. The height below the title, less
    // the legend strip and 4, is split into two rows of slots.
    const qreal slotW = (canvas.width() - 16) / qreal(perRow);
    const qreal legendH = 34;
    const qreal slotH = (canvas.height() - top - legendH - 4) / 2;
    const qreal labelH = 40;
    const qreal cell = 24;
    const QFont nameFont = makeFont(Face::Sans, 14);
    QPainter &p = canvas.painter();

    for (int k = 0; k < kinds.size(); ++k) {
        const Kind &kind = kinds[k];
        const QRectF slot(8 + (k % perRow) * slotW, top + (k / perRow) * slotH, slotW, slotH);
        const QSizeF size(kind.cols * cell, kind.rows * cell);
        // Each grid is centred in its slot, between 6 below the slot top and the 40-high name band
        // at the bottom.
        const QRectF area = slot.adjusted(0, 6, 0, -labelH);
        const Grid grid{QPointF(area.center().x() - size.width() / 2,
                                area.center().y() - size.height() / 2),
                        kind.rows, kind.cols, QSizeF(cell, cell)};
        GridLook look;
        look.font = makeFont(Face::Sans, 13);
        drawGrid(
            canvas, grid, {},
            [&](int r, int c) {
                // The main diagonal (r == c) is light blue. For BothDiagonals the anti-diagonal, r
                // + c == cols − 1, is also light orange. In the 4 × 4 square these two never share
                // a cell, because 4 is even.
                if (kind.mark == Mark::None)
                    return none();
                if (r == c)
                    return ink::blueLight;
                if (kind.mark == Mark::BothDiagonals && r + c == kind.cols - 1)
                    return ink::orangeLight;
                return none();
            },
            look);
        // Zeros are grey so that the non-zero part of the matrix stands out.
        if (kind.value)
            for (int r = 0; r < kind.rows; ++r)
                for (int c = 0; c < kind.cols; ++c) {
                    // Numbers are written after drawGrid, which got no text callback, so each
                    // value picks its own colour. An empty value leaves the square without
                    // numbers.
                    const int v = kind.value(r, c);
                    canvas.text(grid.cellRect(r, c), QString::number(v), look.font,
                                v == 0 ? ink::grid : ink::text);
                }
        const QRectF g = grid.rect();
        p.save();
        // Only the square gets lines through both diagonals, drawn over the fills. save and
        // restore keep the pen changes local.
        if (kind.mark == Mark::BothDiagonals) {
            p.setPen(QPen(ink::blue, 1.6));
            p.drawLine(g.topLeft(), g.bottomRight());
            p.setPen(QPen(ink::orange, 1.6));
            p.drawLine(g.topRight(), g.bottomLeft());
        }
        p.restore();
        canvas.text(QRectF(slot.left() + 2, slot.bottom() - labelH, slot.width() - 4, labelH),
                    kind.name, nameFont, ink::text, Qt::AlignHCenter | Qt::AlignTop);
    }

    // Legend.
    const qreal y = canvas.height() - legendH + 6;
    qreal x = 30;
    // drawSwatch returns an x, and the next legend entry starts 22 past it.
    x = drawSwatch(canvas, QPointF(x, y), ink::blueLight, ink::blue,
                   QStringLiteral("главен диагонал")) + 22;
    x = drawSwatch(canvas, QPointF(x, y), ink::orangeLight, ink::orange,
                   QStringLiteral("второстепенен диагонал")) + 22;
    canvas.text(QRectF(x, y, canvas.width() - x - 12, 19),
                QStringLiteral("сиво: нулеви елементи"), captionFont(), ink::muted,
                Qt::AlignLeft | Qt::AlignVCenter);
}

namespace {

// One step of Gaussian elimination on a small integer system.
constexpr int unknowns = 3;
using Augmented = std::array<std::array<int, unknowns + 1>, unknowns>;

// One matrix of the picture: the augmented matrix after a step, the row operations that produced
// it, the cells they zeroed, and the pivot to highlight.
struct EliminationStep {
    Augmented matrix;          // after the step
    QStringList operations;    // e.g. "р2 − 2·р1"
    QList<QPoint> newZeros;    // (column, row)
    // (-1, -1) matches no cell, so no pivot is marked.
    QPoint pivot{-1, -1};      // pivot used by the next step, (column, row)
};

QString signedNumber(int v)
{
    // Negatives use the same minus sign as the row operations rather than a hyphen; -9 gives "−9".
    return v < 0 ? QStringLiteral("−%1").arg(-v) : QString::number(v);
}

// "р2 − 2·р1", "р3 + р2"
QString rowOperation(int target, int factor, int source)
{
    // The operation is row target minus factor times row source, so a positive factor reads "−"
    // and a negative one "+". Rows print 1-based: rowOperation(1, 2, 0) gives "р2 − 2·р1", and
    // rowOperation(2, -2, 1) gives "р3 + 2·р2". A factor of ±1 prints no multiplier.
    const QString sign = factor > 0 ? QStringLiteral("−") : QStringLiteral("+");
    const int f = std::abs(factor);
    const QString times = f == 1 ? QString() : QStringLiteral("%1·").arg(f);
    return QStringLiteral("р%1 %2 %3р%4").arg(target + 1).arg(sign, times).arg(source + 1);
}

// "2x + 3y + z", "−3z"
QString leftSide(const std::array<int, unknowns + 1> &row)
{
    static const std::array<QString, unknowns> names{QStringLiteral("x"), QStringLiteral("y"),
                                                     QStringLiteral("z")};
    QString s;
    // Skips zero terms and coefficients of 1. The first term takes a bare sign and later ones " +
    // " or " − ". {0, 1, -1, -1} gives "y − z", {0, 0, -3, -9} gives "−3z", and an all-zero row
    // gives "0". The free term in the last element is not read.
    for (int c = 0; c < unknowns; ++c) {
        const int a = row[c];
        if (a == 0)
            continue;
        const int m = std::abs(a);
        const QString term = (m == 1 ? QString() : QString::number(m)) + names[c];
        if (s.isEmpty())
            s = (a < 0 ? QStringLiteral("−") : QString()) + term;
        else
            s += (a < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ")) + term;
    }
    return s.isEmpty() ? QStringLiteral("0") : s;
}

} // namespace

void drawGaussElimination(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Метод на Гаус"));
    // x + y + z = 6, 2x + 3y + z = 11, 3x + y + 2z = 11 (solution 1, 2, 3).
    const Augmented start{{{1, 1, 1, 6}, {2, 3, 1, 11}, {3, 1, 2, 11}}};

    // The first entry is the starting matrix, with no operations and pivot (0, 0), which the first
    // elimination step uses.
    QList<EliminationStep> steps{{start, {}, {}, QPoint(0, 0)}};
    // Step k clears column k below row k using row k, starting from the previous step's matrix.
    // There are unknowns − 1 steps, so three matrices in all here.
    for (int k = 0; k + 1 < unknowns; ++k) {
        EliminationStep step{steps.last().matrix, {}, {}, QPoint(k + 1, k + 1)};
        Augmented &m = step.matrix;
        for (int r = k + 1; r < unknowns; ++r) {
            // A cell that is already zero needs no operation and is not marked.
            if (m[r][k] == 0)
                continue;
            // Only whole-number factors are accepted. Otherwise the picture reports a problem and
            // stops drawing.
            if (m[k][k] == 0 || m[r][k] % m[k][k] != 0) {
                canvas.problem(QStringLiteral("elimination step needs fractions"));
                return;
            }
            // Trace: k = 0 gives factors 2 and 3, turning rows 2 and 3 into {0, 1, −1, −1} and {0,
            // −2, −1, −7}. k = 1 gives factor −2, turning row 3 into {0, 0, −3, −9}.
            const int factor = m[r][k] / m[k][k];
            for (int c = 0; c <= unknowns; ++c)
                m[r][c] -= factor * m[k][c];
            step.operations << rowOperation(r, factor, k);
            step.newZeros << QPoint(k, r);
        }
        // The last step has no next pivot, so the triangular matrix shows none.
        if (k + 2 == unknowns)
            step.pivot = QPoint(-1, -1);
        steps << step;
    }

    // The system.
    const QFont mathFont = makeFont(Face::Serif, 17, false, true);
    const qreal eqX = 150;
    qreal y = top + 4;
    // The system is drawn from the start matrix: each left side is right-aligned up to x = 150,
    // with "= b" just after it.
    for (const auto &row : start) {
        canvas.text(QRectF(24, y, eqX - 24, 22), leftSide(row), mathFont, ink::text,
                    Qt::AlignRight | Qt::AlignVCenter);
        canvas.text(QRectF(eqX + 4, y, 60, 22), QStringLiteral("= %1").arg(signedNumber(row[3])),
                    mathFont, ink::text, Qt::AlignLeft | Qt::AlignVCenter);
        y += 22;
    }
    canvas.text(QRectF(250, top + 4, canvas.width() - 270, 66),
                QStringLiteral("Коефициентите и свободните членове образуват разширената матрица. "
                               "С действия между редовете получаваме нули под главния диагонал."),
                captionFont(), ink::text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);

    // The matrices, left to right.
    const QSizeF cell(30, 26);
    const qreal matrixW = (unknowns + 1) * cell.width();
    const qreal margin = 34;
    // The matrices are spread between 34-pixel margins with equal gaps. On a 606-pixel canvas,
    // with 120-wide matrices, each gap is (606 − 68 − 360) / 2 = 89.
    const qreal gap = (canvas.width() - 2 * margin - steps.size() * matrixW) / (steps.size() - 1);
    const qreal matrixTop = top + 100;
    // One label per entry of steps, indexed by s below.
    const QStringList labels{QStringLiteral("разширена матрица"), QStringLiteral("стъпка 1"),
                             QStringLiteral("стъпка 2: триъгълен вид")};
    GridLook look;
    look.lines = false;
    look.font = makeFont(Face::Sans, 15);
    QRectF previous;
    for (int s = 0; s < steps.size(); ++s) {
        const EliminationStep &step = steps[s];
        const Grid grid{QPointF(margin + s * (matrixW + gap), matrixTop), unknowns, unknowns + 1,
                        cell};
        const QRectF g = grid.rect();
        drawGrid(
            canvas, grid, [&](int r, int c) { return signedNumber(step.matrix[r][c]); },
            [&](int r, int c) {
                // A cell zeroed by this step is coloured as a new zero before the pivot is
                // checked.
                if (step.newZeros.contains(QPoint(c, r)))
                    return ink::orangeLight;
                if (step.pivot == QPoint(c, r))
                    return ink::blueLight;
                return none();
            },
            look);
        drawBrackets(canvas, g);
        // A vertical rule between the coefficient columns and the free-term column.
        drawSeparator(canvas, g.left() + unknowns * cell.width(), g.top(), g.bottom());
        canvas.text(QRectF(g.center().x() - 80, g.bottom() + 8, 160, 22), labels[s],
                    captionFont(), ink::text, Qt::AlignHCenter | Qt::AlignTop);
        // From the second matrix on, an arrow leads from the previous matrix. This step's
        // operations are stacked one per line, bottom-aligned just above the arrow.
        if (s > 0) {
            const qreal ay = g.center().y();
            const qreal x0 = previous.right() + 12, x1 = g.left() - 12;
            drawArrow(canvas, {QPointF(x0, ay), QPointF(x1, ay)}, ink::blue, 1.6);
            canvas.text(QRectF(x0 - 6, g.top() - 8, x1 - x0 + 12, ay - g.top() + 4),
                        step.operations.join(QLatin1Char('\n')), makeFont(Face::Sans, 13),
                        ink::blue, Qt::AlignHCenter | Qt::AlignBottom);
        }
        // Kept so the next arrow can start from this matrix's right edge.
        previous = g;
    }

    // Back substitution, from the last row up.
    const Augmented &m = steps.last().matrix;
    std::array<int, unknowns> value{};
    static const std::array<QString, unknowns> names{QStringLiteral("x"), QStringLiteral("y"),
                                                     QStringLiteral("z")};
    y = matrixTop + 3 * cell.height() + 40;
    canvas.text(QRectF(34, y, 300, 20), QStringLiteral("Обратен ход (от последния ред нагоре):"),
                makeFont(Face::Sans, 14, true), ink::text, Qt::AlignLeft | Qt::AlignVCenter);
    y += 22;
    // Solves from the last row up, subtracting values already found. Here −3z = −9 gives z = 3.
    // Then y − z = −1 leaves −1 + 3 = 2, so y = 2. Finally x + y + z = 6 leaves 6 − 2 − 3 = 1, so
    // x = 1.
    for (int r = unknowns - 1; r >= 0; --r) {
        int rest = m[r][unknowns];
        for (int c = r + 1; c < unknowns; ++c)
            rest -= m[r][c] * value[c];
        // The same whole-number rule as in elimination applies: a zero or non-dividing diagonal
        // entry stops drawing.
        if (m[r][r] == 0 || rest % m[r][r] != 0) {
            canvas.problem(QStringLiteral("back substitution needs fractions"));
            return;
        }
        value[r] = rest / m[r][r];
        // Each line shows the triangular row as an equation and, in blue, the value it yields.
        canvas.text(QRectF(34, y, eqX + 20, 22),
                    QStringLiteral("%1 = %2").arg(leftSide(m[r]), signedNumber(m[r][unknowns])),
                    mathFont, ink::text, Qt::AlignRight | Qt::AlignVCenter);
        canvas.text(QRectF(eqX + 64, y, 120, 22),
                    QStringLiteral("→   %1 = %2").arg(names[r], signedNumber(value[r])), mathFont,
                    ink::blue, Qt::AlignLeft | Qt::AlignVCenter);
        y += 22;
    }

    // Legend on the right of the back substitution.
    qreal ly = matrixTop + 3 * cell.height() + 40;
    // The legend sits at x = 360, level with the back-substitution heading and to its right.
    const qreal lx = 360;
    drawSwatch(canvas, QPointF(lx, ly), ink::blueLight, ink::blue,
               QStringLiteral("водещ елемент"));
    ly += 22;
    drawSwatch(canvas, QPointF(lx, ly), ink::orangeLight, ink::orange,
               QStringLiteral("получена нула"));
    ly += 22;
    canvas.text(QRectF(lx, ly, canvas.width() - lx - 12, 40),
                QStringLiteral("р1, р2, р3 — първи, втори и трети ред"), captionFont(), ink::muted,
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
}

void drawKroneckerDelta(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Символ на Кронекер"));
    // cy is the vertical centre shared by the formula, the brace and the identity matrix.
    const qreal cy = top + 68;

    // δ with the subscript ij, the equals sign, the brace and the two cases.
    const QFont deltaFont = makeFont(Face::Serif, 30, false, true);
    const QFont subFont = makeFont(Face::Serif, 17, false, true);
    const QFont caseFont = makeFont(Face::Serif, 19);
    qreal x = 24;
    const QString delta = QStringLiteral("δ");
    // Measured widths advance x, so each piece of the formula starts right after the one before
    // it.
    const qreal deltaW = Canvas::textWidth(delta, deltaFont) + 2;
    canvas.text(QRectF(x, cy - 20, deltaW, 36), delta, deltaFont, ink::text,
                Qt::AlignLeft | Qt::AlignVCenter);
    x += deltaW;
    const qreal subW = Canvas::textWidth(QStringLiteral("ij"), subFont) + 3;
    // The subscript starts 1 left of the end of δ and from cy − 2, lower than δ's box, in a
    // smaller font.
    canvas.text(QRectF(x - 1, cy - 2, subW, 22), QStringLiteral("ij"), subFont, ink::text,
                Qt::AlignLeft | Qt::AlignVCenter);
    x += subW + 2;
    canvas.text(QRectF(x, cy - 16, 22, 32), QStringLiteral("="), caseFont, ink::text,
                Qt::AlignCenter);
    x += 26;
    // The 60-high brace spans both 28-high case lines, from cy − 30 to cy + 30.
    drawLeftBrace(canvas, QRectF(x, cy - 30, 14, 60));
    x += 20;
    canvas.text(QRectF(x, cy - 30, 150, 28), QStringLiteral("1,   ако  i = j"), caseFont,
                ink::text, Qt::AlignLeft | Qt::AlignVCenter);
    canvas.text(QRectF(x, cy + 2, 150, 28), QStringLiteral("0,   ако  i ≠ j"), caseFont,
                ink::text, Qt::AlignLeft | Qt::AlignVCenter);

    // The identity matrix built from it.
    constexpr int n = 4;
    const QSizeF cell(30, 26);
    // The grid is right-aligned 30 from the right edge and centred on cy: 4 rows of 26 put its top
    // at cy − 52.
    const Grid grid{QPointF(canvas.width() - 30 - n * cell.width(), cy - n * cell.height() / 2),
                    n, n, cell};
    GridLook look;
    look.lines = false;
    look.font = makeFont(Face::Sans, 16);
    drawGrid(
        canvas, grid, [](int i, int j) { return QString::number(i == j ? 1 : 0); },
        [](int i, int j) { return i == j ? ink::blueLight : none(); }, look);
    const QRectF g = grid.rect();
    drawBrackets(canvas, g);
    // "E =" is right-aligned in the 40 pixels ending 10 left of the grid.
    canvas.text(QRectF(g.left() - 50, cy - 16, 40, 32), QStringLiteral("E ="), caseFont,
                ink::text, Qt::AlignRight | Qt::AlignVCenter);

    drawCode(canvas, QRectF(24, g.bottom() + 22, canvas.width() - 48, 26),
             QStringLiteral("a[i][j] = (i == j) ? 1 : 0;   // единична матрица"),
             Qt::AlignCenter, 13);
}

} // namespace pg
