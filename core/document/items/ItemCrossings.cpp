#include "core/document/items/ItemCrossings.h"

#include "core/document/base/CoordLimits.h"
#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"
#include "core/geometry/Draw2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kvt {

namespace {

constexpr double kChordStep = 0.08726646259971647; // 5 degrees
constexpr int kChords = 72;
// A crossing may lie this far beyond a segment's ends or off a circle (rounding to base units).
constexpr int64_t kSlack = 1;

bool Within(int64_t v, int64_t a, int64_t b, int64_t slack) {
    return std::min(a, b) - slack <= v && v <= std::max(a, b) + slack;
}

bool OnSegment(const TVLRCrossSegment& s, int64_t x, int64_t y) {
    return Within(x, s.A.bX, s.B.bX, kSlack) && Within(y, s.A.bY, s.B.bY, kSlack);
}

bool OnCircle(const TVLRCrossShape& c, int64_t x, int64_t y) {
    const double d = std::hypot(static_cast<double>(x - c.CX), static_cast<double>(y - c.CY));
    return std::fabs(d - static_cast<double>(c.R)) <= static_cast<double>(kSlack);
}

bool OnArc(const TVLRCrossShape& a, int64_t x, int64_t y) {
    const double angle = TDraw2D::NormalizeAngle(
        std::atan2(static_cast<double>(y - a.CY), static_cast<double>(x - a.CX)));
    return TDraw2D::ArcContainsAngle(a.StartAngle, a.EndAngle, angle, a.ClockWise);
}

bool BoxesMeet(const TKVTRect& a, const TKVTRect& b, int64_t slack) {
    return a.Left - slack <= b.Right && b.Left - slack <= a.Right && a.Top - slack <= b.Bottom &&
           b.Top - slack <= a.Bottom;
}

TKVTRect SegmentBox(const TVLRCrossSegment& s) {
    return {std::min(s.A.bX, s.B.bX), std::min(s.A.bY, s.B.bY), std::max(s.A.bX, s.B.bX),
            std::max(s.A.bY, s.B.bY)};
}

struct TPairCtx {
    const TVLRCrossShape& First;
    const TVLRCrossShape& Second;
    std::vector<TIntSecPoint>& List;

    void Add(int64_t x, int64_t y) { List.push_back({TKVTPto{x, y}, First.InID, Second.InID}); }
};

void SegmentSegment(TPairCtx& c) {
    for (const TVLRCrossSegment& s : c.First.Segments) {
        const TKVTRect bs = SegmentBox(s);
        if (!BoxesMeet(bs, c.Second.Box, 0)) continue;
        for (const TVLRCrossSegment& t : c.Second.Segments) {
            if (!BoxesMeet(bs, SegmentBox(t), 0)) continue;
            int64_t x = 0, y = 0;
            if (TDraw2D::IntersectLines(s.A.bX, s.A.bY, s.B.bX, s.B.bY, t.A.bX, t.A.bY, t.B.bX,
                                        t.B.bY, true, true, x, y))
                c.Add(x, y);
        }
    }
}

// The crossings of each segment with a circle, or with an arc when aArc is set.
void SegmentsCircle(TPairCtx& c, const std::vector<TVLRCrossSegment>& aSegs,
                    const TVLRCrossShape& aCircle, bool aArc) {
    for (const TVLRCrossSegment& s : aSegs) {
        if (!BoxesMeet(SegmentBox(s), aCircle.Box, 0)) continue;
        int64_t p[4] = {0, 0, 0, 0};
        const int16_t n = TDraw2D::LineCrossCircle(s.A.bX, s.A.bY, s.B.bX, s.B.bY, aCircle.CX,
                                                   aCircle.CY, aCircle.R, p[0], p[1], p[2], p[3]);
        for (int k = 0; k < n; ++k) {
            const int64_t x = p[2 * k], y = p[2 * k + 1];
            if (!OnSegment(s, x, y) || !OnCircle(aCircle, x, y)) continue;
            if (aArc && !OnArc(aCircle, x, y)) continue;
            c.Add(x, y);
        }
    }
}

void SegmentsEllipse(TPairCtx& c, const std::vector<TVLRCrossSegment>& aSegs,
                     const TVLRCrossShape& aEllipse) {
    for (const TVLRCrossSegment& s : aSegs) {
        if (!BoxesMeet(SegmentBox(s), aEllipse.Box, 0)) continue;
        int64_t p[4] = {0, 0, 0, 0};
        const int16_t n =
            TDraw2D::LineCrossEllipse(s.A.bX, s.A.bY, s.B.bX, s.B.bY, aEllipse.CX, aEllipse.CY,
                                      aEllipse.RX, aEllipse.RY, p[0], p[1], p[2], p[3]);
        for (int k = 0; k < n; ++k)
            if (OnSegment(s, p[2 * k], p[2 * k + 1])) c.Add(p[2 * k], p[2 * k + 1]);
    }
}

// Two circles, either of which may be an arc.
void CircleCircle(TPairCtx& c) {
    const TVLRCrossShape& a = c.First;
    const TVLRCrossShape& b = c.Second;
    int64_t p[4] = {0, 0, 0, 0};
    const int16_t n =
        TDraw2D::CircleCrossCircle(a.CX, a.CY, a.R, b.CX, b.CY, b.R, p[0], p[1], p[2], p[3]);
    for (int k = 0; k < n; ++k) {
        const int64_t x = p[2 * k], y = p[2 * k + 1];
        // Nearly concentric circles within the routine's tolerance give points far off both.
        if (!OnCircle(a, x, y) || !OnCircle(b, x, y)) continue;
        if (a.Shape == TVLRCrossShape::csArc && !OnArc(a, x, y)) continue;
        if (b.Shape == TVLRCrossShape::csArc && !OnArc(b, x, y)) continue;
        c.Add(x, y);
    }
}

} // namespace

