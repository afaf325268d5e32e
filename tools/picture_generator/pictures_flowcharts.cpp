// Flowcharts of loops. Each picture is a column of nodes joined top to bottom;
// the loop's back edge runs along the left side and, where the loop leaves
// from the side of its test, the exit runs along the right side.

#include "drawing.h"
#include "pictures.h"

namespace pg {

namespace {

// Fixed node sizes by kind. NodeColumn::add picks one of these, so all terminals, all process
// boxes and all diamonds each share one width and height.
const QSizeF terminalSize(112, 30);
const QSizeF processSize(170, 34);
const QSizeF decisionSize(160, 72);
constexpr qreal step = 22; // usual vertical space between two nodes

// Places nodes one under the other on the line x = centreX, gap apart.
class NodeColumn {
public:
    // centreX is the x of each node's centre, and top is the first y handed to makeNode. gap
    // defaults to step.
    NodeColumn(qreal centreX, qreal top, qreal gap = step) : x_(centreX), y_(top), gap_(gap) {}

    // Sizes the node by kind, with Decision as the fallback. It passes the current y to makeNode
    // and then moves y down by the node's height plus gap. Example: top 50, gap 22: a terminal
    // gets 50 and the next node 102; a process box there moves y to 158.
    Node add(NodeKind kind, const QString &text)
    {
        const QSizeF size = kind == NodeKind::Terminal ? terminalSize
                            : kind == NodeKind::Process ? processSize
                                                        : decisionSize;
        const Node node = makeNode(kind, x_, y_, size, text);
        y_ += size.height() + gap_;
        return node;
    }
    // The y just past the last node and its gap, used to place an end node or footnote below the
    // column.
    qreal nextTop() const { return y_; }

private:
    qreal x_;
    qreal y_;
    qreal gap_;
};

// Title and, when given, the loop's C++ form on a code strip; returns the
// first free y.
qreal header(Canvas &canvas, const QString &title, const QString &code)
{
    const qreal top = canvas.title(title);
    // Without code, the first node starts 4 below the title. With code, the 26-high strip starts
    // at top + 2 and nodes start at top + 42, which is 14 below the strip.
    if (code.isEmpty())
        return top + 4;
    drawCode(canvas, QRectF(16, top + 2, canvas.width() - 32, 26), code, Qt::AlignCenter, 13);
    return top + 42;
}

void drawFootnote(Canvas &canvas, qreal y, const QString &text)
{
    // A muted, word-wrapped caption from y down to 6 above the bottom edge, 14 in from each side.
    canvas.text(QRectF(14, y, canvas.width() - 28, canvas.height() - y - 6), text, captionFont(),
                ink::muted, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
}

// "да" just above the start of an edge leaving a diamond sideways, "не" just
// right of an edge leaving it downwards, and so on.
void labelLeft(Canvas &canvas, const Node &decision, const QString &text)
{
    drawEdgeLabel(canvas, decision.left() + QPointF(-24, -19), text);
}
void labelRight(Canvas &canvas, const Node &decision, const QString &text)
{
    drawEdgeLabel(canvas, decision.right() + QPointF(8, -19), text);
}
void labelBelow(Canvas &canvas, const Node &decision, const QString &text)
{
    drawEdgeLabel(canvas, decision.bottom() + QPointF(6, 1), text);
}

// The labels put on a decision's two outgoing edges.
const QString yes = QStringLiteral("да");
const QString no = QStringLiteral("не");

} // namespace

// Body first, then the test; "да" repeats the body.
void drawCyclicProcess(Canvas &canvas)
{
    const qreal top = header(canvas, QStringLiteral("Цикличен процес"), QString());
    const qreal sideX = 36;
    // The centre is shifted 18 to the right and the gap widened to 30, leaving room on the left
    // for the back edge at x = sideX.
    NodeColumn column(canvas.width() / 2.0 + 18, top + 10, 30);
    const Node start = column.add(NodeKind::Terminal, QStringLiteral("Начало"));
    const Node prepare = column.add(NodeKind::Process, QStringLiteral("Начални стойности"));
    const Node body = column.add(NodeKind::Process, QStringLiteral("Тяло на цикъла"));
    const Node test = column.add(NodeKind::Decision, QStringLiteral("Повтаряме\nли?"));
    const Node end = column.add(NodeKind::Terminal, QStringLiteral("Край"));
    drawChain(canvas, {start, prepare, body, test, end});

    // The back edge runs from the diamond's left corner out to x = 36 and into the body's left
    // side. The "yes" label sits on it, and the "no" label sits on the straight edge down to Край.
    drawArrow(canvas, detour(test.left(), body.left(), sideX));
    labelLeft(canvas, test, yes);
    labelBelow(canvas, test, no);
    // nextTop lies 30 past Край's 30-high box, so the footnote starts 24 below that box.
    drawFootnote(canvas, column.nextTop() - 6,
                 QStringLiteral("Тялото на цикъла се изпълнява отново, докато условието "
                                "за повторение е вярно."));
}

void drawForLoop(Canvas &canvas)
{
    const qreal top = header(canvas, QStringLiteral("Цикъл for"),
                             QStringLiteral("for (инициализация; условие; промяна) { тяло }"));
    const qreal cx = canvas.width() / 2.0;
    NodeColumn column(cx, top);
    const Node start = column.add(NodeKind::Terminal, QStringLiteral("Начало"));
    const Node init = column.add(NodeKind::Process, QStringLiteral("инициализация"));
    const Node test = column.add(NodeKind::Decision, QStringLiteral("условие"));
    const Node body = column.add(NodeKind::Process, QStringLiteral("тяло"));
    const Node change = column.add(NodeKind::Process, QStringLiteral("промяна"));
    // Край is kept out of the column and placed 6 below where the next node would go. The chain
    // therefore stops at change, and Край is reached only by the side exit from the test.
    const Node end = makeNode(NodeKind::Terminal, cx, column.nextTop() + 6, terminalSize,
                              QStringLiteral("Край"));
    drawChain(canvas, {start, init, test, body, change});
    drawNode(canvas, end);

    // The back edge runs from the bottom of change, via x = 40, into the diamond's left corner.
    drawArrow(canvas, detour(change.bottom(), test.left(), 40, step / 2 + 2));
    // The exit runs from the diamond's right corner down the right side at width − 40 into Край's
    // right side. "yes" leads down into the body and "no" leads right.
    drawArrow(canvas, detour(test.right(), end.right(), canvas.width() - 40));
    labelBelow(canvas, test, yes);
    labelRight(canvas, test, no);
}

void drawWhileLoop(Canvas &canvas)
{
    const qreal top = header(canvas, QStringLiteral("Цикъл while"),
                             QStringLiteral("while (условие) { тяло }"));
    const qreal cx = canvas.width() / 2.0;
    NodeColumn column(cx, top);
    const Node start = column.add(NodeKind::Terminal, QStringLiteral("Начало"));
    const Node test = column.add(NodeKind::Decision, QStringLiteral("условие"));
    const Node body = column.add(NodeKind::Process, QStringLiteral("тяло"));
    // As in the for loop, Край sits off the column and is reached only from the test's right side.
    const Node end = makeNode(NodeKind::Terminal, cx, column.nextTop() + 6, terminalSize,
                              QStringLiteral("Край"));
    drawChain(canvas, {start, test, body});
    drawNode(canvas, end);

    // The back edge starts under the body, because here the body is the last step before the test.
    drawArrow(canvas, detour(body.bottom(), test.left(), 34, step / 2 + 2));
    drawArrow(canvas, detour(test.right(), end.right(), canvas.width() - 34));
    labelBelow(canvas, test, yes);
    labelRight(canvas, test, no);
    // The footnote is placed 16 below Край itself, because Край is not in the column and nextTop
    // does not account for it.
    drawFootnote(canvas, end.rect.bottom() + 16,
                 QStringLiteral("Условието се проверява преди тялото. Ако още първата проверка "
                                "даде „не“, тялото не се изпълнява нито веднъж."));
}

void drawDoWhileLoop(Canvas &canvas)
{
    const qreal top = header(canvas, QStringLiteral("Цикъл do-while"),
                             QStringLiteral("do { тяло } while (условие);"));
    // The column is shifted 10 to the right to leave room for the back edge at x = 34. Край is in
    // the column, so the "no" branch is the straight edge below the test.
    NodeColumn column(canvas.width() / 2.0 + 10, top);
    const Node start = column.add(NodeKind::Terminal, QStringLiteral("Начало"));
    const Node body = column.add(NodeKind::Process, QStringLiteral("тяло"));
    const Node test = column.add(NodeKind::Decision, QStringLiteral("условие"));
    const Node end = column.add(NodeKind::Terminal, QStringLiteral("Край"));
    drawChain(canvas, {start, body, test, end});

    // The back edge returns to the body, not to start; the test is reached only after the body.
    drawArrow(canvas, detour(test.left(), body.left(), 34));
    labelLeft(canvas, test, yes);
    labelBelow(canvas, test, no);
    drawFootnote(canvas, column.nextTop(),
                 QStringLiteral("Условието се проверява след тялото, затова тялото се "
                                "изпълнява поне веднъж."));
}

} // namespace pg
