#pragma once

// Colours. Every colour the documents hold is a 32-bit ARGB value (TAlphaColor: alpha in the
// top byte, then red, green, blue). The routines here convert it to and from the 24-bit
// platform colour (TColor, blue in the high byte, with its system colours), its hexadecimal
// text forms, colour names and the two JSON forms: {"R","G","B","A"} and {"Color": "#..."}.
// All are pure functions.

#include "core/foundation/Types.h"
#include "core/rtl/Json.h"

#include <QString>
#include <cstdint>

namespace kvt {

// The platform colour: $00BBGGRR when non-negative; $FF000000 + n names system colour n (the
// Windows COLOR_ index, 13 being the selection highlight).
using TColor = int32_t;

// Red, green and blue of the platform colour with alpha 255. The top byte is ignored, so a
// system colour is not resolved.
TAlphaColor ColorToAlphaColor(TColor color);

// Red, green and blue as a platform colour; the alpha is dropped.
TColor AlphaColorToColor(TAlphaColor color);

// alpha over the low 24 bits of the colour as they stand (no byte exchange). A system colour is
// first replaced by the value of the system-colour table; an unknown one gives black.
TAlphaColor ColorToTAlphaColor(TColor color, uint8_t alpha);

// Packs the four bytes.
constexpr TAlphaColor AlphaColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return (TAlphaColor(a) << 24) | (TAlphaColor(r) << 16) | (TAlphaColor(g) << 8) | b;
}

// A colour read or set with alpha 0 (a value written without its alpha byte) made opaque.
constexpr TAlphaColor OpaqueIfClear(TAlphaColor color) {
    return (color & 0xFF000000u) == 0 ? color | 0xFF000000u : color;
}

// "#RRGGBBAA", upper-case digits.
QString AlphaColorToHex(TAlphaColor color);

// Reads "#RRGGBB" (alpha 255), "#RRGGBBAA" or a colour name (see ColorNameToAlphaColor), after
// trimming blanks and control characters. Never raises: on failure returns false with value 0.
bool TryParseColor(const QString& text, TAlphaColor& value);

// TryParseColor, or opaque white when the text is no colour.
TAlphaColor ParseColor(const QString& text);

// Reads "RRGGBB" (alpha 255) or "AARRGGBB" (alpha first!) after removing every "#". Any other
// length raises kvt::Exception "Formato de color inválido. Use #RRGGBB o #AARRGGBB"; a pair that
// is not hexadecimal raises EConvertError.
TAlphaColor HexToTAlphaColor(const QString& text);

// The colour names: the common named-colour list of CSS and SVG ("Red", "CornflowerBlue",
// "Grey" and "Gray", ...), any case, written as identifiers with the prefix "cla" ("claRed").
// False, with value untouched, for anything else.
bool ColorNameToAlphaColor(const QString& ident, TAlphaColor& value);

// Sets the integer members "R", "G", "B", "A" of object, in that order.
void ColorRGBA(TJson& object, TAlphaColor color);

// Sets the string member "Color" of object to AlphaColorToHex(color).
void ColorHex(TJson& object, TAlphaColor color);

// "Color" when present (ParseColor of its text; opaque white when it is not a string), else the
// component form when "R", "G" and "B" are all present, else opaque white.
TAlphaColor ParseJsonColor(const TJson& object);

// The component form: the low byte of each integer member, a missing member reading as 0 except
// "A", which reads as 255. Members that are not numbers raise EReadError.
TAlphaColor ParseJsColor(const TJson& object);

} // namespace kvt
