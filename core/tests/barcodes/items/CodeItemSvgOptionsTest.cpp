// The 2D code items' SVG across their options, drawn by rsvg-convert and read back with
// zxing-cpp: QR Code encodings and large versions, PDF417 levels, column and row counts and
// the truncated form, Data Matrix with long and binary content, and the alignments.

#include "CodeItemFixture.h"
#include "core/rtl/CodePage.h"
#include "core/tests/barcodes/common/ZXingDecode.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <QStringList>
#include <ZXing/BarcodeFormat.h>
#include <functional>
#include <string>

namespace kvt::test {
namespace {

class CodeItemSvgOptions : public CodeItems {
protected:
    // What zxing-cpp reads in the item's SVG; the bytes of the symbol, or "<none>".
    QByteArray Read(TVLRBaseItem* item, ZXing::BarcodeFormat format, const TViewMM& view,
                    const std::string& what, std::string* ecLevel = nullptr) {
        QStringList defs, body;
        item->WriteSVG(defs, body, svCurrentUnit, 1.0f, false);
        const QByteArray svg = SvgDocument(body.join(u'\n'), view);
        EXPECT_EQ(XmlLintErrors(svg), QString()) << what;
        QString error;
        const QImage image = RenderSvg(svg, kPxPerMM, &error);
        if (image.isNull()) {
            ADD_FAILURE() << what << ": " << error.toStdString();
            return "<none>";
        }
        // The symbol with a margin of light pixels: zxing's Data Matrix detector misses a
        // small symbol in a large page.
        const QImage symbol = image.copy(InkBounds(image).adjusted(-40, -40, 40, 40));
        ZXing::DecodeHints hints;
        hints.setFormats(format);
        hints.setTryHarder(true);
        hints.setTryRotate(true);
        const ZXing::Result r = ReadImage(symbol, hints);
        if (!r.isValid()) return "<none>";
        if (ecLevel) *ecLevel = r.ecLevel();
        return BytesOf(r);
    }
};

TEST_F(CodeItemSvgOptions, QRCodeEncodingsAndVersions) {
    const QString latin = QStringLiteral(u"Grüße, Ñandu");
    const QString euro = QStringLiteral(u"5 € — ok");
    const struct {
        const char* name;
        TQRCodeEncoding encoding;
        QString code;
        QByteArray expected;
    } cases[] = {
        {"automatic digits", Automatic, "0123456789", "0123456789"},
        {"automatic alphanumeric", Automatic, "HELLO WORLD $%*+-./:", "HELLO WORLD $%*+-./:"},
        {"automatic Latin-1", Automatic, latin, ToWin1252(latin)},
        {"automatic UTF-8 with mark", Automatic, euro, "\xEF\xBB\xBF" + euro.toUtf8()},
        {"numeric filters", Numeric, "12a34", "1234"},
        {"alphanumeric filters", Alphanumeric, "A0b:B", "A0:B"},
        {"ISO 8859-1", ISO88591, latin, latin.toLatin1()},
        {"UTF8NoBOM writes the mark", UTF8NoBOM, euro, "\xEF\xBB\xBF" + euro.toUtf8()},
        {"UTF8BOM writes none", UTF8BOM, euro, euro.toUtf8()},
        // Version 10 (count widths change), 27 and about 20 by content.
        {"version 10 digits", Automatic, QString(600, u'7'), QByteArray(600, '7')},
        {"version 27 bytes", Automatic, QString(1000, u'q'), QByteArray(1000, 'q')},
    };
    for (const auto& c : cases) {
        auto* q = New<TQRCodeItem>(5000, 5000);
        Batch([&] {
            q->SetEncoding(c.encoding);
            q->SetCode(c.code);
        });
        ASSERT_TRUE(q->IsValid()) << c.name;
        EXPECT_EQ(Read(q, ZXing::BarcodeFormat::QRCode, {0, 0, 100, 100}, c.name), c.expected)
            << c.name << " " << q->Cols() << " modules";
    }
}

TEST_F(CodeItemSvgOptions, PDF417LevelsSizesAndTruncation) {
    const QString text = QStringLiteral("PDF417 label 2026-12-14; lot 00012345678901234 / ok");
    const struct {
        const char* name;
        TKVTPdf417CorrectionLevel level;
        int16_t cols, rows;
        bool truncated;
    } cases[] = {
        {"automatic", Auto, 0, 0, false},
        {"level 0", Level0, 0, 0, false},
        {"level 4, 3 columns", Level4, 3, 0, false},
        {"level 8, 10 columns", Level8, 10, 0, false},
        {"level 2, 30 rows", Level2, 0, 30, false},
        {"level 3, 6 x 12", Level3, 6, 12, false},
        {"truncated", Auto, 0, 0, true},
        {"truncated, 4 columns", Level5, 4, 0, true},
    };
    for (const auto& c : cases) {
        auto* p = New<TPDF417Item>(5000, 5000);
        Batch([&] {
            p->SetCorrecLevel(c.level);
            p->SetCols(c.cols);
            p->SetRows(c.rows);
            p->SetTruncated(c.truncated);
            p->SetCode(text);
        });
        ASSERT_TRUE(p->IsValid()) << c.name;
        std::string ec;
        const QByteArray read =
            Read(p, ZXing::BarcodeFormat::PDF417, {0, 0, 250, 150}, c.name, &ec);
        EXPECT_EQ(read, text.toLatin1()) << c.name;
        if (c.level != Auto) {
            EXPECT_EQ(ec, std::to_string(int(c.level))) << c.name;
        }
    }
}

TEST_F(CodeItemSvgOptions, DataMatrixContentAndAlignments) {
    QString binary;
    for (int i = 0; i < 300; ++i)
        binary += QChar(0xA1 + i % 90);
    const struct {
        const char* name;
        QString code;
    } cases[] = {
        {"digit pairs", "12345678901234567890"},
        {"text", "Lot 42 / Best before 2027-01-31"},
        {"Base 256", binary},
        {"long", QString(900, u'x') + "0123"},
    };
    for (const auto& c : cases) {
        auto* d = New<TDataMatrixItem>(5000, 5000);
        Batch([&] { d->SetCode(c.code); });
        ASSERT_TRUE(d->IsValid()) << c.name;
        EXPECT_EQ(Read(d, ZXing::BarcodeFormat::DataMatrix, {0, 0, 100, 100}, c.name),
                  ToWin1252(c.code))
            << c.name;
    }
    // Turned by every quarter about point 1: never mirrored.
    for (TKVTAngle angle : {ag0, ag90, ag180, ag270}) {
        auto* d = New<TDataMatrixItem>(50000, 50000);
        Batch([&] {
            d->SetCode(QStringLiteral("LOT 2026-12 / 0042"));
            d->SetAngle(angle);
        });
        const std::string what = "angle " + std::to_string(int(angle));
        EXPECT_EQ(Read(d, ZXing::BarcodeFormat::DataMatrix, {0, 0, 100, 100}, what),
                  "LOT 2026-12 / 0042")
            << what;
    }
    // The anchor alignments place the symbol on every side of point 1; it reads the same.
    for (TKVTHorzAlign h : {haLeft, haCenter, haRight})
        for (TKVTVertAlign v : {vaTop, vaCenter, vaBottom}) {
            auto* d = New<TDataMatrixItem>(50000, 50000);
            Batch([&] {
                d->SetCode(QStringLiteral("ALIGN"));
                d->SetHorzAlign(h);
                d->SetVertAlign(v);
            });
            const std::string what = "align " + std::to_string(int(h)) + std::to_string(int(v));
            EXPECT_EQ(Read(d, ZXing::BarcodeFormat::DataMatrix, {0, 0, 100, 100}, what), "ALIGN")
                << what;
        }
}

} // namespace
} // namespace kvt::test
