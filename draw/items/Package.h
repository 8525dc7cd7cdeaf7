#pragma once

// The package item of this package: its frame, then a flat board seen from above with its
// holes and slots, or a box in isometric view, each with its sizes as texts, and in two
// styles a legend naming the sizes. The geometry is shared by both passes: the screen works in
// float pixels, paper in base units with integer halves and rounds each value. A bound package
// prints each label from a description parsed for that label only: the item is not written.

#include "core/foundation/DeviceTypes.h"
#include "core/items/Package.h"
#include "draw/items/Rectangle.h"

#include <array>

namespace kvt {

class TVLRDraw;

// The isometric projection of a box W x L x H at origin (OX, OY) and scale S: x recedes to the
// upper right, y to the upper left and z hangs down the page.
struct TVLRIsoView {
    double OX = 0;
    double OY = 0;
    double S = 1;

    double X(double x, double y) const;
    double Y(double x, double y, double z) const;
    // Base-unit form: each projected value rounded before it is added to the origin.
    int64_t PX(double x, double y) const;
    int64_t PY(double x, double y, double z) const;
};

// The view that fits the box into the area, centred on the axis it does not fill.
TVLRIsoView FitIsoView(double W, double L, double H, const TRectF& aArea);
// The same in base units (paper).
TVLRIsoView FitIsoPrintView(double W, double L, double H, const TKVTRect& aArea);

// The corners (x, y, z) of the faces (top, front left, front right) and the twelve edges.
using TVLRIsoPoint = std::array<double, 3>;
std::array<std::array<TVLRIsoPoint, 4>, 3> IsoFaces(double W, double L, double H);
std::array<std::array<TVLRIsoPoint, 2>, 12> IsoEdges(double W, double L, double H);

class TVLRPackage : public TVLRBasePackage {
public:
    TVLRPackage(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBasePackage(aOwner, aPreview) {}
    TVLRPackage(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBasePackage(aOwner, aLayer, aPreview) {}

    // The metrics the passes read, written by CalcValues.
    int32_t AscSizes() const { return fAscSizes; }
    int32_t DesSizes() const { return fDesSizes; }
    double RatioSizes() const { return fRatioSizes; }
    int32_t AscBox() const { return fAscBox; }
    int32_t DesBox() const { return fDesBox; }
    double RatioBox() const { return fRatioBox; }

    // The item's description as it stands.
    TWoodNotation Notation() const;
    TVLRFrameStyle FrameStyle() const;
    // The screen drawing area (pixels) and the paper one (base units).
    TRectF ScreenArea(const TVLRBaseDraw& aDraw) const;
    TKVTRect PaperArea() const;

    void CalcValues(int16_t aScope) override;
    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;
    void DrawSizes(TVLRDraw& aDraw, const TWoodNotation& aSizes);
    void PrintSizes(TVLRDraw& aDraw, const TWoodNotation& aSizes);

private:
    // Whether the picture can be fitted: a known style and a board with width and length.
    bool Drawable(const TWoodNotation& aSizes) const;
    void PrintPicture(TVLRDraw& aDraw, const TWoodNotation& aSizes);
};

} // namespace kvt
