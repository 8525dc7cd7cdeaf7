// What lies under the pointer: link points, the selection road of a press, the
// reference picks, the rubber band, the lookups by ID and the start of text entry. Searches
// under the pointer ask the item drawn on top first; searches by identity start at the bottom.

#include "core/document/items/KindServices.h"
#include "core/editing/DrawingTools.h"
#include "core/editing/EditingEngine.h"
#include "core/editing/ItemGroups.h"
#include "core/foundation/Act.h"

namespace kvt {

namespace {

// The items from the top of the drawing down.
template <class F> TVLRBaseItem* TopDown(TVLRBaseLabel& d, F&& aTest) {
    for (int32_t i = d.GetItemsCount(); i >= 1; --i) {
        TVLRBaseItem* item = d.GetItem(i);
        if (aTest(item)) return item;
    }
    return nullptr;
}

template <class F> TVLRBaseItem* BottomUp(TVLRBaseLabel& d, F&& aTest) {
    const int32_t count = d.GetItemsCount();
    for (int32_t i = 1; i <= count; ++i) {
        TVLRBaseItem* item = d.GetItem(i);
        if (aTest(item)) return item;
    }
    return nullptr;
}

bool IsTextKind(const TVLRBaseItem* aItem, bool aRich) {
    return aItem->ItemType() == itText || (aRich && aItem->ItemType() == itRichText);
}

} // namespace

bool TVLREditingEngine::SearchLink(D& d, int64_t ax, int64_t ay, TKVLink& aLink) {
    aLink.Reset(false, TAct::fCurState == edPickFirst);
    if (TopDown(d, [&](TVLRBaseItem* it) {
            if (!d.ItemEligible(it)) return false;
            auto* link = dynamic_cast<IKVTLink*>(it);
            return link && link->CheckLink(ax, ay, aLink);
        }) != nullptr)
        return true;
    // A point inside a shape but near none of its anchors joins the shape at its anchor
    // nearest the point: users click on the shape, not on its outline.
    const TKVLink start = aLink;
    return TopDown(d, [&](TVLRBaseItem* it) {
               if (!d.ItemEligible(it)) return false;
               auto* link = dynamic_cast<IKVTLink*>(it);
               TKVTRect r = it->BoundsRect();
               r.NormalizeRect();
               if (!link || ax < r.Left || ax > r.Right || ay < r.Top || ay > r.Bottom)
                   return false;
               double nearest = -1.0;
               for (uint16_t i = 1; i <= 16; ++i) {
                   const TKVTPto p = link->LinkPoint(i);
                   // Only an anchor the shape offers: its own search finds it at its place.
                   TKVLink found = start;
                   if (!link->CheckLink(p.bX, p.bY, found) || found.ID != link->InternalID())
                       continue;
                   const double dx = static_cast<double>(p.bX) - static_cast<double>(ax);
                   const double dy = static_cast<double>(p.bY) - static_cast<double>(ay);
                   const double dist = dx * dx + dy * dy;
                   if (nearest < 0.0 || dist < nearest) {
                       nearest = dist;
                       aLink = found;
                   }
               }
               return nearest >= 0.0;
           }) != nullptr;
}

bool TVLREditingEngine::SearchSelection(D& d, int64_t bx, int64_t by, int32_t gap,
                                        TShiftState Shift, bool aRefLines) {
    TVLRBaseItem* hit = TopDown(
        d, [&](TVLRBaseItem* it) { return d.ItemEligible(it) && it->Pick(bx, by, gap, true); });
    const bool shift = Shift.Contains(ssShift);
    if (!hit) {
        if (d.GetSelectionCount() > 0) {
            if (TAct::fCurAction == eaEdText) d.SetInfo(TAct::Reset());
            d.ClearSelection(true);
        }
        return false;
    }
    const bool selected = d.Selected(hit);
    if (selected && !shift) {
        if (d.GetEditable()) {
            d.SetInfo(TAct::SetMove(mtObjects, 0));
            // A group dragged on the grid counts from the press, not from the drag's first move.
            SelectionPart().SetMultiDragLast(bx, by);
            d.FireInfoEvent(true);
        }
        d.ChangeValue(chPickSel);
        return true;
    }
    // Another item pressed while a text is typed into ends the typing: the item is selected
    // with its grips, and the next press is the selection's again.
    if (TAct::fCurAction == eaEdText) d.SetInfo(TAct::Reset());
    if (!selected) {
        if (!shift) d.ClearSelection(false);
        d.AddToSelection(hit, false);
    } else {
        d.RemoveFromSelection(hit);
    }
    if (aRefLines) FillRefLines(d);
    FillSelPoints(d);
    d.FillLinkList();
    TVLRBaseItem* only = d.GetSelectionCount() == 1 ? d.Select() : nullptr;
    if (only && IsTextKind(only, false) && d.GetEditable() && !only->IsData())
        EditSelText(d);
    else
        d.ChangeValue(chSelect);
    return true;
}

bool TVLREditingEngine::SearchRef(D& d, int64_t bx, int64_t by, int32_t gap, TShiftState,
                                  bool apply) {
    const TVLRDrawingTool* tool = DrawingTool(TAct::fCurAction);
    const TVLRDrawingTool::TReferences refs =
        tool ? tool->References : TVLRDrawingTool::TReferences{};
    const bool trimOrExtend = refs.CutFirst;
    if (apply && trimOrExtend) {
        const std::vector<TVLRBaseItem*> refs = SelectionPart().List();
        for (TVLRBaseItem* it : refs)
            if (editing::IsReferenceKind(it->ItemType()) && it->Pick(bx, by, gap, false) &&
                d.UpdateCurAction(it, bx, by))
                return true;
    }
    const auto candidate = [&](TVLRBaseItem* it) {
        const TKVTItemType t = it->ItemType();
        const bool kind =
            editing::IsReferenceKind(t) || t == itDim || (refs.Beziers && t == itBezier);
        return kind && d.ItemEligible(it) && it->Pick(bx, by, gap, false);
    };
    if (apply) {
        return TopDown(d, [&](TVLRBaseItem* it) {
                   if (!candidate(it)) return false;
                   if (trimOrExtend && d.Selected(it)) return false;
                   return d.UpdateCurAction(it, bx, by);
               }) != nullptr;
    }
    TVLRBaseItem* hit = TopDown(d, candidate);
    if (!hit) return false;
    if (d.Selected(hit)) {
        // One polyline or polygon may give both sides of an angle.
        if (refs.TwoSidesOfOne && editing::IsPolyKind(hit->ItemType())) return true;
        d.RemoveFromSelection(hit);
    } else {
        d.AddToSelection(hit, false);
        hit->SetItemState(isRef);
    }
    FillRefPoints(d);
    d.ChangeValue(chSelect);
    return true;
}

bool TVLREditingEngine::SearchRectangle(D& d, const TKVTRect& aRect, bool aCross) {
    bool added = false;
    for (int32_t i = d.GetItemsCount(); i >= 1; --i) {
        TVLRBaseItem* it = d.GetItem(i);
        if (d.ItemEligible(it) && it->SearchRect(aRect, aCross)) {
            d.AddToSelection(it, false);
            added = true;
        }
    }
    if (!added) return false;
    FillSelPoints(d);
    d.FillLinkList();
    TVLRBaseItem* only = d.GetSelectionCount() == 1 ? d.Select() : nullptr;
    if (only && IsTextKind(only, true) && !only->IsData())
        EditSelText(d);
    else
        d.ChangeValue(chSelect);
    return true;
}

bool TVLREditingEngine::SearchSelectedText(D& d, int64_t ax, int64_t ay, int32_t gap, TShiftState) {
    TVLRBaseItem* first = d.Select();
    if (!first || !d.ItemEligible(first) || !first->Pick(ax, ay, gap, false)) return false;
    d.SetInfo(TAct::SetMove(mtText, 0));
    d.FireInfoEvent(true);
    d.ChangeValue(chPickSel);
    return true;
}

TVLRBaseItem* TVLREditingEngine::SearchItem(D& d, int32_t aID, bool aScrollToView) {
    TVLRBaseItem* found = BottomUp(d, [&](TVLRBaseItem* it) { return it->InID() == aID; });
    if (found && aScrollToView) ScrollItem(d, found);
    return found;
}

TVLRBaseItem* TVLREditingEngine::SearchItem(D& d, const QString& aID, bool aScrollToView) {
    TVLRBaseItem* found = BottomUp(
        d, [&](TVLRBaseItem* it) { return it->ID().compare(aID, Qt::CaseInsensitive) == 0; });
    if (found && aScrollToView) ScrollItem(d, found);
    return found;
}

TVLRBaseItem* TVLREditingEngine::ElementByID(D& d, const QString& aID, bool aSelect) {
    TVLRBaseItem* found = SearchItem(d, aID, false);
    if (found && aSelect) {
        d.ClearSelection(false);
        d.AddToSelection(found, false);
        if (d.EditorMode() != emInteractive) FillSelPoints(d);
        d.ChangeValue(chSelect);
    }
    return found;
}

void TVLREditingEngine::ScrollItem(D& d, TVLRBaseItem* aItem) {
    if (!aItem) return;
    d.ClearSelection(false);
    d.AddToSelection(aItem, false);
    if (d.EditorMode() != emInteractive) FillSelPoints(d);
    d.ChangeValue(chScrollSelect);
}

void TVLREditingEngine::EditSelText(D& d) {
    TVLRBaseItem* first = d.Select();
    if (!first) return;
    // The item is hidden only while the observers open the in-place editor over it; an
    // observer that raises must not leave it invisible.
    TKVLayerOpts opts = first->Options();
    opts.Exclude(lopVisible);
    first->SetOptions(opts);
    struct TShowAgain {
        TVLRBaseItem* item;
        ~TShowAgain() {
            TKVLayerOpts o = item->Options();
            o.Include(lopVisible);
            item->SetOptions(o);
        }
    } showAgain{first};
    d.SetInfo(TAct::SetCurAction(eaEdText));
    d.FireInfoEvent(true);
    d.ChangeValue(chText);
}

bool TVLREditingEngine::SearchCircleAt(D& d, int64_t X, int64_t Y, int32_t Tol) {
    TVLRBaseItem* hit = BottomUp(d, [&](TVLRBaseItem* it) {
        return it->ItemType() == itCircle && it->Pick(X, Y, Tol, false);
    });
    if (!hit) return false;
    int64_t cx, cy, r;
    if (auto* circle = dynamic_cast<IVLRCircleGeometry*>(hit)) {
        cx = circle->BaseCenterX();
        cy = circle->BaseCenterY();
        r = circle->GetBaseRadio();
    } else {
        // A circle kind without its geometry service: its frame.
        const TKVTPto a = hit->GetPoint(1), b = hit->GetPoint(2);
        cx = a.bX + (b.bX - a.bX) / 2;
        cy = a.bY + (b.bY - a.bY) / 2;
        r = (b.bX - a.bX) / 2;
    }
    TAct::DataPto(1, cx, cy, static_cast<int32_t>(r), 0, 0.0f, 0.0f);
    return true;
}

} // namespace kvt
