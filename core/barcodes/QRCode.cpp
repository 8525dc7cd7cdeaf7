#include "core/barcodes/QRCode.h"

#include "core/barcodes/QRSteps.h"

#include <utility>

namespace kvt {

int32_t TErrorCorrectionLevel::Ordinal() const {
    switch (Bits) {
    case 1: return 0; // L
    case 0: return 1; // M
    case 3: return 2; // Q
    case 2: return 3; // H
    default: return -1;
    }
}

void TQRCode::SetAll(int32_t VersionNum, int32_t NumBytes, int32_t NumDataBytes,
                     int32_t NumRSBlocks, int32_t NumECBytes, int32_t MatrixWidth) {
    fVersion = VersionNum;
    fNumTotalBytes = NumBytes;
    fNumDataBytes = NumDataBytes;
    fNumRSBlocks = NumRSBlocks;
    fNumECBytes = NumECBytes;
    fMatrixWidth = MatrixWidth;
}

int32_t TQRCode::At(int32_t X, int32_t Y) {
    if (!fMatrix || X < 0 || Y < 0 || X >= fMatrix->Width() || Y >= fMatrix->Height()) {
        fQRCodeError = true;
        return -1;
    }
    const int32_t value = fMatrix->Get(X, Y);
    if (value != 0 && value != 1) fQRCodeError = true;
    return value;
}

bool TQRCode::IsValid() const {
    return fECLevel && fVersion != -1 && fNumTotalBytes != -1 && fNumDataBytes != -1 &&
           fNumECBytes != -1 && fNumRSBlocks != -1 && IsValidMaskPattern(fMaskPattern) &&
           fNumTotalBytes == fNumDataBytes + fNumECBytes && fMatrix &&
           fMatrixWidth == fMatrix->Width() && fMatrix->Width() == fMatrix->Height();
}

bool TEncoder::Encode(const QString& Content, int32_t EncodeOptions,
                      const TErrorCorrectionLevel& ECLevel, TQRCode& QRCode) {
    FEncoderError = !qr::EncodeSymbol(Content, EncodeOptions, ECLevel, 0, -1, QRCode);
    return !FEncoderError;
}

namespace qr {

namespace {

const char16_t* LevelName(const TErrorCorrectionLevel& level) {
    static const char16_t* const names[] = {u"L", u"M", u"Q", u"H"};
    return level.Ordinal() < 0 ? u"?" : names[level.Ordinal()];
}

// EncodeSymbol into a new result. Empty when the result holds the symbol, else why there is
// none (and the result is untouched).
QString EncodeIntoNewResult(const QString& Content, int32_t EncodeOptions,
                            const TErrorCorrectionLevel& ECLevel, int32_t Version,
                            int32_t MaskPattern, TQRCode& QRCode) {
    if (ECLevel.Ordinal() < 0)
        return QStringLiteral("Error-correction level code %1 is not one of 0 to 3")
            .arg(ECLevel.Bits);
    if (Version < 0 || Version > 40)
        return QStringLiteral("Version %1 is not one of 1 to 40 (0 for the smallest)").arg(Version);
    if (MaskPattern < -1 || MaskPattern > 7)
        return QStringLiteral("Mask pattern %1 is not one of 0 to 7 (-1 for the best)")
            .arg(MaskPattern);

    int32_t options = EncodeOptions;
    const TMode mode = ChooseMode(Content, options);
    const QString filtered = FilterContent(Content, mode, options);
    // Filtering drops what the mode cannot hold; dropping everything would leave a symbol
    // without data.
    if (filtered.isEmpty() && !Content.isEmpty()) {
        switch (mode) {
        case qmNumeric:
            return QStringLiteral("No character of the text can be written in numeric mode "
                                  "(digits only)");
        case qmAlphanumeric:
            return QStringLiteral("No character of the text can be written in alphanumeric "
                                  "mode (digits, capital letters, space and $ % * + - . / :)");
        default:
            return QStringLiteral("Encoding option %1 keeps no character of the text")
                .arg(EncodeOptions);
        }
    }
    if (filtered.size() > kMaxCharacters)
        return QStringLiteral("The text has %1 characters to encode; a QR Code holds at most %2")
            .arg(filtered.size())
            .arg(kMaxCharacters);
    const QByteArray bytes = mode == qmByte ? ByteModeBytes(filtered, options) : QByteArray();
    const int64_t count = mode == qmByte ? bytes.size() : filtered.size();
    const int64_t dataBits = DataBitCount(mode, count);
    const auto bitsNeeded = [&](int32_t version) {
        return 4 + GetCharacterCountBits(mode, version) + dataBits;
    };

    // The count field widens at versions 10 and 27, so the version found with the narrowest
    // field is checked again with its own width (and moved up while the data does not fit).
    const TVersion* version = nullptr;
    if (Version == 0) {
        version = TVersion::ChooseVersion(bitsNeeded(1), ECLevel);
        if (version) version = TVersion::ChooseVersion(bitsNeeded(version->VersionNumber), ECLevel);
        while (version && bitsNeeded(version->VersionNumber) >
                              8 * static_cast<int64_t>(version->GetDataCodewords(ECLevel)))
            version = TVersion::GetVersionForNumber(version->VersionNumber + 1);
    } else {
        version = TVersion::GetVersionForNumber(Version);
        if (bitsNeeded(Version) > 8 * static_cast<int64_t>(version->GetDataCodewords(ECLevel)))
            version = nullptr;
    }
    if (!version) {
        const int32_t largest = Version == 0 ? 40 : Version;
        return QStringLiteral("The text needs %1 bits; version %2 at level %3 holds %4")
            .arg(bitsNeeded(largest))
            .arg(largest)
            .arg(QString::fromUtf16(LevelName(ECLevel)))
            .arg(8 * int64_t{TVersion::GetVersionForNumber(largest)->GetDataCodewords(ECLevel)});
    }
    const int32_t versionNumber = version->VersionNumber;
    const int32_t countBits = GetCharacterCountBits(mode, versionNumber);
    if (count > (int64_t{1} << countBits) - 1)
        return QStringLiteral("%1 characters exceed the character count of version %2")
            .arg(count)
            .arg(versionNumber);

    TBitArray bits;
    bits.AppendBits(GetModeBits(mode), 4);
    bits.AppendBits(static_cast<uint32_t>(count), countBits);
    switch (mode) {
    case qmNumeric: AppendNumericBytes(filtered, bits); break;
    case qmAlphanumeric: AppendAlphanumericBytes(filtered, bits); break;
    default:
        for (char b : bytes)
            bits.AppendBits(static_cast<uint8_t>(b), 8);
        break;
    }

    const TECBlocks& blocks = *version->GetECBlocksForLevel(ECLevel);
    const int32_t numTotalBytes = version->GetTotalCodewords();
    const int32_t numDataBytes = version->GetDataCodewords(ECLevel);
    const int32_t numRSBlocks = blocks.GetNumBlocks();
    const QString internal =
        QStringLiteral("The symbol of version %1 could not be laid out").arg(versionNumber);
    if (!TerminateBits(numDataBytes, bits)) return internal;
    TBitArray finalBits;
    if (!InterleaveWithECBytes(bits, numTotalBytes, numDataBytes, numRSBlocks, finalBits))
        return internal;

    TByteMatrix matrix;
    int32_t mask = -1;
    if (!ChooseMaskPattern(finalBits, ECLevel, versionNumber, MaskPattern, matrix, mask))
        return internal;

    QRCode.SetMode(mode);
    QRCode.SetECLevel(ECLevel);
    QRCode.SetMaskPattern(mask);
    QRCode.SetAll(versionNumber, numTotalBytes, numDataBytes, numRSBlocks,
                  numTotalBytes - numDataBytes, matrix.Width());
    QRCode.SetMatrix(std::move(matrix));
    return {};
}

} // namespace

bool EncodeSymbol(const QString& Content, int32_t EncodeOptions,
                  const TErrorCorrectionLevel& ECLevel, int32_t Version, int32_t MaskPattern,
                  TQRCode& QRCode) {
    // Whatever happens below, the result no longer describes an earlier symbol.
    QRCode = TQRCode();
    QString reason =
        EncodeIntoNewResult(Content, EncodeOptions, ECLevel, Version, MaskPattern, QRCode);
    if (reason.isEmpty()) return true;
    QRCode.fQRCodeError = true;
    QRCode.fErrorReason = std::move(reason);
    return false;
}

} // namespace qr
std::vector<std::vector<bool>> DarkColumns(const TByteMatrix& Matrix) {
    std::vector<std::vector<bool>> grid(static_cast<size_t>(Matrix.Width()),
                                        std::vector<bool>(static_cast<size_t>(Matrix.Height())));
    for (int32_t x = 0; x < Matrix.Width(); ++x)
        for (int32_t y = 0; y < Matrix.Height(); ++y)
            grid[x][y] = Matrix.Get(x, y) == 1;
    return grid;
}

} // namespace kvt
