#pragma once

// QR Code model 2 encoder (ISO/IEC 18004), versions 1 to 40.
//
// One segment per symbol (numeric, alphanumeric or byte mode), no ECI, no FNC1, no structured
// append; the smallest version that holds the data at the caller's level and the data mask with
// the lowest penalty. Callers create one TEncoder, one TErrorCorrectionLevel and one TQRCode and
// call TEncoder::Encode; the module matrix is then in TQRCode::Matrix(), or there is none when the
// text could not be encoded.
//
// Everything here is a value: an encoder keeps no state between calls except the outcome of its
// last call, and the constant tables are shared read-only, so separate objects encode in parallel.

#include "core/barcodes/ReedSolomon.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kvt {

// The encoding option the QR Code and poly-text items store (documents hold these values).
// Beware the two UTF-8 names: UTF8NoBOM writes the byte-order mark EF BB BF and UTF8BOM does not.
// Both names and values are kept as stored files and callers know them.
enum TQRCodeEncoding {
    Automatic = 0,
    Numeric = 1,
    Alphanumeric = 2,
    ISO88591 = 3,
    UTF8NoBOM = 4,
    UTF8BOM = 5,
};

// Data modes of the standard; the encoder produces only qmNumeric, qmAlphanumeric and qmByte.
enum TMode {
    qmTerminator,
    qmNumeric,
    qmAlphanumeric,
    qmStructuredAppend,
    qmByte,
    qmECI,
    qmKanji,
    qmFNC1FirstPosition,
    qmFNC1SecondPosition,
    qmHanzi,
};

// Error-correction level. Bits is the level's two-bit code in the format information:
// 1 = L, 0 = M, 3 = Q, 2 = H. Every caller uses L.
class TErrorCorrectionLevel {
public:
    explicit TErrorCorrectionLevel(int32_t bits = 1) : Bits(bits) {}

    int32_t Bits;

    void Assign(const TErrorCorrectionLevel& Source) { Bits = Source.Bits; }
    // Row of the error-correction tables for this level (0 = L, 1 = M, 2 = Q, 3 = H), or -1 when
    // Bits is no level's code. The row follows Bits because the format information announces
    // Bits: blocks of another level would make a symbol no reader can correct.
    int32_t Ordinal() const;

    bool operator==(const TErrorCorrectionLevel&) const = default;
};

// A square (or rectangular) grid of module bytes: 0 light, 1 dark, 255 not yet set.
// Indexed by column X and row Y; stored row by row.
class TByteMatrix {
public:
    TByteMatrix() = default;
    TByteMatrix(int32_t Width, int32_t Height);

    int32_t Width() const { return fWidth; }
    int32_t Height() const { return fHeight; }

    // The module at column X, row Y: 0, 1, or -1 when it is not set.
    int32_t Get(int32_t X, int32_t Y) const;
    void SetBoolean(int32_t X, int32_t Y, bool Value);
    void SetInteger(int32_t X, int32_t Y, int32_t Value);
    // The module bytes, row by row (Width bytes per row).
    const std::vector<uint8_t>& GetArray() const { return fBytes; }
    std::vector<uint8_t>& GetArray() { return fBytes; }
    void Clear(uint8_t Value);
    void Assign(const TByteMatrix& Source) { *this = Source; }
    // One letter per row: 'A' plus the row's sum of module bytes modulo 26.
    QString Hash() const;

    bool operator==(const TByteMatrix&) const = default;

private:
    size_t IndexOf(int32_t X, int32_t Y) const;

    int32_t fWidth = 0;
    int32_t fHeight = 0;
    std::vector<uint8_t> fBytes;
};

class TQRCode;
namespace qr {
bool EncodeSymbol(const QString& Content, int32_t EncodeOptions,
                  const TErrorCorrectionLevel& ECLevel, int32_t Version, int32_t MaskPattern,
                  TQRCode& QRCode);
}

