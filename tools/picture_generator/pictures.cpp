/*
 * Holds the table that names each lesson picture, gives its size in pixels as width then height,
 * and points to the function from pictures.h that paints it. allPictures hands out that one table
 * by const reference.
 */
#include "pictures.h"

namespace pg {

const QList<Picture> &allPictures()
{
    // Built on the first call as a function-local static and kept for the life of the program, so
    // the returned reference stays valid. Entries run G_01 to G_17 and then W_02, which keeps them
    // in file-name order. A new picture needs a row here and a draw function declared in
    // pictures.h.
    static const QList<Picture> pictures{
        {QStringLiteral("Grafika_G_01.jpg"), {320, 350}, drawSpiral},
        {QStringLiteral("Grafika_G_02.jpg"), {360, 430}, drawButterfly},
        {QStringLiteral("Grafika_G_03.jpg"), {450, 168}, drawTruthTable},
        {QStringLiteral("Grafika_G_04.jpg"), {420, 350}, drawCoordinateGrid},
        {QStringLiteral("Grafika_G_05.jpg"), {606, 240}, drawRowSorting},
        {QStringLiteral("Grafika_G_06.jpg"), {560, 290}, drawTypeTable},
        {QStringLiteral("Grafika_G_07.jpg"), {300, 463}, drawCyclicProcess},
        {QStringLiteral("Grafika_G_08.jpg"), {420, 463}, drawForLoop},
        {QStringLiteral("Grafika_G_09.jpg"), {330, 400}, drawWhileLoop},
        {QStringLiteral("Grafika_G_10.jpg"), {330, 380}, drawDoWhileLoop},
        {QStringLiteral("Grafika_G_11.jpg"), {520, 290}, drawArithmeticTable},
        {QStringLiteral("Grafika_G_12.jpg"), {580, 380}, drawPrecedenceTable},
        {QStringLiteral("Grafika_G_13.jpg"), {606, 430}, drawKindsOfMatrices},
        {QStringLiteral("Grafika_G_14.jpg"), {606, 380}, drawGaussElimination},
        {QStringLiteral("Grafika_G_15.jpg"), {340, 360}, drawBinaryTable},
        {QStringLiteral("Grafika_G_16.jpg"), {480, 240}, drawKroneckerDelta},
        {QStringLiteral("Grafika_G_17.jpg"), {169, 300}, drawAssignment},
        {QStringLiteral("Grafika_W_02.jpg"), {181, 194}, drawSponsorPlaceholder},
    };
    return pictures;
}

} // namespace pg
