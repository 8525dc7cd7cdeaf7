// The builder of a definition, its bounds and translation, and its device conversions.

#include "SymbolTestUtil.h"

#include "core/rtl/Exception.h"
#include "core/symbols/SymGeometry.h"
#include "core/symbols/SymStates.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

std::vector<int> Kinds(const TVLRLibSymbol& d) {
    std::vector<int> out;
    for (int32_t i = 1; i <= d.ItemsCount(); ++i)
        out.push_back(d.Item(i)->SymType());
    return out;
}

TEST(SymbolBuilder, PathRules) {
    TVLRLibSymbol d;
    d.Path(false);  // no path open: still appends a path-off record
    d.Path(true).Path(true);
    EXPECT_TRUE(d.OpenPath());
    // Inside the path: states, closed figures and texts append nothing and raise nothing.
    d.LineWidth(1).LineType(ii11).ForeColor(1).BackColor(2).Filled(true).RoundCap(true);
    d.ScalePen(true).FontColor(3).FontHeight(2).FontScale(1).FontBold(true).FontItalic(true);
    d.FontUnderline(true).FontName(QStringLiteral("A")).Circle(0, 0, 1).Sector(0, 0, 1, 0, 90);
    d.Ellipse(0, 0, 1, 2).Rectangle(0, 0, 1, 1, 0).Rectangle(0, 0, 1, 1);
    d.Text(0, 0, QStringLiteral("t"), haLeft, vaTop, 0);
    EXPECT_NO_THROW(d.Polygon({1, 2, 3}));
    // Open geometry joins the path; link points are added as usual.
    d.Line(0, 0, 1, 1).Arc(0, 0, 1, 1, 2, 0).Polyline({0, 0, 1, 1}).Bezier({0, 0, 1, 1, 2, 2, 3, 3}, false);
    d.LinkPoint(1, 1);
    d.Path(false);
    EXPECT_FALSE(d.OpenPath());
    d.Circle(0, 0, 1);
    EXPECT_EQ(Kinds(d), (std::vector<int>{syPath, syPath, syLine, syArc, syPolyline, syBezier,
                                          syPath, syCircle}));
    EXPECT_FALSE(static_cast<TVLRSymPath*>(d.Item(1))->Open());
    EXPECT_TRUE(static_cast<TVLRSymPath*>(d.Item(2))->Open());
    EXPECT_EQ(d.NumLinks(), 1);
}

TEST(SymbolBuilder, OddPointListsRaiseOutsideAPath) {
    TVLRLibSymbol d;
    for (auto add : {+[](TVLRLibSymbol& s) { s.Polygon({1, 2, 3}); },
                     +[](TVLRLibSymbol& s) { s.Polyline({1, 2, 3}); },
                     +[](TVLRLibSymbol& s) { s.Bezier({1}, true); }}) {
        try {
            add(d);
            FAIL() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Need even number of values"));
        }
    }
    EXPECT_EQ(d.ItemsCount(), 0);
}

TEST(SymbolBuilder, ValuesPassThroughTheRecordSetters) {
    auto d = TVLRLibSymbol::AddSymbol(QStringLiteral("  Valve "), QStringLiteral("V"),
                                      QStringLiteral("n"), unINCH, 1, 0.5f);
    EXPECT_EQ(d->Name(), QStringLiteral("Valve"));
    EXPECT_EQ(d->BInsertX(), 25400);
    EXPECT_EQ(d->BInsertY(), 12700);
    EXPECT_EQ(d->Guid().size(), 38);
    EXPECT_EQ(d->Guid(), d->Guid().toUpper());
    EXPECT_TRUE(d->Guid().startsWith(u'{') && d->Guid().endsWith(u'}'));
    EXPECT_NE(d->Guid(), TVLRLibSymbol::AddSymbol({}, {}, {}, unMM, 0, 0)->Guid());
    d->LinkPoint(1, 2);
    EXPECT_EQ(d->Link(1), (TKVLk{25400, 50800}));
    EXPECT_EQ(d->Link(2), (TKVLk{0, 0}));
    d->Sector(0, 0, 1, 90, 180).Sector(0, 0, 1, 300, 100).Text(0, 0, QStringLiteral("x"), haRight,
                                                             vaCenter, 400);
    d->Rectangle(2, 1, -1, 0.5f).LineWidth(0.3f).FontScale(7);
    auto* s1 = static_cast<TVLRSymSector*>(d->Item(1));
    auto* s2 = static_cast<TVLRSymSector*>(d->Item(2));
    EXPECT_EQ(s1->Start(), 90.0f);
    EXPECT_EQ(s1->Sweep(), 180.0f);
    EXPECT_EQ(s2->Sweep(), 60.0f);
    EXPECT_EQ(static_cast<TVLRSymText*>(d->Item(3))->Angle(), 0.0f);
    auto* rect = static_cast<TVLRSymRect*>(d->Item(4));
    EXPECT_EQ(rect->fX1, 50800);
    EXPECT_EQ(rect->fX2, 25400);  // negative width: X2 < X1 kept
    EXPECT_EQ(rect->fY2, 38100);
    EXPECT_EQ(static_cast<TVLRSymPenWidth*>(d->Item(5))->BaseValue(), 300);
    EXPECT_EQ(static_cast<TVLRSymFontScale*>(d->Item(6))->Scale(), 2.0f);
    // SetUnits changes the unit only.
    d->SetUnits(unMM);
    EXPECT_EQ(d->Link(1), (TKVLk{25400, 50800}));
    EXPECT_EQ(d->GetInsertX(), 25.4f);
    d->SetName(QStringLiteral(" Valve"));
    EXPECT_EQ(d->Name(), QStringLiteral("Valve"));
}