// The outcome of one encoding: what the symbol is and its module matrix.
class TQRCode {
public:
    TMode Mode() const { return fMode; }
    // The level the symbol was encoded with, or nullptr before the first successful encoding.
    const TErrorCorrectionLevel* ECLevel() const { return fECLevel ? &*fECLevel : nullptr; }
    int32_t Version() const { return fVersion; }
    int32_t MatrixWidth() const { return fMatrixWidth; }
    int32_t MaskPattern() const { return fMaskPattern; }
    int32_t NumTotalBytes() const { return fNumTotalBytes; }
    int32_t NumDataBytes() const { return fNumDataBytes; }
    int32_t NumECBytes() const { return fNumECBytes; }
    int32_t NumRSBlocks() const { return fNumRSBlocks; }
    // The module matrix, or nullptr when there is no symbol (new result, or failed encoding).
    const TByteMatrix* Matrix() const { return fMatrix ? &*fMatrix : nullptr; }
    // Set by a failed encoding (which leaves no matrix) and by At on a module that is not 0 or 1.
    bool QRCodeError() const { return fQRCodeError; }
    // Why the last encoding into this result failed (which length, version or level), for the
    // user; empty after a successful one.
    const QString& ErrorReason() const { return fErrorReason; }

    void SetMode(TMode Value) { fMode = Value; }
    void SetVersion(int32_t Value) { fVersion = Value; }
    void SetMaskPattern(int32_t Value) { fMaskPattern = Value; }
    void SetMatrix(TByteMatrix NewMatrix) { fMatrix = std::move(NewMatrix); }
    void SetECLevel(const TErrorCorrectionLevel& NewECLevel) { fECLevel = NewECLevel; }
    void SetAll(int32_t VersionNum, int32_t NumBytes, int32_t NumDataBytes, int32_t NumRSBlocks,
                int32_t NumECBytes, int32_t MatrixWidth);

    // The module at column X, row Y; anything but 0 or 1 (unset, outside, no matrix) also sets
    // QRCodeError. Outside the matrix or without one the answer is -1.
    int32_t At(int32_t X, int32_t Y);
    static bool IsValidMaskPattern(int32_t MaskPattern) {
        return MaskPattern >= 0 && MaskPattern < 8;
    }
    bool IsValid() const;

private:
    friend bool qr::EncodeSymbol(const QString&, int32_t, const TErrorCorrectionLevel&, int32_t,
                                 int32_t, TQRCode&);

    TMode fMode = qmTerminator;
    std::optional<TErrorCorrectionLevel> fECLevel;
    int32_t fVersion = -1;
    int32_t fMatrixWidth = -1;
    int32_t fMaskPattern = -1;
    int32_t fNumTotalBytes = -1;
    int32_t fNumDataBytes = -1;
    int32_t fNumECBytes = -1;
    int32_t fNumRSBlocks = -1;
    std::optional<TByteMatrix> fMatrix;
    bool fQRCodeError = false;
    QString fErrorReason;
};

class TEncoder {
public:
    // Encodes Content with the option EncodeOptions (a TQRCodeEncoding value) at ECLevel into
    // QRCode. Returns true when QRCode holds the new symbol. On failure (content longer than
    // version 40 holds, a level code that is no level) QRCode is reset to a new result with no
    // matrix and with QRCodeError set, so a caller can never show the previous text's symbol for
    // this one.
    bool Encode(const QString& Content, int32_t EncodeOptions, const TErrorCorrectionLevel& ECLevel,
                TQRCode& QRCode);
    // Whether the last Encode failed. It is cleared by the next successful call: an encoder
    // serves every record of a print merge, and a flag that stayed set after one record too long
    // would report every later, good symbol as failed.
    bool EncoderError() const { return FEncoderError; }

private:
    bool FEncoderError = false;
};

// The dark modules of a matrix as columns of rows (grid[x][y], true = dark), the form the QR
// items draw from.
std::vector<std::vector<bool>> DarkColumns(const TByteMatrix& Matrix);

