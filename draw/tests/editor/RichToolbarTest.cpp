// The rich-text toolbar: placement at the client's edges, the buttons a press hits, the style
// buttons' states over tagged texts, and its picture read back pixel by pixel.

#include "draw/editor/RichToolbar.h"

#include "draw/canvas/PainterFaces.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

TEST(RichToolbarTest, SitsAboveTheItemAndStaysInsideTheClient) {
    struct TCase {
        const char* Name;
        float X, YTop, YBottom;
        QRectF Panel;
    } const cases[] = {
        {"above", 100, 200, 260, QRectF(100, 166, 304, 30)},
        {"top edge: below the item", 100, 20, 60, QRectF(100, 64, 304, 30)},
        {"right edge: flush right", 700, 200, 260, QRectF(496, 166, 304, 30)},
        {"left of the client", -50, 200, 260, QRectF(0, 166, 304, 30)},
        {"tall item at the top: bottom clamp", 10, 10, 590, QRectF(10, 570, 304, 30)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRichToolbarModel bar;
        bar.Place(c.X, c.YTop, c.YBottom, 800, 600, {});
        EXPECT_EQ(bar.Panel(), c.Panel);
        EXPECT_EQ(bar.Rects()[0], QRectF(c.Panel.left() + 4, c.Panel.top() + 4, 26, 22));
        EXPECT_EQ(bar.Rects()[9], QRectF(c.Panel.left() + 274, c.Panel.top() + 4, 26, 22));
    }
}

TEST(RichToolbarTest, PressesHitTheButtonsOfTheLastPlacementOnly) {
    TRichToolbarModel bar;
    EXPECT_FALSE(bar.HitTest(QPointF(10, 10)));
    bar.Place(0, 100, 150, 800, 600, {});
    // Panel at (0, 66); button i spans x 30i + 4 … 30i + 30, y 70 … 92.
    EXPECT_EQ(bar.HitTest(QPointF(4, 70)), 0);
    EXPECT_EQ(bar.HitTest(QPointF(35, 80)), int(rbBold));
    EXPECT_EQ(bar.HitTest(QPointF(299, 91.5)), int(rbRight));
    EXPECT_FALSE(bar.HitTest(QPointF(30, 80)));  // the gap between two buttons
    EXPECT_FALSE(bar.HitTest(QPointF(40, 92)));  // below the buttons, on the panel
    EXPECT_FALSE(bar.HitTest(QPointF(40, 200))); // the item itself
    bar.Hide();
    EXPECT_FALSE(bar.HitTest(QPointF(35, 80)));
}

TEST(RichToolbarTest, StyleButtonsShowTheRunsOfTheSelection) {
    struct TCase {
        const char* Rich;
        int Lo, Hi;
        bool Bold, Italic, Underline;
    } const cases[] = {
        {"a<B>bcd</B>e", 2, 2, true, false, false},  // caret inside a bold run
        {"a<B>bcd</B>e", 1, 4, true, false, false},  // exactly wrapped
        {"a<B>bcd</B>e", 0, 3, false, false, false}, // starts outside the run
        {"<I>ab</I><U>cd</U>", 1, 1, false, true, false},
        {"<I>ab</I><U>cd</U>", 3, 4, false, false, true},
        {"<B>abc</B>", 3, 3, true, false, false},  // caret at the end of the text
        {"x<b>abc</b>", 1, 4, true, false, false}, // lower-case tags
        {"abc", -1, 2, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Rich) + " " + std::to_string(c.Lo) + ".." +
                     std::to_string(c.Hi));
        const std::array<bool, 3> active =
            TRichToolbarModel::ActiveStyles(QString::fromUtf8(c.Rich), c.Lo, c.Hi);
        EXPECT_EQ(active, (std::array<bool, 3>{c.Bold, c.Italic, c.Underline}));
    }
}

TEST(RichToolbarTest, CaptionsTagsAndSizes) {
    QStringList captions;
    for (int i = 0; i < TRichToolbarModel::kButtons; ++i)
        captions << TRichToolbarModel::Caption(i);
    EXPECT_EQ(captions.join(u' '), QStringLiteral("... B I U aBc Size Clr L C R"));
    EXPECT_EQ(TRichToolbarModel::OpenTag(rbUnderline), QStringLiteral("<U>"));
    EXPECT_TRUE(TRichToolbarModel::OpenTag(rbFont).isEmpty());
    EXPECT_EQ(TRichToolbarModel::SizeTag(15), QStringLiteral("<FS:15000>"));
    EXPECT_EQ(TRichToolbarModel::SizeCaption(4), QStringLiteral("4 mm"));
}

// The font tag has no escape: a name with "<" or ">" is never offered nor applied.
TEST(RichToolbarTest, FontNamesTheTagCanHold) {
    const QStringList names = {QStringLiteral("Liberation Sans"), QStringLiteral("Odd>Font"),
                               QString(), QStringLiteral("<Tagged"), QStringLiteral("Mono")};
    EXPECT_EQ(TRichToolbarModel::FontChoices(names),
              (QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Mono")}));
    EXPECT_TRUE(TRichToolbarModel::FontNameFits(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(TRichToolbarModel::FontNameFits(QStringLiteral("A>B")));
}

TEST(RichToolbarTest, PictureHasTheTranslucentPanelAndTheActiveButton) {
    QImage image(400, 100, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0));
    TRichToolbarModel bar;
    bar.Place(10, 60, 90, 400, 100, {true, false, false});
    {
        QPainter painter(&image);
        TVLRPainterCanvas canvas(&painter);
        bar.Paint(canvas);
    }
    // The panel ($F0 alpha over black) between two buttons.
    const QColor panel = image.pixelColor(12 + 30, 40);
    EXPECT_NEAR(panel.red(), 0xF0 * 0xF0 / 255, 2);
    EXPECT_NEAR(panel.blue(), 0xF0, 2);
    // "B" active, "I" white: pixels in their corners, away from the captions.
    EXPECT_EQ(image.pixelColor(10 + 34 + 3, 30 + 3), QColor(0xD8, 0xE8, 0xFF));
    EXPECT_EQ(image.pixelColor(10 + 64 + 3, 30 + 3), QColor(255, 255, 255));
    // A caption is drawn in black around the button's centre.
    int dark = 0;
    for (int y = 30; y < 52; ++y)
        for (int x = 44; x < 70; ++x)
            if (image.pixelColor(x, y).lightness() < 100) ++dark;
    EXPECT_GT(dark, 5);
}

} // namespace
