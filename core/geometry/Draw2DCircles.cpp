// TDraw2D: circles and arcs from points, offset arcs, and the crossings of lines, circles,
// ellipses and rectangles.

#include "core/geometry/Draw2D.h"
#include "core/geometry/Draw2DMath.h"

#include <algorithm>
#include <cmath>

namespace kvt {

using namespace geom;

namespace {

// Centres beyond the Int64 range (nearly collinear points) are no usable circle.
constexpr double kInt64Limit = 9223372036854775807.0;

bool FitsInt64(double v) {
    return std::isfinite(v) && std::fabs(v) < kInt64Limit;
}

// Circumcentre of three points, as the arc operations form it (P1 -> P2 -> P3). False when the
// points are collinear.
bool Circumcentre(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                  double& cx, double& cy) {
    const double ax = ToDouble(Diff(X2, X1)), ay = ToDouble(Diff(Y2, Y1));
    const double bx = ToDouble(Diff(X3, X2)), by = ToDouble(Diff(Y3, Y2));
    const double e1 = ax * ToDouble(Wide(X1) + X2) + ay * ToDouble(Wide(Y1) + Y2);
    const double e2 = bx * ToDouble(Wide(X2) + X3) + by * ToDouble(Wide(Y2) + Y3);
    const double det = ax * by - ay * bx;
    if (det == 0) return false;
    cx = (by * e1 - ay * e2) / (2 * det);
    cy = (ax * e2 - bx * e1) / (2 * det);
    return std::isfinite(cx) && std::isfinite(cy);
}

// Start, end, direction and sweep of the arc P1 -> P2 -> P3 seen from (cx, cy).
void ArcAngles(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3, double cx,
               double cy, double& StartAngle, double& EndAngle, double& Sweep, bool& CCW) {
    StartAngle = TDraw2D::NormalizeAngle(std::atan2(Y1 - cy, X1 - cx));
    EndAngle = TDraw2D::NormalizeAngle(std::atan2(Y3 - cy, X3 - cx));
    CCW = TDraw2D::CrossProduct(X1, Y1, X2, Y2, X3, Y3) > 0;
    Sweep = EndAngle - StartAngle;
    if (CCW && Sweep < 0) Sweep += kTwoPi;
    if (!CCW && Sweep > 0) Sweep -= kTwoPi;
}

// Circumcircle of three double points with the radius measured from the first one. False for
// collinear or coincident points and for centres that are not finite.
bool CircumcircleD(double X1, double Y1, double X2, double Y2, double X3, double Y3, double& cx,
                   double& cy) {
    const double a = X1 - X3, b = Y1 - Y3;
    // X1^2 - X2^2 + Y1^2 - Y2^2, factored so that large coordinates do not cancel.
    const double c1 = (X1 - X2) * (X1 + X2) + (Y1 - Y2) * (Y1 + Y2);
    const double c2 = (X1 - X3) * (X1 + X3) + (Y1 - Y3) * (Y1 + Y3);
    const double den = 2 * (X1 - X2) * b - 2 * (Y1 - Y2) * a;
    if (den == 0) return false;
    cx = (b * c1 - (Y1 - Y2) * c2) / den;
    cy = ((X1 - X2) * c2 - a * c1) / den;
    return std::isfinite(cx) && std::isfinite(cy);
}

// Crossings of two circles with tolerance tau, unrounded.
int16_t CircleCross(double X1, double Y1, double R1, double X2, double Y2, double R2, double tau,
                    double& XA, double& YA, double& XB, double& YB) {
    const double d = HypotD(X1, Y1, X2, Y2);
    if (d < 1e-10 || d > R1 + R2 + tau) return 0;
    if (std::fabs(R1 - R2) - tau > d) return 0;
    const double a = (R1 * R1 - R2 * R2 + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, R1 * R1 - a * a));
    const double mx = X1 + a * (X2 - X1) / d, my = Y1 + a * (Y2 - Y1) / d;
    const double ox = -(Y2 - Y1) * h / d, oy = (X2 - X1) * h / d;
    XA = mx + ox;
    YA = my + oy;
    XB = mx - ox;
    YB = my - oy;
    return h < tau ? 1 : 2;
}

bool InRect(double x, double y, double minX, double minY, double maxX, double maxY) {
    return minX <= x && x <= maxX && minY <= y && y <= maxY;
}

// The line X1 + t dx, Y1 + t dy, its points rounded to base units.
struct ParamLine {
    int64_t X1, Y1;
    double dx, dy;

