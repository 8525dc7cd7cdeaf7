#pragma once

// The rich-text item's tag language as pure functions: reading a tag, parsing a tagged text
// into de-duplicated formats and runs, balancing the tags of a text that is set, word-wrapping
// runs into positioned pieces, and mapping caret positions between the visible and the tagged
// text. The item's members call these with its own defaults; renderers and editors may call
// them directly.
//
// These rules are the item's, not those of the foundation's TRichTextParser (which other
// texts use): here "<FS:12>" means 12 mm, "#" may lead a colour, "=" also separates a value,
// and line feeds may break lines.

#include "core/foundation/RichText.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace kvt {

// The width of a text drawn in a format, in the units of the layout's maximum width.
using TKVTMeasureTextFunc = std::function<int32_t(const QString&, const TRichTextFormat&)>;

// An entry of the stack of open tags that the normalisation keeps.
struct TRichTextOpenTag {
    QString Name;     // without "/", upper case
    QString ValueKey; // the upper-cased value of FN, FS, FC, BC; else empty
};

// A size tag never makes a font larger than the inspectors allow (300 mm).
constexpr int32_t MaxRichFontSize = 300000;

class TRichTextLayout {
public:
    TRichTextLayout() = delete;

    // Reads the tag at the 1-based position aPos; false with both outputs empty when there is
    // no "<" there. aName is upper-cased with "/" in front for a closing tag; aValue is as
    // written. aPos ends after the tag (past the end for a tag without ">").
    static bool ExtractTag(const QString& aText, int32_t& aPos, QString& aName, QString& aValue);

    // Parses aText from the default format and alignment; both arrays are replaced. Formats
    // are shared by equal runs and appear in the order of first use.
    static void ParseRichTextInto(const QString& aText, const TRichTextFormat& aDefault,
                                  TKVTHorzAlign aDefaultAlign,
                                  std::vector<TRichTextFormat>& aFormats,
                                  std::vector<TRichTextParsedSegment>& aSegments,
                                  bool aDropLineFeeds);

    // The lines of parsed runs: one per line break, segments unmeasured (height = font size).
    static std::vector<TRichTextLine> BuildLines(const std::vector<TRichTextFormat>& aFormats,
                                                 const std::vector<TRichTextParsedSegment>& aSegs);

    // Balances the tags of a text: merges touching runs of one format, drops repeated and
    // unmatched closing tags, closes tags crossed by a closing one. Texts without "<" are
    // returned unchanged.
    static QString NormalizeRichTags(const QString& aText);

    // Word-wraps the runs into pieces within aMaxWidth, stopping before aMaxHeight.
    static void CalcPrintLayout(const std::vector<TRichTextParsedSegment>& aSegments,
                                const std::vector<TRichTextFormat>& aFormats,
                                std::vector<TRichTextDrawSegment>& aDrawSegments,
                                int64_t aMaxWidth, int64_t aMaxHeight, int32_t aLineHeight,
                                float aLineSpacing, TKVTHorzAlign aDefaultAlign,
                                const TKVTMeasureTextFunc& aMeasure);

    // The visible text: the runs joined, a line feed after every line break.
    static QString GetPlainText(const std::vector<TRichTextParsedSegment>& aSegments);

    // Caret mapping between the visible text and the tagged text (0-based counts of the
    // characters before the caret; <BR> is one visible character).
    static int32_t PlainPosToRichPos(const QString& aRich, int32_t aPlainPos);
    static int32_t RichPosToPlainPos(const QString& aRich, int32_t aRichPos);

    // The piece holding a visible position and the offset in it; false only without pieces.
    static bool GetSegmentAtPlainPos(const std::vector<TRichTextDrawSegment>& aPieces,
                                     int32_t aPlainPos, int32_t& aSegIdx, int32_t& aPosInSeg);
};

} // namespace kvt
