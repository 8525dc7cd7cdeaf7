// TDraw2D: whether a point lies on or in a shape within a tolerance, and whether an angle lies
// on an arc.

#include "core/geometry/Draw2D.h"
#include "core/geometry/Draw2DMath.h"

#include <algorithm>
#include <cmath>

namespace kvt {

using namespace geom;

namespace {

// Inside or on the ellipse with radii (rx, ry) about the origin. A negative radius leaves no
// ellipse at all (a tolerance band wider than the ellipse has no inner border).
bool InsideEllipse(double dx, double dy, double rx, double ry) {
    if (rx < 0 || ry < 0) return false;
    return EllipseTerm(dx, rx) + EllipseTerm(dy, ry) <= 1;
}

} // namespace

bool TDraw2D::PointInLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X, int64_t Y,
                          int32_t Tol) {
    const double dx = ToDouble(Diff(X2, X1)), dy = ToDouble(Diff(Y2, Y1));
    const double px = ToDouble(Diff(X, X1)), py = ToDouble(Diff(Y, Y1));
    const double L2 = dx * dx + dy * dy;
    if (L2 == 0) return std::sqrt(px * px + py * py) <= Tol;
    const double t = std::clamp((px * dx + py * dy) / L2, 0.0, 1.0);
    const double ex = px - t * dx, ey = py - t * dy;
    return std::sqrt(ex * ex + ey * ey) <= Tol;
}

bool TDraw2D::PointOnSegment(int64_t X, int64_t Y, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                             double Tol) {
    const int64_t r = Round(Tol);
    if (X < std::min(X1, X2) - Wide(r) || X > std::max(X1, X2) + Wide(r) ||
        Y < std::min(Y1, Y2) - Wide(r) || Y > std::max(Y1, Y2) + Wide(r))
        return false;
    const double L = Hypot(X1, Y1, X2, Y2);
    if (L < 1e-9)
        return std::fabs(ToDouble(Diff(X, X1))) <= Tol && std::fabs(ToDouble(Diff(Y, Y1))) <= Tol;
    const Wide cross = Wide(Clamp64(Diff(X, X1))) * Clamp64(Diff(Y2, Y1)) -
                       Wide(Clamp64(Diff(Y, Y1))) * Clamp64(Diff(X2, X1));
    return std::fabs(ToDouble(cross)) <= Tol * L;
}

bool TDraw2D::PointInBezier(int64_t X0, int64_t Y0, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                            int64_t X3, int64_t Y3, int64_t X, int64_t Y, int32_t Tol) {
    if (Tol <= 0) return false; // the test is strict: no distance is below 0
    // Sampled relative to the point tested, so that large coordinates keep their precision.
    const double x0 = ToDouble(Diff(X0, X)), y0 = ToDouble(Diff(Y0, Y));
    const double x1 = ToDouble(Diff(X1, X)), y1 = ToDouble(Diff(Y1, Y));
    const double x2 = ToDouble(Diff(X2, X)), y2 = ToDouble(Diff(Y2, Y));
    const double x3 = ToDouble(Diff(X3, X)), y3 = ToDouble(Diff(Y3, Y));
    const double tol = Tol, tol2 = tol * tol;
    // The curve lies inside the box of its control points: a point clearly farther than Tol
    // from that box cannot be near any sample (the margin of one unit covers rounding).
    const double far = tol + 1;
    if (std::min({x0, x1, x2, x3}) > far || std::max({x0, x1, x2, x3}) < -far ||
        std::min({y0, y1, y2, y3}) > far || std::max({y0, y1, y2, y3}) < -far)
        return false;
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0, u = 1 - t;
        const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        const double bx = b0 * x0 + b1 * x1 + b2 * x2 + b3 * x3;
        const double by = b0 * y0 + b1 * y1 + b2 * y2 + b3 * y3;
        if (bx * bx + by * by < tol2) return true; // distance < Tol, without a root per sample
    }
    return false;
}

bool TDraw2D::PointOnCircle(int64_t CX, int64_t CY, int64_t R, int64_t X, int64_t Y, int32_t Tol) {
    const double d = Hypot(CX, CY, X, Y), r = static_cast<double>(R);
    return r - Tol <= d && d <= r + Tol;
}

bool TDraw2D::PointInCircle(int64_t CX, int64_t CY, int64_t R, int64_t X, int64_t Y, int32_t Tol) {
    return Hypot(CX, CY, X, Y) <= static_cast<double>(R) + Tol;
}

bool TDraw2D::PointOnEllipse(int64_t CX, int64_t CY, int64_t RX, int64_t RY, int64_t X, int64_t Y,
                             int32_t Tol) {
    const double h = Tol / 2; // integer halving, toward zero
    const double dx = ToDouble(Diff(X, CX)), dy = ToDouble(Diff(Y, CY));
    const double rx = static_cast<double>(RX), ry = static_cast<double>(RY);
    return InsideEllipse(dx, dy, rx + h, ry + h) && !InsideEllipse(dx, dy, rx - h, ry - h);
}

bool TDraw2D::PointInEllipse(int64_t CX, int64_t CY, int64_t RX, int64_t RY, int64_t X, int64_t Y) {
    const double dx = ToDouble(Diff(X, CX)), dy = ToDouble(Diff(Y, CY));
    // The radii enter squared, so their sign does not matter.
    return EllipseTerm(dx, std::fabs(double(RX))) + EllipseTerm(dy, std::fabs(double(RY))) <= 1;
}

bool TDraw2D::PointInArc(int64_t CX, int64_t CY, int64_t R, int64_t X, int64_t Y, int32_t Tol,
                         double Start, double Sweep) {
    const double d = Hypot(CX, CY, X, Y), r = static_cast<double>(R);
    if (!(r - Tol <= d && d <= r + Tol)) return false;
    const double a = NormalizeAngle(std::atan2(ToDouble(Diff(Y, CY)), ToDouble(Diff(X, CX))));
    return Start + Sweep <= a && a <= Start;
}

bool TDraw2D::ArcContainsAngle(double Start, double End, double Angle, bool CCW) {
    if (Start > End) {
        std::swap(Start, End);
        CCW = !CCW;
    }
    if (CCW) return Start <= Angle && Angle <= End;
    return Angle <= Start || Angle >= End;
}

bool TDraw2D::IsAngleWithinArc(double Angle, double Start, double End) {
    const auto w = [](double x) { return x - std::floor((x + kPi) / kTwoPi) * kTwoPi; };
    const double a = w(Angle), s = w(Start), e = w(End);
    if (e >= s) return s <= a && a <= e;
    return a >= s || a <= e;
}

} // namespace kvt