    void PointAt(double t, int64_t& x, int64_t& y) const {
        x = Clamp64(Wide(X1) + Round(t * dx));
        y = Clamp64(Wide(Y1) + Round(t * dy));
    }

    // Its points at the roots of A t^2 + B t + C = 0, given the discriminant (not negative):
    // one where the line only touches (discriminant below 1e-7), else two. Returns how many.
    int16_t PointsAtRoots(double A, double B, double disc, int64_t& XA, int64_t& YA, int64_t& XB,
                          int64_t& YB) const {
        if (disc < 1e-7) {
            PointAt(-B / (2 * A), XA, YA);
            return 1;
        }
        const double sq = std::sqrt(disc);
        PointAt((-B + sq) / (2 * A), XA, YA);
        PointAt((-B - sq) / (2 * A), XB, YB);
        return 2;
    }
};

} // namespace

// ---- Circles and arcs from points ---------------------------------------------------------------

bool TDraw2D::CircleTwoPoints(double X1, double Y1, double X2, double Y2, int64_t& CX, int64_t& CY,
                              int64_t& R) {
    const double mx = (X1 + X2) / 2, my = (Y1 + Y2) / 2;
    CX = Round(mx);
    CY = Round(my);
    R = Round(HypotD(X1, Y1, mx, my));
    return true;
}

bool TDraw2D::CircleTwoPoints(double X1, double Y1, double X2, double Y2, float& CX, float& CY,
                              float& R) {
    CX = static_cast<float>((X1 + X2) / 2);
    CY = static_cast<float>((Y1 + Y2) / 2);
    R = static_cast<float>(Round(HypotD(X1, Y1, CX, CY)));
    return true;
}

bool TDraw2D::CircleThreePoints(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                int64_t& CX, int64_t& CY, int64_t& R) {
    double cx, cy;
    if (!CircumcircleD(X1, Y1, X2, Y2, X3, Y3, cx, cy)) return false;
    const double r = HypotD(X1, Y1, cx, cy);
    if (!FitsInt64(cx) || !FitsInt64(cy) || !FitsInt64(r)) return false;
    CX = Round(cx);
    CY = Round(cy);
    R = Round(r);
    return R > 0;
}

bool TDraw2D::CircleThreePoints(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                float& CX, float& CY, float& R) {
    double cx, cy;
    if (!CircumcircleD(X1, Y1, X2, Y2, X3, Y3, cx, cy)) return false;
    const float fx = static_cast<float>(cx), fy = static_cast<float>(cy);
    const double r = HypotD(X1, Y1, fx, fy);
    if (!FitsInt64(fx) || !FitsInt64(fy) || !FitsInt64(r)) return false;
    CX = fx;
    CY = fy;
    R = static_cast<float>(Round(r));
    return R > 0;
}

bool TDraw2D::ArcThreePoints(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                             int64_t& CX, int64_t& CY, int64_t& R, double& StartAngle,
                             double& EndAngle, double& Sweep, bool& CCW) {
    double cx, cy;
    if (!Circumcentre(X1, Y1, X2, Y2, X3, Y3, cx, cy)) return false;
    const double r = HypotD(double(X2), double(Y2), cx, cy);
    if (!FitsInt64(cx) || !FitsInt64(cy) || !FitsInt64(r)) return false;
    CX = Round(cx);
    CY = Round(cy);
    R = Round(r);
    ArcAngles(X1, Y1, X2, Y2, X3, Y3, double(CX), double(CY), StartAngle, EndAngle, Sweep, CCW);
    return true;
}

