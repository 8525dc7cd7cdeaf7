// Symbols with version and mask forced against the matrices zint makes of the same data
// (fixtures in core/tests/data/qrcode, made by make_zint_fixtures.py there).
#include "core/tests/barcodes/qrcode/QRTestSupport.h"
#include "core/tests/rtl/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using qrtest::DataDir;
using test::ReadDataLines;

// The text of a generated case, as make_zint_fixtures.py makes it.
QString CaseText(int option, int length) {
    switch (option) {
    case Numeric: return qrtest::Digits(length);
    case Alphanumeric: return qrtest::Alphanumerics(length);
    case ISO88591: return qrtest::Latin1Text(length);
    default: return qrtest::Utf8Text(length);
    }
}

TEST(QRCodeZint, WholeMatricesMatchZint) {
    const QStringList files = QDir(DataDir() + "/zint").entryList({"*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 20);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        int option = -1, version = 0, mask = -1, level = -1;
        QString content;
        std::string expected;
        for (const QString& line : ReadDataLines(DataDir() + "/zint/" + name)) {
            const QString key = line.section(u' ', 0, 0);
            const QString value = line.section(u' ', 1);
            if (key == "option")
                option = value.toInt();
            else if (key == "content")
                content = QString::fromUtf8(QByteArray::fromHex(value.toLatin1()));
            else if (key == "version")
                version = value.toInt();
            else if (key == "mask")
                mask = value.toInt();
            else if (key == "level")
                level = value.toInt();
            else
                expected += line.toStdString() + "\n";
        }
        TQRCode qr;
        ASSERT_TRUE(
            qr::EncodeSymbol(content, option, TErrorCorrectionLevel(level), version, mask, qr));
        EXPECT_EQ(qr.Version(), version);
        EXPECT_EQ(qr.MaskPattern(), mask);
        EXPECT_EQ(qrtest::Dump(*qr.Matrix()), expected);
    }
}

TEST(QRCodeZint, EveryVersionMatchesZint) {
    const QStringList lines = ReadDataLines(DataDir() + "/versions.txt");
    ASSERT_EQ(lines.size(), 40);
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const QStringList f = line.split(u' ');
        const int version = f[0].toInt(), mask = f[1].toInt(), option = f[2].toInt();
        const QString text = CaseText(option, f[3].toInt());
        TQRCode qr;
        ASSERT_TRUE(qr::EncodeSymbol(text, option, TErrorCorrectionLevel(), version, mask, qr));
        EXPECT_EQ(qrtest::DumpDigest(*qr.Matrix()), f[4].toStdString());
        // The odd versions are filled to the brim: left to itself the encoder picks the same
        // version.
        if (version % 2 == 1) {
            TEncoder encoder;
            ASSERT_TRUE(encoder.Encode(text, option, TErrorCorrectionLevel(), qr));
            EXPECT_EQ(qr.Version(), version);
        }
    }
}

TEST(QRCodeZint, OtherLevelsMatchZint) {
    const QStringList lines = ReadDataLines(DataDir() + "/levels.txt");
    ASSERT_EQ(lines.size(), 120);
    const QHash<QString, int> bits = {{"M", 0}, {"Q", 3}, {"H", 2}};
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const QStringList f = line.split(u' ');
        const int version = f[1].toInt(), mask = f[2].toInt();
        TQRCode qr;
        ASSERT_TRUE(qr::EncodeSymbol(qrtest::Digits(f[3].toInt()), Numeric,
                                     TErrorCorrectionLevel(bits.value(f[0])), version, mask, qr));
        EXPECT_EQ(qrtest::DumpDigest(*qr.Matrix()), f[4].toStdString());
    }
}

} // namespace
} // namespace kvt
