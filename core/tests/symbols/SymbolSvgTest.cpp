// The SVG form of placed symbols: one group per definition and one use per item, texts and
// names escaped, and the rendered picture lying exactly on the item's bounds.

#include "SymbolLabel.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/symbols/SymbolDefinition.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class SymbolSvg : public ::testing::Test {
protected:
    TVLRBaseLibSymbol* Define(std::unique_ptr<TVLRLibSymbol> def) {
        def->UpdateBounds();
        TVLRBaseLibSymbol* raw = def.get();
        doc.AddSymbol(std::move(def), true);
        return raw;
    }
    TVLRBaseSymbol* Place(int64_t x, int64_t y) {
        return dynamic_cast<TVLRBaseSymbol*>(doc.AddBaseSymbol(x, y));
    }
    // Every item's output as one document: the groups inside defs, then the uses.
    static QString Fragment(const QStringList& defs, const QStringList& body) {
        return QStringLiteral("<defs>\n") + defs.join(u'\n') + QStringLiteral("\n</defs>\n") +
               body.join(u'\n');
    }

    TSymbolLabel doc;
};

TEST_F(SymbolSvg, OneGroupPerDefinitionOneUsePerItem) {
    auto a = TVLRLibSymbol::AddSymbol(QStringLiteral("Valve"), QStringLiteral("Pipes"), {}, unMM,
                                      0, 0);
    a->Rectangle(0, 0, 10, 4);
    Define(std::move(a));
    TVLRBaseSymbol* s1 = Place(10000, 10000);
    TVLRBaseSymbol* s2 = Place(30000, 10000);
    s2->SetAngleRad(12.5f);
    // A second definition with the same name is a group of its own.
    auto b = TVLRLibSymbol::AddSymbol(QStringLiteral("Valve"), QStringLiteral("Pipes"), {}, unMM,
                                      0, 0);
    b->Circle(2, 2, 2);
    Define(std::move(b));
    TVLRBaseSymbol* s3 = Place(50000, 10000);

    QStringList defs, body;
    for (TVLRBaseSymbol* s : {s1, s2, s3}) s->WriteSVG(defs, body, svFactor, 1.0f, false);
    ASSERT_EQ(body.size(), 3);
    EXPECT_EQ(defs.filter(QStringLiteral("<g ")).size(), 2);
    EXPECT_EQ(defs.filter(QStringLiteral("</g>")).size(), 2);
    EXPECT_NE(defs[0], defs[3]);
    // The angle keeps its decimals and every number has a point as decimal separator.
    EXPECT_TRUE(body[1].contains(QStringLiteral("rotate(12.5)"))) << body[1].toStdString();
    EXPECT_EQ(body[0].left(5), QStringLiteral("<use "));
    const QByteArray svg = SvgDocument(Fragment(defs, body), {0, 0, 100, 50});
    EXPECT_EQ(XmlLintErrors(svg), QString());
}

