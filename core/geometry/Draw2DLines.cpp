// TDraw2D: vector arithmetic, angles, rotations, arrow heads, parallels, level segments,
// connector elbows, slot outlines and polygon offsets.

#include "core/geometry/Draw2D.h"
#include "core/geometry/Draw2DMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kvt {

using namespace geom;

namespace {

// base + Round(delta), clamped to the Int64 range: the Int64 forms round each product before
// they add it to a coordinate.
int64_t AddRounded(int64_t base, double delta) {
    return Clamp64(Wide(base) + Round(delta));
}

bool Fits32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// The arrow head of the Int64 forms: two barbs at Size from the tip (X, Y), at theta -/+ pi / D
// from the direction pointing back along the shaft.
void ArrowBarbs(int64_t X, int64_t Y, double theta, int64_t Size, float D, int64_t& Ax, int64_t& Ay,
                int64_t& Bx, int64_t& By) {
    const double phi = kPi / D;
    const double s = static_cast<double>(Size);
    Ax = AddRounded(X, -s * std::cos(theta - phi));
    Ay = AddRounded(Y, -s * std::sin(theta - phi));
    Bx = AddRounded(X, -s * std::cos(theta + phi));
    By = AddRounded(Y, -s * std::sin(theta + phi));
}

void ArrowBarbs(float X, float Y, double theta, int32_t Size, float D, float& Ax, float& Ay,
                float& Bx, float& By) {
    const double phi = kPi / D;
    Ax = static_cast<float>(X - Size * std::cos(theta - phi));
    Ay = static_cast<float>(Y - Size * std::sin(theta - phi));
    Bx = static_cast<float>(X - Size * std::cos(theta + phi));
    By = static_cast<float>(Y - Size * std::sin(theta + phi));
}

// An oblique stroke through (X2, Y2) at angle theta.
void Stroke(int64_t X2, int64_t Y2, double theta, int64_t Size, int64_t& Ax, int64_t& Ay,
            int64_t& Bx, int64_t& By) {
    const double s = static_cast<double>(Size);
    const int64_t cx = Round(s * std::cos(theta)), cy = Round(s * std::sin(theta));
    Ax = Clamp64(Wide(X2) - cx);
    Ay = Clamp64(Wide(Y2) - cy);
    Bx = Clamp64(Wide(X2) + cx);
    By = Clamp64(Wide(Y2) + cy);
}

void Stroke(float X2, float Y2, double theta, int32_t Size, float& Ax, float& Ay, float& Bx,
            float& By) {
    Ax = static_cast<float>(X2 - Size * std::cos(theta));
    Ay = static_cast<float>(Y2 - Size * std::sin(theta));
    Bx = static_cast<float>(X2 + Size * std::cos(theta));
    By = static_cast<float>(Y2 + Size * std::sin(theta));
}

double Atan2Of(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
    return std::atan2(ToDouble(Diff(Y2, Y1)), ToDouble(Diff(X2, X1)));
}

// The perpendicular of (X1, Y1)-(X2, Y2) scaled to length Dist, each component rounded;
// (0, 0) for a segment without length (there is no normal to move along).
TKVTBase ScaledPerpendicular(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Dist) {
    const TKVTBase v = TDraw2D::VectorPerpendicular(X1, Y1, X2, Y2);
    const double len = TDraw2D::Magnitude(v.X, v.Y);
    if (len == 0) return {};
    const double k = static_cast<double>(Dist) / len;
    return {Round(static_cast<double>(v.X) * k), Round(static_cast<double>(v.Y) * k)};
}

// The quarter turn of an offset (dx, dy) from the centre.
template <typename T> std::pair<T, T> QuarterTurn(T dx, T dy, TKVTAngle Angle) {
    switch (Angle) {
    case ag90: return {dy, -dx};
    case ag180: return {-dx, -dy};
    case ag270: return {-dy, dx};
    default: return {dx, dy};
    }
}

// asin with its argument kept in [-1, 1]: a level outside 0..1 acts as empty or full instead
// of producing NaN angles.
double SafeAsin(double x) {
    return std::asin(std::clamp(x, -1.0, 1.0));
}

} // namespace

