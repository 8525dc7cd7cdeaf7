// The surface's page geometry: conversions between base values, display values and screen
// pixels, grid snapping, margins, scroll bars and the scroll targets of an item's centre.

#include "draw/editor/EditorGeometry.h"

#include "draw/tests/editor/GeometryTesting.h"

#include <gtest/gtest.h>

using namespace kvt;
using kvt::test::PlainGeometry;

namespace {

TEST(EditorGeometryTest, ScreenAndBaseRoundTripToAPixel) {
    TEditorGeometry g = PlainGeometry();
    EXPECT_EQ(g.ScreenMMX(10000), 71); // 38 + 15 + 18
    EXPECT_EQ(g.BaseMMX(71), 10054);   // exact only to a pixel
    EXPECT_EQ(g.ScreenMMY(10000), 71);
    g.SetDrawScale(100);
    EXPECT_EQ(g.ScreenMMX(10000), 33); // one hundredth of the distance
    EXPECT_EQ(g.BaseMMX(71), 1005400); // 10054 at 1:100
    // Scrolling moves the offset.
    g.SetDrawScale(1);
    g.Scroll().sPosX = 20;
    EXPECT_EQ(g.ScreenMMX(10000), 51);
    EXPECT_EQ(g.CMX(), 18); // scrolled past the margin: the ruler
    g.Scroll().sPosX = 10;
    EXPECT_EQ(g.CMX(), 23); // 15 + 18 - 10
    EXPECT_FLOAT_EQ(g.TranslateX(), 23.0f);
}

TEST(EditorGeometryTest, DisplayUnitConversions) {
    struct Case {
        TKVTUnits Units;
        float Zoom;
        int32_t CoordDX1; // CoordDX(1.0, no offset)
    };
    const Case cases[] = {
        {unINCH, 2.0f, 192}, {unFt, 2.0f, 2304}, {unMM, 1.0f, 4},
        {unCM, 1.0f, 38},    {unM, 1.0f, 3780},  {unYd, 1.0f, 3456},
    };
    for (const Case& c : cases) {
        TEditorGeometry g = PlainGeometry();
        g.SetUnits(c.Units);
        g.SetZoom(c.Zoom);
        EXPECT_EQ(g.CoordDX(1.0f, false), c.CoordDX1) << int(c.Units);
        EXPECT_EQ(g.CoordDX(1.0f, true), c.CoordDX1 + 33) << int(c.Units);
        // WorldX is CoordDX's inverse, to half a pixel.
        EXPECT_NEAR(g.WorldX(c.CoordDX1, false), 1.0f, g.WorldX(1, false) / 2 + 1e-5f)
            << int(c.Units);
    }
    TEditorGeometry g = PlainGeometry();
    EXPECT_NEAR(g.FX(), 3.7795f, 1e-4f);
    EXPECT_NEAR(g.CoordX(96), 25.4f, 1e-5f);
    g.SetUnits(unINCH);
    EXPECT_EQ(g.BaseMM(1.0f), 25400);
    g.SetZoom(2.0f);
    EXPECT_EQ(g.DrawDMMX(10.25f, false), 20); // 20.5 to even
    EXPECT_EQ(g.DrawDMMX(10.25f, true), 53);
}

TEST(EditorGeometryTest, GridSnapsTowardZeroAtTheHalf) {
    TEditorGeometry g = PlainGeometry();
    EXPECT_EQ(g.GridX(14999, 10000, false), -1); // grid snapping off
    const std::pair<int64_t, int64_t> cases[] = {
        {14999, 10000}, {15001, 20000}, {15000, 10000}, {-16000, -10000}, {-4000, 0}, {0, 0},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(g.GridX(value, 10000, true), expected) << value;
    EXPECT_EQ(g.GridY(25001, 10000, true), 30000);
    EXPECT_EQ(g.LastDiv(), 3);
    // Steps stay at 100 x the drawing scale or more, so snapping never divides by 0.
    g.SetDrawScale(50);
    EXPECT_EQ(g.GridX(7600, 0, true), 10000);
}

TEST(EditorGeometryTest, MarginsByLabelPosition) {
    TEditorGeometry g = PlainGeometry();
    g.SetLabel(400, 300, 105833, 79375);
    TEditorLayoutInput in;
    in.Rulers = {};
    in.SurfaceWidth = 800;
    in.SurfaceHeight = 600;
    in.ClientWidth = 800;
    in.ClientHeight = 600;
    in.LabelPos = lbCenter;
    ASSERT_TRUE(g.Layout(in));
    EXPECT_EQ(g.Scroll().marginLeft, 200);
    EXPECT_EQ(g.Scroll().marginRight, 200);
    EXPECT_EQ(g.Scroll().totWidth, 800);
    in.LabelPos = lbTopLeft;
    ASSERT_TRUE(g.Layout(in));
    EXPECT_EQ(g.Scroll().marginLeft, 15);
    EXPECT_EQ(g.Scroll().marginRight, 385);
    // Too wide for the view: both margins M, centred or not.
    in.LabelPos = lbCenter;
    in.SurfaceWidth = 420;
    in.ClientWidth = 420;
    ASSERT_TRUE(g.Layout(in));
    EXPECT_EQ(g.Scroll().marginLeft, 15);
    EXPECT_EQ(g.Scroll().marginRight, 15);
    // Rulers at 144 dpi are scaled.
    g.SetDpi(144, 144);
    in.Rulers = {rvLeft, rvTop};
    ASSERT_TRUE(g.Layout(in));
    EXPECT_EQ(g.Scroll().lRuler, 27);
    EXPECT_EQ(g.Scroll().rRuler, 0);
    // An empty client area changes nothing.
    const TKVTDimScroll before = g.Scroll();
    in.SurfaceWidth = 0;
    EXPECT_FALSE(g.Layout(in));
    EXPECT_EQ(g.Scroll().lRuler, before.lRuler);
}

TEST(EditorGeometryTest, ScrollBarsFollowThePage) {
    TEditorGeometry g = PlainGeometry();
    g.SetLabel(400, 1200, 105833, 317500);
    TEditorLayoutInput in;
    in.SurfaceWidth = 800;
    in.SurfaceHeight = 400;
    in.ClientWidth = 800;
    in.ClientHeight = 400;
    TEditorScrollBar horz, vert;
    vert.Position = 5000; // beyond the new end
    ASSERT_TRUE(g.Resize(in, horz, vert, 4));
    EXPECT_TRUE(g.Scroll().fReady);
    // The width fits: disabled, range 0, position 0.
    EXPECT_FALSE(horz.Enabled);
    EXPECT_EQ(horz.Maximum, 0);
    EXPECT_EQ(g.Scroll().sPosX, 0);
    // The height does not: 1200 + 18 + 15 + 15 = 1248 total, 848 to scroll.
    EXPECT_TRUE(vert.Enabled);
    EXPECT_EQ(g.Scroll().totHeight, 1248);
    EXPECT_EQ(g.Scroll().sMaxH, 848);
    EXPECT_EQ(vert.Maximum, 848);
    EXPECT_EQ(vert.Position, 848);
    EXPECT_EQ(vert.PageStep, 8); // (400 - 34 + 33) div 848 + 1 = 1, raised to the thumb
    EXPECT_EQ(g.Scroll().sPosY, 848);
    EXPECT_EQ(g.Gap(), 1058); // 4 px at 96 dpi
}

TEST(EditorGeometryTest, ScrollTargetsOfAnItemCentre) {
    TEditorGeometry g = PlainGeometry();
    g.SetLabel(400, 2000, 105833, 529167);
    TEditorLayoutInput in;
    in.SurfaceWidth = 800;
    in.SurfaceHeight = 400;
    in.ClientWidth = 800;
    in.ClientHeight = 400;
    TEditorScrollBar horz, vert;
    ASSERT_TRUE(g.Resize(in, horz, vert, 4));
    // A centre 1000 px below the label's top edge.
    const int64_t y = 264583; // 1000 px at 96 dpi
    const auto half = g.ScrollItemTarget(0, y, 800, 400, horz, vert);
    ASSERT_TRUE(half.Y.has_value());
    EXPECT_EQ(*half.Y, (1000 + 15 + 18 - 200) / 2);
    EXPECT_FALSE(half.X.has_value()); // the horizontal bar is disabled
    const auto whole = g.EnsureVisibleTarget(0, y, 800, 400, horz, vert);
    ASSERT_TRUE(whole.Y.has_value());
    EXPECT_EQ(*whole.Y, 1000 + 15 + 18 - 200);
    // A visible centre needs no scrolling.
    const auto none = g.EnsureVisibleTarget(0, 26458, 800, 400, horz, vert);
    EXPECT_FALSE(none.Y.has_value());
}

TEST(EditorGeometryTest, FarPixelsSaturate) {
    TEditorGeometry g = PlainGeometry();
    g.SetUnits(unM);
    g.SetZoom(5.0f);
    // 10 km at 500 %: far beyond 32 bits of pixels; clamped instead of undefined.
    EXPECT_EQ(g.ScreenMMX(int64_t{10'000'000'000'000}), (1 << 30) + 33);
    EXPECT_EQ(g.ScreenMMX(-int64_t{10'000'000'000'000}), -(1 << 30) + 33);
}

} // namespace
