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

} // namespace
} // namespace kvt::test
