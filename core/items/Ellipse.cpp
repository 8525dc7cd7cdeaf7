#include "core/items/Ellipse.h"

#include "core/document/commands/Cmd.h"
#include "core/document/face/Document.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"

#include <cstdlib>

namespace kvt {

TVLRBaseEllipse::TVLRBaseEllipse(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLR2DItem(aOwner, itEllipse, aPreview) {}

TVLRBaseEllipse::TVLRBaseEllipse(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLR2DItem(aOwner, itEllipse, aLayer, aPreview) {}

void TVLRBaseEllipse::SetLineType(TKVLineType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType);
}

int64_t TVLRBaseEllipse::GetBaseCenterX() const {
    return BoxCentre(*this, true);
}

int64_t TVLRBaseEllipse::GetBaseCenterY() const {
    return BoxCentre(*this, false);
}

int32_t TVLRBaseEllipse::GetBaseRadioX() const {
    return ClampInt32(i64::Sub(GetPoint(2).bX, GetPoint(1).bX) / 2);
}

int32_t TVLRBaseEllipse::GetBaseRadioY() const {
    return ClampInt32(i64::Sub(GetPoint(2).bY, GetPoint(1).bY) / 2);
}

float TVLRBaseEllipse::GetCenterX() const {
    return BoxCentreUnits(*this, true);
}

float TVLRBaseEllipse::GetCenterY() const {
    return BoxCentreUnits(*this, false);
}

float TVLRBaseEllipse::RadioX() const {
    return (GetPointX(2) - GetPointX(1)) / 2;
}

float TVLRBaseEllipse::RadioY() const {
    return (GetPointY(2) - GetPointY(1)) / 2;
}

void TVLRBaseEllipse::SetCenterX(float aX) {
    PlaceBoxCentre(*this, true, aX, fRadioX, fBaseX);
}

void TVLRBaseEllipse::SetCenterY(float aY) {
    PlaceBoxCentre(*this, false, aY, fRadioY, fBaseY);
}

void TVLRBaseEllipse::SetRadioX(float aValue) {
    fRadioX = fOwner->SetVal(aValue, false);
    PlacePoints();
}

void TVLRBaseEllipse::SetRadioY(float aValue) {
    fRadioY = fOwner->SetVal(aValue, false);
    PlacePoints();
}

void TVLRBaseEllipse::PlacePoints() {
    AssignPoints({{i64::Sub(fBaseX, fRadioX), i64::Sub(fBaseY, fRadioY)},
                  {i64::Add(fBaseX, fRadioX), i64::Add(fBaseY, fRadioY)}}); // updates the bounds
    StateUpdate();
}

bool TVLRBaseEllipse::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    if (!TVLR2DItem::Pick(X, Y, Tol, aFlag)) return false;
    if (fFill && Alpha() > 0)
        return TDraw2D::PointInEllipse(fBaseX, fBaseY, fRadioX, fRadioY, X, Y);
    return TDraw2D::PointOnEllipse(fBaseX, fBaseY, fRadioX, fRadioY, X, Y, Tol);
}

bool TVLRBaseEllipse::SearchRect(const TKVTRect& Rect, bool aTouch) {
    if (!aTouch) return TVLR2DItem::SearchRect(Rect, aTouch);
    return TDraw2D::EllipseIntersectsRect(fBaseX, fBaseY, fRadioX, fRadioY, Rect);
}

bool TVLRBaseEllipse::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) {
    if (Snap != snCenter) return false;
    if (std::llabs(i64::Sub(X, fBaseX)) > Tol || std::llabs(i64::Sub(Y, fBaseY)) > Tol)
        return false;
    return TakeSnap(Ref, {fBaseX, fBaseY}, rtyCircle);
}

TJson TVLRBaseEllipse::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    SetJsonOrdinal(obj, "LineType", fLineType);
    return obj;
}

void TVLRBaseEllipse::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fLineType = JsonOrdinal(aObj, "LineType", iiSolid, ii411, iiSolid);
    UpdateBounds();
}

void TVLRBaseEllipse::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                               float aScale, bool aFlag) {
    (void)aDefs;
    if (!fFill && fPenWidth <= 0) return;
    const auto c = [&](int64_t v) { return SvgCoord(FromBase(v), aScale, aMode); };
    // Unlike the circle, no blank after the stroke width's closing quote.
    aBody.append(
        QStringLiteral("<ellipse") + GetSVGID(aFlag) + QStringLiteral(" cx=\"") + c(fBaseX) +
        QStringLiteral("\" cy=\"") + c(fBaseY) + QStringLiteral("\" rx=\"") + c(fRadioX) +
        QStringLiteral("\" ry=\"") + c(fRadioY) + QStringLiteral("\" ") +
        SvgShapePaint(fFill, fBackColor, fColor, SvgPenWidth(*this, aScale), fLineType, false));
}

void TVLRBaseEllipse::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                    TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    const TVLRMeasure& m = *fOwner->Measure();
    const int32_t scale = ClampInt32(m.DrawScale());
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (aPropsBase.Contains(iyCenter) && TJSONUtils::NotPropExists(jA, 1, iyCenter))
        TJSONUtils::AddPropCenter(jA, GetCenterX(), GetCenterY(), m.GetSize(mtLabelWidth, false),
                                  m.GetSize(mtLabelHeight, false), 1, 2, scale, DocUnits());
    if (aPropsBase.Contains(iyRadio) && TJSONUtils::NotPropExists(jA, 1, iyRadio))
        TJSONUtils::AddPropRadios(jA, RadioX(), RadioY(), m.GetSize(mtLabelWidth, true),
                                  m.GetSize(mtLabelHeight, true), 2, 3, scale, DocUnits());
}

void TVLRBaseEllipse::UpdateBounds() {
    TVLR2DItem::UpdateBounds();
    fBaseX = GetBaseCenterX();
    fBaseY = GetBaseCenterY();
    fRadioX = GetBaseRadioX();
    fRadioY = GetBaseRadioY();
}

void TVLRBaseEllipse::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    WriteOrdinal<int32_t>(bW, fLineType);
}

void TVLRBaseEllipse::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "LineType");
    FinishRead(*this, aReadType);
}

TKVTBase TVLRBaseEllipse::CenterPoint() {
    return TKVTBase::Create(fBaseX, fBaseY);
}

void TVLRBaseEllipse::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyBorder, iyRadio, iyCenter};
    aProps *= TKVTInpectorTypes{iyLine};
}

} // namespace kvt