bool TDraw2D::ArcThreePoints(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                             float& CX, float& CY, float& R, double& StartAngle, double& EndAngle,
                             double& Sweep, bool& CCW) {
    double cx, cy;
    if (!Circumcentre(X1, Y1, X2, Y2, X3, Y3, cx, cy)) return false;
    const double r = HypotD(double(X2), double(Y2), cx, cy);
    if (!FitsInt64(cx) || !FitsInt64(cy) || !FitsInt64(r)) return false;
    CX = static_cast<float>(cx);
    CY = static_cast<float>(cy);
    R = static_cast<float>(r);
    ArcAngles(X1, Y1, X2, Y2, X3, Y3, CX, CY, StartAngle, EndAngle, Sweep, CCW);
    return true;
}

void TDraw2D::EquidistArc(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                          int32_t Dist, bool Flip, int64_t& OX1, int64_t& OY1, int64_t& OX2,
                          int64_t& OY2, int64_t& OX3, int64_t& OY3) {
    const double gx = ToDouble(Wide(X1) + X2 + X3) / 3, gy = ToDouble(Wide(Y1) + Y2 + Y3) / 3;
    const double mean =
        (HypotD(gx, gy, double(X1), double(Y1)) + HypotD(gx, gy, double(X2), double(Y2)) +
         HypotD(gx, gy, double(X3), double(Y3))) /
        3;
    const double r = Flip ? mean - Dist : mean + Dist;
    const double a1 = std::atan2(Y1 - gy, X1 - gx), a3 = std::atan2(Y3 - gy, X3 - gx);
    double d = a3 - a1;
    if (d > kPi) d -= kTwoPi;
    if (d < -kPi) d += kTwoPi;
    if (Flip) d = -d;
    OX1 = Round(gx + r * std::cos(a1));
    OY1 = Round(gy + r * std::sin(a1));
    OX2 = Round(gx + r * std::cos(a1 + d / 2));
    OY2 = Round(gy + r * std::sin(a1 + d / 2));
    OX3 = Round(gx + r * std::cos(a1 + d));
    OY3 = Round(gy + r * std::sin(a1 + d));
}

void TDraw2D::EquidistArc(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                          int64_t PX, int64_t PY, int32_t Dist, int64_t& OX1, int64_t& OY1,
                          int64_t& OX2, int64_t& OY2, int64_t& OX3, int64_t& OY3) {
    OX1 = X1, OY1 = Y1, OX2 = X2, OY2 = Y2, OX3 = X3, OY3 = Y3;
    const double ax = ToDouble(Diff(X2, X1)), ay = ToDouble(Diff(Y2, Y1));
    const double bx = ToDouble(Diff(X3, X2)), by = ToDouble(Diff(Y3, Y2));
    if (std::fabs(ax * by - bx * ay) < 1e-10) return;
    double cx, cy;
    if (!Circumcentre(X1, Y1, X2, Y2, X3, Y3, cx, cy)) return;
    const double R = HypotD(cx, cy, double(X1), double(Y1));
    const double d = HypotD(cx, cy, double(PX), double(PY));
    const double D = std::fabs(static_cast<double>(Dist));
    const double delta = R > d ? -D : D;
    const auto move = [&](int64_t x, int64_t y, int64_t& ox, int64_t& oy) {
        double ux = x - cx, uy = y - cy;
        const double len = std::sqrt(ux * ux + uy * uy);
        if (len != 0) {
            ux /= len;
            uy /= len;
        }
        ox = Round(x + delta * ux);
        oy = Round(y + delta * uy);
    };
    move(X1, Y1, OX1, OY1);
    move(X2, Y2, OX2, OY2);
    move(X3, Y3, OX3, OY3);
}

