#pragma once

// How far a coordinate or length of a document may reach, and sums that stop at the ends of
// Int64 instead of overflowing.
//
// Record readers clamp every coordinate and Int64 length they take to ±kMaxBaseCoord:
// 2^53 micrometres, about nine million kilometres. It is the largest magnitude a JSON document
// holds exactly (its numbers are Doubles), far beyond any paper at any drawing scale a user sets,
// and it leaves the drawing code room: a sum of a thousand such values, or one of them times a
// thousand, still fits Int64. Drawing code that multiplies further saturates with the helpers
// below.

#include <algorithm>
#include <cstdint>

namespace kvt {

constexpr int64_t kMaxBaseCoord = int64_t{1} << 53;

constexpr int64_t ClampBaseCoord(int64_t aValue) {
    return std::clamp(aValue, -kMaxBaseCoord, kMaxBaseCoord);
}

namespace sat {
inline int64_t Add(int64_t a, int64_t b) {
    int64_t r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? INT64_MAX : INT64_MIN;
}
inline int64_t Sub(int64_t a, int64_t b) {
    int64_t r = 0;
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    return b < 0 ? INT64_MAX : INT64_MIN;
}
inline int64_t Mul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
}
inline int64_t Abs(int64_t a) {
    return a >= 0 ? a : (a == INT64_MIN ? INT64_MAX : -a);
}
inline int32_t Add32(int32_t a, int32_t b) {
    const int64_t r = int64_t{a} + b;
    return r > INT32_MAX ? INT32_MAX : (r < INT32_MIN ? INT32_MIN : static_cast<int32_t>(r));
}
} // namespace sat

} // namespace kvt