TEST_F(SymbolSvg, NamesAndTextsAreEscaped) {
    auto a = TVLRLibSymbol::AddSymbol(QStringLiteral("a\"<&b"), QStringLiteral("c"), {}, unMM, 0,
                                      0);
    a->FontName(QStringLiteral("A&B")).Text(0, 0, QStringLiteral("x<y & z"), haLeft, vaTop, 0);
    Define(std::move(a));
    QStringList defs, body;
    Place(10000, 10000)->WriteSVG(defs, body, svFactor, 1.0f, false);
    const QString all = Fragment(defs, body);
    EXPECT_TRUE(all.contains(QStringLiteral(">x&lt;y &amp; z</text>"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("a\"<&b")));
    EXPECT_EQ(XmlLintErrors(SvgDocument(all, {0, 0, 100, 50})), QString());
}

TEST_F(SymbolSvg, UnknownDefinitionExportsNothing) {
    auto a = TVLRLibSymbol::AddSymbol(QStringLiteral("V"), QStringLiteral("c"), {}, unMM, 0, 0);
    a->Rectangle(0, 0, 10, 4);
    Define(std::move(a));
    TVLRBaseSymbol* s = Place(10000, 10000);
    s->SetSymbol(nullptr);
    QStringList defs, body;
    s->WriteSVG(defs, body, svFactor, 1.0f, false);
    EXPECT_TRUE(defs.isEmpty());
    EXPECT_TRUE(body.isEmpty());
}

// The scale of a use element's transform: the item's scale times output units per definition
// unit.
double UseScale(const QString& aUse) {
    static const QRegularExpression scale(QStringLiteral("scale\\(([-0-9.]+)\\)"));
    const auto m = scale.match(aUse);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// The rendered symbol covers the item's bounds, in paper millimetres, within a pixel at 30
// pixels per millimetre: turned about the insert point, scaled and (NotDrawScale) enlarged by
// the drawing scale like the item, at 1:1, 1:50 and 1:1000, in millimetre and inch documents.
// A symbol a fraction of a millimetre wide on paper (scale 100 at 1:1000) keeps its size.
TEST_F(SymbolSvg, RenderedSymbolFillsTheItemBounds) {
    const struct {
        const char* name;
        TKVTUnits units;
        int64_t drawScale;
        bool notDrawScale;
        float width, height, insertX, insertY; // the definition, in its units
        float angle, scale;
        int64_t x, y; // point 1 in base units
    } cases[] = {
        {"mm 1:1 turned", unMM, 1, false, 10, 4, 5, 0, 30, 2, 30000, 20000},
        {"mm 1:50 not drawing-scaled", unMM, 50, true, 10, 4, 5, 0, 30, 2, 1500000, 1000000},
        {"mm 1:100 not drawing-scaled", unMM, 100, true, 10, 4, 5, 0, 30, 2, 3000000, 2000000},
        {"mm 1:1000 scale 100", unMM, 1000, false, 7, 3, 0, 0, 0, 100, 10000000, 10000000},
        {"mm 1:1000 scale 100 turned", unMM, 1000, false, 7, 3, 2, 1, 45, 100, 10000000, 10000000},
        {"inch 1:1", unINCH, 1, false, 1, 0.5f, 0.3f, 0.1f, 0, 1.5f, 20000, 20000},
        {"inch 1:50 scale 40", unINCH, 50, false, 1, 0.5f, 0.3f, 0.1f, 0, 40, 1000000, 1000000},
        {"inch 1:50 scale 40 turned", unINCH, 50, false, 1, 0.5f, 0.3f, 0.1f, 20, 40, 1500000,
         1500000},
        {"inch 1:1000 scale 100", unINCH, 1000, false, 0.3f, 0.1f, 0.05f, 0, 0, 100, 10000000,
         10000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSymbolLabel d;
        d.SetUnits(c.units);
        if (c.drawScale != 1) {
            d.SetEditorMode(emDrawing);
            d.Measure()->SetDrawScale(c.drawScale);
        }
        ASSERT_EQ(d.Measure()->DrawScale(), c.drawScale);
        auto a = TVLRLibSymbol::AddSymbol(QStringLiteral("Block"), QStringLiteral("c"), {}, c.units,
                                          c.insertX, c.insertY);
        a->LineWidth(0)
            .ForeColor(0xFF000000u)
            .BackColor(0xFF000000u)
            .Filled(true)
            .Rectangle(0, 0, c.width, c.height);
        a->SetNotDrawScale(c.notDrawScale);
        a->UpdateBounds();
        d.AddSymbol(std::move(a), true);
        auto* s = dynamic_cast<TVLRBaseSymbol*>(d.AddBaseSymbol(c.x, c.y));
        ASSERT_NE(s, nullptr);
        s->SetAngleRad(c.angle);
        s->SetScale(c.scale);
        QStringList defs, body;
        s->WriteSVG(defs, body, svFactor, 1.0f, false);
        const TKVTRect b = s->BoundsRect();
        const double perMM = static_cast<double>(c.drawScale) * 1000.0;
        const auto mm = [&](int64_t v) { return static_cast<double>(v) / perMM; };
        const double left = std::floor(mm(b.Left)) - 2, top = std::floor(mm(b.Top)) - 2;
        const double width = std::ceil(mm(b.Right)) + 2 - left;
        const double height = std::ceil(mm(b.Bottom)) + 2 - top;
        const QByteArray svg = SvgDocument(Fragment(defs, body), {left, top, width, height});
        ASSERT_EQ(XmlLintErrors(svg), QString());
        constexpr double kPx = 30; // pixels per millimetre
        QString error;
        const QImage img = RenderSvg(svg, kPx, &error);
        ASSERT_FALSE(img.isNull()) << error.toStdString();
        const QRect ink = InkBounds(img);
        const auto px = [&](int64_t v, double origin) { return (mm(v) - origin) * kPx; };
        EXPECT_GT(ink.width(), 0.5 * (px(b.Right, left) - px(b.Left, left)))
            << "not an empty or shrunken picture";
        EXPECT_NEAR(ink.left(), px(b.Left, left), 1.0) << svg.toStdString();
        EXPECT_NEAR(ink.top(), px(b.Top, top), 1.0);
        EXPECT_NEAR(ink.right() + 1, px(b.Right, left), 1.0);
        EXPECT_NEAR(ink.bottom() + 1, px(b.Bottom, top), 1.0);
    }
}

// The group keeps the definition's own numbers, whatever the scales: the 1:1000 definition of
// 7 x 3 mm is written 7 x 3, not as the 0.007 mm it measures on paper at scale 1.
TEST_F(SymbolSvg, GroupKeepsTheDefinitionsNumbers) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(1000);
    for (const TKVTUnits units : {unMM, unINCH}) {
        SCOPED_TRACE(int(units));
        const float x1 = units == unMM ? 0.001f : 0.00004f; // one micrometre, in inches rounded
        auto a =
            TVLRLibSymbol::AddSymbol(QStringLiteral("R"), QStringLiteral("c"), {}, units, 0, 0);
        a->Rectangle(x1, 0, 7, 3); // corner, width and height
        Define(std::move(a));
        TVLRBaseSymbol* s = Place(0, 0);
        s->SetScale(100);
        QStringList defs, body;
        s->WriteSVG(defs, body, svFactor, 1.0f, false);
        ASSERT_EQ(defs.size(), 3);
        const QString want = units == unMM
                                 ? QStringLiteral("x=\"0.001\" y=\"0\" width=\"7\" height=\"3\"")
                                 : QStringLiteral("x=\"0.00004\" y=\"0\" width=\"7\" height=\"3\"");
        EXPECT_TRUE(defs[1].contains(want)) << defs[1].toStdString();
        // 100 times the paper millimetres of one definition unit at 1:1000.
        EXPECT_DOUBLE_EQ(UseScale(body[0]), units == unMM ? 0.1 : 2.54);
    }
}

// Every element takes its stroke in millimetres on paper (the filled polygon, the filled closed
// Bezier and the ellipse too), divided by the item's scale unless the definition scales its
// pens. In an inch document with inch and millimetre definitions the stroke, scaled by the use,
// is the pen's millimetres.
TEST_F(SymbolSvg, StrokeWidthIsMillimetresOverTheItemScale) {
    doc.SetUnits(unINCH);
    const struct {
        const char* name;
        TKVTUnits units;
        bool scalePen;
        double rendered; // millimetres on paper
    } cases[] = {{"unscaled pen, inch", unINCH, false, 0.5},
                 {"scaled pen, inch", unINCH, true, 1.0},
                 {"unscaled pen, mm", unMM, false, 0.5},
                 {"scaled pen, mm", unMM, true, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a =
            TVLRLibSymbol::AddSymbol(QStringLiteral("P"), QStringLiteral("c"), {}, c.units, 0, 0);
        a->LineWidth(0.5f).ScalePen(c.scalePen).Ellipse(5, 5, 4, 2).Filled(true);
        a->Polygon({0, 0, 10, 0, 5, 5}).Bezier({0, 0, 2, 2, 4, 2, 6, 0}, true);
        Define(std::move(a));
        TVLRBaseSymbol* s = Place(10000, 10000);
        s->SetScale(2);
        QStringList defs, body;
        s->WriteSVG(defs, body, svFactor, 1.0f, false);
        ASSERT_EQ(defs.size(), 3);
        static const QRegularExpression stroke(QStringLiteral("stroke-width=\"([^\"]*)\""));
        int count = 0;
        for (auto it = stroke.globalMatch(defs[1]); it.hasNext(); ++count) {
            const double width = it.next().captured(1).toDouble();
            EXPECT_NEAR(width * UseScale(body[0]), c.rendered, 1e-6) << defs[1].toStdString();
        }
        EXPECT_EQ(count, 3) << defs[1].toStdString();
    }
}

// A text of a definition lies where its point lies in every export mode: its translation is in
// the group's units like every other coordinate, and the use's scale alone carries the factor.
TEST_F(SymbolSvg, TextPositionFollowsTheExportFactor) {
    auto a = TVLRLibSymbol::AddSymbol(QStringLiteral("T"), QStringLiteral("c"), {}, unMM, 0, 0);
    a->FontScale(2).Rectangle(4, 3, 10, 6).Text(4, 3, QStringLiteral("AB"), haLeft, vaTop, 0);
    Define(std::move(a));
    TVLRBaseSymbol* s = Place(10000, 10000);
    for (const TKVTExportSVG mode : {svCurrentUnit, svCurUnitNoMed, svFactor, svFactorPx}) {
        SCOPED_TRACE(static_cast<int>(mode));
        QStringList defs, body;
        s->WriteSVG(defs, body, mode, 4.0f, false);
        ASSERT_EQ(defs.size(), 3);
        EXPECT_TRUE(defs[1].contains(QStringLiteral("<rect x=\"4\" y=\"3\"")))
            << defs[1].toStdString();
        EXPECT_TRUE(defs[1].contains(QStringLiteral("translate(2, 3)"))) << defs[1].toStdString();
        const bool factored = mode == svFactor || mode == svFactorPx;
        EXPECT_DOUBLE_EQ(UseScale(body[0]), factored ? 4.0 : 1.0);
        EXPECT_TRUE(body[0].contains(factored ? QStringLiteral("translate(40 40)")
                                              : QStringLiteral("translate(10 10)")))
            << body[0].toStdString();
    }
}

} // namespace
