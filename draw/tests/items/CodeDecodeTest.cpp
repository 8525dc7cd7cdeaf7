#include "core/tests/barcodes/common/ZintDump.h"
#include "draw/items/Barcode.h"
#include "draw/items/Codes2D.h"
#include "draw/tests/items/ItemsFixture.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

struct TLinearCase {
    TKVTBarType Type;
    const char* Code;
    ZXing::BarcodeFormat Format;
};

std::string Framed(const QImage& grey, ZXing::BarcodeFormat format);

// The symbol of item read back by zxing-cpp from the screen face on a QImage.
std::string ScreenRead(TVLRBaseItem& item, ZXing::BarcodeFormat format) {
    // 96 dpi at 200 %: 192 device pixels per inch.
    TImageContext c(900, 900, 192);
    item.Draw(c.draw);
    return Framed(c.Grey(), format);
}

// The symbol framed as a scanner frames a code: its ink and a quiet zone. zxing's Data Matrix
// detector misses a small symbol far from the centre of a large image.
std::string Framed(const QImage& grey, ZXing::BarcodeFormat format) {
    int left = grey.width(), top = grey.height(), right = -1, bottom = -1;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    const QRect ink = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-24, -24, 24, 24);
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryRotate(true);
    hints.setTryHarder(true);
    return ReadImage(grey.copy(ink), hints).text();
}

// Each item printed on its own page of a PDF at 600 dpi through the paper face; the pages as
// pdftoppm rasterises them at 300 dpi.
std::vector<QImage> PrintedPages(const std::vector<TVLRBaseItem*>& items) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("codes.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A6));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        TVLRPainterGraphics graphics(&painter);
        TVLRPainterTextCanvas text(&painter);
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) writer.newPage();
            TRecordingContext ctx(600);
            ctx.draw.aG = &graphics;
            ctx.draw.aC = &text;
            items[i]->Print(ctx.draw);
            EXPECT_TRUE(ctx.draw.aWarnings.empty()) << i;
        }
    }
    std::vector<QImage> pages;
    for (size_t i = 0; i < items.size(); ++i)
        pages.push_back(PdfPage(path, int(i) + 1, 300));
    return pages;
}

} // namespace

class CodeDecodeTest : public ItemsTest {};

TEST_F(CodeDecodeTest, LinearCodesDecodeFromTheScreenAtEveryAngle) {
    const TLinearCase cases[] = {
        {btEAN13, "5901234123457", ZXing::BarcodeFormat::EAN13},
        {btEAN8, "96385074", ZXing::BarcodeFormat::EAN8},
        {btUPCA, "036000291452", ZXing::BarcodeFormat::UPCA},
        {btCODE128B, "Vellora-128", ZXing::BarcodeFormat::Code128},
        {btCODE39, "VELLORA 39", ZXing::BarcodeFormat::Code39},
        {btINTER_25, "12345678", ZXing::BarcodeFormat::ITF},
    };
    for (const TLinearCase& c : cases) {
        for (TKVTAngle angle : {ag0, ag90, ag180, ag270}) {
            SCOPED_TRACE(std::string(c.Code) + " angle " + std::to_string(int(angle)));
            auto* bar = Add<TVLRBarcode>(itBarcode, {50 * kMM, 50 * kMM});
            bar->SetCodeType(c.Type);
            bar->SetCode(QString::fromLatin1(c.Code));
            bar->SetHorzAlign(haCenter);
            bar->SetAngle(angle);
            bar->SetPaddingX(5.0f);
            bar->CalcValues(2);
            ASSERT_TRUE(bar->IsValid());
            const std::string expected = bar->CCode().toStdString();
            const std::string read = ScreenRead(*bar, c.Format);
            // Readers drop or keep check characters by symbology; the code is their prefix.
            EXPECT_EQ(read.substr(0, std::min(read.size(), expected.size())),
                      expected.substr(0, read.size()));
            EXPECT_GE(read.size(), std::string(c.Code).size());
        }
    }
}