// ---- Vector arithmetic and distances ---------------------------------------------------------

int64_t TDraw2D::Distance(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
    const Wide dx = Diff(X2, X1), dy = Diff(Y2, Y1);
    if (dx == 0) return Clamp64(dy < 0 ? -dy : dy);
    if (dy == 0) return Clamp64(dx < 0 ? -dx : dx);
    return Round(std::sqrt(SumSquares(dx, dy)));
}

double TDraw2D::Magnitude(int64_t dx, int64_t dy) {
    return std::sqrt(SumSquares(dx, dy));
}

int64_t TDraw2D::Int64Sqrt(int64_t V) {
    return Trunc(std::sqrt(static_cast<double>(V)));
}

int64_t TDraw2D::DotProduct(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    return Clamp64(Wide(Clamp64(ax)) * Clamp64(bx) + Wide(Clamp64(ay)) * Clamp64(by));
}

double TDraw2D::CrossProduct(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
    return (X2 - X1) * (Y3 - Y1) - (Y2 - Y1) * (X3 - X1);
}

TKVTBase TDraw2D::VectorPerpendicular(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
    return {Clamp64(Diff(Y1, Y2)), Clamp64(Diff(X2, X1))};
}

TPointF TDraw2D::VectorPerpendicular(float X1, float Y1, float X2, float Y2) {
    return {-(Y2 - Y1), X2 - X1};
}

int64_t TDraw2D::PointSide(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X, int64_t Y) {
    const TKVTBase n = VectorPerpendicular(X1, Y1, X2, Y2);
    return DotProduct(n.X, n.Y, Clamp64(Diff(X, X1)), Clamp64(Diff(Y, Y1)));
}

int64_t TDraw2D::DistancePointToLine(int64_t X, int64_t Y, int64_t X1, int64_t Y1, int64_t X2,
                                     int64_t Y2) {
    const int64_t ex = Clamp64(Diff(X2, X1)), ey = Clamp64(Diff(Y2, Y1));
    const int64_t L = Trunc(std::sqrt(SumSquares(ey, ex)));
    if (L == 0) return 0;
    // (Y2-Y1)X + (X1-X2)Y + (X2 Y1 - X1 Y2), taken about (X1, Y1) so that it stays exact.
    const Wide n = Wide(ey) * Clamp64(Diff(X, X1)) - Wide(ex) * Clamp64(Diff(Y, Y1));
    return Clamp64((n < 0 ? -n : n) / L);
}

double TDraw2D::AnglePointToLine(int64_t X, int64_t Y, int64_t X1, int64_t Y1, int64_t X2,
                                 int64_t Y2) {
    const int64_t ax = Clamp64(Diff(X2, X1)), ay = Clamp64(Diff(Y2, Y1));
    const int64_t bx = Clamp64(Diff(X, X1)), by = Clamp64(Diff(Y, Y1));
    const double la = Magnitude(ax, ay), lb = Magnitude(bx, by);
    if (la == 0 || lb == 0) return 0;
    const double c = static_cast<double>(DotProduct(ax, ay, bx, by)) / (la * lb);
    return std::acos(std::clamp(c, -1.0, 1.0)) * 57.29577951308232;
}

bool TDraw2D::PosPoint(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X, int32_t Y) {
    if (Y2 == Y1) return Y < Y1;
    if (X2 == X1) return X > X1;
    const double m = (static_cast<double>(Y2) - Y1) / (static_cast<double>(X2) - X1);
    return m * X + (Y1 - m * X1) > Y;
}

