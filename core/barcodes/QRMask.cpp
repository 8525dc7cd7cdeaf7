#include "core/barcodes/QRCode.h"
#include "core/barcodes/QRSteps.h"

#include "core/rtl/Exception.h"

#include <algorithm>
#include <cstdlib>
#include <climits>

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

// Builds the symbol with the given mask, or with each of the eight in turn keeping the one of
// lowest penalty (the first of equals). The function patterns and the unmasked data are laid out
// once; each candidate only flips its data modules and writes its own format information.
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

    const int32_t first = forcedMask >= 0 ? forcedMask : 0;
    const int32_t last = forcedMask >= 0 ? forcedMask : 7;
    int32_t minPenalty = INT32_MAX;
    TByteMatrix candidate;
    for (int32_t mask = first; mask <= last; ++mask) {
        candidate = base;
        FlipDataModules(mask, isData, dim, candidate.GetArray());
        util.EmbedTypeInfo(level, mask, candidate);
        const int32_t penalty = first == last ? 0 : TMaskUtil::CalculateMaskPenalty(candidate);
        if (penalty < minPenalty) {
            minPenalty = penalty;
            bestMask = mask;
            best = std::move(candidate);
        }
    }
    return !util.MatrixUtilError();
}

void TMaskUtil::ThrowInvalidMask(int32_t MaskPattern) {
    throw Exception(QStringLiteral("Invalid mask pattern %1").arg(MaskPattern));
}

namespace {

// The penalty rules read rows and columns alike; the columns are read as the rows of the
// transposed matrix so that both passes run through memory in order.
std::vector<uint8_t> Transposed(const TByteMatrix& matrix) {
    const int32_t w = matrix.Width();
    const int32_t h = matrix.Height();
    const uint8_t* src = matrix.GetArray().data();
    std::vector<uint8_t> out(src ? static_cast<size_t>(w) * h : 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            out[static_cast<size_t>(x) * h + y] = src[static_cast<size_t>(y) * w + x];
    return out;
}

// Rule 1 over `lines` lines of `length` modules stored one after the other.
int32_t RunPenalty(const uint8_t* data, int32_t lines, int32_t length) {
    int32_t penalty = 0;
    for (int32_t l = 0; l < lines; ++l) {
        const uint8_t* line = data + static_cast<size_t>(l) * length;
        int32_t run = 1;
        for (int32_t k = 1; k <= length; ++k) {
            if (k < length && line[k] == line[k - 1]) {
                ++run;
                continue;
            }
            if (run >= 5) penalty += 3 + (run - 5);
            run = 1;
        }
    }
    return penalty;
}

// Rule 3 over lines as above.
int32_t FinderPenalty(const uint8_t* data, int32_t lines, int32_t length) {
    constexpr uint32_t kFinderLike = 0b1011101; // the last seven modules, oldest highest
    int32_t penalty = 0;
    for (int32_t l = 0; l < lines; ++l) {
        const uint8_t* line = data + static_cast<size_t>(l) * length;
        const auto lightRun = [&](int32_t from) { // four light modules from `from`, inside
            if (from < 0 || from + 4 > length) return false;
            return (line[from] | line[from + 1] | line[from + 2] | line[from + 3]) == 0;
        };
        uint32_t window = 0;
        for (int32_t k = 0; k < length; ++k) {
            window = ((window << 1) | (line[k] == 1 ? 1u : 0u)) & 0x7F;
            if (k < 6 || window != kFinderLike) continue;
            const int32_t j = k - 6; // the pattern's first module
            if (line[j] == 1 && (lightRun(j + 7) || lightRun(j - 4))) penalty += 40;
        }
    }
    return penalty;
}

} // namespace

int32_t TMaskUtil::ApplyMaskPenaltyRule1(const TByteMatrix& Matrix) {
    const std::vector<uint8_t> columns = Transposed(Matrix);
    return RunPenalty(Matrix.GetArray().data(), Matrix.Height(), Matrix.Width()) +
           RunPenalty(columns.data(), Matrix.Width(), Matrix.Height());
}

int32_t TMaskUtil::ApplyMaskPenaltyRule2(const TByteMatrix& Matrix) {
    const int32_t w = Matrix.Width();
    const uint8_t* m = Matrix.GetArray().data();
    int32_t squares = 0;
    for (int32_t y = 0; y + 1 < Matrix.Height(); ++y) {
        const uint8_t* p = m + static_cast<size_t>(y) * w;
        const uint8_t* q = p + w;
        for (int32_t x = 0; x + 1 < w; ++x)
            squares += ((p[x] ^ p[x + 1]) | (p[x] ^ q[x]) | (p[x] ^ q[x + 1])) == 0;
    }
    return 3 * squares;
}

int32_t TMaskUtil::ApplyMaskPenaltyRule3(const TByteMatrix& Matrix) {
    const std::vector<uint8_t> columns = Transposed(Matrix);
    return FinderPenalty(Matrix.GetArray().data(), Matrix.Height(), Matrix.Width()) +
           FinderPenalty(columns.data(), Matrix.Width(), Matrix.Height());
}

int32_t TMaskUtil::ApplyMaskPenaltyRule4(const TByteMatrix& Matrix) {
    const std::vector<uint8_t>& modules = Matrix.GetArray();
    if (modules.empty()) return 0;
    const int64_t total = static_cast<int64_t>(modules.size());
    const int64_t dark = std::count(modules.begin(), modules.end(), uint8_t{1});
    // Full steps of 5 percentage points away from 50 %: |dark / total - 1/2| * 20, rounded down.
    const int64_t steps = std::llabs(2 * dark - total) * 10 / total;
    return static_cast<int32_t>(steps * 10);
}

int32_t TMaskUtil::CalculateMaskPenalty(const TByteMatrix& Matrix) {
    const std::vector<uint8_t> columns = Transposed(Matrix);
    const uint8_t* rows = Matrix.GetArray().data();
    const int32_t w = Matrix.Width();
    const int32_t h = Matrix.Height();
    return RunPenalty(rows, h, w) + RunPenalty(columns.data(), w, h) +
           ApplyMaskPenaltyRule2(Matrix) + FinderPenalty(rows, h, w) +
           FinderPenalty(columns.data(), w, h) + ApplyMaskPenaltyRule4(Matrix);
}

} // namespace qr
} // namespace kvt
