#include "core/barcodes/QRCode.h"
#include "core/barcodes/QRSteps.h"
#include "core/barcodes/ReedSolomon.h"

#include <algorithm>

namespace kvt {
namespace qr {

namespace {

// Data and error-correction codewords of block BlockID. The first B - (T mod B) blocks are the
// short ones; the others carry one data codeword more.
bool GetNumDataBytesAndNumECBytesForBlockID(int32_t numTotalBytes, int32_t numDataBytes,
                                            int32_t numRSBlocks, int32_t blockID,
                                            int32_t& numDataBytesInBlock,
                                            int32_t& numECBytesInBlock) {
    if (numRSBlocks <= 0 || blockID < 0 || blockID >= numRSBlocks) return false;
    const int32_t numRsBlocksInGroup2 = numTotalBytes % numRSBlocks;
    const int32_t numRsBlocksInGroup1 = numRSBlocks - numRsBlocksInGroup2;
    const int32_t numTotalBytesInGroup1 = numTotalBytes / numRSBlocks;
    const int32_t numTotalBytesInGroup2 = numTotalBytesInGroup1 + 1;
    const int32_t numDataBytesInGroup1 = numDataBytes / numRSBlocks;
    const int32_t numDataBytesInGroup2 = numDataBytesInGroup1 + 1;
    const int32_t numEcBytesInGroup1 = numTotalBytesInGroup1 - numDataBytesInGroup1;
    const int32_t numEcBytesInGroup2 = numTotalBytesInGroup2 - numDataBytesInGroup2;
    if (numEcBytesInGroup1 != numEcBytesInGroup2) return false;
    if (numTotalBytes != (numDataBytesInGroup1 + numEcBytesInGroup1) * numRsBlocksInGroup1 +
                             (numDataBytesInGroup2 + numEcBytesInGroup2) * numRsBlocksInGroup2)
        return false;
    if (blockID < numRsBlocksInGroup1) {
        numDataBytesInBlock = numDataBytesInGroup1;
        numECBytesInBlock = numEcBytesInGroup1;
    } else {
        numDataBytesInBlock = numDataBytesInGroup2;
        numECBytesInBlock = numEcBytesInGroup2;
    }
    return true;
}

std::vector<uint8_t> GenerateECBytes(TReedSolomonEncoder& encoder,
                                     const std::vector<uint8_t>& dataBytes, int32_t numEcBytes) {
    std::vector<uint8_t> ec(static_cast<size_t>(numEcBytes));
    encoder.EncodeBytes(dataBytes, ec);
    return ec;
}

} // namespace

// Splits the data codewords into blocks, adds each block's error correction and interleaves.
bool InterleaveWithECBytes(const TBitArray& bits, int32_t numTotalBytes, int32_t numDataBytes,
                           int32_t numRSBlocks, TBitArray& result) {
    if (bits.GetSizeInBytes() != numDataBytes) return false;
    TReedSolomonEncoder encoder(TGenericGF::CreateQRCodeField256());
    std::vector<TBlockPair> blocks;
    blocks.reserve(numRSBlocks);
    int32_t dataBytesOffset = 0;
    size_t maxNumDataBytes = 0;
    size_t maxNumEcBytes = 0;
    for (int32_t i = 0; i < numRSBlocks; ++i) {
        int32_t numDataBytesInBlock = 0;
        int32_t numEcBytesInBlock = 0;
        if (!GetNumDataBytesAndNumECBytesForBlockID(numTotalBytes, numDataBytes, numRSBlocks, i,
                                                    numDataBytesInBlock, numEcBytesInBlock))
            return false;
        if (dataBytesOffset + numDataBytesInBlock > numDataBytes || numEcBytesInBlock <= 0)
            return false;
        TBlockPair block;
        bits.ToBytes(8 * dataBytesOffset, block.DataBytes, 0, numDataBytesInBlock);
        block.ErrorCorrectionBytes = GenerateECBytes(encoder, block.DataBytes, numEcBytesInBlock);
        maxNumDataBytes = std::max(maxNumDataBytes, block.DataBytes.size());
        maxNumEcBytes = std::max(maxNumEcBytes, block.ErrorCorrectionBytes.size());
        dataBytesOffset += numDataBytesInBlock;
        blocks.push_back(std::move(block));
    }
    if (dataBytesOffset != numDataBytes) return false;

    result = TBitArray();
    for (size_t i = 0; i < maxNumDataBytes; ++i)
        for (const TBlockPair& block : blocks)
            if (i < block.DataBytes.size()) result.AppendBits(block.DataBytes[i], 8);
    for (size_t i = 0; i < maxNumEcBytes; ++i)
        for (const TBlockPair& block : blocks)
            if (i < block.ErrorCorrectionBytes.size())
                result.AppendBits(block.ErrorCorrectionBytes[i], 8);
    return result.GetSizeInBytes() == numTotalBytes;
}
} // namespace qr
} // namespace kvt
