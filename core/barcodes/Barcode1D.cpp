#include "core/barcodes/Barcode1D.h"

#include "core/barcodes/Barcode1DTables.h"
#include "core/foundation/BarPattern.h"
#include "core/rtl/Rounding.h"

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

namespace kvt {

using namespace barcode1d;

// -------------------------------------------------------------------------------------------------

QByteArray AdjustZero(const QByteArray& text, int N) {
    if (text.size() >= N) return text;
    return QByteArray(N - text.size(), '0') + text;
}

bool TBarcode::OnlyNumber(const QByteArray& fCode) {
    return Every(fCode, IsDigit);
}

bool TBarcode::OnlyCode39(const QByteArray& fCode) {
    // "*" is the start/stop character, never data.
    return Every(fCode, [](int c) {
        return IsDigit(c) || IsUpper(c) || (c >= 'a' && c <= 'z') || c == ' ' || c == '$' ||
               c == '%' || c == '+' || c == '-' || c == '.' || c == '/';
    });
}

bool TBarcode::OnlyCode39Ex(const QByteArray& fCode) {
    return Every(fCode, [](int c) { return c < 0x80; });
}

bool TBarcode::OnlyCode93(const QByteArray& fCode) {
    return Every(fCode, [](int c) {
        return IsDigit(c) || IsUpper(c) || c == ' ' || c == '$' || c == '%' || c == '+' ||
               c == '-' || c == '.' || c == '/';
    });
}

bool TBarcode::OnlyCode93Ex(const QByteArray& fCode) {
    return OnlyCode39Ex(fCode);
}

bool TBarcode::OnlyCodabar(const QByteArray& fCode) {
    return Every(fCode, [](int c) {
        return IsDigit(c) || c == '$' || c == '+' || c == '-' || c == '.' || c == '/' || c == ':';
    });
}

bool TBarcode::OnlyEan128A(const QByteArray& fCode) {
    return Every(fCode, IsSetA);
}

bool TBarcode::OnlyEan128B(const QByteArray& fCode) {
    return Every(fCode, IsSetB);
}

bool TBarcode::OnlyNumberParentheses(const QByteArray& fCode) {
    return Every(fCode, [](int c) { return IsDigit(c) || c == '(' || c == ')'; });
}

bool TBarcode::OnlyCode11(const QByteArray& fCode) {
    return Every(fCode, [](int c) { return IsDigit(c) || c == '-'; });
}

bool TBarcode::ValidCode128Auto(const QByteArray& fCode) {
    return Every(fCode, [](int c) { return IsSetB(c) || IsExtended(c); });
}

bool TBarcode::IsValidCode(const QByteArray& Cod, TKVTBarType CodeType, bool fCheckSum,
                           bool fIgnoreParentheses) {
    const qsizetype n = Cod.size();
    // A symbol of an empty text would carry no data at all; EAN and UPC texts are measured
    // by their own length rules (with the check option the empty text stands for zeros).
    if (n == 0 && !HasFixedLength(CodeType)) return false;
    switch (CodeType) {
    case btEAN13: return OnlyNumber(Cod) && (fCheckSum ? n <= 13 : n == 13);
    case btEAN8: return OnlyNumber(Cod) && (fCheckSum ? n <= 8 : n == 8);
    case btUPCA: return OnlyNumber(Cod) && (fCheckSum ? n <= 12 : n == 12);
    case btUPCE0:
        // Only number system 0 has a parity table. Shorter texts are padded with zeros.
        if (!OnlyNumber(Cod) || !(fCheckSum ? n <= 8 : n == 8)) return false;
        return n < 7 || Cod[0] == '0';
    case btCODE39: return OnlyCode39(Cod);
    case btCODE39EX: return OnlyCode39Ex(Cod);
    case btCODE93: return OnlyCode93(Cod);
    case btCODE93EX: return OnlyCode93Ex(Cod);
    case btCODABAR: return OnlyCodabar(Cod);
    case btEAN128A:
    case btCODE128A: return OnlyEan128A(Cod);
    case btEAN128B:
    case btCODE128B: return OnlyEan128B(Cod);
    case btEAN128C:
    case btCODE128C: return fIgnoreParentheses ? OnlyNumberParentheses(Cod) : OnlyNumber(Cod);
    case btEAN128AUTO: return OnlyEan128B(Cod);
    case btCODE128AUTO: return ValidCode128Auto(Cod);
    case btINTER_25:
    case btINDUS_25:
    case btMATRIX_25:
    case btMSI:
    case btPOSTNET: return OnlyNumber(Cod);
    case btCODE11: return OnlyCode11(Cod);
    }
    return false;
}

void TBarcode::UpperCase(QByteArray& fCode) {
    for (char& c : fCode)
        if (IsLowCaseLetter(c)) c = static_cast<char>(c - 'a' + 'A');
}

QString TBarcode::RemoveAccented(const QString& fCode) {
    QString r = fCode;
    for (QChar& ch : r) {
        switch (ch.unicode()) {
        case 0x00E1: ch = u'a'; break;
        case 0x00E9: ch = u'e'; break;
        case 0x00ED: ch = u'i'; break;
        case 0x00F3: ch = u'o'; break;
        case 0x00FA: ch = u'u'; break;
        case 0x00C1: ch = u'A'; break;
        case 0x00C9: ch = u'E'; break;
        case 0x00CD: ch = u'I'; break;
        case 0x00D3: ch = u'O'; break;
        case 0x00DA: ch = u'U'; break;
        default: break;
        }
    }
    return r;
}

void TBarcode::FillBarData(char cde, TKVTDrawWidth& width, TKVTDrawBar& lt) {
    TBarPattern::FillBarData(cde, width, lt);
}

int32_t TBarcode::BarCodeWidth(const QByteArray& aDCod, int32_t aBarWidth, float aFactor,
                               bool aIsValid) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    auto clamp = [](int64_t v) { return v < lo ? lo : (v > hi ? hi : v); };
    const int64_t module = aBarWidth;
    if (!aIsValid) return static_cast<int32_t>(clamp(60 * module));
    // A term is at most 4 x 2^31 in size; holding the running sum within +-2^62 keeps every
    // addition in range whatever the pattern's length.
    constexpr int64_t bound = int64_t{1} << 62;
    const int64_t wide =
        clamp(Round(static_cast<double>(aBarWidth) * static_cast<double>(aFactor)));
    int64_t sum = 0;
    for (char c : aDCod) {
        const TBarElement e = TBarPattern::Element(c);
        if (!e.known) continue;
        switch (e.width) {
        case dw1: sum += module; break;
        case dw1F: sum += wide; break;
        case dw2: sum += 2 * module; break;
        case dw3: sum += 3 * module; break;
        case dw4: sum += 4 * module; break;
        case dw32: sum += (3 * module) / 2; break;
        }
        sum = sum > bound ? bound : (sum < -bound ? -bound : sum);
    }
    return static_cast<int32_t>(clamp(sum));
}

void TBarcode::Ean13Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2) {
    TBarPattern::Ean13Pos(Cod, BWi, FA, Text1, Text2);
}

void TBarcode::Ean8Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2) {
    TBarPattern::Ean8Pos(Cod, BWi, FA, Text1, Text2);
}

void TBarcode::UPCAPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2,
                       float& Text3) {
    TBarPattern::UPCAPos(Cod, BWi, FA, Text1, Text2, Text3);
}

void TBarcode::UPCEPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2) {
    TBarPattern::UPCEPos(Cod, BWi, FA, Text1, Text2);
}

} // namespace kvt
