// Each code item's SVG, drawn by rsvg-convert at whole pixels per module, reads back with
// zxing-cpp as the item's code, upright and turned by every quarter (a mirrored 2D symbol
// would not read), with and without its background.

#include "CodeItemFixture.h"
#include "core/tests/barcodes/common/ItemSvgBody.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <QRegularExpression>
#include <QStringList>
#include <ZXing/BarcodeFormat.h>
#include <functional>

namespace kvt::test {
namespace {

// kPxPerMM makes 0.3 mm modules 3 whole pixels. The small Data Matrix is shown in a closer view:
// zxing's detector does not find a 42-pixel symbol in a 1000-pixel page.

struct TSvgCase {
    const char* name;
    ZXing::BarcodeFormat format;
    std::function<TVLRCodeItem*(CodeItems&)> make;
    QByteArray expected;
};

class CodeItemSvg : public CodeItems {
public:
    template <class T> T* Make() { return New<T>(40000, 40000); }
};

TEST_F(CodeItemSvg, SymbolsReadBackAsTheirCode) {
    const TSvgCase cases[] = {
        {"QR", ZXing::BarcodeFormat::QRCode,
         [](CodeItems& f) {
             auto* q = static_cast<CodeItemSvg&>(f).Make<TQRCodeItem>();
             f.Batch([&] { q->SetCode(QStringLiteral("https://example.org/label?id=42")); });
             return q;
         },
         "https://example.org/label?id=42"},
        {"DataMatrix", ZXing::BarcodeFormat::DataMatrix,
         [](CodeItems& f) {
             auto* d = static_cast<CodeItemSvg&>(f).Make<TDataMatrixItem>();
             f.Batch([&] { d->SetCode(QStringLiteral("LOT 2026-12 / 0042")); });
             return d;
         },
         "LOT 2026-12 / 0042"},
        {"PDF417", ZXing::BarcodeFormat::PDF417,
         [](CodeItems& f) {
             auto* p = static_cast<CodeItemSvg&>(f).Make<TPDF417Item>();
             f.Batch([&] { p->SetCode(QStringLiteral("Vellora label 12345")); });
             return p;
         },
         "Vellora label 12345"},
        {"Code128", ZXing::BarcodeFormat::Code128,
         [](CodeItems& f) {
             auto* b = static_cast<CodeItemSvg&>(f).Make<TBarcodeItem>();
             f.Batch([&] {
                 b->SetCodeType(btCODE128B);
                 b->SetCode(QStringLiteral("ABC-123"));
             });
             return b;
         },
         "ABC-123"},
    };
    for (const TSvgCase& c : cases)
        for (TKVTAngle angle : {ag0, ag90, ag180, ag270})
            for (bool filled : {true, false}) {
                const std::string what = std::string(c.name) + " angle " +
                                         std::to_string(int(angle)) + (filled ? " filled" : "");
                TVLRCodeItem* item = c.make(*this);
                item->SetFilled(filled);
                item->SetAngle(angle);
                ASSERT_TRUE(item->IsValid()) << what;
                const QByteArray svg =
                    SvgDocument(SvgBody(item), c.format == ZXing::BarcodeFormat::DataMatrix
                                                   ? TViewMM{20, 20, 50, 50}
                                                   : TViewMM{0, 0, 100, 100});
                ASSERT_EQ(XmlLintErrors(svg), QString()) << what;
                QString error;
                const QImage image = RenderSvg(svg, kPxPerMM, &error);
                ASSERT_FALSE(image.isNull()) << what << ": " << error.toStdString();
                ZXing::DecodeHints hints;
                hints.setFormats(c.format);
                hints.setTryHarder(true);
                hints.setTryRotate(true);
                // The symbol with a light margin: zxing's Data Matrix detector misses a small
                // symbol away from the middle of a large page.
                const QImage symbol = image.copy(InkBounds(image).adjusted(-40, -40, 40, 40));
                const ZXing::Result r = ReadImage(symbol, hints);
                EXPECT_TRUE(r.isValid()) << what << "\n" << svg.left(600).toStdString();
                EXPECT_EQ(QByteArray::fromStdString(r.text()), c.expected) << what;
            }
}

TEST_F(CodeItemSvg, ModulesAreOnePathOfRowRuns) {
    auto* q = Make<TQRCodeItem>();
    QStringList defs, body;
    q->WriteSVG(defs, body, svCurrentUnit, 1.0f, false);
    // Background first (the bounds, stroke-width 0), then every dark module in one path: a
    // closed subpath per run of dark modules in a row.
    ASSERT_EQ(body.size(), 2);
    EXPECT_EQ(body[0], QStringLiteral("<rect x=\"40\" y=\"40\" width=\"10.30\" height=\"10.30\""
                                      " fill=\"#FFFFFF\" stroke-width=\"0\"/>"));
    const QString& path = body[1];
    EXPECT_TRUE(path.startsWith(QStringLiteral("<path d=\"M42,42H44.10V42.30H42Z M")))
        << path.left(80).toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("Z\" fill=\"#000000\"/>")));
    EXPECT_EQ(path.count(u'<'), 1);
    qsizetype runs = 0;
    for (int32_t r = 0; r < q->Rows(); ++r)
        for (int32_t c = 0; c < q->Cols(); ++c)
            runs += q->Module(c, r) && (c == 0 || !q->Module(c - 1, r)) ? 1 : 0;
    EXPECT_EQ(path.count(u'M'), runs);
    EXPECT_EQ(path.count(u'Z'), runs);
}

