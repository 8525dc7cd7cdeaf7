// SVG elements of the item kinds: the exact texts, and real tools reading them (xmllint for
// well-formedness, rsvg-convert for pixels).

#include "core/foundation/ExSVG.h"
#include "core/tests/items/ItemsFixture.h"
#include "core/tests/items/SvgText.h"
#include "core/tests/svg_common/SvgCheck.h"

namespace kvt::test {
namespace {

TEST_F(ItemsTest, ExactElementTexts) {
    auto* line = doc->AddBaseLine(1000, 2000, 30000, 4500);
    static_cast<TLine*>(line)->SetLineType(ii21);
    line->SetID(QStringLiteral("my line"));
    EXPECT_EQ(SvgOf(line, true).join(u'|'),
              "<line id=\"myline\"  x1=\"" + V(1) + "\" y1=\"" + V(2) + "\" x2=\"" + V(30) +
                  "\" y2=\"" + V(4.5f) + "\" " + kStroke + " stroke-width=\"" + kPen + "\"" +
                  TExSVG::GetLineStyle(ii21) + "/>");

    auto* rect = static_cast<TRectangle*>(doc->AddBaseRectangle(1000, 2000, 40000, 20000));
    rect->SetFilled(false);
    const QString box = "<rect x=\"" + V(1) + "\" y=\"" + V(2) + "\" width=\"" + V(40) +
                        "\" height=\"" + V(20) + "\" ";
    EXPECT_EQ(SvgOf(rect).join(u'|'),
              box + " fill=\"none\" " + kStroke + " stroke-width=\"" + kPen + "\"/>");
    rect->SetFilled(true);
    rect->SetBaseRadio(2500);
    rect->SetPenWidth(0); // still written
    EXPECT_EQ(SvgOf(rect).join(u'|'),
              box + " rx=\"" + V(2.5f) + "\" " + TExSVG::GetFillColor(0xFFFFFFFFu, true) + " " +
                  kStroke + " stroke-width=\"" +
                  TExSVG::GetValUnit(0, 1.0f, unMM, svCurUnitNoMed) + "\"/>");
    EXPECT_EQ(SvgOf(rect)[0].count(QStringLiteral("rx=")), 1);
    EXPECT_FALSE(SvgOf(rect)[0].contains(QStringLiteral("ry=")));

    auto* empty = doc->NewItem<TPolygon>(0, false);
    empty->SetFilled(false);
    EXPECT_EQ(SvgOf(empty).join(u'|'), "<polygon points=\"\" fill=\"none\" " + kStroke +
                                           " stroke-width=\"" + kPen + "\"/>");

    const int64_t b[] = {0, 0, 1000, 2000, 3000, 2000, 4000, 0};
    auto* bezier = static_cast<TBezier*>(doc->AddBaseBezier(b));
    bezier->SetFilled(false);
    bezier->SetFromType(ttArrow);
    const QString d = " d=\"M " + V(0) + "," + V(0) + " C " + V(1) + "," + V(2) + " " + V(3) +
                      "," + V(2) + " " + V(4) + "," + V(0);
    const QStringList lines = SvgOf(bezier);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "<path" + d + "\" " + kStroke + " fill=\"none\" stroke-width=\"" + kPen +
                            "\"" + TExSVG::GetCap(true) + "/>");
    EXPECT_EQ(lines[1], TExSVG::DrawTerm(ttArrow, svCurrentUnit, 0, 0, 1, 2, 0.1f, 1.0f, 2.5f,
                                         0xFF000000u, 0xFFFFFFFFu, 8, false));
    bezier->SetFilled(true);
    EXPECT_EQ(SvgOf(bezier)[0], "<path" + d + " Z\" " + TExSVG::GetFillColor(0xFFFFFFFFu, true) +
                                    " " + kStroke + " stroke-width=\"" + kPen + "\"/>");
    auto* single = doc->NewItem<TBezier>(1, false);
    EXPECT_TRUE(SvgOf(single).isEmpty());

    // The end marker sits on the last point and looks back at the one before.
    const int64_t p[] = {0, 0, 5000, 0, 5000, 7000};
    auto* poly = static_cast<TPolyLine*>(doc->AddBasePolyLine(p));
    poly->SetToType(ttFillArrow);
    const QStringList pl = SvgOf(poly);
    ASSERT_EQ(pl.size(), 2);
    EXPECT_EQ(pl[1], TExSVG::DrawTerm(ttFillArrow, svCurrentUnit, 5, 7, 5, 0, 0.1f, 1.0f, 2.5f,
                                      0xFF000000u, 0xFFFFFFFFu, 8, false));
}

TEST_F(ItemsTest, DrawingScaleAppliesToSizesAsToPositions) {
    UseDrawScale(100);
    auto* rect = doc->AddBaseRectangle(1000000, 0, 5000000, 2000000);
    const QString svg = SvgOf(rect).join(u'\n');
    EXPECT_TRUE(svg.contains(" x=\"" + V(10) + "\" y=\"" + V(0) + "\" width=\"" + V(50) +
                             "\" height=\"" + V(20) + "\""))
        << svg.toStdString();
}

TEST_F(ItemsTest, EveryKindReadsAsSvgAndDraws) {
    const int64_t p[] = {10000, 60000, 30000, 80000, 50000, 60000};
    const int64_t b[] = {60000, 60000, 60000, 40000, 90000, 40000, 90000, 60000};
    auto* poly = static_cast<TPolyLine*>(doc->AddBasePolyLine(p));
    poly->SetFromType(ttFillArrow);
    poly->SetToType(ttCircle);
    auto* bezier = static_cast<TBezier*>(doc->AddBaseBezier(b));
    bezier->SetToType(ttFillSquare);
    auto* rect = static_cast<TRectangle*>(doc->AddBaseRectangle(10000, 10000, 40000, 30000));
    rect->SetFilled(false);
    rect->SetPenWidth(1.0f);
    doc->AddBaseLine(60000, 10000, 90000, 30000)->SetID(QStringLiteral("a b"));
    const int64_t g[] = {10000, 90000, 40000, 90000, 25000, 95000};
    doc->AddBasePolygon(g);

    QString fragment;
    for (int32_t i = 1; i <= doc->GetItemsCount(); ++i) doc->GetItem(i)->SetPenWidth(1.0f);
    for (int32_t i = 1; i <= doc->GetItemsCount(); ++i)
        fragment += SvgOf(doc->GetItem(i), true).join(u'\n') + u'\n';
    const QByteArray svg = SvgDocument(fragment, TViewMM{0, 0, 100, 100});
    EXPECT_EQ(XmlLintErrors(svg), QString()) << svg.toStdString();
    QString error;
    const QImage image = RenderSvg(svg, 4.0, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    // The unfilled rectangle, 1 mm pen: dark on its outline, light inside and outside.
    EXPECT_TRUE(IsInk(image, 4 * 30, 4 * 10));
    EXPECT_TRUE(IsInk(image, 4 * 10, 4 * 25));
    EXPECT_FALSE(IsInk(image, 4 * 30, 4 * 25));
    EXPECT_FALSE(IsInk(image, 4 * 30, 4 * 5));
    // The polyline passes through its middle point; the line runs through its centre.
    EXPECT_TRUE(IsInk(image, 4 * 30, 4 * 80 - 1));
    EXPECT_TRUE(IsInk(image, 4 * 75, 4 * 20));
}

} // namespace
} // namespace kvt::test
