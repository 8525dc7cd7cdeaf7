// SVG of the dimension: the elements of each kind in order, the identifier on the first one
// only, texts and their anchors, and rsvg-convert's drawing of arcs and heads.

#include "core/foundation/ExSVG.h"
#include "core/tests/items/DimFixture.h"
#include "core/tests/items/SvgText.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <cmath>

namespace kvt::test {
namespace {

// The dimension's elements, with its identifier unless asked otherwise.
QStringList DimSvgOf(TVLRBaseItem* aItem, bool aWithID = true) {
    return SvgOf(aItem, aWithID);
}

QString W(float aMM) {
    return TExSVG::GetValUnit(aMM, 1.0f, unMM, svCurUnitNoMed);
}

// A linear dimension from (10, 20) to (50, 20) mm, its line 10 mm above: extension lines
// 3-7 and 4-8, dimension line 5-6, broken at 9 and 10.
TDim* Linear(TItemsTestLabel& d) {
    return MakeDim(d, dmtHorz,
                   {{1, {10000, 20000}},
                    {2, {50000, 20000}},
                    {3, {10000, 18000}},
                    {4, {50000, 18000}},
                    {5, {10000, 10000}},
                    {6, {50000, 10000}},
                    {7, {10000, 8000}},
                    {8, {50000, 8000}},
                    {9, {25000, 10000}},
                    {10, {35000, 10000}}});
}

QString Line(const QString& aOpen, float x1, float y1, float x2, float y2, TAlphaColor aColor,
             float aWidth) {
    return aOpen + " x1=\"" + V(x1) + "\" y1=\"" + V(y1) + "\" x2=\"" + V(x2) + "\" y2=\"" + V(y2) +
           "\" " + TExSVG::GetLineColor(aColor) + " stroke-width=\"" + W(aWidth) + "\"/>";
}

QString Head(const TVLRDimStyle& s, float tx, float ty, float dx, float dy, float aPen = 0.1f) {
    return TExSVG::DrawTerm(s.HeadType(), svCurrentUnit, tx, ty, dx, dy, aPen, 1.0f, s.HeadSize(),
                            s.HeadColor(), s.FillColor(), s.ArrowOpen(), false);
}

TEST_F(DimTest, LinearElementsInOrder) {
    TVLRDimStyle& s = *doc->GetDimStyle(1);
    s.SetTextPos(tpMiddleRemove);
    s.SetExtColor(0xFF0000FFu);
    s.SetExtPenWidth(0.25f);
    s.SetDimPenWidth(0.35f);
    TDim* dim = Linear(*doc);
    dim->SetID(QStringLiteral("D 1"));
    dim->SetPenWidth(0.2f);
    dim->SetTextAngle(0.5f);
    dim->CalcValues(0);
    const QString text = "<text x=\"" + V(30) + "\" y=\"" + V(10) +
                         "\" font-family=\"Arial\" font-size=\"" + V(4) + "\" " +
                         TExSVG::GetFillColor(0xFF000000u, true) +
                         " xml:space=\"preserve\"  text-anchor=\"middle\" alignment-baseline=\"";
    const QString rotate = " transform=\"rotate(" + TExSVG::GetDegAngle(0.5f) + " " + V(30) + " " +
                           V(10) + ")\">40.00</text>";
    const QStringList expected = {
        Line("<line id=\"D1\" ", 10, 18, 10, 8, 0xFF0000FFu, 0.25f),
        Line("<line", 50, 18, 50, 8, 0xFF0000FFu, 0.25f),
        Line("<line", 10, 10, 25, 10, s.DimColor(), 0.35f),
        Line("<line", 35, 10, 50, 10, s.DimColor(), 0.35f),
        Head(s, 10, 10, 50, 10, 0.2f),
        Head(s, 50, 10, 10, 10, 0.2f),
        text + "central\" " + rotate,
    };
    EXPECT_EQ(DimSvgOf(dim), expected);

    s.SetTextPos(tpAbove);
    const QStringList above = DimSvgOf(dim);
    ASSERT_EQ(above.size(), 6);
    EXPECT_EQ(above[2], Line("<line", 10, 10, 50, 10, s.DimColor(), 0.35f));
    EXPECT_EQ(above[5], text + "text-after-edge\" " + rotate);
    s.SetTextPos(tpBelow);
    EXPECT_TRUE(DimSvgOf(dim)[5].contains("alignment-baseline=\"text-before-edge\" "));

    // Broken only around a text: without one the line is whole and no text is written.
    s.SetTextPos(tpMiddleRemove);
    dim->SetTextMeasure(false);
    dim->CalcValues(0);
    const QStringList empty = DimSvgOf(dim);
    ASSERT_EQ(empty.size(), 5);
    EXPECT_EQ(empty[2], Line("<line", 10, 10, 50, 10, s.DimColor(), 0.35f));
    EXPECT_FALSE(empty.join(u'\n').contains(QStringLiteral("<text")));
}

TEST_F(DimTest, RadialAndDiameterElements) {
    TVLRDimStyle& s = *doc->GetDimStyle(1);
    s.SetBold(true);
    s.SetItalic(true);
    // Point 2 left of and below point 1: the text turns by a + pi to stay upright.
    TDim* radial = MakeDim(
        *doc, dmtRadial1,
        {{1, {20000, 10000}}, {2, {10000, 20000}}, {3, {10000, 20000}}, {4, {5000, 20000}}});
    const QStringList r = DimSvgOf(radial);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0], Line("<line id=\"" + radial->ID() + "\" ", 20, 10, 10, 20, s.DimColor(), 0.1f));
    EXPECT_EQ(r[1], Line("<line", 10, 20, 5, 20, s.DimColor(), 0.1f));
    EXPECT_EQ(r[2], Head(s, 10, 20, 20, 10));
    const double a = std::atan2(10.0, -10.0) + std::numbers::pi;
    const float tx = 15 - static_cast<float>(std::sin(a)) * 2,
                ty = 15 + static_cast<float>(std::cos(a)) * 2;
    EXPECT_EQ(r[3], "<text x=\"" + V(tx) + "\" y=\"" + V(ty) +
                        "\" font-family=\"Arial\" font-weight=\"bold\" font-style=\"italic\" "
                        "font-size=\"" +
                        V(4) + "\" " + TExSVG::GetFillColor(0xFF000000u, true) +
                        " xml:space=\"preserve\"  text-anchor=\"middle\" "
                        "alignment-baseline=\"central\"  transform=\"rotate(" +
                        TExSVG::GetDegAngle(static_cast<float>(a)) + " " + V(15) + " " + V(15) +
                        ")\">R14.14</text>");
    EXPECT_EQ(TExSVG::GetDegAngle(static_cast<float>(a)), "315.0");

