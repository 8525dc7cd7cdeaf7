#include "draw/canvas/Draw.h"
#include "draw/tests/common/DrawTesting.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

TVLRDraw AtDpi(int32_t dpi) {
    TVLRDraw d;
    d.SetDpix(dpi);
    d.SetDpiy(dpi);
    return d;
}

} // namespace

TEST(DrawContext, NewContextHasIdentityTextTransformAndNoLinkMarkers) {
    TVLRDraw d;
    EXPECT_TRUE(d.xM.IsIdentity());
    EXPECT_FALSE(d.aDrawLinkPto);
    EXPECT_EQ(d.State(), dsLabel);
    EXPECT_EQ(d.kC, nullptr);
    EXPECT_EQ(d.aG, nullptr);
    EXPECT_TRUE(d.aWarnings.empty());
}

TEST(DrawContext, ResetMatrixAndResetTextChangeOnlyTheirFields) {
    TVLRDraw d = AtDpi(300);
    d.SetDSX(5.0f);
    d.xM.eM11 = 0.5f;
    d.xM.eDy = 7.0f;
    d.aPos = 4;
    d.aTxt = QStringLiteral("abc");
    d.aSelStart = 2;
    d.ResetMatrix(dsPrint);
    EXPECT_TRUE(d.xM.IsIdentity());
    EXPECT_EQ(d.State(), dsPrint);
    EXPECT_EQ(d.Dpix(), 300);
    EXPECT_EQ(d.DSX(), 5.0f);
    EXPECT_EQ(d.aPos, 4);

    d.xM.eM11 = 2.0f;
    d.ResetText();
    EXPECT_EQ(d.aPos, -1);
    EXPECT_TRUE(d.aTxt.isEmpty());
    EXPECT_EQ(d.State(), dsLabel);
    EXPECT_EQ(d.xM.eM11, 2.0f);
    EXPECT_EQ(d.aSelStart, 2);
}

TEST(DrawContext, BaseAndDrawValues) {
    struct Case {
        int32_t dpi;
        float points;
        int32_t base;
    } cases[] = {
        {96, -96.0f, 25400},                   // the sign is dropped
        {96, 96.0f, 25400},  {25400, 0.5f, 0}, // ties to even
        {25400, 1.5f, 2},    {25400, 2.5f, 2}, {300, 11.811f, 1000},
    };
    for (const Case& c : cases) {
        const TVLRDraw d = AtDpi(c.dpi);
        EXPECT_EQ(d.BaseValueX(c.points), c.base) << c.points << " at " << c.dpi;
        EXPECT_EQ(d.BaseValueY(c.points), c.base) << c.points << " at " << c.dpi;
    }
    TVLRDraw d = AtDpi(96);
    d.SetDpiy(300);
    EXPECT_FLOAT_EQ(d.DrawValueX(25400), 96.0f);
    EXPECT_FLOAT_EQ(d.DrawValueY(25400), 300.0f);
    EXPECT_EQ(d.BaseValueY(300.0f), 25400);
}

// 23 m of base values at 96 dpi: a 32-bit product wraps to a negative length.
TEST(DrawContext, DrawValueOfLongDrawingsDoesNotWrap) {
    const TVLRDraw d = AtDpi(96);
    EXPECT_FLOAT_EQ(d.DrawValueX(23'000'000), static_cast<float>(23'000'000.0 * 96 / 25400));
    EXPECT_FLOAT_EQ(d.DrawValueY(-23'000'000), static_cast<float>(-23'000'000.0 * 96 / 25400));
    EXPECT_FLOAT_EQ(d.DrawValueX(INT32_MAX), static_cast<float>(INT32_MAX * 96.0 / 25400));
    EXPECT_FLOAT_EQ(d.DrawValueX(1000), static_cast<float>(96000 / 25400.0)); // unchanged
}

TEST(DrawContext, DashUnitsFollowTheVerticalResolution) {
    TVLRDraw d = AtDpi(96);
    d.SetDpiy(300);
    d.SetDashUnits();
    EXPECT_NEAR(d.w1, 11.811f, 1e-3);
    EXPECT_NEAR(d.w05, 5.906f, 1e-3);
    EXPECT_NEAR(d.w2, 23.622f, 1e-3);
    EXPECT_NEAR(d.w3, 35.433f, 1e-3);
    EXPECT_NEAR(d.w4, 47.244f, 1e-3);
}