// The building blocks of the encoder. Callers use TEncoder; these are here for the tests and the
// benchmarks.
namespace qr {

// The 4-bit mode indicator and the character-count width in the given version.
int32_t GetModeBits(TMode Mode);
int32_t GetCharacterCountBits(TMode Mode, int32_t Version);

// A growable sequence of bits, most significant first within each appended value.
class TBitArray {
public:
    TBitArray() = default;
    // Size zero bits.
    explicit TBitArray(int32_t Size);

    int32_t GetSize() const { return fSize; }
    int32_t GetSizeInBytes() const { return (fSize + 7) / 8; }
    bool Get(int32_t I) const {
        if (I < 0 || I >= fSize) ThrowOutOfRange(I);
        return (fBits[I >> 5] >> (I & 31)) & 1;
    }
    void SetBit(int32_t Index);
    void AppendBit(bool Bit) {
        if ((fSize & 31) == 0) fBits.push_back(0);
        if (Bit) fBits.back() |= 1u << (fSize & 31);
        ++fSize;
    }
    // Appends the low NumBits (0 to 32) bits of Value, most significant first.
    void AppendBits(uint32_t Value, int32_t NumBits);
    void AppendBitArray(const TBitArray& NewBitArray);
    // Packs NumBytes bytes, from bit BitOffset on, into Source from index Offset.
    void ToBytes(int32_t BitOffset, std::vector<uint8_t>& Source, int32_t Offset,
                 int32_t NumBytes) const;
    // Bitwise exclusive or with Other; does nothing when the two differ in storage length.
    void XorOperation(const TBitArray& Other);

private:
    [[noreturn]] void ThrowOutOfRange(int32_t I) const;

    std::vector<uint32_t> fBits;
    int32_t fSize = 0;
};

// Blocks of one group: Count blocks of DataCodewords data codewords each.
struct TECB {
    int32_t Count;
    int32_t DataCodewords;
};

// The block structure of one version at one level.
struct TECBlocks {
    int32_t ECCodewordsPerBlock = 0;
    std::vector<TECB> ECBlocks; // one or two groups

    int32_t GetNumBlocks() const;
    int32_t GetTotalECCodewords() const { return ECCodewordsPerBlock * GetNumBlocks(); }
};

class TVersion {
public:
    int32_t VersionNumber = 0;
    std::vector<int32_t> AlignmentPatternCenters;
    TECBlocks ECBlocks[4]; // L, M, Q, H
    int32_t ECCodewords = 0;
    int32_t TotalCodewords = 0;

    // The version VersionNum (1 to 40), or nullptr for any other number. The versions are
    // constant tables shared by every caller.
    static const TVersion* GetVersionForNumber(int32_t VersionNum);
    static int32_t GetDimensionForVersion(int32_t VersionNum) { return 17 + 4 * VersionNum; }
    // The first version whose data codewords at ECLevel hold NumInputBits, or nullptr.
    static const TVersion* ChooseVersion(int64_t NumInputBits,
                                         const TErrorCorrectionLevel& ECLevel);

