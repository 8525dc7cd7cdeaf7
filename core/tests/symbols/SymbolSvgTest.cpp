// The SVG form of placed symbols: one group per definition and one use per item, texts and
// names escaped, and the rendered picture lying exactly on the item's bounds.

#include "SymbolLabel.h"
#include "core/document/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/symbols/SymbolDefinition.h"
#include "core/tests/svg_common/SvgCheck.h"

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

// The rendered symbol covers the item's bounds, in paper millimetres, within a pixel: turned
// about the insert point, scaled and (NotDrawScale) enlarged by the drawing scale like the item.
TEST_F(SymbolSvg, RenderedSymbolFillsTheItemBounds) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(100);
    auto a = TVLRLibSymbol::AddSymbol(QStringLiteral("Block"), QStringLiteral("c"), {}, unMM, 5,
                                      0);
    a->LineWidth(0).ForeColor(0xFF000000u).BackColor(0xFF000000u).Filled(true).Rectangle(0, 0,
                                                                                          10, 4);
    a->SetNotDrawScale(true);
    Define(std::move(a));
    TVLRBaseSymbol* s = Place(3000000, 2000000);
    s->SetAngleRad(30);
    s->SetScale(2);
    QStringList defs, body;
    s->WriteSVG(defs, body, svFactor, 1.0f, false);
    const QByteArray svg = SvgDocument(Fragment(defs, body), {0, 0, 80, 80});
    ASSERT_EQ(XmlLintErrors(svg), QString());
    constexpr double kPx = 10; // pixels per millimetre
    QString error;
    const QImage img = RenderSvg(svg, kPx, &error);
    ASSERT_FALSE(img.isNull()) << error.toStdString();
    const QRect ink = InkBounds(img);
    const TKVTRect b = s->BoundsRect();
    const auto px = [&](int64_t v) { return static_cast<double>(v) / 100000.0 * kPx; };
    EXPECT_GT(ink.width(), 150); // not an empty or shrunken picture
    EXPECT_NEAR(ink.left(), px(b.Left), 1.0);
    EXPECT_NEAR(ink.top(), px(b.Top), 1.0);
    EXPECT_NEAR(ink.right() + 1, px(b.Right), 1.0);
    EXPECT_NEAR(ink.bottom() + 1, px(b.Bottom), 1.0);
}

// Every element takes its stroke in millimetres (the filled polygon, the filled closed Bezier
// and the ellipse too), divided by the item's scale unless the definition scales its pens.
TEST_F(SymbolSvg, StrokeWidthIsMillimetresOverTheItemScale) {
    const struct {
        const char* name;
        bool scalePen;
        float expected;
    } cases[] = {{"unscaled pen", false, 0.25f}, {"scaled pen", true, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = TVLRLibSymbol::AddSymbol(QStringLiteral("P"), QStringLiteral("c"), {}, unMM, 0,
                                          0);
        a->LineWidth(0.5f).ScalePen(c.scalePen).Ellipse(5, 5, 4, 2).Filled(true);
        a->Polygon({0, 0, 10, 0, 5, 5}).Bezier({0, 0, 2, 2, 4, 2, 6, 0}, true);
        Define(std::move(a));
        TVLRBaseSymbol* s = Place(10000, 10000);
        s->SetScale(2);
        QStringList defs, body;
        s->WriteSVG(defs, body, svFactor, 1.0f, false);
        const QString want = QStringLiteral("stroke-width=\"") +
                             TExSVG::GetValUnit(c.expected, 1.0f, unMM, svCurUnitNoMed) + u'"';
        ASSERT_EQ(defs.size(), 3);
        EXPECT_EQ(defs[1].count(QStringLiteral("stroke-width=")), 3) << defs[1].toStdString();
        EXPECT_EQ(defs[1].count(want), 3) << defs[1].toStdString();
    }
}

// A text of a definition lies where its point lies in every export mode: its translation takes
// the export factor like every other coordinate of the group.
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
        const auto V = [&](float mm) { return TExSVG::GetVal(mm, 4.0f, mode); };
        EXPECT_TRUE(defs[1].contains(QStringLiteral("<rect x=\"") + V(4) + QStringLiteral("\" y=\"") +
                                     V(3) + u'"'))
            << defs[1].toStdString();
        EXPECT_TRUE(defs[1].contains(QStringLiteral("translate(") + V(2) + QStringLiteral(", ") +
                                     V(3) + u')'))
            << defs[1].toStdString();
    }
}

} // namespace
