#include "core/items/Bezier.h"

#include "core/document/commands/Cmd.h"
#include "core/foundation/Act.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/geometry/Draw2D.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

TVLRBaseBezier::TVLRBaseBezier(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLR2DItem(aOwner, itBezier, aPreview), TVLRTerminators(this) {
    IniBezier();
    fPoints.clear();
}

TVLRBaseBezier::TVLRBaseBezier(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview)
    : TVLR2DItem(aOwner, itBezier, aPreview), TVLRTerminators(this) {
    IniBezier();
    fPoints.assign(static_cast<size_t>(std::max(aCount, 0)), TKVTPto{0, 0});
}

TVLRBaseBezier::TVLRBaseBezier(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, int32_t aCount,
                               bool aPreview)
    : TVLR2DItem(aOwner, itBezier, aLayer, aPreview), TVLRTerminators(this) {
    IniBezier();
    fPoints.assign(static_cast<size_t>(std::max(aCount, 0)), TKVTPto{0, 0});
}

void TVLRBaseBezier::IniBezier() {
    fLineType = iiSolid;
    IniTerminators();
}

void TVLRBaseBezier::SetLineType(TKVLineType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType);
}

int32_t TVLRBaseBezier::SegmentCount() const {
    return fPoints.empty() ? 0 : static_cast<int32_t>((fPoints.size() - 1) / 3);
}

bool TVLRBaseBezier::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    if (!TVLR2DItem::Pick(X, Y, Tol, aFlag)) return false;
    for (int32_t s = 0; s < SegmentCount(); ++s) {
        const TKVTPto* p = &fPoints[static_cast<size_t>(3 * s)];
        if (TDraw2D::PointInBezier(p[0].bX, p[0].bY, p[1].bX, p[1].bY, p[2].bX, p[2].bY, p[3].bX,
                                   p[3].bY, X, Y, Tol))
            return true;
    }
    if (!fFill || fPoints.empty()) return false;
    const TKVTPto a = fPoints.front(), b = fPoints.back();
    return TDraw2D::PointInLine(a.bX, a.bY, b.bX, b.bY, X, Y, Tol);
}

TJson TVLRBaseBezier::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    SetJsonOrdinal(obj, "LineType", fLineType);
    WriteTerminatorsJson(obj);
    return obj;
}

void TVLRBaseBezier::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fLineType = JsonOrdinal(aObj, "LineType", iiSolid, ii411, iiSolid);
    ReadTerminatorsJson(aObj);
    UpdateBounds();
}

void TVLRBaseBezier::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                              float aScale, bool aFlag) {
    (void)aDefs;
    // Only complete segments are drawn: a curve command with a partial point triple is not
    // valid path data.
    const int32_t segments = SegmentCount();
    if (segments < 1) return;
    QString d = QStringLiteral(" d=\"M ") + SvgPair(*this, 1, aScale, aMode) +
                QStringLiteral(" C ");
    for (int32_t i = 2; i <= 3 * segments + 1; ++i) {
        if (i > 2) d += u' ';
        d += SvgPair(*this, i, aScale, aMode);
    }
    QString line = QStringLiteral("<path") + GetSVGID(aFlag) + d;
    if (fFill)
        line += QStringLiteral(" Z\" ") + TExSVG::GetFillColor(fBackColor, true) + u' ' +
                TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
                SvgPenWidth(*this, aScale) + QStringLiteral("\"") +
                TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>");
    else
        line += QStringLiteral("\" ") + TExSVG::GetLineColor(fColor) +
                QStringLiteral(" fill=\"none\" stroke-width=\"") + SvgPenWidth(*this, aScale) +
                QStringLiteral("\"") + TExSVG::GetLineStyle(fLineType) + TExSVG::GetCap(true) +
                QStringLiteral("/>");
    aBody.append(line);
    TerminatorsSVG(aBody, aMode, aScale);
}

void TVLRBaseBezier::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                   TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    TerminatorsInspector(aPropsBase, aProps, jA);
    if (TAct::fPos1 >= 1) PointInspector(aPropsBase, jA);
}

void TVLRBaseBezier::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    WriteOrdinal<int32_t>(bW, fLineType);
    WriteTerminators(bW);
}

void TVLRBaseBezier::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "LineType");
    ReadTerminators(bR);
    FinishRead(*this, aReadType);
}

bool TVLRBaseBezier::InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) {
    const int32_t k = FirstSegmentNear(fPoints, false, aBx, aBy, aGap);
    if (k < 1) return false;
    InsertPointAfter(fPoints, k, aBx, aBy);
    return true;
}

TKVTBase TVLRBaseBezier::CenterPoint() {
    return MeanOfPoints(fPoints);
}

void TVLRBaseBezier::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *=
        TKVTInpectorBaseTypes{iyID, iyLayer, iy1D, iy2D, iyBack, iyPoint, iyBorder, iySize};
    aProps *= TKVTInpectorTypes{iyLine, iyLink};
}

void TVLRBaseBezier::Move(float ax, float ay, TKVTMoveOpt moveOP) {
    TVLR2DItem::Move(ax, ay, moveOP);
    UpdateBounds();
}

} // namespace kvt
