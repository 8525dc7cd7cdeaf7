#pragma once

// The document's conversions between base values, display units, millimetres and pixels, and
// the queries over its background layer and drawn extent. The document (TVLRBaseLabel) derives
// from this class, so these are its own operations; the conversions forward to the units part
// (DocumentUnits.h), which documents them, the background queries to the layers part. The
// extent is over the items of the document (IVLRUnitsAndBackgroundHost).

#include "core/document/parts/DocumentLayers.h"
#include "core/document/parts/DocumentUnits.h"
#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"

#include <cstdint>

namespace kvt {

class IVLRUnitsAndBackgroundHost;

class TVLRUnitsAndBackground {
public:
    // The conversions of the units part (DocumentUnits.h documents them).
    float GetValMM(int64_t aValue) const;
    int32_t BaseMoveInc() const;
    float GetVal(int32_t aValue, bool aRestric) const;
    TKVTUnits ValUnits(bool aRestric) const;
    int32_t SetVal(float aValue, bool aRestric) const;
    int64_t SetValMM(float aValue) const;
    int64_t BaseAsMM(float aValue) const { return SetValMM(aValue); }
    float GetValFromMM(float aValue) const;
    float BaseValue(float aValue) const { return GetValFromMM(aValue); }
    float UnitValue(float aValue, bool aRestric) const;
    // Pass typed values: an int literal fits both overloads.
    float GetDrawValue(float aValue, int32_t dpi) const;
    float GetDrawValue(int64_t aBaseValue, int32_t dpi) const;
    float GetDataDrawValue(float aValue, int32_t dpi) const;
    int32_t GetPrintValue(float aValue, int32_t dpi) const;
    int32_t GetPrintFromBase(int64_t aValue, int32_t dpi) const;
    float GetDataPrintValue(int32_t aValue, int32_t dpi) const;
    float GetRefX(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                  TKVTVertAlign aVert) const;
    float GetRefY(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                  TKVTVertAlign aVert) const;
    // The last visible layer with an image or a map background, -1 when none.
    void CheckBackLayer();
    // Extends the box by every visible, exportable item on a visible, exportable layer; the
    // minimum sides stop at 0.
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY);
    // The background layer has an image margin.
    bool HasBackMargins() const;
    // The background's image is to be read again (a background layer was found).
    bool NeedReadImg() const { return fNeedReadImg; }
    void SetNeedReadImg(bool aValue) { fNeedReadImg = aValue; }

protected:
    TVLRUnitsAndBackground(IVLRUnitsAndBackgroundHost& aHost, const TVLRDocumentUnits& aUnits,
                           TVLRDocumentLayers& aLayers)
        : fHost(aHost), fUnitPart(aUnits), fLayerPart(aLayers) {}
    ~TVLRUnitsAndBackground() = default;
    TVLRUnitsAndBackground(const TVLRUnitsAndBackground&) = delete;
    TVLRUnitsAndBackground& operator=(const TVLRUnitsAndBackground&) = delete;

private:
    IVLRUnitsAndBackgroundHost& fHost;
    const TVLRDocumentUnits& fUnitPart;
    TVLRDocumentLayers& fLayerPart;
    bool fNeedReadImg = false;
};

} // namespace kvt