bool TDraw2D::LinePerpenFromPoint(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X,
                                  int64_t Y, bool InSegment, int32_t& FX, int32_t& FY) {
    int64_t fx = 0, fy = 0;
    if (X2 != X1 && Y2 != Y1) {
        // Slope form, written about (X1, Y1) so that large coordinates keep their precision:
        // FX = (Y - m'X - b) / (m - m') and FY = m FX + b with b = Y1 - m X1.
        const double m = ToDouble(Diff(Y2, Y1)) / ToDouble(Diff(X2, X1));
        const double mp = -1.0 / m;
        const double rx = ToDouble(Diff(X, X1)), ry = ToDouble(Diff(Y, Y1));
        fx = Round(static_cast<double>(X1) + (ry - mp * rx) / (m - mp));
        fy = Round(static_cast<double>(Y1) + m * ToDouble(Diff(fx, X1)));
        if (InSegment && !(Between(fx, X1, X2) && Between(fy, Y1, Y2))) return false;
    } else if (Y2 == Y1 && X2 != X1) {
        if (Y == Y1) return false;
        if (InSegment && !Between(X, X1, X2)) return false;
        fx = X;
        fy = Y1;
    } else {
        // Vertical line; two coincident points define no line and have no foot.
        if (Y2 == Y1 || X == X1) return false;
        if (InSegment && !Between(Y, Y1, Y2)) return false;
        fx = X1;
        fy = Y;
    }
    // The foot is handed out in 32 bits; one that does not fit is no foot at all.
    if (!Fits32(fx) || !Fits32(fy)) return false;
    FX = static_cast<int32_t>(fx);
    FY = static_cast<int32_t>(fy);
    return true;
}

// ---- Angles --------------------------------------------------------------------------------

double TDraw2D::NormalizeAngle(double A) {
    if (A >= 0 && A <= kTwoPi) return A;
    return A - std::floor(A / kTwoPi) * kTwoPi;
}

double TDraw2D::AngleDiff(double A, double B) {
    const double d = std::fabs(A - B);
    return d <= kPi ? d : kTwoPi - d;
}

double TDraw2D::SweepCCW(double From, double To) {
    const double s = To - From;
    return s < 0 ? s + kTwoPi : s;
}

double TDraw2D::ArcSweep(double Start, double End, bool CCW) {
    if (CCW) return (Start > End ? End + kTwoPi : End) - Start;
    return Start - (End > Start ? End - kTwoPi : End);
}

double TDraw2D::ArcParam(double Start, double /*End*/, bool CCW, double Angle) {
    const double s = NormalizeAngle(Start), a = NormalizeAngle(Angle);
    if (CCW) return (s > a ? a + kTwoPi : a) - s;
    return s - (a > s ? a - kTwoPi : a);
}

// ---- Rotations and rectangles ----------------------------------------------------------------

void TDraw2D::RotatePoint(TPoint& P, TPoint C, TKVTAngle Angle) {
    const auto [dx, dy] = QuarterTurn<int64_t>(int64_t(P.X) - C.X, int64_t(P.Y) - C.Y, Angle);
    P.X = Clamp32(C.X + dx);
    P.Y = Clamp32(C.Y + dy);
}

