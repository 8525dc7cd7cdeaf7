#include "core/barcodes/QRCode.h"
#include "core/barcodes/QRSteps.h"
#include "core/rtl/Exception.h"

#include <algorithm>

namespace kvt {
namespace qr {

// Number of data bits the mode needs for Count characters (or bytes).
int64_t DataBitCount(TMode mode, int64_t count) {
    switch (mode) {
    case qmNumeric: return 10 * (count / 3) + (count % 3 == 2 ? 7 : count % 3 == 1 ? 4 : 0);
    case qmAlphanumeric: return 11 * (count / 2) + 6 * (count % 2);
    case qmByte: return 8 * count;
    default: return 0;
    }
}

void AppendNumericBytes(const QString& content, TBitArray& bits) {
    const qsizetype n = content.size();
    qsizetype i = 0;
    while (i < n) {
        const uint32_t d1 = content[i].unicode() - u'0';
        if (i + 2 < n) {
            const uint32_t d2 = content[i + 1].unicode() - u'0';
            const uint32_t d3 = content[i + 2].unicode() - u'0';
            bits.AppendBits(d1 * 100 + d2 * 10 + d3, 10);
            i += 3;
        } else if (i + 1 < n) {
            const uint32_t d2 = content[i + 1].unicode() - u'0';
            bits.AppendBits(d1 * 10 + d2, 7);
            i += 2;
        } else {
            bits.AppendBits(d1, 4);
            ++i;
        }
    }
}

void AppendAlphanumericBytes(const QString& content, TBitArray& bits) {
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n; i += 2) {
        const uint32_t c1 = GetAlphanumericCode(content[i].unicode());
        if (i + 1 < n) {
            const uint32_t c2 = GetAlphanumericCode(content[i + 1].unicode());
            bits.AppendBits(c1 * 45 + c2, 11);
        } else {
            bits.AppendBits(c1, 6);
        }
    }
}

// Terminator, bit padding and pad codewords up to the data capacity. False when the stream
// does not come out at exactly that length.
bool TerminateBits(int32_t numDataBytes, TBitArray& bits) {
    const int32_t capacity = numDataBytes * 8;
    if (bits.GetSize() > capacity) return false;
    for (int32_t i = 0; i < 4 && bits.GetSize() < capacity; ++i)
        bits.AppendBit(false);
    const int32_t partial = bits.GetSize() & 7;
    if (partial > 0) bits.AppendBits(0, 8 - partial);
    const int32_t numPaddingBytes = numDataBytes - bits.GetSizeInBytes();
    for (int32_t i = 0; i < numPaddingBytes; ++i)
        bits.AppendBits(i % 2 == 0 ? 0xEC : 0x11, 8);
    return bits.GetSize() == capacity;
}

// ---------------------------------------------------------------------------------------------
// TBitArray

TBitArray::TBitArray(int32_t Size) {
    if (Size < 0) throw Exception(QStringLiteral("Invalid bit array size %1").arg(Size));
    fSize = Size;
    fBits.assign((static_cast<size_t>(Size) + 31) / 32, 0);
}

void TBitArray::ThrowOutOfRange(int32_t I) const {
    throw Exception(QStringLiteral("Bit %1 is outside the %2 bits").arg(I).arg(fSize));
}

void TBitArray::SetBit(int32_t Index) {
    if (Index < 0 || Index >= fSize) ThrowOutOfRange(Index);
    fBits[Index >> 5] |= 1u << (Index & 31);
}

void TBitArray::AppendBits(uint32_t Value, int32_t NumBits) {
    if (NumBits < 0 || NumBits > 32)
        throw Exception(QStringLiteral("Cannot append %1 bits").arg(NumBits));
    for (int32_t i = NumBits - 1; i >= 0; --i)
        AppendBit((Value >> i) & 1);
}

void TBitArray::AppendBitArray(const TBitArray& NewBitArray) {
    const int32_t n = NewBitArray.GetSize();
    for (int32_t i = 0; i < n; ++i)
        AppendBit(NewBitArray.Get(i));
}

void TBitArray::ToBytes(int32_t BitOffset, std::vector<uint8_t>& Source, int32_t Offset,
                        int32_t NumBytes) const {
    if (Offset < 0 || NumBytes < 0)
        throw Exception(QStringLiteral("Invalid byte range %1, %2").arg(Offset).arg(NumBytes));
    const size_t end = static_cast<size_t>(Offset) + static_cast<size_t>(NumBytes);
    if (Source.size() < end) Source.resize(end);
    for (int32_t i = 0; i < NumBytes; ++i) {
        uint8_t byte = 0;
        for (int32_t j = 0; j < 8; ++j)
            byte = static_cast<uint8_t>((byte << 1) | Get(BitOffset++));
        Source[Offset + i] = byte;
    }
}

void TBitArray::XorOperation(const TBitArray& Other) {
    if (fBits.size() != Other.fBits.size()) return;
    for (size_t i = 0; i < fBits.size(); ++i)
        fBits[i] ^= Other.fBits[i];
    // Keep the bits past the size clear, as appending relies on them.
    if (fSize & 31) fBits.back() &= (1u << (fSize & 31)) - 1;
}

int32_t GetAlphanumericCode(char16_t Code) {
    if (Code >= u'0' && Code <= u'9') return Code - u'0';
    if (Code >= u'A' && Code <= u'Z') return Code - u'A' + 10;
    switch (Code) {
    case u' ': return 36;
    case u'$': return 37;
    case u'%': return 38;
    case u'*': return 39;
    case u'+': return 40;
    case u'-': return 41;
    case u'.': return 42;
    case u'/': return 43;
    case u':': return 44;
    default: return -1;
    }
}

TMode ChooseMode(const QString& Content, int32_t& EncodeOptions) {
    if (EncodeOptions == Automatic) {
        const auto all = [&](auto test) {
            return std::all_of(Content.begin(), Content.end(),
                               [&](QChar c) { return test(c.unicode()); });
        };
        if (!Content.isEmpty()) {
            if (all([](char16_t c) { return c >= u'0' && c <= u'9'; })) return qmNumeric;
            if (all([](char16_t c) { return GetAlphanumericCode(c) >= 0; })) return qmAlphanumeric;
            if (all([](char16_t c) { return c < 0x100; })) {
                EncodeOptions = ISO88591;
                return qmByte;
            }
        }
        EncodeOptions = UTF8NoBOM;
        return qmByte;
    }
    if (EncodeOptions == Numeric) return qmNumeric;
    if (EncodeOptions == Alphanumeric) return qmAlphanumeric;
    return qmByte;
}

QString FilterContent(const QString& Content, TMode Mode, int32_t EncodeOptions) {
    QString result;
    result.reserve(Content.size());
    for (QChar c : Content) {
        const char16_t u = c.unicode();
        bool keep = false;
        switch (Mode) {
        case qmNumeric: keep = u >= u'0' && u <= u'9'; break;
        case qmAlphanumeric: keep = GetAlphanumericCode(u) >= 0; break;
        case qmByte:
            keep = EncodeOptions == ISO88591
                       ? u <= 0xFF
                       : EncodeOptions == UTF8NoBOM || EncodeOptions == UTF8BOM;
            break;
        default: break;
        }
        if (keep) result += c;
    }
    return result;
}

QByteArray ByteModeBytes(const QString& Filtered, int32_t EncodeOptions) {
    switch (EncodeOptions) {
    case ISO88591: {
        QByteArray bytes(Filtered.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < Filtered.size(); ++i)
            bytes[i] = static_cast<char>(Filtered[i].unicode() & 0xFF);
        return bytes;
    }
    case UTF8NoBOM: return QByteArrayLiteral("\xEF\xBB\xBF") + Filtered.toUtf8();
    case UTF8BOM: return Filtered.toUtf8();
    default: return {};
    }
}

} // namespace qr
} // namespace kvt
