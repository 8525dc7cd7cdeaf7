// SVG elements of the arc, circle, ellipse and sector: the exact texts and flags, and what
// librsvg draws of them (pixel probes on the arc's midpoint and the opposite side).

#include "core/foundation/ExSVG.h"
#include "core/rtl/Json.h"
#include "core/tests/items/ItemsFixture.h"
#include "core/tests/items/SvgText.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <cmath>
#include <numbers>

namespace kvt::test {
namespace {

const QString kFill = TExSVG::GetFillColor(0xFFFFFFFFu, true);

TEST_F(ItemsTest, RoundKindsElementTexts) {
    auto* circle = static_cast<TCircle*>(doc->AddBaseCircle(30000, 20000, 10000));
    const QString c = "<circle cx=\"" + V(30) + "\" cy=\"" + V(20) + "\" r=\"" + V(10) + "\" ";
    EXPECT_EQ(SvgOf(circle).join(u'|'), c + kFill + " " + kStroke + " stroke-width=\"" + kPen +
                                            "\" " + TExSVG::GetLineStyle(iiSolid) + "/>");
    circle->SetFilled(false);
    circle->SetLineType(ii11);
    EXPECT_EQ(SvgOf(circle).join(u'|'), c + "fill=\"none\" " + kStroke + " stroke-width=\"" + kPen +
                                            "\" " + TExSVG::GetLineStyle(ii11) + "/>");
    circle->SetPenWidth(0);
    EXPECT_TRUE(SvgOf(circle).isEmpty());

    auto* ellipse = static_cast<TEllipse*>(doc->AddBaseEllipse(30000, 20000, 10000, 5000));
    const QString e = "<ellipse cx=\"" + V(30) + "\" cy=\"" + V(20) + "\" rx=\"" + V(10) +
                      "\" ry=\"" + V(5) + "\" ";
    EXPECT_EQ(SvgOf(ellipse).join(u'|'), e + kFill + " " + kStroke + " stroke-width=\"" + kPen +
                                             "\"" + TExSVG::GetLineStyle(iiSolid) + "/>");
    ellipse->SetFilled(false);
    EXPECT_EQ(SvgOf(ellipse).join(u'|'), e + "fill=\"none\" " + kStroke + " stroke-width=\"" +
                                             kPen + "\"" + TExSVG::GetLineStyle(iiSolid) + "/>");
    ellipse->SetPenWidth(0);
    EXPECT_TRUE(SvgOf(ellipse).isEmpty());

    auto* full = static_cast<TSector*>(doc->AddBaseSector(30000, 20000, 10000, 0, 360));
    EXPECT_EQ(SvgOf(full).join(u'|'), c + kFill + " " + kStroke + " stroke-width=\"" + kPen +
                                          "\" " + TExSVG::GetLineStyle(iiSolid) + "/>");
    auto* quarter = static_cast<TSector*>(doc->AddBaseSector(30000, 20000, 10000, 0, 90));
    EXPECT_EQ(SvgOf(quarter).join(u'|'),
              "<path d=\"M" + V(30) + "," + V(20) + " L" + V(40) + "," + V(20) + " A" + V(10) +
                  "," + V(10) + " 0 0,1 " + V(30) + "," + V(30) + " Z\" " + kFill + " " + kStroke +
                  " stroke-width=\"" + kPen + "\" " + TExSVG::GetLineStyle(iiSolid) + "/>");
    auto* large = static_cast<TSector*>(doc->AddBaseSector(30000, 20000, 10000, 0, 270));
    large->SetFilled(false);
    const QString l = SvgOf(large).join(u'|');
    EXPECT_TRUE(l.contains(" 0 1,1 ")) << l.toStdString();
    EXPECT_TRUE(l.contains(" Z\" fill=\"none\" ")) << l.toStdString();
    large->SetPenWidth(0);
    EXPECT_TRUE(SvgOf(large).isEmpty());
}

TEST_F(ItemsTest, ArcElementFlagsAndMarkers) {
    struct TCase {
        const char* name;
        std::function<TVLRBaseItem*(TItemsTestLabel&)> make;
        const char* flags;
    };
    const auto json = [](double start, double end, bool clockWise) {
        return [=](TItemsTestLabel& d) {
            TJson obj = d.AddBaseArc(0, 0, 10000, 0, 0)->WriteJson();
            obj["StartAngle"] = start;
            obj["EndAngle"] = end;
            obj["SweepAngle"] = 0; // as older records keep it
            obj["ClockWise"] = clockWise;
            auto* arc = static_cast<TArc*>(d.ReadItemJson(itArc, obj));
            arc->SetCoords({20000, 20000, 40000, 40000});
            return arc;
        };
    };
    const std::vector<TCase> cases = {
        {"half, decreasing",
         [](TItemsTestLabel& d) { return d.AddBaseArc(0, 0, 10000, 10000, 20000, 0); }, " 0 0,0 "},
        {"half, increasing",
         [](TItemsTestLabel& d) { return d.AddBaseArc(0, 0, 10000, -10000, 20000, 0); }, " 0 0,1 "},
        {"three quarters, increasing",
         [](TItemsTestLabel& d) { return d.AddBaseArc(10000, 0, -10000, 0, 0, -10000); },
         " 0 1,1 "},
        {"centre and angles, three quarters decreasing",
         [](TItemsTestLabel& d) {
             return d.AddBaseArc(0, 0, 10000, 0, float(std::numbers::pi / 2));
         },
         " 0 1,0 "},
        {"old record, three quarters decreasing", json(0, std::numbers::pi / 2, false), " 0 1,0 "},
        {"old record, quarter increasing", json(0, std::numbers::pi / 2, true), " 0 0,1 "},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        const QString svg = SvgOf(c.make(d)).join(u'|');
        EXPECT_TRUE(svg.contains(QLatin1String(c.flags))) << c.name << ": " << svg.toStdString();
    }

    auto* arc = static_cast<TArc*>(doc->AddBaseArc(0, 0, 10000, 10000, 20000, 0));
    arc->SetFromType(ttArrow);
    arc->SetToType(ttFillSquare);
    const QStringList lines = SvgOf(arc);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("<path d=\"M ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("\" " + kStroke + " fill=\"none\" stroke-width=\"" + kPen + "\"" +
                                  TExSVG::GetLineStyle(iiSolid) + "/>"))
        << lines[0].toStdString();
    // Decreasing: the start marker looks along the tangent turned back, the end marker along
    // the tangent as it is.
    EXPECT_EQ(lines[1], TExSVG::DrawTerm(ttArrow, svCurrentUnit, 0, 0,
                                         float(std::numbers::pi / 2 + std::numbers::pi), 0, 0.1f,
                                         1.0f, 2.5f, 0xFF000000u, 0xFFFFFFFFu, 8, true));
    EXPECT_EQ(lines[2],
              TExSVG::DrawTerm(ttFillSquare, svCurrentUnit, 20, 0, float(-std::numbers::pi / 2), 0,
                               0.1f, 1.0f, 2.5f, 0xFF000000u, 0xFFFFFFFFu, 8, true));
}

// The item alone in a 100 mm view drawn at 4 pixels per millimetre.
QImage Rendered(TVLRBaseItem* aItem) {
    QStringList defs, body;
    aItem->WriteSVG(defs, body, svCurrentUnit, 1.0f, true);
    const QByteArray svg = SvgDocument(body.join(u'\n'), TViewMM{0, 0, 100, 100});
    EXPECT_EQ(XmlLintErrors(svg), QString()) << svg.toStdString();
    QString error;
    const QImage image = RenderSvg(svg, 4.0, &error);
    EXPECT_FALSE(image.isNull()) << error.toStdString();
    return image;
}

bool InkAt(const QImage& aImage, double aXmm, double aYmm) {
    return IsInk(aImage, static_cast<int>(std::floor(aXmm * 4)),
                 static_cast<int>(std::floor(aYmm * 4)));
}

TEST_F(ItemsTest, ArcsDrawOnTheirOwnSide) {
    struct TCase {
        const char* name;
        std::function<TVLRBaseItem*(TItemsTestLabel&)> make;
    };
    const std::vector<TCase> cases = {
        {"lower half, decreasing",
         [](TItemsTestLabel& d) { return d.AddBaseArc(20000, 50000, 50000, 80000, 80000, 50000); }},
        {"upper half, increasing",
         [](TItemsTestLabel& d) { return d.AddBaseArc(20000, 50000, 50000, 20000, 80000, 50000); }},
        {"right half across 0, increasing",
         [](TItemsTestLabel& d) { return d.AddBaseArc(50000, 20000, 80000, 50000, 50000, 80000); }},
        {"right half across 0, decreasing",
         [](TItemsTestLabel& d) { return d.AddBaseArc(50000, 80000, 80000, 50000, 50000, 20000); }},
        {"three quarters",
         [](TItemsTestLabel& d) { return d.AddBaseArc(80000, 50000, 20000, 50000, 50000, 20000); }},
        {"centre and angles 0 to pi/2",
         [](TItemsTestLabel& d) {
             return d.AddBaseArc(50000, 50000, 30000, 0, float(std::numbers::pi / 2));
         }},
        {"centre and angles 3pi/2 to pi/2",
         [](TItemsTestLabel& d) {
             return d.AddBaseArc(50000, 50000, 30000, float(3 * std::numbers::pi / 2),
                                 float(std::numbers::pi / 2));
         }},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        TVLRBaseItem* arc = c.make(d);
        arc->SetPenWidth(1.0f);
        const TKVTBase mid = arc->CenterPoint();
        const double mx = mid.X / 1000.0, my = mid.Y / 1000.0;
        const QImage image = Rendered(arc);
        if (image.isNull()) continue;
        EXPECT_TRUE(InkAt(image, mx, my)) << c.name << " at " << mx << "," << my;
        EXPECT_FALSE(InkAt(image, 100 - mx, 100 - my)) << c.name << " opposite";
    }
}

TEST_F(ItemsTest, SectorsAndCirclesDrawWhereTheyAre) {
    struct TCase {
        float start, gap;
        double insideDeg, outsideDeg;
    };
    const TCase cases[] = {{0, 90, 45, 225}, {200, 100, 250, 90}, {-90, 270, 90, 225}};
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        auto* s = static_cast<TSector*>(d.AddBaseSector(50000, 50000, 30000, c.start, c.gap));
        s->SetBackColor(0xFF000000u);
        const QImage image = Rendered(s);
        if (image.isNull()) continue;
        const auto at = [&](double deg) {
            const double a = deg * std::numbers::pi / 180;
            return InkAt(image, 50 + 15 * std::cos(a), 50 + 15 * std::sin(a));
        };
        EXPECT_TRUE(at(c.insideDeg)) << c.start << "+" << c.gap;
        EXPECT_FALSE(at(c.outsideDeg)) << c.start << "+" << c.gap;
    }
    auto* circle = static_cast<TCircle*>(doc->AddBaseCircle(50000, 50000, 30000));
    circle->SetFilled(false);
    circle->SetPenWidth(1.0f);
    const QImage image = Rendered(circle);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(InkAt(image, 80, 50));
    EXPECT_FALSE(InkAt(image, 50, 50));
    auto* ellipse = static_cast<TEllipse*>(doc->AddBaseEllipse(50000, 50000, 40000, 20000));
    ellipse->SetBackColor(0xFF000000u);
    const QImage filled = Rendered(ellipse);
    ASSERT_FALSE(filled.isNull());
    EXPECT_TRUE(InkAt(filled, 80, 55));
    EXPECT_FALSE(InkAt(filled, 80, 66));
}

} // namespace
} // namespace kvt::test
