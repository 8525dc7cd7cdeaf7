// Codes printed from a Quick document: the print job's PDF read back by poppler and zxing-cpp,
// and the recorded modules and background of a code in its label cell.

#include "draw/document/Jobs.h"
#include "draw/items/Barcode.h"
#include "draw/items/Codes2D.h"
#include "draw/tests/document/JobsFixture.h"
#include "fmx/tests/items/FmxItemsFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kvt::test {
namespace {

class FmxCodesTest : public FmxItemsTest {};

// The code of a one-label sheet printed by the Quick document's print job, rasterised at 600
// dpi and framed as a scanner frames it.
std::string PrintedCode(TVelloraFMX& aDoc, ZXing::BarcodeFormat aFormat, const QString& aPath) {
    TSheet sheet;
    sheet.PaperW = 100;
    sheet.PaperH = 100;
    sheet.LabelW = 100;
    sheet.LabelH = 100;
    sheet.Rows = 1;
    sheet.Columns = 1;
    SetSheet(aDoc, sheet);
    auto printer = PdfPrinter(aPath, 600);
    auto job = TVLRPrintJob::Start(aDoc, {printer.get(), false});
    const TVLRJobResult result = Finish(*job);
    EXPECT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
    const QImage page = PdfPage(aPath, 1, 600);
    if (page.isNull()) return "(no page)";
    // For a person to look at.
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOT_DIR));
    page.save(QStringLiteral(VELLORA_SCREENSHOT_DIR "/items-") + QFileInfo(aPath).baseName() +
              QStringLiteral(".png"));
    const QRect ink = InkBounds(page);
    if (ink.isEmpty()) return "(no ink)";
    ZXing::DecodeHints hints;
    hints.setFormats(aFormat);
    hints.setTryRotate(true);
    hints.setTryHarder(true);
    return ReadImage(page.copy(ink.adjusted(-40, -40, 40, 40)), hints).text();
}

TEST(FmxCodesPdf, EveryKindDecodesFromTheQuickDocumentsPrintout) {
    QTemporaryDir dir;
    const struct {
        TKVTItemType Kind;
        ZXing::BarcodeFormat Format;
        const char* Text;
    } cases[] = {
        {itBarcode, ZXing::BarcodeFormat::Code128, "Vellora-128"},
        {itPDF417, ZXing::BarcodeFormat::PDF417, "Vellora PDF 417"},
        {itDataMatrix, ZXing::BarcodeFormat::DataMatrix, "Vellora DM 7"},
        {itQRCode, ZXing::BarcodeFormat::QRCode, "Vellora QR 42"},
    };
    for (const auto& c : cases) {
        for (TKVTAngle angle : {ag0, ag90}) {
            SCOPED_TRACE(std::string(c.Text) + " angle " + std::to_string(int(angle)));
            TVelloraFMX doc;
            TVLRBaseItem* item = nullptr;
            const QString text = QString::fromLatin1(c.Text);
            // A turned code rises from point 1.
            const int64_t x = 10 * kMM, y = (angle == ag90 ? 90 : 10) * kMM;
            switch (c.Kind) {
            case itBarcode: item = doc.AddBaseBarcode(x, y, text.toLatin1(), btCODE128B); break;
            case itPDF417: item = doc.AddBasePDF417(x, y, text.toLatin1()); break;
            case itDataMatrix: item = doc.AddBaseDataMatrix(x, y, text.toLatin1()); break;
            default: item = doc.AddBaseQRCode(x, y, text); break;
            }
            auto* code = dynamic_cast<TVLRCodeItem*>(item);
            auto* bars = dynamic_cast<IKVTBar1D2D*>(item);
            ASSERT_NE(code, nullptr);
            ASSERT_NE(bars, nullptr);
            if (c.Kind == itPDF417) {
                bars->SetBarWidth(0.3f);
                bars->SetBarHeight(0.9f);
            } else if (c.Kind != itBarcode) {
                bars->SetBarWidth(0.5f);
                bars->SetBarHeight(0.5f);
            }
            code->SetAngle(angle);
            code->CalcValues(2);
            const QString path =
                dir.filePath(QStringLiteral("code%1-%2.pdf").arg(int(c.Kind)).arg(int(angle)));
            EXPECT_EQ(PrintedCode(doc, c.Format, path), c.Text);
        }
    }
}

// A QR on label 2 sits in its cell over its background; 0.5 mm modules at 600 dpi are
// 11.81 px, unrounded.
TEST_F(FmxCodesTest, QrCodeInTheSecondLabelsCell) {
    auto* qr = As<TVLRQRCode>(doc->AddBaseQRCode(5 * kMM, 5 * kMM, QStringLiteral("Cell two")));
    qr->SetBarWidth(0.5f);
    qr->SetBarHeight(0.5f);
    qr->CalcValues(2);
    const int32_t dx = int32_t(std::nearbyint(Px(70, 600))); // the second cell of a 70 mm row
    const TVLROpLog& log = Printed(*qr, 600, dx, 0);
    // The background first, then the modules, one rectangle each.
    const auto fills = OpsNamed(log, QStringLiteral("FillRectangle"));
    ASSERT_GT(fills.size(), 21u * 21u / 4) << log.Lines().join("\n").toStdString();
    EXPECT_EQ(log.Ops.front().Name, QStringLiteral("FillRectangle"));
    EXPECT_TRUE(OpMatches(*fills[0], QStringLiteral("FillRectangle brush=#FFFFFFFF")));
    const QRectF cell = ArgsRect(*fills[0]);
    EXPECT_NEAR(cell.left(), dx + Px(5, 600), 1e-3);
    EXPECT_NEAR(cell.top(), Px(5, 600), 1e-3);
    const double module = 0.5 * 600 / 25.4;
    const QRectF first = ArgsRect(*fills[1]);
    for (size_t k = 1; k < fills.size(); ++k) {
        const QRectF m = ArgsRect(*fills[k]);
        EXPECT_TRUE(OpMatches(*fills[k], QStringLiteral("FillRectangle brush=#FF000000"))) << k;
        EXPECT_TRUE(cell.adjusted(-1e-3, -1e-3, 1e-3, 1e-3).contains(m)) << k;
        EXPECT_NEAR(m.width(), module, 1e-3) << k;
        EXPECT_NEAR(m.height(), module, 1e-3) << k;
        // On the grid of unrounded modules from the first one.
        const double col = (m.left() - first.left()) / module;
        const double row = (m.top() - first.top()) / module;
        EXPECT_NEAR(col, std::round(col), 1e-3) << k;
        EXPECT_NEAR(row, std::round(row), 1e-3) << k;
    }
}

} // namespace
} // namespace kvt::test
