#pragma once

// Reading our bar patterns back with real decoders: zxing-cpp on a rasterised image, and the
// zint tool's module dump for the symbologies zxing-cpp does not read.

#include "core/foundation/Types.h"
#include "core/tests/barcodes/common/ZXingDecode.h"
#include "core/tests/barcodes/common/ZintDump.h"

#include <QByteArray>
#include <QStringList>
#include <ZXing/DecodeHints.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvt::test {

// Draws a bar pattern with a whole number of pixels per module (even, so that one and a half
// modules stay whole), wide elements Round(module x factor) pixels, and a white quiet zone.
TRaster Rasterise(const QByteArray& pattern, int modulePx = 2, double factor = 3.0,
                  int quietModules = 12, int heightPx = 30);

struct TDecoded {
    bool valid = false;
    std::string error;
    QByteArray bytes;                // content as the symbol carries it
    std::string symbologyIdentifier; // "]C1" for GS1-128 and the like
};

TDecoded Decode(const QByteArray& pattern, ZXing::BarcodeFormats formats,
                ZXing::DecodeHints hints = {}, double factor = 3.0, int modulePx = 2);

// The whole chain the items run: validate, prepare, encode.
struct TEncoded {
    bool valid = false;
    QByteArray prepared;
    QByteArray digitCtrl;
    TKVT128AutoType plan = at128None;
    QByteArray pattern;
};

TEncoded Encode(const QByteArray& text, TKVTBarType type, bool checkSum,
                bool ignoreParentheses = false, bool showNumber = true);

// One element of a symbol for comparisons across encoders: bar or space, narrow or not.
struct TElementClass {
    bool bar = false;
    bool wide = false;
    bool operator==(const TElementClass&) const = default;
};

// The elements of our pattern; trailing spaces dropped (they only widen the quiet zone).
std::vector<TElementClass> PatternElements(const QByteArray& pattern);

// The elements of a one-row zint symbol: runs of one module are narrow.
std::vector<TElementClass> ZintElements(const std::vector<bool>& row);

std::string Describe(const std::vector<TElementClass>& elements);

// What zxing-cpp is told to try or check besides the symbology: a combination of the flags.
enum Hint { hNone = 0, hCode39Ext = 1, hCode39Check = 2, hItfCheck = 4 };

inline ZXing::DecodeHints HintsFor(int flags) {
    ZXing::DecodeHints h;
    h.setTryCode39ExtendedMode(flags & hCode39Ext);
    h.setValidateCode39CheckSum(flags & hCode39Check);
    h.setValidateITFCheckSum(flags & hItfCheck);
    return h;
}

} // namespace kvt::test
