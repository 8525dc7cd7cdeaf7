// A drawing of the line and text kinds written in every export mode and read back by
// independent readers: xmllint for well-formedness, python3's xml.etree for every number and
// every text, rsvg-convert for the drawing.

#include "core/foundation/ExSVG.h"
#include "core/tests/items/DimFixture.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <limits>

namespace kvt::test {
namespace {

// Reads an SVG document from standard input; prints one line per fault and fails when there
// is one. Lengths must be plain numbers (a unit suffix allowed), number lists must hold only
// numbers, and the texts are printed so that the caller can compare them decoded.
constexpr char kPythonChecker[] = R"PY(
import re, sys, xml.etree.ElementTree as ET
root = ET.fromstring(sys.stdin.buffer.read())
num = r'-?\d+(\.\d+)?'
single = re.compile('^' + num + '(mm|in|cm)?$')
faults = []
lengths = {'x', 'y', 'x1', 'y1', 'x2', 'y2', 'cx', 'cy', 'r', 'rx', 'width', 'height',
           'font-size', 'stroke-width', 'stroke-opacity', 'fill-opacity'}
for e in root.iter():
    tag = e.tag.split('}')[-1]
    for k, v in e.attrib.items():
        if k in lengths and not single.match(v):
            faults.append('%s %s="%s"' % (tag, k, v))
        if k == 'points' and not re.fullmatch(num + ',' + num + '( ' + num + ',' + num + ')*', v):
            faults.append('%s points="%s"' % (tag, v))
        if k == 'd' and not re.fullmatch(r'M ' + num + ',' + num + ' A ' + num + ',' + num +
                                         r' 0 [01],[01] ' + num + ',' + num, v):
            faults.append('%s d="%s"' % (tag, v))
        if k == 'transform' and not re.fullmatch(
                r'\s*((rotate\(' + num + '( ' + num + ' ' + num + r')?\)|scale\(' + num +
                r', 1\))\s*)+', v):
            faults.append('%s transform="%s"' % (tag, v))
        if k == 'stroke-dasharray' and not re.fullmatch(num + '( ' + num + ')*', v):
            faults.append('%s stroke-dasharray="%s"' % (tag, v))
    if tag == 'text':
        print('TEXT ' + ''.join(e.itertext()))
for f in faults:
    print('FAULT ' + f)
sys.exit(1 if faults else 0)
)PY";

struct TModeCase {
    const char* name;
    TKVTExportSVG mode;
    float factor;
    double userUnitsPerMM; // what one millimetre of the drawing is in the document
};

const TModeCase kModes[] = {
    {"current unit", svCurrentUnit, 1.0f, 1.0},
    {"current unit without suffix", svCurUnitNoMed, 1.0f, 1.0},
    {"factor", svFactor, 2.0f, 2.0},
    {"factor in pixels", svFactorPx, 3.7795f, 3.7795},
};

class LineKindsSvgTest : public ItemsTest {
protected:
    // A technical sheet: dashed lines, polylines with every terminator, arcs, an arrow line
    // with a label, a dimension, texts at every angle, a paragraph and a rich text, with user
    // texts holding markup characters.
    void BuildDrawing() {
        auto* line = doc->AddBaseLine(5000, 5000, 95000, 5000);
        line->SetID(QStringLiteral("base line & <1>"));
        static_cast<TLine*>(line)->SetLineType(ii411);
        const TKVTTermType terms[] = {ttCircle,  ttFillCircle, ttArrow,   ttFillArrow,
                                      ttSquare,  ttFillSquare, ttRhombus, ttFillRhombus,
                                      ttLeftDia, ttRightDia,   ttCross};
        int64_t y = 10000;
        for (TKVTTermType t : terms) {
            const int64_t p[] = {10000, y, 30000, y + 2000, 45000, y};
            auto* poly = static_cast<TPolyLine*>(doc->AddBasePolyLine(p));
            poly->SetFromType(t);
            poly->SetToType(t);
            poly->SetSizeFrom(2.5f);
            poly->SetLineType(ii22);
            y += 4000;
        }
        auto* arc = static_cast<TArc*>(doc->AddBaseArc(70000, 30000, 15000, 0.3f, 2.5f));
        arc->SetFromType(ttFillArrow);
        arc->SetToType(ttArrow);
        auto* arrow = static_cast<TArrowLine*>(doc->AddBaseArrowLine(55000, 60000, 95000, 70000));
        arrow->SetText(QStringLiteral("a<b & \"c\" 'd'"));
        arrow->SetTextPos(tpMiddleRemove);
        arrow->SetToType(ttFillArrow);
        MakeDim(*doc, dmtHorz,
                {{1, {10000, 70000}}, {2, {50000, 70000}}, {3, {10000, 68000}},
                 {4, {50000, 68000}}, {5, {10000, 60000}}, {6, {50000, 60000}},
                 {7, {10000, 58000}}, {8, {50000, 58000}}, {9, {25000, 60000}},
                 {10, {35000, 60000}}});
        const TKVTAngle angles[] = {ag0, ag90, ag180, ag270};
        int64_t x = 10000;
        for (TKVTAngle a : angles) {
            auto* t = static_cast<TText*>(doc->AddBaseText(x, 85000));
            t->SetText(QStringLiteral("Ω <&> \"q\""));
            t->SetAngle(a);
            t->SetHorzAlign(haCenter);
            t->SetVertAlign(vaCenter);
            t->SetPenWidth(0.3f);
            x += 10000;
        }
        auto* para = static_cast<TPara*>(doc->AddBaseParagraph(55000, 75000, 95000, 95000));
        para->SetText(QStringLiteral("first <line>\r\nsecond & \"last\""));
        para->SetID(QStringLiteral("pascal list"));
        auto* rich = static_cast<TRichText*>(doc->AddBaseRichText(5000, 95000, 50000, 99000));
        rich->SetText(QStringLiteral("plain <B>bold</B> <FC:FF0000>red</FC>"));
        doc->CalcPending();
    }