TEST(DrawContext, ColourConversions) {
    EXPECT_EQ(ColorToARGB(0x0000FFu), 0xFFFF0000u);
    EXPECT_EQ(ColorToARGB(0x0000FFu, 0x80), 0x80FF0000u);
    EXPECT_EQ(ColorToARGB(0x00336699u), 0xFF996633u);
    EXPECT_EQ(AlphaColorToARGB(0x12345678u), 0x12345678u);
    EXPECT_EQ(AlphaColorToRGB(0x80FF0000u), 0x000000FFu);
    EXPECT_EQ(AlphaColorToRGB(0xFF996633u), 0x00336699u);
    EXPECT_EQ(GPColorToAlphaColor(0xFF112233u), 0xFF332211u);
    EXPECT_EQ(AlphaColorToGPColor(0xFF112233u), 0xFF112233u);
    EXPECT_NE(GPColorToAlphaColor(AlphaColorToGPColor(0xFF112233u)), 0xFF112233u);
}

TEST(DrawContext, WarningsCarryTheLabelCell) {
    TVLRDraw d;
    d.SetaRow(2);
    d.SetaCol(3);
    d.AddWarning(QStringLiteral("Item7"), QStringLiteral("cannot encode"));
    d.SetaRow(4);
    d.AddWarning(QStringLiteral("Item8"), QStringLiteral("cannot read the picture"));
    ASSERT_EQ(d.aWarnings.size(), 2u);
    EXPECT_EQ(d.aWarnings[0],
              (TVLRDrawWarning{2, 3, QStringLiteral("Item7"), QStringLiteral("cannot encode")}));
    EXPECT_EQ(d.aWarnings[1].aRow, 4);
}

// The print routines' matrix: each call applies after the ones before it, and reaches the
// paper face only through ApplyMatrix, replacing what the face had.
TEST(DrawContext, PrintMatrixComposesInCallOrder) {
    struct TCase {
        const char* Name;
        std::function<void(TVLRDraw&)> Calls;
        QPointF From, To;
    } const cases[] = {
        {"translate then rotate", [](TVLRDraw& d) { d.Translate(10, 0), d.Rotate(90); },
         QPointF(0, 0), QPointF(0, 10)},
        {"rotate then translate", [](TVLRDraw& d) { d.Rotate(90), d.Translate(10, 0); },
         QPointF(0, 0), QPointF(10, 0)},
        {"neutral calls", [](TVLRDraw& d) { d.Rotate(0), d.Scale(1, 1), d.Translate(0, 0); },
         QPointF(3, 4), QPointF(3, 4)},
        {"scale, turn, place", [](TVLRDraw& d) { d.Scale(2, 1), d.Rotate(90), d.Translate(5, 5); },
         QPointF(1, 0), QPointF(5, 7)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVLRDraw d;
        c.Calls(d);
        const QPointF p = d.LM.map(c.From);
        EXPECT_NEAR(p.x(), c.To.x(), 1e-5);
        EXPECT_NEAR(p.y(), c.To.y(), 1e-5);
    }

    test::TRecordingContext r;
    r.draw.aG = &r.graphics;
    r.graphics.SetTransform(QTransform::fromTranslate(7, 7));
    r.draw.SetDX(12);
    r.draw.SetSC(2.0f);
    r.draw.Rotate(30);
    r.draw.ResetMatrix(dsPrint);
    r.draw.ApplyMatrix();
    EXPECT_TRUE(r.graphics.Transform().isIdentity());
    EXPECT_EQ(r.draw.State(), dsPrint);
    EXPECT_EQ(r.draw.DX(), 12);
    EXPECT_EQ(r.draw.SC(), 2.0f);
    r.draw.Translate(3, 4);
    EXPECT_TRUE(r.graphics.Transform().isIdentity()); // not yet applied
    r.draw.ApplyMatrix();
    EXPECT_EQ(r.graphics.Transform(), QTransform::fromTranslate(3, 4));
}
