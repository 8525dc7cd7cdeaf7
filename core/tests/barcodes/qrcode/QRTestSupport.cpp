#include "core/tests/barcodes/qrcode/QRTestSupport.h"

#include "core/tests/barcodes/common/ZXingDecode.h"

#include <QCryptographicHash>
#include <vector>

namespace kvt::qrtest {

Decoded Decode(const TByteMatrix& matrix, const std::string& charset) {
    constexpr int kScale = 3;
    constexpr int kQuiet = 4;
    const test::TRaster raster =
        test::RasteriseModules(matrix.Width(), matrix.Height(), kScale, kQuiet,
                               [&](int x, int y) { return matrix.Get(x, y) == 1; });

    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setCharacterSet(charset);
    hints.setTryRotate(false);
    const ZXing::Result result = test::ReadRaster(raster, hints);
    Decoded decoded;
    decoded.ok = result.isValid();
    if (!decoded.ok) return decoded;
    decoded.text = result.text();
    decoded.bytes = test::BytesOf(result);
    decoded.ecLevel = result.ecLevel();
    return decoded;
}

std::string Dump(const TByteMatrix& matrix) {
    // zint writes a row as hexadecimal digits of four modules each, a space after every two.
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    const int n = matrix.Width();
    for (int y = 0; y < matrix.Height(); ++y) {
        for (int x0 = 0; x0 < n; x0 += 4) {
            int nibble = 0;
            for (int k = 0; k < 4; ++k)
                nibble = (nibble << 1) | (x0 + k < n && matrix.Get(x0 + k, y) == 1 ? 1 : 0);
            if (x0 > 0 && x0 % 8 == 0) out += ' ';
            out += kHex[nibble];
        }
        out += '\n';
    }
    return out;
}

std::string DumpDigest(const TByteMatrix& matrix) {
    const std::string dump = Dump(matrix);
    return QCryptographicHash::hash(QByteArray::fromStdString(dump), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

static QString Repeat(const QString& pattern, int n) {
    QString out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out += pattern[i % pattern.size()];
    return out;
}

QString Digits(int n) {
    QString out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out += QChar(u'0' + (i * 7 + 3) % 10);
    return out;
}

QString Alphanumerics(int n) {
    return Repeat(QStringLiteral("HELLO WORLD 42 QR-CODE/ISO:18004 $5.00 +7% *AB* "), n);
}

QString Latin1Text(int n) {
    return Repeat(
        QStringLiteral(u"grüße aus köln, café crème; señor piñata! ça va? déjà vu, naïve façade. "),
        n);
}

QString Utf8Text(int numBytes) {
    const QString pattern = QStringLiteral(u"zürich € ñandú ☃ żółw λόγος ✓ ");
    QString out;
    int size = 0;
    for (int i = 0;; ++i) {
        const QChar c = pattern[i % pattern.size()];
        const int len = static_cast<int>(QString(c).toUtf8().size());
        if (size + len > numBytes) break;
        out += c;
        size += len;
    }
    return out + QString(numBytes - size, u'a');
}

QString DataDir() {
    return QStringLiteral(VELLORA_TEST_DATA "/qrcode");
}

} // namespace kvt::qrtest
