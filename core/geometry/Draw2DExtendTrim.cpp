// TDraw2D: the new end points of a straight segment extended to a boundary, trimmed at an arc,
// or joined with another segment at their crossing. Pure geometry: no item is touched.

#include "core/geometry/Draw2D.h"
#include "core/geometry/Draw2DMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvt {

using namespace geom;

namespace {

// The segment's moving end M (the one the pick is nearer to) and its fixed end F.
struct Ends {
    int64_t mx, my, fx, fy;
    bool movesE1;
};

Ends MovingEnd(bool moveE1, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
    if (moveE1) return {X1, Y1, X2, Y2, true};
    return {X2, Y2, X1, Y1, false};
}

// Unrounded distance from the pick to an end.
double PickDistance(int64_t PX, int64_t PY, int64_t X, int64_t Y) {
    return Hypot(PX, PY, X, Y);
}

void CopySegment(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t& NX1, int64_t& NY1,
                 int64_t& NX2, int64_t& NY2) {
    NX1 = X1;
    NY1 = Y1;
    NX2 = X2;
    NY2 = Y2;
}

void SetMoved(const Ends& e, int64_t x, int64_t y, int64_t& NX1, int64_t& NY1, int64_t& NX2,
              int64_t& NY2) {
    if (e.movesE1) {
        NX1 = x;
        NY1 = y;
    } else {
        NX2 = x;
        NY2 = y;
    }
}

// The smallest root above 1e-10, t1 taken first; false when neither lies ahead.
bool RootAhead(double t1, double t2, double& t) {
    bool found = false;
    if (t1 > 1e-10) {
        t = t1;
        found = true;
    }
    if (t2 > 1e-10 && (!found || t2 < t)) {
        t = t2;
        found = true;
    }
    return found;
}

// The nearest root ahead (above 1e-10) of a t^2 + b t + c = 0 with discriminant disc; false
// when there is no real root or none lies ahead.
bool QuadraticRootAhead(double a, double b, double disc, double& t) {
    if (disc < 0) return false;
    const double sq = std::sqrt(disc);
    return RootAhead((-b + sq) / (2 * a), (-b - sq) / (2 * a), t);
}

// Angle a lies in the sweep from s to e (direction of increasing angle, all in [0, 2pi)).
bool InSweep(double a, double s, double e) {
    double sweep = e - s;
    if (sweep < 0) sweep += kTwoPi;
    double delta = a - s;
    if (delta < 0) delta += kTwoPi;
    return delta <= sweep;
}

// Centre of the circle through three points, with the determinant and numerators formed
// exactly (they need about 125 bits for coordinates of 2^40). Coordinates beyond that are far
// outside any drawing and are taken in extended precision. False for collinear points.
bool CircleCentre(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                  double& ux, double& uy) {
    constexpr int64_t lim = int64_t(1) << 40;
    const auto small = [](int64_t v) { return v > -lim && v < lim; };
    if (small(X1) && small(Y1) && small(X2) && small(Y2) && small(X3) && small(Y3)) {
        const Wide D =
            2 * (Wide(X1) * Diff(Y2, Y3) + Wide(X2) * Diff(Y3, Y1) + Wide(X3) * Diff(Y1, Y2));
        if (D == 0) return false;
        const Wide s1 = Wide(X1) * X1 + Wide(Y1) * Y1;
        const Wide s2 = Wide(X2) * X2 + Wide(Y2) * Y2;
        const Wide s3 = Wide(X3) * X3 + Wide(Y3) * Y3;
        const Wide nx = s1 * Diff(Y2, Y3) + s2 * Diff(Y3, Y1) + s3 * Diff(Y1, Y2);
        const Wide ny = s1 * Diff(X3, X2) + s2 * Diff(X1, X3) + s3 * Diff(X2, X1);
        ux = ToDouble(nx) / ToDouble(D);
        uy = ToDouble(ny) / ToDouble(D);
        return true;
    }
    using LD = long double;
    const LD x1 = X1, y1 = Y1, x2 = X2, y2 = Y2, x3 = X3, y3 = Y3;
    const LD D = 2 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
    if (D == 0) return false;
    const LD s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2, s3 = x3 * x3 + y3 * y3;
    ux = static_cast<double>((s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / D);
    uy = static_cast<double>((s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / D);
    return std::isfinite(ux) && std::isfinite(uy);
}

} // namespace

bool TDraw2D::ExtendLines(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                          int64_t X4, int64_t Y4, int32_t /*PX*/, int32_t /*PY*/, int64_t& NX1,
                          int64_t& NY1, int64_t& NX2, int64_t& NY2) {
    CopySegment(X3, Y3, X4, Y4, NX1, NY1, NX2, NY2);
    int64_t cx = 0, cy = 0;
    if (!IntersectLines(X1, Y1, X2, Y2, X3, Y3, X4, Y4, false, false, cx, cy)) return false;
    if (Between(cx, X3, X4) && Between(cy, Y3, Y4)) return false;
    const Wide along = Wide(Clamp64(Diff(cx, X3))) * Clamp64(Diff(X4, X3)) +
                       Wide(Clamp64(Diff(cy, Y3))) * Clamp64(Diff(Y4, Y3));
    if (along < 1) // the crossing lies beyond the first end: keep the far end first
        CopySegment(X4, Y4, cx, cy, NX1, NY1, NX2, NY2);
    else
        CopySegment(X3, Y3, cx, cy, NX1, NY1, NX2, NY2);
    return true;
}

bool TDraw2D::ExtendLineToCircle(int64_t CX, int64_t CY, int64_t R, int64_t X1, int64_t Y1,
                                 int64_t X2, int64_t Y2, int32_t PX, int32_t PY, int64_t& NX1,
                                 int64_t& NY1, int64_t& NX2, int64_t& NY2) {
    CopySegment(X1, Y1, X2, Y2, NX1, NY1, NX2, NY2);
    const double d1 = PickDistance(PX, PY, X1, Y1), d2 = PickDistance(PX, PY, X2, Y2);
    const Ends e = MovingEnd(d2 > d1, X1, Y1, X2, Y2);
    const Wide wdx = Diff(e.mx, e.fx), wdy = Diff(e.my, e.fy);
    const double dx = ToDouble(wdx), dy = ToDouble(wdy);
    if (std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10) return false;
    const Wide fx = Diff(e.mx, CX), fy = Diff(e.my, CY);
    const double a = dx * dx + dy * dy;
    const double b = 2 * (ToDouble(fx) * dx + ToDouble(fy) * dy);
    double t = 0;
    if (!QuadraticRootAhead(a, b, CircleDiscriminant(wdx, wdy, fx, fy, R), t)) return false;
    SetMoved(e, Round(e.mx + t * dx), Round(e.my + t * dy), NX1, NY1, NX2, NY2);
    return true;
}

bool TDraw2D::ExtendLineToEllipse(int64_t CX, int64_t CY, int64_t RX, int64_t RY, int64_t X1,
                                  int64_t Y1, int64_t X2, int64_t Y2, int64_t PX, int64_t PY,
                                  int64_t& NX1, int64_t& NY1, int64_t& NX2, int64_t& NY2) {
    CopySegment(X1, Y1, X2, Y2, NX1, NY1, NX2, NY2);
    // Ends chosen by the rounded distance; on a tie the first end moves.
    const Ends e =
        MovingEnd(!(Distance(PX, PY, X1, Y1) > Distance(PX, PY, X2, Y2)), X1, Y1, X2, Y2);
    if (RX < 1 || RY < 1) return false;
    const double dx = ToDouble(Diff(e.mx, e.fx)), dy = ToDouble(Diff(e.my, e.fy));
    if (std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10) return false;
    const double fx = ToDouble(Diff(e.mx, CX)), fy = ToDouble(Diff(e.my, CY));
    const double rx2 = ToDouble(Wide(RX) * RX), ry2 = ToDouble(Wide(RY) * RY);
    const double a = dx * dx / rx2 + dy * dy / ry2;
    const double b = 2 * (fx * dx / rx2 + fy * dy / ry2);
    const double c = fx * fx / rx2 + fy * fy / ry2 - 1;
    if (std::fabs(a) < 1e-18) return false;
    double disc = b * b - 4 * a * c;
    if (disc >= 0 && disc < 1e-12) disc = 0; // a line that only touches
    double t = 0;
    if (!QuadraticRootAhead(a, b, disc, t)) return false;
    SetMoved(e, Round(e.mx + t * dx), Round(e.my + t * dy), NX1, NY1, NX2, NY2);
    return true;
}

bool TDraw2D::ExtendLineToRectangle(int64_t RX1, int64_t RY1, int64_t RX2, int64_t RY2, int64_t X1,
                                    int64_t Y1, int64_t X2, int64_t Y2, int32_t PX, int32_t PY,
                                    int64_t& NX1, int64_t& NY1, int64_t& NX2, int64_t& NY2) {
    CopySegment(X1, Y1, X2, Y2, NX1, NY1, NX2, NY2);
    const int64_t minX = std::min(RX1, RX2), maxX = std::max(RX1, RX2);
    const int64_t minY = std::min(RY1, RY2), maxY = std::max(RY1, RY2);
    // The near end moves; on a tie the first end does. O is the far end, dir reaches the near
    // end at t = 1.
    const double d1 = PickDistance(PX, PY, X1, Y1), d2 = PickDistance(PX, PY, X2, Y2);
    const Ends e = MovingEnd(d2 >= d1, X1, Y1, X2, Y2);
    const double dx = ToDouble(Diff(e.mx, e.fx)), dy = ToDouble(Diff(e.my, e.fy));
    if (dx == 0 && dy == 0) return false;
    const double ox = static_cast<double>(e.fx), oy = static_cast<double>(e.fy);
    constexpr double none = std::numeric_limits<double>::max();
    double best = none;
    if (dx != 0) {
        for (const int64_t x : {minX, maxX}) {
            const double t = ToDouble(Diff(x, e.fx)) / dx;
            const double y = oy + t * dy;
            if (t >= 1 && y >= minY && y <= maxY && t < best) best = t;
        }
    }
    if (dy != 0) {
        for (const int64_t y : {minY, maxY}) {
            const double t = ToDouble(Diff(y, e.fy)) / dy;
            const double x = ox + t * dx;
            if (t >= 1 && x >= minX && x <= maxX && t < best) best = t;
        }
    }
    if (best == none) return false;
    SetMoved(e, Round(ox + best * dx), Round(oy + best * dy), NX1, NY1, NX2, NY2);
    return true;
}

bool TDraw2D::ExtendLineToPolyline(std::span<const TKVTPto> Pts, int64_t X1, int64_t Y1, int64_t X2,
                                   int64_t Y2, int32_t PX, int32_t PY, bool Closed, int64_t& NX1,
                                   int64_t& NY1, int64_t& NX2, int64_t& NY2) {
    CopySegment(X1, Y1, X2, Y2, NX1, NY1, NX2, NY2);
    const double d1 = PickDistance(PX, PY, X1, Y1), d2 = PickDistance(PX, PY, X2, Y2);
    const Ends e = MovingEnd(d2 > d1, X1, Y1, X2, Y2);
    const double dx = ToDouble(Diff(e.mx, e.fx)), dy = ToDouble(Diff(e.my, e.fy));
    if (std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10) return false;
    const size_t n = Pts.size();
    if (n < 2) return false;

    constexpr double none = 1e30;
    double best = none;
    const auto edge = [&](const TKVTPto& p, const TKVTPto& q) {
        const double ex = ToDouble(Diff(q.bX, p.bX)), ey = ToDouble(Diff(q.bY, p.bY));
        const double den = dx * ey - dy * ex;
        if (std::fabs(den) < 1e-10) return;
        const double wx = ToDouble(Diff(p.bX, e.mx)), wy = ToDouble(Diff(p.bY, e.my));
        const double t = (wx * ey - wy * ex) / den; // along the ray
        const double u = (wx * dy - wy * dx) / den; // along the edge
        if (t > 1e-6 && u >= 0 && u <= 1 && t < best) best = t;
    };
    for (size_t i = 0; i + 1 < n; ++i)
        edge(Pts[i], Pts[i + 1]);
    if (Closed) edge(Pts[n - 1], Pts[0]);
    if (best == none || best < 1e-6) return false;

    const int64_t qx = Round(e.mx + best * dx), qy = Round(e.my + best * dy);
    if (qx == e.mx && qy == e.my) return false;
    SetMoved(e, qx, qy, NX1, NY1, NX2, NY2);
    return qx >= 1 && qy >= 1;
}

bool TDraw2D::ExtendLineToArc(int64_t AX1, int64_t AY1, int64_t AX2, int64_t AY2, int64_t AX3,
                              int64_t AY3, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                              int32_t PX, int32_t PY, int64_t& NX1, int64_t& NY1, int64_t& NX2,
                              int64_t& NY2) {
    CopySegment(X1, Y1, X2, Y2, NX1, NY1, NX2, NY2);
    double ux, uy;
    if (!CircleCentre(AX1, AY1, AX2, AY2, AX3, AY3, ux, uy)) return false;
    const double r = HypotD(double(AX1), double(AY1), ux, uy);

    const auto angle = [&](double x, double y) { return Wrap2Pi(std::atan2(y - uy, x - ux)); };
    const double a1 = angle(AX1, AY1), a2 = angle(AX2, AY2), a3 = angle(AX3, AY3);
    const bool forward = InSweep(a2, a1, a3);
    const double arcStart = forward ? a1 : a3, arcEnd = forward ? a3 : a1;

    const double d1 = PickDistance(PX, PY, X1, Y1), d2 = PickDistance(PX, PY, X2, Y2);
    const Ends e = MovingEnd(d2 > d1, X1, Y1, X2, Y2);
    const double dx = ToDouble(Diff(e.mx, e.fx)), dy = ToDouble(Diff(e.my, e.fy));
    if (std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10) return false;

    const double fx = e.mx - ux, fy = e.my - uy;
    const double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy);
    const double c = fx * fx + fy * fy - r * r;
    double t = 0;
    if (!QuadraticRootAhead(a, b, b * b - 4 * a * c, t)) return false;

    const double qx = e.mx + t * dx, qy = e.my + t * dy;
    if (!InSweep(angle(qx, qy), arcStart, arcEnd)) return false;
    SetMoved(e, Round(qx), Round(qy), NX1, NY1, NX2, NY2);
    return true;
}

bool TDraw2D::TrimLineAtArc(int64_t AX1, int64_t AY1, int64_t AX2, int64_t AY2, int64_t AX3,
                            int64_t AY3, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int32_t PX,
                            int32_t PY, int64_t& NX1, int64_t& NY1, int64_t& NX2, int64_t& NY2) {
    CopySegment(X1, Y1, X2, Y2, NX1, NY1, NX2, NY2);
    int64_t cx = 0, cy = 0, R = 0;
    double start = 0, end = 0, sweep = 0;
    bool ccw = false;
    if (!ArcThreePoints(AX1, AY1, AX2, AY2, AX3, AY3, cx, cy, R, start, end, sweep, ccw))
        return false;

    // The direction is kept in double: it is exact for every segment length, where single
    // precision would shift the cut on segments longer than 2^24 base units.
    const double dx = ToDouble(Diff(X2, X1)), dy = ToDouble(Diff(Y2, Y1));
    const double L2 = dx * dx + dy * dy;
    if (std::sqrt(L2) < 1e-10) return false;

    const bool cutE2 = PickDistance(PX, PY, X1, Y1) > PickDistance(PX, PY, X2, Y2);
    const double tp =
        std::clamp((ToDouble(Diff(PX, X1)) * dx + ToDouble(Diff(PY, Y1)) * dy) / L2, 0.0, 1.0);

    const double fx = ToDouble(Diff(X1, cx)), fy = ToDouble(Diff(Y1, cy)), r = double(R);
    const double b = 2 * (fx * dx + fy * dy), c = fx * fx + fy * fy - r * r;
    const double disc = b * b - 4 * L2 * c;
    if (disc < 0) return false;
    const double sq = std::sqrt(disc);
    const double t[2] = {(-b + sq) / (2 * L2), (-b - sq) / (2 * L2)};

    const auto onArc = [&](double a) {
        return ArcContainsAngle(start, end, a, ccw) ||
               ArcContainsAngle(start, end, Wrap2Pi(a + 0.001), ccw) ||
               ArcContainsAngle(start, end, Wrap2Pi(a - 0.001), ccw);
    };
    bool valid[2];
    double qx[2], qy[2];
    for (int k = 0; k < 2; ++k) {
        qx[k] = X1 + t[k] * dx;
        qy[k] = Y1 + t[k] * dy;
        valid[k] = t[k] >= -1e-10 && t[k] <= 1 + 1e-10 &&
                   onArc(Wrap2Pi(std::atan2(qy[k] - cy, qx[k] - cx)));
    }
    int pick;
    if (valid[0] && valid[1])
        pick = std::fabs(t[1] - tp) <= std::fabs(t[0] - tp) ? 1 : 0;
    else if (valid[0] || valid[1])
        pick = valid[0] ? 0 : 1;
    else
        return false;

    const int64_t x = Round(qx[pick]), y = Round(qy[pick]);
    if (cutE2) {
        NX2 = x;
        NY2 = y;
    } else {
        NX1 = x;
        NY1 = y;
    }
    return true;
}

bool TDraw2D::JoinLines(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                        int64_t X4, int64_t Y4, int32_t Q1x, int32_t Q1y, int32_t Q2x, int32_t Q2y,
                        int64_t& NX1, int64_t& NY1, int64_t& NX2, int64_t& NY2, int64_t& NX3,
                        int64_t& NY3, int64_t& NX4, int64_t& NY4) {
    int64_t cx = 0, cy = 0;
    if (!IntersectLines(X1, Y1, X2, Y2, X3, Y3, X4, Y4, false, false, cx, cy)) {
        CopySegment(X1, Y1, X2, Y2, NX1, NY1, NX2, NY2);
        CopySegment(X3, Y3, X4, Y4, NX3, NY3, NX4, NY4);
        return false;
    }
    // One line: keep the end on the pick's side of the crossing. tc >= tq is compared on the
    // exact numerators (both share the positive denominator |E2 - E1|^2).
    const auto join = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t qx, int64_t qy,
                          int64_t& o1x, int64_t& o1y, int64_t& o2x, int64_t& o2y) {
        const int64_t ex = Clamp64(Diff(bx, ax)), ey = Clamp64(Diff(by, ay));
        if (ex == 0 && ey == 0) return false;
        const Wide tc = Wide(Clamp64(Diff(cx, ax))) * ex + Wide(Clamp64(Diff(cy, ay))) * ey;
        const Wide tq = Wide(Clamp64(Diff(qx, ax))) * ex + Wide(Clamp64(Diff(qy, ay))) * ey;
        if (tc >= tq)
            CopySegment(ax, ay, cx, cy, o1x, o1y, o2x, o2y);
        else
            CopySegment(bx, by, cx, cy, o1x, o1y, o2x, o2y);
        return true;
    };
    if (!join(X1, Y1, X2, Y2, Q1x, Q1y, NX1, NY1, NX2, NY2)) return false;
    return join(X3, Y3, X4, Y4, Q2x, Q2y, NX3, NY3, NX4, NY4);
}

} // namespace kvt
