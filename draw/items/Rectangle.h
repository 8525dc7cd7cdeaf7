#pragma once

// The rectangle item of this package, and the frame routine the package item reuses: a
// rectangle, square or with rounded corners, filled first and outlined second. The screen
// insets a lone outline so that it stays inside the item; paper never does, fills whatever
// the back colour's alpha, and builds rounded corners from the radius in millimetres as
// square corner boxes in device pixels.

#include "core/items/Rectangle.h"
#include "draw/canvas/Draw.h"

#include <QRectF>

namespace kvt {

// What the frame of a rectangular item is drawn with.
struct TVLRFrameStyle {
    TAlphaColor Color = 0xFF000000u;
    TAlphaColor BackColor = 0;
    float PenWidth = 0;
    TKVLineType LineType = iiSolid;
    bool Filled = false;
    float Radio = 0;       // document unit; 0 draws square corners
    int32_t BaseRadio = 0; // base units, for the screen radii
    float MMRadio = 0;     // millimetres, for the paper corner boxes
    TKVTItemState State = isNormal;
};

// aRect runs from the first corner (left, top) to the second (right, bottom) as the item
// holds them: screen pixels for the screen, unrounded device pixels for paper.
void DrawFrameShape(TVLRDraw& aDraw, const QRectF& aRect, const TVLRFrameStyle& aStyle);
void PrintFrameShape(TVLRDraw& aDraw, const QRectF& aRect, const TVLRFrameStyle& aStyle);

// The rounded paper outline: four quarter arcs in boxes of side aCorner, clockwise from the
// left-top corner, closed.
QPainterPath RoundedFramePath(const QRectF& aRect, float aCorner);

class TVLRRectangle : public TVLRBaseRectangle {
public:
    TVLRRectangle(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseRectangle(aOwner, aPreview) {}
    TVLRRectangle(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseRectangle(aOwner, aLayer, aPreview) {}

    TVLRFrameStyle FrameStyle() const;

    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
