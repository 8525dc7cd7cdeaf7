// The poly-text item's SVG: drawn by rsvg-convert at 600 dpi and read back with zxing-cpp as the
// item's code, upright and turned; what an invalid content writes; the text line's markup.

#include "PolyTextFixture.h"
#include "core/tests/barcodes/common/ItemSvgBody.h"
#include "core/tests/barcodes/common/ZXingDecode.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <QRegularExpression>
#include <ZXing/BarcodeFormat.h>
#include <functional>
#include <utility>
#include <vector>

namespace kvt::test {
namespace {

constexpr double kPxPerMM = 600 / 25.4;

// The item's bounds in millimetres with a quiet margin around.
TViewMM ViewAround(const TVLRBaseItem* item) {
    const TKVTRect& r = item->BoundsRect();
    return {r.Left / 1000.0 - 8, r.Top / 1000.0 - 8, r.GetWidth() / 1000.0 + 16,
            r.GetHeight() / 1000.0 + 16};
}

struct TDecodeCase {
    const char* name;
    ZXing::BarcodeFormat format;
    std::function<TPolyText*(PolyTexts&)> make;
    const char* symbologyId; // expected identifier, or nullptr
};

TPolyText* Gs1(PolyTexts& f) {
    TPolyText* p = f.New();
    f.Batch([&] {
        p->SetPolyType(poBarcode);
        p->SetCodeType(btEAN128AUTO);
        const struct {
            const char* ia;
            const char* text;
        } parts[] = {{"01", "09501101530003"}, {"17", "261231"}, {"10", "ABC123"}};
        for (const auto& part : parts) {
            TVLRDataPoly* e = p->AddElement(QString::fromLatin1(part.text), {});
            e->SetIA(QString::fromLatin1(part.ia));
            e->SetAddParenthesis(true);
        }
    });
    return p;
}

TEST_F(PolyTexts, SymbolsReadBackAsTheirCode) {
    const TDecodeCase cases[] = {
        {"EAN-13", ZXing::BarcodeFormat::EAN13,
         [](PolyTexts& f) {
             return f.Make(poBarcode, {u"590123", u"4123457"}, btEAN13);
         },
         nullptr},
        {"Code 128", ZXing::BarcodeFormat::Code128,
         [](PolyTexts& f) {
             return f.Make(poBarcode, {u"Vellora-", u"42ab"}, btCODE128AUTO);
         },
         "]C0"},
        {"GS1-128", ZXing::BarcodeFormat::Code128, Gs1, "]C1"},
        {"QR", ZXing::BarcodeFormat::QRCode,
         [](PolyTexts& f) {
             return f.Make(poQR, {u"https://example.org/?lot=", u"2026 \u00e9\u4e2d"});
         },
         nullptr},
        {"Data Matrix", ZXing::BarcodeFormat::DataMatrix,
         [](PolyTexts& f) {
             return f.Make(poDataMatrix, {u"LOT 2026-12", u" / 0042"});
         },
         nullptr},
    };
    for (const TDecodeCase& c : cases)
        for (TKVTAngle angle : {ag0, ag90}) {
            const std::string what = std::string(c.name) + " angle " + std::to_string(angle);
            TPolyText* p = c.make(*this);
            Batch([&] { p->SetAngle(angle); });
            ASSERT_TRUE(p->IsValid()) << what << " " << p->InvalidReason().toStdString();
            const QByteArray svg = SvgDocument(SvgBody(p), ViewAround(p));
            ASSERT_EQ(XmlLintErrors(svg), QString()) << what;
            QString error;
            const QImage image = RenderSvg(svg, kPxPerMM, &error);
            ASSERT_FALSE(image.isNull()) << what << ": " << error.toStdString();
            ZXing::DecodeHints hints;
            hints.setFormats(c.format);
            hints.setTryHarder(true);
            hints.setTryRotate(true);
            const ZXing::Result r = ReadImage(image, hints);
            ASSERT_TRUE(r.isValid()) << what;
            QString code = p->GetCode();
            if (c.symbologyId) {
                EXPECT_EQ(r.symbologyIdentifier(), c.symbologyId) << what;
                // GS1: the identifiers' parentheses are not data.
                if (std::string(c.symbologyId) == "]C1")
                    code.remove(QRegularExpression(QStringLiteral("[()]")));
            }
            EXPECT_EQ(QString::fromStdString(r.text()), code) << what;
            if (c.format == ZXing::BarcodeFormat::QRCode) {
                EXPECT_EQ(r.ecLevel(), "L") << what;
            }
            if (c.format == ZXing::BarcodeFormat::DataMatrix) {
                EXPECT_EQ(p->Rows(), p->Cols()) << what; // square
            }
        }
}

// The item's SVG drawn by rsvg-convert and read by zxing-cpp. Module edges that fall between
// pixels leave light seams that can keep zxing-cpp from reading large modules: 20 pixels per
// millimetre put the edges of modules of whole tenths of a millimetre on pixel edges.
ZXing::Result ReadDrawn(TPolyText* p, ZXing::BarcodeFormat format, const std::string& what,
                        double pxPerMM = kPxPerMM) {
    const QByteArray svg = SvgDocument(SvgBody(p), ViewAround(p));
    EXPECT_EQ(XmlLintErrors(svg), QString()) << what;
    QString error;
    const QImage image = RenderSvg(svg, pxPerMM, &error);
    EXPECT_FALSE(image.isNull()) << what << ": " << error.toStdString();
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    return ReadImage(image, hints);
}

// Parentheses bracket the elements' identifiers in GS1-128 only: there a variable-length
// element string that another follows ends with FNC1 (read as GS), and in plain Code 128 they
// are data like any other character.
TEST_F(PolyTexts, ParenthesesAreIdentifiersOnlyInGs1) {
    const struct {
        TKVTBarType type;
        std::vector<std::pair<const char*, const char*>> elements; // identifier, text
        const char* symbologyId;
        QByteArray read;
    } cases[] = {
        {btEAN128AUTO,
         {{"10", "ABC123"}, {"21", "XYZ"}},
         "]C1",
         "10ABC123\x1D"
         "21XYZ"},
        {btEAN128B,
         {{"10", "abc"}, {"21", "xyz"}},
         "]C1",
         "10abc\x1D"
         "21xyz"},
        {btEAN128C,
         {{"10", "123"}, {"17", "261231"}},
         "]C1",
         "10123\x1D"
         "17261231"},
        {btEAN128AUTO,
         {{"01", "09501101530003"}, {"10", "AB"}, {"21", "7"}},
         "]C1",
         "0109501101530003"
         "10AB\x1D"
         "217"},
        {btCODE128AUTO, {{"", "a(b)c"}, {"", "-12"}}, "]C0", "a(b)c-12"},
        {btCODE128B, {{"", "a(b)c"}, {"", "-12"}}, "]C0", "a(b)c-12"},
        {btCODE128A, {{"", "(A)"}, {"10", "B"}}, "]C0", "(A)(10)B"},
    };
    for (const auto& c : cases) {
        const std::string what = "type " + std::to_string(c.type) + " " + c.read.toStdString();
        TPolyText* p = New();
        Batch([&] {
            p->SetPolyType(poBarcode);
            p->SetCodeType(c.type);
            for (const auto& [ia, text] : c.elements) {
                TVLRDataPoly* e = p->AddElement(QString::fromLatin1(text), {});
                e->SetIA(QString::fromLatin1(ia));
                e->SetAddParenthesis(true);
            }
        });
        ASSERT_TRUE(p->IsValid()) << what << " " << p->InvalidReason().toStdString();
        const ZXing::Result r = ReadDrawn(p, ZXing::BarcodeFormat::Code128, what);
        ASSERT_TRUE(r.isValid()) << what;
        EXPECT_EQ(r.symbologyIdentifier(), c.symbologyId) << what;
        EXPECT_EQ(BytesOf(r), c.read) << what;
    }
    // Code 128 C holds digits only: a parenthesis there is refused, with the reason.
    TPolyText* p = Make(poBarcode, {u"(12)", u"34"}, btCODE128C);
    EXPECT_FALSE(p->IsValid());
    EXPECT_TRUE(p->InvalidReason().contains(QStringLiteral("\"(\"")))
        << p->InvalidReason().toStdString();
}

// A 2D code has square modules, whatever factor the linear code before it held: the readers
// cannot take modules three times as tall as wide.
TEST_F(PolyTexts, TwoDimensionalModulesAreSquareAfterALinearCode) {
    for (TKVTPolyType kind : {poQR, poDataMatrix})
        for (bool byHeight : {false, true}) {
            const std::string what =
                "kind " + std::to_string(kind) + (byHeight ? " height" : " width");
            TPolyText* p = Make(poBarcode, {u"LOT 2026-12"}, btCODE39);
            ASSERT_FLOAT_EQ(p->GetFactor(), 3.0f);
            Batch([&] { p->SetPolyType(kind); });
            Batch([&] { byHeight ? p->SetBarHeight(0.5f) : p->SetBarWidth(0.5f); });
            EXPECT_EQ(p->BaseBarWidth(), 500) << what;
            EXPECT_EQ(p->BaseBarHeight(), 500) << what;
            ASSERT_TRUE(p->IsValid()) << what;
            const ZXing::Result r = ReadDrawn(
                p, kind == poQR ? ZXing::BarcodeFormat::QRCode : ZXing::BarcodeFormat::DataMatrix,
                what, 20);
            ASSERT_TRUE(r.isValid()) << what;
            EXPECT_EQ(r.text(), "LOT 2026-12") << what;
            // Back to a linear code: its factor is one the symbology allows again.
            Batch([&] { p->SetPolyType(poBarcode); });
            EXPECT_FLOAT_EQ(p->GetFactor(), 3.0f) << what;
            ASSERT_TRUE(p->IsValid()) << what;
            const ZXing::Result linear = ReadDrawn(p, ZXing::BarcodeFormat::Code39, what);
            EXPECT_EQ(linear.text(), "LOT 2026-12") << what;
        }
}

TEST_F(PolyTexts, TurnedGridsStayInsideTheBounds) {
    // The modules are one path, a closed subpath per run of dark modules.
    static const QRegularExpression run(
        QStringLiteral(R"(M([-\d.]+),([-\d.]+)H([-\d.]+)V([-\d.]+)H[-\d.]+Z)"));
    for (TKVTPolyType kind : {poQR, poDataMatrix})
        for (TKVTAngle angle : {ag0, ag90, ag180, ag270})
            for (TKVTHorzAlign h : {haLeft, haCenter, haRight})
                for (TKVTVertAlign v : {vaTop, vaCenter, vaBottom}) {
                    TPolyText* p = Make(kind, {u"Grid 123"});
                    Batch([&] {
                        p->SetPaddingX(1.0f);
                        p->SetPaddingY(2.0f);
                        p->SetAngle(angle);
                        p->SetHorzAlign(h);
                        p->SetVertAlign(v);
                    });
                    p->SetFilled(false);
                    const TKVTRect& b = p->BoundsRect();
                    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
                    int runs = 0;
                    for (auto it = run.globalMatch(SvgBody(p)); it.hasNext(); ++runs) {
                        const auto m = it.next();
                        minX = std::min(minX, m.captured(1).toDouble());
                        minY = std::min(minY, m.captured(2).toDouble());
                        maxX = std::max(maxX, m.captured(3).toDouble());
                        maxY = std::max(maxY, m.captured(4).toDouble());
                    }
                    ASSERT_GT(runs, 20);
                    const std::string what = std::to_string(kind) + "/" + std::to_string(angle) +
                                             "/" + std::to_string(h) + "/" + std::to_string(v);
                    // Inside, and exactly the bounds less the paddings (turned with the symbol).
                    const bool upright = angle == ag0 || angle == ag180;
                    const double padX = upright ? 1.0 : 2.0, padY = upright ? 2.0 : 1.0;
                    EXPECT_NEAR(minX, b.Left / 1000.0 + padX, 0.011) << what;
                    EXPECT_NEAR(minY, b.Top / 1000.0 + padY, 0.011) << what;
                    EXPECT_NEAR(maxX, b.Right / 1000.0 - padX, 0.011) << what;
                    EXPECT_NEAR(maxY, b.Bottom / 1000.0 - padY, 0.011) << what;
                }
}

TEST_F(PolyTexts, ContentACodeCannotHoldGivesNoSymbol) {
    // Outside Windows-1252: the 1D and Data Matrix codes would encode "?" instead.
    for (TKVTPolyType kind : {poBarcode, poDataMatrix}) {
        TPolyText* p = Make(kind, {u"\u03a9mega"}, btCODE128B);
        EXPECT_FALSE(p->IsValid()) << kind;
        EXPECT_EQ(SvgBody(p).count(QStringLiteral("<rect")), 1) << kind; // the frame only
        EXPECT_FALSE(p->InvalidReason().isEmpty()) << kind;
    }
    // The QR Code takes the text itself.
    EXPECT_TRUE(Make(poQR, {u"\u03a9mega"})->IsValid());
}

TEST_F(PolyTexts, AFailedQREncodingLeavesNoPreviousGrid) {
    // A merge fills the element and recalculates; a record too long for a QR Code must not
    // print the record before it.
    TPolyText* p = Make(poQR, {u"first record"});
    ASSERT_TRUE(p->IsValid());
    ASSERT_GT(p->Rows(), 0);
    TVLRDataPoly* e = p->GetItem(1);
    e->AssignText(QString(8000, u'9'));
    EXPECT_NO_THROW(p->CalcValues(2));
    EXPECT_FALSE(p->IsValid());
    EXPECT_EQ(p->Rows(), 0);
    EXPECT_EQ(p->Cols(), 0);
    EXPECT_TRUE(p->DataQR().empty());
    EXPECT_FALSE(p->InvalidReason().isEmpty());
    EXPECT_EQ(SvgBody(p).count(QStringLiteral("<rect")), 1);
    EXPECT_EQ(p->BarCodeWidthBase(), 2 * p->BasePaddingX());
    // The next good record encodes again.
    e->AssignText(QStringLiteral("third"));
    p->CalcValues(2);
    EXPECT_TRUE(p->IsValid());
    EXPECT_EQ(p->Rows(), 21);
}

TEST_F(PolyTexts, TextLineMarkup) {
    TPolyText* p = New(20000, 30000);
    Batch([&] {
        TVLRDataPoly* a = p->AddElement(QStringLiteral("Ab<"), {});
        a->SetFontName(QStringLiteral("Evil\" onload=\"x"));
        a->SetFontHeight(4.0f);
        a->SetBold(true);
        p->AddElement(QStringLiteral("cd"), {});
        p->SetPaddingX(1.0f);
        p->SetFilled(false);
    });
    const QString svg = SvgBody(p);
    ASSERT_EQ(XmlLintErrors(SvgDocument(svg, {})), QString()) << svg.toStdString();
    const QStringList lines = svg.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << svg.toStdString(); // no frame: no pen, not filled
    EXPECT_EQ(lines[0],
              QStringLiteral("<text x=\"21\" y=\"30\" font-family=\"Evil&quot; onload=&quot;x\" "
                             "font-weight=\"bold\" font-size=\"4\"  fill=\"#000000\" "
                             "xml:space=\"preserve\" text-anchor=\"start\" "
                             "alignment-baseline=\"text-before-edge\" >Ab&lt;</text>"))
        << lines[0].toStdString();
    // The second element starts after the first one's width (3 characters x 2 mm).
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("<text x=\"27\" y=\"30\"")))
        << lines[1].toStdString();

    // Right-aligned and turned by 90 degrees: the line ends at the anchor less the padding.
    Batch([&] {
        p->SetHorzAlign(haRight);
        p->SetAngle(ag90);
    });
    const QStringList turned = SvgBody(p).split(u'\n');
    ASSERT_EQ(turned.size(), 2);
    // Width 3 x 2 + 2 x 2 = 10 mm; start at y = 30 + 1 + 10, then 4 mm further for "cd".
    EXPECT_TRUE(turned[0].startsWith(QStringLiteral("<text x=\"20\" y=\"41\"")))
        << turned[0].toStdString();
    EXPECT_TRUE(turned[0].contains(QStringLiteral("transform=\"rotate(-90 20 41)\"")));
    EXPECT_TRUE(turned[1].startsWith(QStringLiteral("<text x=\"20\" y=\"35\"")))
        << turned[1].toStdString();
}

} // namespace
} // namespace kvt::test
