// The snap search: which item offers a snap point of a kind within the tolerance of the
// pointer, the item drawn on top first, or which crossing point lies there.
//
// Every snap test answers a point within the tolerance box of the pointer, and each class's
// answers lie in a box known from the state its test reads. An item whose box, grown by the
// tolerance, misses the pointer is not asked by the search over several kinds (SearchSnap),
// which sorts the items out once for all its kinds: the answers are those of asking every
// item. The box is taken from that very state at search time (the points, or the cached
// centre and radius the circle's test reads), never from the bounds kept for drawing, which
// are not brought up to date by every change of the points.

#include "core/document/items/PointItem.h"
#include "core/editing/EditingEngine.h"
#include "core/items/Arc.h"
#include "core/items/ArrowLine.h"
#include "core/items/Circle.h"
#include "core/items/Dim.h"
#include "core/items/Ellipse.h"
#include "core/items/Level.h"
#include "core/items/Package.h"
#include "core/items/Rectangle.h"
#include "core/symbols/Symbol.h"

#include <cstdlib>

namespace kvt {

enum class TVLREditingEngine::TSnapReach : uint8_t {
    // Asked always: its answers come from state no public member shows.
    Always,
    // Never answers.
    Never,
    // Within the box of its points (and (0, 0) when it has fewer than it reads).
    Points,
    // Within its cached radius of its cached centre.
    Circle,
};

namespace {

using TReach = TVLREditingEngine::TSnapReach;

// Far beyond any drawing: coordinates within this keep every difference and midpoint of the
// snap tests exact. Outside it the wrapping arithmetic of the tests is not followed here and
// the item is always asked.
constexpr int64_t kSane = int64_t{1} << 60;

bool Sane(int64_t v) {
    return v > -kSane && v < kSane;
}

struct TBox {
    int64_t Left, Top, Right, Bottom;
};

// The class of a snap test, by the class of aItem. A class that gives CheckPoint a new body
// must be named here; every other class answers by the base test, which reads points 1 and 2
// of the two-point kinds and every point of the polyline kinds.
std::pair<TReach, uint8_t> Classify(const TVLRBaseItem* aItem) {
    if (dynamic_cast<const TVLRBaseSymbol*>(aItem) || dynamic_cast<const TVLRBaseLevel*>(aItem) ||
        dynamic_cast<const TVLRBaseArc*>(aItem) || dynamic_cast<const TVLRBaseEllipse*>(aItem))
        return {TReach::Always, 0};
    if (dynamic_cast<const TVLRBasePackage*>(aItem)) return {TReach::Never, 0};
    if (dynamic_cast<const TVLRCircleShape*>(aItem)) return {TReach::Circle, 0};
    if (dynamic_cast<const TVLRBaseDim*>(aItem)) return {TReach::Points, 6};
    if (dynamic_cast<const TVLRBasePoint*>(aItem)) return {TReach::Points, 1};
    // The rectangle, the arrow line and the base test.
    return {TReach::Points, 2};
}

// The box of the points, with (0, 0) when fewer than aNeeded; false when a coordinate is out
// of the sane range.
bool PointsBox(const std::vector<TKVTPto>& aPoints, size_t aNeeded, TBox& aBox) {
    bool any = false;
    const auto add = [&](int64_t x, int64_t y) {
        if (!any) {
            aBox = {x, y, x, y};
            any = true;
            return;
        }
        aBox.Left = std::min(aBox.Left, x);
        aBox.Right = std::max(aBox.Right, x);
        aBox.Top = std::min(aBox.Top, y);
        aBox.Bottom = std::max(aBox.Bottom, y);
    };
    for (const TKVTPto& p : aPoints) {
        if (!Sane(p.bX) || !Sane(p.bY)) return false;
        add(p.bX, p.bY);
    }
    if (aPoints.size() < aNeeded) add(0, 0);
    // No points and none read: nothing to answer, an empty box far away says so.
    if (!any) aBox = {kSane, kSane, kSane, kSane};
    return true;
}

} // namespace

const TVLREditingEngine::TSnapClass& TVLREditingEngine::SnapClass(const TVLRBaseItem* aItem) {
    const std::type_info* type = &typeid(*aItem);
    for (const TSnapClass& c : fSnapClasses)
        if (c.Type == type) return c;
    const auto [reach, needed] = Classify(aItem);
    fSnapClasses.push_back({type, reach, needed});
    return fSnapClasses.back();
}

bool TVLREditingEngine::MaySnapNear(const TVLRBaseItem* aItem, int64_t ax, int64_t ay,
                                    int32_t gap) {
    if (gap < 0 || !Sane(ax) || !Sane(ay)) return true;
    const TSnapClass& c = SnapClass(aItem);
    TBox box{};
    switch (c.Reach) {
    case TReach::Always: return true;
    case TReach::Never: return false;
    case TReach::Points:
        if (!PointsBox(aItem->Points(), c.Needed, box)) return true;
        break;
    case TReach::Circle: {
        const auto* circle = static_cast<const TVLRCircleShape*>(aItem);
        const int64_t cx = circle->BaseCenterX(), cy = circle->BaseCenterY();
        if (!Sane(cx) || !Sane(cy)) return true;
        const int64_t r = std::llabs(static_cast<int64_t>(circle->BaseRadio()));
        box = {cx - r, cy - r, cx + r, cy + r};
        break;
    }
    }
    // One more unit of reach than the tests allow: nothing rests on a rounding.
    const int64_t reach = static_cast<int64_t>(gap) + 1;
    return box.Left - reach <= ax && ax <= box.Right + reach && box.Top - reach <= ay &&
           ay <= box.Bottom + reach;
}

bool TVLREditingEngine::ScopedSearch(D& d, TKVTSnap aSnap, TKVTRef& aRef) {
    TSnapScope& s = fSnapScope;
    for (TVLRBaseItem* it : s.Items)
        if (it->CheckPoint(s.X, s.Y, s.Gap, aSnap, aRef)) return true;
    // The items below those sorted out so far.
    while (s.Next >= 1) {
        TVLRBaseItem* it = d.GetItem(s.Next--);
        if (s.ExcludeSelected && it->State() == isSelected) continue;
        if (!d.ItemEligible(it) || !MaySnapNear(it, s.X, s.Y, s.Gap)) continue;
        s.Items.push_back(it);
        if (it->CheckPoint(s.X, s.Y, s.Gap, aSnap, aRef)) return true;
    }
    return false;
}

bool TVLREditingEngine::SearchSnap(D& d, int64_t ax, int64_t ay, int32_t gap,
                                   std::span<const TKVTSnap> aKinds, TKVTRef& aRef,
                                   bool aExcludeSelected, TKVTSnap& aFound) {
    // Which items may snap here is worked out once for all the kinds, as far down the
    // drawing as a search has gone; SearchPoint, asked kind by kind as before, walks those.
    TSnapScope& s = fSnapScope;
    s.Items.clear();
    s.Next = d.GetItemsCount();
    s.Doc = &d;
    s.X = ax;
    s.Y = ay;
    s.Gap = gap;
    s.ExcludeSelected = aExcludeSelected;
    struct TEnd {
        TSnapScope& Scope;
        ~TEnd() { Scope.Doc = nullptr; }
    } end{s};
    for (TKVTSnap kind : aKinds)
        if (SearchPoint(d, ax, ay, gap, kind, aRef, aExcludeSelected)) {
            aFound = kind;
            return true;
        }
    return false;
}

bool TVLREditingEngine::SearchPoint(D& d, int64_t ax, int64_t ay, int32_t gap, TKVTSnap aSnap,
                                    TKVTRef& aRef, bool aExcludeSelected) {
    if (aSnap != snCross) {
        // Within SearchSnap, only the items that may snap here.
        const TSnapScope& s = fSnapScope;
        if (s.Doc == &d && s.X == ax && s.Y == ay && s.Gap == gap &&
            s.ExcludeSelected == aExcludeSelected)
            return ScopedSearch(d, aSnap, aRef);
        for (int32_t i = d.GetItemsCount(); i >= 1; --i) {
            TVLRBaseItem* it = d.GetItem(i);
            if (aExcludeSelected && it->State() == isSelected) continue;
            if (d.ItemEligible(it) && it->CheckPoint(ax, ay, gap, aSnap, aRef)) return true;
        }
        return false;
    }
    // The crossing list belongs to the worker too: walk it under the lock, copy only the hit.
    const std::vector<TVLRBaseItem*>& sel = SelectionPart().List();
    const auto selected = [&](int32_t aID) {
        for (const TVLRBaseItem* it : sel)
            if (it->InID() == aID) return true;
        return false;
    };
    TIntSecPoint hit;
    const bool found = d.FindIntersection(
        [&](const TIntSecPoint& p) {
            if (aExcludeSelected && (selected(p.fID1) || selected(p.fID2))) return false;
            const int64_t x = p.fPoint.bX, y = p.fPoint.bY;
            return ax - gap <= x && x <= ax + gap && ay - gap <= y && y <= ay + gap;
        },
        hit);
    if (!found) return false;
    aRef.bX = hit.fPoint.bX;
    aRef.bY = hit.fPoint.bY;
    aRef.FindRef(rtyRect);
    return true;
}

} // namespace kvt
