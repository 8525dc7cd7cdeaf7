#include "draw/items/Line.h"

#include "draw/canvas/LineStyles.h"
#include "draw/canvas/Terminators.h"
#include "draw/items/ItemFrame.h"

namespace kvt {

void TVLRLine::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    SetScreenStroke(d, GetColor(), GetPenWidth());
    AdjustLineType(d, GetLineType(), State());
    d.kP->SetAntiAlias(true);
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    d.kC->DrawLine(ScreenX(a, d), ScreenY(a, d), ScreenX(b, d), ScreenY(b, d), *d.kP);
}

void TVLRLine::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    SetPaperStroke(d, GetColor(), GetPenWidth(), GetLineType());
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    d.aG->DrawLine(*d.aP, float(PaperX(a, d)), float(PaperY(a, d)), float(PaperX(b, d)),
                   float(PaperY(b, d)));
    d.aP->SetDashStyle(gdsSolid);
}

} // namespace kvt
