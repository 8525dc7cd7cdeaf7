#include "core/foundation/Placement.h"

#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>

namespace kvt {

namespace {

// Integer forms wrap around instead of overflowing, as the coordinate records do; absurd
// values from a file give absurd places, never undefined behaviour.
template <class T> constexpr T Add(T a, T b) {
    if constexpr (std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
    } else {
        return a + b;
    }
}
template <class T> constexpr T Sub(T a, T b) {
    if constexpr (std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
    } else {
        return a - b;
    }
}
template <class T> constexpr T Neg(T a) {
    return Sub(T{0}, a);
}
// Exact for Single, truncated toward zero for the integers.
template <class T> constexpr T Half(T v) {
    return v / 2;
}

// hA·W and (1 - hA)·W; vA·H and (1 - vA)·H.
template <class T> T Part(TKVTHorzAlign h, T w) {
    switch (h) {
    case haCenter: return Half(w);
    case haRight: return w;
    default: return T{0};
    }
}
template <class T> T Rest(TKVTHorzAlign h, T w) {
    switch (h) {
    case haLeft: return w;
    case haCenter: return Half(w);
    default: return T{0};
    }
}
template <class T> T Part(TKVTVertAlign v, T h) {
    switch (v) {
    case vaCenter: return Half(h);
    case vaBottom: return h;
    default: return T{0};
    }
}
template <class T> T Rest(TKVTVertAlign v, T h) {
    switch (v) {
    case vaTop: return h;
    case vaCenter: return Half(h);
    default: return T{0};
    }
}

// The right-angle rotation of an offset (screen Y downwards); false for an angle outside
// TKVTAngle, which leaves the outputs alone.
template <class T> bool Rotate(TKVTAngle angle, T dx, T dy, T& rx, T& ry) {
    switch (angle) {
    case ag0: rx = dx; ry = dy; return true;
    case ag90: rx = dy; ry = Neg(dx); return true;
    case ag180: rx = Neg(dx); ry = Neg(dy); return true;
    case ag270: rx = Neg(dy); ry = dx; return true;
    }
    return false;
}

template <class R> void Normalise(R& r) {
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
}

template <class R> void AdjustRectT(R& r, TKVTHorzAlign horz, TKVTVertAlign vert,
                                    TKVTAngle angle) {
    using T = decltype(r.Left);
    Normalise(r);
    const T W = Sub(r.Right, r.Left), H = Sub(r.Bottom, r.Top);
    T left = r.Left, top = r.Top, w = W, h = H;
    if (horz == haJustify) {
        if (angle != ag0) return;
        top = Sub(top, Part(vert, H));
    } else {
        switch (angle) {
        case ag0:
            left = Sub(left, Part(horz, W));
            top = Sub(top, Part(vert, H));
            break;
        case ag90:
            left = Sub(left, Part(vert, H));
            top = Sub(top, Rest(horz, W));
            std::swap(w, h);
            break;
        case ag180:
            left = Sub(left, Rest(horz, W));
            top = Sub(top, Rest(vert, H));
            break;
        case ag270:
            left = Sub(left, Rest(vert, H));
            top = Sub(top, Part(horz, W));
            std::swap(w, h);
            break;
        default: return;
        }
    }
    r.Left = left;
    r.Top = top;
    r.Right = Add(left, w);
    r.Bottom = Add(top, h);
}

template <class T>
void TxtPosT(T& outX, T& outY, T X, T Y, T padX, T padY, T W, T H, TKVTHorzAlign horz,
             TKVTVertAlign vert, TKVTAngle angle) {
    T dy{};
    switch (vert) {
    case vaTop: dy = padY; break;
    case vaCenter: dy = Neg(Half(H)); break;
    case vaBottom: dy = Neg(Add(padY, H)); break;
    default: return;
    }
    T dx{};
    switch (horz) {
    case haLeft: dx = padX; break;
    case haCenter: dx = Neg(Half(W)); break;
    case haRight: dx = Neg(Add(padX, W)); break;
    case haJustify:
        if (angle == ag0) outY = Add(Y, dy);
        return;
    default: return;
    }
    T rx{}, ry{};
    if (!Rotate(angle, dx, dy, rx, ry)) return;
    outX = Add(X, rx);
    outY = Add(Y, ry);
}

template <class T>
void NutriTxtPosT(T& outX, T& outY, T X, T Y, T W, T H, TKVTAngle angle, TKVTNutriType style) {
    // Corners in the order top-left, bottom-left, bottom-right, top-right: style 2 starts one
    // corner further on.
    const T xs[4] = {X, X, Add(X, W), Add(X, W)};
    const T ys[4] = {Y, Add(Y, H), Add(Y, H), Y};
    if (angle > ag270 || style > ntStyle2) return;
    const int corner = (static_cast<int>(angle) + (style == ntStyle2 ? 1 : 0)) % 4;
    outX = xs[corner];
    outY = ys[corner];
}

// Round of a double into an Int64 coordinate.
int64_t R(double v) {
    return Round(v);
}

constexpr float kMinusHalfPi = static_cast<float>(-std::numbers::pi / 2);

} // namespace

void AdjustRect(TKVTRect& rect, TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle) {
    AdjustRectT(rect, horz, vert, angle);
}

void AdjustRect(TRectF& rect, TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle) {
    AdjustRectT(rect, horz, vert, angle);
}

void AdjustRectPos(TRectF& rect, float padX, float padY, TKVTHorzAlign horz, TKVTVertAlign vert,
                   TKVTAngle angle, float& offX, float& offY) {
    Normalise(rect);
    if (horz == haJustify) {
        offX = 0;
        offY = 0;
        return;
    }
    const float W = rect.Width();
    AdjustRectT(rect, horz, vert, angle);
    const float p = std::max(padX, 0.0f), q = std::max(padY, 0.0f);
    const float dx = p - Part(horz, W);
    const float dy = vert == vaTop ? q : (vert == vaBottom ? -q : 0.0f);
    Rotate(angle, dx, dy, offX, offY);
}

void AdjustPos(float p, float q, TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle,
               float& offX, float& offY) {
    if (horz == haJustify && (angle == ag90 || angle == ag270)) {
        offX = 0;
        offY = 0;
        return;
    }
    const float dx = horz == haLeft ? p : (horz == haRight ? -p : 0.0f);
    const float dy = vert == vaTop ? q : (vert == vaBottom ? -q : 0.0f);
    Rotate(angle, dx, dy, offX, offY);
}

void DrawTxtPos(float& outX, float& outY, float X, float Y, float padX, float padY, float W,
                float H, TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle) {
    TxtPosT(outX, outY, X, Y, padX, padY, W, H, horz, vert, angle);
}

void PrintTxtPos(int32_t& outX, int32_t& outY, int32_t X, int32_t Y, int32_t padX, int32_t padY,
                 int32_t W, int32_t H, TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle) {
    TxtPosT(outX, outY, X, Y, padX, padY, W, H, horz, vert, angle);
}

void DrawPos(float& outX, float& outY, float X, float Y, float padX, float padY, float W, float H,
             TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle) {
    const bool justify = horz == haJustify;
    const float hW = justify ? 0.0f : Part(horz, W), hH = justify ? 0.0f : Part(horz, H);
    const float vW = Part(vert, W), vH = Part(vert, H);
    // With haJustify only the output that carries the vertical term is set.
    switch (angle) {
    case ag0:
        if (!justify) outX = X + padX - hW;
        outY = Y + padY - vH;
        break;
    case ag90:
        outX = X + padY - vW;
        if (!justify) outY = Y - padX + hH;
        break;
    case ag180:
        if (!justify) outX = X - padX + hW;
        outY = Y - padY + vH;
        break;
    case ag270:
        outX = X - padY + vW;
        if (!justify) outY = Y + padX - hH;
        break;
    }
}

void DrawPolyPos(float& x, float& y, float padX, float padY, float W, TKVTHorzAlign horz,
                 TKVTAngle angle) {
    const float p = std::max(padX, 0.0f), q = std::max(padY, 0.0f);
    float dx = 0;
    switch (horz) {
    case haLeft: dx = p; break;
    case haCenter: dx = -W / 2; break;
    case haRight: dx = -(p + W); break;
    default: return;
    }
    float rx = 0, ry = 0;
    if (!Rotate(angle, dx, q, rx, ry)) return;
    x += rx;
    y += ry;
}

// ---------------------------------------------------------------------------------------------
// Text on a line.

void PosBaseLinesText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t fontHeight,
                      int64_t textWidth, int64_t ascent, int64_t descent, int16_t pos,
                      int64_t& g1x, int64_t& g1y, int64_t& g2x, int64_t& g2y, int64_t& tx,
                      int64_t& ty, int64_t& bx, int64_t& by, float& angle) {
    if (pos < 0 || pos > 5) return;
    const double cx = (static_cast<double>(x1) + static_cast<double>(x2)) / 2;
    const double cy = (static_cast<double>(y1) + static_cast<double>(y2)) / 2;
    const double hw = static_cast<double>(textWidth) / 2;
    const double hf = static_cast<double>(fontHeight) / 2;
    const int64_t th = i64::Add(ascent, descent);
    const int64_t midX = i64::Add(x1, x2) / 2, midY = i64::Add(y1, y2) / 2;
    const int64_t tw2 = textWidth / 2, th2 = th / 2;
    auto noGap = [&] { g1x = g1y = g2x = g2y = 0; };
    // A gap from a to b, g1 at the end nearer (x1, y1).
    auto gap = [&](int64_t ax, int64_t ay, int64_t bx_, int64_t by_, bool reversed) {
        if (reversed) {
            std::swap(ax, bx_);
            std::swap(ay, by_);
        }
        g1x = ax;
        g1y = ay;
        g2x = bx_;
        g2y = by_;
    };

    if (y1 == y2) {
        const int64_t y = y1;
        angle = 0;
        switch (pos) {
        case 0:
        case 1:
            noGap();
            tx = R(cx - hw);
            ty = pos == 0 ? i64::Sub(y, descent) : i64::Add(y, ascent);
            bx = i64::Sub(midX, tw2);
            by = pos == 0 ? i64::Sub(y, th) : y;
            break;
        case 5:
            gap(R(cx - hf), y1, R(cx + hf), y1, x1 > x2);
            angle = kMinusHalfPi;
            tx = i64::Sub(i64::Add(R(cx - hf), ascent), descent);
            ty = i64::Add(y, tw2);
            bx = i64::Sub(midX, th2);
            by = i64::Add(y, tw2);
            break;
        default:
            gap(R(cx - hw), y1, R(cx + hw), y1, x1 > x2);
            tx = R(cx - hw);
            ty = i64::Add(y, descent);
            bx = i64::Sub(midX, tw2);
            by = i64::Sub(y, th2);
            break;
        }
        return;
    }

    if (x1 == x2) {
        const int64_t x = x1;
        angle = kMinusHalfPi;
        switch (pos) {
        case 0:
        case 1:
            noGap();
            tx = pos == 0 ? i64::Sub(x, descent) : i64::Add(x, ascent);
            ty = R(cy + hw);
            bx = pos == 0 ? i64::Sub(x, th) : x;
            by = i64::Add(midY, tw2);
            break;
        case 4:
            gap(x1, R(cy - hf), x1, R(cy + hf), y1 > y2);
            angle = 0;
            tx = R(static_cast<double>(x) - hw);
            ty = i64::Sub(i64::Add(R(cy - hf), ascent), descent);
            bx = i64::Sub(x, tw2);
            by = i64::Sub(midY, th2);
            break;
        default:
            gap(x1, R(cy - hw), x1, R(cy + hw), y1 > y2);
            tx = i64::Add(x, descent);
            ty = R(cy + hw);
            bx = i64::Sub(x, th2);
            by = i64::Add(midY, tw2);
            break;
        }
        return;
    }

    const double dx = static_cast<double>(x2) - static_cast<double>(x1);
    const double dy = static_cast<double>(y2) - static_cast<double>(y1);
    if (pos <= 3) {
        const double theta = std::atan(dy / dx);
        const double s = std::sin(theta), c = std::cos(theta);
        const double px = cx - hw * c, py = cy - hw * s;
        gap(R(px), R(py), R(cx + hw * c), R(cy + hw * s), x1 > x2);
        angle = static_cast<float>(theta);
        const double a = static_cast<double>(ascent), d = static_cast<double>(descent);
        const double t = static_cast<double>(th);
        switch (pos) {
        case 0:
            bx = i64::Add(R(px), R(t * s));
            by = i64::Sub(R(py), R(t * c));
            tx = R(px + d * s);
            ty = R(py - d * c);
            break;
        case 1:
            bx = R(px);
            by = R(py);
            tx = R(px - a * s);
            ty = R(py + a * c);
            break;
        default: {
            bx = i64::Add(R(px), R((t / 2) * s));
            by = i64::Sub(R(py), R((t / 2) * c));
            const double m = a - t / 2;
            tx = R(px - m * s);
            ty = R(py + m * c);
            break;
        }
        }
        return;
    }

    // pos 4 (horizontal text) and 5 (vertical text) over an oblique line: the gap is where the
    // line crosses the text box.
    double left, right, top, bottom;
    if (pos == 4) {
        angle = 0;
        tx = R(cx - hw);
        ty = i64::Sub(i64::Add(R(cy - hf), ascent), descent);
        bx = i64::Sub(midX, tw2);
        by = i64::Sub(midY, th2);
        left = cx - hw, right = cx + hw, top = cy - hf, bottom = cy + hf;
    } else {
        angle = kMinusHalfPi;
        tx = i64::Sub(i64::Add(R(cx - hf), ascent), descent);
        ty = R(cy + hw);
        bx = i64::Sub(midX, th2);
        by = i64::Add(midY, tw2);
        left = cx - hf, right = cx + hf, top = cy - hw, bottom = cy + hw;
    }
    const double slope = dy / dx;
    const double fx1 = static_cast<double>(x1), fy1 = static_cast<double>(y1);
    auto yAt = [&](double x) { return fy1 + (x - fx1) * slope; };
    auto xAt = [&](double y) { return fx1 + (y - fy1) / slope; };
    if (const double y = yAt(left); y >= top && y <= bottom) g2x = R(left), g2y = R(y);
    if (const double y = yAt(right); y >= top && y <= bottom) g1x = R(right), g1y = R(y);
    if (const double x = xAt(top); x >= left && x <= right) g2x = R(x), g2y = R(top);
    if (const double x = xAt(bottom); x >= left && x <= right) g1x = R(x), g1y = R(bottom);
    if (Distance(x1, y1, g1x, g1y) > Distance(x1, y1, g2x, g2y)) {
        std::swap(g1x, g2x);
        std::swap(g1y, g2y);
    }
}

