#pragma once

// Linear barcodes on the two faces, the print-merge data marker and the screen font style of
// two flags. Bars are filled rectangles without anti-aliasing; nothing is drawn as an image, so
// vector outputs carry vectors and every bar edge stays sharp.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "draw/canvas/Draw.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kvt {

// Weight and slant of a screen typeface.
struct TVLRFontStyle {
    int32_t Weight = 400;
    bool Italic = false;
    bool operator==(const TVLRFontStyle&) const = default;
};

TVLRFontStyle GetFontStyle(bool aBold, bool aItalic);

// The code of aBar (pattern and text from the barcode) on the screen face, anchored at the
// item's first point; W and H are the item's bounds in base units, aRatio the font ratio of
// the item's font. The canvas transform is restored; the paint keeps the colour, and after a
// text anti-aliasing on and the stroke-and-fill style with a hairline stroke.
void DrawBarcode(TVLRDraw& aDrw, const IKVTBarcode& aBar, const TKVTPto& aPto, TAlphaColor aColor,
                 int32_t W, int32_t H, double aRatio);

// The print-merge marker, 8 x 8 pixels centred on (X, Y), in the paint's anti-aliasing.
void DrawData(TVLRDraw& aDrw, float X, float Y);

// A prepared code on the paper face: bars with aB on aG, text through aC. W is the padded
// symbol length in base units for every angle; H is not used. The canvas font is left as the
// barcode font, unrotated.
void PrintBarcode(TVLRDraw& aDrw, const IKVTBarcode& aBar, const TKVTPto& aPto, TAlphaColor aColor,
                  int32_t W, int32_t H, double aRatio, const QByteArray& aText,
                  const QByteArray& aPattern);

} // namespace kvt
