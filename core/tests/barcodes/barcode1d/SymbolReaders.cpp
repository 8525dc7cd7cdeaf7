#include "core/tests/barcodes/barcode1d/SymbolReaders.h"

#include "core/barcodes/Barcode1D.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <cctype>

namespace kvt::test {

TRaster Rasterise(const QByteArray& pattern, int modulePx, double factor, int quietModules,
                  int heightPx) {
    std::vector<std::pair<bool, int>> runs; // (bar, pixels)
    int symbolWidth = 0;
    for (char c : pattern) {
        TKVTDrawWidth w = dw1;
        TKVTDrawBar kind = dbW;
        TBarcode::FillBarData(c, w, kind);
        int px = modulePx;
        switch (w) {
        case dw1: px = modulePx; break;
        case dw1F: px = static_cast<int>(Round(modulePx * factor)); break;
        case dw2: px = 2 * modulePx; break;
        case dw3: px = 3 * modulePx; break;
        case dw4: px = 4 * modulePx; break;
        case dw32: px = modulePx * 3 / 2; break;
        }
        runs.emplace_back(kind == dbB || kind == dbB2 || kind == dbEB, px);
        symbolWidth += px;
    }
    TRaster r;
    r.width = symbolWidth + 2 * quietModules * modulePx;
    r.height = heightPx;
    std::vector<uint8_t> row(static_cast<std::size_t>(r.width), 255);
    int x = quietModules * modulePx;
    for (const auto& [bar, px] : runs) {
        if (bar) std::fill_n(row.begin() + x, px, uint8_t{0});
        x += px;
    }
    r.pixels.reserve(row.size() * static_cast<std::size_t>(heightPx));
    for (int y = 0; y < heightPx; ++y)
        r.pixels.insert(r.pixels.end(), row.begin(), row.end());
    return r;
}

TDecoded Decode(const QByteArray& pattern, ZXing::BarcodeFormats formats, ZXing::DecodeHints hints,
                double factor, int modulePx) {
    hints.setFormats(formats);
    const ZXing::Result result = ReadRaster(Rasterise(pattern, modulePx, factor), hints);
    TDecoded d;
    d.valid = result.isValid();
    d.error = result.error().msg();
    d.bytes = BytesOf(result);
    d.symbologyIdentifier = result.symbologyIdentifier();
    return d;
}

TEncoded Encode(const QByteArray& text, TKVTBarType type, bool checkSum, bool ignoreParentheses,
                bool showNumber) {
    TEncoded e;
    e.valid = TBarcode::IsValidCode(text, type, checkSum, ignoreParentheses);
    if (!e.valid) return e;
    e.prepared = TBarcode::PrepareBarcode(text, type, checkSum, ignoreParentheses, false,
                                          e.digitCtrl, e.plan);
    e.pattern = TBarcode::FillBarPattern(e.prepared, type, e.plan, showNumber);
    return e;
}

std::vector<TElementClass> PatternElements(const QByteArray& pattern) {
    std::vector<TElementClass> out;
    for (char c : pattern) {
        TKVTDrawWidth w = dw1;
        TKVTDrawBar kind = dbW;
        TBarcode::FillBarData(c, w, kind);
        out.push_back({kind == dbB || kind == dbB2 || kind == dbEB, w != dw1});
    }
    while (!out.empty() && !out.back().bar)
        out.pop_back();
    return out;
}

std::vector<TElementClass> ZintElements(const std::vector<bool>& row) {
    std::vector<TElementClass> out;
    std::size_t i = 0;
    while (i < row.size()) {
        std::size_t j = i;
        while (j < row.size() && row[j] == row[i])
            ++j;
        out.push_back({bool(row[i]), j - i > 1});
        i = j;
    }
    while (!out.empty() && !out.back().bar)
        out.pop_back(); // padding of the last hex digit
    return out;
}

std::string Describe(const std::vector<TElementClass>& elements) {
    std::string s;
    for (const auto& e : elements)
        s += e.bar ? (e.wide ? 'B' : 'b') : (e.wide ? 'S' : 's');
    return s;
}

} // namespace kvt::test