void PosBaseText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t fontHeight,
                 int32_t textWidth, int16_t pos, int64_t& left, int64_t& right, int64_t& top,
                 int64_t& bottom) {
    if (pos < 0 || pos > 5) return;
    const double cx = (static_cast<double>(x1) + static_cast<double>(x2)) / 2;
    const double cy = (static_cast<double>(y1) + static_cast<double>(y2)) / 2;
    const double hw = textWidth / 2.0, hf = fontHeight / 2.0;
    const int64_t fh = fontHeight, fh2 = fontHeight / 2, tw2 = textWidth / 2;
    if (y1 == y2) {
        const int64_t y = y1;
        if (pos == 5) {
            left = R(cx - hf);
            right = R(cx + hf);
            top = i64::Sub(y, tw2);
            bottom = i64::Add(y, tw2);
            return;
        }
        left = R(cx - hw);
        right = R(cx + hw);
        switch (pos) {
        case 0:
        case 4: top = i64::Sub(y, fh), bottom = y; break;
        case 1: top = y, bottom = i64::Add(y, fh); break;
        default: top = i64::Sub(y, fh2), bottom = i64::Add(y, fh2); break;
        }
    } else if (x1 == x2) {
        const int64_t x = x1;
        if (pos == 4) {
            top = R(cy - hf);
            bottom = R(cy + hf);
            left = i64::Sub(x, tw2);
            right = i64::Add(x, tw2);
            return;
        }
        top = R(cy - hw);
        bottom = R(cy + hw);
        switch (pos) {
        case 0: left = i64::Sub(x, fh), right = x; break;
        case 1: left = x, right = i64::Add(x, fh); break;
        default: left = i64::Sub(x, fh2), right = i64::Add(x, fh2); break;
        }
    }
}

