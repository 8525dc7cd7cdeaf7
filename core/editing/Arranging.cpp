// Arranging the selection: its outer edges, spacing along one axis at a fixed gap or evenly,
// centring on a common axis or on the label, and aligning edges. Each arrangement moves its
// items inside one update batch, so that it is undone in one step.

#include "core/document/settings/Measure.h"
#include "core/editing/EditingEngine.h"
#include "core/foundation/Units.h"

#include <algorithm>
#include <vector>

namespace kvt {

namespace {

int64_t Side(const TKVTRect& r, int16_t aSide) {
    switch (aSide) {
    case 1: return r.Left;
    case 2: return r.Right;
    case 3: return r.Top;
    default: return r.Bottom;
    }
}

void MoveBy(TVLRBaseItem* aItem, int64_t dx, int64_t dy) {
    aItem->BaseMove(dx, dy, 0, 0, moAll, true);
}

// The axis's view of an item's bounds: start, end and size along x or along y.
struct TAxis {
    bool Horz;
    int64_t Lo(const TVLRBaseItem* it) const {
        return Horz ? it->BoundsRect().Left : it->BoundsRect().Top;
    }
    int64_t Hi(const TVLRBaseItem* it) const {
        return Horz ? it->BoundsRect().Right : it->BoundsRect().Bottom;
    }
    int64_t Size(const TVLRBaseItem* it) const { return Hi(it) - Lo(it); }
    TKVTAlignType Type() const { return Horz ? anHorz : anVert; }
    bool Spaced(const TVLRBaseItem* it) const { return it->AlignTypes().Contains(Type()); }
    int64_t Min(const TVLRBaseItem* it) const {
        int64_t lo = 0, hi = 0;
        it->AlignPoints(Type(), lo, hi);
        return lo;
    }
    int64_t Max(const TVLRBaseItem* it) const {
        int64_t lo = 0, hi = 0;
        it->AlignPoints(Type(), lo, hi);
        return hi;
    }
    void Move(TVLRBaseItem* it, int64_t v) const { Horz ? MoveBy(it, v, 0) : MoveBy(it, 0, v); }
    int64_t Label(const TVLRBaseLabel& d) const {
        return d.Measure()->GetSize(Horz ? mtLabelWidth : mtLabelHeight, false);
    }
};

// The closing steps of spacing and centring, after the moves of an open batch.
void Finish(TVLRBaseLabel& d, const TVLRDocumentSelection& aSelection, bool aModified) {
    d.AddState(lsModified);
    d.AddState(lsUpdate);
    for (TVLRBaseItem* link : aSelection.Links())
        link->CalcValues(2);
    if (aModified) d.SetModified(true);
    d.FillSelPoints();
    d.EndUpdate();
    d.CheckIntersetions();
}

} // namespace

float TVLREditingEngine::SizeSelection(D& d, int16_t aSide) {
    if (d.SelectionCount() != 1 || aSide < 1 || aSide > 4) return -1.0f;
    return GetValue(Side(d.Select()->BoundsRect(), aSide), d.Units());
}

int64_t TVLREditingEngine::SelectionBounds(D&, int16_t aSide) {
    const auto& sel = SelectionPart().List();
    if (sel.empty() || aSide < 1 || aSide > 4) return -1;
    int64_t v = Side(sel.front()->BoundsRect(), aSide);
    for (const TVLRBaseItem* it : sel) {
        const int64_t s = Side(it->BoundsRect(), aSide);
        v = (aSide == 1 || aSide == 3) ? std::min(v, s) : std::max(v, s);
    }
    return v;
}

void TVLREditingEngine::Space(D& d, float aGap, bool aHorz) {
    const TAxis ax{aHorz};
    const auto& sel = SelectionPart().List();
    if (sel.size() == 1) {
        TVLRBaseItem* it = sel.front();
        if (!ax.Spaced(it)) return;
        const int64_t delta = (ax.Label(d) - ax.Size(it)) / 2 - ax.Lo(it);
        if (delta == 0) return;
        d.BeginUpdate(true);
        ax.Move(it, delta);
        Finish(d, SelectionPart(), false);
        return;
    }
    if (sel.size() < 2) return;
    // Items that cannot be spaced on this axis have no place in the order: they go after the
    // others, in their order, and the others are sorted stably by their extent's start. (A
    // comparison that calls them equal to everything is no ordering a sort may rely on.)
    std::vector<TVLRBaseItem*> order(sel.begin(), sel.end());
    const auto firstUnspaced = std::stable_partition(
        order.begin(), order.end(), [&](const TVLRBaseItem* it) { return ax.Spaced(it); });
    std::stable_sort(
        order.begin(), firstUnspaced,
        [&](const TVLRBaseItem* a, const TVLRBaseItem* b) { return ax.Min(a) < ax.Min(b); });
    SelectionPart().SetOrder(order);
    const std::vector<TVLRBaseItem*> work(order.begin(), firstUnspaced);
    const size_t n = work.size();
    if (n <= 2) return;
    if (aGap != -1.0f) {
        const int64_t g = SetValue(aGap, d.Units());
        d.BeginUpdate(true);
        if (aHorz) {
            for (size_t i = 1; i < n; ++i) {
                const int64_t delta = ax.Max(work[i - 1]) + g - ax.Lo(work[i]);
                if (delta != 0) ax.Move(work[i], delta);
            }
        } else {
            // Measured between the alignment extents on both sides; every item moves.
            int64_t prev = ax.Max(work[0]);
            for (size_t i = 1; i < n; ++i) {
                const int64_t delta = prev + g - ax.Min(work[i]);
                ax.Move(work[i], delta);
                prev = ax.Max(work[i]);
            }
        }
        Finish(d, SelectionPart(), false);
        return;
    }
    int64_t free = ax.Lo(work[n - 1]) - ax.Hi(work[0]);
    for (size_t i = 1; i + 1 < n; ++i)
        free -= ax.Size(work[i]);
    if (free <= 0) return;
    const int64_t s = free / static_cast<int64_t>(n - 1);
    d.BeginUpdate(true);
    for (size_t i = 1; i + 1 < n; ++i) {
        const int64_t delta = ax.Hi(work[i - 1]) + s - ax.Lo(work[i]);
        if (delta != 0) ax.Move(work[i], delta);
    }
    Finish(d, SelectionPart(), false);
}

void TVLREditingEngine::SpaceHorizontal(D& d, float aGap) {
    Space(d, aGap, true);
}

void TVLREditingEngine::SpaceVertical(D& d, float aGap) {
    Space(d, aGap, false);
}

void TVLREditingEngine::Center(D& d, bool aHorz) {
    const TAxis ax{aHorz};
    const std::vector<TVLRBaseItem*> sel = SelectionPart().List();
    if (sel.empty()) return;
    const bool single = sel.size() == 1;
    const int64_t axis = single ? ax.Label(d) / 2 : ax.Lo(sel[0]) + ax.Size(sel[0]) / 2;
    d.BeginUpdate(true);
    for (size_t i = single ? 0 : 1; i < sel.size(); ++i)
        ax.Move(sel[i], (axis - ax.Lo(sel[i])) - ax.Size(sel[i]) / 2);
    Finish(d, SelectionPart(), true);
}

void TVLREditingEngine::CenterHorizontal(D& d) {
    Center(d, true);
}

void TVLREditingEngine::CenterVertical(D& d) {
    Center(d, false);
}

void TVLREditingEngine::AlignObjects(D& d, TKVTObjectAlign aAlign) {
    const std::vector<TVLRBaseItem*> sel = SelectionPart().List();
    if (sel.size() < 2) return;
    const TKVTRect first = sel[0]->BoundsRect();
    d.BeginUpdate(true);
    for (size_t i = 1; i < sel.size(); ++i) {
        const TKVTRect r = sel[i]->BoundsRect();
        switch (aAlign) {
        case oaLeft: MoveBy(sel[i], first.Left - r.Left, 0); break;
        case oaTop: MoveBy(sel[i], 0, first.Top - r.Top); break;
        case oaRight: MoveBy(sel[i], first.Right - r.Right, 0); break;
        case oaBottom: MoveBy(sel[i], 0, first.Bottom - r.Bottom); break;
        }
    }
    for (TVLRBaseItem* link : SelectionPart().Links())
        link->CalcValues(2);
    d.EndUpdate();
    d.SetModified(true);
    d.FillSelPoints();
    d.ChangeValue(chSelect);
    d.CheckIntersetions();
}

} // namespace kvt
