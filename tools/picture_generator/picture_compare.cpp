/*
 * Decides whether two JPEGs show the same picture while allowing small encoding noise.
 * pictureDifference rejects unreadable or differently sized images and accepts pixel-identical
 * ones at once. Otherwise it compares the mean colour of each 8×8 block. It then looks, in both
 * directions, for any pixel with no similarly coloured pixel within one pixel in the other image.
 * The first difference found is returned as text, and an empty string means the images match.
 */
#include "picture_compare.h"

#include <algorithm>
#include <cstdlib>

namespace pg {
namespace {

constexpr int kReach = 1;          // pixels
constexpr int kPixelLimit = 160;   // per channel
constexpr int kBlock = 8;          // pixels
constexpr int kBlockLimit = 30;    // per channel, of the block's mean

int channelDistance(QRgb a, QRgb b)
{
    // The largest of the three channel differences; alpha is ignored.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The first pixel of `a` without a pixel of `b` near it of about its colour.
QString unmatchedPixel(const QImage &a, const QImage &b, const char *which)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // 256 exceeds any possible distance. The dy loop stops once a match within the limit
            // has been found, after finishing that row of dx.
            int best = 256;
            for (int dy = -kReach; dy <= kReach && best > kPixelLimit; ++dy)
                for (int dx = -kReach; dx <= kReach; ++dx) {
                    const int u = x + dx, v = y + dy;
                    // Neighbours that fall outside b are skipped.
                    if (u >= 0 && v >= 0 && u < b.width() && v < b.height())
                        best = std::min(best, channelDistance(a.pixel(x, y), b.pixel(u, v)));
                }
            if (best > kPixelLimit)
                return QStringLiteral("the %1 picture's pixel (%2, %3) has no pixel of its colour within %4 "
                                      "pixels in the other (nearest differs by %5)")
                    .arg(QString::fromLatin1(which)).arg(x).arg(y).arg(kReach).arg(best);
        }
    }
    return {};
}

}  // namespace

QString pictureDifference(const QImage &committedImage, const QImage &drawnImage)
{
    if (committedImage.isNull() || drawnImage.isNull())
        return QStringLiteral("a picture cannot be read");
    if (committedImage.size() != drawnImage.size())
        return QStringLiteral("the sizes differ");
    const QImage committed = committedImage.convertToFormat(QImage::Format_RGB32);
    const QImage drawn = drawnImage.convertToFormat(QImage::Format_RGB32);
    if (committed == drawn)
        return {};
    for (int y = 0; y < committed.height(); y += kBlock) {
        for (int x = 0; x < committed.width(); x += kBlock) {
            long sum[2][3] = {};
            int count = 0;
            // Blocks at the right and bottom edges can be smaller. count holds their real pixel
            // number, so for a width of 20 the block at x=16 averages 4 columns.
            for (int v = y; v < std::min(y + kBlock, committed.height()); ++v)
                for (int u = x; u < std::min(x + kBlock, committed.width()); ++u, ++count)
                    for (int i = 0; i < 2; ++i) {
                        const QRgb p = (i == 0 ? committed : drawn).pixel(u, v);
                        sum[i][0] += qRed(p), sum[i][1] += qGreen(p), sum[i][2] += qBlue(p);
                    }
            // Integer division gives the per-channel mean difference, so a difference of 30 passes
            // and 31 fails.
            for (int c = 0; c < 3; ++c)
                if (std::abs(sum[0][c] - sum[1][c]) / count > kBlockLimit)
                    return QStringLiteral("the colour of the block at (%1, %2) differs by %3")
                        .arg(x).arg(y).arg(std::abs(sum[0][c] - sum[1][c]) / count);
        }
    }
    QString missing = unmatchedPixel(committed, drawn, "committed");
    // Checking both directions finds content that is present in either image but not the other.
    return missing.isEmpty() ? unmatchedPixel(drawn, committed, "drawn") : missing;
}

}  // namespace pg
