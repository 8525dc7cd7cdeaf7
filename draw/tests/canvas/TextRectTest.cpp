#include "draw/canvas/TextRect.h"

#include "draw/tests/common/DrawTesting.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

struct TSurface {
    TSurface() : image(200, 120, QImage::Format_ARGB32_Premultiplied) {
        image.fill(Qt::white);
        painter.begin(&image);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(16);
        painter.setFont(f);
        painter.setPen(Qt::black);
    }
    int LineHeight() { return QFontMetrics(painter.font(), &image).height(); }
    // The painted rows' first and last index, or (-1, -1).
    std::pair<int, int> Rows() {
        if (painter.isActive()) painter.end();
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Painted(image, x, y)) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
        return {first, last};
    }
    QImage image;
    QPainter painter;
};

} // namespace

TEST(TextRect, CalculateOnlyDrawsNothingAndGivesTheHeight) {
    const QString text = QStringLiteral("one two three four five six seven eight nine ten");
    TSurface s;
    const int lh = s.LineHeight();
    // 80 pixels hold two or three words a line.
    const int needed =
        DrawTextRect(s.painter, QRect(10, 10, 80, 400), text, haLeft, vaTop, false, false);
    EXPECT_EQ(needed % lh, 0);
    EXPECT_GE(needed / lh, 4);
    EXPECT_EQ(DrawTextRect(s.painter, QRect(10, 10, 80, 2 * lh), text, haLeft, vaTop, false, false),
              2 * lh); // cut at the rectangle
    EXPECT_EQ(DrawTextRect(s.painter, QRect(10, 10, 80, 2 * lh), text, haLeft, vaTop, false, true),
              needed); // extended
    EXPECT_EQ(DrawTextRect(s.painter, QRect(10, 10, 180, 100), QStringLiteral("a\r\nb\nc"), haLeft,
                           vaCenter, false, false),
              3 * lh);
    EXPECT_EQ(s.Rows(), std::make_pair(-1, -1));
}

TEST(TextRect, DrawsInsideTheLaidRectangle) {
    const QString text = QStringLiteral("one two three four five six seven eight nine ten");
    {
        TSurface s;
        const int lh = s.LineHeight();
        DrawTextRect(s.painter, QRect(10, 10, 80, 2 * lh), text, haLeft, vaTop, true, false);
        const auto [first, last] = s.Rows();
        EXPECT_GE(first, 10);
        EXPECT_LT(last, 10 + 2 * lh); // the rest is cut
    }
    {
        TSurface s;
        const int lh = s.LineHeight();
        EXPECT_EQ(DrawTextRect(s.painter, QRect(0, 0, 200, 100), QStringLiteral("Bottom"), haRight,
                               vaBottom, true, false),
                  lh);
        const auto [first, last] = s.Rows();
        EXPECT_GE(first, 100 - lh);
        EXPECT_LT(last, 100);
        // Right-aligned: nothing in the left half.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_FALSE(Painted(s.image, x, y));
    }
}

TEST(TextRect, CentredTextWithEllipsis) {
    TSurface s;
    DrawCenteredTextWithEllipsis(s.painter, QStringLiteral("Layer"), QRect(0, 0, 200, 40));
    const auto [first, last] = s.Rows();
    EXPECT_GT(first, 5);
    EXPECT_LT(last, 35);
    // Too wide: shortened, still on one line and inside the cell's width.
    TSurface t;
    DrawCenteredTextWithEllipsis(t.painter,
                                 QStringLiteral("A very long layer name that cannot fit at all"),
                                 QRect(50, 0, 100, 40));
    t.painter.end();
    for (int y = 0; y < 40; ++y) {
        EXPECT_FALSE(Painted(t.image, 45, y));
        EXPECT_FALSE(Painted(t.image, 155, y));
    }
}
