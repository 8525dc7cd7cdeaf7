// Routing of the connector: the route points of the eight routings, the recalculation that
// follows moved ends, bounds, centre, hit test and arrowheads. Every operation takes the
// anchors afresh; with an end unresolved the connector has no geometry and nothing is done.

#include "core/document/items/ItemHost.h"
#include "core/document/settings/Settings.h"
#include "core/geometry/Draw2D.h"
#include "core/items/Link.h"

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

int64_t Abs(int64_t v) {
    return v < 0 ? i64::Neg(v) : v;
}

// The side groups of the sixteen anchor positions; corners belong to two.
bool OnTop(int32_t i) {
    return i >= 1 && i <= 5;
}
bool OnRight(int32_t i) {
    return i >= 5 && i <= 9;
}
bool OnBottom(int32_t i) {
    return i >= 9 && i <= 13;
}
bool OnLeft(int32_t i) {
    return (i >= 13 && i <= 16) || i == 1;
}

int64_t MidX(const TKVTPto& p1, const TKVTPto& p2) {
    return std::min(p1.bX, p2.bX) + Abs(i64::Sub(p2.bX, p1.bX)) / 2;
}

// The distance of (X, Y) from the line through a and b, rounded; from a itself when the two
// coincide (a segment without length is its point).
bool NearSegmentLine(const TKVTPto& a, const TKVTPto& b, int64_t X, int64_t Y, int32_t aTol) {
    const double dx = static_cast<double>(b.bX) - static_cast<double>(a.bX);
    const double dy = static_cast<double>(b.bY) - static_cast<double>(a.bY);
    const double px = static_cast<double>(X) - static_cast<double>(a.bX);
    const double py = static_cast<double>(Y) - static_cast<double>(a.bY);
    const double length = std::hypot(dx, dy);
    const double distance =
        length == 0 ? std::hypot(px, py) : std::fabs(dy * px - dx * py) / length;
    return std::nearbyint(distance) <= aTol;
}

bool InBezier(const TKVTPto& a, const TKVTPto& b, const TKVTPto& c, const TKVTPto& d, int64_t X,
              int64_t Y, int32_t aTol) {
    return TDraw2D::PointInBezier(a.bX, a.bY, b.bX, b.bY, c.bX, c.bY, d.bX, d.bY, X, Y, aTol);
}

TKVTBase Base(const TKVTPto& p) {
    return TKVTBase::Create(p.bX, p.bY);
}

} // namespace

std::vector<TKVTPto> TVLRBaseLink::Chain(const TKVTPto& p1, const TKVTPto& p2) const {
    std::vector<TKVTPto> chain;
    chain.reserve(fLinkPoints.size() + 2);
    chain.push_back(p1);
    chain.insert(chain.end(), fLinkPoints.begin(), fLinkPoints.end());
    chain.push_back(p2);
    return chain;
}

void TVLRBaseLink::CurveControls(const TKVTPto& p1, const TKVTPto& p2, TKVTBase& pa,
                                 TKVTBase& pb) const {
    // A pair of indexes the curve rules do not list keeps the controls on the anchors: the
    // curve is then the straight segment.
    pa = Base(p1);
    pb = Base(p2);
    TDraw2D::CurvePoints(Base(p1), Base(p2), static_cast<uint16_t>(fFromIndex),
                         static_cast<uint16_t>(fToIndex), pa, pb);
}

void TVLRBaseLink::RouteStep(const TKVTPto& p1, const TKVTPto& p2) {
    const int32_t from = fFromIndex, to = fToIndex;
    const int64_t gap = fHost->Settings()->BaseLinkGap();
    const auto two = [&](TKVTPto a, TKVTPto b) { fLinkPoints = {a, b}; };
    if ((from == 0 || from >= 50) && (to == 0 || to >= 51)) {
        if (p1.bX == p2.bX || p1.bY == p2.bY)
            fLinkPoints.clear();
        else
            two({MidX(p1, p2), p1.bY}, {MidX(p1, p2), p2.bY});
    } else if (OnTop(from) && OnTop(to)) {
        const int64_t y = i64::Sub(std::min(p1.bY, p2.bY), gap);
        two({p1.bX, y}, {p2.bX, y});
    } else if (OnRight(from) && OnLeft(to)) {
        if (p1.bY == p2.bY)
            fLinkPoints.clear();
        else
            two({MidX(p1, p2), p1.bY}, {MidX(p1, p2), p2.bY});
    } else if (OnBottom(from) && OnBottom(to)) {
        const int64_t y = i64::Add(std::max(p1.bY, p2.bY), gap);
        two({p1.bX, y}, {p2.bX, y});
    } else if (OnTop(from) && OnLeft(to)) {
        fLinkPoints = {TKVTPto{p1.bX, p2.bY}};
    } else if (OnTop(from) && OnBottom(to)) {
        const int64_t m = p2.bY + i64::Sub(p1.bY, p2.bY) / 2;
        two({p1.bX, m}, {p2.bX, m});
    } else if (OnRight(from) && OnTop(to)) {
        fLinkPoints = {TKVTPto{p2.bX, p1.bY}};
    } else if (OnBottom(from) && OnTop(to)) {
        const int64_t m = p1.bY + i64::Sub(p2.bY, p1.bY) / 2;
        two({p1.bX, m}, {p2.bX, m});
    } else if (OnTop(from) && OnRight(to)) {
        fLinkPoints = {TKVTPto{p1.bX, p2.bY}};
    }
    // Any other pair keeps its route.
}

