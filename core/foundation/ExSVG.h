#pragma once

// The pieces every item's SVG output is assembled from: numbers under the export modes, unit
// suffixes, stroke, fill, dash, cap and text-style attributes, angles, text escaping, and the
// two whole groups of elements the class writes itself, a linear barcode and a line
// terminator. Numbers always use "." as decimal point, whatever the user's locale.
//
// The attribute pieces carry their own blanks exactly as the item writers splice them (see
// each function); callers rely on them, so they are part of the output format.

#include "core/foundation/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace kvt {

class TExSVG {
public:
    TExSVG() = delete;

    // Value (times Factor in svFactor and svFactorPx), whole or with two decimals.
    static QString GetVal(float Value, float Factor, TKVTExportSVG Mode);
    // Value whole, else two decimals for millimetres and three for every other unit.
    static QString GetVal(float Value, TKVTUnits Units);
    // The number with the unit's precision and suffix: mm one decimal, in and cm two; dm, m, ft
    // and yd give an empty text except in svFactorPx, which writes two decimals and no suffix
    // for every unit. Suffixes only in svCurrentUnit and svFactor.
    static QString GetValUnit(float Value, float Factor, TKVTUnits Units, TKVTExportSVG Mode);

    // ` stroke="#RRGGBB"`, then ` stroke-opacity="O"` (one decimal) when the alpha is below 255.
    static QString GetLineColor(TAlphaColor Color);
    // ` fill="none"` when not filled; else ` fill="#RRGGBB"` and ` fill-opacity="O"` as above.
    static QString GetFillColor(TAlphaColor Color, bool Filled);
    // Empty for a solid line; else ` stroke-dasharray="L" ` (unscaled lengths).
    static QString GetLineStyle(TKVLineType LineType);
    // ` stroke-linecap="round" ` or ` stroke-linecap="butt" `.
    static QString GetCap(bool Round);
    // Opens with the quotation mark that closes the preceding attribute value and leaves its
    // own last value open; empty when no flag is set.
    static QString GetTextStyle(bool Bold, bool Italic, bool Underline);
    // Radians to degrees, always one decimal ("90.0").
    static QString GetDegAngle(float Angle);

    // "mm", "in", "cm", "dm", "m", "ft", "yd"; a value outside the units gives "mm".
    static QString GetUnit(TKVTUnits Units);
    // The unit whose suffix equals the text without regard to case; unMM for any other text.
    static TKVTUnits GetUnit(QStringView Text);

    // Text safe inside element content and attribute values: quotation mark, "&", "<" and ">"
    // as entities; characters XML does not allow (controls other than tab, LF and CR, U+FFFE,
    // U+FFFF, unpaired surrogates) dropped; everything else, apostrophes included, unchanged.
    // One allocation of the exact result length.
    static QString ScapeText(QStringView Text);

    // A linear barcode: one rect per bar, and one text per digit group when the text is shown.
    // Text and Pattern are Windows-1252 byte strings; Length is the extent along the bars in
    // base units at drawing scale Scale; every other length is millimetres.
    static QString Barcode(IKVTBarcode& Code, TAlphaColor Color, int32_t Length, int32_t Scale,
                           const QByteArray& Text, const QByteArray& Pattern, float Factor,
                           float X, float Y, float PadX, float PadY, double FontScale,
                           TKVTExportSVG Mode);

    // The terminator at (X1, Y1) of a line arriving from (X2, Y2), or, with AngleGiven, in the
    // direction X2 (radians). Arrow wings open by Pi / Divisor on each side and are Size long.
    static QString DrawTerm(TKVTTermType Term, TKVTExportSVG Mode, float X1, float Y1, float X2,
                            float Y2, float PenWidth, float Factor, float Size,
                            TAlphaColor LineColor, TAlphaColor FillColor, int16_t Divisor,
                            bool AngleGiven);
};

} // namespace kvt