void TDraw2D::Rotate(TRectF& R, TPointF C, TKVTAngle Angle) {
    const auto [lx, ly] = QuarterTurn<float>(R.Left - C.X, R.Top - C.Y, Angle);
    const auto [rx, ry] = QuarterTurn<float>(R.Right - C.X, R.Bottom - C.Y, Angle);
    const float x1 = C.X + lx, y1 = C.Y + ly, x2 = C.X + rx, y2 = C.Y + ry;
    R = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

TPoint TDraw2D::RotatePoint(int32_t X, int32_t Y, int32_t CX, int32_t CY, float Deg) {
    const double r = static_cast<float>(Deg * (kPi / 180.0));
    const double dx = double(X) - CX, dy = double(Y) - CY;
    return {Clamp32(Round(CX + dx * std::cos(r) - dy * std::sin(r))),
            Clamp32(Round(CY + dx * std::sin(r) + dy * std::cos(r)))};
}

TPointF TDraw2D::RotatePoint(float X, float Y, float CX, float CY, float Deg) {
    const double r = static_cast<float>(Deg * (kPi / 180.0));
    const double dx = X - CX, dy = Y - CY;
    return {static_cast<float>(CX + dx * std::cos(r) - dy * std::sin(r)),
            static_cast<float>(CY + dx * std::sin(r) + dy * std::cos(r))};
}

TKVTRect TDraw2D::CenteredRect(float W, float H, const TKVTRect& R) {
    const int64_t rw = Clamp64(Diff(R.Right, R.Left)), rh = Clamp64(Diff(R.Bottom, R.Top));
    // A zero width or height gives no ratio on its axis; with neither, the result is the empty
    // rectangle at the centre of R.
    const double inf = std::numeric_limits<double>::infinity();
    const double sx = W != 0 ? static_cast<double>(rw) / W : inf;
    const double sy = H != 0 ? static_cast<double>(rh) / H : inf;
    double s = std::min(sx, sy);
    if (!std::isfinite(s)) s = 0;
    const int64_t w = Round(W * s), h = Round(H * s);
    TKVTRect out;
    out.Left = Clamp64(R.Left + Diff(rw, w) / 2);
    out.Top = Clamp64(R.Top + Diff(rh, h) / 2);
    out.Right = Clamp64(Wide(out.Left) + w);
    out.Bottom = Clamp64(Wide(out.Top) + h);
    return out;
}

TRectF TDraw2D::CenteredRect(float W, float H, const TRectF& R) {
    const float inf = std::numeric_limits<float>::infinity();
    const float sx = W != 0 ? R.Width() / W : inf;
    const float sy = H != 0 ? R.Height() / H : inf;
    float s = std::min(sx, sy);
    if (!std::isfinite(s)) s = 0;
    const float w = W * s, h = H * s;
    const float left = static_cast<float>(R.Left + (R.Width() - w) / 2.0);
    const float top = static_cast<float>(R.Top + (R.Height() - h) / 2.0);
    return {left, top, left + w, top + h};
}

void TDraw2D::OrderPoints(std::span<TPoint> P, int32_t /*Count*/) {
    // Three compare-and-swap steps; with fewer than three points only those that exist take
    // part.
    constexpr std::pair<size_t, size_t> steps[] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& [i, j] : steps) {
        if (j < P.size() && P[i].X > P[j].X) std::swap(P[i], P[j]);
    }
}

bool TDraw2D::CursorOnPos(int32_t X, int32_t Y, int32_t PX, int32_t PY, int32_t Tol) {
    const int64_t t = Tol;
    return X - t < PX && PX < X + t && Y - t < PY && PY < Y + t;
}

bool TDraw2D::CursorOnPosS(int32_t X, int32_t Y, int32_t Tol, float PX, float PY) {
    const double t = Tol;
    return X - t < PX && PX < X + t && Y - t < PY && PY < Y + t;
}

// ---- Arrow heads, terminator strokes and parallels -------------------------------------------

bool TDraw2D::DrawArrow(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Size, int64_t& Ax,
                        int64_t& Ay, int64_t& Bx, int64_t& By, float D) {
    ArrowBarbs(X2, Y2, Atan2Of(X1, Y1, X2, Y2), Size, D, Ax, Ay, Bx, By);
    return Size > 0;
}

bool TDraw2D::DrawArrow(float X1, float Y1, float X2, float Y2, int32_t Size, float& Ax, float& Ay,
                        float& Bx, float& By, float D) {
    const double theta = std::atan2(double(Y2) - Y1, double(X2) - X1);
    ArrowBarbs(X2, Y2, theta, Size, D, Ax, Ay, Bx, By);
    return Size > 0;
}