    TDim* diameter = MakeDim(*doc, dmtDiameter1, {{1, {0, 0}}, {2, {20000, 0}}});
    const QStringList d = DimSvgOf(diameter);
    ASSERT_EQ(d.size(), 5);
    EXPECT_EQ(d[2], Head(s, 0, 0, 20, 0));
    EXPECT_EQ(d[3], Head(s, 20, 0, 0, 0));

    s.SetBold(false);
    // The shelf: lines 3-2 and 3-4, one head at 2 looking from 3, text on the shelf.
    TDim* shelf = MakeDim(*doc, dmtDiameter2,
                          {{1, {0, 0}}, {2, {10000, 0}}, {3, {20000, 10000}}, {4, {40000, 10000}}});
    const QStringList sh = DimSvgOf(shelf);
    ASSERT_EQ(sh.size(), 4);
    EXPECT_TRUE(sh[0].startsWith("<line id=\"" + shelf->ID() + "\"  x1=\"" + V(20) + "\" y1=\"" +
                                 V(10) + "\" x2=\"" + V(10) + "\" y2=\"" + V(0) + "\""));
    EXPECT_EQ(sh[2], Head(s, 10, 0, 20, 10));
    EXPECT_EQ(sh[3], "<text x=\"" + V(30) + "\" y=\"" + V(10) +
                         "\" font-family=\"Arial\" font-style=\"italic\" font-size=\"" + V(4) +
                         "\" " + TExSVG::GetFillColor(0xFF000000u, true) +
                         " xml:space=\"preserve\"  text-anchor=\"middle\" "
                         "alignment-baseline=\"text-after-edge\" >" +
                         u"\u00D820.00"_s + "</text>");
}

