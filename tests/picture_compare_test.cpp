// The committed pictures against what the generator draws on another system:
// the same pictures drawn with other fonts and another Qt count as the same;
// a picture with a number, an arrow or a colour changed does not.
#include "picture_compare.h"

#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QString kCommitted = QStringLiteral(DRN2_SOURCE_DIR "/content/Kavro_Gra/");
const QString kDebian13 = QStringLiteral(DRN2_SOURCE_DIR "/tests/pictures_debian13/");

// The spiral's cell in row `r`, column `c` of Grafika_G_01.jpg: its centre.
QPoint Cell(int r, int c) { return {67 + 46 * c, 78 + 46 * r}; }

// Returns an RGB32 copy of `picture` with `change` painted over it. `change` gets the unconverted
// original as its source, so a case can copy a region of it or draw all of it shifted.
QImage Changed(const QImage& picture, const std::function<void(QPainter&, const QImage&)>& change) {
  // Converting first gives a format QPainter can draw on, whatever format the JPEG decoded to.
  QImage changed = picture.convertToFormat(QImage::Format_RGB32);
  QPainter painter(&changed);
  change(painter, picture);
  return changed;
}

TEST(PictureCompare, TheSamePictureDrawnElsewhereIsTheSame) {
  for (const char* name : {"Grafika_G_01.jpg", "Grafika_G_15.jpg"}) {
    SCOPED_TRACE(name);
    const QImage committed(kCommitted + QString::fromLatin1(name));
    const QImage debian13(kDebian13 + QString::fromLatin1(name));
    ASSERT_FALSE(committed.isNull());
    ASSERT_FALSE(debian13.isNull());
    // The two files must differ pixel for pixel; otherwise the expectations below would not show
    // that the comparison tolerates anything.
    ASSERT_NE(committed.convertToFormat(QImage::Format_RGB32), debian13.convertToFormat(QImage::Format_RGB32));
    // Comparing a picture with itself, and the pair in both orders, checks that an empty string is
    // the "same" verdict whichever side is committed.
    EXPECT_EQ(pg::pictureDifference(committed, committed), QString());
    EXPECT_EQ(pg::pictureDifference(committed, debian13), QString()) << "drawn on Debian 13";
    EXPECT_EQ(pg::pictureDifference(debian13, committed), QString());
  }
}

TEST(PictureCompare, AChangedPictureIsNot) {
  const QImage drawn(kDebian13 + QStringLiteral("Grafika_G_01.jpg"));
  const QImage committed(kCommitted + QStringLiteral("Grafika_G_01.jpg"));
  // The rectangle is centred on the origin, so translated(Cell(r, c)) frames that cell's number.
  // Cell(3, 3) is (205, 216), giving a 30x24 box from (190, 204).
  const QRect number(-15, -12, 30, 24);  // around the number of a cell
  const struct {
    const char* what;
    std::function<void(QPainter&, const QImage&)> change;
    bool same;
  } cases[] = {
      {"moved by a pixel", [](QPainter& p, const QImage& from) { p.drawImage(1, 0, from); }, true},
      {"21 instead of 12",
       [&](QPainter& p, const QImage& from) {
         // Copies the number of row 3, column 3 over the number of row 4, column 1, as the case's
         // label says.
         p.drawImage(number.translated(Cell(4, 1)), from, number.translated(Cell(3, 3)));
       },
       false},
      {"12 instead of 2",
       [&](QPainter& p, const QImage& from) {
         // Copies row 4, column 1's number into row 0, column 1.
         p.drawImage(number.translated(Cell(0, 1)), from, number.translated(Cell(4, 1)));
       },
       false},
      {"the arrow from 1 to 2 missing", [](QPainter& p, const QImage&) { p.fillRect(80, 72, 23, 13, Qt::white); }, false},
      {"the first cell orange", [](QPainter& p, const QImage&) { p.fillRect(47, 58, 16, 13, QColor(0xfae0c8)); },
       false},
      {"the title's line missing", [](QPainter& p, const QImage& from) { p.fillRect(0, 32, from.width(), 5, Qt::white); },
       false},
  };
  // Each change is made to the Debian 13 picture and compared with the committed one. A case
  // passes only if the comparison forgives the other system's drawing yet still sees the change,
  // or forgives a one-pixel shift.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage changed = Changed(drawn, c.change);
    const QString difference = pg::pictureDifference(committed, changed);
    // An empty difference means "same"; on failure the difference text is printed.
    EXPECT_EQ(difference.isEmpty(), c.same) << difference.toStdString();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QGuiApplication is built, so the tests run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
