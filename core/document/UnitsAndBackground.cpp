#include "core/document/UnitsAndBackground.h"

#include "core/document/Document.h"

namespace kvt {

// The document is the one class deriving from this one.
TVLRBaseLabel& TVLRUnitsAndBackground::Document() {
    return static_cast<TVLRBaseLabel&>(*this);
}

const TVLRBaseLabel& TVLRUnitsAndBackground::Document() const {
    return static_cast<const TVLRBaseLabel&>(*this);
}

float TVLRUnitsAndBackground::GetValMM(int64_t aValue) const {
    return Document().fUnitState.GetValMM(aValue);
}

int32_t TVLRUnitsAndBackground::BaseMoveInc() const {
    return Document().fUnitState.BaseMoveInc();
}

float TVLRUnitsAndBackground::GetVal(int32_t aValue, bool aRestric) const {
    return Document().fUnitState.GetVal(aValue, aRestric);
}

TKVTUnits TVLRUnitsAndBackground::ValUnits(bool aRestric) const {
    return Document().fUnitState.ValUnits(aRestric);
}

int32_t TVLRUnitsAndBackground::SetVal(float aValue, bool aRestric) const {
    return Document().fUnitState.SetVal(aValue, aRestric);
}

int64_t TVLRUnitsAndBackground::SetValMM(float aValue) const {
    return Document().fUnitState.SetValMM(aValue);
}

float TVLRUnitsAndBackground::GetValFromMM(float aValue) const {
    return Document().fUnitState.GetValFromMM(aValue);
}

float TVLRUnitsAndBackground::UnitValue(float aValue, bool aRestric) const {
    return Document().fUnitState.UnitValue(aValue, aRestric);
}

float TVLRUnitsAndBackground::GetDrawValue(float aValue, int32_t dpi) const {
    return Document().fUnitState.GetDrawValue(aValue, dpi);
}

float TVLRUnitsAndBackground::GetDrawValue(int64_t aBaseValue, int32_t dpi) const {
    return Document().fUnitState.GetDrawValue(aBaseValue, dpi);
}

float TVLRUnitsAndBackground::GetDataDrawValue(float aValue, int32_t dpi) const {
    return Document().fUnitState.GetDataDrawValue(aValue, dpi);
}

int32_t TVLRUnitsAndBackground::GetPrintValue(float aValue, int32_t dpi) const {
    return Document().fUnitState.GetPrintValue(aValue, dpi);
}

int32_t TVLRUnitsAndBackground::GetPrintFromBase(int64_t aValue, int32_t dpi) const {
    return Document().fUnitState.GetPrintFromBase(aValue, dpi);
}

float TVLRUnitsAndBackground::GetDataPrintValue(int32_t aValue, int32_t dpi) const {
    return Document().fUnitState.GetDataPrintValue(aValue, dpi);
}

float TVLRUnitsAndBackground::GetRefX(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                                      TKVTVertAlign aVert) const {
    return Document().fUnitState.GetRefX(aRect, aAngle, aHorz, aVert);
}

float TVLRUnitsAndBackground::GetRefY(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                                      TKVTVertAlign aVert) const {
    return Document().fUnitState.GetRefY(aRect, aAngle, aHorz, aVert);
}

void TVLRUnitsAndBackground::CheckBackLayer() {
    if (Document().fLayerState.FindBack()) Document().fNeedReadImg = true;
}

void TVLRUnitsAndBackground::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY,
                                      int64_t& aMaxY) {
    auto& d = Document();
    const auto exported = [](TKVLayerOpts o) {
        return o.Contains(lopVisible) && o.Contains(lopExport);
    };
    for (size_t i = 0; i < d.fItems.size(); ++i) {
        TVLRBaseItem* item = d.fItems[i].get();
        const TVLRLayer* layer = item->Layer();
        if (!layer || !exported(layer->Options()) || !exported(item->Options())) continue;
        item->CheckFit(aMinX, aMaxX, aMinY, aMaxY);
    }
    if (aMinX < 0) aMinX = 0;
    if (aMinY < 0) aMinY = 0;
}

bool TVLRUnitsAndBackground::HasBackMargins() const {
    return Document().fLayerState.BackHasMargins();
}

} // namespace kvt
