#pragma once

// The circle, ellipse and sector items of this package. Circle and ellipse are one oval
// inscribed in the box of the item's two points; a sector of a full turn is that oval too.
// The screen outline is centred on the edge (never inset) and a transparent fill is skipped
// there; paper fills whatever the alpha.

#include "core/items/Circle.h"
#include "core/items/Ellipse.h"

#include <QPainterPath>
#include <QRectF>

namespace kvt {

class TVLRDraw;

// The look of an oval or a pie.
struct TVLROvalStyle {
    TAlphaColor Color = 0xFF000000u;
    TAlphaColor BackColor = 0;
    float PenWidth = 0;
    TKVLineType LineType = iiSolid;
    bool Filled = false;
    TKVTItemState State = isNormal;
};

// The oval in aBox (screen pixels; unrounded device pixels on paper), or, when aPath is
// given, that path in its place.
void DrawOvalShape(TVLRDraw& aDraw, const QRectF& aBox, const TVLROvalStyle& aStyle,
                   const QPainterPath* aPath = nullptr);
void PrintOvalShape(TVLRDraw& aDraw, const QRectF& aBox, const TVLROvalStyle& aStyle,
                    const QPainterPath* aPath = nullptr);

// The box of points 1 and 2 on the screen, and on paper (unrounded).
QRectF ScreenBox(const TVLRBaseItem& aItem, const TVLRBaseDraw& aDraw);
QRectF PaperBox(const TVLRBaseItem& aItem, const TVLRBaseDraw& aDraw);

class TVLRCircle : public TVLRBaseCircle {
public:
    TVLRCircle(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseCircle(aOwner, aPreview) {}
    TVLRCircle(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseCircle(aOwner, aLayer, aPreview) {}

    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;
};

class TVLREllipse : public TVLRBaseEllipse {
public:
    TVLREllipse(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseEllipse(aOwner, aPreview) {}
    TVLREllipse(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseEllipse(aOwner, aLayer, aPreview) {}

    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;
};

// The pie from the effective start through the sweep, clockwise on the page. The printed pie
// is round in device pixels (its radius by the vertical factor); the screen pie follows each
// axis's resolution.
class TVLRSector : public TVLRBaseSector {
public:
    TVLRSector(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseSector(aOwner, aPreview) {}
    TVLRSector(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseSector(aOwner, aLayer, aPreview) {}

    // Exactly a full turn: drawn as the oval, with no radius.
    bool FullTurn() const { return AngleGap() == 360.0f; }
    // The pie in screen pixels, and in unrounded device pixels.
    QPainterPath GetPath(const TVLRBaseDraw& aDraw) const;
    QPainterPath PrintPath(const TVLRBaseDraw& aDraw) const;

    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
