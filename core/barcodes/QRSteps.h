#pragma once

// The steps of one QR Code encoding that the encoder's files share: data bits, error-correction
// blocks and the choice of the mask. Internal to core/barcodes.

#include "core/barcodes/QRCode.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kvt::qr {

constexpr int32_t kMaxCharacters = 7089; // the most any mode holds (digits in version 40-L)

// Number of data bits the mode needs for Count characters (or bytes).
int64_t DataBitCount(TMode mode, int64_t count);
// The data bits of already filtered content in numeric and alphanumeric mode.
void AppendNumericBytes(const QString& content, TBitArray& bits);
void AppendAlphanumericBytes(const QString& content, TBitArray& bits);
// Terminator, bit padding and pad codewords up to the data capacity. False when the stream
// does not come out at exactly that length.
bool TerminateBits(int32_t numDataBytes, TBitArray& bits);

// Splits the data codewords into blocks, adds each block's error correction and interleaves.
bool InterleaveWithECBytes(const TBitArray& bits, int32_t numTotalBytes, int32_t numDataBytes,
                           int32_t numRSBlocks, TBitArray& result);

// One module of the format information: its column, row and bit (0 to 14) in either copy.
struct TTypeInfoModule {
    int32_t X, Y, Bit;
};
// The 30 modules of both copies of the format information in a symbol of dim modules.
std::array<TTypeInfoModule, 30> TypeInfoModules(int32_t dim);

// Builds the symbol with the given mask (0 to 7), or with the mask of lowest penalty (-1).
bool ChooseMaskPattern(const TBitArray& finalBits, const TErrorCorrectionLevel& level,
                       int32_t version, int32_t forcedMask, TByteMatrix& best, int32_t& bestMask);

} // namespace kvt::qr