bool TDraw2D::DrawArrow(int64_t X, int64_t Y, int64_t Size, TKVTAngle Dir, int64_t& Ax, int64_t& Ay,
                        int64_t& Bx, int64_t& By, float D) {
    double theta = 0;
    switch (Dir) {
    case ag90: theta = -kHalfPi; break;
    case ag180: theta = kPi; break;
    case ag270: theta = kHalfPi; break;
    default: break;
    }
    ArrowBarbs(X, Y, theta, Size, D, Ax, Ay, Bx, By);
    return Size > 0;
}

bool TDraw2D::DrawArrow(float X, float Y, float Angle, int32_t Size, float& Ax, float& Ay,
                        float& Bx, float& By, float D) {
    ArrowBarbs(X, Y, Angle, Size, D, Ax, Ay, Bx, By);
    return Size > 0;
}

bool TDraw2D::DrawArrowArc(int64_t CX, int64_t CY, int64_t X, int64_t Y, int64_t Size, int64_t& Ax,
                           int64_t& Ay, int64_t& Bx, int64_t& By, bool Flag, float D) {
    double theta = Atan2Of(CX, CY, X, Y) + (Flag ? kHalfPi : 4.71238898038469);
    if (std::fabs(theta) < 0.0001) theta = 0;
    ArrowBarbs(X, Y, theta, Size, D, Ax, Ay, Bx, By);
    return true;
}

bool TDraw2D::DrawLeft(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Size, int64_t& Ax,
                       int64_t& Ay, int64_t& Bx, int64_t& By) {
    Stroke(X2, Y2, Atan2Of(X1, Y1, X2, Y2) + kPi / 4, Size, Ax, Ay, Bx, By);
    return Size > 0;
}

bool TDraw2D::DrawLeft(float X1, float Y1, float X2, float Y2, int32_t Size, float& Ax, float& Ay,
                       float& Bx, float& By) {
    Stroke(X2, Y2, std::atan2(double(Y2) - Y1, double(X2) - X1) + kPi / 4, Size, Ax, Ay, Bx, By);
    return Size > 0;
}

bool TDraw2D::DrawRight(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Size, int64_t& Ax,
                        int64_t& Ay, int64_t& Bx, int64_t& By) {
    Stroke(X2, Y2, Atan2Of(X1, Y1, X2, Y2) - kPi / 4, Size, Ax, Ay, Bx, By);
    return Size > 0;
}

bool TDraw2D::DrawRight(float X1, float Y1, float X2, float Y2, int32_t Size, float& Ax, float& Ay,
                        float& Bx, float& By) {
    Stroke(X2, Y2, std::atan2(double(Y2) - Y1, double(X2) - X1) - kPi / 4, Size, Ax, Ay, Bx, By);
    return Size > 0;
}

bool TDraw2D::DrawParallelLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Dist,
                               int64_t& PX1, int64_t& PY1, int64_t& PX2, int64_t& PY2) {
    if (Dist == 0) return false;
    const double ny0 = ToDouble(Diff(X2, X1)), nx0 = ToDouble(Diff(Y1, Y2));
    const double L = std::sqrt(nx0 * nx0 + ny0 * ny0);
    if (L == 0) return false; // a point has no normal: there is no parallel to give
    const double d = static_cast<double>(Dist), nx = nx0 / L, ny = ny0 / L;
    PX1 = Round(static_cast<double>(X1) + d * nx);
    PY1 = Round(static_cast<double>(Y1) + d * ny);
    PX2 = Round(static_cast<double>(X2) + d * nx);
    PY2 = Round(static_cast<double>(Y2) + d * ny);
    return true;
}

bool TDraw2D::DrawParallelLine(float X1, float Y1, float X2, float Y2, float Dist, float& PX1,
                               float& PY1, float& PX2, float& PY2) {
    if (Dist == 0) return false;
    const float nx0 = Y1 - Y2, ny0 = X2 - X1;
    const float L = std::sqrt(nx0 * nx0 + ny0 * ny0);
    if (L == 0) return false;
    const float nx = nx0 / L, ny = ny0 / L;
    PX1 = X1 + Dist * nx;
    PY1 = Y1 + Dist * ny;
    PX2 = X2 + Dist * nx;
    PY2 = Y2 + Dist * ny;
    return true;
}

