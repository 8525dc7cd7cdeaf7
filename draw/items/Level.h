#pragma once

// The level gauge of this package: a disc in the item's box showing a value against a
// maximum, as liquid in the disc (fluid kinds) or as an arc along its rim (radial kinds), with
// its caption in the middle. The screen and paper orders of the parts differ and are kept.
// Printing reads the bound value and its caption into locals: the item is not written from
// the print thread.

#include "core/items/Level.h"

#include <QPainterPath>
#include <QRectF>

namespace kvt {

class TVLRDraw;

// Start and sweep, degrees clockwise on the page, of a value's segment or arc.
struct TVLRLevelAngles {
    bool Valid = false; // false: a fluid fraction outside 0..1, which has no segment
    float Start = 0;
    float Sweep = 0;
};

// The angles of value aValue against aMaximum for a gauge of kind aType with gap aGap.
TVLRLevelAngles LevelAngles(TKVTLevelType aType, float aValue, float aMaximum, float aGap);

class TVLRLevel : public TVLRBaseLevel {
public:
    TVLRLevel(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseLevel(aOwner, aPreview) {}
    TVLRLevel(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseLevel(aOwner, aLayer, aPreview) {}

    bool IsFluid() const { return LevelType() == ltFluidHorz || LevelType() == ltFluidVert; }
    // The angles the last Draw stored, and the caption metrics it measured (base units).
    float AngleF() const { return fAngleF; }
    float AngleS() const { return fAngleS; }
    int32_t Ascent() const { return fAscent; }
    int32_t Descent() const { return fDescent; }

    // The fluid segment on the screen box, from the stored angles, closed by its chord.
    QPainterPath GetPath(const TVLRBaseDraw& aDraw) const;
    // One caption centred on the gauge on the screen.
    void DrawText(const QString& aText, TVLRDraw& aDraw);

    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;

private:
    bool Bound() const { return FillType() != ftNone; }
    // The disc's colour: the value colour for a full fluid gauge.
    TAlphaColor DiscColor(float aValue) const;
};

} // namespace kvt
