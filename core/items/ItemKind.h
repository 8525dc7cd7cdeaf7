#pragma once

// What every item kind shares beyond the document's item bases: the recorded setter, the end
// of a record read (paste offset and selection), the SVG number texts and the segment searches
// over an item's points.

#include "core/document/items/Item.h"
#include "core/document/items/Item2D.h"
#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kvt {

class TVLRMeasure;

// The setter pattern: nothing when the value is already stored; otherwise the old value is
// recorded by Cmd under aId first, then the new one is stored. True when it changed.
template <class Cmd, class T>
bool SetRecorded(TVLRBaseItem* aItem, uint16_t aId, T& aField, T aValue) {
    if (aField == aValue) return false;
    Cmd::AddCommand(aItem, aId);
    aField = aValue;
    return true;
}

// The end of every kind's ReadData: a pasted item moves by the paste step and joins the
// selection; every item updates its bounds.
void FinishRead(TVLRBaseItem& aItem, TKVTReadType aReadType);

// SVG texts: a coordinate in millimetres at the drawing scale, the pair "x,y" of point i, the
// blank-separated pairs of all points and the pen width without a unit.
QString SvgCoord(float aMM, float aFactor, TKVTExportSVG aMode);
QString SvgPair(const TVLRBaseItem& aItem, int32_t aIndex, float aFactor, TKVTExportSVG aMode);
QString SvgPointList(const TVLRBaseItem& aItem, float aFactor, TKVTExportSVG aMode);
QString SvgPenWidth(const TVLRBaseItem& aItem, float aFactor);

// The <rect> of a two-corner item from point 1: corner radius aRadio (base units, none when
// 0), filled with its back colour or not, outlined in its colour and pen width.
QString SvgRectOutline(const TVLR2DItem& aItem, int32_t aRadio, TKVLineType aLineType,
                       float aFactor, TKVTExportSVG aMode, bool aWithID);
// The largest corner radius the inspector offers: half the larger side of the label.
int64_t MaxCornerRadio(const TVLRMeasure& aMeasure);
// The inspector rows of such an item's outline, size and corner radius, each only when its
// row set asks for it and no such row is there yet.
void AddOutlineRows(const TVLRBaseItem& aItem, TKVTInpectorBaseTypes aPropsBase,
                    TKVTInpectorTypes aProps, TKVLineType aLineType, float aWidth, float aHeight,
                    float aRadio, TJson& jA);

// The mean of the points (64-bit sums, truncated), (0, 0) without points.
TKVTBase MeanOfPoints(const std::vector<TKVTPto>& aPoints);

// The search that inserting a point uses (the hit test is the base's PickLines): the first
// segment whose points between its ends (a zero-length one: its point) lie within aTol, so
// that a click on one segment never lands on another segment's extension.
int32_t FirstSegmentNear(const std::vector<TKVTPto>& aPoints, bool aClosed, int64_t X, int64_t Y,
                         int32_t aTol);
// Inserts (X, Y) after point aAfter (1-based).
void InsertPointAfter(std::vector<TKVTPto>& aPoints, int32_t aAfter, int64_t X, int64_t Y);

} // namespace kvt

namespace kvt {

// A centre coordinate moved so that the extent aRadius on both sides stays within 0 .. aSize.
int64_t KeepOnLabel(int64_t aCentre, int64_t aRadius, int64_t aSize);

// The centre of the round kinds kept as the box of points 1 and 2: on the x axis (aX) or the
// y axis, in base units (point 1 + (point 2 - point 1) div 2) or in document units.
int64_t BoxCentre(const TVLRBaseItem& aItem, bool aX);
float BoxCentreUnits(const TVLRBaseItem& aItem, bool aX);
// The centre setter of the round kinds: aValue in document units, converted in Int64 and kept
// on the label at the drawing scale with aRadius on each side; when that differs from the
// cached aField, records TVLRFloatCmd 3 (x) or 4 (y), stores it and moves both points to it.
void PlaceBoxCentre(TVLRBaseItem& aItem, bool aX, float aValue, int64_t aRadius, int64_t& aField);

// The hit test of a round kind past its bounds test: a solid disc (filled with a visible back
// colour) is hit anywhere inside, an outline only within aTol of its circle.
bool PickRound(bool aSolid, int64_t aCX, int64_t aCY, int64_t aR, int64_t X, int64_t Y,
               int32_t aTol);

// The centre of the bounding rectangle (Left + width div 2, Top + height div 2).
TKVTBase BoundsCentre(const TVLRBaseItem& aItem);

// Widens an extent (-1: not set yet) by the interval aLo .. aHi.
void WidenExtent(int64_t aLo, int64_t aHi, int64_t& aMin, int64_t& aMax);

// The paint of the closed round kinds: the fill (or fill="none"), the stroke, its width and
// its dash pattern; aBlank puts a blank after the width's closing quote.
QString SvgShapePaint(bool aFilled, TAlphaColor aBack, TAlphaColor aColor, const QString& aPen,
                      TKVLineType aType, bool aBlank);

// The tangent snap of the circular kinds on the circle (aCX, aCY, aR), the cursor (X, Y) within
// aTol of it: from the snap reference's last point (lbX, lbY) outside the circle, the tangent
// point nearer the cursor among those whose angle aOnCurve accepts (a tie takes the one at
// phi + arccos(r / D)); without a last point, the cursor's projection when aOnCurve accepts its
// angle. Angles are radians in [0, 2pi].
std::optional<TKVTPto> CircleTangentSnap(int64_t aCX, int64_t aCY, int64_t aR, int64_t X, int64_t Y,
                                         int32_t aTol, const TKVTRef& aRef,
                                         const std::function<bool(double)>& aOnCurve);

// Stores a found snap point in the reference.
bool TakeSnap(TKVTRef& aRef, const TKVTPto& aPoint, TKVRefType aType);

// The sixteen connector anchors clockwise round the box (X1, Y1) .. (X2, Y2) of width W and
// height H, 1 the top-left corner, quarters by integer division; any other index gives the
// box's centre.
TKVTPto BoxAnchor(uint16_t aIndex, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t W,
                  int64_t H);
// Stores a found anchor in a connector end: the item's ID, the draw flag, the anchor index
// and its point (held in the end's 32-bit coordinates). Returns true.
bool TakeLink(TKVLink& aLink, int32_t aID, uint16_t aIndex, const TKVTPto& aAt);

} // namespace kvt
