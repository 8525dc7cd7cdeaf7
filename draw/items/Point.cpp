#include "draw/items/Point.h"

#include "draw/canvas/LineStyles.h"
#include "draw/canvas/Terminators.h"
#include "draw/items/ItemFrame.h"

namespace kvt {

TVLRPoint::TVLRPoint(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBasePoint(aOwner, aPreview) {}

TVLRPoint::TVLRPoint(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRBasePoint(aOwner, aLayer, aPreview) {}

void TVLRPoint::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    SetScreenStroke(d, GetColor(), GetPenWidth());
    AdjustLineType(d, iiSolid, State());
    const TKVTPto p = GetPoint(1);
    const float x1 = static_cast<float>(double(d.DSX()) + double(p.DrawGapX(-500, d)));
    const float y1 = static_cast<float>(double(d.DSY()) + double(p.DrawGapY(-500, d)));
    const float x2 = static_cast<float>(double(d.DSX()) + double(p.DrawGapX(500, d)));
    const float y2 = static_cast<float>(double(d.DSY()) + double(p.DrawGapY(500, d)));
    d.kC->DrawOval(QRectF(QPointF(x1, y1), QPointF(x2, y2)), *d.kP);
}

void TVLRPoint::Print(TVLRBaseDraw&) {}

} // namespace kvt
