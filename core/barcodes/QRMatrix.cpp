#include "core/barcodes/QRCode.h"
#include "core/barcodes/QRSteps.h"
#include "core/rtl/Exception.h"

#include <array>
#include <cstdlib>

namespace kvt {

namespace {

int32_t BitLength(uint32_t value) {
    int32_t n = 0;
    while (value != 0) {
        ++n;
        value >>= 1;
    }
    return n;
}

// Sets one module of a function pattern; such modules are never placed over another one.
void SetFunctionModule(TByteMatrix& matrix, int32_t x, int32_t y, bool dark, bool& error) {
    if (matrix.Get(x, y) != -1) error = true;
    matrix.SetBoolean(x, y, dark);
}

void EmbedPositionDetectionPattern(int32_t x0, int32_t y0, TByteMatrix& matrix, bool& error) {
    for (int32_t dy = 0; dy < 7; ++dy)
        for (int32_t dx = 0; dx < 7; ++dx) {
            const bool ring = dx == 0 || dx == 6 || dy == 0 || dy == 6;
            const bool core = dx >= 2 && dx <= 4 && dy >= 2 && dy <= 4;
            SetFunctionModule(matrix, x0 + dx, y0 + dy, ring || core, error);
        }
}

void EmbedPositionAdjustmentPattern(int32_t cx, int32_t cy, TByteMatrix& matrix, bool& error) {
    for (int32_t dy = -2; dy <= 2; ++dy)
        for (int32_t dx = -2; dx <= 2; ++dx) {
            const bool dark = std::abs(dx) == 2 || std::abs(dy) == 2 || (dx == 0 && dy == 0);
            SetFunctionModule(matrix, cx + dx, cy + dy, dark, error);
        }
}

} // namespace

TByteMatrix::TByteMatrix(int32_t Width, int32_t Height) {
    if (Width < 0 || Height < 0)
        throw Exception(QStringLiteral("Invalid matrix size %1 x %2").arg(Width).arg(Height));
    fWidth = Width;
    fHeight = Height;
    fBytes.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), 0);
}

size_t TByteMatrix::IndexOf(int32_t X, int32_t Y) const {
    if (X < 0 || Y < 0 || X >= fWidth || Y >= fHeight)
        throw Exception(QStringLiteral("Module (%1, %2) is outside the %3 x %4 matrix")
                            .arg(X)
                            .arg(Y)
                            .arg(fWidth)
                            .arg(fHeight));
    return static_cast<size_t>(Y) * fWidth + X;
}

int32_t TByteMatrix::Get(int32_t X, int32_t Y) const {
    const uint8_t b = fBytes[IndexOf(X, Y)];
    return b == 255 ? -1 : b;
}

void TByteMatrix::SetBoolean(int32_t X, int32_t Y, bool Value) {
    fBytes[IndexOf(X, Y)] = Value ? 1 : 0;
}

void TByteMatrix::SetInteger(int32_t X, int32_t Y, int32_t Value) {
    fBytes[IndexOf(X, Y)] = static_cast<uint8_t>(Value);
}

void TByteMatrix::Clear(uint8_t Value) {
    std::fill(fBytes.begin(), fBytes.end(), Value);
}