void PosText(float x1, float y1, float x2, float y2, float ascent, float descent, float textWidth,
             int16_t pos, float& tx, float& ty, float& g1x, float& g1y, float& g2x, float& g2y,
             float& angle) {
    const double a = ascent, d = descent;
    const double cx = (static_cast<double>(x1) + x2) / 2, cy = (static_cast<double>(y1) + y2) / 2;
    const double hw = static_cast<double>(textWidth) / 2;
    // The offset of the text's baseline from the line by pos; false when pos sets none.
    auto across = [&](double& off) {
        switch (pos) {
        case 0: off = -d; return true;
        case 1: off = a; return true;
        case 2:
        case 3: off = -(a + d) / 2 + a; return true;
        default: return false;
        }
    };
    auto setGap = [&](double ax, double ay, double bx, double by, bool reversed) {
        if (reversed) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        g1x = static_cast<float>(ax);
        g1y = static_cast<float>(ay);
        g2x = static_cast<float>(bx);
        g2y = static_cast<float>(by);
    };
    double off = 0;
    if (y1 == y2) {
        tx = static_cast<float>(cx - hw);
        setGap(cx - hw, y1, cx + hw, y1, x1 > x2);
        angle = 0;
        if (across(off)) ty = static_cast<float>(y1 + off);
        return;
    }
    if (x1 == x2) {
        ty = static_cast<float>(cy + hw);
        setGap(x1, cy - hw, x1, cy + hw, y1 > y2);
        angle = kMinusHalfPi;
        if (across(off)) tx = static_cast<float>(x1 + off);
        return;
    }
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    const double theta = std::atan(dy / dx);
    const double s = std::sin(theta), c = std::cos(theta);
    const double px = cx - hw * c, py = cy - hw * s;
    setGap(px, py, cx + hw * c, cy + hw * s, x1 > x2);
    angle = static_cast<float>(theta);
    double mx = 0, my = 0;
    switch (pos) {
    case 0: mx = -std::fabs(d * s), my = -std::fabs(d * c); break;
    case 1: mx = std::fabs(a * s), my = std::fabs(a * c); break;
    case 2:
    case 3: {
        const double m = a - (a + d) / 2;
        mx = std::fabs(m * s), my = std::fabs(m * c);
        break;
    }
    default: break;
    }
    if (dy / dx >= 0) mx = -mx;
    tx = static_cast<float>(px + mx);
    ty = static_cast<float>(py + my);
}

