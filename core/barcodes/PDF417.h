#pragma once

// PDF417 (ISO/IEC 15438): text to codewords. Text, numeric and byte compaction, the
// error-correction level, the symbol's rows and columns and the Reed-Solomon codewords. The bar
// patterns of the codewords (three clusters), the start and stop patterns are here as tables;
// drawing them row by row is the item's business.
//
// Each TPDF417 value keeps the state of its own encoding, so separate values may encode at the
// same time.

#include "core/foundation/Set.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace kvt {

// The codewords of a symbol: index 0 is the length descriptor, data codewords start at 1,
// padding (900) and error correction follow the data.
using TCodeWords = std::array<uint16_t, 2701>;

enum TKVTPdf417CorrectionLevel {
    Level0,
    Level1,
    Level2,
    Level3,
    Level4,
    Level5,
    Level6,
    Level7,
    Level8,
    Auto
};

enum TKVTPdf417EncodeType { etText, etBinary, etNumeric };

enum TKVTPdf417TextMode { tmAlpha, tmLower, tmMixed, tmPunct, tmNone };
using TKVTPdf417TextModes = TSet<TKVTPdf417TextMode, 1>;

// A character's value in text compaction and the submodes that hold it; Value -1 for a
// character text compaction cannot write.
struct TKVTPdf417TextData {
    int8_t Value;
    TKVTPdf417TextModes Mode;
};

// What TPDF417::MakeSymbol produced.
enum TKVTPdf417Result {
    prEncoded, // a symbol
    prEmpty,   // nothing to encode
    prTooLarge // the data does not fit any symbol allowed: no symbol
};

// A complete symbol: codewords with the sizes and level they were laid out for.
struct TPDF417Symbol {
    TCodeWords CodeWords{};
    int32_t UsedCWords = 0;     // data codewords, the length descriptor included
    int32_t ErrorLevel = 0;     // 0 to 8
    int32_t NumErrorCWords = 0; // 2 to the power (ErrorLevel + 1)
    uint16_t XCount = 0;        // columns of codewords; 0 when there is no symbol
    uint16_t YCount = 0;        // rows; 0 when there is no symbol
};

// One unit read from the text: a character, or codewords that an escape asks for verbatim.
struct TPDF417TextUnit {
    bool IsCodewords = false;
    int32_t Value = 0; // the character's code when not IsCodewords
    int32_t Count = 0; // number of Words when IsCodewords
    std::array<uint16_t, 3> Words{};
};

class TPDF417 {
public:
    static constexpr int MaxCodeWords = 928; // codewords of a symbol's data region at most

    // Fills aWords from index 1 with the data codewords of aCode and keeps their number plus
    // one in UsedCWords(). False, with nothing written, when the text is empty. Encoding stops
    // early once no symbol could hold the data; UsedCWords() then exceeds MaxCodeWords.
    // Escapes: \\ backslash, \ddd character by decimal code, \Cddd codeword, \Gdddddd ECI,
    // \Xhh character by hexadecimal code. They are read wherever they stand: a backslash
    // always starts a text segment.
    bool Encode(TCodeWords& aWords, const QString& aCode);

    // The text as Windows-1252 bytes; every byte is kept (text compaction takes what it can,
    // byte compaction the rest). Characters outside the code page become "?".
    static QByteArray GetValid(const QString& fCode);

    // Mode tests on the filtered text from the 1-based position Pos; Count receives the run
    // length counted.
    bool ValidNumeric(int Pos, int Len, int& Count) const;
    bool ValidText(int Pos, int Len, int& Count) const;

    // Encode one segment from the 1-based position Pos, advance Pos past it.
    void EncodeText(TCodeWords& aWords, int& Pos, int Len);
    void EncodeNumeric(TCodeWords& aWords, int& Pos, int Len);
    void EncodeBinary(TCodeWords& aWords, int& Pos, int Len);

    // Reads one character or one escape sequence at the 1-based position Pos and advances it.
    TPDF417TextUnit GetNextCharacter(int& Pos, int Len) const;

    // The number written in Digits in base 900, most significant first, without leading zero
    // codewords. False when Digits holds a non-digit or Capacity is too small.
    static bool NumToBase900(const QByteArray& Digits, uint16_t* Result, int Capacity, int& Count);

    // Six bytes, the first most significant, as five base-900 codewords.
    static void BytesToBase900(const uint8_t* S, uint16_t* A);

    // The level 0 to 8 for a requested level; Auto depends on the count of the last Encode.
    int32_t GetCorrecLevel(TKVTPdf417CorrectionLevel aCorrecL) const;

    // Columns fXCount and rows fYCount for E = fNumErrorCWords and D = fUsedCWords codewords,
    // with fCols and fRows requested (0 = automatic). Requested counts above 30 columns or 90
    // rows are taken as 30 and 90; an automatic search that finds nothing ends at the largest
    // count, so FitsSize decides.
    static void AdjustSize(uint16_t& fXCount, uint16_t& fYCount, int32_t fNumErrorCWords,
                           int32_t fUsedCWords, int16_t fCols, int16_t fRows);

    // Whether D data and E error-correction codewords fit a symbol of the given size:
    // 1 to 30 columns, 3 to 90 rows, D + E <= columns x rows <= 928.
    static bool FitsSize(uint16_t XCount, uint16_t YCount, int32_t NumErrorCWords,
                         int32_t UsedCWords);

    // Writes the ECCLen error-correction codewords of aWords[0 .. NumCodewords - 1] at
    // NumCodewords onwards, highest order first. False, with nothing written, when ECCLen is
    // not a power of two from 2 to 512 or the codewords would leave the array or the 928
    // codewords of a symbol.
    static bool CalculateECC(TCodeWords& aWords, int32_t NumCodewords, int32_t ECCLen);

    // The whole symbol in the order the item drives the steps: Encode, GetCorrecLevel,
    // AdjustSize, length descriptor, CalculateECC. An automatic level is lowered when that
    // makes the data fit. prTooLarge leaves XCount and YCount 0 and the codewords at 900.
    TKVTPdf417Result MakeSymbol(const QString& aCode, TKVTPdf417CorrectionLevel aCorrecL,
                                int16_t fCols, int16_t fRows, TPDF417Symbol& Symbol);

    // Why the last MakeSymbol gave no symbol (empty text, or which codeword count exceeds which
    // capacity), for the user; empty after a symbol.
    const QString& RefusalReason() const { return fRefusalReason; }

    const QByteArray& DCode() const { return fDCode; }
    int32_t UsedCWords() const { return fUsedCWords; }

    // The text compaction value and submodes of an ASCII code; Value -1 when it has none.
    static TKVTPdf417TextData TextValue(int Code);

    // Module widths, first a bar, then alternately space and bar.
    static const std::array<uint8_t, 8> StartPat;
    static const std::array<uint8_t, 9> StopPat;
    // Bar-space patterns of the codewords 0 to 928 in clusters 0, 3 and 6: eight module widths
    // per codeword, one hexadecimal digit each, the first bar in the highest digit.
    static const std::array<uint32_t, 929> PDF417_A;
    static const std::array<uint32_t, 929> PDF417_B;
    static const std::array<uint32_t, 929> PDF417_C;

private:
    void Put(TCodeWords& aWords, int Value);
    TKVTPdf417EncodeType ModeAt(int Pos, int Len) const;
    bool Full() const { return fUsedCWords > MaxCodeWords; }

    QByteArray fDCode;
    int32_t fUsedCWords = 0;
    QString fRefusalReason;
};

} // namespace kvt
