#pragma once

// Small conventions shared by the document's JSON records.

#include "core/foundation/JSONUtils.h"
#include "core/foundation/Types.h"
#include "core/rtl/Json.h"

#include <cmath>

namespace kvt {

// A number written "rounded to 3 decimals" (millimetres and display values): the nearest
// thousandth, halves to even, as a Double that prints as its short text.
inline double RoundTo3(double aValue) {
    if (!std::isfinite(aValue)) return 0;
    return std::nearbyint(aValue * 1000.0) / 1000.0;
}

// The colour object {"R","G","B","A"} under aKey; a missing key reads as an object without
// members (every component 0), as a missing number reads as 0.
inline TAlphaColor JsonAlphaColor(const TJson& aObj, std::string_view aKey) {
    const TJson* color = JsonFind(aObj, aKey);
    return TJSONUtils::GetAlphaColor(color ? *color : TJson::object());
}

} // namespace kvt
