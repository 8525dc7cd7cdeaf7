// The arrow line: segments around its caption, the caption on both surfaces, markers, the fit
// bounds, data-bound captions and a print that leaves the item as it found it.

#include "core/rtl/RecordPrimitives.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/tests/items/ItemsFixture.h"

#include <cmath>
#include <numbers>

namespace kvt::test {
namespace {

class ArrowLineTest : public ItemsTest {
protected:
    TVLRArrowLine* Arrow(int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                         const QString& aText = QString(), TKVTTextPos aPos = tpAbove) {
        auto* a = Add<TVLRArrowLine>(itArrowLine, {x1, y1, x2, y2});
        a->SetText(aText);
        a->SetTextPos(aPos);
        doc->CalcPending();
        return a;
    }
    static QStringList Named(const TVLROpLog& aLog, const QString& aName) {
        return aLog.Lines(aName);
    }
};

TEST_F(ArrowLineTest, CuttingPositionsDrawTwoSegments) {
    const struct {
        TKVTTextPos Pos;
        const char* Text;
        int Segments;
    } cases[] = {{tpAbove, "Cap", 1},        {tpBelow, "Cap", 1}, {tpMiddle, "Cap", 1},
                 {tpMiddleRemove, "Cap", 2}, {tpHorz, "Cap", 2},  {tpVert, "Cap", 2},
                 {tpMiddleRemove, "", 1}};
    for (const auto& c : cases) {
        TVLRArrowLine* a = Arrow(0, 10000, 40000, 10000, QString::fromLatin1(c.Text), c.Pos);
        TRecordingContext ctx(96);
        a->Draw(ctx.draw);
        const QStringList lines = Named(ctx.log, QStringLiteral("DrawLine"));
        ASSERT_EQ(lines.size(), c.Segments) << int(c.Pos) << " " << c.Text;
        if (c.Segments == 2) {
            const QPointF p1 = ScreenPoint(a->GetPoint(1), ctx.draw);
            const QPointF p2 = ScreenPoint(a->GetPoint(2), ctx.draw);
            const QPointF p3 = ScreenPoint(a->GetPoint(3), ctx.draw);
            const QPointF p4 = ScreenPoint(a->GetPoint(4), ctx.draw);
            EXPECT_LT(p3.x(), p4.x()) << "point 3 is the gap's end nearer point 1";
            const auto& ops = ctx.log.Ops;
            std::vector<const TVLROp*> segs;
            for (const TVLROp& op : ops)
                if (op.Name == QLatin1String("DrawLine")) segs.push_back(&op);
            EXPECT_EQ(segs[0]->Args, (std::vector<double>{p1.x(), p1.y(), p3.x(), p3.y()}));
            EXPECT_EQ(segs[1]->Args, (std::vector<double>{p4.x(), p4.y(), p2.x(), p2.y()}));
        }
        // Paper cuts the same way.
        ctx.log.Clear();
        a->Print(ctx.draw);
        EXPECT_EQ(Named(ctx.log, QStringLiteral("DrawLine")).size(), c.Segments);
    }
}

TEST_F(ArrowLineTest, CaptionFirstInItsFontStrokedAndFilledTurnedAboutItsAnchor) {
    TVLRArrowLine* a = Arrow(0, 0, 0, 40000, QStringLiteral("Vertical"), tpAbove);
    a->SetFontColor(0xFF0000FFu);
    doc->CalcPending();
    TRecordingContext ctx(300);
    ctx.draw.SetDSX(5);
    ctx.draw.SetDSY(6);
    a->Draw(ctx.draw);
    ASSERT_GE(ctx.log.Ops.size(), 6u);
    const double pto = 300 / 25.4;
    const TVLRArrowLine::TLayout l = a->LayCaption(QStringLiteral("Vertical"));
    const auto& ops = ctx.log.Ops;
    EXPECT_EQ(ops[0].Name, "Save");
    EXPECT_TRUE(OpMatches(ops[1], QStringLiteral("Translate %1 %2")
                                      .arg(5 + l.TxtX * pto / 1000)
                                      .arg(6 + l.TxtY * pto / 1000)));
    EXPECT_TRUE(OpMatches(ops[2], QStringLiteral("Rotate -90")));
    EXPECT_TRUE(OpMatches(ops[3], QStringLiteral("DrawText 0 0 \"Vertical\" font=\"Arial\" "
                                                 "size=%1 style=strokefill dash=- aa=1 "
                                                 "color=#FF0000FF")
                                      .arg(3.5 * pto * a->Ratio())));
    EXPECT_EQ(ops[4].Name, "Restore");
    EXPECT_EQ(ops[5].Name, "DrawLine");
}

TEST_F(ArrowLineTest, MarkersStaySolidOnADashedLineOnBothSurfaces) {
    TVLRArrowLine* a = Arrow(0, 10000, 40000, 10000);
    a->SetLineType(ii42);
    a->SetFromType(ttFillArrow);
    a->SetToType(ttSquare);
    a->SetSizeTo(4.0f);
    a->SetToColor(0xFF00FF00u);
    TRecordingContext ctx(600);
    ctx.draw.SetState(dsPreview);
    a->Draw(ctx.draw);
    bool sawLine = false;
    for (const TVLROp& op : ctx.log.Ops) {
        if (op.Name == QLatin1String("DrawLine") && !sawLine) {
            sawLine = true;
            EXPECT_TRUE(OpMatches(
                op, QStringLiteral("DrawLine dash=%1,%2@1").arg(ctx.draw.w4).arg(ctx.draw.w2)));
            continue;
        }
        EXPECT_TRUE(OpMatches(op, op.Name + QStringLiteral(" dash=-"))) << op.Line().toStdString();
    }
    ctx.log.Clear();
    a->SetColor(0xFF123456u);
    a->Print(ctx.draw);
    ASSERT_FALSE(ctx.log.Ops.empty());
    EXPECT_TRUE(OpMatches(ctx.log.Ops[0], QStringLiteral("DrawLine dash=40,20@0 pen=#FF123456")));
    for (size_t i = 1; i < ctx.log.Ops.size(); ++i) {
        if (!ctx.log.Ops[i].State.contains(QStringLiteral("pen="))) continue; // brush fills
        EXPECT_TRUE(OpMatches(ctx.log.Ops[i], ctx.log.Ops[i].Name + QStringLiteral(" dash=-")))
            << ctx.log.Ops[i].Line().toStdString();
    }
    // The 4 mm square at point 2: half size 47, filled in the end's colour, outlined in the
    // item's.
    EXPECT_EQ(PaperHalfSize(4.0f, ctx.draw), 47);
    const QPointF tip = PaperPoint(a->GetPoint(2), ctx.draw);
    EXPECT_TRUE(
        OpMatches(ctx.log.Ops.back(), QStringLiteral("DrawRectangle %1 %2 %3 %4 pen=#FF123456")
                                          .arg(tip.x() - 47)
                                          .arg(tip.y() - 47)
                                          .arg(tip.x() + 47)
                                          .arg(tip.y() + 47)));
    EXPECT_EQ(ctx.brush.Color(), 0xFF00FF00u);
    EXPECT_EQ(ctx.pen.DashStyle(), gdsSolid);
}

TEST_F(ArrowLineTest, TurnedCaptionPrintsWithItsEscapementAtItsTopLeft) {
    // A segment at pi/6.
    TVLRArrowLine* a = Arrow(10000, 10000, 10000 + 86603, 10000 + 50000, QStringLiteral("Slope"));
    EXPECT_NEAR(a->AngleText(), std::numbers::pi / 6, 1e-4);
    TRecordingContext ctx(600);
    ctx.draw.SetDX(11);
    ctx.draw.SetDY(22);
    a->Print(ctx.draw);
    const QStringList texts = Named(ctx.log, QStringLiteral("TextOut"));
    ASSERT_EQ(texts.size(), 1);
    const TVLROp& op = ctx.log.Ops.back();
    ASSERT_EQ(op.Name, "TextOut");
    const double pto = 600 / 25.4;
    const TJson json = a->WriteJson();
    (void)json;
    // The print anchor as CalcValues stored it: laid out again, the same numbers.
    const TVLRArrowLine::TLayout l = a->LayCaption(QStringLiteral("Slope"));
    EXPECT_TRUE(OpMatches(op, QStringLiteral("TextOut %1 %2 \"Slope\" esc=-300 height=%3")
                                  .arg(11 + std::nearbyint(l.PTxtX * pto / 1000))
                                  .arg(22 + std::nearbyint(l.PTxtY * pto / 1000))
                                  .arg(-int(std::trunc(3.5f * float(pto) * l.Ratio)))));
    EXPECT_EQ(ctx.text.Font.Escapement, 0) << "the turned font serves the caption only";
}

TEST_F(ArrowLineTest, FitBoundsAreTheEndsAndHalfThePen) {
    TVLRArrowLine* a = Arrow(10000, 20000, 40000, 30000, QStringLiteral("Cap"), tpMiddleRemove);
    a->SetFromType(ttFillArrow);
    a->SetToType(ttCircle);
    a->SetSizeFrom(20.0f);
    a->SetSizeTo(20.0f);
    a->SetPenWidth(0.5f);
    int64_t l = -1, r = -1, t = -1, b = -1;
    a->CheckFit(l, r, t, b);
    EXPECT_EQ(l, 10000 - 250);
    EXPECT_EQ(r, 40000 + 250);
    EXPECT_EQ(t, 20000 - 250);
    EXPECT_EQ(b, 30000 + 250);
    // Set bounds are widened, not replaced.
    l = 0, r = 100000, t = 25000, b = 26000;
    a->CheckFit(l, r, t, b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 100000);
    EXPECT_EQ(t, 20000 - 250);
    EXPECT_EQ(b, 30000 + 250);
}

class BoundArrowLineTest : public ArrowLineTest {
protected:
    void SetUp() override { BindSampleData(*doc); }
    TVLRArrowLine* Bound(TKVTTextPos aPos = tpMiddleRemove) {
        TVLRArrowLine* a = Arrow(0, 10000, 60000, 10000, QString(), aPos);
        a->SetData(ftNone, QStringLiteral("{len"), QString());
        doc->CalcPending();
        return a;
    }
};

TEST_F(BoundArrowLineTest, PrintLeavesTheItemAsItFoundIt) {
    TVLRArrowLine* a = Bound();
    ASSERT_NE(a->FillType(), ftNone);
    const QByteArray before = RecordOf(*a);
    const QString shown = a->DisplayText();
    TRecordingContext ctx(600);
    a->Print(ctx.draw);
    EXPECT_EQ(RecordOf(*a).toHex(' '), before.toHex(' '));
    EXPECT_EQ(a->DisplayText(), shown);
    ASSERT_EQ(ctx.log.Lines(QStringLiteral("TextOut")).size(), 1);
    EXPECT_EQ(ctx.log.Ops.back().Text, "1234 mm");
    // The gap follows the printed value, not the stored caption.
    const TVLRArrowLine::TLayout l = a->LayCaption(QStringLiteral("1234 mm"));
    const auto segs = ctx.log.Lines(QStringLiteral("DrawLine"));
    ASSERT_EQ(segs.size(), 2);
    EXPECT_TRUE(OpMatches(
        ctx.log.Ops[0],
        QStringLiteral("DrawLine 0 236 %1 236").arg(std::nearbyint(l.Gap1.bX * 600.0 / 25400))));
}

TEST_F(BoundArrowLineTest, AnEmptyBoundValueIsNeitherPrintedNorPreviewed) {
    doc->Data()->SetJson(QStringLiteral(R"({"rows":[{"len":""}]})"));
    doc->Data()->Reset();
    TVLRArrowLine* a = Bound();
    TRecordingContext ctx(600);
    a->Print(ctx.draw);
    EXPECT_TRUE(ctx.log.Ops.empty());

    // A preview clone that took the empty value draws nothing.
    QByteArray bytes = RecordOf(*a);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    auto* clone =
        static_cast<TVLRArrowLine*>(doc->CreateFromStream(reader, KVTFormatVersion, rdPreview));
    clone->FillData(true);
    ASSERT_TRUE(clone->DisplayText().isEmpty());
    ctx.draw.SetState(dsPreview);
    clone->Draw(ctx.draw);
    EXPECT_TRUE(ctx.log.Ops.empty());
}

TEST_F(BoundArrowLineTest, APreviewCloneDrawsItsValueForItsCellOnly) {
    TVLRArrowLine* a = Bound(tpAbove);
    const QByteArray record = RecordOf(*a);
    const QString values[] = {QStringLiteral("1234 mm"), QStringLiteral("99 mm")};
    for (int16_t col = 1; col <= 2; ++col) {
        QByteArray bytes = record;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TBinaryReader reader(&buffer);
        TVLRBaseItem* clone = doc->CreateFromStream(reader, KVTFormatVersion, rdPreview);
        clone->PreviewPos(col, 1);
        clone->FillData(true);
        doc->Data()->Next();
    }
    ASSERT_EQ(doc->GetPreviewCount(), 2);
    TRecordingContext ctx(96);
    ctx.draw.SetState(dsPreview);
    for (int16_t col = 1; col <= 2; ++col) {
        ctx.log.Clear();
        ctx.draw.SetaCol(col);
        ctx.draw.SetaRow(1);
        a->DrawElement(ctx.draw);
        const QStringList texts = ctx.log.Lines(QStringLiteral("DrawText"));
        ASSERT_EQ(texts.size(), 1) << col;
        EXPECT_TRUE(texts[0].contains(QLatin1Char('"') + values[col - 1] + QLatin1Char('"')))
            << texts[0].toStdString();
    }
}

} // namespace
} // namespace kvt::test