std::vector<TVLRCrossSegment> EllipseChords(int64_t aCX, int64_t aCY, int32_t aRX, int32_t aRY) {
    std::vector<TVLRCrossSegment> chords;
    chords.reserve(kChords);
    const auto at = [&](int k) {
        const double a = k * kChordStep;
        return TKVTPto{aCX + Round(aRX * std::cos(a)), aCY + Round(aRY * std::sin(a))};
    };
    TKVTPto prev = at(0);
    for (int k = 1; k <= kChords; ++k) {
        const TKVTPto next = at(k);
        chords.push_back({prev, next});
        prev = next;
    }
    return chords;
}

void IntersectsWith(const TVLRCrossShape& aFirst, const TVLRCrossShape& aSecond,
                    std::vector<TIntSecPoint>& aList) {
    using S = TVLRCrossShape;
    if (aFirst.Shape == S::csNone || aSecond.Shape == S::csNone) return;
    // Every crossing kept lies in both boxes, so shapes whose boxes are apart have none.
    if (!BoxesMeet(aFirst.Box, aSecond.Box, 0)) return;
    TPairCtx c{aFirst, aSecond, aList};
    const S::TShape a = aFirst.Shape, b = aSecond.Shape;
    const bool aCurve = a == S::csCircle || a == S::csArc;
    const bool bCurve = b == S::csCircle || b == S::csArc;
    if (a == S::csSegments && b == S::csSegments)
        SegmentSegment(c);
    else if (a == S::csSegments && bCurve)
        SegmentsCircle(c, aFirst.Segments, aSecond, b == S::csArc);
    else if (aCurve && b == S::csSegments)
        SegmentsCircle(c, aSecond.Segments, aFirst, a == S::csArc);
    else if (a == S::csSegments && b == S::csEllipse)
        SegmentsEllipse(c, aFirst.Segments, aSecond);
    else if (a == S::csEllipse && b == S::csSegments)
        SegmentsEllipse(c, aSecond.Segments, aFirst);
    else if (aCurve && bCurve)
        CircleCircle(c);
    else if (aCurve && b == S::csEllipse)
        SegmentsCircle(c, aSecond.Segments, aFirst, a == S::csArc);
    else if (a == S::csEllipse && bCurve)
        SegmentsCircle(c, aFirst.Segments, aSecond, b == S::csArc);
    else if (a == S::csEllipse && b == S::csEllipse)
        SegmentsEllipse(c, aFirst.Segments, aSecond);
}

// --- The shapes of the items ---------------------------------------------------------------------

namespace {

TKVTRect BoxOf(const std::vector<TVLRCrossSegment>& aSegs) {
    if (aSegs.empty()) return TKVTRect(0, 0, -1, -1);
    TKVTRect r = SegmentBox(aSegs.front());
    for (const TVLRCrossSegment& s : aSegs) {
        const TKVTRect b = SegmentBox(s);
        r.Left = std::min(r.Left, b.Left);
        r.Top = std::min(r.Top, b.Top);
        r.Right = std::max(r.Right, b.Right);
        r.Bottom = std::max(r.Bottom, b.Bottom);
    }
    // The slack that kept points may lie beyond the ends.
    return {sat::Sub(r.Left, kSlack), sat::Sub(r.Top, kSlack), sat::Add(r.Right, kSlack),
            sat::Add(r.Bottom, kSlack)};
}

TVLRCrossShape NoShape(int32_t aInID) {
    TVLRCrossShape s;
    s.InID = aInID;
    return s;
}

TKVTRect CircleBox(int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
    // Two units more: crossings of two circles may lie one unit off either of them.
    const int64_t sx = sat::Add(sat::Abs(rx), 2 * kSlack), sy = sat::Add(sat::Abs(ry), 2 * kSlack);
    return {sat::Sub(cx, sx), sat::Sub(cy, sy), sat::Add(cx, sx), sat::Add(cy, sy)};
}

} // namespace

