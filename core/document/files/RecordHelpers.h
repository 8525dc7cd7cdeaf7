#pragma once

// Small conventions shared by the document's JSON records.

#include "core/foundation/JSONUtils.h"
#include "core/foundation/Types.h"
#include "core/foundation/Units.h"
#include "core/rtl/Json.h"
#include "core/rtl/Rounding.h"

#include <cmath>

namespace kvt {

// A Double written in full; JSON has no text for NaN or an infinity, which are written as 0.
inline double FiniteOrZero(double aValue) {
    return std::isfinite(aValue) ? aValue : 0;
}

// A number written "rounded to 3 decimals" (millimetres and display values): the nearest
// thousandth, halves to even, as a Double that prints as its short text.
inline double RoundTo3(double aValue) {
    if (!std::isfinite(aValue)) return 0;
    return std::nearbyint(aValue * 1000.0) / 1000.0;
}

// A length of base micrometres written in a display unit. Millimetres keep three decimals
// (every micrometre); the other units take the fewest decimals that JsonBaseLength reads back
// as the same micrometres, since three decimals of an inch are 25.4 of them.
inline double JsonLength(int64_t aBase, TKVTUnits aUnit) {
    const double factor = static_cast<double>(UnitFactor(aUnit));
    const double value = static_cast<double>(aBase) / factor;
    if (factor == 1000.0) return RoundTo3(value);
    double scale = 1;
    for (int decimals = 0; decimals <= 15; ++decimals, scale *= 10) {
        const double text = std::nearbyint(value * scale) / scale;
        if (Round(text * factor) == aBase) return text;
    }
    return value;
}

// A length in a display unit read back as base micrometres, whatever its number of decimals.
inline int64_t JsonBaseLength(const TJson& aObj, std::string_view aKey, TKVTUnits aUnit) {
    return Round(JsonDouble(aObj, aKey) * static_cast<double>(UnitFactor(aUnit)));
}

// A number written "rounded to 2 decimals" (text scales, line spacing), halves to even.
inline double RoundTo2(double aValue) {
    if (!std::isfinite(aValue)) return 0;
    return std::nearbyint(aValue * 100.0) / 100.0;
}

// The colour object {"R","G","B","A"} under aKey; a missing key reads as an object without
// members (every component 0), as a missing number reads as 0.
inline TAlphaColor JsonAlphaColor(const TJson& aObj, std::string_view aKey) {
    const TJson* color = JsonFind(aObj, aKey);
    return TJSONUtils::GetAlphaColor(color ? *color : TJson::object());
}

// The "Font" object of the layer and dimension-style records: name, the four style flags, the
// height (rounded to 3 decimals) and the colour. A missing object reads as one without members.
struct TJsonFont {
    QString Name;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;
    float Height = 0;
    TAlphaColor Color = 0;
};

inline TJson WriteJsonFont(const TJsonFont& aFont) {
    TJson font = TJson::object();
    font["Name"] = ToUtf8(aFont.Name);
    font["Bold"] = aFont.Bold;
    font["Italic"] = aFont.Italic;
    font["Underline"] = aFont.Underline;
    font["Strikeout"] = aFont.Strikeout;
    font["FontHeight"] = RoundTo3(aFont.Height);
    font["FontColor"] = TJSONUtils::SetAlphaColor(aFont.Color);
    return font;
}

inline TJsonFont ReadJsonFont(const TJson& aObj) {
    const TJson* found = JsonObject(aObj, "Font");
    const TJson font = found ? *found : TJson::object();
    return {JsonString(font, "Name"),         JsonBool(font, "Bold"),
            JsonBool(font, "Italic"),         JsonBool(font, "Underline"),
            JsonBool(font, "Strikeout"),      JsonSingle(font, "FontHeight"),
            JsonAlphaColor(font, "FontColor")};
}

} // namespace kvt
