// The frame's conventions on the point and the line: screen and paper positions, pen widths,
// the editor dashes, the paint state left between items, and the line on paper and in a PDF.

#include "draw/tests/items/ItemsFixture.h"

#include <QPdfWriter>
#include <QTemporaryDir>

namespace kvt::test {
namespace {

class PointLineTest : public ItemsTest {};

TEST_F(PointLineTest, PointIsAOneMillimetreOvalAndPrintsNothing) {
    auto* p = Add<TVLRPoint>(itPoint, {10000, 20000});
    p->SetPenWidth(0.8f);
    TRecordingContext ctx(254); // 10 pixels a millimetre
    ctx.draw.SetDSX(3);
    ctx.draw.SetDSY(4);
    ctx.paint.SetDash({5, 5});
    ctx.paint.SetStrokeCap(scRound);
    p->Draw(ctx.draw);
    EXPECT_TRUE(OpsMatch(ctx.log, {"DrawOval 98 199 108 209 style=stroke width=8 cap=butt "
                                   "dash=- aa=0 color=#FF000000"}));
    ctx.log.Clear();
    p->Print(ctx.draw);
    EXPECT_TRUE(ctx.log.Ops.empty());
}

TEST_F(PointLineTest, ScreenPositionsAddTheOffsetsAndPenZeroIsOnePixel) {
    auto* line = Add<TVLRLine>(itLine, {1000, 2000, 26400, 2000});
    line->SetPenWidth(0);
    TRecordingContext ctx(96);
    ctx.draw.SetDpiy(600); // screen widths follow the vertical resolution, paper the horizontal
    ctx.draw.SetDSX(0.25f);
    ctx.draw.SetDSY(-1.5f);
    line->Draw(ctx.draw);
    const double y = 2000.0 / 25400 * 600 - 1.5;
    EXPECT_TRUE(
        OpMatches(ctx.log.Ops.at(0), QStringLiteral("DrawLine %1 %2 %3 %2 width=1 cap=butt aa=1")
                                         .arg(1000.0 / 25400 * 96 + 0.25)
                                         .arg(y)
                                         .arg(26400.0 / 25400 * 96 + 0.25)));
    line->SetPenWidth(0.1f);
    ctx.log.Clear();
    line->Draw(ctx.draw);
    EXPECT_NEAR(ctx.paint.StrokeWidth(), 0.1 * 600 / 25.4, 1e-4);

    ctx.log.Clear();
    line->SetPenWidth(0);
    line->Print(ctx.draw);
    EXPECT_TRUE(OpsMatch(ctx.log, {"DrawLine 4 47 100 47 width=1 caps=flat,flat"}));
    ctx.log.Clear();
    line->SetPenWidth(0.5f);
    line->Print(ctx.draw);
    EXPECT_NEAR(ctx.log.Ops.at(0).Args.at(0), 4, 0);
    EXPECT_TRUE(
        OpMatches(ctx.log.Ops.at(0), QStringLiteral("DrawLine width=%1").arg(0.5 * 96 / 25.4)));
}

// The dash a line gets from the pass's state, its own state and its line type.
TEST_F(PointLineTest, EditorDashesOnlyInTheEditorStates) {
    auto* line = Add<TVLRLine>(itLine, {0, 0, 20000, 0});
    TRecordingContext ctx(96);
    const std::vector<float> own42 = {ctx.draw.w4, ctx.draw.w2};
    const struct {
        TKVTDrawState Pass;
        bool Editor;
    } passes[] = {
        {dsLabel, true}, {dsEdit, true}, {dsPreview, false}, {dsExport, false}, {dsPrint, false}};
    for (const auto& pass : passes)
        for (TKVTItemState state : {isNormal, isSelected, isRef})
            for (TKVLineType type : {iiSolid, ii42}) {
                line->SetItemState(state);
                line->SetLineType(type);
                ctx.draw.SetState(pass.Pass);
                line->Draw(ctx.draw);
                std::vector<float> want;
                if (pass.Editor && state == isSelected)
                    want = {12, 6};
                else if (pass.Editor && state == isRef)
                    want = {4, 2};
                else if (type == ii42)
                    want = own42;
                EXPECT_EQ(ctx.paint.Dash(), want)
                    << int(pass.Pass) << " " << int(state) << " " << int(type);
            }
}

TEST_F(PointLineTest, ALineTurnsAntiAliasingOnAPointLeavesItAsFound) {
    auto* line = Add<TVLRLine>(itLine, {0, 0, 20000, 0});
    auto* point = Add<TVLRPoint>(itPoint, {5000, 5000});
    TRecordingContext ctx(96);
    ctx.paint.SetAntiAlias(false); // as a horizontal dimension in the editor leaves it
    line->Draw(ctx.draw);
    ctx.paint.SetAntiAlias(false);
    point->Draw(ctx.draw);
    ASSERT_EQ(ctx.log.Ops.size(), 2u);
    EXPECT_TRUE(OpMatches(ctx.log.Ops[0], QStringLiteral("DrawLine aa=1")));
    EXPECT_TRUE(OpMatches(ctx.log.Ops[1], QStringLiteral("DrawOval aa=0")));
}

TEST_F(PointLineTest, PrintedLineIsRoundedFlatAndLeavesThePenSolid) {
    auto* line = Add<TVLRLine>(itLine, {1000, 1000, 2000, 1000});
    line->SetLineType(ii42);
    line->SetPenWidth(0.5f);
    line->SetColor(0x80102030u);
    TRecordingContext ctx(600);
    ctx.draw.SetDX(100);
    ctx.draw.SetDY(200);
    ctx.pen.SetStartCap(lcRound);
    ctx.pen.SetEndCap(lcRound);
    line->Print(ctx.draw);
    EXPECT_TRUE(OpsMatch(ctx.log, {"DrawLine 124 224 147 224 pen=#80102030 caps=flat,flat "
                                   "dash=8,4@0 width=11.811"}));
    EXPECT_EQ(ctx.pen.DashStyle(), gdsSolid);
}

TEST_F(PointLineTest, OneMillimetreLineOnARaster) {
    for (int32_t dpi : {96, 300}) {
        TDrawTestLabel d;
        auto* line = dynamic_cast<TVLRLine*>(d.Make(itLine, {2000, 5000, 20000, 5000}));
        line->SetPenWidth(1.0f);
        TImageContext ctx(int(25 * dpi / 25.4), int(10 * dpi / 25.4), dpi);
        line->Draw(ctx.draw);
        const QImage grey = ctx.Grey();
        const double px = dpi / 25.4;
        const int y = int(5 * px);
        const int half = int(0.5 * px);
        EXPECT_TRUE(Painted(grey, int(10 * px), y)) << dpi;
        EXPECT_TRUE(Painted(grey, int(10 * px), y - half + 1)) << dpi;
        EXPECT_FALSE(Painted(grey, int(10 * px), y - half - 2)) << dpi;
        EXPECT_FALSE(Painted(grey, int(10 * px), y + half + 2)) << dpi;
        EXPECT_FALSE(Painted(grey, int(2 * px) - 2, y)) << dpi << " butt cap";
        EXPECT_FALSE(Painted(grey, int(20 * px) + 2, y)) << dpi << " butt cap";
    }
}

TEST_F(PointLineTest, DashedLineLeavesItsGapsWhereTheUnitsPutThem) {
    for (int32_t dpi : {96, 300}) {
        TDrawTestLabel d;
        auto* line = dynamic_cast<TVLRLine*>(d.Make(itLine, {0, 2000, 24000, 2000}));
        line->SetPenWidth(0.5f);
        line->SetLineType(ii42);
        TImageContext ctx(int(25 * dpi / 25.4), int(4 * dpi / 25.4), dpi);
        ctx.draw.SetState(dsPreview);
        line->Draw(ctx.draw);
        const QImage grey = ctx.Grey();
        const int y = int(2 * dpi / 25.4);
        const float on = ctx.draw.w4, off = ctx.draw.w2;
        // The dash starts one pixel into its first interval.
        for (int period = 0; period < 3; ++period) {
            const float start = period * (on + off) - 1.0f;
            EXPECT_TRUE(Painted(grey, int(start + on / 2), y)) << dpi << " dash " << period;
            EXPECT_FALSE(Painted(grey, int(start + on + off / 2), y)) << dpi << " gap " << period;
        }
    }
}

TEST_F(PointLineTest, PrintedLineInAPdfAtSixHundredDpi) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line.pdf"));
    const int offset = 30;
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A6));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        TVLRPainterGraphics graphics(&painter);
        TRecordingContext ctx(600);
        ctx.draw.aG = &graphics;
        ctx.draw.SetDX(offset);
        ctx.draw.SetDY(offset);
        auto* line = Add<TVLRLine>(itLine, {1000, 1000, 2000, 1000});
        line->SetPenWidth(0.5f);
        line->Print(ctx.draw);
    }
    const QImage page = PdfPage(path, 1, 600);
    ASSERT_FALSE(page.isNull());
    const int y = 24 + offset;
    int first = -1, last = -1;
    for (int x = 0; x < 200; ++x)
        if (Painted(page, x, y)) {
            if (first < 0) first = x;
            last = x;
        }
    EXPECT_EQ(first, 24 + offset);
    EXPECT_LE(last, 47 + offset);
    EXPECT_GE(last, 45 + offset);
}

} // namespace
} // namespace kvt::test
