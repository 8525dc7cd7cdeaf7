// The drag, the release and the right button of the editor controls: what they do with the
// tool and state the press left in the tracker.

#include "core/document/commands/Cmd.h"
#include "core/document/items/EditingKinds.h"
#include "core/document/items/KindServices.h"
#include "core/document/settings/Measure.h"
#include "core/editing/CommonOffset.h"
#include "core/editing/DrawingTools.h"
#include "core/editing/EditingEngine.h"
#include "core/editing/ItemGroups.h"
#include "core/foundation/Act.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace kvt {

namespace {

// The resize handle's side or corner; the axis a side does not move is zeroed by the caller.
TKVTMoveOpt SizeOption(TKVTMoveType t) {
    switch (t) {
    case mtNW: return moTopLeft;
    case mtN: return moTop;
    case mtNE: return moTopRight;
    case mtW: return moLeft;
    case mtE: return moRight;
    case mtSW: return moBotLeft;
    case mtS: return moBottom;
    default: return moBotRight;
    }
}

bool IsSizeHandle(TKVTMoveType t) {
    return t >= mtNW && t <= mtSE;
}

// The centre of a round item or ellipse: its capability, else the middle of its frame.
void CentreOf(const TVLRBaseItem* aItem, int64_t& cx, int64_t& cy) {
    if (auto* c = dynamic_cast<const IKVTCenter*>(aItem)) {
        cx = c->GetBaseCenterX();
        cy = c->GetBaseCenterY();
        return;
    }
    const TKVTPto a = aItem->GetPoint(1), b = aItem->GetPoint(2);
    cx = a.bX + (b.bX - a.bX) / 2;
    cy = a.bY + (b.bY - a.bY) / 2;
}

// The largest radius that keeps a circle of centre c on a label of that size: the space to the
// far edge when the circle starts inside, else the space to the near edge.
int64_t RadiusCap(int64_t r, int64_t c, int64_t aSize) {
    return c - r >= 0 ? std::min(r, aSize - c) : c;
}

// Sets the two corner points of a round item or ellipse from its centre and radii.
void SetCorners(TVLRBaseItem* aItem, int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
    std::vector<TKVTPto> points = aItem->Points();
    if (points.size() < 2) points.resize(2);
    points[0] = TKVTPto{cx - rx, cy - ry};
    points[1] = TKVTPto{cx + rx, cy + ry};
    aItem->AssignPoints(points);
    aItem->UpdateBounds();
    aItem->StateUpdate();
}

} // namespace

bool TVLREditingEngine::DragRadius(D& d, TVLRBaseItem* it, int64_t bx, int64_t by, int64_t grX,
                                   int64_t grY) {
    int64_t cx = 0, cy = 0;
    CentreOf(it, cx, cy);
    int64_t r = grX >= 1 ? TDraw2D::Distance(cx, cy, grX, grY) : TDraw2D::Distance(cx, cy, bx, by);
    const TVLRMeasure* m = d.Measure();
    r = RadiusCap(r, cx, m->GetSize(mtLabelWidth, true));
    r = RadiusCap(r, cy, m->GetSize(mtLabelHeight, true));
    // A centre beyond the label's edge gives no room: the circle must not turn inside out.
    if (r < 1) return false;
    const TVLRBaseLabel::TUndoGroup group(d);
    TVLRBaseValueCmd::AddCommand(it, 2);
    SetCorners(it, cx, cy, r, r);
    d.FillSelPoints();
    return true;
}

bool TVLREditingEngine::DragEllipseRadius(D& d, TVLRBaseItem* it, bool aAlongX, int64_t aPointer) {
    int64_t cx = 0, cy = 0;
    CentreOf(it, cx, cy);
    const TKVTPto a = it->GetPoint(1), b = it->GetPoint(2);
    int64_t rx = (b.bX - a.bX) / 2, ry = (b.bY - a.bY) / 2;
    if (auto* e = dynamic_cast<IVLREllipseGeometry*>(it)) {
        rx = e->BaseRadioX();
        ry = e->BaseRadioY();
    }
    const TVLRMeasure* m = d.Measure();
    int64_t& r = aAlongX ? rx : ry;
    const int64_t c = aAlongX ? cx : cy;
    r = std::llabs(c - aPointer);
    r = RadiusCap(r, c, m->GetSize(aAlongX ? mtLabelWidth : mtLabelHeight, true));
    if (r < 1) return false;
    SetCorners(it, cx, cy, rx, ry);
    d.FillSelPoints();
    return true;
}

