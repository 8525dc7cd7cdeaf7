#pragma once

// The paragraph of this package: its lines laid out for the screen with the measuring font,
// drawn from the stored layout, and laid out again on paper for the printed (possibly bound)
// text, where a bound paragraph's box may grow or shrink to it.

#include "core/items/Para.h"

namespace kvt {

class TVLRParagraph : public TVLRBasePara {
public:
    TVLRParagraph(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBasePara(aOwner, aPreview) {}
    TVLRParagraph(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBasePara(aOwner, aLayer, aPreview) {}

    // A 6 mm line at interline 1.0.
    void IniPara();
    // IniPara, then the core's record (which carries both values again).
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;

    // Lines are laid out inside the padding once: the text area is the box less a padding on
    // each side, and the stored positions start at its corner, as printing places them.
    void CalcValues(int16_t aScope) override;
    void Draw(TVLRBaseDraw& drw) override;
    // Lays out into locals; the item's lines and box are unchanged.
    void Print(TVLRBaseDraw& drw) override;
};

// The text area of a paragraph box in base units: along its lines and across them.
void ParagraphTextArea(TVLRBasePara& aItem, int64_t& aWidth, int64_t& aHeight);

} // namespace kvt
