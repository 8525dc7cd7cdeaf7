// Codes printed from a Quick document: the print job's PDF read back by poppler and zxing-cpp,
// and the recorded modules and background of a code in its label cell.

#include "core/barcodes/PDF417.h"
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

// The dark modules of one printed PDF417 row, as a string of 0 and 1 per module from the
// start pattern on.
QString RowModules(const std::vector<QRectF>& aBars, double aTop, double aX0, double aModule,
                   int aCount) {
    QString bits(aCount, u'0');
    for (const QRectF& b : aBars) {
        if (std::abs(b.top() - aTop) > 1e-3 && !(b.top() < aTop + 1e-3 && b.bottom() > aTop + 1))
            continue;
        for (int m = 0; m < aCount; ++m) {
            const double centre = aX0 + (m + 0.5) * aModule;
            if (b.left() < centre && centre < b.right()) bits[m] = u'1';
        }
    }
    return bits;
}

// The 17 modules of a codeword of a cluster table: eight widths, bars first.
QString Pattern(uint32_t aWidths) {
    QString bits;
    for (int e = 7; e >= 0; --e)
        bits += QString(int((aWidths >> (4 * e)) & 0xF), e % 2 == 1 ? u'1' : u'0');
    return bits;
}

// A 6-row, 3-column symbol at level 2 prints its row indicators (row 0: left 1, right 2;
// row 1 in cluster B: left 5 mod 3 + 3 x 2 = 8, right 1); truncated, the right indicator and
// the stop pattern give way to one bar a module wide, of the full height.
TEST_F(FmxCodesTest, Pdf417RowIndicatorsAndTruncatedEdge) {
    for (bool truncated : {false, true}) {
        SCOPED_TRACE(truncated);
        doc = std::make_unique<TVelloraFMX>();
        auto* pdf = As<TVLRPDF417>(doc->AddBasePDF417(10 * kMM, 10 * kMM, "PDF417 rows"));
        pdf->SetFilled(false);
        pdf->SetBarWidth(0.3f);
        pdf->SetBarHeight(0.9f);
        pdf->SetCols(3);
        pdf->SetRows(6);
        pdf->SetCorrecLevel(Level2);
        pdf->SetTruncated(truncated);
        pdf->CalcValues(2);
        const TVLROpLog& log = Printed(*pdf, 600);
        std::vector<QRectF> bars;
        for (const TVLROp* op : OpsNamed(log, QStringLiteral("FillRectangle")))
            bars.push_back(ArgsRect(*op));
        ASSERT_FALSE(bars.empty()) << log.Lines().join("\n").toStdString();
        const double mw = 0.3 * 600 / 25.4, mh = 0.9 * 600 / 25.4;
        double x0 = bars[0].left(), top = bars[0].top(), right = bars[0].right();
        const QRectF* last = &bars[0];
        for (const QRectF& b : bars) {
            x0 = std::min(x0, b.left());
            top = std::min(top, b.top());
            if (b.right() > right) right = b.right(), last = &b;
        }
        EXPECT_NEAR(x0, Px(10 + pdf->GetPaddingX(), 600), 1e-3);
        const int cols = 3, modules = (cols + 4) * 17 + 1;
        const QString row0 = RowModules(bars, top, x0, mw, modules);
        const QString row1 = RowModules(bars, top + mh, x0, mw, modules);
        EXPECT_EQ(row0.mid(17, 17), Pattern(TPDF417::PDF417_A[1]));
        EXPECT_EQ(row1.mid(17, 17), Pattern(TPDF417::PDF417_B[8]));
        if (!truncated) {
            EXPECT_EQ(row0.mid(17 * (cols + 2), 17), Pattern(TPDF417::PDF417_A[2]));
            EXPECT_EQ(row1.mid(17 * (cols + 2), 17), Pattern(TPDF417::PDF417_B[1]));
            EXPECT_NEAR(right, x0 + ((cols + 3) * 17 + 18) * mw, 1e-2);
        } else {
            EXPECT_NEAR(last->left(), x0 + (cols + 2) * 17 * mw, 1e-2);
            EXPECT_NEAR(last->width(), mw, 1e-2);
            EXPECT_NEAR(last->height(), 6 * mh, 1e-2);
            EXPECT_EQ(row0.mid(17 * (cols + 2)),
                      QStringLiteral("1") + QString(modules - 1 - 17 * (cols + 2), u'0'));
        }
    }
}

} // namespace
} // namespace kvt::test