TVLRCrossShape SegmentShape(int32_t aInID, std::vector<TVLRCrossSegment> aSegments) {
    TVLRCrossShape s;
    s.Shape = TVLRCrossShape::csSegments;
    s.InID = aInID;
    s.Box = BoxOf(aSegments);
    s.Segments = std::move(aSegments);
    return s;
}

TVLRCrossShape CircleShape(int32_t aInID, int64_t aCX, int64_t aCY, int64_t aR) {
    TVLRCrossShape s;
    s.Shape = TVLRCrossShape::csCircle;
    s.InID = aInID;
    s.CX = aCX;
    s.CY = aCY;
    s.R = aR;
    s.Box = CircleBox(aCX, aCY, aR, aR);
    return s;
}

TVLRCrossShape ArcShape(int32_t aInID, int64_t aCX, int64_t aCY, int64_t aR, double aStartAngle,
                        double aEndAngle, bool aClockWise) {
    TVLRCrossShape s = CircleShape(aInID, aCX, aCY, aR);
    s.Shape = TVLRCrossShape::csArc;
    s.StartAngle = aStartAngle;
    s.EndAngle = aEndAngle;
    s.ClockWise = aClockWise;
    return s;
}

TVLRCrossShape EllipseShape(int32_t aInID, int64_t aCX, int64_t aCY, int32_t aRX, int32_t aRY) {
    TVLRCrossShape s;
    s.Shape = TVLRCrossShape::csEllipse;
    s.InID = aInID;
    s.CX = aCX;
    s.CY = aCY;
    s.RX = aRX;
    s.RY = aRY;
    s.Segments = EllipseChords(aCX, aCY, aRX, aRY);
    s.Box = CircleBox(aCX, aCY, aRX, aRY);
    return s;
}

TVLRCrossShape TVLRBaseItem::CrossShape() const {
    std::vector<TVLRCrossSegment> segs;
    const auto seg = [&](const TKVTPto& a, const TKVTPto& b) { segs.push_back({a, b}); };
    const size_t n = fPoints.size();
    switch (fItemType) {
    case itLine:
    case itArrowLine: seg(GetPoint(1), GetPoint(2)); break;
    case itPolyLine:
    case itPolygon:
        for (size_t i = 1; i < n; ++i)
            seg(fPoints[i - 1], fPoints[i]);
        if (fItemType == itPolygon && n > 0) seg(fPoints[n - 1], fPoints[0]);
        break;
    case itRectangle: {
        const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
        const int64_t x1 = p1.bX, y1 = p1.bY, x2 = p2.bX, y2 = p2.bY;
        seg({x1, y1}, {x2, y1});
        seg({x2, y1}, {x2, y2});
        seg({x2, y2}, {x1, y2});
        seg({x1, y2}, {x1, y1});
        break;
    }
    case itDim: seg(GetPoint(5), GetPoint(6)); break;
    case itCircle:
        if (const auto* c = dynamic_cast<const IVLRCircleGeometry*>(this))
            return CircleShape(fInID, c->BaseCenterX(), c->BaseCenterY(), c->GetBaseRadio());
        return NoShape(fInID);
    case itArc:
        if (const auto* a = dynamic_cast<const IVLRArcGeometry*>(this))
            return ArcShape(fInID, a->BaseCenterX(), a->BaseCenterY(), a->BaseRadio(),
                            a->StartAngle(), a->EndAngle(), a->ClockWise());
        return NoShape(fInID);
    case itEllipse:
        if (const auto* e = dynamic_cast<const IVLREllipseGeometry*>(this))
            return EllipseShape(fInID, e->BaseCenterX(), e->BaseCenterY(), e->BaseRadioX(),
                                e->BaseRadioY());
        return NoShape(fInID);
    default: return NoShape(fInID);
    }
    return SegmentShape(fInID, std::move(segs));
}

void TVLRBaseItem::IntersectsWith(const TVLRBaseItem& aItem,
                                  std::vector<TIntSecPoint>& aList) const {
    kvt::IntersectsWith(CrossShape(), aItem.CrossShape(), aList);
}

} // namespace kvt