void TVLRBaseLink::RouteRoundCorner(const TKVTPto& p1, const TKVTPto& p2) {
    fLinkPoints.resize(14);
    const int64_t ax = static_cast<int32_t>(Abs(i64::Sub(p2.bX, p1.bX)));
    const int64_t ay = static_cast<int32_t>(Abs(i64::Sub(p2.bY, p1.bY)));
    const int64_t a20 = ax / 20, a60 = ax / 60, a80 = ax / 80;
    const int64_t b20 = ay / 20, b60 = ay / 60, b80 = ay / 80;
    const int64_t mx = static_cast<int64_t>(
        std::nearbyint(static_cast<double>(std::min(p1.bX, p2.bX)) + static_cast<double>(ax) / 2));
    const int64_t my = static_cast<int64_t>(
        std::nearbyint(static_cast<double>(std::min(p1.bY, p2.bY)) + static_cast<double>(ay) / 2));
    const int64_t sx = p1.bX <= p2.bX ? 1 : -1, sy = p1.bY <= p2.bY ? 1 : -1;
    std::vector<TKVTPto>& P = fLinkPoints;
    for (int64_t k = 1; k <= 3; ++k)
        P[static_cast<size_t>(k - 1)] = {p1.bX + k * sx * a20, p1.bY};
    P[3] = {mx - sx * a60, p1.bY + sy * b80};
    P[4] = {mx - sx * a80, p1.bY + sy * b60};
    P[5] = {mx, my - 2 * sy * b20};
    P[6] = {mx, my - sy * b20};
    P[7] = {mx, my + sy * b20};
    P[8] = {mx, my + 2 * sy * b20};
    P[9] = {mx + sx * a80, p2.bY - sy * b60};
    P[10] = {mx + sx * a60, p2.bY - sy * b80};
    for (int64_t k = 3; k >= 1; --k)
        P[static_cast<size_t>(14 - k)] = {p2.bX - k * sx * a20, p2.bY};
}

void TVLRBaseLink::CalcLinkPoints(bool aUpdate) {
    TKVTPto p1, p2;
    if (Anchors(p1, p2)) {
        switch (fLinkType) {
        case ltLeftRightTopBottom:
            if (p1.bY == p2.bY)
                fLinkPoints.clear();
            else
                fLinkPoints = {TKVTPto{p2.bX, p1.bY}};
            break;
        case ltTopBottomLeftRight:
            if (p1.bY == p2.bY)
                fLinkPoints.clear();
            else
                fLinkPoints = {TKVTPto{p1.bX, p2.bY}};
            break;
        case ltStepLineTwoPto: RouteStep(p1, p2); break;
        case ltArc: {
            if (fLinkPoints.empty()) fLinkPoints.resize(1);
            const double x = static_cast<double>(std::min(p1.bX, p2.bX)) +
                             static_cast<double>(Abs(i64::Sub(p2.bX, p1.bX))) / 2;
            fLinkPoints[0] = {static_cast<int64_t>(std::nearbyint(x)),
                              i64::Sub(std::max(p1.bY, p2.bY), fHost->Settings()->BaseLinkGap())};
            break;
        }
        case ltRoundCorner: RouteRoundCorner(p1, p2); break;
        case ltDirLine:
        case ltCurve:
        case ltPolyline: break;
        }
    }
    if (aUpdate) UpdateBounds();
}

void TVLRBaseLink::CalcValues(int16_t aScope) {
    TVLRBaseItem::CalcValues(aScope);
    switch (fLinkType) {
    case ltLeftRightTopBottom:
    case ltTopBottomLeftRight:
    case ltStepLineTwoPto:
    case ltRoundCorner: CalcLinkPoints(false); break;
    case ltArc: {
        TKVTPto p1, p2;
        if (!Anchors(p1, p2) || fLinkPoints.empty()) break;
        // The circle through the left anchor, the middle point and the right anchor.
        const TKVTPto& a = p1.bX <= p2.bX ? p1 : p2;
        const TKVTPto& b = p1.bX <= p2.bX ? p2 : p1;
        const TKVTPto& m = fLinkPoints.front();
        TDraw2D::ArcThreePoints(a.bX, a.bY, m.bX, m.bY, b.bX, b.bY, fCx, fCy, fRadio, fStart, fEnd,
                                fSweep, fClockWise);
        break;
    }
    case ltDirLine:
    case ltCurve:
    case ltPolyline: break;
    }
    UpdateBounds();
}

