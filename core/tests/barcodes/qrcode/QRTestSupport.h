#pragma once

// Helpers shared by the QR Code tests: reading our symbols back with zxing-cpp, writing matrices
// the way zint dumps them, and the test texts of the fixture generator
// (core/tests/data/qrcode/make_zint_fixtures.py), which must stay in step with it.

#include "core/barcodes/QRCode.h"

#include <QByteArray>
#include <QString>
#include <string>

namespace kvt::qrtest {

struct Decoded {
    bool ok = false;
    std::string text;    // UTF-8, the payload read in the given character set
    QByteArray bytes;    // the raw payload bytes
    std::string ecLevel; // "L", "M", "Q" or "H"
};

// Renders the matrix with a quiet zone and decodes it with zxing-cpp. Charset is the character
// set the payload is read in ("ISO-8859-1", "UTF-8").
Decoded Decode(const TByteMatrix& matrix, const std::string& charset = "ISO-8859-1");

// The matrix as zint --dump writes it: a line per row, a hexadecimal digit per four modules (the
// last one filled with light modules) and a space after every two digits.
std::string Dump(const TByteMatrix& matrix);
// SHA-256 of Dump, in lower-case hexadecimal.
std::string DumpDigest(const TByteMatrix& matrix);

// The generator's test texts.
QString Digits(int n);
QString Alphanumerics(int n);
QString Latin1Text(int n);
QString Utf8Text(int numBytes); // exactly numBytes bytes of UTF-8

// The fixture folder core/tests/data/qrcode.
QString DataDir();

} // namespace kvt::qrtest
