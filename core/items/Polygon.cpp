#include "core/items/Polygon.h"

#include "core/document/commands/Cmd.h"
#include "core/foundation/Act.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

TVLRBasePolygon::TVLRBasePolygon(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLR2DItem(aOwner, itPolygon, aPreview) {
    fPoints.clear();
}

TVLRBasePolygon::TVLRBasePolygon(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview)
    : TVLR2DItem(aOwner, itPolygon, aPreview) {
    IniPolygon();
    fPoints.assign(static_cast<size_t>(std::max(aCount, 0)), TKVTPto{0, 0});
}

TVLRBasePolygon::TVLRBasePolygon(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, int32_t aCount,
                                 bool aPreview)
    : TVLR2DItem(aOwner, itPolygon, aLayer, aPreview) {
    IniPolygon();
    fPoints.assign(static_cast<size_t>(std::max(aCount, 0)), TKVTPto{0, 0});
}

void TVLRBasePolygon::IniPolygon() {
    fLineType = iiSolid;
}

void TVLRBasePolygon::SetLineType(TKVLineType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType);
}

bool TVLRBasePolygon::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    if (!TVLR2DItem::Pick(X, Y, Tol, aFlag)) return false;
    if (PickLines(X, Y, Tol, aFlag) > 0) return true;
    if (!aFlag || !fFill || fPoints.empty()) return false;
    // Even-odd rule, from the closing edge on.
    bool inside = false;
    const double px = static_cast<double>(X), py = static_cast<double>(Y);
    for (size_t i = 0, j = fPoints.size() - 1; i < fPoints.size(); j = i++) {
        const double xi = static_cast<double>(fPoints[i].bX), yi = static_cast<double>(fPoints[i].bY);
        const double xj = static_cast<double>(fPoints[j].bX), yj = static_cast<double>(fPoints[j].bY);
        if ((yi < py && yj >= py) || (yj < py && yi >= py))
            if (xi + (py - yi) / (yj - yi) * (xj - xi) < px) inside = !inside;
    }
    return inside;
}

TJson TVLRBasePolygon::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    SetJsonOrdinal(obj, "LineType", fLineType);
    return obj;
}

void TVLRBasePolygon::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fLineType = JsonOrdinal(aObj, "LineType", iiSolid, ii411, iiSolid);
    UpdateBounds();
}

void TVLRBasePolygon::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                               float aScale, bool aFlag) {
    (void)aDefs;
    QString line = QStringLiteral("<polygon") + GetSVGID(aFlag) + QStringLiteral(" points=\"") +
                   SvgPointList(*this, aScale, aMode);
    if (fFill)
        line += QStringLiteral("\" ") + TExSVG::GetFillColor(fBackColor, true) + u' ' +
                TExSVG::GetLineColor(fColor);
    else
        line += QStringLiteral("\" fill=\"none\" ") + TExSVG::GetLineColor(fColor);
    line += QStringLiteral(" stroke-width=\"") + SvgPenWidth(*this, aScale) +
            QStringLiteral("\"") + TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>");
    aBody.append(line);
}

void TVLRBasePolygon::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                    TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (TAct::fPos1 >= 1) PointInspector(aPropsBase, jA);
}

void TVLRBasePolygon::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    WriteOrdinal<int32_t>(bW, fLineType);
}

void TVLRBasePolygon::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "LineType");
    FinishRead(*this, aReadType);
}

bool TVLRBasePolygon::InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) {
    const int32_t k = FirstSegmentNear(fPoints, true, aBx, aBy, aGap);
    if (k < 1) return false;
    InsertPointAfter(fPoints, k, aBx, aBy);
    return true;
}

TKVTBase TVLRBasePolygon::CenterPoint() {
    return MeanOfPoints(fPoints);
}

void TVLRBasePolygon::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyPoint, iyBorder};
    aProps *= TKVTInpectorTypes{iyLine};
}

void TVLRBasePolygon::Move(float ax, float ay, TKVTMoveOpt moveOP) {
    TVLR2DItem::Move(ax, ay, moveOP);
    UpdateBounds();
}

} // namespace kvt