TEST_F(DimTest, AngleElements) {
    const TVLRDimStyle& s = *doc->GetDimStyle(1);
    // 5 at 0 degrees, 7 at 45, 6 at 90 around (50, 50) mm, radius 30 mm.
    TDim* angle =
        MakeDim(*doc, dmtAngle, {{5, {80000, 50000}}, {7, {71213, 71213}}, {6, {50000, 80000}}});
    angle->SetTxtPos(60000, 62000);
    const QStringList a = DimSvgOf(angle);
    ASSERT_EQ(a.size(), 4);
    EXPECT_TRUE(
        a[0].startsWith("<path id=\"" + angle->ID() + "\"  d=\"M " + V(80) + "," + V(50) + " A "))
        << a[0].toStdString();
    EXPECT_TRUE(a[0].contains(" 0 0,1 " + V(50) + "," + V(80) + "\" ")) << a[0].toStdString();
    EXPECT_TRUE(a[0].contains(" fill=\"none\" stroke-width=\"" + W(0.1f) + "\"/>"));
    // Tangent heads, each turned towards point 7.
    EXPECT_EQ(a[1], Head(s, 80, 50, 80, 50 + s.HeadSize()));
    EXPECT_EQ(a[2], Head(s, 50, 80, 50 + s.HeadSize(), 80));
    EXPECT_TRUE(a[3].startsWith("<text x=\"" + V(60) + "\" y=\"" + V(62) + "\""));
    EXPECT_TRUE(a[3].contains(" text-anchor=\"middle\" alignment-baseline=\"central\" >90.00"));
    EXPECT_FALSE(a[3].contains("transform"));

    // The long way round: large arc.
    TDim* big =
        MakeDim(*doc, dmtAngle, {{5, {80000, 50000}}, {7, {20000, 50000}}, {6, {50000, 80000}}});
    EXPECT_TRUE(DimSvgOf(big)[0].contains(" 0 1,0 ")) << DimSvgOf(big)[0].toStdString();
    EXPECT_EQ(big->DText(), u"270.00\u00B0"_s);

    // Collinear: only the text, and so no identifier at all.
    TDim* flat = MakeDim(*doc, dmtAngle,
                         {{5, {10000, 0}}, {7, {20000, 0}}, {6, {30000, 0}}, {8, {20000, 9000}}});
    const QStringList f = DimSvgOf(flat);
    ASSERT_EQ(f.size(), 1);
    EXPECT_TRUE(f[0].startsWith("<text "));
}

TEST_F(DimTest, OnlyTheFirstElementCarriesTheIdentifier) {
    for (TKVDimType type : {dmtHorz, dmtVert, dmtAligned, dmtRadial1, dmtRadial2, dmtDiameter1,
                            dmtDiameter2, dmtAngle}) {
        TItemsTestLabel d;
        TDim* dim = MakeDim(d, type,
                            {{1, {0, 0}},
                             {2, {9000, 1000}},
                             {3, {1000, 2000}},
                             {4, {7000, 0}},
                             {5, {1000, 5000}},
                             {6, {9000, 5000}},
                             {7, {5000, 9000}}});
        const QStringList body = DimSvgOf(dim);
        ASSERT_GT(body.size(), 1) << type;
        EXPECT_TRUE(body[0].contains(" id=\"")) << type;
        for (qsizetype i = 1; i < body.size(); ++i)
            EXPECT_FALSE(body[i].contains(" id=\"")) << type << " element " << i;
        EXPECT_FALSE(DimSvgOf(dim, false).join(u'\n').contains(" id=\"")) << type;
    }
}