void TDraw2D::EquidistArc(int64_t CX, int64_t CY, int64_t R, float Start, float Sweep, int32_t Dist,
                          int64_t PX, int64_t PY, int64_t& OCX, int64_t& OCY, int64_t& OR,
                          float& OStart, float& OSweep) {
    OCX = CX;
    OCY = CY;
    OStart = Start;
    OSweep = Sweep;
    const double d = Hypot(CX, CY, PX, PY);
    const int64_t D = Dist < 0 ? -int64_t(Dist) : int64_t(Dist);
    OR = static_cast<double>(R) > d ? Clamp64(Wide(R) - D) : Clamp64(Wide(R) + D);
}

// ---- Crossings ---------------------------------------------------------------------------------

bool TDraw2D::IntersectLines(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3, int64_t Y3,
                             int64_t X4, int64_t Y4, bool Segments, bool AllowEnds, int64_t& X,
                             int64_t& Y) {
    const double a1 = ToDouble(Diff(Y2, Y1)), b1 = ToDouble(Diff(X1, X2));
    const double c1 = a1 * X1 + b1 * Y1;
    const double a2 = ToDouble(Diff(Y4, Y3)), b2 = ToDouble(Diff(X3, X4));
    const double c2 = a2 * X3 + b2 * Y3;
    const double det = a1 * b2 - a2 * b1;
    if (det == 0) return false;
    X = Round((b2 * c1 - b1 * c2) / det);
    Y = Round((a1 * c2 - a2 * c1) / det);
    if (!Segments) return true;
    if (!AllowEnds) {
        if ((X == X1 && Y == Y1) || (X == X2 && Y == Y2) || (X == X3 && Y == Y3) ||
            (X == X4 && Y == Y4))
            return false;
    }
    return Between(X, X1, X2) && Between(X, X3, X4) && Between(Y, Y1, Y2) && Between(Y, Y3, Y4);
}

int16_t TDraw2D::LineCrossCircle(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t CX,
                                 int64_t CY, int64_t R, int64_t& XA, int64_t& YA, int64_t& XB,
                                 int64_t& YB) {
    const Wide wdx = Diff(X2, X1), wdy = Diff(Y2, Y1);
    const double dx = ToDouble(wdx), dy = ToDouble(wdy);
    const double A = dx * dx + dy * dy;
    if (A <= 1e-7) return 0;
    const Wide fx = Diff(X1, CX), fy = Diff(Y1, CY);
    const double B = 2 * (dx * ToDouble(fx) + dy * ToDouble(fy));
    // Formed exactly: B * B - 4 * A * C in double loses the tangent far from the origin.
    const double disc = CircleDiscriminant(wdx, wdy, fx, fy, R);
    const ParamLine line{X1, Y1, dx, dy};
    if (disc >= 0) return line.PointsAtRoots(A, B, disc, XA, YA, XB, YB);
    if (R == 0) return 0;
    // A near miss still counts as touching at the line's point nearest the centre.
    if (40 * A * std::fabs(static_cast<double>(R)) >= -disc) {
        line.PointAt(-B / (2 * A), XA, YA);
        XB = XA;
        YB = YA;
        return 1;
    }
    return 0;
}

int16_t TDraw2D::LineCrossEllipse(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t CX,
                                  int64_t CY, int32_t RX, int32_t RY, int64_t& XA, int64_t& YA,
                                  int64_t& XB, int64_t& YB) {
    if (RX == 0 || RY == 0) return 0;
    const double dx = ToDouble(Diff(X2, X1)), dy = ToDouble(Diff(Y2, Y1));
    const double fx = ToDouble(Diff(X1, CX)), fy = ToDouble(Diff(Y1, CY));
    const double rx = RX, ry = RY, rx2 = rx * rx, ry2 = ry * ry;
    const double A = dx * dx / rx2 + dy * dy / ry2;
    const double B = 2 * (dx * fx / rx2 + dy * fy / ry2);
    const double C = (fx / rx) * (fx / rx) + (fy / ry) * (fy / ry) - 1;
    const double disc = B * B - 4 * A * C;
    if (A <= 1e-12 || disc < 0) return 0;
    return ParamLine{X1, Y1, dx, dy}.PointsAtRoots(A, B, disc, XA, YA, XB, YB);
}