void PosPrintText(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t textWidth,
                  int32_t textHeight, int16_t pos, int32_t& tx, int32_t& ty) {
    // Sums in Int64, narrowed back with wrap-around.
    const int64_t midX = (int64_t{x1} + x2) / 2, midY = (int64_t{y1} + y2) / 2;
    const int64_t tw2 = textWidth / 2, th = textHeight, th2 = textHeight / 2;
    auto i32 = [](int64_t v) { return static_cast<int32_t>(v); };
    if (y1 == y2) {
        tx = i32(midX - tw2);
        switch (pos) {
        case 0: ty = i32(y1 - th); break;
        case 1: ty = y1; break;
        case 2:
        case 3: ty = i32(y1 - th2); break;
        default: break;
        }
        return;
    }
    if (x1 == x2) {
        ty = i32(midY + tw2);
        switch (pos) {
        case 0: tx = i32(x1 - th); break;
        case 1: tx = x1; break;
        case 2:
        case 3: tx = i32(x1 - th2); break;
        default: break;
        }
        return;
    }
    const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
    const double theta = static_cast<float>(std::atan(static_cast<double>(dy) / dx));
    const double s = std::sin(theta), c = std::cos(theta);
    int64_t x = midX - Round(static_cast<double>(tw2) * c);
    int64_t y = midY - Round(static_cast<double>(tw2) * s);
    int64_t k = -1;
    if (pos == 0) k = th;
    if (pos == 2 || pos == 3) k = th2;
    if (k >= 0) {
        const int64_t mx = std::llabs(Round(static_cast<double>(k) * s));
        const bool rising = (dx > 0) == (dy > 0);
        x += rising ? mx : -mx;
        y -= std::llabs(Round(static_cast<double>(k) * c));
    }
    tx = i32(x);
    ty = i32(y);
}

