#pragma once

// The rich text of this package: its runs measured word by word and laid out into draw
// segments for the screen, drawn in the padded text area with the editor's caret and
// selection, and printed from that layout or, for a bound value, from a print layout of its
// own.

#include "core/items/RichText.h"

#include <vector>

namespace kvt {

class TVLRDraw;

// The screen layout of parsed runs in a text area of W x H base units (H 0: no height limit):
// words wrapped at spaces, forced breaks, line pitch the line's largest size plus
// Round(aFontHeight x (aInterline - 1)), lines aligned by their runs. Widths come from aMeasure.
std::vector<TRichTextDrawSegment>
RichScreenLayout(const std::vector<TRichTextParsedSegment>& aSegments,
                 const std::vector<TRichTextFormat>& aFormats, int64_t W, int64_t H,
                 int32_t aFontHeight, float aInterline, const TKVTMeasureTextFunc& aMeasure);

// A measure of the screen layout through the thread's measuring font: base units.
TKVTMeasureTextFunc RichCalcMeasure();

class TVLRRichText : public TVLRBaseRichText {
public:
    TVLRRichText(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseRichText(aOwner, aPreview) {
        if (!aPreview) IniRichPara();
    }
    TVLRRichText(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseRichText(aOwner, aLayer, aPreview) {
        if (!aPreview) IniRichPara();
    }

    // A 6 mm default font at interline 1.0.
    void IniRichPara();
    // IniRichPara, then the core's record; the draw segments wait for CalcValues.
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;

    void CalcValues(int16_t aScope) override;
    void Draw(TVLRBaseDraw& drw) override;
    // Lays out into locals when it must; the item's layout and record are unchanged.
    void Print(TVLRBaseDraw& drw) override;

    // In the text frame Draw sets up: the caret at a plain-text position, and the selection
    // between two (in either order).
    void DrawCaretAtPosition(TVLRDraw& aDraw, int32_t aPos);
    void DrawSelectionHighlight(TVLRDraw& aDraw, int32_t aStart, int32_t aEnd);

private:
    // The text area in pixels of the context, never negative.
    void TextAreaPixels(const TVLRDraw& aDraw, float& aWp, float& aHp);
    // The screen layout of a text's runs into the given arrays.
    void LayOut(const std::vector<TRichTextParsedSegment>& aSegments,
                const std::vector<TRichTextFormat>& aFormats,
                std::vector<TRichTextDrawSegment>& aOut);
};

} // namespace kvt
