#pragma once

// The sample drawing of the dimension-styles dialog: a fixed six-sided part with four
// dimensions (above, aligned with the slanted edge, below, left) drawn in one style at 8 pixels
// per millimetre on the paper face. It reads the style only and keeps its own fixed geometry,
// so it does not go through the dimension items' renderers.

#include "core/foundation/Types.h"
#include "draw/canvas/PaperFace.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <array>

namespace kvt {

class TVLRDimStyle;

class TDimStylePreview {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 575;
    // Pixels per millimetre of every length of the style.
    static constexpr float Scale = 8.0f;
    // The dimension numbers are the pixel lengths times this.
    static constexpr float ValueFactor = 0.27f;
    // The part's outline P0 .. P5.
    static const std::array<QPointF, 6>& Points();

    explicit TDimStylePreview(const TVLRDimStyle& aStyle);

    // The text of a dimension of aValue: prefix, number, suffix; without a format, two
    // decimals, as the dimension items show it.
    QString DimText(float aValue) const;
    // aPen drawn inset, aWidth pixels wide, dashed after aType in pixels (handed to the pen in
    // pen widths).
    static void AdjustPrintLineType(TVLRPen& aPen, float aWidth, TKVLineType aType);
    // The font of the texts: FontName at FontHeight x 5.2 pt on a 96-dpi image.
    TVLRGdiFont Font() const;

    // Draws the whole sample.
    void Draw(TVLRGraphics& aG, TVLRTextCanvas& aC);
    // The sample on a white 640 x 575 image.
    QImage Render();

private:
    void DrawHead(TVLRGraphics& aG, float X1, float Y1, float X2, float Y2);
    // The text with its cell's top left corner at (x, y), turned by aAngle degrees about it.
    void Text(TVLRTextCanvas& aC, float x, float y, float aAngle, const QString& aText);
    // The y (or x) of a text's cell edge for a dimension line at aLine.
    float TextOffset(float aLine, float h) const;

    const TVLRDimStyle& fStyle;
    TVLRPen fPen;
    TVLRBrush fBrush;
};

} // namespace kvt