TEST(SymbolBuilder, BadUnitCreatesNothing) {
    try {
        TVLRLibSymbol::AddSymbol(QStringLiteral("x"), {}, {}, static_cast<TKVTUnits>(7), 0, 0);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unit not available for symbol definition"));
    }
}

TEST(SymbolBuilder, DeviceConversions) {
    struct Case {
        TKVTUnits unit;
        bool notDrawScale;
        int64_t scale;
        float draw, mm;
    } cases[] = {
        {unMM, false, 1, 96.0f, 25.4f},  {unMM, false, 100, 0.96f, 0.254f},
        {unMM, true, 100, 96.0f, 25.4f}, {unM, true, 100, 0.96f, 0.254f},
        {unINCH, false, 0, 96.0f, 25.4f},
    };
    for (const Case& c : cases) {
        TVLRLibSymbol d;
        d.SetUnits(c.unit);
        d.SetNotDrawScale(c.notDrawScale);
        const TVLRBaseDraw dw = Renderer(96, c.scale);
        EXPECT_FLOAT_EQ(d.DrawX(25400, dw), c.draw) << c.unit << c.notDrawScale << c.scale;
        EXPECT_FLOAT_EQ(d.DrawY(25400, dw), c.draw);
        EXPECT_EQ(d.PrintX(25400, dw), static_cast<int32_t>(std::nearbyint(c.draw)));
        EXPECT_FLOAT_EQ(d.DrawMM(25400, dw), c.mm);
    }
    TVLRLibSymbol d;
    d.SetBInsertX(25400);
    d.SetBInsertY(12700);
    EXPECT_EQ(d.Draw(1, 300), 300.0f);
    EXPECT_EQ(d.Draw(2, 300), 150.0f);
    EXPECT_EQ(d.Print(2, 3), 2);  // 1.5 rounds to even
    // The product is formed in 64 bits: no overflow for large coordinates.
    EXPECT_FLOAT_EQ(d.DrawX(int64_t(1) << 40, Renderer(600, 1)),
                    static_cast<float>((double(int64_t(1) << 40) * 600) / 25400.0));
}

TEST(SymbolBuilder, BoundsAndTranslation) {
    struct Case {
        const char* what;
        std::function<void(TVLRLibSymbol&)> build;
        TKVTRect bounds;
        int32_t tx, ty;
    };
    const std::vector<Case> cases = {
        {"nothing", [](TVLRLibSymbol& d) { d.LineWidth(1); }, {-1, -1, -1, -1}, 0, 0},
        {"circle", [](TVLRLibSymbol& d) { d.Circle(0, 0, 5); }, {-5000, -5000, 5000, 5000}, -5000, -5000},
        // A real -1 is a value like any other.
        {"line at -1", [](TVLRLibSymbol& d) { d.Line(-0.001f, 0.005f, 0.010f, 0.007f); }, {-1, 5, 10, 7}, -1, 0},
        // Every Bezier point counts: the control polygon holds the curve.
        {"bezier", [](TVLRLibSymbol& d) { d.Bezier({0, 0, 0.1f, 0.9f, 0.2f, -0.9f, 0.3f, 0}, false); },
         {0, -900, 300, 900}, 0, -900},
        {"sector and ellipse", [](TVLRLibSymbol& d) { d.Sector(1, 1, 2, 0, 90).Ellipse(10, 0, 1, 3); },
         {-1000, -3000, 11000, 3000}, -1000, -3000},
        {"rect radius, arc points, text anchor",
         [](TVLRLibSymbol& d) {
             d.Rectangle(1, 1, 2, 2, 50).Arc(0, 5, 1, 6, 2, 5).Text(-3, 9, "t", haLeft, vaTop, 0);
         },
         {-3000, 1000, 2000, 9000}, -3000, 0},
        {"polyline", [](TVLRLibSymbol& d) { d.Polygon({4, -2, 5, 7, 6, 1}); }, {4000, -2000, 6000, 7000}, 0, -2000},
    };
    for (const Case& c : cases) {
        TVLRLibSymbol d;
        c.build(d);
        d.UpdateBounds();
        d.AdjustTranslate();
        EXPECT_EQ(d.BLeft(), c.bounds.Left) << c.what;
        EXPECT_EQ(d.BTop(), c.bounds.Top) << c.what;
        EXPECT_EQ(d.BRight(), c.bounds.Right) << c.what;
        EXPECT_EQ(d.BBottom(), c.bounds.Bottom) << c.what;
        EXPECT_EQ(d.BTX(), c.tx) << c.what;
        EXPECT_EQ(d.BTY(), c.ty) << c.what;
    }
    // The translation keeps the low 32 bits.
    TVLRLibSymbol far;
    auto* line = TVLRSymLine::Create(&far);
    line->fX1 = -(int64_t(1) << 32) - 5;
    far.AdjustTranslate();
    EXPECT_EQ(far.BTX(), -5);
    EXPECT_EQ(far.GetTx(), -0.005f);
}

} // namespace
} // namespace kvt::test