TEST_F(CodeDecodeTest, TwoDimensionalCodesDecodeFromTheScreenAtEveryAngle) {
    for (TKVTAngle angle : {ag0, ag90, ag180, ag270}) {
        SCOPED_TRACE(int(angle));
        auto* qr = Add<TVLRQRCode>(itQRCode, {50 * kMM, 50 * kMM});
        qr->SetCode(QStringLiteral("Vellora QR 42"));
        qr->SetBarWidth(0.5f);
        qr->SetBarHeight(0.5f);
        qr->SetPaddingX(2.0f);
        qr->SetPaddingY(2.0f);
        qr->SetAngle(angle);
        qr->CalcValues(2);
        EXPECT_EQ(ScreenRead(*qr, ZXing::BarcodeFormat::QRCode), "Vellora QR 42");

        auto* dm = Add<TVLRDataMatrix>(itDataMatrix, {50 * kMM, 50 * kMM});
        dm->SetCode(QStringLiteral("Vellora DM 7"));
        dm->SetBarWidth(0.5f);
        dm->SetBarHeight(0.5f);
        dm->SetPaddingX(2.0f);
        dm->SetPaddingY(2.0f);
        dm->SetAngle(angle);
        dm->CalcValues(2);
        EXPECT_EQ(ScreenRead(*dm, ZXing::BarcodeFormat::DataMatrix), "Vellora DM 7");

        auto* pdf = Add<TVLRPDF417>(itPDF417, {50 * kMM, 50 * kMM});
        pdf->SetCode(QStringLiteral("Vellora PDF 417"));
        pdf->SetBarWidth(0.4f);
        pdf->SetBarHeight(1.2f);
        pdf->SetPaddingX(2.0f);
        pdf->SetPaddingY(2.0f);
        pdf->SetAngle(angle);
        pdf->CalcValues(2);
        EXPECT_EQ(ScreenRead(*pdf, ZXing::BarcodeFormat::PDF417), "Vellora PDF 417");
    }
}

// Paper: every symbology at every angle decodes from the PDF as a raster image processor sees
// it; a bound code carries the record's value, not its stored text.
TEST_F(CodeDecodeTest, CodesDecodeFromPrintedPdfAtEveryAngle) {
    BindSampleData(*doc);
    struct TCase {
        TVLRBaseItem* Item;
        ZXing::BarcodeFormat Format;
        std::string Expected;
    };
    std::vector<TCase> cases;
    const TLinearCase linear[] = {
        {btEAN13, "5901234123457", ZXing::BarcodeFormat::EAN13},
        {btUPCE0, "01234565", ZXing::BarcodeFormat::UPCE},
        {btCODE39, "VELLORA 39", ZXing::BarcodeFormat::Code39},
        {btINTER_25, "12345678", ZXing::BarcodeFormat::ITF},
    };
    for (TKVTAngle angle : {ag0, ag90, ag180, ag270}) {
        for (const TLinearCase& c : linear) {
            auto* bar = Add<TVLRBarcode>(itBarcode, {50 * kMM, 50 * kMM});
            bar->SetCodeType(c.Type);
            bar->SetCode(QString::fromLatin1(c.Code));
            bar->SetHorzAlign(haCenter);
            bar->SetAngle(angle);
            bar->CalcValues(2);
            cases.push_back({bar, c.Format, c.Code});
        }
        auto* bound = Add<TVLRBarcode>(itBarcode, {50 * kMM, 50 * kMM});
        bound->SetCodeType(btCODE128B);
        bound->SetCode(QStringLiteral("stored"));
        bound->SetData(ftField, QStringLiteral("len"), QString());
        bound->SetHorzAlign(haCenter);
        bound->SetAngle(angle);
        bound->CalcValues(2);
        cases.push_back({bound, ZXing::BarcodeFormat::Code128, "1234 mm"});

        auto* qr = Add<TVLRQRCode>(itQRCode, {50 * kMM, 50 * kMM});
        qr->SetCode(QStringLiteral("Vellora QR 42"));
        qr->SetAngle(angle);
        qr->CalcValues(2);
        cases.push_back({qr, ZXing::BarcodeFormat::QRCode, "Vellora QR 42"});
        auto* dm = Add<TVLRDataMatrix>(itDataMatrix, {50 * kMM, 50 * kMM});
        dm->SetCode(QStringLiteral("Vellora DM 7"));
        dm->SetAngle(angle);
        dm->CalcValues(2);
        cases.push_back({dm, ZXing::BarcodeFormat::DataMatrix, "Vellora DM 7"});
        auto* pdf = Add<TVLRPDF417>(itPDF417, {50 * kMM, 50 * kMM});
        pdf->SetCode(QStringLiteral("Vellora PDF 417"));
        pdf->SetAngle(angle);
        pdf->CalcValues(2);
        cases.push_back({pdf, ZXing::BarcodeFormat::PDF417, "Vellora PDF 417"});
    }
    std::vector<TVLRBaseItem*> items;
    for (const TCase& c : cases)
        items.push_back(c.Item);
    const std::vector<QImage> pages = PrintedPages(items);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Expected + " page " + std::to_string(i + 1));
        ASSERT_FALSE(pages[i].isNull());
        const std::string read = Framed(pages[i], cases[i].Format);
        // Readers keep or drop check characters by symbology; the code is their prefix.
        EXPECT_EQ(read.substr(0, std::min(read.size(), cases[i].Expected.size())),
                  cases[i].Expected.substr(0, read.size()));
        EXPECT_GE(read.size() + 1, cases[i].Expected.size());
    }
}