void TVLRBaseLink::UpdateBounds() {
    if (fHost->States().Contains(lsReading)) return;
    TKVTPto p1, p2;
    if (!Anchors(p1, p2)) {
        // Inert: the bounds of its own point.
        const TKVTPto p = GetPoint(1);
        fBoundsRect = TKVTRect(p.bX, p.bY, p.bX, p.bY);
        return;
    }
    TKVTRect r(p1.bX, p1.bY, p2.bX, p2.bY);
    r.NormalizeRect();
    for (const TKVTPto& p : fLinkPoints) {
        r.Left = std::min(r.Left, p.bX);
        r.Top = std::min(r.Top, p.bY);
        r.Right = std::max(r.Right, p.bX);
        r.Bottom = std::max(r.Bottom, p.bY);
    }
    fBoundsRect = r;
}

TKVTBase TVLRBaseLink::CenterPoint() {
    TKVTPto p1, p2;
    if (!Anchors(p1, p2)) return TKVTBase::Create(GetPoint(1).bX, GetPoint(1).bY);
    return TKVTBase::Create(MidX(p1, p2), std::min(p1.bY, p2.bY) + Abs(i64::Sub(p2.bY, p1.bY)) / 2);
}

bool TVLRBaseLink::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    TKVTPto p1, p2;
    if (!Anchors(p1, p2)) return false;
    if (!TVLRBaseItem::Pick(X, Y, Tol, aFlag)) return false;
    switch (fLinkType) {
    case ltDirLine:
        if (p1.bX == p2.bX) return Y >= std::min(p1.bY, p2.bY) && Y <= std::max(p1.bY, p2.bY);
        if (p1.bY == p2.bY) return X >= std::min(p1.bX, p2.bX) && X <= std::max(p1.bX, p2.bX);
        return NearSegmentLine(p1, p2, X, Y, Tol);
    case ltLeftRightTopBottom:
    case ltTopBottomLeftRight:
    case ltStepLineTwoPto:
    case ltPolyline: {
        const std::vector<TKVTPto> chain = Chain(p1, p2);
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            if (NearSegmentLine(chain[i], chain[i + 1], X, Y, Tol)) return true;
        return false;
    }
    case ltArc: {
        // On the circle, and at an angle the arc passes in its own direction (across angle 0
        // too).
        if (!TDraw2D::PointOnCircle(fCx, fCy, fRadio, X, Y, Tol)) return false;
        const double a = TDraw2D::NormalizeAngle(
            std::atan2(static_cast<double>(Y - fCy), static_cast<double>(X - fCx)));
        return TDraw2D::ArcContainsAngle(fStart, fEnd, a, fClockWise);
    }
    case ltCurve: {
        TKVTBase pa, pb;
        CurveControls(p1, p2, pa, pb);
        return InBezier(p1, {pa.X, pa.Y}, {pb.X, pb.Y}, p2, X, Y, Tol);
    }
    case ltRoundCorner: {
        if (fLinkPoints.size() < 14) return NearSegmentLine(p1, p2, X, Y, Tol);
        const std::vector<TKVTPto>& P = fLinkPoints;
        return InBezier(p1, P[0], P[1], P[2], X, Y, Tol) ||
               InBezier(P[3], P[4], P[5], P[6], X, Y, Tol) ||
               InBezier(P[7], P[8], P[9], P[10], X, Y, Tol) ||
               InBezier(P[11], P[12], P[13], p2, X, Y, Tol);
    }
    }
    return false;
}

bool TVLRBaseLink::Arrow(const TKVTBase& aTip, const TKVTBase& aTail, uint16_t aIndex,
                         uint16_t aIndex2, uint16_t aIndex3, int32_t aSize, int64_t& x1,
                         int64_t& y1, int64_t& x2, int64_t& y2) const {
    constexpr float kDivisor = 8;
    switch (fLinkType) {
    case ltLeftRightTopBottom:
    case ltTopBottomLeftRight:
    case ltStepLineTwoPto:
    case ltCurve: {
        TKVTAngle dir = ag0;
        if (aIndex >= 2 && aIndex <= 4)
            dir = ag270;
        else if (aIndex >= 6 && aIndex <= 8)
            dir = ag180;
        else if (aIndex >= 10 && aIndex <= 12)
            dir = ag90;
        else if (aIndex >= 14 && aIndex <= 16)
            dir = ag0;
        else if ((aIndex == 1 || aIndex == 5) && aIndex2 >= 1 && aIndex2 <= 5)
            dir = ag270;
        else if ((aIndex3 == 1 || aIndex3 == 13) && aIndex2 >= 5 && aIndex2 <= 9)
            dir = ag0;
        return TDraw2D::DrawArrow(aTip.X, aTip.Y, aSize, dir, x1, y1, x2, y2, kDivisor);
    }
    case ltArc:
        TDraw2D::DrawArrowArc(fCx, fCy, aTip.X, aTip.Y, aSize, x1, y1, x2, y2, fClockWise,
                              kDivisor);
        return true;
    default:
        return TDraw2D::DrawArrow(aTail.X, aTail.Y, aTip.X, aTip.Y, aSize, x1, y1, x2, y2,
                                  kDivisor);
    }
}

} // namespace kvt
