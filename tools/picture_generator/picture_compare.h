// Whether a drawn picture is the committed one. Byte for byte where the
// pictures were made; elsewhere (other versions of the fonts, of Qt or of
// FreeType: Debian 13 has Liberation 2, Debian 12 Liberation 1.07) the
// glyphs are shaped and placed a little differently, so two pictures count
// as the same when
//  - every pixel of each has, at most a pixel away in the other, one whose
//    colour differs by at most 160 in each channel: a line, arrow, glyph or
//    digit that is missing, added or elsewhere differs by more (digits
//    swapped: 181; a missing arrow or line: over 200);
//  - the mean colour of every 8 x 8 block differs by at most 30 in each
//    channel: a fill or colour that changed.
// Measured between Debian 12 and 13: at most 146 and 23 (a line of text
// set a few pixels wider). tests/picture_compare_test.cpp holds such
// pictures drawn on Debian 13 and changed pictures.
#pragma once

#include <QImage>
#include <QString>

namespace pg {

// Empty if `drawn` is the same picture as `committed`, else what differs.
QString pictureDifference(const QImage &committed, const QImage &drawn);

}  // namespace pg