QString TByteMatrix::Hash() const {
    QString result;
    result.reserve(fHeight);
    for (int32_t y = 0; y < fHeight; ++y) {
        int64_t sum = 0;
        for (int32_t x = 0; x < fWidth; ++x)
            sum += fBytes[static_cast<size_t>(y) * fWidth + x];
        result += QChar(u'A' + static_cast<char16_t>(sum % 26));
    }
    return result;
}
namespace qr {

void TMatrixUtil::BuildMatrix(const TBitArray& DataBits, const TErrorCorrectionLevel& ECLevel,
                              int32_t Version, int32_t MaskPattern, TByteMatrix& Matrix) {
    if (!TVersion::GetVersionForNumber(Version)) {
        FMatrixUtilError = true;
        return;
    }
    const int32_t dim = TVersion::GetDimensionForVersion(Version);
    if (Matrix.Width() != dim || Matrix.Height() != dim) Matrix = TByteMatrix(dim, dim);
    ClearMatrix(Matrix);
    EmbedBasicPatterns(Version, Matrix);
    EmbedTypeInfo(ECLevel, MaskPattern < 0 ? 0 : MaskPattern, Matrix);
    MaybeEmbedVersionInfo(Version, Matrix);
    EmbedDataBits(DataBits, MaskPattern, Matrix);
}

void TMatrixUtil::EmbedBasicPatterns(int32_t Version, TByteMatrix& Matrix) {
    const TVersion* version = TVersion::GetVersionForNumber(Version);
    const int32_t dim = Matrix.Width();
    if (!version || dim != version->GetDimensionForVersion() || Matrix.Height() != dim) {
        FMatrixUtilError = true;
        return;
    }
    bool& error = FMatrixUtilError;

    // Finder patterns with their light separators.
    EmbedPositionDetectionPattern(0, 0, Matrix, error);
    EmbedPositionDetectionPattern(dim - 7, 0, Matrix, error);
    EmbedPositionDetectionPattern(0, dim - 7, Matrix, error);
    for (int32_t x = 0; x < 8; ++x) {
        SetFunctionModule(Matrix, x, 7, false, error);
        SetFunctionModule(Matrix, dim - 8 + x, 7, false, error);
        SetFunctionModule(Matrix, x, dim - 8, false, error);
    }
    for (int32_t y = 0; y < 7; ++y) {
        SetFunctionModule(Matrix, 7, y, false, error);
        SetFunctionModule(Matrix, dim - 8, y, false, error);
        SetFunctionModule(Matrix, 7, dim - 7 + y, false, error);
    }

    // The dark module beside the lower-left separator.
    if (Matrix.Get(8, dim - 8) == 0) error = true;
    Matrix.SetBoolean(8, dim - 8, true);

    // Alignment patterns, except where a finder already stands.
    for (int32_t cy : version->AlignmentPatternCenters)
        for (int32_t cx : version->AlignmentPatternCenters)
            if (Matrix.Get(cx, cy) == -1) EmbedPositionAdjustmentPattern(cx, cy, Matrix, error);

    // Timing patterns, dark on even positions.
    for (int32_t i = 8; i < dim - 8; ++i) {
        const bool dark = i % 2 == 0;
        if (Matrix.Get(i, 6) == -1) Matrix.SetBoolean(i, 6, dark);
        if (Matrix.Get(6, i) == -1) Matrix.SetBoolean(6, i, dark);
    }
}

std::array<TTypeInfoModule, 30> TypeInfoModules(int32_t dim) {
    // Positions of the first copy, from the most significant bit (14) down to bit 0.
    static constexpr int32_t kTypeInfoCoordinates[15][2] = {
        {0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {7, 8}, {8, 8},
        {8, 7}, {8, 5}, {8, 4}, {8, 3}, {8, 2}, {8, 1}, {8, 0},
    };
    std::array<TTypeInfoModule, 30> modules{};
    for (int32_t i = 0; i < 15; ++i) {
        modules[2 * i] = {kTypeInfoCoordinates[i][0], kTypeInfoCoordinates[i][1], 14 - i};
        // The second copy: bits 14 to 8 up the left column from the bottom, bits 7 to 0 along
        // row 8 to the right edge.
        modules[2 * i + 1] = i < 7 ? TTypeInfoModule{8, dim - 1 - i, 14 - i}
                                   : TTypeInfoModule{dim - 15 + i, 8, 14 - i};
    }
    return modules;
}

void TMatrixUtil::EmbedTypeInfo(const TErrorCorrectionLevel& ECLevel, int32_t MaskPattern,
                                TByteMatrix& Matrix) {
    const int32_t dim = Matrix.Width();
    if (ECLevel.Ordinal() < 0 || !TQRCode::IsValidMaskPattern(MaskPattern) || dim < 21 ||
        Matrix.Height() != dim) {
        FMatrixUtilError = true;
        return;
    }
    const int32_t typeInfoBits = MakeTypeInfoBits(ECLevel, MaskPattern);
    for (const TTypeInfoModule& m : TypeInfoModules(dim))
        Matrix.SetBoolean(m.X, m.Y, (typeInfoBits >> m.Bit) & 1);
}

void TMatrixUtil::MaybeEmbedVersionInfo(int32_t Version, TByteMatrix& Matrix) {
    if (Version < 7) return;
    const int32_t dim = Matrix.Width();
    if (Version > 40 || dim != TVersion::GetDimensionForVersion(Version) ||
        Matrix.Height() != dim) {
        FMatrixUtilError = true;
        return;
    }
    const int32_t versionInfoBits = MakeVersionInfoBits(Version);
    // Bit 0 sits in the corner nearest the finder's column 0 / row 0; three bits per column of
    // the lower-left block and per row of the upper-right block.
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            const bool bit = (versionInfoBits >> (i * 3 + j)) & 1;
            Matrix.SetBoolean(i, dim - 11 + j, bit);
            Matrix.SetBoolean(dim - 11 + j, i, bit);
        }
}

void TMatrixUtil::EmbedDataBits(const TBitArray& DataBits, int32_t MaskPattern,
                                TByteMatrix& Matrix) {
    const int32_t dim = Matrix.Width();
    if (Matrix.Height() != dim || MaskPattern < -1 || MaskPattern > 7) {
        FMatrixUtilError = true;
        return;
    }
    std::vector<uint8_t>& modules = Matrix.GetArray();
    const int32_t numBits = DataBits.GetSize();
    int32_t bitIndex = 0;
    int32_t direction = -1;
    int32_t x = dim - 1;
    int32_t y = dim - 1;
    // Two-module columns from the right edge, upwards and downwards in turn; the vertical
    // timing pattern's column is skipped as a whole.
    while (x > 0) {
        if (x == 6) --x;
        while (y >= 0 && y < dim) {
            for (int32_t i = 0; i < 2; ++i) {
                const int32_t xx = x - i;
                uint8_t& module = modules[static_cast<size_t>(y) * dim + xx];
                if (module != 255) continue;
                bool bit = bitIndex < numBits && DataBits.Get(bitIndex++);
                if (MaskPattern != -1 && TMaskUtil::GetDataMaskBit(MaskPattern, xx, y)) bit = !bit;
                module = bit ? 1 : 0;
            }
            y += direction;
        }
        direction = -direction;
        y += direction;
        x -= 2;
    }
    if (bitIndex != numBits) FMatrixUtilError = true;
}

int32_t TMatrixUtil::CalculateBCHCode(int32_t Value, int32_t Poly) {
    if (Poly <= 0 || Value < 0) throw Exception(QStringLiteral("Invalid BCH arguments"));
    const int32_t msbSetInPoly = BitLength(static_cast<uint32_t>(Poly));
    uint32_t value = static_cast<uint32_t>(Value) << (msbSetInPoly - 1);
    while (BitLength(value) >= msbSetInPoly)
        value ^= static_cast<uint32_t>(Poly) << (BitLength(value) - msbSetInPoly);
    return static_cast<int32_t>(value);
}

int32_t TMatrixUtil::MakeTypeInfoBits(const TErrorCorrectionLevel& ECLevel, int32_t MaskPattern) {
    const int32_t typeInfo = ((ECLevel.Bits & 3) << 3) | (MaskPattern & 7);
    return ((typeInfo << 10) | CalculateBCHCode(typeInfo, 0x537)) ^ 0x5412;
}

int32_t TMatrixUtil::MakeVersionInfoBits(int32_t Version) {
    return ((Version & 0x3F) << 12) | CalculateBCHCode(Version & 0x3F, 0x1F25);
}

} // namespace qr
} // namespace kvt
