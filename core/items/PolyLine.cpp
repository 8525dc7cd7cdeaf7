#include "core/items/PolyLine.h"

#include "core/document/commands/Cmd.h"
#include "core/document/items/ItemHost.h"
#include "core/foundation/Act.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/geometry/Draw2D.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

TVLRBasePolyLine::TVLRBasePolyLine(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRBaseItem(aOwner, itPolyLine, aPreview), TVLRTerminators(this) {
    fPoints.clear();
    IniPolyLine();
}

TVLRBasePolyLine::TVLRBasePolyLine(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview)
    : TVLRBaseItem(aOwner, itPolyLine, aPreview), TVLRTerminators(this) {
    fPoints.assign(static_cast<size_t>(std::max(aCount, 0)), TKVTPto{0, 0});
    IniPolyLine();
}

TVLRBasePolyLine::TVLRBasePolyLine(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, int32_t aCount,
                                   bool aPreview)
    : TVLRBaseItem(aOwner, itPolyLine, aLayer, aPreview), TVLRTerminators(this) {
    fPoints.assign(static_cast<size_t>(std::max(aCount, 0)), TKVTPto{0, 0});
    IniPolyLine();
}

void TVLRBasePolyLine::IniPolyLine() {
    fLineType = iiSolid;
    IniTerminators();
}

void TVLRBasePolyLine::SetLineType(TKVLineType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType);
}

void TVLRBasePolyLine::AddPoint(float aX, float aY) {
    fPoints.push_back(TKVTPto{fHost->SetVal(aX, false), fHost->SetVal(aY, false)});
}

bool TVLRBasePolyLine::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    if (!TVLRBaseItem::Pick(X, Y, Tol, aFlag)) return false;
    return PickLines(X, Y, Tol, aFlag) > 0;
}

bool TVLRBasePolyLine::SearchRect(const TKVTRect& Rect, bool aTouch) {
    if (!aTouch) return TVLRBaseItem::SearchRect(Rect, aTouch);
    for (size_t i = 1; i < fPoints.size(); ++i)
        if (TDraw2D::RectangleIntersectLine(fPoints[i - 1].bX, fPoints[i - 1].bY, fPoints[i].bX,
                                            fPoints[i].bY, Rect))
            return true;
    return false;
}

TJson TVLRBasePolyLine::WriteJson() {
    TJson obj = TVLRBaseItem::WriteJson();
    SetJsonOrdinal(obj, "LineType", fLineType);
    WriteTerminatorsJson(obj);
    return obj;
}

void TVLRBasePolyLine::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    TVLRBaseItem::CheckFit(aMinX, aMaxX, aMinY, aMaxY);
    TerminatorsFit(aMinX, aMaxX, aMinY, aMaxY);
}

void TVLRBasePolyLine::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseItem::ReadJson(aVersion, aObj);
    fLineType = JsonOrdinal(aObj, "LineType", iiSolid, ii411, iiSolid);
    ReadTerminatorsJson(aObj);
    UpdateBounds();
}

void TVLRBasePolyLine::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                                float aScale, bool aFlag) {
    (void)aDefs;
    aBody.append(QStringLiteral("<polyline") + GetSVGID(aFlag) + QStringLiteral(" points=\"") +
                 SvgPointList(*this, aScale, aMode) + QStringLiteral("\" ") +
                 TExSVG::GetLineColor(fColor) + QStringLiteral(" fill=\"none\" stroke-width=\"") +
                 SvgPenWidth(*this, aScale) + QStringLiteral("\"") +
                 TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>"));
    TerminatorsSVG(aBody, aMode, aScale);
}

void TVLRBasePolyLine::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                     TJson& jA) {
    TVLRBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    TerminatorsInspector(aPropsBase, aProps, jA);
    if (TAct::fPos1 >= 1) PointInspector(aPropsBase, jA);
}

void TVLRBasePolyLine::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLRBaseItem::WriteData(bW);
    WriteOrdinal<int32_t>(bW, fLineType);
    WriteTerminators(bW);
}

void TVLRBasePolyLine::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "LineType");
    ReadTerminators(bR);
    FinishRead(*this, aReadType);
}

bool TVLRBasePolyLine::InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) {
    const int32_t k = FirstSegmentNear(fPoints, false, aBx, aBy, aGap);
    if (k < 1) return false;
    InsertPointAfter(fPoints, k, aBx, aBy);
    return true;
}

TKVTBase TVLRBasePolyLine::CenterPoint() {
    return MeanOfPoints(fPoints);
}

void TVLRBasePolyLine::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID, iyLayer, iyPoint, iyBorder, iySize};
    aProps *= TKVTInpectorTypes{iyLine, iyLink};
}

} // namespace kvt
