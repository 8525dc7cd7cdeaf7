// The barcode and terminator groups of the SVG output, compared with element texts written by
// hand from the placement rules, blanks included.
#include "FakeBarcode.h"
#include "core/foundation/ExSVG.h"

#include <gtest/gtest.h>
#include <tuple>

namespace kvt {
namespace {

using test::TFakeBarcode;

using test::kBlack;

QString Svg(TFakeBarcode& code, const QByteArray& text, const QByteArray& pattern, float x, float y,
            int32_t length = 30000, int32_t scale = 1, double fontScale = 1.0) {
    return TExSVG::Barcode(code, kBlack, length, scale, text, pattern, 1.0f, x, y, code.padX,
                           code.padY, fontScale, svCurrentUnit);
}

TEST(ExSVGBarcode, BarsSpacesAndGuardBars) {
    TFakeBarcode code;
    code.fontHeight = 4; // guard bars reach 0.75 x 4 = 3 below the bars
    EXPECT_EQ(Svg(code, "", "95N", 0, 0),
              "<rect x=\"0\" y=\"0\" width=\"0.33\" height=\"13\"  fill=\"#000000\"/>"
              "<rect x=\"0.66\" y=\"0\" width=\"0.33\" height=\"10\"  fill=\"#000000\"/>");
    // A short bar covers the lower 40 %.
    EXPECT_EQ(Svg(code, "", "A", 0, 0),
              "<rect x=\"0\" y=\"6\" width=\"0.33\" height=\"4\"  fill=\"#000000\"/>");
    // Nothing at all without bars and text.
    EXPECT_EQ(Svg(code, "123", "", 0, 0), "");
    EXPECT_EQ(Svg(code, "", "1524e", 0, 0), "");
}

TEST(ExSVGBarcode, WidthClassesUseModuleAndRatio) {
    TFakeBarcode code;
    code.barWidth = 1;
    code.factor = 2.5f;
    EXPECT_EQ(Svg(code, "", "NMDTWF", 0, 0),
              "<rect x=\"0\" y=\"0\" width=\"1\" height=\"10\"  fill=\"#000000\"/>"
              "<rect x=\"1\" y=\"0\" width=\"2.50\" height=\"10\"  fill=\"#000000\"/>"
              "<rect x=\"3.50\" y=\"0\" width=\"2\" height=\"10\"  fill=\"#000000\"/>"
              "<rect x=\"5.50\" y=\"0\" width=\"3\" height=\"10\"  fill=\"#000000\"/>"
              "<rect x=\"8.50\" y=\"0\" width=\"4\" height=\"10\"  fill=\"#000000\"/>"
              "<rect x=\"12.50\" y=\"0\" width=\"1.50\" height=\"10\"  fill=\"#000000\"/>");
}

TEST(ExSVGBarcode, StartFollowsAlignmentAndPadding) {
    TFakeBarcode code;
    code.padX = 2;
    code.padY = 1;
    const struct {
        TKVTHorzAlign align;
        const char* expected;
    } cases[] = {
        {haLeft, "<rect x=\"52\" y=\"1\" width=\"0.33\" height=\"10\"  fill=\"#000000\"/>"},
        {haCenter, "<rect x=\"37\" y=\"1\" width=\"0.33\" height=\"10\"  fill=\"#000000\"/>"},
        {haRight, "<rect x=\"22\" y=\"1\" width=\"0.33\" height=\"10\"  fill=\"#000000\"/>"},
        {haJustify, "<rect x=\"52\" y=\"1\" width=\"0.33\" height=\"10\"  fill=\"#000000\"/>"},
    };
    for (const auto& c : cases) {
        code.align = c.align;
        EXPECT_EQ(Svg(code, "", "N", 50, 0, 30000), c.expected) << int(c.align);
    }
    // The extent is Length / (1000 x Scale): 60000 at scale 2 is 30 mm as well.
    code.align = haRight;
    EXPECT_EQ(Svg(code, "", "N", 50, 0, 60000, 2), cases[2].expected);
}

TEST(ExSVGBarcode, BarsTurnAboutTheStartPoint) {
    TFakeBarcode code;
    code.barWidth = 1;
    const struct {
        TKVTAngle angle;
        const char* expected;
    } cases[] = {
        {ag0, "<rect x=\"0\" y=\"0\" width=\"1\" height=\"10\"  fill=\"#000000\"/>"
              "<rect x=\"2\" y=\"0\" width=\"2\" height=\"10\"  fill=\"#000000\"/>"},
        {ag90, "<rect x=\"0\" y=\"-1\" width=\"10\" height=\"1\"  fill=\"#000000\"/>"
               "<rect x=\"0\" y=\"-4\" width=\"10\" height=\"2\"  fill=\"#000000\"/>"},
        {ag180, "<rect x=\"-1\" y=\"-10\" width=\"1\" height=\"10\"  fill=\"#000000\"/>"
                "<rect x=\"-4\" y=\"-10\" width=\"2\" height=\"10\"  fill=\"#000000\"/>"},
        {ag270, "<rect x=\"-10\" y=\"0\" width=\"10\" height=\"1\"  fill=\"#000000\"/>"
                "<rect x=\"-10\" y=\"2\" width=\"10\" height=\"2\"  fill=\"#000000\"/>"},
    };
    for (const auto& c : cases) {
        code.angle = c.angle;
        EXPECT_EQ(Svg(code, "", "N1D", 0, 0), c.expected) << int(c.angle);
    }
}

TEST(ExSVGBarcode, Ean13TextsInOrder) {
    TFakeBarcode code;
    code.barWidth = 0.5f;
    code.barType = btEAN13;
    code.showNumber = true;
    code.fontName = QStringLiteral("OCR-B");
    code.padX = 2;
    code.padY = 1;
    // Spaces only: the offsets are 15 and 44 modules, and no bar is written. The baseline is
    // one ascent (0.905 x 3) below the bars' lower edge at 31.
    const QByteArray spaces(59, '1');
    EXPECT_EQ(
        Svg(code, "4006381333931", spaces, 10, 20),
        "<text x=\"12\" y=\"33.72\" font-family=\"OCR-B\" font-size=\"3\"  fill=\"#000000\" "
        "text-anchor=\"end\"  xml:space=\"preserve\">4</text>"
        "<text x=\"19.50\" y=\"33.72\" font-family=\"OCR-B\" font-size=\"3\"  fill=\"#000000\" "
        "text-anchor=\"middle\"  xml:space=\"preserve\">006381</text>"
        "<text x=\"34\" y=\"33.72\" font-family=\"OCR-B\" font-size=\"3\"  fill=\"#000000\" "
        "text-anchor=\"middle\"  xml:space=\"preserve\">333931</text>");
}

TEST(ExSVGBarcode, OtherSymbologiesWriteOneCentredText) {
    TFakeBarcode code;
    code.showNumber = true;
    code.align = haCenter;
    code.fontHeight = 2;
    // E = 40000 / (1000 x 2) = 20; the text sits at tx + E / 2, that is at X; size 2 x 1.5,
    // so the baseline lies 0.905 x 3 below the bars.
    EXPECT_EQ(Svg(code, "Hi", "", 30, 5, 40000, 2, 1.5),
              "<text x=\"30\" y=\"17.72\" font-family=\"Arial\" font-size=\"3\"  "
              "fill=\"#000000\" text-anchor=\"middle\"  xml:space=\"preserve\">Hi</text>");
}

TEST(ExSVGBarcode, TurnedCodesTurnTheirTexts) {
    TFakeBarcode code;
    code.barWidth = 0.5f;
    code.showNumber = true;
    code.angle = ag90;
    code.barType = btCODE39;
    EXPECT_EQ(Svg(code, "A", "N", 10, 50, 5000),
              "<rect x=\"10\" y=\"49.50\" width=\"10\" height=\"0.50\"  fill=\"#000000\"/>"
              "<text x=\"12.50\" y=\"62.72\" font-family=\"Arial\" font-size=\"3\"  "
              "fill=\"#000000\" text-anchor=\"middle\"  "
              "transform=\"rotate(-90 10 50) \" xml:space=\"preserve\">A</text>");

    // UPC-E at 180 degrees: a text anchored at its start carries the turning and no anchor.
    code.barWidth = 1;
    code.angle = ag180;
    code.barType = btUPCE0;
    const QString prefix =
        QStringLiteral(" y=\"62.72\" font-family=\"Arial\" font-size=\"3\"  fill=\"#000000\"");
    EXPECT_EQ(Svg(code, "01234565", QByteArray(33, '1'), 100, 50),
              "<text x=\"100\"" + prefix +
                  " text-anchor=\"end\"  "
                  "transform=\"rotate(-180 100 50) \" xml:space=\"preserve\">0</text>"
                  "<text x=\"115\"" +
                  prefix +
                  " text-anchor=\"middle\"  "
                  "transform=\"rotate(-180 100 50) \" xml:space=\"preserve\">123456</text>"
                  "<text x=\"133\"" +
                  prefix + " transform=\"rotate(-180 100 50) \" xml:space=\"preserve\">5</text>");

    code.angle = ag270;
    code.barType = btCODE39;
    EXPECT_TRUE(Svg(code, "A", "", 10, 50, 5000).contains("transform=\"rotate(-270 10 50) \""));
}

TEST(ExSVGBarcode, TextsAndFontNamesAreEscaped) {
    TFakeBarcode code;
    code.showNumber = true;
    code.fontName = QStringLiteral("A\"B<C>&");
    // Windows-1252 bytes: 0xE9 is e-acute.
    const QString svg = Svg(code, QByteArray("a<b&\"c\xE9"), "", 0, 0);
    EXPECT_TRUE(svg.contains("font-family=\"A&quot;B&lt;C&gt;&amp;\"")) << svg.toStdString();
    EXPECT_TRUE(svg.contains(QString::fromUtf8(">a&lt;b&amp;&quot;c\xC3\xA9</text>")))
        << svg.toStdString();
}

// ---------------------------------------------------------------------------------------------
// Terminators.

QString Term(TKVTTermType term, float x2 = 0, float y2 = 10, float size = 3,
             bool angleGiven = false) {
    return TExSVG::DrawTerm(term, svCurrentUnit, 10, 10, x2, y2, 0.26f, 1.0f, size, kBlack,
                            0x80FF0000u, 8, angleGiven);
}

const QString kStroke = QStringLiteral("  stroke=\"#000000\" stroke-width=\"0.3\"/>");
const QString kFill = QStringLiteral("  fill=\"#FF0000\" fill-opacity=\"0.5\" ");

TEST(ExSVGDrawTerm, EveryKind) {
    const QString left = "<line x1=\"8.50\" y1=\"8.50\" x2=\"11.50\" y2=\"11.50\"" + kStroke;
    const QString right = "<line x1=\"11.50\" y1=\"8.50\" x2=\"8.50\" y2=\"11.50\"" + kStroke;
    const struct {
        TKVTTermType term;
        QString expected;
    } cases[] = {
        {ttNone, ""},
        {ttCircle, "<circle cx=\"10\" cy=\"10\" r=\"1.50\" fill=\"none\"" + kStroke},
        {ttFillCircle, "<circle cx=\"10\" cy=\"10\" r=\"1.50\"" + kFill + kStroke.mid(1)},
        {ttArrow, "<line x1=\"10\" y1=\"10\" x2=\"7.23\" y2=\"11.15\"" + kStroke + "\r\n" +
                      "<line x1=\"10\" y1=\"10\" x2=\"7.23\" y2=\"8.85\"" + kStroke},
        {ttFillArrow, "<polygon points=\"10,10 7.23,11.15 7.23,8.85\"" + kFill + kStroke.mid(1)},
        {ttSquare, "<rect x=\"8.50\" y=\"8.50\" width=\"3\" height=\"3\"  fill=\"none\"" + kStroke},
        {ttFillSquare,
         "<rect x=\"8.50\" y=\"8.50\" width=\"3\" height=\"3\"" + kFill + kStroke.mid(1)},
        {ttRhombus,
         "<polygon points=\"10,8.50 11.50,10 10,11.50 8.50,10\" fill=\"none\"" + kStroke},
        {ttFillRhombus,
         "<polygon points=\"10,8.50 11.50,10 10,11.50 8.50,10\"" + kFill + kStroke.mid(1)},
        {ttLeftDia, left},
        {ttRightDia, right},
        {ttCross, left + "\r\n" + right},
        {static_cast<TKVTTermType>(ttCross + 1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Term(c.term), c.expected) << int(c.term);
}

TEST(ExSVGDrawTerm, ArrowWingsUseTheSizeAsGiven) {
    // 2.5 mm wings stay 2.5 mm long: 10 - 2.5 cos 22.5 deg = 7.69.
    EXPECT_EQ(Term(ttArrow, 0, 10, 2.5f),
              "<line x1=\"10\" y1=\"10\" x2=\"7.69\" y2=\"10.96\"" + kStroke + "\r\n" +
                  "<line x1=\"10\" y1=\"10\" x2=\"7.69\" y2=\"9.04\"" + kStroke);
    // The direction given as an angle gives the same wings as the line it stands for.
    EXPECT_EQ(Term(ttArrow, 0, 99, 3, true), Term(ttArrow, 0, 10, 3));
    EXPECT_EQ(Term(ttFillArrow, 0, 99, 3, true), Term(ttFillArrow, 0, 10, 3));
    // A line arriving from below (y grows downwards) points the arrow upwards.
    EXPECT_EQ(Term(ttFillArrow, 10, 20, 3),
              "<polygon points=\"10,10 11.15,12.77 8.85,12.77\"" + kFill + kStroke.mid(1));
}

TEST(ExSVGDrawTerm, CentredShapesIgnoreTheDirection) {
    for (TKVTTermType term : {ttCircle, ttFillCircle, ttSquare, ttFillSquare, ttRhombus,
                              ttFillRhombus, ttLeftDia, ttRightDia, ttCross}) {
        const QString reference = Term(term);
        for (const auto& [x2, y2, given] : {std::tuple{20.0f, 10.0f, false},
                                            {10.0f, -5.0f, false},
                                            {3.0f, 17.0f, false},
                                            {1.2f, 0.0f, true}})
            EXPECT_EQ(Term(term, x2, y2, 3, given), reference) << int(term);
    }
}

} // namespace
} // namespace kvt
