// The inspector rows every item shares: ID, layer, the point rows, the border and, for 2D
// items, the background.

#include "core/document/items/Item.h"
#include "core/document/items/Item2D.h"
#include "core/document/items/ItemHost.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Act.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"

namespace kvt {

namespace {

// The drawing-scale denominator as the row builders take it.
int32_t ScaleOf(const TVLRMeasure& aMeasure) {
    return ClampInt32(aMeasure.DrawScale());
}

} // namespace

void TVLRBaseItem::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                 TJson& jA) {
    (void)aProps;
    const TVLRMeasure& m = *fHost->Measure();
    const int32_t scale = ScaleOf(*fHost->Measure());
    const int64_t maxX = m.GetSize(mtLabelWidth, true);
    const int64_t maxY = m.GetSize(mtLabelHeight, true);
    const TKVTUnits units = DocUnits();
    const auto point = [&](int32_t k, int32_t xNumber, int32_t yNumber, const char* x,
                           const char* y, TKVTInsTypeBase rowType) {
        TJSONUtils::AddPropPoint(jA, GetPointX(k), GetPointY(k), xNumber, yNumber, scale, 0, 0,
                                 maxX, maxY, TVLRMsg::GetPropValue(QString::fromLatin1(x)),
                                 TVLRMsg::GetPropValue(QString::fromLatin1(y)), rowType, units,
                                 true);
    };

    if (aPropsBase.Contains(iyID) && fHost->GetSelectionCount() == 1)
        TJSONUtils::AddPropID(jA, fID);
    if (aPropsBase.Contains(iyLayer) && TJSONUtils::NotPropExists(jA, 1, iyLayer))
        TJSONUtils::AddPropLayer(jA, LayerIndex());
    if (aPropsBase.Contains(iy1D) && TJSONUtils::NotPropExists(jA, 1, iy1D))
        point(1, 1, 2, "X1", "Y1", iy1D);
    if (aPropsBase.Contains(iyTwoPoint) && TJSONUtils::NotPropExists(jA, 1, iyTwoPoint)) {
        point(1, 1, 2, "X1", "Y1", iyTwoPoint);
        point(2, 3, 4, "X2", "Y2", iyTwoPoint);
    }
    if (aPropsBase.Contains(iyBorder) && TJSONUtils::NotPropExists(jA, 1, iyBorder))
        TJSONUtils::AddPropBorder(jA, PenWidth(), fColor);
}

void TVLRBaseItem::PointInspector(TKVTInpectorBaseTypes aPropsBase, TJson& jA) {
    if (!aPropsBase.Contains(iyPoint)) return;
    const TVLRMeasure& m = *fHost->Measure();
    const int32_t k = TAct::fPos1;
    TJSONUtils::AddPropPoint(jA, GetPointX(k), GetPointY(k), 1, 2, ScaleOf(*fHost->Measure()), 0, 0,
                             m.GetSize(mtLabelWidth, true), m.GetSize(mtLabelHeight, true),
                             QStringLiteral("X"), QStringLiteral("Y"), iyPoint, DocUnits(), false);
}

void TVLR2DItem::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                               TJson& jA) {
    TVLRBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyBack) && TJSONUtils::NotPropExists(jA, 1, iyBack))
        TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 1, 2);
}

} // namespace kvt
