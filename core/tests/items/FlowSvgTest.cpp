// SVG of the flowchart shape: the exact element texts, the text lines, the units and scale it
// writes in, and every outline drawn by rsvg-convert.

#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/tests/items/ItemsFixture.h"
#include "core/tests/items/SvgText.h"
#include "core/tests/svg_common/SvgCheck.h"

namespace kvt::test {
namespace {

const QString kFillWhite = TExSVG::GetFillColor(0xFFFFFFFFu, true);
const QString kEnd = QStringLiteral(" stroke-width=\"") + kPen + QStringLiteral("\"/>");

// Stands in for a front end's measuring: every line ends at a line feed and keeps its
// carriage return, lines are 1.2 font heights apart from the paddings, the ascent is 0.8.
void FakeLayout(TFlow* f) {
    f->OnCalcValues = [f](int16_t) {
        const int32_t h = f->BaseFontHeight();
        f->SetMetrics(h * 8 / 10, h * 2 / 10, h / 10, h, 1.0);
        TxtLines lines;
        const QString text = f->Text();
        int32_t start = 0;
        int64_t y = f->GetBasePadY();
        while (start < text.size()) {
            int32_t next = static_cast<int32_t>(text.indexOf(u'\n', start));
            if (next < 0) next = static_cast<int32_t>(text.size());
            lines.push_back({start + 1, next - start, f->GetBasePadX(), y});
            y += static_cast<int64_t>(h * 1.2 * f->Interline());
            start = next + 1;
        }
        f->SetTxtPoints(lines);
    };
}

TEST_F(ItemsTest, FlowExactElements) {
    auto* decision = Flow(*doc, ftDecision, 10 * mm, 20 * mm, 26 * mm, 28 * mm);
    EXPECT_EQ(SvgOf(decision).join(u'|'),
              "<polygon points=\"18,20 26,24 18,28 10,24\" " + kFillWhite + " " + kStroke + kEnd);

    auto* process = Flow(*doc, ftProcess, 0, 0, 16 * mm, 8 * mm);
    process->SetFilled(false);
    const QString box = "<rect x=\"" + V(0) + "\" y=\"" + V(0) + "\" width=\"" + V(16) +
                        "\" height=\"" + V(8) + "\" ";
    EXPECT_EQ(SvgOf(process).join(u'|'), box + " fill=\"none\"  " + kStroke + kEnd);
    process->SetFlowType(ftTerminator);
    EXPECT_EQ(SvgOf(process).join(u'|'),
              box + " rx=\"" + V(4) + "\"  fill=\"none\"  " + kStroke + kEnd);

    process->SetFlowType(ftDocument);
    process->SetID(QStringLiteral("my doc"));
    EXPECT_EQ(SvgOf(process, true).join(u'|'),
              "<path id=\"mydoc\"  d=\"M0,8 Q4 " + V(8 + 8.0 / 6) + " 8 8 Q12 " + V(8 - 8.0 / 6) +
                  " 16 8 L16 0 L0 0 L0 8 Z\"   fill=\"none\"  " + kStroke + kEnd);

    process->SetFlowType(ftMultiDocument);
    const QStringList multi = SvgOf(process, true);
    ASSERT_EQ(multi.size(), 3);
    EXPECT_TRUE(multi[0].startsWith("<polygon points=\"")) << multi[0].toStdString();
    EXPECT_TRUE(multi[1].startsWith("<polygon points=\""));
    EXPECT_TRUE(multi[2].startsWith("<path id=\"mydoc\" "));
    EXPECT_EQ(multi.join(u'|').count(QStringLiteral("id=")), 1);

    process->SetFlowType(ftPredefined);
    process->SetFilled(true);
    const QStringList predefined = SvgOf(process, true);
    ASSERT_EQ(predefined.size(), 3);
    EXPECT_TRUE(predefined[0].startsWith("<rect id=\"mydoc\" "));
    const double x = 16.0 / 15;
    EXPECT_EQ(predefined[1],
              "<line x1=\"" + V(x) + "\" y1=\"0\" x2=\"" + V(x) + "\" y2=\"8\" " + kStroke + kEnd);
    EXPECT_EQ(predefined[2], "<line x1=\"" + V(14 * x) + "\" y1=\"0\" x2=\"" + V(14 * x) +
                                 "\" y2=\"8\" " + kStroke + kEnd);

    process->SetFlowType(ftStep);
    const QString step = SvgOf(process)[0];
    const QString points = step.section(u'"', 1, 1);
    const QStringList vertices = points.split(u' ');
    ASSERT_EQ(vertices.size(), 7);
    EXPECT_EQ(vertices.front(), vertices.back());

    process->SetFlowType(ftEllipse);
    EXPECT_EQ(SvgOf(process)[0],
              "<ellipse cx=\"8\" cy=\"4\" rx=\"8\" ry=\"4\" " + kFillWhite + " " + kStroke + kEnd);

    // One element per outline kind, as the shapes are listed.
    const std::vector<std::pair<TKVTFlowType, QString>> forms = {
        {ftDatabase, "<path"},       {ftManualInput, "<polygon"}, {ftManualOperation, "<polygon"},
        {ftPreparation, "<polygon"}, {ftStart, "<path"},          {ftEnd, "<path"},
        {ftData, "<polygon"}};
    for (const auto& [type, element] : forms) {
        process->SetFlowType(type);
        const QStringList lines = SvgOf(process);
        ASSERT_EQ(lines.size(), 1) << type;
        EXPECT_TRUE(lines[0].startsWith(element + u' ')) << type;
    }
}

TEST_F(ItemsTest, FlowTextLinesWithoutCarriageReturns) {
    auto* f = Flow(*doc, ftProcess, 10 * mm, 20 * mm, 50 * mm, 40 * mm);
    FakeLayout(f);
    f->SetText(QStringLiteral("Hello\r\nWorld"));
    doc->CalcPending();
    ASSERT_EQ(f->TxtPoints().size(), 2u);
    const QStringList lines = SvgOf(f);
    ASSERT_EQ(lines.size(), 3);
    const QString style = "\" font-family=\"Arial\" font-size=\"" + V(5) + "\" " +
                          TExSVG::GetFillColor(0xFF000000u, true) + " xml:space=\"preserve\">";
    EXPECT_EQ(lines[1], "<text x=\"10\" y=\"" + V(24) + style + "Hello</text>");
    EXPECT_EQ(lines[2], "<text x=\"10\" y=\"" + V(30) + style + "World</text>");

    // The font name is escaped; the size follows the measured ratio.
    f->SetFontName(QStringLiteral("A\"B<C"));
    doc->CalcPending();
    f->SetMetrics(4000, 1000, 500, 5000, 2.5);
    const QString first = SvgOf(f)[1];
    EXPECT_TRUE(first.contains("font-family=\"A&quot;B&lt;C\"")) << first.toStdString();
    EXPECT_TRUE(first.contains("font-size=\"" + V(12.5) + "\"")) << first.toStdString();

    // Ranges a record may hold beyond the text are clamped.
    f->SetTxtPoints({{-3, 5, 0, 0}, {9, 100, 0, 0}, {40, 2, 0, 0}});
    const QStringList clamped = SvgOf(f);
    ASSERT_EQ(clamped.size(), 4);
    EXPECT_TRUE(clamped[1].endsWith(">Hello</text>")) << clamped[1].toStdString();
    EXPECT_TRUE(clamped[2].endsWith(">orld</text>")) << clamped[2].toStdString();
    EXPECT_TRUE(clamped[3].endsWith("></text>")) << clamped[3].toStdString();

    // No text, no text elements, whatever the lines say.
    f->OnCalcValues = nullptr;
    f->SetText(QString());
    EXPECT_EQ(SvgOf(f).size(), 1);
}

TEST_F(ItemsTest, FlowSvgIsInMillimetresAtTheDrawingScale) {
    // The reference: a millimetre document at 1:1.
    auto* ref = Flow(*doc, ftDecision, 10 * mm, 20 * mm, 26 * mm, 28 * mm);
    ref->SetPenWidth(0.5f);
    FakeLayout(ref);
    ref->SetText(QStringLiteral("x"));
    doc->CalcPending();
    const QStringList expected = SvgOf(ref);

    // Inches: the same millimetres and pen width.
    TItemsTestLabel inch;
    inch.SetUnits(unINCH);
    auto* f = Flow(inch, ftDecision, 10 * mm, 20 * mm, 26 * mm, 28 * mm);
    f->SetPenWidth(0.5f);
    FakeLayout(f);
    f->SetText(QStringLiteral("x"));
    inch.CalcPending();
    EXPECT_EQ(SvgOf(f), expected);

    // 1:100: the outline lands where the other kinds put it, the text stays on paper size.
    UseDrawScale(100);
    auto* scaled = Flow(*doc, ftDecision, 1000 * mm, 2000 * mm, 2600 * mm, 2800 * mm);
    scaled->SetPenWidth(0.5f);
    FakeLayout(scaled);
    scaled->SetText(QStringLiteral("x"));
    doc->CalcPending();
    auto* rect = doc->AddBaseRectangle(1000 * mm, 2000 * mm, 1600 * mm, 800 * mm);
    const QStringList lines = SvgOf(scaled);
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(SvgOf(rect)[0].contains(" x=\"10\" y=\"20\" width=\"16\" height=\"8\""));
}

TEST_F(ItemsTest, EveryFlowOutlineRendersFilled) {
    // Each shape 30 x 20 mm in a cell of 40 x 30 mm; probes as fractions of the shape.
    struct TCase {
        TKVTFlowType type;
        double outX, outY; // inside the box but outside the outline (or beside the box)
    };
    const std::vector<TCase> cases = {
        {ftTerminator, 0.02, 0.05}, {ftProcess, -0.1, 0.5},
        {ftDocument, 0.75, 0.97},   {ftMultiDocument, 0.02, 0.02},
        {ftDecision, 0.1, 0.1},     {ftData, 0.02, 0.1},
        {ftDatabase, 0.02, 0.015},  {ftPredefined, -0.1, 0.5},
        {ftManualInput, 0.1, 0.04}, {ftManualOperation, 0.04, 0.95},
        {ftPreparation, 0.05, 0.1}, {ftEllipse, 0.06, 0.06},
        {ftStart, 0.97, 0.1},       {ftStep, 0.05, 0.5},
        {ftEnd, 0.05, 0.5},
    };
    QString fragment;
    for (size_t i = 0; i < cases.size(); ++i) {
        const int64_t x = static_cast<int64_t>(i % 4) * 40 * mm + 5 * mm;
        const int64_t y = static_cast<int64_t>(i / 4) * 30 * mm + 5 * mm;
        auto* f = Flow(*doc, cases[i].type, x, y, x + 30 * mm, y + 20 * mm);
        f->SetBackColor(0xFF000000u);
        f->SetPenWidth(0.0f);
        f->SetID(QStringLiteral("shape %1").arg(i));
        fragment += SvgOf(f, true).join(u'\n') + u'\n';
    }
    const QByteArray svg = SvgDocument(fragment, TViewMM{0, 0, 160, 120});
    EXPECT_EQ(XmlLintErrors(svg), QString()) << svg.toStdString();
    QString error;
    const double px = 4.0;
    const QImage image = RenderSvg(svg, px, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    for (size_t i = 0; i < cases.size(); ++i) {
        const double x = static_cast<double>(i % 4) * 40 + 5;
        const double y = static_cast<double>(i / 4) * 30 + 5;
        const auto probe = [&](double fx, double fy) {
            return IsInk(image, static_cast<int>((x + fx * 30) * px),
                         static_cast<int>((y + fy * 20) * px));
        };
        EXPECT_TRUE(probe(0.5, 0.6)) << "inside shape " << cases[i].type;
        EXPECT_FALSE(probe(cases[i].outX, cases[i].outY)) << "outside shape " << cases[i].type;
    }
}

} // namespace
} // namespace kvt::test
