#include "core/barcodes/QRCode.h"
#include "core/barcodes/QRSteps.h"
#include "core/rtl/Exception.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#include <utility>

namespace kvt {
namespace qr {

namespace {

// Inverts the data modules where the mask's condition holds; one loop per mask so that each
// runs with its condition fixed.
template <int32_t Mask>
void FlipDataModules(const std::vector<uint8_t>& isData, int32_t dim,
                     std::vector<uint8_t>& modules) {
    for (int32_t y = 0, i = 0; y < dim; ++y)
        for (int32_t x = 0; x < dim; ++x, ++i)
            modules[i] ^= isData[i] & (TMaskUtil::GetDataMaskBit(Mask, x, y) ? 1 : 0);
}

void FlipDataModules(int32_t mask, const std::vector<uint8_t>& isData, int32_t dim,
                     std::vector<uint8_t>& modules) {
    switch (mask) {
    case 0: FlipDataModules<0>(isData, dim, modules); break;
    case 1: FlipDataModules<1>(isData, dim, modules); break;
    case 2: FlipDataModules<2>(isData, dim, modules); break;
    case 3: FlipDataModules<3>(isData, dim, modules); break;
    case 4: FlipDataModules<4>(isData, dim, modules); break;
    case 5: FlipDataModules<5>(isData, dim, modules); break;
    case 6: FlipDataModules<6>(isData, dim, modules); break;
    case 7: FlipDataModules<7>(isData, dim, modules); break;
    default: break;
    }
}

} // namespace

void TMaskUtil::ThrowInvalidMask(int32_t MaskPattern) {
    throw Exception(QStringLiteral("Invalid mask pattern %1").arg(MaskPattern));
}

namespace {

// The penalty rules work on the symbol packed into bits, a dark module being a set bit, once as
// rows and once as columns (the columns stored as the rows of the transposed symbol), so that
// runs, squares and finder-like patterns are found 64 modules at a time. Each line has a zero
// word after it, so that reading one word ahead needs no bounds check.
class TPackedLines {
public:
    TPackedLines(int32_t lines, int32_t length)
        : fLines(lines), fLength(length), fWords((length + 63) / 64),
          fBits(static_cast<size_t>(lines) * (fWords + 1), 0) {}