int16_t TDraw2D::LineCrossRect(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t RX1,
                               int64_t RY1, int64_t RX2, int64_t RY2, int64_t& XA, int64_t& YA,
                               int64_t& XB, int64_t& YB) {
    const int64_t minX = std::min(RX1, RX2), maxX = std::max(RX1, RX2);
    const int64_t minY = std::min(RY1, RY2), maxY = std::max(RY1, RY2);
    TKVTBase found[4];
    int count = 0;
    const auto add = [&](int64_t x, int64_t y) {
        for (int i = 0; i < count; ++i)
            if (found[i].X == x && found[i].Y == y) return;
        found[count++] = {x, y};
    };
    const double dx = ToDouble(Diff(X2, X1)), dy = ToDouble(Diff(Y2, Y1));
    if (X2 != X1) {
        for (const int64_t x : {minX, maxX}) {
            const double t = ToDouble(Diff(x, X1)) / dx;
            const double y = Y1 + t * dy;
            if (t >= 0 && t <= 1 && y >= minY && y <= maxY) add(x, Round(y));
        }
    }
    if (Y2 != Y1) {
        for (const int64_t y : {minY, maxY}) {
            const double t = ToDouble(Diff(y, Y1)) / dy;
            const double x = X1 + t * dx;
            if (t >= 0 && t <= 1 && x >= minX && x <= maxX) add(Round(x), y);
        }
    }
    if (count >= 1) XA = found[0].X, YA = found[0].Y;
    if (count >= 2) XB = found[1].X, YB = found[1].Y;
    return static_cast<int16_t>(std::min(count, 2));
}

int16_t TDraw2D::CircleCrossCircle(int64_t X1, int64_t Y1, int64_t R1, int64_t X2, int64_t Y2,
                                   int64_t R2, int64_t& XA, int64_t& YA, int64_t& XB, int64_t& YB) {
    double xa, ya, xb, yb;
    const int16_t n = CircleCross(double(X1), double(Y1), double(R1), double(X2), double(Y2),
                                  double(R2), 1.0, xa, ya, xb, yb);
    if (n > 0) {
        XA = Round(xa);
        YA = Round(ya);
        XB = Round(xb);
        YB = Round(yb);
    }
    return n;
}

int16_t TDraw2D::CircleCircleIntersections(double X1, double Y1, double R1, double X2, double Y2,
                                           double R2, double& XA, double& YA, double& XB,
                                           double& YB) {
    return CircleCross(X1, Y1, R1, X2, Y2, R2, 5.0, XA, YA, XB, YB);
}

bool TDraw2D::RectangleIntersectLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                                     const TKVTRect& R) {
    const auto inside = [&](int64_t x, int64_t y) {
        return R.Left <= x && x <= R.Right && R.Top <= y && y <= R.Bottom;
    };
    if (inside(X1, Y1) || inside(X2, Y2)) return true;
    if (X2 == X1) {
        return R.Left <= X1 && X1 <= R.Right && std::min(Y1, Y2) <= R.Bottom &&
               std::max(Y1, Y2) >= R.Top;
    }
    if (Y2 == Y1) {
        return R.Top <= Y1 && Y1 <= R.Bottom && std::min(X1, X2) <= R.Right &&
               std::max(X1, X2) >= R.Left;
    }
    const double dx = ToDouble(Diff(X2, X1)), dy = ToDouble(Diff(Y2, Y1));
    double tx1 = ToDouble(Diff(R.Left, X1)) / dx, tx2 = ToDouble(Diff(R.Right, X1)) / dx;
    double ty1 = ToDouble(Diff(R.Top, Y1)) / dy, ty2 = ToDouble(Diff(R.Bottom, Y1)) / dy;
    if (tx1 > tx2) std::swap(tx1, tx2);
    if (ty1 > ty2) std::swap(ty1, ty2);
    if (tx1 > ty2 || ty1 > tx2) return false;
    const double tmin = std::max(tx1, ty1), tmax = std::min(tx2, ty2);
    return tmin <= 1 && tmax >= 0;
}