void TVLREditingEngine::MoveEditor(D& d, int64_t bx, int64_t by, int64_t grX, int64_t grY,
                                   bool aRefLines, bool aFromKeyboard) {
    if (bx == 0 && by == 0) return;
    const bool grid = grX > 0 || grY >= 1;
    if (aFromKeyboard) {
        const bool moved = grid ? MoveBaseGridSelection(d, grX, grY, bx < 0, by < 0, aRefLines)
                                : MoveBaseSelection(d, -bx, -by, aRefLines, true);
        if (moved) d.ChangeValue(chPropItem);
        return;
    }
    TVLRBaseItem* it = d.Select();
    const TKVTMoveType type = TAct::fMoveType;
    bool changed = false;
    switch (type) {
    case mtNone: return;
    case mtObjects:
    case mtText:
        if (d.GetSelectionCount() < 2) {
            changed = grid ? MoveBaseGridSelection(d, grX, grY, static_cast<int32_t>(-bx),
                                                   static_cast<int32_t>(-by), aRefLines, true)
                           : MoveBaseSelection(d, -bx, -by, aRefLines, true);
        } else {
            d.ResetMultiDragState();
            changed = MoveBaseSelection(d, -bx, -by, aRefLines, true);
        }
        break;
    case mtPoint:
    case mtPolyPoint:
    case mtBezier:
    case mtBezierCtrl: changed = MoveBasePoint(d, bx, by, grX, grY, aRefLines, true); break;
    case mtLinkCurve:
        if (auto* link = it ? dynamic_cast<IVLRConnectorUndo*>(it) : nullptr) {
            link->SetBasePoint(1, bx, by, true);
            d.FillSelPoints();
            changed = true;
        }
        break;
    case mtArc:
        if (auto* arc = it ? dynamic_cast<IVLRArcEdit*>(it) : nullptr) {
            arc->MoveBasePoint(TAct::fPos1, grid ? grX : bx, grid ? grY : by);
            d.FillSelPoints();
            changed = true;
        }
        break;
    case mtRadio: changed = it && DragRadius(d, it, bx, by, grX, grY); break;
    case mtRadioX: changed = it && DragEllipseRadius(d, it, true, grX >= 1 ? grX : bx); break;
    case mtRadioY: changed = it && DragEllipseRadius(d, it, false, grY >= 1 ? grY : by); break;
    case mtDispWidth:
        if (auto* text =
                it && it->ItemType() == itText ? dynamic_cast<IVLRDispWidthText*>(it) : nullptr) {
            text->SetDispWidthFromMouse(bx, by);
            d.FillSelPoints();
            changed = true;
        }
        break;
    default:
        if (IsSizeHandle(type)) {
            // Sides move along one axis only.
            const int64_t dx = type == mtN || type == mtS ? 0 : -bx;
            const int64_t dy = type == mtW || type == mtE ? 0 : -by;
            changed = MoveBaseSize(d, dx, dy, grX, grY, SizeOption(type), aRefLines, true);
        }
        break;
    }
    if (!changed) return;
    if (d.GetSelectionCount() != 1 && type != mtObjects)
        d.ChangeValue(chDraw);
    else
        d.ChangeValue(chPropItem);
}

bool TVLREditingEngine::MoveGridEditor(D& d, int64_t bx, int64_t by, int64_t grX, int64_t grY,
                                       bool aRefLines) {
    const int64_t gx = AdjustGrid(bx, grX);
    const int64_t gy = AdjustGrid(by, grY);
    if (d.GetSelectionCount() >= 2 && TAct::fCurAction == eaMove && TAct::fMoveType == mtObjects) {
        // The group moves in whole grid steps from its anchor: the press on the selection, else
        // the drag's first event. The anchor may lie off the grid (a press): it is snapped too.
        if (!SelectionPart().MultiDragHasLast()) {
            SelectionPart().SetMultiDragLast(gx, gy);
            return false;
        }
        const bool moved = MoveBaseSelection(
            d, gx - AdjustGrid(SelectionPart().MultiDragLastX(), grX),
            gy - AdjustGrid(SelectionPart().MultiDragLastY(), grY), aRefLines, true);
        SelectionPart().SetMultiDragLast(gx, gy);
        if (moved) d.ChangeValue(chPropItem);
        return moved;
    }
    const std::vector<TVLRBaseItem*> sel = SelectionPart().List();
    editing::TCommonOffset ox, oy;
    for (TVLRBaseItem* it : sel) {
        it->MoveToPoint(static_cast<int32_t>(gx), static_cast<int32_t>(gy));
        ox.Take(it->Fmx());
        oy.Take(it->Fmy());
    }
    const int64_t dx = ox.Value, dy = oy.Value;
    if (dx == 0 && dy == 0) return false;
    {
        const TVLRBaseLabel::TUndoGroup group(d);
        for (TVLRBaseItem* it : sel)
            it->BaseMove(dx, dy, 0, 0, moAll, true);
    }
    if (aRefLines) d.FillRefLines();
    for (TVLRBaseItem* link : SelectionPart().Links())
        link->CalcValues(2);
    d.FillSelPoints();
    d.ChangeValue(chPropItem);
    return true;
}

