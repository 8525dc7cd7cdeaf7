#include "core/items/Line.h"

#include "core/document/commands/Cmd.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/geometry/Draw2D.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

TVLRBaseLine::TVLRBaseLine(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRBaseItem(aOwner, itLine, aPreview) {
    IniLine();
}

TVLRBaseLine::TVLRBaseLine(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRBaseItem(aOwner, itLine, aLayer, aPreview) {
    IniLine();
}

void TVLRBaseLine::IniLine() {
    fLineType = iiSolid;
}

void TVLRBaseLine::SetLineType(TKVLineType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType);
}

bool TVLRBaseLine::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    if (!TVLRBaseItem::Pick(X, Y, Tol, aFlag)) return false;
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    return TDraw2D::PointInLine(a.bX, a.bY, b.bX, b.bY, X, Y, Tol);
}

bool TVLRBaseLine::SearchRect(const TKVTRect& Rect, bool aTouch) {
    if (!aTouch) return TVLRBaseItem::SearchRect(Rect, aTouch);
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    return TDraw2D::RectangleIntersectLine(a.bX, a.bY, b.bX, b.bY, Rect);
}

TJson TVLRBaseLine::WriteJson() {
    TJson obj = TVLRBaseItem::WriteJson();
    SetJsonOrdinal(obj, "LineType", fLineType);
    return obj;
}

void TVLRBaseLine::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseItem::ReadJson(aVersion, aObj);
    fLineType = JsonOrdinal(aObj, "LineType", iiSolid, ii411, iiSolid);
    UpdateBounds();
}

void TVLRBaseLine::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                            float aScale, bool aFlag) {
    (void)aDefs;
    const auto c = [&](float mm) { return SvgCoord(mm, aScale, aMode); };
    aBody.append(QStringLiteral("<line") + GetSVGID(aFlag) + QStringLiteral(" x1=\"") +
                 c(GetPointMMX(1)) + QStringLiteral("\" y1=\"") + c(GetPointMMY(1)) +
                 QStringLiteral("\" x2=\"") + c(GetPointMMX(2)) + QStringLiteral("\" y2=\"") +
                 c(GetPointMMY(2)) + QStringLiteral("\" ") + TExSVG::GetLineColor(fColor) +
                 QStringLiteral(" stroke-width=\"") + SvgPenWidth(*this, aScale) +
                 QStringLiteral("\"") + TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>"));
}

void TVLRBaseLine::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                 TJson& jA) {
    TVLRBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
}

void TVLRBaseLine::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLRBaseItem::WriteData(bW);
    WriteOrdinal<int32_t>(bW, fLineType);
}

void TVLRBaseLine::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "LineType");
    FinishRead(*this, aReadType);
}

TKVTBase TVLRBaseLine::CenterPoint() {
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    const int64_t dx = a.bX < b.bX ? b.bX - a.bX : a.bX - b.bX;
    const int64_t dy = a.bY < b.bY ? b.bY - a.bY : a.bY - b.bY;
    return TKVTBase::Create(std::min(a.bX, b.bX) + dx / 2, std::min(a.bY, b.bY) + dy / 2);
}

void TVLRBaseLine::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID, iyLayer, iyTwoPoint, iyBorder};
    aProps *= TKVTInpectorTypes{iyLine};
}

} // namespace kvt
