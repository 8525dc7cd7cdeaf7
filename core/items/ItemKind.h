#pragma once

// What every item kind shares beyond the document's item bases: the recorded setter, the end
// of a record read (paste offset and selection), the SVG number texts and the segment searches
// over an item's points.

#include "core/document/Item.h"
#include "core/document/Item2D.h"
#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace kvt {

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
// The inspector rows of such an item's outline, size and corner radius, each only when its
// row set asks for it and no such row is there yet.
void AddOutlineRows(const TVLRBaseItem& aItem, TKVTInpectorBaseTypes aPropsBase,
                    TKVTInpectorTypes aProps, TKVLineType aLineType, float aWidth, float aHeight,
                    float aRadio, TJson& jA);

// The mean of the points (64-bit sums, truncated), (0, 0) without points.
TKVTBase MeanOfPoints(const std::vector<TKVTPto>& aPoints);

// The hit search of the line kinds: the first segment i (1-based, from point i to point i+1;
// with aClosed the last one runs back to point 1) whose straight line passes within aTol of
// (X, Y); 0 when none. A segment of two equal points has no line and is skipped.
int32_t FirstLineNear(const std::vector<TKVTPto>& aPoints, bool aClosed, int64_t X, int64_t Y,
                      int32_t aTol);
// The search that inserting a point uses: the first segment whose points between its ends
// (a zero-length one: its point) lie within aTol, so that a click on one segment never lands
// on another segment's extension.
int32_t FirstSegmentNear(const std::vector<TKVTPto>& aPoints, bool aClosed, int64_t X, int64_t Y,
                         int32_t aTol);
// Inserts (X, Y) after point aAfter (1-based).
void InsertPointAfter(std::vector<TKVTPto>& aPoints, int32_t aAfter, int64_t X, int64_t Y);

} // namespace kvt