void TVLREditingEngine::UpEditor(D& d, int64_t bx, int64_t by) {
    const TKVTEdAction action = TAct::fCurAction;
    if (action == eaSelection) {
        if (TAct::fCurState != edSelectDrag) return;
        d.SetInfo(TAct::AddPoint(bx, by));
        d.FireInfoEvent(true);
        TKVTRect r(TAct::GetPointX(0), TAct::GetPointY(0), TAct::GetPointX(1), TAct::GetPointY(1));
        SelectionPart().SetRect(r);
        d.SetInfo(TAct::Reset());
        // Towards the lower right: wholly inside; any other direction: touched.
        if (r.Left <= r.Right && r.Top <= r.Bottom) {
            d.SearchRectangle(r, false);
        } else {
            if (r.Left > r.Right) std::swap(r.Left, r.Right);
            if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
            SelectionPart().SetRect(r);
            d.SearchRectangle(r, true);
        }
        return;
    }
    if (action == eaMove) {
        d.ResetMultiDragState();
        const TKVTMoveType type = TAct::fMoveType;
        const auto endMove = [&] {
            d.ChangeValue(chPropItem);
            d.SetInfo(TAct::Reset());
            d.ChangeValue(chCursor);
        };
        switch (type) {
        case mtObjects:
        case mtRadio:
        case mtPoint:
        case mtRadioX:
        case mtRadioY:
        case mtArc:
        case mtText:
            d.ChangeValue(chInspect);
            endMove();
            break;
        case mtDispWidth:
            d.FillSelPoints();
            d.ChangeValue(chInspect);
            endMove();
            break;
        case mtLinkCurve: endMove(); break;
        case mtBezier:
        case mtBezierCtrl:
        case mtPolyPoint:
            // The edited point's index stays in the tracker, so its grip stays marked.
            d.ChangeValue(chInspectPoint);
            d.ChangeValue(chPropItem);
            d.SetInfo(TAct::ResetPoly());
            d.ChangeValue(chCursor);
            break;
        case mtNone: break;
        default:
            if (IsSizeHandle(type)) {
                for (TVLRBaseItem* it : SelectionPart().List())
                    it->CheckPosition();
                d.FillSelPoints();
                d.ChangeValue(chInspect);
                endMove();
            }
            break;
        }
        d.CheckIntersetions();
        return;
    }
    if (action == eaMoveText) {
        if (TAct::fMoveType == mtText) {
            d.ChangeValue(chInspect);
            d.ChangeValue(chPropItem);
            TVLRBaseItem* only = d.GetSelectionCount() == 1 ? d.Select() : nullptr;
            if (only && !only->IsData()) EditSelText(d);
        } else {
            d.SetInfo(TAct::SetCurAction(eaText));
        }
    }
}

void TVLREditingEngine::RightButton(D& d, int64_t bx, int64_t by, int64_t gap, TShiftState Shift) {
    if (const TVLRDrawingTool* tool = DrawingTool(TAct::fCurAction); tool && tool->Right) {
        tool->Right(
            {d, bx, by, static_cast<int32_t>(std::clamp<int64_t>(gap, 0, INT32_MAX)), Shift, tool});
    } else {
        TVLRBaseItem* only = d.GetSelectionCount() == 1 ? d.Select() : nullptr;
        const int32_t tol = static_cast<int32_t>(std::clamp<int64_t>(gap, 0, INT32_MAX));
        if (only && (editing::IsPolyKind(only->ItemType()) || only->ItemType() == itBezier) &&
            only->Pick(bx, by, tol, false)) {
            {
                const TVLRBaseLabel::TUndoGroup group(d);
                only->InsertPoint(bx, by, tol);
            }
            d.SetInfo(TAct::ResetPos());
            d.FillSelPoints();
            d.ChangeValue(chPropItem);
        } else {
            d.LastAction();
        }
    }
    d.ChangeValue(chCursor);
    d.FireInfoEvent(true);
}

} // namespace kvt
