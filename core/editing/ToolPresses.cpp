// The presses the tools' entries share: points picked until the steps end, connectors, the
// dimensions picked on items, and the reference tools.

#include "core/editing/ToolPresses.h"

#include "core/document/face/Document.h"
#include "core/document/items/KindServices.h"
#include "core/editing/DimSegments.h"
#include "core/editing/ItemGroups.h"
#include "core/foundation/Act.h"

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace kvt {

namespace {

// A connector the user draws points to where it goes: an arrowhead at its end. A connector
// read from a file or made by code keeps the ends it is given.
TVLRBaseItem* PointedLink(TVLRBaseItem* aLink) {
    if (auto* ends = dynamic_cast<IVLRConnectorUndo*>(aLink)) ends->SetToType(ttFillArrow);
    return aLink;
}

// The pressed tool's item, made as its entry says.
void CreateFromPoints(const TVLRToolPress& p) {
    const TVLRDrawingTool* tool = p.Tool;
    if (tool == nullptr || tool->Make == nullptr) return;
    CreateItem(p.Doc, tool->How, [&] { return tool->Make(p); });
}

// A batch closed however it is left.
struct TToolBatch {
    TVLRBaseLabel& doc;
    ~TToolBatch() { doc.EndUpdate(); }
};

} // namespace

void CreateItem(TVLRBaseLabel& d, const TVLRToolCreation& aHow,
                const std::function<TVLRBaseItem*()>& aFactory) {
    d.BeginUpdate(aHow.Paint);
    // A factory that raises still closes the batch; the error goes on to the editor.
    {
        TToolBatch close{d};
        TVLRBaseItem* item = aFactory();
        d.SetSelection(item, isSelected);
        if (item && aHow.Package) item->StateCalc();
    }
    if (aHow.Crossings) d.CheckIntersetions();
    d.SetInfo(aHow.Text ? TAct::NextStep(false) : TAct::Reset());
    if (aHow.InspectProp >= 0) d.EditInspect(aHow.InspectProp, aHow.InspectNumber);
    d.ChangeValue(chCursor);
}

void PressPoints(const TVLRToolPress& p) {
    TVLRBaseLabel& d = p.Doc;
    const TVLRDrawingTool* tool = p.Tool;
    const TKVTEdState before = TAct::fCurState;
    d.SetInfo(TAct::AddPoint(p.X, p.Y));
    if (tool && tool->Steps.OpenEnded) {
        d.ChangeValue(chDraw);
    } else if (TAct::fCurState == edEnd) {
        CreateFromPoints(p);
    } else {
        // The step that picks the side of a dimension shows its own cursor.
        if (before != edPickSide && TAct::fCurState == edPickSide) d.ChangeValue(chCursor);
        d.ChangeValue(chDraw);
    }
    d.FireInfoEvent(true);
}

namespace editing {

std::vector<int64_t> PickedCoords() {
    std::vector<int64_t> coords;
    coords.reserve(TAct::fPoints.size() * 2);
    for (const TKVTBPoint& p : TAct::fPoints) {
        coords.push_back(p.X);
        coords.push_back(p.Y);
    }
    return coords;
}

void PressLink(const TVLRToolPress& p) {
    TVLRBaseLabel& d = p.Doc;
    d.SetInfo(TAct::AddLink(static_cast<int32_t>(p.X), static_cast<int16_t>(p.Y)));
    if (TAct::fCurState == edEnd)
        CreateItem(d, TVLRToolCreation{}, [&] {
            return PointedLink(d.AddBaseLink(TAct::fID1, TAct::fID2, TAct::fPos1, TAct::fPos2,
                                             TAct::fCurLinkType));
        });
    else
        d.ChangeValue(chDraw);
    d.FireInfoEvent(true);
}

void PressPolyLink(const TVLRToolPress& p) {
    TVLRBaseLabel& d = p.Doc;
    if (TAct::fCurState == edPickFirst) {
        d.SetInfo(TAct::AddLink(static_cast<int32_t>(p.X), static_cast<int16_t>(p.Y)));
        d.ChangeValue(chDraw);
    } else if (TAct::fCurState == edPickNext) {
        d.SetInfo(TAct::AddPoint(p.X, p.Y));
        d.ChangeValue(chDraw);
    } else if (TAct::fCurState == edEnd) {
        d.SetInfo(TAct::AddLink(static_cast<int32_t>(p.X), static_cast<int16_t>(p.Y)));
        const std::vector<int64_t> route = PickedCoords();
        CreateItem(d, TVLRToolCreation{}, [&] {
            return PointedLink(d.AddBasePolyLink(TAct::fID1, TAct::fID2, TAct::fPos1, TAct::fPos2,
                                                 TAct::fCurLinkType, route));
        });
    } else {
        d.ChangeValue(chDraw);
    }
    d.FireInfoEvent(true);
}

void PressCircle(const TVLRToolPress& p) {
    TVLRBaseLabel& d = p.Doc;
    // A press beside every circle changes nothing.
    if (TAct::fCurState != edPickCircle || !d.SearchCircleAt(p.X, p.Y, p.Gap)) return;
    d.SetInfo(TAct::AddPoint(p.X, p.Y));
    if (TAct::fCurState == edEnd)
        CreateFromPoints(p);
    else
        d.ChangeValue(chDraw);
    d.FireInfoEvent(true);
}

void PressDimAngle(const TVLRToolPress& p) {
    TVLRBaseLabel& d = p.Doc;
    const TKVTEdState state = TAct::fCurState;
    if (state == edFirstRef || state == edSecondRef) {
        if (d.SearchRef(p.X, p.Y, p.Gap, p.Shift, false)) {
            d.SetInfo(TAct::AddPoint(p.X, p.Y));
            d.ChangeValue(chCursor);
        }
        d.FireInfoEvent(true);
        return;
    }
    if (state != edPickSide) {
        d.FireInfoEvent(true);
        return;
    }
    d.SetInfo(TAct::AddPoint(p.X, p.Y));
    const std::vector<TVLRBaseItem*> sel = std::as_const(d).SelectionState().List();
    std::optional<TSegment> s1, s2;
    if (sel.size() >= 2) {
        s1 = ItemLineSegment(sel[0], PX(0), PY(0));
        s2 = ItemLineSegment(sel[1], PX(1), PY(1));
    } else if (sel.size() == 1 && IsPolyKind(sel[0]->ItemType())) {
        s1 = ItemLineSegment(sel[0], PX(0), PY(0));
        s2 = ItemLineSegment(sel[0], PX(1), PY(1));
        // Two sides of one polyline or polygon must be neighbours (a polygon's closing segment
        // neighbours its first).
        if (s1 && s2) {
            const int32_t a = s1->Index;
            const int32_t b = s2->Index;
            const int32_t n = sel[0]->NumPoints();
            const bool neighbours =
                a != b && (std::abs(a - b) == 1 || (sel[0]->ItemType() == itPolygon &&
                                                    ((a == 1 && b == n) || (a == n && b == 1))));
            if (!neighbours) s1.reset();
        }
    }
    if (s1 && s2) {
        d.BeginUpdate(true);
        TToolBatch close{d};
        TVLRBaseItem* item = d.AddBaseDimAngle(s1->X1, s1->Y1, s1->X2, s1->Y2, s2->X1, s2->Y1,
                                               s2->X2, s2->Y2, PX(2), PY(2));
        d.SetSelection(item, isSelected);
    }
    d.SetInfo(TAct::Reset());
    d.ClearSelection(true);
    d.ChangeValue(chCursor);
    d.FireInfoEvent(true);
}

namespace {

// aCutAtOnce: with references chosen, a press on another item applies them at once (a trim).
void PressReferences(const TVLRToolPress& p, bool aCutAtOnce) {
    TVLRBaseLabel& d = p.Doc;
    const TKVTEdState state = TAct::fCurState;
    if (state == edPickRef || state == edPickNextRef) {
        if (aCutAtOnce && state == edPickNextRef && d.GetSelectionCount() > 0 &&
            !p.Shift.Contains(ssShift) && d.SearchRef(p.X, p.Y, p.Gap, p.Shift, true))
            return;
        if (d.SearchRef(p.X, p.Y, p.Gap, p.Shift, false)) d.SetInfo(TAct::NextStep(false));
    } else if (state == edTrim || state == edExtend) {
        d.SearchRef(p.X, p.Y, p.Gap, p.Shift, true);
    }
}

} // namespace

void PressTrim(const TVLRToolPress& p) {
    PressReferences(p, true);
}

void PressExtend(const TVLRToolPress& p) {
    PressReferences(p, false);
}

void PressJoin(const TVLRToolPress& p) {
    TVLRBaseLabel& d = p.Doc;
    if (TAct::fCurState == edFirstRef) {
        if (d.SearchRef(p.X, p.Y, p.Gap, p.Shift, false)) d.SetInfo(TAct::AddPoint(p.X, p.Y));
    } else if (d.SearchRef(p.X, p.Y, p.Gap, p.Shift, true)) {
        d.SetInfo(TAct::Reset());
        d.ClearSelection(true);
        d.ChangeValue(chCursor);
    }
}

void PressEquidist(const TVLRToolPress& p) {
    TVLRBaseLabel& d = p.Doc;
    const TKVTEdState state = TAct::fCurState;
    if (state == edPickRef) {
        if (d.SearchRef(p.X, p.Y, p.Gap, p.Shift, false)) {
            d.SetInfo(TAct::NextStep(false));
            d.ChangeValue(chDraw);
        }
    } else if (state == edPick1Distance) {
        d.SetInfo(TAct::AddPoint(p.X, p.Y));
        d.FireInfoEvent(true);
    } else if (state == edPick2Distance) {
        d.SetInfo(TAct::AddPoint(p.X, p.Y));
        d.ChangeValue(chCursor);
        d.FireInfoEvent(true);
    } else if (state == edPickSide) {
        d.UpdateCurAction(d.Select(), p.X, p.Y);
    }
}

void FinishPoints(const TVLRToolPress& p) {
    TVLRBaseLabel& d = p.Doc;
    const TVLRDrawingTool* tool = p.Tool;
    if (TAct::fCurState != edPickNext || tool == nullptr || tool->Make == nullptr) {
        d.LastAction();
        return;
    }
    d.BeginUpdate(true);
    {
        TToolBatch close{d};
        d.SetSelection(tool->Make(p), isSelected);
    }
    d.CheckIntersetions();
    d.SetInfo(TAct::Reset());
}

void RightTrimExtend(const TVLRToolPress& p) {
    TVLRBaseLabel& d = p.Doc;
    const TKVTEdState state = TAct::fCurState;
    if (state == edPickRef || state == edTrim || state == edExtend) {
        d.SetInfo(TAct::Reset());
        d.ClearSelection(true);
    } else if (state == edPickNextRef) {
        d.SetInfo(TAct::NextStep(true));
    }
}

} // namespace editing

} // namespace kvt
