// The SVG groups read back by real tools: every barcode fragment is well-formed for xmllint,
// drawn by rsvg-convert and decoded by zxing-cpp to its input, at every angle, with and
// without its text; every terminator draws its ink around the tip.
#include "FakeBarcode.h"
#include "core/barcodes/Barcode1D.h"
#include "core/foundation/ExSVG.h"
#include "core/rtl/Rounding.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::TFakeBarcode;
using ZXing::BarcodeFormat;

using test::kBlack;
constexpr double kPxPerMM = 10;
constexpr float kModule = 0.4f; // 4 pixels
constexpr float kQuietMM = 12;

struct ScanCase {
    const char* name;
    QByteArray text;
    TKVTBarType type;
    bool check;
    BarcodeFormat format;
    QByteArray expected;
};

const ScanCase kScanCases[] = {
    {"EAN-13", "4006381333931", btEAN13, false, BarcodeFormat::EAN13, "4006381333931"},
    {"EAN-8", "9638507", btEAN8, true, BarcodeFormat::EAN8, "96385074"},
    {"UPC-A", "03600029145", btUPCA, true, BarcodeFormat::UPCA, "036000291452"},
    {"UPC-E", "0123450", btUPCE0, true, BarcodeFormat::UPCE, "01234505"},
    {"Code 128 A", "HELLO WORLD", btCODE128A, false, BarcodeFormat::Code128, "HELLO WORLD"},
    // Markup characters in the data: the text under the bars must not break the SVG.
    {"Code 128 B", "a<b&c>\"d'", btCODE128B, false, BarcodeFormat::Code128, "a<b&c>\"d'"},
    {"Code 128 C", "0123456789", btCODE128C, false, BarcodeFormat::Code128, "0123456789"},
    {"Code 128 auto", "ab123456cd12", btCODE128AUTO, false, BarcodeFormat::Code128, "ab123456cd12"},
    {"Code 39", "CODE-39 TEST", btCODE39, false, BarcodeFormat::Code39, "CODE-39 TEST"},
    {"Code 93", "TEST93", btCODE93, false, BarcodeFormat::Code93, "TEST93"},
    {"Interleaved 2 of 5", "12345670", btINTER_25, false, BarcodeFormat::ITF, "12345670"},
    {"Codabar", "40156-$:/.+", btCODABAR, false, BarcodeFormat::Codabar, "40156-$:/.+"},
};

struct Written {
    QString fragment;
    test::TViewMM view;
};

// The code centred on the middle of its view, which leaves a quiet zone on every side at
// every angle.
Written WriteCode(const ScanCase& c, TKVTAngle angle, bool showText) {
    EXPECT_TRUE(TBarcode::IsValidCode(c.text, c.type, c.check, false)) << c.name;
    const TBarSymbol symbol = TBarcode::Encode(c.text, c.type, c.check, false, showText);
    const QByteArray& prepared = symbol.Text;
    const QByteArray& pattern = symbol.Pattern;
    TFakeBarcode code;
    code.barWidth = kModule;
    code.barHeight = 15;
    code.factor = 3;
    code.align = haCenter;
    code.angle = angle;
    code.fontHeight = 3;
    code.showNumber = showText;
    code.barType = c.type;
    code.fontName = QStringLiteral("DejaVu Sans");
    const int32_t length = TBarcode::BarCodeWidth(pattern, Round(kModule * 1000), 3, true);
    const double extent = length / 1000.0;
    const double side = std::max(extent, 2 * 20.0) + 2 * kQuietMM;
    const auto mid = static_cast<float>(side / 2);
    Written w;
    w.view = {0, 0, side, side};
    w.fragment = TExSVG::Barcode(code, kBlack, length, 1, prepared, pattern, 1.0f, mid, mid, 0, 0,
                                 1.0, svCurrentUnit);
    return w;
}

TEST(ExSVGScan, EverySymbologyAtEveryAngleDecodes) {
    for (const ScanCase& c : kScanCases)
        for (TKVTAngle angle : {ag0, ag90, ag180, ag270})
            for (bool showText : {true, false}) {
                const std::string what = std::string(c.name) + " angle " +
                                         std::to_string(int(angle)) +
                                         (showText ? " text" : " no text");
                const Written w = WriteCode(c, angle, showText);
                const QByteArray svg = test::SvgDocument(w.fragment, w.view);
                ASSERT_EQ(test::XmlLintErrors(svg), QString()) << what << "\n" << svg.toStdString();
                QString error;
                const QImage image = test::RenderSvg(svg, kPxPerMM, &error);
                ASSERT_FALSE(image.isNull()) << what << ": " << error.toStdString();
                ZXing::DecodeHints hints;
                hints.setFormats(c.format);
                hints.setTryHarder(true);
                hints.setTryRotate(true);
                const ZXing::Result r = test::ReadImage(image, hints);
                EXPECT_TRUE(r.isValid()) << what;
                EXPECT_EQ(QByteArray::fromStdString(r.text()), c.expected) << what;
            }
}

