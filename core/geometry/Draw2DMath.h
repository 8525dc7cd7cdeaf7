#pragma once

// Arithmetic shared by the TDraw2D sources; not part of the toolkit's interface.
//
// Base values are Int64, so a difference of two coordinates needs 65 bits and a product of two
// differences about 130. Integer intermediates are therefore formed in 128 bits, where they are
// exact for every coordinate a drawing can hold, and only then converted or clamped. Within the
// range where the plain Int64 forms do not overflow the results are identical to them.

#include "core/rtl/Rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace kvt::geom {

using Wide = __int128;

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2.0;

inline Wide Diff(int64_t a, int64_t b) {
    return Wide(a) - Wide(b);
}

// Clamps into [-INT64_MAX, INT64_MAX]: symmetric, so that products of two clamped values and
// sums of two such products still fit 128 bits.
inline int64_t Clamp64(Wide v) {
    constexpr int64_t hi = std::numeric_limits<int64_t>::max();
    if (v > hi) return hi;
    if (v < -hi) return -hi;
    return static_cast<int64_t>(v);
}

inline int32_t Clamp32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

inline double ToDouble(Wide v) {
    return static_cast<double>(v);
}

// dx^2 + dy^2 formed exactly, then converted once (as the Int64 sum would be where it does not
// overflow); beyond 2^62 per component the squares are formed in double.
inline double SumSquares(Wide dx, Wide dy) {
    constexpr Wide lim = Wide(1) << 62;
    if (dx > -lim && dx < lim && dy > -lim && dy < lim) return ToDouble(dx * dx + dy * dy);
    const double x = ToDouble(dx), y = ToDouble(dy);
    return x * x + y * y;
}

// |f|^2 - R^2 of the line-against-circle quadratics (f the offset of a point from the centre):
// formed exactly and converted once, as the Int64 form is where it does not overflow.
inline double CircleC(Wide fx, Wide fy, int64_t R) {
    constexpr Wide lim = Wide(1) << 62;
    if (fx > -lim && fx < lim && fy > -lim && fy < lim && R > -lim && R < lim)
        return ToDouble(fx * fx + fy * fy - Wide(R) * R);
    const double x = ToDouble(fx), y = ToDouble(fy), r = static_cast<double>(R);
    return x * x + y * y - r * r;
}

// b^2 - 4ac of the line-against-circle quadratic (a = |d|^2, b = 2 d.f, c = |f|^2 - R^2, d the
// line's direction, f its first point's offset from the centre), as 4 (R^2 |d|^2 - (d x f)^2).
// Both products are formed exactly in 256 bits, so an exact tangent gives exactly 0 and a line
// one unit off gives the right sign, however far from the origin; the difference is converted
// once. Beyond 2^62 per component the plain double form is used.
inline double CircleDiscriminant(Wide dx, Wide dy, Wide fx, Wide fy, int64_t R) {
    const double x = ToDouble(dx), y = ToDouble(dy), u = ToDouble(fx), v = ToDouble(fy);
    const double b = 2 * (x * u + y * v), a = x * x + y * y, c = CircleC(fx, fy, R);
    const double approx = b * b - 4 * a * c;
    // Its rounding errors stay far below 1e-8 of this scale: beyond it the double form has the
    // right sign and digits enough, and costs nothing more.
    const double scale = 4 * a * (u * u + v * v + std::fabs(c));
    if (std::fabs(approx) > 1e-8 * scale) return approx;
    constexpr Wide lim = Wide(1) << 62;
    const auto small = [](Wide w) { return w > -lim && w < lim; };
    if (!(small(dx) && small(dy) && small(fx) && small(fy) && small(R))) return approx;
    using U = unsigned __int128;
    struct U256 {
        U hi, lo;
    };
    const auto mul = [](U a, U b) {
        constexpr U m = ~uint64_t(0);
        const U a0 = a & m, a1 = a >> 64, b0 = b & m, b1 = b >> 64;
        const U p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const U mid = (p00 >> 64) + (p01 & m) + (p10 & m);
        return U256{p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64), (p00 & m) | (mid << 64)};
    };
    const Wide cross = dx * fy - dy * fx; // below 2^125
    const U k = U(cross < 0 ? -cross : cross);
    const U256 plus = mul(U(Wide(R) * R), U(dx * dx + dy * dy)), minus = mul(k, k);
    const bool negative = plus.hi < minus.hi || (plus.hi == minus.hi && plus.lo < minus.lo);
    const U256& big = negative ? minus : plus;
    const U256& small2 = negative ? plus : minus;
    const U lo = big.lo - small2.lo;
    const U hi = big.hi - small2.hi - (big.lo < small2.lo ? 1 : 0);
    const double diff = static_cast<double>(hi) * 0x1p128 + static_cast<double>(lo);
    return 4 * (negative ? -diff : diff);
}

inline double Hypot(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
    return std::sqrt(SumSquares(Diff(X2, X1), Diff(Y2, Y1)));
}

// Distance of an Int64 point from a double point.
inline double HypotD(double X1, double Y1, double X2, double Y2) {
    const double dx = X2 - X1, dy = Y2 - Y1;
    return std::sqrt(dx * dx + dy * dy);
}

// v lies between a and b, bounds included, in either order.
template <typename T> inline bool Between(T v, T a, T b) {
    return a <= b ? (a <= v && v <= b) : (b <= v && v <= a);
}

// One term of an ellipse test, (d / r)^2. A zero radius flattens the ellipse to a segment: the
// term is 0 on its axis and infinite elsewhere (instead of 0/0).
inline double EllipseTerm(double d, double r) {
    if (r == 0) return d == 0 ? 0.0 : std::numeric_limits<double>::infinity();
    const double q = d / r;
    return q * q;
}

// Into [0, 2pi) by one step of 2pi (the angles given come from ArcTan2 or lie close to it).
inline double Wrap2Pi(double a) {
    if (a < 0) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    return a;
}

} // namespace kvt::geom
