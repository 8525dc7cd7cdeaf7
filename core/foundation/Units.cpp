#include "core/foundation/Units.h"

#include "core/rtl/Exception.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvt {

namespace {

// |a - b| without overflow.
uint64_t Distance1D(int64_t a, int64_t b) {
    return a >= b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                  : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}

int64_t ClampToInt64(uint64_t v) {
    return v > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(v);
}

} // namespace

float GetBaseValue(int64_t v) {
    return static_cast<float>(static_cast<double>(v) / 1000.0);
}

int64_t SetBaseValue(float mm) {
    return Round(static_cast<double>(mm) * 1000.0);
}

float GetValue(int64_t v, TKVTUnits unit) {
    return static_cast<float>(static_cast<double>(v) / static_cast<double>(UnitFactor(unit)));
}

int64_t SetValue(float x, TKVTUnits unit) {
    return Round(static_cast<double>(x) * static_cast<double>(UnitFactor(unit)));
}

QString SymUnit(TKVTUnits unit, bool shortMode) {
    switch (unit) {
    case unINCH: return QStringLiteral("inch");
    case unCM: return QStringLiteral("cm");
    case unDM: return shortMode ? QStringLiteral("mm") : QStringLiteral("dm");
    case unM: return shortMode ? QStringLiteral("mm") : QStringLiteral("m");
    case unFt: return shortMode ? QStringLiteral("mm") : QStringLiteral("ft");
    case unYd: return shortMode ? QStringLiteral("mm") : QStringLiteral("yd");
    case unMM: break;
    }
    return QStringLiteral("mm");
}

int32_t ScalePos(int32_t v, int32_t dpi) {
    if (dpi == 96) return v;
    return ClampInt32(Round(static_cast<double>(v) * dpi / 96.0));
}

float ScalePos(float v, int32_t dpi) {
    if (dpi == 96) return v;
    return static_cast<float>(static_cast<double>(v) * dpi / 96.0);
}

int32_t RevScalePos(int32_t v, int32_t dpi) {
    if (dpi == 96 || dpi <= 0) return v;
    return ClampInt32(Round(static_cast<double>(v) * 96.0 / dpi));
}

float DegAngle(TKVTAngle angle) {
    switch (angle) {
    case ag0: return 0.0f;
    case ag90: return -90.0f;
    case ag180: return -180.0f;
    case ag270: return -270.0f;
    }
    return 0.0f;
}

float PrintAngle(TKVTAngle angle) {
    switch (angle) {
    case ag0: return 0.0f;
    case ag90: return static_cast<float>(-std::numbers::pi / 2);
    case ag180: return static_cast<float>(-std::numbers::pi);
    case ag270: return static_cast<float>(-3 * std::numbers::pi / 2);
    }
    return 0.0f;
}

int64_t AdjustGrid(int64_t v, int64_t step) {
    if (step == 0) return v;
    // In 128 bits: INT64_MIN / -1 and step * (q + 1) cannot overflow there.
    const __int128 q = static_cast<__int128>(v) / step;
    const __int128 r = static_cast<__int128>(v) % step;
    const __int128 res = r > step / 2 ? step * (q + 1) : step * q;
    if (res > INT64_MAX) return INT64_MAX;
    if (res < INT64_MIN) return INT64_MIN;
    return static_cast<int64_t>(res);
}

int64_t AdjustGrid(int64_t v, int64_t step, bool up) {
    if (step == 0) return v < 0 ? 0 : v;
    __int128 q = static_cast<__int128>(v) / step;
    const __int128 r = static_cast<__int128>(v) % step;
    if (up)
        ++q;
    else if (r == 0)
        --q;
    if (q < 0) q = 0;
    const __int128 res = step * q;
    if (res > INT64_MAX) return INT64_MAX;
    if (res < INT64_MIN) return INT64_MIN;
    return static_cast<int64_t>(res);
}

int64_t Distance(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const uint64_t dx = Distance1D(x1, x2);
    const uint64_t dy = Distance1D(y1, y2);
    if (dx == 0) return ClampToInt64(dy);
    if (dy == 0) return ClampToInt64(dx);
    // Below 2^31 on both axes the sum of squares fits Int64 exactly; beyond, work in long
    // double rather than overflow.
    constexpr uint64_t kExact = uint64_t{1} << 31;
    if (dx < kExact && dy < kExact) {
        const int64_t sum = static_cast<int64_t>(dx * dx + dy * dy);
        return Round(std::sqrt(static_cast<double>(sum)));
    }
    const long double d = std::hypot(static_cast<long double>(dx), static_cast<long double>(dy));
    return Round(static_cast<double>(d));
}

float Distance(float x1, float y1, float x2, float y2) {
    if (x1 == x2 && y1 == y2) return 0.0f;
    if (x1 == x2) return std::fabs(y2 - y1);
    if (y1 == y2) return std::fabs(x2 - x1);
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    return static_cast<float>(Round(std::sqrt(dx * dx + dy * dy)));
}

bool ValInRange(int64_t v, int64_t a, int64_t b) {
    return a <= b ? (v >= a && v <= b) : (v >= b && v <= a);
}

bool SamePoint(float a, float b) {
    return std::fabs(static_cast<double>(b) - a) < 0.0001;
}

double Median(std::vector<double>& values) {
    if (values.empty()) return 0.0;
    // NaN compares unordered with everything; keep them after the numbers so the order stays
    // a strict weak ordering.
    std::sort(values.begin(), values.end(), [](double a, double b) {
        if (std::isnan(a)) return false;
        if (std::isnan(b)) return true;
        return a < b;
    });
    const size_t n = values.size();
    if (n % 2 == 1) return values[n / 2];
    return (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

uint32_t StrToCardinal(const QString& s) {
    // Plain decimal digits after an optional plus sign; QString::toULongLong alone would also
    // take blanks and a minus sign.
    const QString digits = s.startsWith(u'+') ? s.mid(1) : s;
    bool ok = !digits.isEmpty();
    for (QChar c : digits)
        ok = ok && c >= u'0' && c <= u'9';
    const qulonglong v = ok ? digits.toULongLong(&ok, 10) : 0;
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    if (v > 4294967295ULL) throw EConvertError(QStringLiteral("StrToCardinal invalid value"));
    return static_cast<uint32_t>(v);
}

bool IsFMX() {
    return false;
}

} // namespace kvt
