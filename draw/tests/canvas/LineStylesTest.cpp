#include "draw/canvas/LineStyles.h"

#include "draw/tests/common/DrawTesting.h"

#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

// The dash of a line type in the context's pixel lengths, phase 1.
std::vector<float> ScreenDash(const TVLRDraw& d, TKVLineType t) {
    std::vector<float> px;
    for (float mm : LineTypeDashMM(t))
        px.push_back(d.BasePtoY(mm));
    return px;
}

void ExpectDash(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-4) << i;
}

} // namespace

TEST(LineStyles, ScreenDashFollowsTheItemStateOnlyOnTheEditorSurface) {
    struct TCase {
        TKVTDrawState draw;
        TKVTItemState item;
        TKVLineType type;
        std::vector<float> fixed; // pixels; empty = the line type's own pattern
    };
    const TCase cases[] = {
        {dsEdit, isSelected, iiSolid, {12, 6}}, {dsLabel, isSelected, ii44, {12, 6}},
        {dsPreview, isSelected, iiSolid, {}},   {dsEdit, isRef, ii44, {4, 2}},
        {dsLabel, isRef, iiSolid, {4, 2}},      {dsPrint, isRef, ii44, {}},
        {dsExport, isSelected, ii21, {}},       {dsSymbol, isRef, ii411, {}},
        {dsEdit, isNormal, ii411, {}},          {dsEdit, isNormal, iiSolid, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.draw) << "/" << int(c.item) << "/" << int(c.type));
        TRecordingContext r(300);
        r.draw.ResetMatrix(c.draw);
        r.paint.SetStyle(psFill);
        AdjustLineType(r.draw, c.type, c.item);
        EXPECT_EQ(r.paint.Style(), psStroke);
        const std::vector<float> want = c.fixed.empty() ? ScreenDash(r.draw, c.type) : c.fixed;
        ExpectDash(r.paint.Dash(), want);
        EXPECT_EQ(r.paint.DashPhase(), want.empty() ? 0.0f : 1.0f);
    }
}

TEST(LineStyles, EveryScreenPatternUsesTheContextsDashUnits) {
    TRecordingContext r(300);
    r.draw.ResetMatrix(dsPreview);
    const float w05 = r.draw.w05, w1 = r.draw.w1, w2 = r.draw.w2, w3 = r.draw.w3, w4 = r.draw.w4;
    const std::pair<TKVLineType, std::vector<float>> table[] = {
        {ii0505, {w05, w05}}, {ii11, {w1, w1}}, {ii21, {w2, w1}},          {ii12, {w1, w2}},
        {ii22, {w2, w2}},     {ii31, {w3, w1}}, {ii33, {w3, w3}},          {ii41, {w4, w1}},
        {ii42, {w4, w2}},     {ii44, {w4, w4}}, {ii411, {w4, w1, w1, w1}},
    };
    EXPECT_NEAR(w1, 300 / 25.4, 1e-3);
    for (const auto& [type, want] : table) {
        SCOPED_TRACE(int(type));
        AdjustLineType(r.draw, type, isNormal);
        ExpectDash(r.paint.Dash(), want);
    }
    // A solid line after a dashed one leaves no dash behind.
    AdjustLineType(r.draw, iiSolid, isNormal);
    EXPECT_TRUE(r.paint.Dash().empty());
    r.canvas.DrawLine(0, 0, 10, 0, r.paint);
    EXPECT_TRUE(OpsMatch(r.log, {"DrawLine 0 0 10 0 style=stroke dash=-"}));
}

TEST(LineStyles, PaperDashCountsInPenWidths) {
    struct TCase {
        int32_t dpi;
        float pen; // mm
        TKVLineType type;
        std::vector<float> want;
    };
    const float px96 = 25.4f / 96, px600 = 25.4f / 600;
    const TCase cases[] = {
        {96, 0.5f, ii21, {4, 2}},
        {96, 0.5f, ii411, {8, 2, 2, 2}},
        {300, 1.0f, ii0505, {0.5f, 0.5f}},
        {300, 2.0f, ii44, {2, 2}},
        // A hairline is drawn one device pixel wide and keeps its millimetre dashes.
        {96, 0.0f, ii21, {2 / px96, 1 / px96}},
        {600, 0.01f, ii33, {3 / px600, 3 / px600}},
        {96, -1.0f, ii11, {1 / px96, 1 / px96}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << "/" << c.pen << "/" << int(c.type));
        TRecordingContext r(c.dpi);
        AdjustPrintLineType(r.draw, c.pen, c.type);
        EXPECT_EQ(r.pen.DashStyle(), gdsCustom);
        ExpectDash(r.pen.DashPattern(), c.want);
        for (float v : r.pen.DashPattern())
            EXPECT_TRUE(std::isfinite(v));
    }
    TRecordingContext r;
    AdjustPrintLineType(r.draw, 0.5f, ii42);
    AdjustPrintLineType(r.draw, 0.5f, iiSolid);
    EXPECT_EQ(r.pen.DashStyle(), gdsSolid);
    r.graphics.DrawLine(r.pen, 0, 0, 5, 0);
    EXPECT_TRUE(OpsMatch(r.log, {"DrawLine 0 0 5 0 dash=-"}));
}

TEST(LineStyles, PaperCapsFollowTheRoundFlag) {
    TRecordingContext r;
    r.draw.aConf.fRound = true;
    AdjustPrintRoundCap(r.draw);
    EXPECT_EQ(r.pen.StartCap(), lcRound);
    EXPECT_EQ(r.pen.EndCap(), lcRound);
    r.draw.aConf.fRound = false;
    AdjustPrintRoundCap(r.draw);
    EXPECT_EQ(r.pen.StartCap(), lcFlat);
    EXPECT_EQ(r.pen.EndCap(), lcFlat);
}

TEST(LineStyles, PaperDashOfEveryTypeAtTwoPenWidths) {
    // At 600 dpi both widths are thicker than a device pixel: each entry is k / width.
    const std::pair<TKVLineType, std::vector<double>> table[] = {
        {ii0505, {0.5, 0.5}}, {ii11, {1, 1}}, {ii21, {2, 1}},        {ii12, {1, 2}},
        {ii22, {2, 2}},       {ii31, {3, 1}}, {ii33, {3, 3}},        {ii41, {4, 1}},
        {ii42, {4, 2}},       {ii44, {4, 4}}, {ii411, {4, 1, 1, 1}},
    };
    for (float width : {0.25f, 0.5f}) {
        for (const auto& [type, mm] : table) {
            SCOPED_TRACE(testing::Message() << width << "/" << int(type));
            TRecordingContext r(600);
            AdjustPrintLineType(r.draw, width, type);
            std::vector<float> want;
            for (double k : mm)
                want.push_back(float(k / double(width)));
            EXPECT_EQ(r.pen.DashStyle(), gdsCustom);
            EXPECT_EQ(r.pen.DashPattern(), want);
            // A solid line after it clears the dash.
            AdjustPrintLineType(r.draw, width, iiSolid);
            EXPECT_EQ(r.pen.DashStyle(), gdsSolid);
            EXPECT_TRUE(r.pen.EffectiveDash().empty());
        }
    }
    TRecordingContext r(600);
    AdjustPrintLineType(r.draw, 0.5f, ii411);
    EXPECT_EQ(r.pen.DashPattern(), (std::vector<float>{8, 2, 2, 2}));
    AdjustPrintLineType(r.draw, 0.25f, ii0505);
    EXPECT_EQ(r.pen.DashPattern(), (std::vector<float>{2, 2}));
}