void TDraw2D::DrawParalLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX, int64_t PY,
                            int64_t Dist, int64_t& PX1, int64_t& PY1, int64_t& PX2, int64_t& PY2) {
    const TKVTBase v = ScaledPerpendicular(X1, Y1, X2, Y2, Dist);
    // Turned in 128 bits: a component of -2^63 has no Int64 negation.
    const int sign = PointSide(X1, Y1, X2, Y2, PX, PY) < 0 ? -1 : 1;
    const Wide vx = sign * Wide(v.X), vy = sign * Wide(v.Y);
    PX1 = Clamp64(Wide(X1) + vx);
    PY1 = Clamp64(Wide(Y1) + vy);
    PX2 = Clamp64(Wide(X2) + vx);
    PY2 = Clamp64(Wide(Y2) + vy);
}

void TDraw2D::PosMidParal(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Dist, int64_t& MX,
                          int64_t& MY) {
    const TKVTBase v = ScaledPerpendicular(X1, Y1, X2, Y2, Dist);
    MX = Clamp64((Wide(X1) + v.X + X2 + v.X) / 2);
    MY = Clamp64((Wide(Y1) + v.Y + Y2 + v.Y) / 2);
}

void TDraw2D::PosMidParal(float X1, float Y1, float X2, float Y2, float Dist, float& MX,
                          float& MY) {
    const TPointF v = VectorPerpendicular(X1, Y1, X2, Y2);
    const double len = std::sqrt(double(v.X) * v.X + double(v.Y) * v.Y);
    const double k = len == 0 ? 0.0 : Dist / len;
    const double vx = v.X * k, vy = v.Y * k;
    MX = static_cast<float>((X1 + vx + X2 + vx) / 2.0);
    MY = static_cast<float>((Y1 + vy + Y2 + vy) / 2.0);
}

// ---- Level segments, elbows, outlines ---------------------------------------------------------

void TDraw2D::AngleSegment(float Level, bool Radians, bool Turn, float& Start, float& Sweep) {
    double start, sweep;
    if (Level > 0.5f) {
        const float s = static_cast<float>((Level - 0.5) * 100 / 0.5);
        const double a = SafeAsin(s / 100.0);
        start = -a;
        sweep = 2 * a + kPi;
    } else if (Level < 0.5f) {
        const float s = static_cast<float>(100 - Level * 200.0);
        start = SafeAsin(s / 100.0);
        sweep = kPi - 2 * start;
    } else {
        start = kPi;
        sweep = -kPi;
    }
    if (Turn) start -= kHalfPi;
    if (!Radians) {
        start *= 180.0 / kPi;
        sweep *= 180.0 / kPi;
    }
    Start = static_cast<float>(start);
    Sweep = static_cast<float>(sweep);
}

void TDraw2D::ArcSegment(float Level, bool Turn, float& A1, float& A2) {
    double a1, a2;
    if (Level > 0.5f) {
        const float s = static_cast<float>((Level - 0.5) * 100 / 0.5);
        const double a = SafeAsin(s / 100.0);
        a1 = a - kPi;
        a2 = -a;
    } else if (Level < 0.5f) {
        const float s = static_cast<float>(100 - Level * 200.0);
        a2 = SafeAsin(s / 100.0);
        a1 = kPi - a2;
    } else {
        a1 = -kPi;
        a2 = 0;
    }
    if (Turn) {
        a1 -= kHalfPi;
        a2 -= kHalfPi;
    }
    A1 = static_cast<float>(a1);
    A2 = static_cast<float>(a2);
}