    int32_t GetDimensionForVersion() const { return GetDimensionForVersion(VersionNumber); }
    // The block structure at ECLevel (nullptr when the level code is no level).
    const TECBlocks* GetECBlocksForLevel(const TErrorCorrectionLevel& ECLevel) const;
    int32_t GetTotalCodewords() const { return TotalCodewords; }
    int32_t GetDataCodewords(const TErrorCorrectionLevel& ECLevel) const;
};

// The field and Reed-Solomon encoder are shared with Data Matrix; QR Code uses them under the
// names of its own encoder.
using kvt::TGenericGF;
using kvt::TGenericGFPoly;
using kvt::TReedSolomonEncoder;

struct TBlockPair {
    std::vector<uint8_t> DataBytes;
    std::vector<uint8_t> ErrorCorrectionBytes;
};

class TMaskUtil {
public:
    // Whether the data mask MaskPattern (0 to 7) inverts the module at column X, row Y.
    static bool GetDataMaskBit(int32_t MaskPattern, int32_t X, int32_t Y) {
        // X is the column j, Y the row i of the standard's conditions.
        switch (MaskPattern) {
        case 0: return (Y + X) % 2 == 0;
        case 1: return Y % 2 == 0;
        case 2: return X % 3 == 0;
        case 3: return (Y + X) % 3 == 0;
        case 4: return (Y / 2 + X / 3) % 2 == 0;
        case 5: return (Y * X) % 2 + (Y * X) % 3 == 0;
        case 6: return ((Y * X) % 2 + (Y * X) % 3) % 2 == 0;
        case 7: return ((Y + X) % 2 + (Y * X) % 3) % 2 == 0;
        default: ThrowInvalidMask(MaskPattern);
        }
    }
    // The four penalty rules over a fully built square symbol, and their sum.
    static int32_t ApplyMaskPenaltyRule1(const TByteMatrix& Matrix);
    static int32_t ApplyMaskPenaltyRule2(const TByteMatrix& Matrix);
    static int32_t ApplyMaskPenaltyRule3(const TByteMatrix& Matrix);
    static int32_t ApplyMaskPenaltyRule4(const TByteMatrix& Matrix);
    static int32_t CalculateMaskPenalty(const TByteMatrix& Matrix);

private:
    [[noreturn]] static void ThrowInvalidMask(int32_t MaskPattern);
};

class TMatrixUtil {
public:
    bool MatrixUtilError() const { return FMatrixUtilError; }

    // Builds the whole symbol of the final codeword stream DataBits into Matrix (resized to the
    // version). MaskPattern -1 leaves the data unmasked (and writes the format of mask 0).
    void BuildMatrix(const TBitArray& DataBits, const TErrorCorrectionLevel& ECLevel,
                     int32_t Version, int32_t MaskPattern, TByteMatrix& Matrix);

    static void ClearMatrix(TByteMatrix& Matrix) { Matrix.Clear(255); }
    void EmbedBasicPatterns(int32_t Version, TByteMatrix& Matrix);
    void EmbedTypeInfo(const TErrorCorrectionLevel& ECLevel, int32_t MaskPattern,
                       TByteMatrix& Matrix);
    void MaybeEmbedVersionInfo(int32_t Version, TByteMatrix& Matrix);
    void EmbedDataBits(const TBitArray& DataBits, int32_t MaskPattern, TByteMatrix& Matrix);

    // The 15 format bits (level, mask, BCH 0x537, masked with 0x5412).
    static int32_t MakeTypeInfoBits(const TErrorCorrectionLevel& ECLevel, int32_t MaskPattern);
    // The 18 version bits (version, BCH 0x1F25).
    static int32_t MakeVersionInfoBits(int32_t Version);
    static int32_t CalculateBCHCode(int32_t Value, int32_t Poly);

private:
    bool FMatrixUtilError = false;
};

// The alphanumeric value of a character (0 to 44), or -1 when it has none.
int32_t GetAlphanumericCode(char16_t Code);
// The mode for Content under EncodeOptions; Automatic may turn EncodeOptions into ISO88591 or
// UTF8NoBOM for the rest of the encoding.
TMode ChooseMode(const QString& Content, int32_t& EncodeOptions);
// Content without the characters Mode (with EncodeOptions) cannot hold.
QString FilterContent(const QString& Content, TMode Mode, int32_t EncodeOptions);
// The bytes byte mode writes for already filtered content.
QByteArray ByteModeBytes(const QString& Filtered, int32_t EncodeOptions);

// Encodes like TEncoder::Encode, but in the given Version (0: the smallest that holds the data)
// and with the given MaskPattern (-1: the one with the lowest penalty). Returns false, with
// QRCode reset and its QRCodeError set, when the data does not fit or an argument is out of
// range.
bool EncodeSymbol(const QString& Content, int32_t EncodeOptions,
                  const TErrorCorrectionLevel& ECLevel, int32_t Version, int32_t MaskPattern,
                  TQRCode& QRCode);

} // namespace qr
} // namespace kvt