bool TDraw2D::ArcIntersectsRect(int64_t CX, int64_t CY, int64_t R, double Start, double End,
                                const TKVTRect& Rect) {
    const double s = NormalizeAngle(Start), e = NormalizeAngle(End);
    const double cx = double(CX), cy = double(CY), r = double(R);
    const double minX = double(std::min(Rect.Left, Rect.Right));
    const double maxX = double(std::max(Rect.Left, Rect.Right));
    const double minY = double(std::min(Rect.Top, Rect.Bottom));
    const double maxY = double(std::max(Rect.Top, Rect.Bottom));
    if (InRect(cx + r * std::cos(s), cy + r * std::sin(s), minX, minY, maxX, maxY) ||
        InRect(cx + r * std::cos(e), cy + r * std::sin(e), minX, minY, maxX, maxY))
        return true;

    const double ee = s > e ? e + kTwoPi : e;
    const auto onArc = [&](double x, double y) {
        double a = NormalizeAngle(std::atan2(y - cy, x - cx));
        if (s > a) a += kTwoPi;
        return s <= a && a <= ee;
    };
    const double corners[5][2] = {
        {minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}, {minX, minY}};
    for (int i = 0; i < 4; ++i) {
        const double x0 = corners[i][0], y0 = corners[i][1];
        const double dx = corners[i + 1][0] - x0, dy = corners[i + 1][1] - y0;
        const double A = dx * dx + dy * dy;
        if (A == 0) continue; // an edge of a flat rectangle has no length to cross
        const double fx = x0 - cx, fy = y0 - cy;
        const double B = 2 * (dx * fx + dy * fy);
        const double C = fx * fx + fy * fy - r * r;
        const double disc = B * B - 4 * A * C;
        if (disc < 0) continue;
        const double sq = std::sqrt(disc);
        for (const double t : {(-B + sq) / (2 * A), (-B - sq) / (2 * A)}) {
            if (t >= 0 && t <= 1 && onArc(x0 + t * dx, y0 + t * dy)) return true;
        }
    }
    return false;
}

bool TDraw2D::EllipseIntersectsRect(int64_t CX, int64_t CY, int64_t RX, int64_t RY,
                                    const TKVTRect& Rect) {
    if (RX < 0 || RY < 0) return false;
    TKVTRect r = Rect;
    r.NormalizeRect();
    if (RX == 0 && RY == 0) return r.Contains(CX, CY);
    // The bounding box must overlap with positive area; touching edges do not count. Formed in
    // 128 bits: the box of a large ellipse may reach past the Int64 range.
    if (!(r.Left < Wide(CX) + RX && r.Right > Wide(CX) - RX && r.Top < Wide(CY) + RY &&
          r.Bottom > Wide(CY) - RY))
        return false;
    const int64_t nx = std::clamp(CX, r.Left, r.Right), ny = std::clamp(CY, r.Top, r.Bottom);
    const double ddx = ToDouble(Diff(nx, CX)), ddy = ToDouble(Diff(ny, CY));
    if (RX == 0) return nx == CX && std::fabs(ddy) <= double(RY);
    if (RY == 0) return ny == CY && std::fabs(ddx) <= double(RX);
    const double qx = ddx / double(RX), qy = ddy / double(RY);
    return qx * qx + qy * qy <= 1;
}

} // namespace kvt