// Print after print, each QR Code is the symbol of its own value and encoding, also when the
// same values come back (a sheet printed page after page), and a text no symbol holds warns
// every time it is printed.
TEST_F(CodeDecodeTest, PrintedQrCodesFollowTheirValueAndEncodingPrintAfterPrint) {
    struct TCase {
        const char* Value;
        TQRCodeEncoding Encoding;
    };
    const TCase cases[] = {
        {"Vellora QR 42", Automatic}, {"Second label", Automatic},  {"12345", Automatic},
        {"12345", ISO88591},          {"Vellora QR 42", Automatic}, {"12345", Automatic},
        {"Second label", Automatic},  {"12345", ISO88591},
    };
    std::vector<TVLRBaseItem*> items;
    for (const TCase& c : cases) {
        auto* qr = Add<TVLRQRCode>(itQRCode, {50 * kMM, 50 * kMM});
        qr->SetCode(QString::fromLatin1(c.Value));
        qr->SetEncoding(c.Encoding);
        qr->CalcValues(2);
        items.push_back(qr);
    }
    const std::vector<QImage> pages = PrintedPages(items);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].Value) + " page " + std::to_string(i + 1));
        EXPECT_EQ(Framed(pages[i], ZXing::BarcodeFormat::QRCode), cases[i].Value);
    }
    // The same digits as digits and as bytes are different symbols; a repeat is the same one.
    EXPECT_NE(pages[2], pages[3]);
    EXPECT_EQ(pages[2], pages[5]);
    EXPECT_EQ(pages[3], pages[7]);

    auto* tooLong = Add<TVLRQRCode>(itQRCode, {50 * kMM, 50 * kMM});
    tooLong->SetCode(QString(8000, QLatin1Char('x')));
    tooLong->CalcValues(2);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TRecordingContext ctx(600);
        tooLong->Print(ctx.draw);
        EXPECT_EQ(ctx.draw.aWarnings.size(), 1u);
    }
}

// The drawn bars, read back as modules, are zint's modules for the same data.
TEST_F(CodeDecodeTest, DrawnModulesAreZintsModules) {
    struct TZintCase {
        TKVTBarType Type;
        const char* Code;
        const char* Symbology;
    };
    const TZintCase cases[] = {
        {btCODE128B, "Vellora-128", "CODE128"},
        {btEAN13, "5901234123457", "EANX"},
    };
    for (const TZintCase& c : cases) {
        SCOPED_TRACE(c.Code);
        auto* bar = Add<TVLRBarcode>(itBarcode, {20 * kMM, 20 * kMM});
        bar->SetCodeType(c.Type);
        bar->SetCode(QString::fromLatin1(c.Code));
        bar->SetBarWidth(0.5f);
        bar->SetPaddingX(0.0f);
        bar->SetFilled(false);
        bar->CalcValues(2);
        // 254 dpi: ten pixels a millimetre, five a module.
        TRecordingContext ctx(254);
        bar->Draw(ctx.draw);
        std::vector<bool> drawn;
        double origin = -1;
        for (const TVLROp* r : Named(ctx.log, "DrawRect")) {
            const QRectF rect = ArgsRect(*r);
            if (origin < 0) origin = rect.left();
            const auto first = size_t(std::lround((rect.left() - origin) / 5.0));
            const auto last = size_t(std::lround((rect.right() - origin) / 5.0));
            if (drawn.size() < last) drawn.resize(last, false);
            for (size_t m = first; m < last; ++m)
                drawn[m] = true;
        }
        auto zint =
            ZintRows({QStringLiteral("-b"), QString::fromLatin1(c.Symbology), QStringLiteral("-d"),
                      QString::fromLatin1(c.Code).left(c.Type == btEAN13 ? 12 : 99)});
        ASSERT_TRUE(zint && !zint->empty()) << "zint could not be run";
        std::vector<bool> expected = zint->front();
        while (!expected.empty() && !expected.back())
            expected.pop_back();
        EXPECT_EQ(drawn, expected);
    }
}
