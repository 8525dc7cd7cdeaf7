// The dimension-style sample: recorded operations against the sample's fixed geometry (lines,
// heads, texts and their gaps), the number texts, the pens, and a few pixels of the image.

#include "draw/dialogs/DimStylePreview.h"

#include "core/document/items/DimStyle.h"
#include "draw/canvas/RecordingFaces.h"
#include "draw/document/Shared.h"
#include "draw/tests/common/DrawTesting.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace kvt;
using kvt::test::Named;

namespace {

class DimStylePreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(fSaved); }

    TVLRDimStyle& Style() { return *doc.GetActiveDimStyle(); }
    // Draws the active style into a fresh log.
    const TVLROpLog& Record() {
        log.Clear();
        TVLRRecordingGraphics g(&log);
        TVLRRecordingTextCanvas c(&log);
        TDimStylePreview preview(Style());
        preview.Draw(g, c);
        return log;
    }
    QStringList Texts() {
        QStringList texts;
        for (const TVLROp* op : Named(log, QStringLiteral("TextOut")))
            texts << op->Text;
        return texts;
    }
    // The lines drawn with a pen of this colour.
    std::vector<const TVLROp*> LinesIn(const QString& aColour) {
        std::vector<const TVLROp*> lines;
        for (const TVLROp* op : Named(log, QStringLiteral("DrawLine")))
            if (op->State.contains(QStringLiteral("pen=") + aColour)) lines.push_back(op);
        return lines;
    }
    static bool SameLine(const TVLROp& op, double x1, double y1, double x2, double y2) {
        return std::abs(op.Args[0] - x1) < 1e-3 && std::abs(op.Args[1] - y1) < 1e-3 &&
               std::abs(op.Args[2] - x2) < 1e-3 && std::abs(op.Args[3] - y2) < 1e-3;
    }
    // The width of a text in the preview's font.
    int TextWidth(const QString& aText) {
        TVLRRecordingTextCanvas c;
        c.Font = TDimStylePreview(Style()).Font();
        return c.TextWidth(aText);
    }

    QLocale fSaved;
    TVLRShared doc;
    TVLROpLog log;
};

constexpr const char* kExt = "#FF0000FF";
constexpr const char* kDim = "#FF00FF00";
constexpr const char* kHead = "#FFFF0000";

