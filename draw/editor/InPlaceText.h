#pragma once

// The caret of a text edited in place, over the item's laid-out pieces: the caret under a
// click, one line up or down, the word under a double-click, and the caret in a one-line text.
// Positions count every piece's characters plus one for each forced line break, as the plain
// text and the item's own caret drawing count them. Pixels are the item's unzoomed frame: the
// caller takes the pointer into it (scroll, zoom, item position and padding).

#include "core/foundation/RichText.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kvt {

// A laid-out rich text as the caret routines see it.
struct TCaretLayout {
    const std::vector<TRichTextDrawSegment>* Segments = nullptr;
    const std::vector<TRichTextFormat>* Formats = nullptr;
    // Base units (thousandths of a millimetre) to pixels.
    std::function<double(double)> BaseToPixels;
    // The width in pixels of a text drawn in a format.
    std::function<double(const QString&, const TRichTextFormat&)> TextWidth;
    // The height in pixels of the last line, drawn in its first piece's format.
    std::function<double(const TRichTextFormat&)> LastLineHeight;
    // The width the lines are aligned in, in pixels.
    double AvailableWidth = 0;
};

struct TCaretHit {
    int32_t CharPos = 0;
    int32_t SegIndex = 0;
    int32_t CharInSeg = 0;
};

class TInPlaceText {
public:
    TInPlaceText() = delete;

    // The caret under the point (aX, aY) of the item's frame; nothing without pieces. A point
    // left of a line is its start; right of it, its end before a forced break; above or below
    // every line, the nearest line (the first of two as near).
    static std::optional<TCaretHit> HitTest(const TCaretLayout& aLayout, double aX, double aY);
    // The caret one line down (aUp false) or up, keeping its x; unchanged on the first or last
    // line or without pieces.
    static int32_t LineMove(const TCaretLayout& aLayout, int32_t aPos, bool aUp);
    // Where the caret aPos stands: its x in pixels of the frame and its line's top (the line's
    // pieces' bY, base units); nothing without pieces.
    static std::optional<std::pair<double, int64_t>> CaretPoint(const TCaretLayout& aLayout,
                                                                int32_t aPos);
    // The selection (start, end) of the word of piece aSegIndex: a space takes the nearest word
    // on its line, left first; nothing on a line of spaces or for a piece out of range.
    static std::optional<std::pair<int32_t, int32_t>>
    WordSelection(const std::vector<TRichTextDrawSegment>& aSegments, int32_t aSegIndex);
    // The laid-out text the caret positions index: the pieces' texts, a line feed after each
    // forced break.
    static QString LaidOutText(const std::vector<TRichTextDrawSegment>& aSegments);

    // The caret in a one-line text at aX pixels from its origin: before the first character
    // whose right half holds aX, else after the last.
    static int32_t TextCaretAt(const QString& aText, double aX,
                               const std::function<double(const QString&)>& aWidth);
};

} // namespace kvt
