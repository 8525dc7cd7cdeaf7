// The codes the tools create, exported as the drawing's PNG at 300 dpi and read back by a
// real decoder (zxing-cpp); POSTNET and MSI, which it does not read, bar by bar against the
// core encoder's pattern.

#include "CreationTesting.h"
#include "core/barcodes/Barcode1D.h"
#include "core/barcodes/BarcodeItem.h"
#include "core/foundation/BarPattern.h"
#include "core/rtl/CodePage.h"
#include "core/tests/svg_common/SvgCheck.h"
#include "draw/document/Jobs.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <ZXing/ReadBarcode.h>
#include <cmath>

namespace kvt::test {
namespace {

// A sheet of one 200 x 200 mm label, so that the largest symbol fits whole.
struct TCodes : F {
    TCodes() {
        Call(QStringLiteral("setup_drawing"), std::string(R"({"width":200,"height":200})"));
        Call(QStringLiteral("set_paper"), std::string(R"({"rows":1,"columns":1})"));
    }
    // The drawing as the export job writes it at 300 dpi, in grey.
    QImage Png() {
        const QString path = dir.filePath(QStringLiteral("codes.png"));
        TVLRExportOptions o;
        o.Kind = exPNG;
        o.FileName = path;
        o.Scale = 3.125f; // 96 dpi x 3.125
        auto job = TVLRExportJob::Start(*Doc, o);
        EXPECT_TRUE(job->Wait(120000));
        const TVLRJobResult result = job->Result();
        EXPECT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
        const QImage image(path);
        EXPECT_FALSE(image.isNull());
        return image.convertToFormat(QImage::Format_Grayscale8);
    }
    QTemporaryDir dir;
};

// The ink of the picture on white with a quiet zone around it, as a scanner frames a code.
QImage Framed(const QImage& aGrey) {
    const QRect ink = InkBounds(aGrey);
    QImage out(ink.width() + 80, ink.height() + 80, QImage::Format_Grayscale8);
    out.fill(255);
    QPainter p(&out);
    p.drawImage(40, 40, aGrey.copy(ink));
    p.end();
    return out;
}

std::string Read(const QImage& aGrey, ZXing::BarcodeFormat aFormat) {
    ZXing::DecodeHints hints;
    hints.setFormats(aFormat);
    hints.setTryHarder(true);
    return ReadImage(Framed(aGrey), hints).text();
}

TEST(McpCodeDecode, EveryNamedSymbologyThatTheDecoderKnowsReadsBack) {
    struct TCase {
        const char* Name;
        const char* Code;
        ZXing::BarcodeFormat Format;
    };
    // EAN and UPC get their check digit from "checksum"; Codabar its start and stop, which the
    // decoder may report.
    const TCase cases[] = {
        {"EAN13", "590123412345", ZXing::BarcodeFormat::EAN13},
        {"EAN8", "9638507", ZXing::BarcodeFormat::EAN8},
        {"UPCA", "03600029145", ZXing::BarcodeFormat::UPCA},
        {"CODE39", "VELLORA-39", ZXing::BarcodeFormat::Code39},
        {"CODE128", "Vellora 128/x", ZXing::BarcodeFormat::Code128},
        {"CODE128A", "ABC-123", ZXing::BarcodeFormat::Code128},
        {"CODE128B", "Abc-123", ZXing::BarcodeFormat::Code128},
        {"CODE128C", "20261215", ZXing::BarcodeFormat::Code128},
        {"CODABAR", "40156", ZXing::BarcodeFormat::Codabar},
        {"CODE93", "VELLORA93", ZXing::BarcodeFormat::Code93},
        {"ITF", "12345678", ZXing::BarcodeFormat::ITF},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCodes f;
        const TJson r = f.Call(QStringLiteral("add_barcode"),
                               std::string(R"({"x":10,"y":10,"bar_width":0.5,"bar_height":20,
                                "show_number":0,"checksum":1,"code":")") +
                                   c.Code + R"(","barcode_type":")" + c.Name + "\"}");
        ASSERT_NE(NewItem(f, r), nullptr) << F::Text(r).toStdString();
        const std::string read = Read(f.Png(), c.Format);
        // The code, and any check digit the symbology adds after it.
        EXPECT_NE(read.find(c.Code), std::string::npos) << read;
        EXPECT_LE(read.size(), std::string(c.Code).size() + 3) << read;
    }
}

// The runs of dark and light along row aY of the ink, in pixels, from the first dark one.
std::vector<int> Runs(const QImage& aGrey, int aY, const QRect& aInk) {
    std::vector<int> runs;
    const uchar* line = aGrey.constScanLine(aY);
    bool dark = true;
    int length = 0;
    for (int x = aInk.left(); x <= aInk.right(); ++x) {
        const bool d = line[x] < 128;
        if (d == dark) {
            ++length;
            continue;
        }
        runs.push_back(length);
        dark = d;
        length = 1;
    }
    runs.push_back(length);
    return runs;
}

// The core encoder's pattern of a code as runs of modules (bars and spaces merged as they
// print), and, for POSTNET, which bars are tall.
struct TExpected {
    std::vector<double> Modules;
    std::vector<bool> Tall;
};

TExpected Expected(const QByteArray& aCode, TKVTBarType aType, double aWide) {
    const QByteArray pattern = TBarcode::Encode(aCode, aType, false, false, false).Pattern;
    TExpected e;
    bool lastDark = false;
    for (char ch : pattern) {
        const TBarElement el = TBarPattern::Element(ch);
        if (!el.known) continue;
        const double w = el.width == dw1    ? 1
                         : el.width == dw1F ? aWide
                         : el.width == dw2  ? 2
                         : el.width == dw3  ? 3
                         : el.width == dw4  ? 4
                                            : 1.5;
        const bool dark = el.kind == dbB || el.kind == dbB2 || el.kind == dbEB;
        if (!e.Modules.empty() && dark == lastDark)
            e.Modules.back() += w;
        else
            e.Modules.push_back(w);
        if (dark) e.Tall.push_back(el.kind != dbB2);
        lastDark = dark;
    }
    // Only what lies between the first and the last bar prints.
    if (!e.Modules.empty() && !lastDark) e.Modules.pop_back();
    return e;
}

TEST(McpCodeDecode, PostnetAndMsiPrintTheEncodersBars) {
    struct TCase {
        const char* Name;
        const char* Code;
        TKVTBarType Type;
    };
    const TCase cases[] = {{"POSTNET", "55555", btPOSTNET}, {"MSI", "80523", btMSI}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCodes f;
        const TJson r = f.Call(QStringLiteral("add_barcode"),
                               std::string(R"({"x":10,"y":10,"bar_width":0.5,"bar_height":10,
                                "show_number":0,"code":")") +
                                   c.Code + R"(","barcode_type":")" + c.Name + "\"}");
        TVLRBaseItem* item = NewItem(f, r);
        ASSERT_NE(item, nullptr) << F::Text(r).toStdString();
        const QImage grey = f.Png();
        const QRect ink = InkBounds(grey);
        const TExpected e = Expected(c.Code, c.Type, As<TVLRBaseBarcode>(item).GetFactor());
        const std::vector<int> low = Runs(grey, ink.bottom() - 3, ink);
        ASSERT_EQ(low.size(), e.Modules.size());
        double modules = 0, pixels = 0;
        for (size_t i = 0; i < low.size(); ++i) {
            modules += e.Modules[i];
            pixels += low[i];
        }
        const double module = pixels / modules; // about 5.9 px for 0.5 mm at 300 dpi
        EXPECT_NEAR(module, 0.5 / 25.4 * 300, 0.5);
        for (size_t i = 0; i < low.size(); ++i)
            EXPECT_NEAR(low[i] / module, e.Modules[i], 0.5) << "run " << i;
        // Along the top only the tall bars show.
        const std::vector<int> high = Runs(grey, ink.top() + 3, ink);
        const auto tall = std::count(e.Tall.begin(), e.Tall.end(), true);
        EXPECT_EQ(long((high.size() + 1) / 2), long(tall));
    }
}

TEST(McpCodeDecode, TwoDimensionalCodesReadBack) {
    QString thousand;
    for (int i = 0; thousand.size() < 1000; ++i)
        thousand += QStringLiteral("Line %1; ").arg(i);
    thousand.truncate(1000);
    QString threeHundred;
    for (int i = 0; threeHundred.size() < 300; ++i)
        threeHundred += QStringLiteral("PDF417-%1 ").arg(i);
    threeHundred.truncate(300);
    struct TCase {
        const char* Tool;
        QString Code;
        const char* Sizes;
        ZXing::BarcodeFormat Format;
    };
    const TCase cases[] = {
        {"add_qrcode", QStringLiteral("https://example.org/\u00fc?x=1&y=2"), "\"bar_width\":0.6",
         ZXing::BarcodeFormat::QRCode},
        {"add_qrcode", thousand, "\"bar_width\":0.5", ZXing::BarcodeFormat::QRCode},
        {"add_datamatrix", QStringLiteral("ABC-123 \u00e9"), "\"bar_width\":0.8",
         ZXing::BarcodeFormat::DataMatrix},
        {"add_pdf417", threeHundred, "\"bar_width\":0.4", ZXing::BarcodeFormat::PDF417},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Tool) + " " + c.Code.left(20).toStdString());
        TCodes f;
        TJson args = ParseJson(QByteArray("{\"x\":10,\"y\":10,") + c.Sizes + "}");
        AddPair(args, "code", c.Code);
        const TJson r = f.Call(QString::fromLatin1(c.Tool), args);
        ASSERT_NE(NewItem(f, r), nullptr) << F::Text(r).toStdString();
        const std::string read = Read(f.Png(), c.Format);
        // Data Matrix carries the Windows-1252 bytes: the decoder gives them as Latin-1.
        EXPECT_EQ(QString::fromStdString(read), c.Code);
    }
}

} // namespace
} // namespace kvt::test
