#include "draw/items/Barcode.h"
#include "draw/items/Codes2D.h"
#include "draw/tests/items/ItemsFixture.h"

#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

struct TLinearCase {
    TKVTBarType Type;
    const char* Code;
    ZXing::BarcodeFormat Format;
};

// The symbol of item read back by zxing-cpp from the screen face on a QImage.
std::string ScreenRead(TVLRBaseItem& item, ZXing::BarcodeFormat format) {
    // 96 dpi at 200 %: 192 device pixels per inch.
    TImageContext c(900, 900, 192);
    item.Draw(c.draw);
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryRotate(true);
    hints.setTryHarder(true);
    // Framed as a scanner frames a code: the ink and a quiet zone. zxing's Data Matrix detector
    // misses a small symbol far from the centre of a large image.
    const QImage grey = c.Grey();
    QRect ink;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (Painted(grey, x, y)) ink |= QRect(x, y, 1, 1);
    return ReadImage(grey.copy(ink.adjusted(-24, -24, 24, 24)), hints).text();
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