// Large modules rendered at 600 dpi show no light seam where two dark modules meet, across a
// row or between rows: the border pixels are as dark as the inside of a module.
TEST_F(CodeItemSvg, LargeModulesHaveNoSeamsAt600Dpi) {
    auto* q = Make<TQRCodeItem>();
    Batch([&] {
        q->SetCode(QStringLiteral("seams"));
        q->SetBarWidth(0.5f);
        q->SetBarHeight(0.5f);
    });
    q->SetFilled(false);
    ASSERT_TRUE(q->IsValid());
    const double px = 600 / 25.4;
    const QString fragment = SvgBody(q);
    QString error;
    const QImage image = RenderSvg(SvgDocument(fragment, TViewMM{40, 40, 20, 20}), px, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    // The first run starts at the symbol's top-left module (a finder pattern), in millimetres
    // of the page; the view starts at 40 mm.
    const QRegularExpressionMatch first =
        QRegularExpression(QStringLiteral(R"(M([\d.]+),([\d.]+))")).match(fragment);
    ASSERT_TRUE(first.hasMatch());
    const double module = 0.5, left = first.captured(1).toDouble() - 40,
                 top = first.captured(2).toDouble() - 40;
    const auto dark = [&](double xmm, double ymm) {
        return qGray(image.pixel(int(xmm * px), int(ymm * px))) <= 16;
    };
    int shared = 0;
    for (int32_t r = 0; r < q->Rows(); ++r)
        for (int32_t c = 0; c < q->Cols(); ++c) {
            if (!q->Module(c, r)) continue;
            const double x = left + c * module, y = top + r * module;
            if (c + 1 < q->Cols() && q->Module(c + 1, r)) {
                ++shared;
                EXPECT_TRUE(dark(x + module, y + module / 2)) << "column border " << c << "," << r;
            }
            if (r + 1 < q->Rows() && q->Module(c, r + 1)) {
                ++shared;
                EXPECT_TRUE(dark(x + module / 2, y + module)) << "row border " << c << "," << r;
            }
        }
    EXPECT_GT(shared, 50);
}

TEST_F(CodeItemSvg, NoSymbolWritesOnlyTheBackground) {
    auto* b = Make<TBarcodeItem>();
    Batch([&] {
        b->SetCodeType(btEAN13);
        b->SetCode(QStringLiteral("12AB"));
    });
    ASSERT_FALSE(b->IsValid());
    EXPECT_TRUE(SvgBody(b).isEmpty()); // an invalid 1D code writes no line, even filled

    auto* q = Make<TQRCodeItem>();
    Batch([&] { q->SetCode(QString(8000, u'9')); });
    EXPECT_FALSE(q->IsValid());
    // Alphanumeric mode holds no small letter: nothing would be left to encode.
    auto* lower = Make<TQRCodeItem>();
    Batch([&] {
        lower->SetEncoding(Alphanumeric);
        lower->SetCode(QStringLiteral("abc"));
    });
    EXPECT_FALSE(lower->IsValid());
    EXPECT_TRUE(lower->InvalidReason().contains(QStringLiteral("alphanumeric")))
        << lower->InvalidReason().toStdString();
    // Empty linear codes say so too.
    for (TKVTBarType type : {btCODE39, btCODE128B}) {
        auto* empty = Make<TBarcodeItem>();
        Batch([&] {
            empty->SetCodeType(type);
            empty->SetCode(QString());
        });
        EXPECT_FALSE(empty->IsValid()) << type;
        EXPECT_TRUE(empty->InvalidReason().contains(QStringLiteral("empty"))) << type;
        EXPECT_TRUE(SvgBody(empty).isEmpty()) << type;
    }
    auto* d = Make<TDataMatrixItem>();
    Batch([&] { d->SetCode(QString(4000, u'x')); });
    EXPECT_FALSE(d->IsValid());
    auto* p = Make<TPDF417Item>();
    Batch([&] { p->SetCode(QString(3000, u'x')); });
    EXPECT_FALSE(p->IsValid());
    for (TVLRCodeItem* item : std::initializer_list<TVLRCodeItem*>{q, lower, d, p}) {
        const QString svg = SvgBody(item);
        EXPECT_EQ(svg.count(QStringLiteral("<rect")), 1) << svg.left(300).toStdString();
        EXPECT_TRUE(svg.contains(QStringLiteral("stroke-width=\"0\"")));
    }
}

} // namespace
} // namespace kvt::test