TEST_F(DimTest, FontNameAndTextAreEscaped) {
    TVLRDimStyle& s = *doc->GetDimStyle(1);
    s.SetFontName(QStringLiteral("Evil\" onload=\"x<y"));
    TDim* dim = Linear(*doc);
    dim->SetText(QStringLiteral("a & <b>"));
    dim->SetTextMeasure(false);
    dim->CalcValues(0);
    const QString svg = DimSvgOf(dim).join(u'\n');
    EXPECT_TRUE(svg.contains("font-family=\"Evil&quot; onload=&quot;x&lt;y\""));
    EXPECT_TRUE(svg.contains(">a &amp; &lt;b&gt;</text>"));
    EXPECT_FALSE(svg.contains("onload=\"")) << svg.toStdString();
    const QByteArray doc = SvgDocument(svg, TViewMM{0, 0, 60, 30});
    EXPECT_EQ(XmlLintErrors(doc), QString()) << doc.toStdString();
}

TEST_F(DimTest, RenderedArcPassesPointSevenAndHeadsPointAtTheTips) {
    TVLRDimStyle& s = *doc->GetDimStyle(1);
    s.SetDimColor(0xFF000000u);
    s.SetExtColor(0xFF000000u);
    s.SetHeadColor(0xFF000000u);
    s.SetFillColor(0xFF000000u);
    s.SetDimPenWidth(0.5f);
    s.SetHeadSize(3.0f);
    TDim* angle =
        MakeDim(*doc, dmtAngle, {{5, {80000, 50000}}, {7, {71213, 71213}}, {6, {50000, 80000}}});
    angle->SetTextMeasure(false); // no text: only the arc and heads
    angle->CalcValues(0);
    TDim* linear = Linear(*doc);
    linear->SetTextMeasure(false);
    linear->CalcValues(0);
    const QString fragment = DimSvgOf(angle).join(u'\n') + u'\n' + DimSvgOf(linear).join(u'\n');
    const QByteArray svg = SvgDocument(fragment, TViewMM{0, 0, 100, 100});
    ASSERT_EQ(XmlLintErrors(svg), QString()) << svg.toStdString();
    constexpr double k = 10; // pixels per millimetre
    QString error;
    const QImage image = RenderSvg(svg, k, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    const auto ink = [&](double x, double y) {
        return IsInk(image, static_cast<int>(x * k), static_cast<int>(y * k));
    };
    // The arc runs through point 7 and not through the opposite side of its circle.
    EXPECT_TRUE(ink(71.213, 71.213));
    EXPECT_FALSE(ink(28.787, 28.787));
    EXPECT_FALSE(ink(20, 50));
    // Head at point 5 (80, 50), opening downwards along the arc: wide behind the tip, nothing
    // beyond it.
    EXPECT_TRUE(ink(80 - 0.6, 50 + 2.4));
    EXPECT_TRUE(ink(80 + 0.6, 50 + 2.4));
    EXPECT_FALSE(ink(80 + 0.6, 50 - 2.4));
    // Head at point 6 (50, 80), opening to the right.
    EXPECT_TRUE(ink(50 + 2.4, 80 - 0.6));
    EXPECT_TRUE(ink(50 + 2.4, 80 + 0.6));
    EXPECT_FALSE(ink(50 - 2.4, 80 + 0.6));
    // The linear heads at (10, 10) and (50, 10) open inwards.
    EXPECT_TRUE(ink(10 + 2.4, 10 + 0.6));
    EXPECT_FALSE(ink(10 - 2.4, 10 + 0.6));
    EXPECT_TRUE(ink(50 - 2.4, 10 - 0.6));
    EXPECT_FALSE(ink(50 + 2.4, 10 - 0.6));
}

} // namespace
} // namespace kvt::test
