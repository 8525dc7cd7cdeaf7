#pragma once

// Rich text with inline format tags, and the small text-editing routines of the in-place
// editors.
//
// Tags: "<" [ "/" ] name [ ":" value ] ">", names without regard to case, values as written;
// there is no escape for a literal "<". B, I, U, S, FN (font name), FS (size in thousandths
// of a millimetre) and FC, BC (colours as hexadecimal digits) push the current format and
// change it; any closing tag of these restores the format pushed last. L, C, R set the
// alignment (not pushed), /L, /C, /R restore the default; BR is a line break. Other tags are
// dropped. Text positions are 1-based UTF-16 positions.

#include "core/foundation/Types.h"
#include "core/rtl/Format.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace kvt {

// The format of a run of text.
struct TRichTextFormat {
    QString FontName;
    int32_t FontSize = 0; // thousandths of a millimetre
    TAlphaColor FontColor = 0;
    TAlphaColor BackColor = 0; // 0: none
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;

    float FontMMSize() const { return static_cast<float>(FontSize / 1000.0); }
    // "Arial", 3 mm, opaque black, no background, no style.
    void Reset();
    void CopyFrom(const TRichTextFormat& aFormat) { *this = aFormat; }
    // Every field equal, font names with regard to case.
    static bool Equals(const TRichTextFormat& A, const TRichTextFormat& B);
};

// One piece of a parse: a run of text, or a line break (empty text).
struct TRichTextParsedSegment {
    QString Text;
    int32_t FormatIdx = 0;
    bool IsLineBreak = false;
    TKVTHorzAlign HorzAlign = haLeft;
};

struct TRichTextParseResult {
    std::vector<TRichTextFormat> Formats; // each distinct format once, in order of first use
    std::vector<TRichTextParsedSegment> ParsedSegments;
    void Clear() {
        Formats.clear();
        ParsedSegments.clear();
    }
};

// Measured pieces of parsed text, filled by a renderer.
struct TRichTextSegment {
    QString Text;
    TRichTextFormat Format;
    int32_t Width = 0;
    int32_t Height = 0;
};

struct TRichTextLine {
    std::vector<TRichTextSegment> Segments;
    TKVTHorzAlign HorzAlign = haLeft;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Ascent = 0;
    int32_t Descent = 0;
};

struct TRichTextDrawSegment {
    QString Text;
    int32_t FormatIdx = 0;
    int64_t bX = 0;
    int64_t bY = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    TKVTHorzAlign HorzAlign = haLeft;
    bool IsLineBreak = false; // a line break follows this piece
};

class TRichTextParser {
public:
    TRichTextParser() = delete;

    // Pending text is written out at every "<" and at the end, so a dropped tag splits a run
    // into two segments of the same format. CR and LF are dropped (breaks come from BR only).
    static TRichTextParseResult Parse(const QString& Text, const TRichTextFormat& DefaultFormat,
                                      TKVTHorzAlign DefaultAlign);
    // True when Text[Pos] is "<": Pos moves past the tag (to the end for a tag without ">"),
    // Name is the upper-cased name with "/" in front for a closing tag, Value the value or
    // empty.
    static bool ExtractTag(const QString& Text, int32_t& Pos, QString& Name, QString& Value);
    // The index of the first format equal to Format, appended when there is none.
    static int32_t FindOrAddFormat(std::vector<TRichTextFormat>& Formats,
                                   const TRichTextFormat& Format);
};

// Editing routines of the in-place text and number input. A character is a code point: a
// surrogate pair is removed whole.
class TXTUtils {
public:
    TXTUtils() = delete;

    // Removes the last character of a non-empty text.
    static void DeleteLastChar(QString& Text);
    // Removes the last character when it is C.
    static void DeleteLastChar(QString& Text, QChar C);
    // Deletes the character at Pos under the rules of the input kind: in a float input the
    // decimal separator stays, and deleting a single leading digit before it writes "0". Pos at
    // or past the end deletes the last character. False when nothing was handled (empty text,
    // Pos 0 or less). The separator is the settings' (the user's locale without them).
    static bool DeleteCharPos(QString& Text, int32_t Pos, TKVTInputType InputType,
                              const TFormatSettings& Settings);
    static bool DeleteCharPos(QString& Text, int32_t Pos, TKVTInputType InputType);
    // True when the file begins with EF BB BF. A file that cannot be opened raises EReadError
    // naming it.
    static bool UTF8FileBOM(const QString& FileName);
};

// Whether a typed minus sign is accepted in a counter text "@a,b" at CaretPos: each of the
// two numbers takes one sign.
bool ValidInputKey(const QString& Text, QChar Key, int32_t CaretPos);

} // namespace kvt
