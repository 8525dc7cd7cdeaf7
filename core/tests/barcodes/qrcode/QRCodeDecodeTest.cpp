// Our symbols read back with zxing-cpp: every version at its capacity boundary for each kind of
// content, with the text intact and level L in the format information.
#include "core/tests/barcodes/qrcode/QRTestSupport.h"
#include "core/tests/rtl/TestFiles.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace kvt {
namespace {

// Per version, the most digits, alphanumeric characters and bytes at level L.
std::vector<std::array<int, 3>> Capacities() {
    std::vector<std::array<int, 3>> caps(41);
    for (const QString& line : test::ReadDataLines(qrtest::DataDir() + "/capacity.txt")) {
        const QStringList f = line.split(u' ');
        caps.at(f[0].toInt()) = {f[1].toInt(), f[2].toInt(), f[3].toInt()};
    }
    return caps;
}

struct Kind {
    const char* name;
    int option;
    TMode mode;
    const char* charset;
    // The text that fills a version of the given capacities, and one that needs one more unit.
    QString (*fill)(const std::array<int, 3>& caps, bool oneMore);
    QByteArray (*payload)(const QString& text);
};

const Kind kKinds[] = {
    {"digits", Automatic, qmNumeric, "ISO-8859-1",
     [](const auto& c, bool more) { return qrtest::Digits(c[0] + more); },
     [](const QString& t) { return t.toLatin1(); }},
    {"alphanumeric", Automatic, qmAlphanumeric, "ISO-8859-1",
     [](const auto& c, bool more) { return qrtest::Alphanumerics(c[1] + more); },
     [](const QString& t) { return t.toLatin1(); }},
    {"Latin-1", Automatic, qmByte, "ISO-8859-1",
     [](const auto& c, bool more) { return qrtest::Latin1Text(c[2] + more); },
     [](const QString& t) { return t.toLatin1(); }},
    // Beyond Latin-1 the automatic choice writes the byte-order mark, which takes 3 bytes.
    {"UTF-8 with mark", Automatic, qmByte, "UTF-8",
     [](const auto& c, bool more) { return qrtest::Utf8Text(c[2] - 3 + more); },
     [](const QString& t) { return QByteArray("\xEF\xBB\xBF") + t.toUtf8(); }},
    {"UTF-8 without mark", UTF8BOM, qmByte, "UTF-8",
     [](const auto& c, bool more) { return qrtest::Utf8Text(c[2] + more); },
     [](const QString& t) { return t.toUtf8(); }},
};

class QRCodeDecode : public testing::TestWithParam<int> {};

TEST_P(QRCodeDecode, VersionAtItsCapacityReadsBack) {
    static const auto caps = Capacities();
    const int version = GetParam();
    TEncoder encoder;
    const TErrorCorrectionLevel level;
    TQRCode qr;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const QString text = kind.fill(caps[version], false);
        ASSERT_TRUE(encoder.Encode(text, kind.option, level, qr));
        EXPECT_EQ(qr.Version(), version);
        EXPECT_EQ(qr.Mode(), kind.mode);
        EXPECT_EQ(qr.Matrix()->Width(), 17 + 4 * version);

        const qrtest::Decoded decoded = qrtest::Decode(*qr.Matrix(), kind.charset);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.ecLevel, "L");
        EXPECT_EQ(decoded.bytes, kind.payload(text));
        EXPECT_EQ(QString::fromStdString(decoded.text).remove(QChar(0xFEFF)), text);

        // One more character (or byte) takes the next version, or nothing past version 40.
        const bool fits = encoder.Encode(kind.fill(caps[version], true), kind.option, level, qr);
        EXPECT_EQ(fits, version < 40);
        EXPECT_EQ(qr.Version(), version < 40 ? version + 1 : -1);
    }
}

INSTANTIATE_TEST_SUITE_P(AllVersions, QRCodeDecode, testing::Range(1, 41));

} // namespace
} // namespace kvt
