#pragma once

#include "canvas.h"

#include <QList>
#include <QSize>
#include <QString>

namespace pg {

using DrawFunction = void (*)(Canvas &);

struct Picture {
    QString fileName; // inside content/Kavro_Gra
    QSize size;
    DrawFunction draw;
};

// Every picture of the lesson, in file-name order.
const QList<Picture> &allPictures();

// One function per picture.
void drawSpiral(Canvas &);              // G_01
void drawButterfly(Canvas &);           // G_02
void drawTruthTable(Canvas &);          // G_03
void drawCoordinateGrid(Canvas &);      // G_04
void drawRowSorting(Canvas &);          // G_05
void drawTypeTable(Canvas &);           // G_06
void drawCyclicProcess(Canvas &);       // G_07
void drawForLoop(Canvas &);             // G_08
void drawWhileLoop(Canvas &);           // G_09
void drawDoWhileLoop(Canvas &);         // G_10
void drawArithmeticTable(Canvas &);     // G_11
void drawPrecedenceTable(Canvas &);     // G_12
void drawKindsOfMatrices(Canvas &);     // G_13
void drawGaussElimination(Canvas &);    // G_14
void drawBinaryTable(Canvas &);         // G_15
void drawKroneckerDelta(Canvas &);      // G_16
void drawAssignment(Canvas &);          // G_17
void drawSponsorPlaceholder(Canvas &);  // W_02

} // namespace pg
