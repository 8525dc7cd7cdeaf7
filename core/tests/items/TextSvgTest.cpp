// SVG of the text kinds: the exact element texts, escaping of texts and font names, and the
// documents drawn by rsvg-convert for every angle and alignment.

#include "core/foundation/ExSVG.h"
#include "core/foundation/Placement.h"
#include "core/tests/items/ItemsFixture.h"
#include "core/tests/items/SvgText.h"
#include "core/tests/svg_common/SvgCheck.h"

namespace kvt::test {
namespace {

const QString kBlackFill = TExSVG::GetFillColor(0xFF000000u, true);

QByteArray Document(const QStringList& aBody) {
    return SvgDocument(aBody.join(u'\n'), TViewMM{0, 0, 100, 100});
}

TEST_F(ItemsTest, TextElementText) {
    auto* t = static_cast<TText*>(doc->AddBaseText(20000, 30000));
    t->SetText(QStringLiteral("A<&B"));
    t->SetID(QStringLiteral("my text"));
    EXPECT_EQ(SvgOf(t, true).join(u'|'),
              "<text id=\"mytext\"  x=\"" + V(20) + "\" y=\"" + V(30) +
                  "\" font-family=\"Arial\" font-size=\"" + V(10) + "\" " + kBlackFill +
                  " xml:space=\"preserve\" text-anchor=\"start\" "
                  "alignment-baseline=\"text-before-edge\"  transform=\"scale(" +
                  TExSVG::GetVal(1.0f, 1.0f, svCurrentUnit) + ", 1)\">A&lt;&amp;B</text>");

    // Turned, scaled, padded and framed: the frame first, x divided by the scale.
    t->SetPaddingX(1);
    t->SetPaddingY(2);
    t->SetScaleX(2.0f);
    t->SetAngle(ag90);
    t->SetPenWidth(0.5f);
    t->SetMeasured(20000, 10000);
    t->SetBaseRadio(1500);
    const QStringList body = SvgOf(t);
    ASSERT_EQ(body.size(), 2);
    EXPECT_TRUE(body[0].startsWith(QStringLiteral("<rect x=\""))) << body[0].toStdString();
    EXPECT_TRUE(body[0].contains(QStringLiteral(" rx=\"1.5\" ") + " fill=\"none\" "))
        << body[0].toStdString();
    float offX = 0, offY = 0;
    AdjustPos(1.0f, 2.0f, haLeft, vaTop, ag90, offX, offY);
    const float xa = 20 + offX, ya = 30 + offY;
    EXPECT_TRUE(body[1].contains(" x=\"" + V(xa / 2.0f) + "\" y=\"" + V(ya) + "\""))
        << body[1].toStdString();
    EXPECT_TRUE(body[1].contains(" transform=\"rotate(-90 " + V(xa) + " " + V(ya) + ") scale(" +
                                 TExSVG::GetVal(2.0f, 1.0f, svCurrentUnit) + ", 1)\">"))
        << body[1].toStdString();
    t->SetPenWidth(0);
    EXPECT_EQ(SvgOf(t).size(), 1) << "no frame without pen or fill";
}

TEST_F(ItemsTest, FontNamesCannotBreakTheDocument) {
    auto* t = static_cast<TText*>(doc->AddBaseText(20000, 30000));
    t->SetText(QStringLiteral("x"));
    t->SetFontName(QStringLiteral("Evil\" onload=\"alert(1)\" <b"));
    auto* a = static_cast<TArrowLine*>(doc->AddBaseArrowLine(10000, 50000, 80000, 50000));
    a->SetText(QStringLiteral("a < b & c"));
    a->SetFontName(t->GetFontName());
    auto* p = static_cast<TPara*>(doc->AddBaseParagraph(10000, 60000, 90000, 90000));
    p->SetFontName(t->GetFontName());
    p->SetText(QStringLiteral("x < y"));
    doc->CalcPending();
    QStringList body;
    for (TVLRBaseItem* item : {static_cast<TVLRBaseItem*>(t), static_cast<TVLRBaseItem*>(a),
                               static_cast<TVLRBaseItem*>(p)})
        body += SvgOf(item);
    const QByteArray svg = Document(body);
    EXPECT_EQ(XmlLintErrors(svg), QString()) << svg.toStdString();
    EXPECT_FALSE(svg.contains("onload=\"")) << "the name stays inside its attribute";
    EXPECT_TRUE(svg.contains(">a &lt; b &amp; c</text>"));
}

// A text of four wide letters at (50, 50) mm: its ink lies on the side of the anchor that the
// horizontal alignment and the angle give, along the reading direction. Every angle meets
// every horizontal alignment; the vertical ones take turns.
TEST_F(ItemsTest, EveryAngleAndAlignmentRenders) {
    for (TKVTAngle angle : {ag0, ag90, ag180, ag270})
        for (TKVTHorzAlign horz : {haLeft, haCenter, haRight}) {
            const auto vert = static_cast<TKVTVertAlign>((int(angle) + int(horz)) % 3);
            TItemsTestLabel local;
            auto* t = static_cast<TText*>(local.AddBaseText(50000, 50000));
            t->SetText(QStringLiteral("MMMM"));
            t->SetAngle(angle);
            t->SetHorzAlign(horz);
            t->SetVertAlign(vert);
            local.CalcPending();
            const std::string what =
                std::to_string(angle) + "/" + std::to_string(horz) + "/" + std::to_string(vert);
            const QByteArray svg = Document(SvgOf(t));
            ASSERT_EQ(XmlLintErrors(svg), QString()) << what;
            QString error;
            const QImage image = RenderSvg(svg, 4.0, &error);
            ASSERT_FALSE(image.isNull()) << error.toStdString();
            const QRect ink = InkBounds(image);
            ASSERT_FALSE(ink.isEmpty()) << what;
            // Along the reading direction, in pixels from the anchor (200, 200).
            const bool across = angle == ag90 || angle == ag270;
            const int lo = across ? ink.top() : ink.left();
            const int hi = across ? ink.bottom() : ink.right();
            // The end where the text starts: left for ag0, bottom for ag90, right for ag180,
            // top for ag270.
            const bool startsLow = angle == ag0 || angle == ag270;
            const bool atStart = horz == haLeft;
            const bool atEnd = horz == haRight;
            if ((atStart && startsLow) || (atEnd && !startsLow))
                EXPECT_GE(lo, 200 - 4) << what;
            else if (atStart || atEnd)
                EXPECT_LE(hi, 200 + 4) << what;
            else
                EXPECT_TRUE(lo < 200 && hi > 200) << what;
        }
}

TEST_F(ItemsTest, ArrowLineElements) {
    auto* a = static_cast<TArrowLine*>(doc->AddBaseArrowLine(10000, 20000, 70000, 20000));
    a->SetToType(ttFillArrow);
    QStringList body = SvgOf(a);
    ASSERT_EQ(body.size(), 2) << "a line and a marker, no label";
    EXPECT_TRUE(
        body[0].startsWith("<line x1=\"" + V(10) + "\" y1=\"" + V(20) + "\" x2=\"" + V(70) + "\""));

    a->SetText(QStringLiteral("Label"));
    a->SetBold(true);
    a->SetTextPos(tpMiddleRemove);
    doc->CalcPending();
    body = SvgOf(a);
    ASSERT_EQ(body.size(), 4) << body.join(u'\n').toStdString();
    EXPECT_TRUE(body[0].contains(" x2=\"" + V(a->GetPointMMX(3)) + "\""));
    EXPECT_TRUE(body[1].startsWith("<line x1=\"" + V(a->GetPointMMX(4)) + "\""));
    EXPECT_LT(a->GetPointMMX(3), a->GetPointMMX(4));
    EXPECT_EQ(body[3], "<text x=\"" + V(40) + "\" y=\"" + V(20) +
                           "\" font-family=\"Arial\" font-weight=\"bold\" font-size=\"" + V(3.5f) +
                           "\" " + kBlackFill +
                           " xml:space=\"preserve\"  text-anchor=\"middle\" "
                           "alignment-baseline=\"central\"  transform=\"rotate(" +
                           TExSVG::GetDegAngle(a->AngleText()) + " " + V(40) + " " + V(20) +
                           ")\">Label</text>");
    a->SetTextPos(tpAbove);
    a->SetPenWidth(0.5f);
    doc->CalcPending();
    body = SvgOf(a);
    EXPECT_EQ(body.size(), 3);
    EXPECT_TRUE(body[2].contains("alignment-baseline=\"text-after-edge\" "));

    const QByteArray svg = Document(body);
    EXPECT_EQ(XmlLintErrors(svg), QString());
    QString error;
    const QImage image = RenderSvg(svg, 4.0, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_TRUE(IsInk(image, 4 * 25, 4 * 20));
    const QRect ink = InkBounds(image);
    EXPECT_LT(ink.top(), 4 * 20 - 4) << "the label sits above the line";
}

TEST_F(ItemsTest, ParagraphLines) {
    auto* p = static_cast<TPara*>(doc->AddBaseParagraph(10000, 10000, 90000, 60000));
    p->SetFilled(false); // no frame
    p->SetText(QStringLiteral("first\r\nsecond <&>"));
    doc->CalcPending();
    QStringList body = SvgOf(p);
    ASSERT_EQ(body.size(), 2);
    EXPECT_EQ(body[0], "<text x=\"" + V(10) + "\" y=\"" + V(10 + 8) +
                           "\" font-family=\"Arial\" font-size=\"" + V(10) + "\" " + kBlackFill +
                           " xml:space=\"preserve\">first</text>");
    EXPECT_TRUE(body[1].endsWith(">second &lt;&amp;&gt;</text>"));

    // At ag90 each line turns about its own position.
    p->SetAngle(ag90);
    doc->CalcPending();
    body = SvgOf(p);
    ASSERT_EQ(body.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const float x = 10 + p->TxtPoints()[i].bY / 1000.0f + 8, y = 60 - 0.0f;
        EXPECT_TRUE(body[i].startsWith("<text x=\"" + V(x) + "\" y=\"" + V(y) + "\""))
            << body[i].toStdString();
        EXPECT_TRUE(body[i].contains(" transform=\"rotate(-90 " + V(x) + " " + V(y) + ")\""))
            << body[i].toStdString();
    }
    const QByteArray svg = Document(body);
    EXPECT_EQ(XmlLintErrors(svg), QString());
    QString error;
    ASSERT_FALSE(RenderSvg(svg, 4.0, &error).isNull()) << error.toStdString();
}

TEST_F(ItemsTest, ParagraphListingMode) {
    const struct {
        const char* id;
        bool listing;
    } cases[] = {{"pascal1", true}, {"src-pascal", true}, {"Pascal1", false}};
    for (const auto& c : cases) {
        TItemsTestLabel local;
        auto* p = static_cast<TPara*>(local.AddBaseParagraph(10000, 10000, 90000, 60000));
        p->SetID(QString::fromLatin1(c.id));
        p->SetFilled(false);
        p->SetText(QStringLiteral("begin x\n  // note\nplain"));
        local.CalcPending();
        const QStringList body = SvgOf(p);
        ASSERT_EQ(body.size(), 3);
        const QString bold = QStringLiteral("<tspan font-weight=\"bold\">begin</tspan> x");
        EXPECT_EQ(body[0].contains(bold), c.listing) << c.id;
        EXPECT_EQ(body[1].contains(TExSVG::GetFillColor(0xFF008000u, true)), c.listing) << c.id;
        EXPECT_FALSE(body[2].contains(TExSVG::GetFillColor(0xFF008000u, true))) << c.id;
        EXPECT_EQ(XmlLintErrors(Document(body)), QString()) << c.id;
    }
}

} // namespace
} // namespace kvt::test
