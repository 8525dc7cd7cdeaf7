#pragma once

// The linear barcode encoder. Callers work in two steps: IsValidCode says whether a text can be
// encoded, Encode turns it into the text actually encoded (padding, check characters, Code 128
// code-set plan) and that into a bar pattern (PrepareBarcode and FillBarPattern, one after the
// other).
//
// Texts are single-byte Windows-1252 strings (convert with core/rtl/CodePage.h). A bar pattern is
// a single-byte string with one character per bar or space, read left to right; FillBarData
// gives each character's width class and kind.

#include "core/foundation/Types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kvt {

// GS1-128 in any code set: the symbologies whose bracketed application identifiers are
// identifiers, not data.
inline bool IsGs1Type(TKVTBarType type) {
    return type >= btEAN128A && type <= btEAN128AUTO;
}

// EAN-13, EAN-8, UPC-A and UPC-E: a fixed number of digits.
inline bool HasFixedLength(TKVTBarType type) {
    return type == btEAN13 || type == btEAN8 || type == btUPCA || type == btUPCE0;
}

// The text with "0" put in front until it is N characters long; unchanged when it already is.
QByteArray AdjustZero(const QByteArray& text, int N);

// A text as a symbol: the text actually encoded, the Code 128 code-set plan chosen for it
// (at128None for the other symbologies) and its bar pattern.
struct TBarSymbol {
    QByteArray Text;
    QByteArray Pattern;
    TKVT128AutoType Plan = at128None;
};

class TBarcode {
public:
    TBarcode() = delete;

    // The symbol of a text IsValidCode accepts: prepared, then its pattern built. aShowNumber
    // selects the long EAN/UPC guard bars.
    static TBarSymbol Encode(const QByteArray& aCode, TKVTBarType aType, bool aCheckSum,
                             bool aIgnoreParentheses, bool aShowNumber);

    // Validation.
    static bool IsValidCode(const QByteArray& Cod, TKVTBarType CodeType, bool fCheckSum,
                            bool fIgnoreParentheses);

    // Why IsValidCode refuses the text, for the user: that it is empty, the first character
    // the symbology cannot hold (with its 1-based position), or the length or number system it
    // needs. Empty when IsValidCode accepts the text. The empty text is refused by every
    // symbology but EAN and UPC.
    static QString InvalidCodeReason(const QByteArray& Cod, TKVTBarType CodeType, bool fCheckSum,
                                     bool fIgnoreParentheses);

    // Character filters: true when every character belongs to the set (the empty text passes).
    static bool OnlyNumber(const QByteArray& fCode);
    static bool OnlyCode39(const QByteArray& fCode);
    static bool OnlyCode39Ex(const QByteArray& fCode);
    static bool OnlyCode93(const QByteArray& fCode);
    static bool OnlyCode93Ex(const QByteArray& fCode);
    static bool OnlyCodabar(const QByteArray& fCode);
    static bool OnlyEan128A(const QByteArray& fCode);
    static bool OnlyEan128B(const QByteArray& fCode);
    static bool OnlyNumberParentheses(const QByteArray& fCode);
    static bool OnlyCode11(const QByteArray& fCode);
    static bool ValidCode128Auto(const QByteArray& fCode);

    // The text to encode. fDigitCtrl receives the appended check characters, or is emptied when
    // none are appended; the Code 128 and GS1-128 A and B sets without a check digit and the
    // automatic sets leave it as passed. auto128 receives the Code 128 code-set plan
    // (at128None for the other symbologies). IsPolyText does not change the result.
    // The Code 39 full-ASCII check character is appended with its high bit set, so that it is
    // written as one symbol character; (byte & 0x7F) is the character to show.
    static QByteArray PrepareBarcode(const QByteArray& fOrgCode, TKVTBarType CodeType,
                                     bool fChekSum, bool fIgnoreParentheses, bool IsPolyText,
                                     QByteArray& fDigitCtrl, TKVT128AutoType& auto128);

    // The text followed by its check characters (Code), and the check characters reported to the
    // caller (DC).
    static TDigitControl CheckSumMod(const QByteArray& s, TKVTCheckType CkT);

    static bool IsLowCaseLetter(char aChar) { return aChar >= 'a' && aChar <= 'z'; }
    static void UpperCase(QByteArray& fCode);
    // Acute vowels to plain vowels (á -> a, É -> E); every other character unchanged.
    static QString RemoveAccented(const QString& fCode);

    // The bar pattern of a prepared text. auto128 is read by the automatic Code 128 types only;
    // fShowN selects the long EAN/UPC guard bars.
    static QByteArray FillBarPattern(const QByteArray& fCalCode, TKVTBarType CodeType,
                                     TKVT128AutoType auto128, bool fShowN);

    // Width class and kind of one pattern character; other characters leave both unchanged.
    static void FillBarData(char cde, TKVTDrawWidth& width, TKVTDrawBar& lt);

    // Width of a pattern in base units for a module width and a wide-to-narrow factor; 60
    // modules when the code is not valid. Saturates at the Int32 range.
    static int32_t BarCodeWidth(const QByteArray& aDCod, int32_t aBarWidth, float aFactor,
                                bool aIsValid);

    // Running x after given elements of an EAN/UPC pattern, where the renderers centre the
    // digit groups. An output whose element the pattern does not reach is left unchanged.
    static void Ean13Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2);
    static void Ean8Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2);
    static void UPCAPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2,
                        float& Text3);
    static void UPCEPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2);
};

} // namespace kvt
