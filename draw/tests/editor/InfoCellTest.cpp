// The status cells: the off state sticks, the room they take, and their pictures read back
// pixel by pixel.

#include "draw/editor/InfoCell.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

QImage Paint(const TVLRInfoEdModel& aCell, int aW, int aH) {
    QImage img(aW, aH, QImage::Format_ARGB32);
    img.fill(QColor(0, 0, 255)); // anything the cell does not paint shows blue
    QPainter p(&img);
    aCell.Paint(p, aW, aH);
    p.end();
    return img;
}

TEST(InfoCellTest, HiddenCellStaysHiddenAndTakesNoRoom) {
    TVLRInfoEdModel cell(tiSnapToGrid);
    EXPECT_EQ(cell.State(), siOff);
    EXPECT_EQ(cell.AllSize(18), 22);
    EXPECT_TRUE(cell.SetState(siOn));
    EXPECT_FALSE(cell.SetState(siOn));
    EXPECT_TRUE(cell.SetState(siNone));
    EXPECT_FALSE(cell.SetState(siOn));
    EXPECT_EQ(cell.State(), siNone);
    EXPECT_EQ(cell.Size(18), 0);
    EXPECT_EQ(cell.AllSize(18), 0);
    const QImage img = Paint(cell, 18, 18);
    EXPECT_EQ(img.pixelColor(9, 9), QColor(0, 0, 255)); // nothing painted
}

TEST(InfoCellTest, SnapCellPictures) {
    TVLRInfoEdModel cell(tiSnapToGrid);
    cell.SetState(siOn);
    QImage on = Paint(cell, 18, 18);
    EXPECT_EQ(on.pixelColor(0, 0), QColor(255, 255, 255)); // white ground
    EXPECT_EQ(on.pixelColor(9, 3), QColor(0, 0, 0));       // black cross
    EXPECT_EQ(on.pixelColor(3, 9), QColor(0, 0, 0));
    for (int x = 7; x <= 11; ++x) // red 5 x 5 centre
        for (int y = 7; y <= 11; ++y)
            EXPECT_EQ(on.pixelColor(x, y), QColor(255, 0, 0));
    EXPECT_EQ(on.pixelColor(12, 12), QColor(255, 255, 255));
    EXPECT_EQ(on.pixelColor(9, 16), QColor(255, 255, 255)); // the cross stops at H - 2
    cell.SetState(siOff);
    QImage off = Paint(cell, 18, 18);
    EXPECT_EQ(off.pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0)); // silver ground
    EXPECT_EQ(off.pixelColor(9, 9), QColor(0x80, 0x80, 0x80)); // grey cross, no square
    EXPECT_EQ(off.pixelColor(10, 10), QColor(0xC0, 0xC0, 0xC0));
}

TEST(InfoCellTest, OrthogonalCellStep) {
    TVLRInfoEdModel cell(tiOrto);
    cell.SetState(siOn);
    const QImage img = Paint(cell, 18, 18);
    EXPECT_EQ(img.pixelColor(5, 2), QColor(0, 0, 0));   // top run from (2, 2)
    EXPECT_EQ(img.pixelColor(11, 8), QColor(0, 0, 0));  // down at x = 2 + 9
    EXPECT_EQ(img.pixelColor(15, 16), QColor(0, 0, 0)); // bottom run to (H, H - 2)
    EXPECT_EQ(img.pixelColor(5, 8), QColor(255, 255, 255));
}

} // namespace
