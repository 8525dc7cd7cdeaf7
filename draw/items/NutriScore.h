#pragma once

// The Nutri-Score label of this package: the frame, the title band and the five letter boxes
// of the core's layout, the score letter's box drawn last and grown. Fonts are made per call,
// so passes that overlap on one item share nothing.

#include "core/items/Nutri.h"
#include "draw/canvas/Draw.h"

namespace kvt {

class TVLRNutriScore : public TVLRBaseNutri {
public:
    TVLRNutriScore(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseNutri(aOwner, aPreview) {}
    TVLRNutriScore(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseNutri(aOwner, aLayer, aPreview) {}

    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;

    // The letter printed: bound, the first character of the current record's value (the
    // stored Value when that is empty); else Value.
    QChar PrintedLetter();

    // The boxes in drawing order: letter index (0 for A) and the box in millimetres of the
    // drawing at its scale; the last is the score letter's (A when the letter is none of A to
    // E), grown.
    struct TCell {
        int32_t Letter = 0;
        TRectF Box;
        bool Score = false;
    };
    std::vector<TCell> Cells(QChar aLetter) const;
};

} // namespace kvt
