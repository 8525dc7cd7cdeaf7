#include "core/items/Ellipse.h"

#include "core/document/Cmd.h"
#include "core/document/Document.h"
#include "core/document/Measure.h"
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
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    return i64::Add(p1.bX, i64::Sub(p2.bX, p1.bX) / 2);
}

int64_t TVLRBaseEllipse::GetBaseCenterY() const {
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    return i64::Add(p1.bY, i64::Sub(p2.bY, p1.bY) / 2);
}

int32_t TVLRBaseEllipse::GetBaseRadioX() const {
    return ClampInt32(i64::Sub(GetPoint(2).bX, GetPoint(1).bX) / 2);
}

int32_t TVLRBaseEllipse::GetBaseRadioY() const {
    return ClampInt32(i64::Sub(GetPoint(2).bY, GetPoint(1).bY) / 2);
}

float TVLRBaseEllipse::GetCenterX() const {
    const float x1 = GetPointX(1), x2 = GetPointX(2);
    return x1 + (x2 - x1) / 2;
}

float TVLRBaseEllipse::GetCenterY() const {
    const float y1 = GetPointY(1), y2 = GetPointY(2);
    return y1 + (y2 - y1) / 2;
}

float TVLRBaseEllipse::RadioX() const {
    return (GetPointX(2) - GetPointX(1)) / 2;
}

float TVLRBaseEllipse::RadioY() const {
    return (GetPointY(2) - GetPointY(1)) / 2;
}

void TVLRBaseEllipse::SetCenterX(float aX) {
    SetCenter(true, aX);
}

void TVLRBaseEllipse::SetCenterY(float aY) {
    SetCenter(false, aY);
}

void TVLRBaseEllipse::SetCenter(bool aX, float aValue) {
    // In Int64: a centre of a large drawing lies beyond the Int32 range of a stored length.
    const int64_t c = SetValue(aValue, DocUnits());
    int64_t& field = aX ? fBaseX : fBaseY;
    if (c == field) return;
    TVLRFloatCmd::AddCommand(this, aX ? idCenterX : idCenterY);
    const int64_t size = fOwner->Measure()->GetScaledSize(aX ? mtLabelWidth : mtLabelHeight);
    const int32_t r = aX ? fRadioX : fRadioY;
    field = KeepOnLabel(c, r, size);
    for (int32_t i = 1; i <= 2; ++i) {
        const int64_t v = i == 1 ? i64::Sub(field, r) : i64::Add(field, r);
        if (aX)
            SetBaseX(i, v);
        else
            SetBaseY(i, v);
    }
    TVLR2DItem::UpdateBounds();
    StateUpdate();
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
    if (fFill && Alpha() > 0) return TDraw2D::PointInEllipse(fBaseX, fBaseY, fRadioX, fRadioY, X, Y);
    return TDraw2D::PointOnEllipse(fBaseX, fBaseY, fRadioX, fRadioY, X, Y, Tol);
}

bool TVLRBaseEllipse::SearchRect(const TKVTRect& Rect, bool aTouch) {
    if (!aTouch) return TVLR2DItem::SearchRect(Rect, aTouch);
    return TDraw2D::EllipseIntersectsRect(fBaseX, fBaseY, fRadioX, fRadioY, Rect);
}

bool TVLRBaseEllipse::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap,
                                 TKVTRef& Ref) {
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
    QString line = QStringLiteral("<ellipse") + GetSVGID(aFlag) + QStringLiteral(" cx=\"") +
                   c(fBaseX) + QStringLiteral("\" cy=\"") + c(fBaseY) +
                   QStringLiteral("\" rx=\"") + c(fRadioX) + QStringLiteral("\" ry=\"") +
                   c(fRadioY) + QStringLiteral("\" ");
    if (fFill)
        line += TExSVG::GetFillColor(fBackColor, true) + u' ';
    else
        line += QStringLiteral("fill=\"none\" ");
    // Unlike the circle, no blank after the stroke width's closing quote.
    line += TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
            SvgPenWidth(*this, aScale) + QStringLiteral("\"") +
            TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>");
    aBody.append(line);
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
    aPropsBase *=
        TKVTInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyBorder, iyRadio, iyCenter};
    aProps *= TKVTInpectorTypes{iyLine};
}

} // namespace kvt
