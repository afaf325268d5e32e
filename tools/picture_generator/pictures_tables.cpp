// Reference tables: logic, types, arithmetic, precedence and binary numbers.
// Every computed value in them (truth values, quotients, binary digits) is
// calculated here rather than typed in.

#include "drawing.h"
#include "pictures.h"

#include <cmath>

namespace pg {

namespace {

// Prose columns use a 14-point sans font and default to left alignment, while code columns use
// codeFont(14) and default to centred.
Column textColumn(const QString &header, qreal width, int align = Qt::AlignLeft)
{
    return Column{header, width, makeFont(Face::Sans, 14), align};
}

Column codeColumn(const QString &header, qreal width, int align = Qt::AlignCenter)
{
    return Column{header, width, codeFont(14), align};
}

// Draws the table centred horizontally below y; returns its rectangle.
QRectF drawCentredTable(Canvas &canvas, qreal y, const Table &table)
{
    // The left edge is rounded to a whole pixel. For example, a canvas 500 wide and a table 438
    // wide give x = 31. The returned rectangle is what each caller uses to place the note below
    // the table.
    return drawTable(canvas, QPointF(std::round((canvas.width() - table.width()) / 2), y), table);
}

// A line (or wrapped lines) of notes under a table.
void drawNote(Canvas &canvas, qreal y, qreal height, const QString &text)
{
    // Notes span the canvas less 16 px on each side, are centred and wrap to the given height.
    canvas.text(QRectF(16, y, canvas.width() - 32, height), text, captionFont(), ink::muted,
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
}

QString bit(bool b)
{
    // Every 0/1 cell in these tables goes through bit, so truth values and binary digits share one
    // spelling.
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void drawTruthTable(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Логически операции"));
    Table table;
    table.columns = {codeColumn(QStringLiteral("a"), 54), codeColumn(QStringLiteral("b"), 54),
                     codeColumn(QStringLiteral("a && b (И)"), 112),
                     codeColumn(QStringLiteral("a || b (ИЛИ)"), 122),
                     codeColumn(QStringLiteral("!a (НЕ)"), 96)};
    table.headerFont = makeFont(Face::Sans, 14, true);
    table.headerHeight = 24;
    table.rowHeight = 20;
    // The outer loop over a and the inner loop over b give the rows in the order 00, 01, 10, 11.
    // Every result is computed by the C++ operators themselves; for example, a = 1, b = 0 gives
    // the row 1 0 0 1 0. The !a column ignores b, so each of its values appears twice.
    for (const bool a : {false, true})
        for (const bool b : {false, true})
            table.rows << QStringList{bit(a), bit(b), bit(a && b), bit(a || b), bit(!a)};
    const QRectF r = drawCentredTable(canvas, top, table);
    drawNote(canvas, r.bottom() + 1, 17, QStringLiteral("0 — лъжа (false),  1 — истина (true)"));
}

void drawTypeTable(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Основни типове в C++"));
    Table table;
    // The third column is built directly with its own Face::SansPowers font at 13 points instead
    // of through textColumn.
    table.columns = {codeColumn(QStringLiteral("Тип"), 110),
                     textColumn(QStringLiteral("Байтове"), 84, Qt::AlignCenter),
                     Column{QStringLiteral("Стойности и точност"), 330,
                            makeFont(Face::SansPowers, 13), Qt::AlignLeft}};
    table.rowHeight = 26;
    table.headerHeight = 28;
    // Unlike the other tables, these rows are literal text and nothing here computes or checks
    // them.
    table.rows = {
        {QStringLiteral("bool"), QStringLiteral("1"), QStringLiteral("false или true")},
        {QStringLiteral("char"), QStringLiteral("1"), QStringLiteral("един символ; от −128 до 127")},
        {QStringLiteral("int"), QStringLiteral("4"),
         QStringLiteral("от −2 147 483 648 до 2 147 483 647")},
        {QStringLiteral("long long"), QStringLiteral("8"),
         QStringLiteral("от около −9,2·10¹⁸ до около 9,2·10¹⁸")},
        {QStringLiteral("float"), QStringLiteral("4"),
         QStringLiteral("до около ±3,4·10³⁸; 6–7 значещи цифри")},
        {QStringLiteral("double"), QStringLiteral("8"),
         QStringLiteral("до около ±1,8·10³⁰⁸; 15–16 значещи цифри")},
    };
    const QRectF r = drawCentredTable(canvas, top + 4, table);
    // The note gets a 40 px height so its long sentence can wrap onto a second line.
    drawNote(canvas, r.bottom() + 10, 40,
             QStringLiteral("Размерите са обичайните за компилатора g++ на 64-битов компютър; "
                            "точният размер показва sizeof(тип)."));
}

void drawArithmeticTable(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Аритметични операции"));
    // a and b are odd and even so that integer division and remainder show something: 7 / 2 gives
    // 3 and 7 % 2 gives 1, while the real quotient is 3.5.
    const int a = 7, b = 2;
    const double real = 7.0;
    Table table;
    table.columns = {textColumn(QStringLiteral("Операция"), 200),
                     codeColumn(QStringLiteral("Знак"), 64),
                     codeColumn(QStringLiteral("Пример"), 110),
                     codeColumn(QStringLiteral("Резултат"), 100)};
    table.rowHeight = 26;
    table.headerHeight = 28;
    const auto row = [](const QString &name, const QString &sign, const QString &example,
                        const QString &result) {
        return QStringList{name, sign, example, result};
    };
    const QString sa = QString::number(a), sb = QString::number(b);
    // Each result is computed from a and b: 9, 5, 14, 3, 3.5 and 1. The real example is printed
    // with 'f', 1 as "7.0" so it reads as a real number, while its quotient uses QString::number's
    // default format and shows "3.5".
    table.rows = {
        row(QStringLiteral("събиране"), QStringLiteral("+"), sa + " + " + sb,
            QString::number(a + b)),
        row(QStringLiteral("изваждане"), QStringLiteral("-"), sa + " - " + sb,
            QString::number(a - b)),
        row(QStringLiteral("умножение"), QStringLiteral("*"), sa + " * " + sb,
            QString::number(a * b)),
        row(QStringLiteral("целочислено деление"), QStringLiteral("/"), sa + " / " + sb,
            QString::number(a / b)),
        row(QStringLiteral("деление на реални числа"), QStringLiteral("/"),
            QString::number(real, 'f', 1) + " / " + sb, QString::number(real / b)),
        row(QStringLiteral("остатък при деление"), QStringLiteral("%"), sa + " % " + sb,
            QString::number(a % b)),
    };
    const QRectF r = drawCentredTable(canvas, top + 4, table);
    drawNote(canvas, r.bottom() + 10, 40,
             QStringLiteral("Когато и двете числа са цели, / отрязва дробната част на частното "
                            "(закръгля към нулата). "
                            "Операцията % е само за цели числа."));
}

void drawPrecedenceTable(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Приоритет на операциите в C++"));
    Table table;
    table.columns = {textColumn(QStringLiteral("Ниво"), 56, Qt::AlignCenter),
                     codeColumn(QStringLiteral("Операции"), 214, Qt::AlignLeft),
                     textColumn(QStringLiteral("Значение"), 270)};
    table.rowHeight = 27;
    table.headerHeight = 28;
    // The list order is the precedence order, with the first entry binding tightest, because the
    // level numbers come from the position in the list.
    const QList<QPair<QString, QString>> levels{
        {QStringLiteral("()  []"), QStringLiteral("скоби, индекс a[i]")},
        {QStringLiteral("!  ++  --  -"), QStringLiteral("логическо НЕ, ++ и --, унарен минус")},
        {QStringLiteral("*  /  %"), QStringLiteral("умножение, деление, остатък")},
        {QStringLiteral("+  -"), QStringLiteral("събиране, изваждане")},
        {QStringLiteral("<  <=  >  >="), QStringLiteral("сравнение")},
        {QStringLiteral("==  !="), QStringLiteral("равно, различно")},
        {QStringLiteral("&&"), QStringLiteral("логическо И")},
        {QStringLiteral("||"), QStringLiteral("логическо ИЛИ")},
        {QStringLiteral("=  +=  -=  *=  /=  %="), QStringLiteral("присвояване")},
    };
    // The level shown is index + 1, so the first pair is level 1, the highest, as the note below
    // states.
    for (int i = 0; i < levels.size(); ++i)
        table.rows << QStringList{QString::number(i + 1), levels[i].first, levels[i].second};
    const QRectF r = drawCentredTable(canvas, top + 4, table);
    drawNote(canvas, r.bottom() + 8, 40,
             QStringLiteral("Ниво 1 е с най-висок приоритет. Операциите от едно ниво се "
                            "изпълняват отляво надясно; унарните операции и присвояването — "
                            "отдясно наляво."));
}

void drawBinaryTable(Canvas &canvas)
{
    const qreal top = canvas.title(QStringLiteral("Двоична бройна система (Лайбниц)"));
    // Three bits give 1 << 3 = 8 rows, for the numbers 0 to 7.
    constexpr int bits = 3;
    Table table;
    // The group spans must cover the columns built below: one unnamed group over the decimal
    // column and "Двоично" over the three bit columns, 1 + 3 = 4.
    table.groups = {{QString(), 1}, {QStringLiteral("Двоично"), bits}};
    table.columns << textColumn(QStringLiteral("Десетично"), 110, Qt::AlignCenter);
    // Bit columns run from the highest k down, so the headers read 4, 2, 1 with the most
    // significant digit first.
    for (int k = bits - 1; k >= 0; --k)
        table.columns << codeColumn(QString::number(1 << k), 50);
    table.headerHeight = 24;
    table.rowHeight = 24;
    for (int n = 0; n < (1 << bits); ++n) {
        QStringList row{QString::number(n)};
        for (int k = bits - 1; k >= 0; --k)
            row << bit((n >> k) & 1);
        table.rows << row;
    }
    const QRectF r = drawCentredTable(canvas, top + 2, table);

    // A worked example: the digits of 6 weighted by 4, 2 and 1.
    const int example = 6;
    QStringList terms;
    QString digits;
    // The same shifts as the table give, for 6, the terms 1·4, 1·2 and 0·1 and the digits "110".
    for (int k = bits - 1; k >= 0; --k) {
        terms << QStringLiteral("%1·%2").arg((example >> k) & 1).arg(1 << k);
        digits += bit((example >> k) & 1);
    }
    // After %1 takes the example, the two-string arg fills %2 and %3 in one pass, giving "6 = 1·4
    // + 1·2 + 0·1 → 110 в двоична система".
    canvas.text(QRectF(12, r.bottom() + 8, canvas.width() - 24, 22),
                QStringLiteral("%1 = %2 → %3 в двоична система")
                    .arg(example)
                    .arg(terms.join(QStringLiteral(" + ")), digits),
                makeFont(Face::Sans, 14), ink::blue, Qt::AlignCenter);
    // The example line ends at r.bottom() + 30, so the note starts 4 px below it.
    drawNote(canvas, r.bottom() + 34, 40,
             QStringLiteral("Лайбниц описва двоичната система през 1703\u00a0г."));
}

} // namespace pg