TEST_F(DimStylePreviewTest, NewStyleGeometryAndTexts) {
    Record();
    // Extension lines of the top dimension from the part's edge (no break) up 5 mm.
    const auto lines = Named(log, QStringLiteral("DrawLine"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(SameLine(*lines[0], 140, 170, 140, 130)) << lines[0]->Line().toStdString();
    EXPECT_TRUE(SameLine(*lines[1], 400, 170, 400, 130)) << lines[1]->Line().toStdString();
    // The dimension line sits 3.5 mm above the part.
    bool topLine = false;
    for (const TVLROp* op : lines)
        topLine = topLine || SameLine(*op, 140, 142, 400, 142);
    EXPECT_TRUE(topLine);
    // Filled arrow heads of 1.5 mm: wings 12 pixels from the tip.
    const auto heads = Named(log, QStringLiteral("FillPolygon"));
    ASSERT_GE(heads.size(), 3u); // the part, then the heads
    const TVLROp& head = *heads[1];
    ASSERT_EQ(head.Args.size(), 6u);
    EXPECT_NEAR(head.Args[0], 140, 1e-3);
    EXPECT_NEAR(head.Args[1], 142, 1e-3);
    for (int wing : {2, 4})
        EXPECT_NEAR(std::hypot(head.Args[wing] - 140, head.Args[wing + 1] - 142), 12, 1e-3);
    // Top, bottom, left, aligned (the slanted edge is 184 pixels long).
    EXPECT_EQ(Texts(), (QStringList{"70.20", "118.80", "62.10", "49.68"}));
}

TEST_F(DimStylePreviewTest, NumberTexts) {
    struct Case {
        const char* format;
        const char* prefix;
        const char* suffix;
        QStringList texts;
    };
    const Case cases[] = {
        {"0.00", "", "", {"70.20", "118.80", "62.10", "49.68"}},
        {"", "R", " mm", {"R70.20 mm", "R118.80 mm", "R62.10 mm", "R49.68 mm"}},
        {"#,##0.0", "", "", {"70.2", "118.8", "62.1", "49.7"}},
    };
    for (const Case& c : cases) {
        Style().SetFormat(QString::fromLatin1(c.format));
        Style().SetPrefix(QString::fromLatin1(c.prefix));
        Style().SetSuffix(QString::fromLatin1(c.suffix));
        Record();
        EXPECT_EQ(Texts(), c.texts) << c.format;
    }
    // Without a format, two decimals whatever the value.
    Style().SetFormat({});
    Style().SetPrefix({});
    Style().SetSuffix({});
    const TDimStylePreview preview(Style());
    EXPECT_EQ(preview.DimText(70.0f), QStringLiteral("70.00"));
    EXPECT_EQ(preview.DimText(70.5f), QStringLiteral("70.50"));
    EXPECT_EQ(preview.DimText(0.4f), QStringLiteral("0.40"));
}

TEST_F(DimStylePreviewTest, BreakMovesEveryExtensionLineOffThePart) {
    Style().SetExtColor(0xFF0000FFu);
    Style().SetDimBreak(2.0f);
    Record();
    auto ext = LinesIn(QString::fromLatin1(kExt));
    ASSERT_EQ(ext.size(), 8u); // top, aligned, bottom, left: two each
    EXPECT_NEAR(ext[0]->Args[1], 154, 1e-3);
    EXPECT_NEAR(ext[1]->Args[1], 154, 1e-3);
    // The aligned ones start 16 pixels off the slanted edge (whole pixels).
    const double len = std::hypot(180.0, 40.0);
    for (int i : {2, 3}) {
        const double x = ext[i]->Args[0], y = ext[i]->Args[1];
        const double dist = std::abs((x - 400) * 40 - (y - 220) * 180) / len;
        EXPECT_NEAR(dist, 16, 0.75) << i;
        EXPECT_LT(y, 220 + (x - 400) * 40 / 180) << "outer side";
    }
    EXPECT_NEAR(ext[4]->Args[1], 416, 1e-3);
    EXPECT_NEAR(ext[5]->Args[1], 416, 1e-3);
    EXPECT_NEAR(ext[6]->Args[0], 124, 1e-3);
    EXPECT_NEAR(ext[7]->Args[0], 124, 1e-3);

    // Less than half a pixel: the aligned lines start on the edge's own ends.
    Style().SetDimBreak(0.05f);
    Record();
    ext = LinesIn(QString::fromLatin1(kExt));
    ASSERT_EQ(ext.size(), 8u);
    EXPECT_NEAR(ext[0]->Args[1], 169.6, 1e-3);
    EXPECT_NEAR(ext[2]->Args[0], 400, 1e-3);
    EXPECT_NEAR(ext[2]->Args[1], 220, 1e-3);
    EXPECT_NEAR(ext[3]->Args[0], 580, 1e-3);
    EXPECT_NEAR(ext[3]->Args[1], 260, 1e-3);
}

TEST_F(DimStylePreviewTest, TextPositions) {
    // The text's cell relative to its dimension line: above, below, centred.
    struct Case {
        TKVTTextPos pos;
        double topY;  // of the top text, the line at 142
        double leftX; // of the left text, the line at 112
    };
    TVLRRecordingTextCanvas measure;
    measure.Font = TDimStylePreview(Style()).Font();
    const double th = measure.TextHeight(QStringLiteral("70.20"));
    const Case cases[] = {
        {tpAbove, 142 - th, 112 - th},          {tpBelow, 142, 112},
        {tpMiddle, 142 - th / 2, 112 - th / 2}, {tpMiddleRemove, 142 - th / 2, 112 - th / 2},
        {tpHorz, 142 - th, 112 - th},           {tpVert, 142 - th, 112 - th}};
    for (const Case& c : cases) {
        Style().SetTextPos(c.pos);
        Record();
        const auto texts = Named(log, QStringLiteral("TextOut"));
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_NEAR(texts[0]->Args[0], 270 - TextWidth(QStringLiteral("70.20")) / 2.0, 1e-3);
        EXPECT_NEAR(texts[0]->Args[1], c.topY, 1e-3) << int(c.pos);
        EXPECT_NEAR(texts[2]->Args[0], c.leftX, 1e-3) << int(c.pos);
        EXPECT_NEAR(texts[2]->Args[1], 285 + TextWidth(QStringLiteral("62.10")) / 2.0, 1e-3);
        // The left text reads upwards, the aligned one follows the slanted edge.
        EXPECT_NEAR(texts[2]->Matrix.m12(), -1, 1e-6);
        EXPECT_NEAR(std::atan2(texts[3]->Matrix.m12(), texts[3]->Matrix.m11()),
                    std::atan(40.0 / 180.0), 1e-4);
    }
}

TEST_F(DimStylePreviewTest, AlignedTextKeepsToItsSideOfItsLine) {
    // The slanted dimension line runs from (406, 193) to (586, 233); a text above it lies
    // wholly on the outer side, one below on the part's side, a centred one across it, each
    // centred on the line's middle.
    const QPointF a(406, 193), b(586, 233);
    const QPointF u = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF outward(u.y(), -u.x());
    struct Case {
        TKVTTextPos Pos;
        double Low, High; // bounds of the cell's distance to the line, outward positive
    };
    TVLRRecordingTextCanvas measure;
    measure.Font = TDimStylePreview(Style()).Font();
    const double h = measure.TextHeight(QStringLiteral("49.68"));
    const double w = TextWidth(QStringLiteral("49.68"));
    const Case cases[] = {{tpAbove, 0, h}, {tpBelow, -h, 0}, {tpMiddle, -h / 2, h / 2}};
    for (const Case& c : cases) {
        Style().SetTextPos(c.Pos);
        Record();
        const auto texts = Named(log, QStringLiteral("TextOut"));
        ASSERT_EQ(texts.size(), 4u);
        const TVLROp& t = *texts[3];
        ASSERT_EQ(t.Text, QStringLiteral("49.68"));
        const double x = t.Args[0], y = t.Args[1];
        double low = 1e9, high = -1e9;
        QPointF centre;
        for (const QPointF& corner :
             {QPointF(x, y), QPointF(x + w, y), QPointF(x, y + h), QPointF(x + w, y + h)}) {
            const QPointF p = t.Matrix.map(corner);
            const double d = QPointF::dotProduct(p - a, outward);
            low = std::min(low, d);
            high = std::max(high, d);
            centre += p / 4;
        }
        EXPECT_NEAR(low, c.Low, 0.5) << int(c.Pos);
        EXPECT_NEAR(high, c.High, 0.5) << int(c.Pos);
        EXPECT_NEAR(QPointF::dotProduct(centre - (a + b) / 2, u), 0, 0.5) << int(c.Pos);
    }
}

TEST_F(DimStylePreviewTest, MiddleRemoveLeavesGapsAsWideAsTheTexts) {
    Style().SetDimColor(0xFF00FF00u);
    Style().SetTextPos(tpMiddleRemove);
    Record();
    const auto dim = LinesIn(QString::fromLatin1(kDim));
    // Aligned whole, then top, bottom and left in two pieces each.
    ASSERT_EQ(dim.size(), 7u);
    const double w70 = TextWidth(QStringLiteral("70.20"));
    const double w119 = TextWidth(QStringLiteral("118.80"));
    const double w62 = TextWidth(QStringLiteral("62.10"));
    EXPECT_TRUE(SameLine(*dim[0], 406, 193, 586, 233)) << dim[0]->Line().toStdString();
    EXPECT_TRUE(SameLine(*dim[1], 140, 142, 270 - w70 / 2, 142));
    EXPECT_TRUE(SameLine(*dim[2], 270 + w70 / 2, 142, 400, 142));
    EXPECT_TRUE(SameLine(*dim[3], 580, 428, 360 + w119 / 2, 428));
    EXPECT_TRUE(SameLine(*dim[4], 360 - w119 / 2, 428, 140, 428));
    EXPECT_TRUE(SameLine(*dim[5], 112, 170, 112, 285 - w62 / 2));
    EXPECT_TRUE(SameLine(*dim[6], 112, 285 + w62 / 2, 112, 400));
}

TEST_F(DimStylePreviewTest, ArrowOpeningAndHeadShapes) {
    Style().SetHeadColor(0xFFFF0000u);
    Style().SetHeadType(ttArrow);
    for (const auto& [open, degrees] : {std::pair{4, 90.0}, std::pair{8, 45.0}}) {
        Style().SetArrowOpen(int16_t(open));
        Record();
        const auto wings = LinesIn(QString::fromLatin1(kHead));
        ASSERT_EQ(wings.size(), 16u); // eight heads of two wings
        for (size_t i = 0; i < wings.size(); i += 2) {
            const double a1 = std::atan2(wings[i]->Args[3] - wings[i]->Args[1],
                                         wings[i]->Args[2] - wings[i]->Args[0]);
            const double a2 = std::atan2(wings[i + 1]->Args[3] - wings[i + 1]->Args[1],
                                         wings[i + 1]->Args[2] - wings[i + 1]->Args[0]);
            double between = std::abs(a1 - a2) * 180 / M_PI;
            if (between > 180) between = 360 - between;
            EXPECT_NEAR(between, degrees, 1e-3) << open << " head " << i / 2;
        }
    }
    // A filled rhombus shows the fill colour alone; the other filled heads are outlined too.
    Style().SetFillColor(0xFF0000FFu);
    const std::pair<TKVTTermType, bool> outlined[] = {
        {ttFillRhombus, false}, {ttFillCircle, true}, {ttFillSquare, true}, {ttFillArrow, true}};
    for (const auto& [type, outline] : outlined) {
        Style().SetHeadType(type);
        Record();
        int fills = 0, strokes = 0;
        for (const TVLROp& op : log.Ops) {
            if (op.State.contains(QStringLiteral("brush=#FF0000FF"))) ++fills;
            if (op.State.contains(QStringLiteral("pen=#FFFF0000"))) ++strokes;
        }
        EXPECT_EQ(fills, 8) << int(type);
        EXPECT_EQ(strokes, outline ? 8 : 0) << int(type);
    }
}

TEST_F(DimStylePreviewTest, PensOfTheExtensionAndDimensionLines) {
    Style().SetExtColor(0xFF0000FFu);
    Style().SetDimColor(0xFF00FF00u);
    Style().SetExtPenWidth(0.5f);
    Style().SetDimPenWidth(1.0f);
    Style().SetDimLineType(ii41);
    Record();
    const auto ext = LinesIn(QString::fromLatin1(kExt));
    ASSERT_EQ(ext.size(), 8u);
    for (const TVLROp* op : ext) {
        EXPECT_TRUE(op->State.contains(QStringLiteral("width=4 dash=- ")))
            << op->Line().toStdString();
        EXPECT_TRUE(op->State.contains(QStringLiteral("align=inset")));
    }
    // Dashes of pixels handed over in pen widths: 4 and 1 pixels at 8 pixels wide.
    for (const TVLROp* op : LinesIn(QString::fromLatin1(kDim)))
        EXPECT_TRUE(op->State.contains(QStringLiteral("width=8 dash=0.5,0.125@0")))
            << op->Line().toStdString();

    // The part's outline is a black solid hairline in every drawing, whatever came before.
    TVLRRecordingGraphics g(&log);
    TVLRRecordingTextCanvas c(&log);
    TDimStylePreview preview(Style());
    for (int pass = 0; pass < 2; ++pass) {
        log.Clear();
        preview.Draw(g, c);
        const auto outline = Named(log, QStringLiteral("DrawPolygon"));
        ASSERT_FALSE(outline.empty());
        EXPECT_TRUE(outline[0]->State.startsWith(QStringLiteral("pen=#FF000000 width=1 dash=-")))
            << outline[0]->Line().toStdString();
        EXPECT_EQ(outline[0]->Args.size(), 12u);
    }
}

TEST_F(DimStylePreviewTest, FontOfTheTexts) {
    Style().SetFontName(QStringLiteral("Times New Roman"));
    Style().SetFontHeight(5.0f);
    Style().SetBold(true);
    Style().SetUnderline(true);
    Style().SetFontColor(0xFF112233u);
    Record();
    for (const TVLROp* op : Named(log, QStringLiteral("TextOut"))) {
        // 5 mm x 5.2 pt at 96 dpi: 34.67 pixels to the em.
        EXPECT_TRUE(op->State.contains(
            QStringLiteral("font=\"Times New Roman\" height=-35 weight=700 italic=0 underline=0")))
            << op->Line().toStdString();
        EXPECT_TRUE(op->State.contains(QStringLiteral("color=#FF112233")));
    }
}

TEST_F(DimStylePreviewTest, PixelsOfTheImage) {
    Style().SetExtColor(0xFF0000FFu);
    Style().SetExtPenWidth(1.0f);
    Style().SetDimColor(0xFF00FF00u);
    Style().SetDimPenWidth(1.0f);
    Style().SetFontColor(0xFFFF0000u);
    Style().SetTextPos(tpMiddleRemove);
    const QImage image = TDimStylePreview(Style()).Render();
    ASSERT_EQ(image.size(), QSize(640, 575));
    EXPECT_EQ(image.pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(300, 300), 0xFFC0C0C0u); // inside the part
    EXPECT_EQ(image.pixel(620, 200), 0xFFFFFFFFu);
    // An 8-pixel extension line drawn inset ends up blue around x = 140 above the part.
    const QRgb ext = image.pixel(140, 150);
    EXPECT_EQ(qBlue(ext), 255);
    EXPECT_LT(qRed(ext), 60);
    // The top dimension line is green left of its text and absent in its gap.
    const QRgb dim = image.pixel(160, 142);
    EXPECT_GT(qGreen(dim), 200);
    EXPECT_LT(qRed(dim), 60);
    // Some red text pixels around the top text's place.
    int red = 0;
    for (int y = 125; y < 160; ++y)
        for (int x = 250; x < 290; ++x)
            if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80) ++red;
    EXPECT_GT(red, 20);
}

} // namespace
