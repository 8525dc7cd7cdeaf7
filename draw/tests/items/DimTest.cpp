// The dimension: heads and lines of each kind, anti-aliasing, the cut dimension line, the
// angle's text, the recalculation's guard and the printed colours.

#include "core/document/face/EditingEngine.h"
#include "core/document/items/DimStyle.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Exception.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/tests/items/ItemsFixture.h"

#include <cmath>
#include <numbers>

namespace kvt::test {
namespace {

// An engine whose dimension placement counts its calls and raises when asked to.
class TPlacementEngine : public IVLREditingEngine {
public:
    void FillSelPoints(TVLRBaseLabel&) override {}
    void CheckIntersetions(TVLRBaseLabel&) override {}
    void TerminarThread(TVLRBaseLabel&) override {}
    void CalcDimValues(TVLRBaseLabel&) override {}
    void AsignDimPosition(D&, TVLRBaseItem*, bool) override {
        ++Calls;
        if (Raise) throw Exception(QStringLiteral("placement failed"));
    }
    int Calls = 0;
    bool Raise = false;
};

class DimTest : public ItemsTest {
protected:
    void SetUp() override {
        auto engine = std::make_unique<TPlacementEngine>();
        placement = engine.get();
        doc->SetEditingEngine(std::move(engine));
        style = doc->GetDimStyle(1);
        ASSERT_NE(style, nullptr);
        style->SetHeadType(ttCircle);
        style->SetHeadSize(2.0f);
        style->SetTextPos(tpAbove);
    }
    // A dimension with its ten points as given (X, Y pairs), measured.
    TVLRDim* Dim(TKVDimType aType, std::initializer_list<int64_t> aCoords) {
        auto* dim = doc->NewItem<TVLRDim>(aType, false);
        int32_t i = 1;
        for (auto it = aCoords.begin(); it + 1 < aCoords.end(); it += 2, ++i)
            dim->SetBase(i, *it, *(it + 1));
        dim->CalcValues(0);
        return dim;
    }
    TPlacementEngine* placement = nullptr;
    TVLRDimStyle* style = nullptr;
};

// Points of a horizontal dimension of 1..2 (0,10)-(40,10) mm, dimension line at y = 20.
#define LINEAR_POINTS                                                                              \
    0, 10000, 40000, 10000, 0, 11000, 40000, 11000, 0, 20000, 40000, 20000, 0, 21000, 40000,       \
        21000, 0, 0, 0, 0

TEST_F(DimTest, HeadsOfEachKindInTheirOrder) {
    const struct {
        TKVDimType Type;
        std::vector<int32_t> Tips;
    } cases[] = {{dmtHorz, {5, 6}}, {dmtVert, {5, 6}},      {dmtAligned, {5, 6}}, {dmtRadial1, {2}},
                 {dmtRadial2, {2}}, {dmtDiameter1, {1, 2}}, {dmtDiameter2, {2}}};
    for (const auto& c : cases) {
        TVLRDim* dim = Dim(c.Type, {1000,  2000, 15000, 2000, 3000,  4000, 17000, 4000, 5000, 6000,
                                    19000, 6000, 7000,  8000, 21000, 8000, 0,     0,    0,    0});
        TRecordingContext ctx(254);
        dim->Draw(ctx.draw);
        const auto heads = Named(ctx.log, QStringLiteral("DrawOval"));
        ASSERT_EQ(heads.size(), c.Tips.size()) << int(c.Type);
        for (size_t i = 0; i < heads.size(); ++i) {
            const QPointF tip = ScreenPoint(dim->GetPoint(c.Tips[i]), ctx.draw);
            EXPECT_NEAR((heads[i]->Args[0] + heads[i]->Args[2]) / 2, tip.x(), 1e-3) << int(c.Type);
            EXPECT_NEAR((heads[i]->Args[1] + heads[i]->Args[3]) / 2, tip.y(), 1e-3) << int(c.Type);
            EXPECT_NEAR(heads[i]->Args[2] - heads[i]->Args[0], 20, 1e-3) << "2 mm at 10 px/mm";
        }
        const int lines = int(Named(ctx.log, QStringLiteral("DrawLine")).size());
        EXPECT_EQ(lines, c.Type <= dmtAligned ? 3 : 2) << int(c.Type);
    }
}

TEST_F(DimTest, AxisParallelDimensionsAreNotAntiAliasedOutsideThePreview) {
    const struct {
        int64_t x2, y2;
        TKVTDrawState Pass;
        bool AntiAlias;
    } cases[] = {{40000, 10000, dsEdit, false},
                 {40000, 10000, dsLabel, false},
                 {40000, 10000, dsPreview, true},
                 {0, 30000, dsExport, false},
                 {40000, 30000, dsEdit, true}};
    for (const auto& c : cases) {
        TVLRDim* dim = Dim(dmtAligned, {0, 10000, c.x2, c.y2});
        TRecordingContext ctx(96);
        ctx.paint.SetAntiAlias(!c.AntiAlias);
        ctx.draw.SetState(c.Pass);
        dim->Draw(ctx.draw);
        const auto lines = Named(ctx.log, QStringLiteral("DrawLine"));
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(OpMatches(*lines[0], QStringLiteral("DrawLine aa=%1").arg(c.AntiAlias)))
            << c.x2 << "," << c.y2 << " " << int(c.Pass);
    }
}

TEST_F(DimTest, TextThatCutsStopsTheDimensionLineAtItsGap) {
    for (TKVTTextPos pos : {tpAbove, tpMiddle, tpMiddleRemove, tpHorz, tpVert}) {
        style->SetTextPos(pos);
        TVLRDim* dim = Dim(dmtHorz, {LINEAR_POINTS});
        ASSERT_FALSE(dim->DText().isEmpty());
        TRecordingContext ctx(254);
        dim->Draw(ctx.draw);
        const auto lines = Named(ctx.log, QStringLiteral("DrawLine"));
        const bool cut = pos == tpMiddleRemove || pos == tpHorz || pos == tpVert;
        ASSERT_EQ(lines.size(), cut ? 4u : 3u) << int(pos);
        const QPointF p5 = ScreenPoint(dim->GetPoint(5), ctx.draw);
        const QPointF p6 = ScreenPoint(dim->GetPoint(6), ctx.draw);
        if (cut) {
            const QPointF p9 = ScreenPoint(dim->GetPoint(9), ctx.draw);
            const QPointF p10 = ScreenPoint(dim->GetPoint(10), ctx.draw);
            EXPECT_EQ(lines[2]->Args, (std::vector<double>{p5.x(), p5.y(), p9.x(), p9.y()}));
            EXPECT_EQ(lines[3]->Args, (std::vector<double>{p10.x(), p10.y(), p6.x(), p6.y()}));
        } else {
            EXPECT_EQ(lines[2]->Args, (std::vector<double>{p5.x(), p5.y(), p6.x(), p6.y()}));
        }
        // Extension lines first, in their own colour.
        const QString ext =
            QString::number(style->ExtColor(), 16).toUpper().rightJustified(8, u'0');
        EXPECT_TRUE(OpMatches(*lines[0], QStringLiteral("DrawLine color=#") + ext));
    }
}

TEST_F(DimTest, AngleTextSitsOutsideTheArcHorizontalWithOneAnchor) {
    // Points 5, 7, 6 on the circle of radius 20 mm about (50, 50) mm.
    TVLRDim* dim = Dim(
        dmtAngle, {0, 0, 0, 0, 0, 0, 0, 0, 70000, 50000, 50000, 70000, 64142, 64142, 50000, 50000});
    ASSERT_FALSE(dim->DText().isEmpty());
    int32_t asc = 0, des = 0, width = 0;
    double ratio = 1;
    TVLRCalc::FontSettings(dim->DText(), style->FontName(), style->GetBaseFontHeight(),
                           style->Bold(), style->Italic(), asc, des, width, ratio);
    const double reach = 20000 + std::nearbyint((asc + des) * 0.6);
    EXPECT_EQ(dim->TextAngle(), 0.0f);
    EXPECT_EQ(dim->TxtX(), dim->PTxtX());
    EXPECT_EQ(dim->TxtY(), dim->PTxtY());
    EXPECT_EQ(dim->TxtX(), 50000 + std::nearbyint(std::cos(std::numbers::pi / 4) * reach));
    EXPECT_EQ(dim->TxtY(), 50000 + std::nearbyint(std::sin(std::numbers::pi / 4) * reach));
    EXPECT_EQ(dim->GetPoint(9).bX, dim->TxtX());
    EXPECT_EQ(dim->GetPoint(10).bY, dim->TxtY());

    TRecordingContext ctx(254);
    dim->Draw(ctx.draw);
    EXPECT_EQ(Named(ctx.log, QStringLiteral("DrawArc")).size(), 1u);
    const auto heads = Named(ctx.log, QStringLiteral("DrawOval"));
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(ctx.log.Ops[0].Name, "Save") << "text first";
    ctx.log.Clear();
    dim->Print(ctx.draw);
    EXPECT_EQ(ctx.log.Ops.back().Name, "TextOut") << "text last on paper";
    EXPECT_NEAR(ctx.log.Ops.back().Args[0], std::nearbyint(dim->PTxtX() * 10.0 / 1000), 1e-6);
}

TEST_F(DimTest, AngleHeadsPointAlongTheArcAwayFromItsMiddle) {
    TVLRDim* dim = Dim(
        dmtAngle, {0, 0, 0, 0, 0, 0, 0, 0, 70000, 50000, 50000, 70000, 64142, 64142, 50000, 50000});
    style->SetHeadType(ttArrow);
    TRecordingContext ctx(254);
    dim->Draw(ctx.draw);
    const auto barbs = Named(ctx.log, QStringLiteral("DrawLine"));
    ASSERT_EQ(barbs.size(), 4u);
    // At point 5 (700, 500 px) the arc leaves downwards: the head points up, barbs below.
    EXPECT_GT(barbs[0]->Args[3], 500);
    EXPECT_GT(barbs[1]->Args[3], 500);
    // At point 6 (500, 700 px) the arc leaves rightwards: the head points left, barbs right.
    EXPECT_GT(barbs[2]->Args[2], 500);
    EXPECT_GT(barbs[3]->Args[2], 500);
    // The tie rule: a tip whose two tangents are equally far from point 7.
    TVLRDim* tie = Dim(
        dmtAngle, {0, 0, 0, 0, 0, 0, 0, 0, 70000, 50000, 50000, 70000, 30000, 50000, 50000, 50000});
    int64_t cx = 0, cy = 0, r = 0;
    double s = 0, e = 0, sw = 0;
    bool cw = false;
    ASSERT_TRUE(
        TDraw2D::ArcThreePoints(70000, 50000, 30000, 50000, 50000, 70000, cx, cy, r, s, e, sw, cw));
    EXPECT_NEAR(tie->AngleHeadDirection(5, cx, cy, true), -std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(tie->AngleHeadDirection(5, cx, cy, false), std::numbers::pi / 2, 1e-9);
}

TEST_F(DimTest, CollinearAngleHasNoArcOrHeadsAndItsTextAroundPointEight) {
    TVLRDim* dim =
        Dim(dmtAngle, {0, 0, 0, 0, 0, 0, 0, 0, 10000, 10000, 30000, 10000, 20000, 10000, 20000, 0});
    ASSERT_FALSE(dim->DText().isEmpty());
    // Centre point 8, radius its distance to point 7 (10 mm), text straight below.
    EXPECT_EQ(dim->TxtX(), 20000);
    EXPECT_GT(dim->TxtY(), 10000);
    TRecordingContext ctx(96);
    dim->Draw(ctx.draw);
    EXPECT_TRUE(Named(ctx.log, QStringLiteral("DrawArc")).empty());
    EXPECT_TRUE(Named(ctx.log, QStringLiteral("DrawOval")).empty());
    EXPECT_EQ(Named(ctx.log, QStringLiteral("DrawText")).size(), 1u);
    ctx.log.Clear();
    style->SetDimLineType(ii42);
    dim->Print(ctx.draw);
    EXPECT_EQ(Named(ctx.log, QStringLiteral("TextOut")).size(), 1u);
    EXPECT_EQ(ctx.pen.DashStyle(), gdsSolid) << "no dash left to the next item";
}

TEST_F(DimTest, ScopeThreeKeepsTheTextAndRePlaces) {
    TVLRDim* dim = Dim(dmtHorz, {LINEAR_POINTS});
    dim->SetText(QStringLiteral("first"));
    dim->SetTextMeasure(false);
    dim->CalcValues(0);
    ASSERT_EQ(dim->DText(), "first");
    dim->SetText(QStringLiteral("second"));
    const int before = placement->Calls;
    dim->CalcValues(3);
    EXPECT_EQ(dim->DText(), "first");
    EXPECT_EQ(placement->Calls, before + 1);
    dim->CalcValues(2);
    EXPECT_EQ(dim->DText(), "second");
}

TEST_F(DimTest, AFailedPlacementStillClearsTheGuard) {
    TVLRDim* dim = Dim(dmtHorz, {LINEAR_POINTS});
    placement->Raise = true;
    EXPECT_THROW(dim->CalcValues(2), Exception);
    placement->Raise = false;
    const int before = placement->Calls;
    dim->CalcValues(2);
    EXPECT_EQ(placement->Calls, before + 1) << "the recalculation runs again";
}

TEST_F(DimTest, RadiusAndDiameterLinesPrintSolidInTheHeadColour) {
    style->SetDimLineType(ii42);
    style->SetDimColor(0xFF0000FFu);
    style->SetHeadColor(0xFFFF0000u);
    style->SetFillColor(0xFF00FF00u);
    for (TKVDimType type : {dmtRadial1, dmtRadial2, dmtDiameter1, dmtDiameter2}) {
        TVLRDim* dim =
            Dim(type, {1000, 2000, 15000, 2000, 3000, 4000, 17000, 4000, 5000, 6000, 19000, 6000});
        TRecordingContext ctx(600);
        dim->Draw(ctx.draw);
        for (const TVLROp* line : Named(ctx.log, QStringLiteral("DrawLine")))
            EXPECT_TRUE(OpMatches(*line, QStringLiteral("DrawLine color=#FF0000FF dash=%1,%2@1")
                                             .arg(ctx.draw.w4)
                                             .arg(ctx.draw.w2)));
        ctx.log.Clear();
        dim->Print(ctx.draw);
        const auto lines = Named(ctx.log, QStringLiteral("DrawLine"));
        ASSERT_EQ(lines.size(), 2u);
        for (const TVLROp* line : lines)
            EXPECT_TRUE(OpMatches(*line, QStringLiteral("DrawLine pen=#FFFF0000 dash=-")));
        EXPECT_EQ(ctx.brush.Color(), 0xFF00FF00u);
        EXPECT_EQ(ctx.log.Ops.back().Name, "TextOut");
    }
    // A linear dimension prints its dimension line in its own colour and dash.
    TVLRDim* linear = Dim(dmtHorz, {LINEAR_POINTS});
    TRecordingContext ctx(600);
    linear->Print(ctx.draw);
    const auto lines = Named(ctx.log, QStringLiteral("DrawLine"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(OpMatches(*lines[2], QStringLiteral("DrawLine pen=#FF0000FF caps=flat,flat")));
    EXPECT_FALSE(OpMatches(*lines[2], QStringLiteral("DrawLine dash=-")));
}

} // namespace
} // namespace kvt::test
