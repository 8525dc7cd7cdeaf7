// Hit tests of the item base (the pointer on the item's box or near one of its segments, a
// selection rectangle) and the outline parallel to an item that the offset action creates.

#include "core/document/items/Item.h"
#include "core/geometry/Draw2D.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace kvt {

bool TVLRBaseItem::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    (void)aFlag;
    const bool band = fItemType == itLine || fItemType == itArrowLine || fItemType == itLink ||
                      fItemType == itDim;
    const TKVTRect& r = fBoundsRect;
    const auto inside = [&](int64_t v, int64_t lo, int64_t hi) {
        if (lo != hi && !band) return lo <= v && v < hi;
        return i64::Sub(lo, Tol) <= v && v < i64::Add(hi, Tol);
    };
    return inside(X, r.Left, r.Right) && inside(Y, r.Top, r.Bottom);
}

bool TVLRBaseItem::SearchRect(const TKVTRect& Rect, bool aTouch) {
    if (aTouch) return fBoundsRect.IntersectsWith(Rect);
    return fBoundsRect.Left >= Rect.Left && fBoundsRect.Top >= Rect.Top &&
           fBoundsRect.Right <= Rect.Right && fBoundsRect.Bottom <= Rect.Bottom;
}

namespace {

// Round of the distance from (X, Y) to the infinite line through a and b; none for a segment
// without length, which has no line (two equal consecutive points).
std::optional<int64_t> LineDistance(const TKVTPto& a, const TKVTPto& b, int64_t X, int64_t Y) {
    const double ex = static_cast<double>(i64::Sub(b.bX, a.bX));
    const double ey = static_cast<double>(i64::Sub(b.bY, a.bY));
    const double len = std::sqrt(ex * ex + ey * ey);
    if (len == 0) return std::nullopt;
    // The line's equation taken about a, which is the same value with smaller products.
    const double rx = static_cast<double>(i64::Sub(X, a.bX));
    const double ry = static_cast<double>(i64::Sub(Y, a.bY));
    return Round(std::fabs(ey * rx - ex * ry) / len);
}

} // namespace

int32_t TVLRBaseItem::PickLines(int64_t X, int64_t Y, int32_t Tol, bool aFlag) const {
    (void)aFlag;
    const auto near = [&](const TKVTPto& a, const TKVTPto& b) {
        const std::optional<int64_t> d = LineDistance(a, b, X, Y);
        return d && *d <= Tol;
    };
    const size_t n = fPoints.size();
    for (size_t i = 1; i < n; ++i)
        if (near(fPoints[i - 1], fPoints[i])) return static_cast<int32_t>(i);
    if (fItemType == itPolygon && n > 0 && near(fPoints[n - 1], fPoints[0]))
        return static_cast<int32_t>(n);
    return -1;
}

// --- Parallel outline --------------------------------------------------------------------------

namespace {

struct TOffsetSeg {
    TKVTPto A, B;
    bool Valid = false; // False for a segment without length, which has no parallel
};

TOffsetSeg ParallelOf(const TKVTPto& a, const TKVTPto& b, int64_t s) {
    TOffsetSeg g;
    g.Valid = TDraw2D::DrawParallelLine(a.bX, a.bY, b.bX, b.bY, s, g.A.bX, g.A.bY, g.B.bX, g.B.bY);
    return g;
}

// The corner where the outline turns from segment u into segment v: the crossing of their
// lines, or, when they are parallel, the end they share.
TKVTPto Join(const TOffsetSeg& u, const TOffsetSeg& v) {
    TKVTPto p = u.B;
    int64_t x = 0, y = 0;
    if (TDraw2D::IntersectLines(u.A.bX, u.A.bY, u.B.bX, u.B.bY, v.A.bX, v.A.bY, v.B.bX, v.B.bY,
                                false, false, x, y))
        p = {x, y};
    return p;
}

} // namespace

void TVLRBaseItem::Offset(int64_t aDist, int64_t aX, int64_t aY, bool aClosed,
                          TKVTPtoA& aPoints) const {
    const size_t n = fPoints.size();
    aPoints = fPoints;
    if (n < 2 || aDist == 0) return;
    const auto& p = fPoints;
    // Segment k runs from point k to point k + 1.
    const auto hasLength = [&](size_t k) {
        return p[k].bX != p[k + 1].bX || p[k].bY != p[k + 1].bY;
    };

    // The side: the segment that ends at the point nearest the pointer (for point 1 the first
    // segment; ties keep the earlier). A segment without length has no side; the one with
    // length before it (or, at the start, the first one) decides instead.
    std::optional<size_t> sideSeg;
    int64_t best = 0;
    for (size_t i = 0; i < n; ++i) {
        const int64_t d = TDraw2D::Distance(aX, aY, p[i].bX, p[i].bY);
        if (i > 0 && d >= best) continue;
        best = d;
        std::optional<size_t> k;
        for (size_t j = i > 0 ? i : 1; j-- > 0;)
            if (hasLength(j)) {
                k = j;
                break;
            }
        if (!k)
            for (size_t j = 0; j + 1 < n; ++j)
                if (hasLength(j)) {
                    k = j;
                    break;
                }
        if (k) sideSeg = k;
    }
    if (!sideSeg) return; // every point the same: there is no outline
    const TKVTPto& a = p[*sideSeg];
    const TKVTPto& b = p[*sideSeg + 1];
    const int64_t s = TDraw2D::PointSide(a.bX, a.bY, b.bX, b.bY, aX, aY) >= 0 ? aDist : -aDist;

    // Offset segments 0..n-2, then for a closed outline the closing one from the last point
    // to the first (the parallel of first-to-last on the other side, turned around).
    std::vector<TOffsetSeg> seg;
    seg.reserve(n);
    for (size_t k = 0; k + 1 < n; ++k)
        seg.push_back(ParallelOf(p[k], p[k + 1], s));
    if (aClosed) {
        TOffsetSeg c = ParallelOf(p[0], p[n - 1], -s);
        std::swap(c.A, c.B);
        seg.push_back(c);
    }
    const size_t m = seg.size();

    // Each vertex joins the nearest segments with length before and after it; segments
    // without length are skipped.
    const auto before = [&](size_t i) -> const TOffsetSeg* {
        // Segment i - 1 ends at point i; for a closed outline the count wraps around.
        for (size_t t = 0; t < m; ++t) {
            if (!aClosed && t + 1 > i) return nullptr;
            const size_t k = (i + m - 1 - t) % m;
            if (seg[k].Valid) return &seg[k];
        }
        return nullptr;
    };
    const auto after = [&](size_t i) -> const TOffsetSeg* {
        for (size_t t = 0; t < m; ++t) {
            if (!aClosed && i + t >= m) return nullptr;
            const size_t k = (i + t) % m;
            if (seg[k].Valid) return &seg[k];
        }
        return nullptr;
    };
    for (size_t i = 0; i < n; ++i) {
        const TOffsetSeg* u = before(i);
        const TOffsetSeg* v = after(i);
        if (u && v && u != v)
            aPoints[i] = Join(*u, *v);
        else if (v)
            aPoints[i] = v->A;
        else if (u)
            aPoints[i] = u->B;
    }
}

} // namespace kvt