void TDraw2D::CurvePoints(const TKVTBase& From, const TKVTBase& To, uint16_t FromAnchor,
                          uint16_t ToAnchor, TKVTBase& P1, TKVTBase& P2) {
    const auto in = [](uint16_t v, std::initializer_list<uint16_t> set) {
        return std::find(set.begin(), set.end(), v) != set.end();
    };
    const auto range = [](uint16_t v, uint16_t lo, uint16_t hi) { return lo <= v && v <= hi; };

    const bool vertical =
        (in(FromAnchor, {0, 5, 6, 7, 8, 9}) && in(ToAnchor, {0, 1, 13, 14, 15, 16})) ||
        (in(FromAnchor, {1, 13, 14, 15, 16}) && range(ToAnchor, 5, 9)) || FromAnchor > 50 ||
        ToAnchor > 50;
    if (vertical) {
        P1 = {Clamp64(From.X + Diff(To.X, From.X) / 2), From.Y};
        P2 = {P1.X, To.Y};
        return;
    }
    const bool horizontal = (range(FromAnchor, 0, 5) && range(ToAnchor, 9, 13)) ||
                            (range(FromAnchor, 9, 13) && range(ToAnchor, 0, 5));
    if (horizontal) {
        P1 = {From.X, Clamp64(From.Y + Diff(To.Y, From.Y) / 2)};
        P2 = {To.X, P1.Y};
    }
}

TSlotPolygon TDraw2D::CalculateSlotPolygon(double X1, double Y1, double X2, double Y2,
                                           double Width) {
    const double L = HypotD(X1, Y1, X2, Y2), h = Width / 2;
    if (L == 0) {
        return {TPoint2D(X1 - h, Y1 - h), TPoint2D(X1 + h, Y1 - h), TPoint2D(X1 + h, Y1 + h),
                TPoint2D(X1 - h, Y1 + h)};
    }
    const double ux = (X2 - X1) / L, uy = (Y2 - Y1) / L;
    const double ox = -uy * h, oy = ux * h;
    return {TPoint2D(X1 + ox, Y1 + oy), TPoint2D(X2 + ox, Y2 + oy), TPoint2D(X2 - ox, Y2 - oy),
            TPoint2D(X1 - ox, Y1 - oy)};
}

std::vector<TKVTPto> TDraw2D::PoligonParalel(std::span<const TKVTPto> Pts, int64_t Dist,
                                             bool Opposite) {
    const size_t n = Pts.size();
    std::vector<TKVTPto> out(Pts.begin(), Pts.end());
    const double d = Opposite ? -static_cast<double>(Dist) : static_cast<double>(Dist);
    struct Edge {
        double ex = 0, ey = 0, L = 0;
    };
    const auto edgeFrom = [&](size_t i) {
        const TKVTPto& a = Pts[i];
        const TKVTPto& b = Pts[(i + 1) % n];
        Edge e{ToDouble(Diff(b.bX, a.bX)), ToDouble(Diff(b.bY, a.bY))};
        e.L = std::sqrt(e.ex * e.ex + e.ey * e.ey);
        return e;
    };
    // The normal of the outgoing edge. A repeated vertex has no edge of its own and moves with
    // the next vertex that has one; a polygon collapsed to one point stays put. Walking the ring
    // backwards from a vertex that has an edge hands every vertex the nearest edge ahead of it
    // in one pass, however long a run of repeated vertices is.
    size_t start = 0;
    Edge next;
    for (; start < n; ++start) {
        next = edgeFrom(start);
        if (next.L != 0) break;
    }
    if (start == n) return out;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + n - k) % n;
        const Edge e = edgeFrom(i);
        if (e.L != 0) next = e;
        out[i].bX = Round(static_cast<double>(Pts[i].bX) + d * (-next.ey / next.L));
        out[i].bY = Round(static_cast<double>(Pts[i].bY) + d * (next.ex / next.L));
    }
    return out;
}

} // namespace kvt
