#include "core/document/face/UnitsAndBackground.h"

#include "core/document/face/UnitsAndBackgroundHost.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"

namespace kvt {

float TVLRUnitsAndBackground::GetValMM(int64_t aValue) const {
    return fUnitPart.GetValMM(aValue);
}

int32_t TVLRUnitsAndBackground::BaseMoveInc() const {
    return fUnitPart.BaseMoveInc();
}

float TVLRUnitsAndBackground::GetVal(int32_t aValue, bool aRestric) const {
    return fUnitPart.GetVal(aValue, aRestric);
}

TKVTUnits TVLRUnitsAndBackground::ValUnits(bool aRestric) const {
    return fUnitPart.ValUnits(aRestric);
}

int32_t TVLRUnitsAndBackground::SetVal(float aValue, bool aRestric) const {
    return fUnitPart.SetVal(aValue, aRestric);
}

int64_t TVLRUnitsAndBackground::SetValMM(float aValue) const {
    return fUnitPart.SetValMM(aValue);
}

float TVLRUnitsAndBackground::GetValFromMM(float aValue) const {
    return fUnitPart.GetValFromMM(aValue);
}

float TVLRUnitsAndBackground::UnitValue(float aValue, bool aRestric) const {
    return fUnitPart.UnitValue(aValue, aRestric);
}

float TVLRUnitsAndBackground::GetDrawValue(float aValue, int32_t dpi) const {
    return fUnitPart.GetDrawValue(aValue, dpi);
}

float TVLRUnitsAndBackground::GetDrawValue(int64_t aBaseValue, int32_t dpi) const {
    return fUnitPart.GetDrawValue(aBaseValue, dpi);
}

float TVLRUnitsAndBackground::GetDataDrawValue(float aValue, int32_t dpi) const {
    return fUnitPart.GetDataDrawValue(aValue, dpi);
}

int32_t TVLRUnitsAndBackground::GetPrintValue(float aValue, int32_t dpi) const {
    return fUnitPart.GetPrintValue(aValue, dpi);
}

int32_t TVLRUnitsAndBackground::GetPrintFromBase(int64_t aValue, int32_t dpi) const {
    return fUnitPart.GetPrintFromBase(aValue, dpi);
}

float TVLRUnitsAndBackground::GetDataPrintValue(int32_t aValue, int32_t dpi) const {
    return fUnitPart.GetDataPrintValue(aValue, dpi);
}

float TVLRUnitsAndBackground::GetRefX(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                                      TKVTVertAlign aVert) const {
    return fUnitPart.GetRefX(aRect, aAngle, aHorz, aVert);
}

float TVLRUnitsAndBackground::GetRefY(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                                      TKVTVertAlign aVert) const {
    return fUnitPart.GetRefY(aRect, aAngle, aHorz, aVert);
}

void TVLRUnitsAndBackground::CheckBackLayer() {
    if (fLayerPart.FindBack()) fNeedReadImg = true;
}

void TVLRUnitsAndBackground::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY,
                                      int64_t& aMaxY) {
    const auto exported = [](TKVLayerOpts o) {
        return o.Contains(lopVisible) && o.Contains(lopExport);
    };
    const auto& items = fHost.ItemList();
    for (size_t i = 0; i < items.size(); ++i) {
        TVLRBaseItem* item = items[i].get();
        const TVLRLayer* layer = item->Layer();
        if (!layer || !exported(layer->Options()) || !exported(item->Options())) continue;
        item->CheckFit(aMinX, aMaxX, aMinY, aMaxY);
    }
    if (aMinX < 0) aMinX = 0;
    if (aMinY < 0) aMinY = 0;
}

bool TVLRUnitsAndBackground::HasBackMargins() const {
    return fLayerPart.BackHasMargins();
}

} // namespace kvt