// ---------------------------------------------------------------------------------------------
// Nutri-Score.

void NutriTxtPos(float& outX, float& outY, float X, float Y, float W, float H, TKVTAngle angle,
                 TKVTNutriType style) {
    NutriTxtPosT(outX, outY, X, Y, W, H, angle, style);
}

void NutriPrintTxtPos(int32_t& outX, int32_t& outY, int32_t X, int32_t Y, int32_t W, int32_t H,
                      TKVTAngle angle, TKVTNutriType style) {
    NutriTxtPosT(outX, outY, X, Y, W, H, angle, style);
}

namespace {
// The row runs along the box's width for style 1 at 0 and 180 degrees and for style 2 at 90
// and 270 degrees. Returns the layout's row of the ScoreRect table, 0 to 3: style 2 is style 1
// turned one step further.
int ScoreRow(TKVTAngle angle, TKVTNutriType style) {
    return (static_cast<int>(angle) + (style == ntStyle2 ? 3 : 0)) % 4;
}
} // namespace

float SizeScore(const TRectF& box, float gap, TKVTAngle angle, TKVTNutriType style) {
    const int row = ScoreRow(angle, style);
    const float L = (row == 0 || row == 2) ? box.Width() : box.Height();
    return L - 4 * gap;
}

void ScoreRect(const TRectF& box, TRectF& square, float& size, TKVTAngle angle,
               TKVTNutriType style) {
    if (angle > ag270 || style > ntStyle2) return;
    const int row = ScoreRow(angle, style);
    const float W = box.Width(), H = box.Height();
    const float across = (row == 0 || row == 2) ? H : W;
    const bool fits = across > size;
    if (!fits) size = across;
    float left = 0, top = 0;
    switch (row) {
    case 0:
        left = fits ? box.Left : box.Left + (W - 5 * size) / 2;
        top = fits ? box.Top + (H - size) / 2 : box.Top;
        break;
    case 1:
        left = fits ? box.Left + (W - size) / 2 : box.Left;
        top = fits ? box.Bottom - size : box.Bottom - size - (H - 5 * size) / 2;
        break;
    case 2:
        left = fits ? box.Right - size : box.Right - size - (W - 5 * size) / 2;
        top = fits ? box.Top + (H - size) / 2 : box.Top;
        break;
    default:
        left = fits ? box.Left + (W - size) / 2 : box.Left;
        top = fits ? box.Top : box.Top + (H - 5 * size) / 2;
        break;
    }
    square = {left, top, left + size, top + size};
}

void OffsetScoreRect(TRectF& square, float step, TKVTAngle angle, TKVTNutriType style,
                     bool reverse) {
    if (angle > ag270 || style > ntStyle2) return;
    const float s = reverse ? -step : step;
    float dx = 0, dy = 0;
    switch (ScoreRow(angle, style)) {
    case 0: dx = s; break;
    case 1: dy = -s; break;
    case 2: dx = -s; break;
    default: dy = s; break;
    }
    square.Left += dx;
    square.Right += dx;
    square.Top += dy;
    square.Bottom += dy;
}

void AdjustNutriTitle(TRectF& box, TKVTAngle angle, TKVTNutriType style) {
    if (angle > ag270 || style > ntStyle2) return;
    const float W = box.Width(), H = box.Height();
    // Here style 2 is style 1 turned one step the other way.
    switch ((static_cast<int>(angle) + (style == ntStyle2 ? 1 : 0)) % 4) {
    case 0: box.Top += H / 3; break;
    case 1: box.Left += W / 3; break;
    case 2: box.Bottom = box.Top + 2 * H / 3; break;
    default: box.Right = box.Left + 2 * W / 3; break;
    }
}

} // namespace kvt