    int32_t Lines() const { return fLines; }
    int32_t Length() const { return fLength; }
    int32_t Words() const { return fWords; }
    const uint64_t* Line(int32_t l) const { return &fBits[static_cast<size_t>(l) * (fWords + 1)]; }
    uint64_t* Line(int32_t l) { return &fBits[static_cast<size_t>(l) * (fWords + 1)]; }
    void SetDark(int32_t l, int32_t k) { Line(l)[k >> 6] |= uint64_t{1} << (k & 63); }
    void Set(int32_t l, int32_t k, bool dark) {
        const uint64_t bit = uint64_t{1} << (k & 63);
        Line(l)[k >> 6] = dark ? Line(l)[k >> 6] | bit : Line(l)[k >> 6] & ~bit;
    }

private:
    int32_t fLines;
    int32_t fLength;
    int32_t fWords;
    std::vector<uint64_t> fBits;
};

// The modules equal to `value` as rows and as columns.
std::pair<TPackedLines, TPackedLines> PackWhere(const std::vector<uint8_t>& m, int32_t w, int32_t h,
                                                uint8_t value) {
    std::pair<TPackedLines, TPackedLines> packed{TPackedLines(h, w), TPackedLines(w, h)};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (m[static_cast<size_t>(y) * w + x] == value) {
                packed.first.SetDark(y, x);
                packed.second.SetDark(x, y);
            }
    return packed;
}

// The symbol as rows and as columns; anything but a dark module counts as light.
std::pair<TPackedLines, TPackedLines> Pack(const TByteMatrix& matrix) {
    return PackWhere(matrix.GetArray(), matrix.Width(), matrix.Height(), 1);
}

// Word w of the line moved so that bit k holds module k + s (s from 0 to 63).
inline uint64_t Ahead(const uint64_t* line, int32_t w, int32_t s) {
    return s == 0 ? line[w] : (line[w] >> s) | (line[w + 1] << (64 - s));
}
// Word w of the line moved so that bit k holds module k - s (s from 1 to 63), light before 0.
inline uint64_t Behind(const uint64_t* line, int32_t w, int32_t s) {
    return (line[w] << s) | (w > 0 ? line[w - 1] >> (64 - s) : 0);
}
// The bits of word w whose module index is below limit.
inline uint64_t Below(int32_t w, int32_t limit) {
    const int32_t first = w * 64;
    if (limit <= first) return 0;
    if (limit >= first + 64) return ~uint64_t{0};
    return (uint64_t{1} << (limit - first)) - 1;
}

// Rule 1: every run of five or more modules of one colour scores 3 plus its length beyond 5,
// that is the number of its windows of five modules (length - 4) plus 2. So the penalty is the
// number of windows of five modules of one colour, plus 2 for each such window that starts a run.
int32_t RunPenalty(const TPackedLines& lines) {
    const int32_t n = lines.Length();
    int32_t windows = 0;
    int32_t runs = 0;
    for (int32_t l = 0; l < lines.Lines(); ++l) {
        const uint64_t* line = lines.Line(l);
        for (int32_t w = 0; w < lines.Words(); ++w) {
            uint64_t m[5];
            for (int32_t s = 0; s < 5; ++s)
                m[s] = Ahead(line, w, s);
            const uint64_t uniform =
                ~(m[0] ^ m[1]) & ~(m[1] ^ m[2]) & ~(m[2] ^ m[3]) & ~(m[3] ^ m[4]) & Below(w, n - 4);
            if (uniform == 0) continue;
            const uint64_t starts = (Behind(line, w, 1) ^ m[0]) | (w == 0 ? 1 : 0);
            windows += std::popcount(uniform);
            runs += std::popcount(uniform & starts);
        }
    }
    return windows + 2 * runs;
}

// Rule 2: every 2 x 2 block of one colour, overlapping ones too, scores 3.
int32_t BlockPenalty(const TPackedLines& rows) {
    int32_t squares = 0;
    for (int32_t y = 0; y + 1 < rows.Lines(); ++y) {
        const uint64_t* a = rows.Line(y);
        const uint64_t* b = rows.Line(y + 1);
        for (int32_t w = 0; w < rows.Words(); ++w) {
            const uint64_t a1 = Ahead(a, w, 1);
            const uint64_t b1 = Ahead(b, w, 1);
            const uint64_t same = ~(a[w] ^ b[w]) & ~(a1 ^ b1) & ~(a[w] ^ a1);
            squares += std::popcount(same & Below(w, rows.Length() - 1));
        }
    }
    return 3 * squares;
}

// Rule 3: dark-light-dark-dark-dark-light-dark with four light modules inside the line after it
// or before it scores 40.
int32_t FinderPenalty(const TPackedLines& lines) {
    const int32_t n = lines.Length();
    int32_t count = 0;
    for (int32_t l = 0; l < lines.Lines(); ++l) {
        const uint64_t* line = lines.Line(l);
        for (int32_t w = 0; w < lines.Words(); ++w) {
            uint64_t m[11];
            for (int32_t s = 0; s < 7; ++s)
                m[s] = Ahead(line, w, s);
            const uint64_t finder =
                m[0] & ~m[1] & m[2] & m[3] & m[4] & ~m[5] & m[6] & Below(w, n - 6);
            if (finder == 0) continue;
            for (int32_t s = 7; s < 11; ++s)
                m[s] = Ahead(line, w, s);
            const uint64_t lightAfter = ~(m[7] | m[8] | m[9] | m[10]) & Below(w, n - 10);
            const uint64_t lightBefore = ~(Behind(line, w, 1) | Behind(line, w, 2) |
                                           Behind(line, w, 3) | Behind(line, w, 4)) &
                                         ~Below(w, 4);
            count += std::popcount(finder & (lightAfter | lightBefore));
        }
    }
    return 40 * count;
}

// Rule 4: 10 for every full step of 5 percentage points of dark modules away from 50 %.
int32_t BalancePenalty(const TPackedLines& rows) {
    const int64_t total = static_cast<int64_t>(rows.Lines()) * rows.Length();
    if (total == 0) return 0;
    int64_t dark = 0;
    for (int32_t l = 0; l < rows.Lines(); ++l)
        for (int32_t w = 0; w < rows.Words(); ++w)
            dark += std::popcount(rows.Line(l)[w]);
    // |dark / total - 1/2| * 20, rounded down.
    const int64_t steps = std::llabs(2 * dark - total) * 10 / total;
    return static_cast<int32_t>(steps * 10);
}

int32_t Penalty(const TPackedLines& rows, const TPackedLines& columns) {
    return RunPenalty(rows) + RunPenalty(columns) + BlockPenalty(rows) + FinderPenalty(rows) +
           FinderPenalty(columns) + BalancePenalty(rows);
}

// Every mask repeats every 12 modules across and down, so 12 line patterns per mask serve all
// lines of every version: along rows (bit k of pattern r is the module in column k of a row
// r modulo 12) and along columns. Built once; read-only afterwards.
constexpr int32_t kPatternWords = 3; // the widest symbol, 177 modules, in 64-bit words
using TMaskPatterns = std::array<std::array<std::array<uint64_t, kPatternWords + 1>, 12>, 8>;

const TMaskPatterns& MaskPatterns(bool columns) {
    static const auto build = [](bool cols) {
        TMaskPatterns p{};
        for (int32_t mask = 0; mask < 8; ++mask)
            for (int32_t r = 0; r < 12; ++r)
                for (int32_t k = 0; k < 64 * kPatternWords; ++k)
                    if (cols ? TMaskUtil::GetDataMaskBit(mask, r, k)
                             : TMaskUtil::GetDataMaskBit(mask, k, r))
                        p[mask][r][k >> 6] |= uint64_t{1} << (k & 63);
        return p;
    };
    static const TMaskPatterns rows = build(false);
    static const TMaskPatterns cols = build(true);
    return columns ? cols : rows;
}

// Inverts the data modules of packed lines where the mask's condition holds.
void ApplyMask(int32_t mask, const TPackedLines& data, bool columns, TPackedLines& lines) {
    const auto& patterns = MaskPatterns(columns)[mask];
    for (int32_t l = 0; l < lines.Lines(); ++l) {
        uint64_t* line = lines.Line(l);
        const uint64_t* d = data.Line(l);
        const auto& p = patterns[l % 12];
        for (int32_t w = 0; w < lines.Words(); ++w)
            line[w] ^= d[w] & p[w];
    }
}

} // namespace

// Builds the symbol with the given mask, or with each of the eight in turn keeping the one of
// lowest penalty (the first of equals). The function patterns and the unmasked data are laid out
// once; the candidates are scored on packed copies, which only flip their data modules and
// write their own format information, and the symbol is built for the chosen one.
bool ChooseMaskPattern(const TBitArray& finalBits, const TErrorCorrectionLevel& level,
                       int32_t version, int32_t forcedMask, TByteMatrix& best, int32_t& bestMask) {
    const int32_t dim = TVersion::GetDimensionForVersion(version);
    TMatrixUtil util;
    TByteMatrix base(dim, dim);
    TMatrixUtil::ClearMatrix(base);
    util.EmbedBasicPatterns(version, base);
    util.EmbedTypeInfo(level, 0, base);
    util.MaybeEmbedVersionInfo(version, base);
    std::vector<uint8_t> isData(base.GetArray().size());
    std::transform(base.GetArray().begin(), base.GetArray().end(), isData.begin(),
                   [](uint8_t b) { return b == 255 ? 1 : 0; });
    util.EmbedDataBits(finalBits, -1, base);
    if (util.MatrixUtilError()) return false;

    bestMask = forcedMask;
    if (forcedMask < 0 && dim <= 64 * kPatternWords) {
        const auto [baseRows, baseColumns] = Pack(base);
        const auto [dataRows, dataColumns] = PackWhere(isData, dim, dim, 1);
        const std::array<TTypeInfoModule, 30> typeInfo = TypeInfoModules(dim);
        int32_t minPenalty = INT32_MAX;
        for (int32_t mask = 0; mask < 8; ++mask) {
            TPackedLines rows = baseRows;
            TPackedLines columns = baseColumns;
            ApplyMask(mask, dataRows, false, rows);
            ApplyMask(mask, dataColumns, true, columns);
            const int32_t bits = TMatrixUtil::MakeTypeInfoBits(level, mask);
            for (const TTypeInfoModule& m : typeInfo) {
                const bool dark = (bits >> m.Bit) & 1;
                rows.Set(m.Y, m.X, dark);
                columns.Set(m.X, m.Y, dark);
            }
            const int32_t penalty = Penalty(rows, columns);
            if (penalty < minPenalty) {
                minPenalty = penalty;
                bestMask = mask;
            }
        }
    }
    best = std::move(base);
    FlipDataModules(bestMask, isData, dim, best.GetArray());
    util.EmbedTypeInfo(level, bestMask, best);
    return !util.MatrixUtilError();
}

int32_t TMaskUtil::ApplyMaskPenaltyRule1(const TByteMatrix& Matrix) {
    const auto [rows, columns] = Pack(Matrix);
    return RunPenalty(rows) + RunPenalty(columns);
}

int32_t TMaskUtil::ApplyMaskPenaltyRule2(const TByteMatrix& Matrix) {
    return BlockPenalty(Pack(Matrix).first);
}

int32_t TMaskUtil::ApplyMaskPenaltyRule3(const TByteMatrix& Matrix) {
    const auto [rows, columns] = Pack(Matrix);
    return FinderPenalty(rows) + FinderPenalty(columns);
}

int32_t TMaskUtil::ApplyMaskPenaltyRule4(const TByteMatrix& Matrix) {
    return BalancePenalty(Pack(Matrix).first);
}

int32_t TMaskUtil::CalculateMaskPenalty(const TByteMatrix& Matrix) {
    const auto [rows, columns] = Pack(Matrix);
    return Penalty(rows, columns);
}

} // namespace qr
} // namespace kvt
