#include "core/barcodes/DataMatrix.h"

#include "core/barcodes/EncoderRefusal.h"
#include "core/barcodes/ReedSolomon.h"
#include "core/rtl/Exception.h"

#include <algorithm>
#include <cmath>

namespace kvt {

// clang-format off
const std::array<TECC200SizeInfo, 31> ECC200SizeTable = {{
    // size              rows cols rgR rgC  rV rH mapR mapC data  err d/blk e/blk blocks
    {ecc200_Autosize,      0,   0,  0,  0,  0, 0,   0,   0,    0,   0,   0,  0,  0},
    {ecc200_10x10,        10,  10,  8,  8,  1, 1,   8,   8,    3,   5,   3,  5,  1},
    {ecc200_12x12,        12,  12, 10, 10,  1, 1,  10,  10,    5,   7,   5,  7,  1},
    {ecc200_14x14,        14,  14, 12, 12,  1, 1,  12,  12,    8,  10,   8, 10,  1},
    {ecc200_16x16,        16,  16, 14, 14,  1, 1,  14,  14,   12,  12,  12, 12,  1},
    {ecc200_18x18,        18,  18, 16, 16,  1, 1,  16,  16,   18,  14,  18, 14,  1},
    {ecc200_20x20,        20,  20, 18, 18,  1, 1,  18,  18,   22,  18,  22, 18,  1},
    {ecc200_22x22,        22,  22, 20, 20,  1, 1,  20,  20,   30,  20,  30, 20,  1},
    {ecc200_24x24,        24,  24, 22, 22,  1, 1,  22,  22,   36,  24,  36, 24,  1},
    {ecc200_26x26,        26,  26, 24, 24,  1, 1,  24,  24,   44,  28,  44, 28,  1},
    {ecc200_32x32,        32,  32, 14, 14,  2, 2,  28,  28,   62,  36,  62, 36,  1},
    {ecc200_36x36,        36,  36, 16, 16,  2, 2,  32,  32,   86,  42,  86, 42,  1},
    {ecc200_40x40,        40,  40, 18, 18,  2, 2,  36,  36,  114,  48, 114, 48,  1},
    {ecc200_44x44,        44,  44, 20, 20,  2, 2,  40,  40,  144,  56, 144, 56,  1},
    {ecc200_48x48,        48,  48, 22, 22,  2, 2,  44,  44,  174,  68, 174, 68,  1},
    {ecc200_52x52,        52,  52, 24, 24,  2, 2,  48,  48,  204,  84, 102, 42,  2},
    {ecc200_64x64,        64,  64, 14, 14,  4, 4,  56,  56,  280, 112, 140, 56,  2},
    {ecc200_72x72,        72,  72, 16, 16,  4, 4,  64,  64,  368, 144,  92, 36,  4},
    {ecc200_80x80,        80,  80, 18, 18,  4, 4,  72,  72,  456, 192, 114, 48,  4},
    {ecc200_88x88,        88,  88, 20, 20,  4, 4,  80,  80,  576, 224, 144, 56,  4},
    {ecc200_96x96,        96,  96, 22, 22,  4, 4,  88,  88,  696, 272, 174, 68,  4},
    {ecc200_104x104,     104, 104, 24, 24,  4, 4,  96,  96,  816, 336, 136, 56,  6},
    {ecc200_120x120,     120, 120, 18, 18,  6, 6, 108, 108, 1050, 408, 175, 68,  6},
    {ecc200_132x132,     132, 132, 20, 20,  6, 6, 120, 120, 1304, 496, 163, 62,  8},
    {ecc200_144x144,     144, 144, 22, 22,  6, 6, 132, 132, 1558, 620, 156, 62, 10},
    {ecc200_8x18,          8,  18,  6, 16,  1, 1,   6,  16,    5,   7,   5,  7,  1},
    {ecc200_8x32,          8,  32,  6, 14,  1, 2,   6,  28,   10,  11,  10, 11,  1},
    {ecc200_12x26,        12,  26, 10, 24,  1, 1,  10,  24,   16,  14,  16, 14,  1},
    {ecc200_12x36,        12,  36, 10, 16,  1, 2,  10,  32,   22,  18,  22, 18,  1},
    {ecc200_16x36,        16,  36, 14, 16,  1, 2,  14,  32,   32,  24,  32, 24,  1},
    {ecc200_16x48,        16,  48, 14, 22,  1, 2,  14,  44,   49,  28,  49, 28,  1},
}};
// clang-format on

namespace {

constexpr size_t kBufferSize = 5000; // working codeword buffer
constexpr size_t kMaxBase256 = 1555; // longest Base 256 field the length codewords can state
constexpr int kLatchBase256 = 231;
constexpr int kUpperShift = 235;
constexpr int kPad = 129;

const char* const kMakeCodewordError = "MakeCodeword Error";
const char* const kBase256Error = "Base256_Encode Error";

// The sixteen error-correction block sizes of the standard; no other count has a generator.
constexpr std::array<int, 16> kBlockErrorSizes = {5,  7,  10, 11, 12, 14, 18, 20,
                                                  24, 28, 36, 42, 48, 56, 62, 68};

bool IsDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}
bool IsUpper(uint8_t c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(uint8_t c) {
    return c >= 'a' && c <= 'z';
}

// Adds in double precision and keeps the count as a 32-bit float, as the test is defined.
void AddCount(float& count, double increment) {
    count = static_cast<float>(static_cast<double>(count) + increment);
}

// The error correction of one block, highest power first, with the encoder of the symbol (it
// builds each generator once).
std::vector<uint8_t> ErrorCodewords(TReedSolomonEncoder& encoder, std::span<const uint8_t> block,
                                    int32_t count) {
    if (std::find(kBlockErrorSizes.begin(), kBlockErrorSizes.end(), count) ==
        kBlockErrorSizes.end())
        throw EEncoderRefusal(
            kMakeCodewordError,
            QStringLiteral("%1 error-correction codewords is no block size of the standard")
                .arg(count));
    std::vector<uint8_t> ecc(static_cast<size_t>(count)); // an empty block's remainder is zero
    if (!block.empty()) encoder.EncodeBytes(block, ecc);
    return ecc;
}

// Why Count data codewords fit no symbol of the request.
QString NoFit(size_t count, TECC200Size size, TECC200Shape shape) {
    if (size < ecc200_Autosize || size > ecc200_16x48)
        return QStringLiteral("Size %1 is no symbol size").arg(int(size));
    const TECC200SizeInfo& s = ECC200SizeTable[size != ecc200_Autosize     ? size
                                               : shape == ecc200_Rectangle ? ecc200_16x48
                                                                           : ecc200_144x144];
    return QStringLiteral("The data needs %1 codewords; the %2 %3x%4 symbol holds %5")
        .arg(count)
        .arg(size != ecc200_Autosize ? QStringLiteral("requested") : QStringLiteral("largest"))
        .arg(s.Rows)
        .arg(s.Cols)
        .arg(s.DataCW);
}

class CodewordWriter {
public:
    explicit CodewordWriter(size_t expected) { fWords.reserve(std::min(expected, kBufferSize)); }

    void Put(int value) {
        if (fWords.size() >= kBufferSize)
            throw EEncoderRefusal(kMakeCodewordError,
                                  QStringLiteral("The data needs more than %1 codewords; the "
                                                 "largest symbol holds 1558")
                                      .arg(kBufferSize));
        fWords.push_back(static_cast<uint8_t>(value));
    }

    // The 255-state randomising of Base 256 at the 1-based stream position of the codeword.
    void PutRandomised255(int value) {
        const int p = static_cast<int>(fWords.size()) + 1;
        Put((value + (149 * p) % 255 + 1) % 256);
    }

    std::vector<uint8_t> Take() { return std::move(fWords); }

private:
    std::vector<uint8_t> fWords;
};

} // namespace

TKVTEncodeMode ECC200LookAhead(std::span<const uint8_t> Data, size_t Pos, TKVTEncodeMode Mode) {
    enum { A, C, T, X, E, B };
    float n[6];
    if (Mode == emASCII) {
        n[A] = 0;
        n[C] = n[T] = n[X] = n[E] = 1;
        n[B] = 1.25f;
    } else {
        n[A] = 1;
        n[C] = n[T] = n[X] = n[E] = 2;
        n[B] = 2.25f;
        n[Mode] = 0;
    }

    for (size_t i = Pos; i < Data.size(); ++i) {
        const uint8_t c = Data[i];
        const bool extended = c >= 128;
        AddCount(n[A], IsDigit(c) ? 0.5 : extended ? 2.0 : 1.0);
        AddCount(n[C], (c == ' ' || IsDigit(c) || IsUpper(c)) ? 2.0 / 3
                       : extended                             ? 8.0 / 3
                                                              : 4.0 / 3);
        AddCount(n[T], (c == ' ' || IsDigit(c) || IsLower(c)) ? 2.0 / 3
                       : extended                             ? 8.0 / 3
                                                              : 4.0 / 3);
        AddCount(n[X], (c == 13 || c == ' ' || c == '*' || c == '>' || IsDigit(c) || IsUpper(c))
                           ? 2.0 / 3
                       : extended ? 13.0 / 3
                                  : 10.0 / 3);
        AddCount(n[E], (c >= 32 && c <= 94) ? 0.75 : extended ? 17.0 / 4 : 13.0 / 4);
        AddCount(n[B], 1.0);

        if (i - Pos < 4) continue;
        const double a = n[A], cc = n[C], t = n[T], x = n[X], e = n[E], b = n[B];
        if (cc >= a + 1 && t >= a + 1 && x >= a + 1 && e >= a + 1 && b >= a + 1) return emASCII;
        if (a >= b + 1 || (cc >= b && t >= b && x >= b && e >= b)) return emBase256;
        if (a > e + 1 && cc > e + 1 && t > e + 1 && x > e + 1 && b > e + 1) return emEDIFACT;
        if (a > t + 1 && cc > t + 1 && x > t + 1 && e > t + 1 && b > t + 1) return emText;
        if (a > x + 1 && cc > x + 1 && t > x + 1 && e > x + 1 && b > x + 1) return emX12;
        if (a > cc + 1 && b > cc + 1 && e > cc + 1 && t > cc + 1) return emC40;
    }

    // The data ended undecided: compare whole numbers of codewords.
    double w[6];
    for (int m = 0; m < 6; ++m)
        w[m] = std::trunc(static_cast<double>(n[m]) + 0.9999999);
    auto othersAtLeast = [&](int m) {
        for (int o = 0; o < 6; ++o)
            if (o != m && w[o] < w[m]) return false;
        return true;
    };
    auto othersAbove = [&](int m) {
        for (int o = 0; o < 6; ++o)
            if (o != m && w[o] <= w[m]) return false;
        return true;
    };
    if (othersAtLeast(A)) return emASCII;
    if (othersAbove(B)) return emBase256;
    if (othersAbove(E)) return emEDIFACT;
    if (othersAbove(T)) return emText;
    if (othersAbove(X)) return emX12;
    return emC40;
}

std::vector<uint8_t> ECC200DataCodewords(std::span<const uint8_t> Data) {
    // A codeword holds at most two bytes (a digit pair), so longer data cannot fit the buffer.
    // Refused before encoding: the look-ahead from every position would make that quadratic.
    if (Data.size() > 2 * kBufferSize)
        throw EEncoderRefusal(kMakeCodewordError,
                              QStringLiteral("The data has %1 bytes; even as digit pairs it "
                                             "needs more than %2 codewords, and the largest "
                                             "symbol holds 1558")
                                  .arg(Data.size())
                                  .arg(kBufferSize));
    CodewordWriter out(Data.size() + 4);
    const size_t n = Data.size();
    size_t pos = 0;
    while (pos < n) {
        const uint8_t c = Data[pos];
        if (pos + 1 < n && IsDigit(c) && IsDigit(Data[pos + 1])) {
            out.Put(130 + 10 * (c - '0') + (Data[pos + 1] - '0'));
            pos += 2;
            continue;
        }
        if (ECC200LookAhead(Data, pos, emASCII) == emBase256) {
            out.Put(kLatchBase256);
            // The first byte joins without a second test: the test above chose Base 256 for it,
            // and an empty field would read as "to the end of the symbol".
            const size_t start = pos;
            size_t end = pos + 1;
            while (end < n && ECC200LookAhead(Data, end, emBase256) == emBase256) {
                if (end - start >= kMaxBase256)
                    throw EEncoderRefusal(
                        kBase256Error,
                        QStringLiteral("The binary run from byte %1 is longer than %2 bytes, "
                                       "the most one Base 256 field holds")
                            .arg(start + 1)
                            .arg(kMaxBase256));
                ++end;
            }
            const size_t len = end - start;
            if (len < 250) {
                out.PutRandomised255(static_cast<int>(len));
            } else {
                out.PutRandomised255(static_cast<int>(len / 250 + 249));
                out.PutRandomised255(static_cast<int>(len % 250));
            }
            for (size_t i = start; i < end; ++i)
                out.PutRandomised255(Data[i]);
            pos = end;
            continue;
        }
        if (c >= 128) {
            out.Put(kUpperShift);
            out.Put(c - 127);
        } else {
            out.Put(c + 1);
        }
        ++pos;
    }
    return out.Take();
}

TECC200Size ECC200ChooseSize(size_t Count, TECC200Size Size, TECC200Shape Shape) {
    if (Size < ecc200_Autosize || Size > ecc200_16x48) return ecc200_Autosize;
    if (Size != ecc200_Autosize)
        return Count <= static_cast<size_t>(ECC200SizeTable[Size].DataCW) ? Size : ecc200_Autosize;
    const int first = Shape == ecc200_Rectangle ? ecc200_8x18 : ecc200_10x10;
    const int last = Shape == ecc200_Rectangle ? ecc200_16x48 : ecc200_144x144;
    for (int s = first; s <= last; ++s)
        if (Count <= static_cast<size_t>(ECC200SizeTable[s].DataCW))
            return static_cast<TECC200Size>(s);
    return ecc200_Autosize;
}

std::vector<uint8_t> ECC200ErrorCodewords(std::span<const uint8_t> Block, int32_t Count) {
    TReedSolomonEncoder encoder(TGenericGF::CreateDataMatrixField256());
    return ErrorCodewords(encoder, Block, Count);
}

std::vector<uint8_t> ECC200Codewords(std::span<const uint8_t> Data, TECC200Size Size,
                                     TECC200Shape Shape, TECC200Size& Chosen) {
    std::vector<uint8_t> cw = ECC200DataCodewords(Data);
    Chosen = ECC200ChooseSize(cw.size(), Size, Shape);
    if (Chosen == ecc200_Autosize)
        throw EEncoderRefusal(kMakeCodewordError, NoFit(cw.size(), Size, Shape));
    const TECC200SizeInfo& s = ECC200SizeTable[Chosen];

    const size_t capacity = static_cast<size_t>(s.DataCW);
    if (cw.size() < capacity) {
        cw.push_back(kPad); // the first pad is not randomised
        while (cw.size() < capacity) {
            const int p = static_cast<int>(cw.size()) + 1;
            int v = kPad + (149 * p) % 253 + 1;
            if (v > 254) v -= 254;
            cw.push_back(static_cast<uint8_t>(v));
        }
    }

    cw.resize(capacity + static_cast<size_t>(s.ErrorCW));
    const size_t blocks = static_cast<size_t>(s.Blocks);
    TReedSolomonEncoder encoder(TGenericGF::CreateDataMatrixField256());
    std::vector<uint8_t> block;
    block.reserve(static_cast<size_t>(s.DataPerBlock));
    for (size_t b = 0; b < blocks; ++b) {
        block.clear();
        for (size_t i = b; i < capacity; i += blocks)
            block.push_back(cw[i]);
        const std::vector<uint8_t> ecc = ErrorCodewords(encoder, block, s.ErrorPerBlock);
        // In 144x144 block b's error codewords take interleave slot b + 2 (wrapping round): the
        // order encoders have always written and the readers in the field expect.
        const size_t slot = Chosen == ecc200_144x144 ? (b + 2) % blocks : b;
        for (size_t k = 0; k < ecc.size(); ++k)
            cw[capacity + k * blocks + slot] = ecc[k];
    }
    return cw;
}

namespace {

// The modules of the four corner cases of the placement, bit 1 first, as (row, column); a
// negative row or column counts from the far edge (-1 is the last).
using Corner = std::array<std::array<int8_t, 2>, 8>;
// clang-format off
constexpr Corner kCorner1 = {{{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}};
constexpr Corner kCorner2 = {{{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}}};
constexpr Corner kCorner3 = {{{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}};
constexpr Corner kCorner4 = {{{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}}};
// clang-format on

// The standard's ECC 200 placement of a codeword stream into the mapping matrix. Each module
// holds 0 while unplaced, then 1 (light) or 2 (dark).
class Placement {
public:
    Placement(std::span<const uint8_t> words, int rows, int cols)
        : fWords(words), fRows(rows), fCols(cols), fMap(static_cast<size_t>(rows) * cols, 0) {}

    std::vector<uint8_t> Run() {
        int chr = 0, row = 4, col = 0;
        do {
            if (row == fRows && col == 0) PlaceCorner(kCorner1, chr++);
            if (row == fRows - 2 && col == 0 && fCols % 4 != 0) PlaceCorner(kCorner2, chr++);
            if (row == fRows - 2 && col == 0 && fCols % 8 == 4) PlaceCorner(kCorner3, chr++);
            if (row == fRows + 4 && col == 2 && fCols % 8 == 0) PlaceCorner(kCorner4, chr++);
            // Up and to the right...
            do {
                if (row < fRows && col >= 0 && !At(row, col)) Utah(row, col, chr++);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < fCols);
            row += 1;
            col += 3;
            // ...then down and to the left.
            do {
                if (row >= 0 && col < fCols && !At(row, col)) Utah(row, col, chr++);
                row += 2;
                col -= 2;
            } while (row < fRows && col >= 0);
            row += 3;
            col += 1;
        } while (row < fRows || col < fCols);

        // An unfilled lower right corner gets its fixed pattern.
        if (!At(fRows - 1, fCols - 1)) {
            At(fRows - 1, fCols - 1) = 2;
            At(fRows - 2, fCols - 2) = 2;
        }
        return std::move(fMap);
    }

private:
    uint8_t& At(int row, int col) { return fMap[static_cast<size_t>(row) * fCols + col]; }

    // Bit 1 is the most significant bit of the codeword.
    void Module(int row, int col, int chr, int bit) {
        if (row < 0) {
            row += fRows;
            col += 4 - ((fRows + 4) % 8);
        }
        if (col < 0) {
            col += fCols;
            row += 4 - ((fCols + 4) % 8);
        }
        if (row < 0 || row >= fRows || col < 0 || col >= fCols) return; // never for valid sizes
        const uint8_t word = static_cast<size_t>(chr) < fWords.size() ? fWords[chr] : 0;
        At(row, col) = ((word >> (8 - bit)) & 1) ? 2 : 1;
    }

    void Utah(int row, int col, int chr) {
        Module(row - 2, col - 2, chr, 1);
        Module(row - 2, col - 1, chr, 2);
        Module(row - 1, col - 2, chr, 3);
        Module(row - 1, col - 1, chr, 4);
        Module(row - 1, col, chr, 5);
        Module(row, col - 2, chr, 6);
        Module(row, col - 1, chr, 7);
        Module(row, col, chr, 8);
    }

    void PlaceCorner(const Corner& cells, int chr) {
        int bit = 1;
        for (const auto& [r, c] : cells)
            Module(r < 0 ? fRows + r : r, c < 0 ? fCols + c : c, chr, bit++);
    }

    std::span<const uint8_t> fWords;
    int fRows;
    int fCols;
    std::vector<uint8_t> fMap;
};

} // namespace

std::vector<uint8_t> ECC200Modules(std::span<const uint8_t> Codewords, TECC200Size Size) {
    if (Size <= ecc200_Autosize || Size > ecc200_16x48)
        throw EEncoderRefusal(kMakeCodewordError,
                              QStringLiteral("Size %1 is no symbol size").arg(int(Size)));
    const TECC200SizeInfo& s = ECC200SizeTable[Size];
    if (Codewords.size() != static_cast<size_t>(s.DataCW + s.ErrorCW))
        throw EEncoderRefusal(kMakeCodewordError,
                              QStringLiteral("%1 codewords given; the %2x%3 symbol takes %4")
                                  .arg(Codewords.size())
                                  .arg(s.Rows)
                                  .arg(s.Cols)
                                  .arg(s.DataCW + s.ErrorCW));

    const std::vector<uint8_t> map = Placement(Codewords, s.MapRows, s.MapCols).Run();

    std::vector<uint8_t> m(static_cast<size_t>(s.Rows) * s.Cols, 0);
    auto at = [&](int y, int x) -> uint8_t& { return m[static_cast<size_t>(y) * s.Cols + x]; };
    const int blockRows = s.RegionRows + 2;
    const int blockCols = s.RegionCols + 2;

    for (int r = 0; r < s.RegionsV; ++r)
        for (int c = 0; c < s.RegionsH; ++c)
            for (int i = 0; i < s.RegionRows; ++i) {
                const uint8_t* src =
                    &map[static_cast<size_t>(r * s.RegionRows + i) * s.MapCols + c * s.RegionCols];
                uint8_t* dst = &at(r * blockRows + i + 1, c * blockCols + 1);
                for (int j = 0; j < s.RegionCols; ++j)
                    dst[j] = src[j] == 2 ? 1 : 0;
            }

    // Finder pattern around every region: solid left column and bottom row, alternating top
    // row and right column.
    for (int c = 0; c < s.RegionsH; ++c)
        for (int y = 0; y < s.Rows; ++y) {
            at(y, c * blockCols) = 1;
            if (y % 2 == 1) at(y, (c + 1) * blockCols - 1) = 1;
        }
    for (int r = 0; r < s.RegionsV; ++r)
        for (int x = 0; x < s.Cols; ++x) {
            if (x % 2 == 0) at(r * blockRows, x) = 1;
            at((r + 1) * blockRows - 1, x) = 1;
        }
    return m;
}

void CalcECC200(std::span<const uint8_t> Data, TECC200Size Size, TECC200Shape Shape,
                std::vector<uint8_t>& Matrix, int16_t& Cols, int16_t& Rows) {
    // Cleared first, so a failure leaves no symbol behind for the caller to draw.
    Matrix.clear();
    Cols = 0;
    Rows = 0;
    TECC200Size chosen = ecc200_Autosize;
    const std::vector<uint8_t> words = ECC200Codewords(Data, Size, Shape, chosen);
    Matrix = ECC200Modules(words, chosen);
    Cols = static_cast<int16_t>(ECC200SizeTable[chosen].Cols);
    Rows = static_cast<int16_t>(ECC200SizeTable[chosen].Rows);
}

} // namespace kvt