TEST(ExSVGScan, HostileTextsAndFontNamesStayWellFormed) {
    TFakeBarcode code;
    code.showNumber = true;
    const QByteArray texts[] = {
        "<script>alert(1)</script>",
        "a&b",
        "\"quoted\" 'single'",
        "]]><!--",
        "\x01\x02\x1F",
        "\x80\x81\x9D\xFF",
        QByteArray("\0nul", 4),
    };
    const QString fonts[] = {QStringLiteral("Arial"), QStringLiteral("A\" onload=\"x"),
                             QStringLiteral("<b>&amp;</b>")};
    for (TKVTBarType type : {btEAN13, btUPCA, btUPCE0, btEAN8, btCODE128B, btCODE39EX})
        for (const QByteArray& text : texts)
            for (const QString& font : fonts) {
                code.barType = type;
                code.fontName = font;
                const QString fragment = TExSVG::Barcode(code, kBlack, 30000, 1, text, "N1N", 1.0f,
                                                         10, 10, 0, 0, 1.0, svCurrentUnit);
                const QByteArray svg = test::SvgDocument(fragment, {});
                EXPECT_EQ(test::XmlLintErrors(svg), QString())
                    << int(type) << " " << text.toStdString() << "\n"
                    << svg.toStdString();
            }
}

// The ink's extent in millimetres, from the rendered image of a view from 0 to 100 mm.
QRectF InkMM(const QString& fragment) {
    const QByteArray svg = test::SvgDocument(fragment, {0, 0, 100, 100});
    EXPECT_EQ(test::XmlLintErrors(svg), QString()) << svg.toStdString();
    const QImage image = test::RenderSvg(svg, kPxPerMM);
    EXPECT_FALSE(image.isNull());
    const QRect px = test::InkBounds(image);
    if (px.isEmpty()) return {};
    return QRectF(px.left() / kPxPerMM, px.top() / kPxPerMM, (px.width()) / kPxPerMM,
                  (px.height()) / kPxPerMM);
}

TEST(ExSVGScan, TerminatorsDrawAroundTheTip) {
    constexpr float size = 5, pen = 0.5f, tip = 50;
    // Pen, caps, antialiasing and whole pixels reach a little beyond the geometry.
    constexpr double slack = pen / 2 + 3 / kPxPerMM;
    for (int t = ttCircle; t <= ttCross; ++t)
        for (const auto& [fromX, fromY] : {std::pair{20.0f, 50.0f}, {50.0f, 90.0f}}) {
            const auto term = static_cast<TKVTTermType>(t);
            const QString fragment = TExSVG::DrawTerm(term, svCurrentUnit, tip, tip, fromX, fromY,
                                                      pen, 1.0f, size, kBlack, kBlack, 8, false);
            const QRectF ink = InkMM(fragment);
            ASSERT_FALSE(ink.isEmpty()) << t;
            EXPECT_GE(ink.left(), tip - size - slack) << t;
            EXPECT_LE(ink.right(), tip + size + slack) << t;
            EXPECT_GE(ink.top(), tip - size - slack) << t;
            EXPECT_LE(ink.bottom(), tip + size + slack) << t;
            if (term == ttArrow || term == ttFillArrow) {
                // The wings open back along the line: from the left they stay left of the tip,
                // from below they stay below it, and they are as long as the size.
                if (fromX < tip) {
                    EXPECT_LE(ink.right(), tip + slack) << t;
                    EXPECT_LE(ink.left(), tip - size * 0.92 + slack) << t;
                } else {
                    EXPECT_GE(ink.top(), tip - slack) << t;
                    EXPECT_GE(ink.bottom(), tip + size * 0.92 - slack) << t;
                }
            }
        }
    EXPECT_TRUE(InkMM(TExSVG::DrawTerm(ttNone, svCurrentUnit, tip, tip, 20, 50, pen, 1.0f, size,
                                       kBlack, kBlack, 8, false))
                    .isEmpty());
}

} // namespace
} // namespace kvt