    QByteArray Document(const TModeCase& c) {
        QStringList defs, body;
        for (int32_t i = 1; i <= doc->GetItemsCount(); ++i)
            doc->GetItem(i)->WriteSVG(defs, body, c.mode, c.factor, true);
        const double k = c.userUnitsPerMM;
        return SvgDocument(body.join(u'\n'), TViewMM{0, 0, 100 * k, 100 * k});
    }
};

TEST_F(LineKindsSvgTest, EveryModeReadsBackWithNumbersAndTexts) {
    BuildDrawing();
    for (const TModeCase& c : kModes) {
        const QByteArray svg = Document(c);
        EXPECT_EQ(XmlLintErrors(svg), QString()) << c.name << "\n" << svg.toStdString();
        QByteArray out;
        QString error;
        const bool ok = RunTool(QStringLiteral("python3"),
                                {QStringLiteral("-c"), QString::fromLatin1(kPythonChecker)}, svg,
                                out, error);
        EXPECT_TRUE(ok) << c.name << "\n" << out.toStdString() << error.toStdString();
        const QString texts = QString::fromUtf8(out);
        EXPECT_TRUE(texts.contains(QStringLiteral("TEXT a<b & \"c\" 'd'\n"))) << c.name;
        EXPECT_TRUE(texts.contains(QStringLiteral("TEXT Ω <&> \"q\"\n"))) << c.name;
        EXPECT_TRUE(texts.contains(QStringLiteral("TEXT second & \"last\"\n"))) << c.name;
        EXPECT_TRUE(texts.contains(QStringLiteral("TEXT plain bold red\n"))) << c.name << texts.toStdString();
        const QImage image = RenderSvg(svg, 2.0, &error);
        ASSERT_FALSE(image.isNull()) << c.name << " " << error.toStdString();
        EXPECT_FALSE(InkBounds(image).isEmpty()) << c.name;
    }
}

// The identifier is user text (typed, read from a document, set by a tool) placed in an
// attribute: whatever it holds, the document stays readable.
TEST_F(LineKindsSvgTest, IdentifiersKeepTheDocumentWellFormed) {
    const struct {
        QString id;
        QString attribute;
    } cases[] = {
        {QStringLiteral("part 7"), QStringLiteral(" id=\"part7\" ")},
        {QStringLiteral("q\"<&>'"), QStringLiteral(" id=\"q&quot;&lt;&amp;&gt;'\" ")},
        {QStringLiteral("a") + QChar(0x01) + QStringLiteral("b"), QStringLiteral(" id=\"ab\" ")},
        {QStringLiteral("c") + QChar(0x1B) + QStringLiteral("d") + QChar(0xFFFF),
         QStringLiteral(" id=\"cd\" ")},
        {QStringLiteral("Ω€"), QStringLiteral(" id=\"Ω€\" ")},
    };
    auto* line = static_cast<TLine*>(doc->AddBaseLine(5000, 5000, 95000, 5000));
    for (const auto& c : cases) {
        line->SetID(c.id);
        EXPECT_EQ(line->GetSVGID(true), c.attribute) << c.id.toStdString();
        QStringList defs, body;
        line->WriteSVG(defs, body, svCurrentUnit, 1.0f, true);
        EXPECT_EQ(XmlLintErrors(SvgDocument(body.join(u'\n'), TViewMM{})), QString())
            << c.id.toStdString();
    }
}

// A stored record keeps its horizontal scale as read, also one no setter would allow; the
// text written from it must still place its characters with numbers.
TEST_F(LineKindsSvgTest, StoredTextScaleOutsideItsRangeWritesNumbers) {
    const float marker = 1.234f;
    auto* t = static_cast<TText*>(doc->AddBaseText(20000, 30000));
    t->SetText(QStringLiteral("stored"));
    t->SetScaleX(marker);
    const QByteArray saved = doc->SaveItems();
    const QByteArray markerBytes(reinterpret_cast<const char*>(&marker), 4);
    ASSERT_EQ(saved.count(markerBytes), 1);
    const float stored[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float s : stored) {
        QByteArray bytes = saved;
        bytes.replace(markerBytes, QByteArray(reinterpret_cast<const char*>(&s), 4));
        TItemsTestLabel other;
        other.LoadKinds(bytes);
        auto* back = other.GetItem(other.GetItemsCount());
        for (const TModeCase& c : kModes) {
            QStringList defs, body;
            back->WriteSVG(defs, body, c.mode, c.factor, false);
            const QByteArray svg = SvgDocument(body.join(u'\n'), TViewMM{});
            QByteArray out;
            QString error;
            EXPECT_TRUE(RunTool(QStringLiteral("python3"),
                                {QStringLiteral("-c"), QString::fromLatin1(kPythonChecker)}, svg,
                                out, error))
                << s << " " << c.name << "\n" << out.toStdString() << error.toStdString();
        }
    }
}

} // namespace
} // namespace kvt::test
