// Completing the reference tools, as their entries name: trim, extend and join hand over to the
// drawing's trims, the offset copy makes a parallel copy of the selected item on the side of
// the pick.

#include "core/document/items/KindServices.h"
#include "core/editing/CrossingTrims.h"
#include "core/editing/DrawingTools.h"
#include "core/editing/EditingEngine.h"
#include "core/editing/ToolPresses.h"
#include "core/foundation/Act.h"
#include "core/geometry/Draw2D.h"
#include "core/items/Circle.h"
#include "core/rtl/Rounding.h"

#include <cmath>
#include <utility>

namespace kvt {

namespace {

std::vector<int64_t> Flat(const TKVTPtoA& aPoints) {
    std::vector<int64_t> out;
    out.reserve(aPoints.size() * 2);
    for (const TKVTPto& p : aPoints) {
        out.push_back(p.bX);
        out.push_back(p.bY);
    }
    return out;
}

// The properties an offset copy takes from its source, in the order they are set.
void CopyLook(const TVLRBaseItem* S, TVLRBaseItem* C, bool aBack, bool aRadio) {
    if (!C) return;
    C->SetLayer(S->Layer());
    C->SetColor(S->Color());
    const auto* sb = dynamic_cast<const IKVTBack*>(S);
    auto* cb = dynamic_cast<IKVTBack*>(C);
    if (aBack && aRadio && sb && cb) {
        cb->SetBackColor(sb->GetBackColor());
        cb->SetFilled(sb->GetFilled());
    }
    if (aRadio) {
        const auto* sr = dynamic_cast<const IKVTRadio*>(S);
        if (auto* cr = dynamic_cast<IKVTRadio*>(C); sr && cr) cr->SetBaseRadio(sr->GetBaseRadio());
    }
    C->SetPenWidth(S->GetPenWidth());
    if (aBack && !aRadio && sb && cb) {
        cb->SetBackColor(sb->GetBackColor());
        cb->SetFilled(sb->GetFilled());
    }
    // A sector's copy is made whole and then takes the source's turn and angles. The gap goes
    // first, while the copy still starts at 0, so that the start cannot cap it.
    const auto* ssec = dynamic_cast<const TVLRBaseSector*>(S);
    if (auto* csec = dynamic_cast<TVLRBaseSector*>(C); ssec && csec) {
        csec->SetAngle(ssec->GetAngle());
        csec->SetAngleGap(ssec->AngleGap());
        csec->SetAngleStart(ssec->AngleStart());
    }
    const auto* ss = dynamic_cast<const IKVTStyle*>(S);
    if (auto* cs = dynamic_cast<IKVTStyle*>(C); ss && cs) cs->SetLineType(ss->GetLineType());
}

// The trims that cut aItem at every crossing with the selection, in their order.
bool TrimAtCrossings(TVLRBaseLabel& d, TVLRBaseItem& aItem, int64_t X, int64_t Y) {
    const bool several = d.SelectionCount() > 1;
    switch (aItem.ItemType()) {
    case itLine: return several && editing::TrimLineAtCrossings(d, aItem, X, Y);
    case itPolyLine: return several && editing::TrimPolyLineAtCrossings(d, aItem, X, Y);
    case itCircle: return several && editing::TrimCircleAtCrossings(d, aItem, X, Y);
    case itArc:
        return d.SelectionCount() > 0 && editing::TrimArcAtCrossings(d, aItem, X, Y);
    default: return false;
    }
}

// The parallel copy of S at distance dist on the side of (X, Y).
void OffsetCopy(TVLRBaseLabel& d, TVLRBaseItem* S, int64_t dist, int64_t X, int64_t Y) {
    const TKVTPto p1 = S->GetPoint(1), p2 = S->GetPoint(2);
    const int64_t cx = p1.bX + (p2.bX - p1.bX) / 2, cy = p1.bY + (p2.bY - p1.bY) / 2;
    const int64_t r0 = (p2.bX - p1.bX) / 2;
    TVLRBaseItem* copy = nullptr;
    switch (S->ItemType()) {
    case itPolygon:
    case itPolyLine: {
        const bool closed = S->ItemType() == itPolygon;
        TKVTPtoA outline;
        S->Offset(dist, X, Y, closed, outline);
        if (outline.empty()) return;
        const std::vector<int64_t> coords = Flat(outline);
        copy = closed ? d.AddBasePolygon(coords) : d.AddBasePolyLine(coords);
        CopyLook(S, copy, closed, false);
        return;
    }
    case itLine: {
        int64_t x1, y1, x2, y2;
        TDraw2D::DrawParalLine(p1.bX, p1.bY, p2.bX, p2.bY, X, Y, dist, x1, y1, x2, y2);
        CopyLook(S, d.AddBaseLine(x1, y1, x2, y2), false, false);
        return;
    }
    case itArc: {
        const auto* arc = dynamic_cast<const IVLRArcGeometry*>(S);
        if (!arc) return; // the arc kind answers its own geometry
        const double acx = static_cast<double>(arc->BaseCenterX());
        const double acy = static_cast<double>(arc->BaseCenterY());
        const double r = static_cast<double>(arc->BaseRadio());
        const double q = std::hypot(static_cast<double>(X) - acx, static_cast<double>(Y) - acy);
        double nr = r <= q ? r + static_cast<double>(dist) : r - static_cast<double>(dist);
        if (nr < 1.0) nr = 1.0;
        int64_t pts[6];
        for (int k = 0; k < 3; ++k) {
            const TKVTPto a = arc->GetPto(k + 1);
            const double ang =
                std::atan2(static_cast<double>(a.bY) - acy, static_cast<double>(a.bX) - acx);
            pts[2 * k] = static_cast<int64_t>(acx) + Round(nr * std::cos(ang));
            pts[2 * k + 1] = static_cast<int64_t>(acy) + Round(nr * std::sin(ang));
        }
        CopyLook(S, d.AddBaseArc(pts[0], pts[1], pts[2], pts[3], pts[4], pts[5]), false, false);
        return;
    }
    case itRectangle: {
        const int64_t s = S->Pick(X, Y, 0, false) ? dist : -dist;
        const int64_t w = (p2.bX - p1.bX) - 2 * s, h = (p2.bY - p1.bY) - 2 * s;
        // An inward copy larger than the rectangle would turn inside out: none.
        if (w <= 0 || h <= 0) return;
        CopyLook(S, d.AddBaseRectangle(p1.bX + s, p1.bY + s, w, h), true, true);
        return;
    }
    case itCircle:
    case itSector: {
        const int64_t q = TDraw2D::Distance(X, Y, cx, cy);
        const int64_t nr = q < r0 ? r0 - dist : r0 + dist;
        if (nr <= 0) return;
        if (S->ItemType() == itCircle)
            CopyLook(S, d.AddBaseCircle(cx, cy, nr), true, false);
        else
            CopyLook(S, d.AddBaseSector(cx, cy, nr, 0.0f, 360.0f), true, false);
        return;
    }
    case itEllipse: {
        const int64_t rx = (p2.bX - p1.bX) / 2, ry = (p2.bY - p1.bY) / 2;
        const int64_t s = TDraw2D::PointInEllipse(cx, cy, rx, ry, X, Y) ? -dist : dist;
        if (rx + s <= 0 || ry + s <= 0) return;
        CopyLook(S, d.AddBaseEllipse(cx, cy, rx + s, ry + s), true, false);
        return;
    }
    default: return;
    }
}

// Trim (aCut) or extend aItem at the references, the first that takes it.
bool CutOrExtend(TVLRBaseLabel& d, TVLRBaseItem* aItem, int64_t X, int64_t Y, bool aCut) {
    if (!aItem) return false;
    // The boundaries in selection order; a trim may delete one of them.
    const std::vector<TVLRBaseItem*> boundaries = std::as_const(d).SelectionState().List();
    if (aCut && TrimAtCrossings(d, *aItem, X, Y)) {
        d.PaintEditor();
        return true;
    }
    for (TVLRBaseItem* b : boundaries) {
        const bool done = aCut ? d.TrimLines(b, aItem, X, Y) : d.ExtendLines(b, aItem, X, Y);
        if (done) {
            d.PaintEditor();
            return true;
        }
    }
    return false;
}

} // namespace

namespace editing {

bool ApplyTrim(TVLRBaseLabel& d, TVLRBaseItem* aItem, int64_t X, int64_t Y) {
    return CutOrExtend(d, aItem, X, Y, true);
}

bool ApplyExtend(TVLRBaseLabel& d, TVLRBaseItem* aItem, int64_t X, int64_t Y) {
    return CutOrExtend(d, aItem, X, Y, false);
}

bool ApplyJoin(TVLRBaseLabel& d, TVLRBaseItem* aItem, int64_t X, int64_t Y) {
    return d.JoinLines(d.Select(), aItem, X, Y);
}

bool ApplyOffset(TVLRBaseLabel& d, TVLRBaseItem*, int64_t X, int64_t Y) {
    if (TVLRBaseItem* S = d.Select()) OffsetCopy(d, S, TAct::Distance(0, 1), X, Y);
    d.ClearSelection(true);
    TAct::Reset();
    return false;
}

} // namespace editing

bool TVLREditingEngine::UpdateCurAction(D& d, TVLRBaseItem* aItem, int64_t X, int64_t Y) {
    d.BeginUpdate(true);
    struct TCloseBatch {
        D& doc;
        ~TCloseBatch() { doc.EndUpdate(); }
    } close{d};
    const TVLRDrawingTool* tool = DrawingTool(TAct::fCurAction);
    return tool && tool->Apply ? tool->Apply(d, aItem, X, Y) : false;
}

} // namespace kvt
