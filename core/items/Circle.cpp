#include "core/items/Circle.h"

#include "core/document/commands/Cmd.h"
#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvt {

// --- Shared by circle and sector ----------------------------------------------------------------

TVLRCircleShape::TVLRCircleShape(TVLRBaseLabel* aOwner, TKVTItemType aType, bool aPreview)
    : TVLR2DItem(aOwner, aType, aPreview) {}

TVLRCircleShape::TVLRCircleShape(TVLRBaseLabel* aOwner, TKVTItemType aType, TVLRLayer* aLayer,
                                 bool aPreview)
    : TVLR2DItem(aOwner, aType, aLayer, aPreview) {}

void TVLRCircleShape::SetLineType(TKVLineType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType);
}

int64_t TVLRCircleShape::GetBaseCenterX() const {
    return BoxCentre(*this, true);
}

int64_t TVLRCircleShape::GetBaseCenterY() const {
    return BoxCentre(*this, false);
}

float TVLRCircleShape::GetCenterX() const {
    return BoxCentreUnits(*this, true);
}

float TVLRCircleShape::GetCenterY() const {
    return BoxCentreUnits(*this, false);
}

float TVLRCircleShape::GetRadio() const {
    return (GetPointX(2) - GetPointX(1)) / 2;
}

void TVLRCircleShape::SetCenterX(float aX) {
    PlaceBoxCentre(*this, true, aX, fBaseRadio, fBaseX);
}

void TVLRCircleShape::SetCenterY(float aY) {
    PlaceBoxCentre(*this, false, aY, fBaseRadio, fBaseY);
}

void TVLRCircleShape::PlaceRadio(int32_t aRadio) {
    fBaseRadio = aRadio;
    AssignPoints({{i64::Sub(fBaseX, aRadio), i64::Sub(fBaseY, aRadio)},
                  {i64::Add(fBaseX, aRadio), i64::Add(fBaseY, aRadio)}}); // updates the bounds
    StateUpdate();
}

bool TVLRCircleShape::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    if (!TVLR2DItem::Pick(X, Y, Tol, aFlag)) return false;
    return PickRound(fFill && Alpha() > 0, fBaseX, fBaseY, fBaseRadio, X, Y, Tol);
}

bool TVLRCircleShape::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) {
    switch (Snap) {
    case snCenter:
        if (std::llabs(i64::Sub(X, fBaseX)) > Tol || std::llabs(i64::Sub(Y, fBaseY)) > Tol)
            return false;
        return TakeSnap(Ref, {fBaseX, fBaseY}, rtyCircle);
    case snTangent:
        // Only the circle: the sector's angles do not limit its tangents.
        if (fItemType != itCircle) return false;
        if (const auto p = CircleTangentSnap(fBaseX, fBaseY, fBaseRadio, X, Y, Tol, Ref,
                                             [](double) { return true; }))
            return TakeSnap(Ref, *p, rtyCircle);
        return false;
    default: return false;
    }
}

TJson TVLRCircleShape::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    WriteCircleJson(obj);
    return obj;
}

void TVLRCircleShape::WriteCircleJson(TJson& aObj) const {
    SetJsonOrdinal(aObj, "LineType", fLineType);
}

void TVLRCircleShape::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    ReadCircleJson(aObj);
    UpdateBounds();
}

void TVLRCircleShape::ReadCircleJson(const TJson& aObj) {
    fLineType = JsonOrdinal(aObj, "LineType", iiSolid, ii411, iiSolid);
}

void TVLRCircleShape::UpdateBounds() {
    TVLR2DItem::UpdateBounds();
    fBaseX = GetBaseCenterX();
    fBaseY = GetBaseCenterY();
    fBaseRadio = ClampInt32(i64::Sub(GetPoint(2).bX, GetPoint(1).bX) / 2);
}

void TVLRCircleShape::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    WriteOrdinal<int32_t>(bW, fLineType);
}

void TVLRCircleShape::ReadCircleFields(TBinaryReader& bR) {
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "LineType");
}

void TVLRCircleShape::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    ReadCircleFields(bR);
    FinishRead(*this, aReadType);
}

TKVTBase TVLRCircleShape::CenterPoint() {
    return TKVTBase::Create(fBaseX, fBaseY);
}

QString TVLRCircleShape::CircleElement(TKVTExportSVG aMode, float aScale, bool aFlag) const {
    if (!fFill && fPenWidth <= 0) return {};
    const auto c = [&](int64_t v) { return SvgCoord(FromBase(v), aScale, aMode); };
    return QStringLiteral("<circle") + GetSVGID(aFlag) + QStringLiteral(" cx=\"") + c(fBaseX) +
           QStringLiteral("\" cy=\"") + c(fBaseY) + QStringLiteral("\" r=\"") + c(fBaseRadio) +
           QStringLiteral("\" ") +
           SvgShapePaint(fFill, fBackColor, fColor, SvgPenWidth(*this, aScale), fLineType, true);
}

void TVLRCircleShape::CircleInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                      TJson& jA, int32_t aRadioCell, TKVTInsTypeBase aRowType) {
    const TVLRMeasure& m = *fHost->Measure();
    const int32_t scale = ClampInt32(m.DrawScale());
    const int64_t w = m.GetSize(mtLabelWidth, false), h = m.GetSize(mtLabelHeight, false);
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (aPropsBase.Contains(iyCenter) && TJSONUtils::NotPropExists(jA, 1, iyCenter))
        TJSONUtils::AddPropCenter(jA, GetCenterX(), GetCenterY(), w, h, 1, 2, scale, DocUnits());
    if (aRadioCell > 0 && aPropsBase.Contains(iyRadio) && TJSONUtils::NotPropExists(jA, 1, iyRadio))
        TJSONUtils::AddPropRadio(jA, 0, std::max(w / 2, h / 2), GetRadio(), aRadioCell, scale,
                                 aRowType, DocUnits());
}

// --- Circle --------------------------------------------------------------------------------------

TVLRBaseCircle::TVLRBaseCircle(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRCircleShape(aOwner, itCircle, aPreview) {}

TVLRBaseCircle::TVLRBaseCircle(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRCircleShape(aOwner, itCircle, aLayer, aPreview) {}

void TVLRBaseCircle::SetRadio(float aRadio) {
    SetBaseRadio(fHost->SetVal(aRadio, false));
}

void TVLRBaseCircle::SetBaseRadio(int32_t aRadio) {
    if (aRadio == fBaseRadio) return;
    TVLRBaseValueCmd::AddCommand(this, idRadio);
    PlaceRadio(aRadio);
}

bool TVLRBaseCircle::SearchRect(const TKVTRect& Rect, bool aTouch) {
    if (!TVLR2DItem::SearchRect(Rect, aTouch)) return false;
    if (!aTouch) return true;
    return TDraw2D::EllipseIntersectsRect(fBaseX, fBaseY, fBaseRadio, fBaseRadio, Rect);
}

void TVLRBaseCircle::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                              float aScale, bool aFlag) {
    (void)aDefs;
    const QString line = CircleElement(aMode, aScale, aFlag);
    if (!line.isEmpty()) aBody.append(line);
}

void TVLRBaseCircle::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                   TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    CircleInspector(aPropsBase, aProps, jA, 1, iyRadio);
}

void TVLRBaseCircle::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyBorder, iyRadio, iyCenter};
    aProps *= TKVTInpectorTypes{iyLine};
}

// --- Sector --------------------------------------------------------------------------------------

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The sweep from aStart through aGap degrees of increasing angle contains aAngle.
bool SweepContains(double aStart, double aGap, double aAngle) {
    const double d = std::fmod(std::fmod(aAngle - aStart, 360.0) + 360.0, 360.0);
    return d <= aGap;
}

} // namespace

TVLRBaseSector::TVLRBaseSector(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRCircleShape(aOwner, itSector, aPreview) {
    IniSector();
}

TVLRBaseSector::TVLRBaseSector(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRCircleShape(aOwner, itSector, aLayer, aPreview) {
    IniSector();
}

void TVLRBaseSector::IniSector() {
    fLineType = iiSolid;
    fAngleStart = 0;
    fAngleGap = 0;
    AdjustStartAngle();
}

void TVLRBaseSector::AdjustStartAngle() {
    fStart = fAngleStart - 90.0f * static_cast<float>(fAngle);
}

void TVLRBaseSector::SetAngleStart(float aValue) {
    if (aValue == fAngleStart) return;
    fAngleStart = std::clamp(aValue, -359.0f, 360.0f);
    AdjustStartAngle();
    StateUpdate();
}

void TVLRBaseSector::SetAngleGap(float aValue) {
    if (aValue == fAngleGap) return;
    if (aValue < 0)
        aValue = 0;
    else if (aValue + std::fabs(fAngleStart) > 360.0f)
        aValue = 360.0f - std::fabs(fAngleStart);
    fAngleGap = aValue;
    StateUpdate();
}

void TVLRBaseSector::SetAngle(TKVTAngle aAngle) {
    if (aAngle == fAngle) return;
    fAngle = aAngle;
    AdjustStartAngle();
    StateUpdate();
}

void TVLRBaseSector::SetRadio(float aRadio) {
    PlaceRadio(fHost->SetVal(aRadio, false));
}

void TVLRBaseSector::SetBaseRadio(int32_t aRadio) {
    if (aRadio != fBaseRadio) PlaceRadio(aRadio);
}

bool TVLRBaseSector::SearchRect(const TKVTRect& Rect, bool aTouch) {
    if (!TVLR2DItem::SearchRect(Rect, aTouch)) return false;
    if (!aTouch) return true;
    if (TVLR2DItem::SearchRect(Rect, false)) return true; // the bounds lie inside the rectangle
    const int64_t corners[4][2] = {{Rect.Left, Rect.Top},
                                   {Rect.Right, Rect.Top},
                                   {Rect.Left, Rect.Bottom},
                                   {Rect.Right, Rect.Bottom}};
    for (const auto& c : corners)
        if (TDraw2D::Distance(c[0], c[1], fBaseX, fBaseY) <= fBaseRadio) return true;
    return false;
}

TJson TVLRBaseSector::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    WriteCircleJson(obj);
    obj["StartAngle"] = fAngleStart;
    obj["SweepAngle"] = fAngleGap;
    return obj;
}

void TVLRBaseSector::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    ReadCircleJson(aObj);
    fAngleStart = JsonSingle(aObj, "StartAngle");
    fAngleGap = JsonSingle(aObj, "SweepAngle");
    AdjustStartAngle();
    UpdateBounds();
}

void TVLRBaseSector::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    const auto widen = [&](int64_t x, int64_t y) {
        WidenExtent(x, x, aMinX, aMaxX);
        WidenExtent(y, y, aMinY, aMaxY);
    };
    const double r = fBaseRadio;
    const auto at = [&](double deg) {
        widen(i64::Add(fBaseX, Round(r * std::cos(deg * kDegree))),
              i64::Add(fBaseY, Round(r * std::sin(deg * kDegree))));
    };
    if (fAngleGap == 360.0f) {
        widen(i64::Sub(fBaseX, fBaseRadio), i64::Sub(fBaseY, fBaseRadio));
        widen(i64::Add(fBaseX, fBaseRadio), i64::Add(fBaseY, fBaseRadio));
        return;
    }
    widen(fBaseX, fBaseY);
    at(fStart);
    at(static_cast<double>(fStart) + fAngleGap);
    // The arc bulges beyond its end points where it passes an axis direction.
    for (const double axis : {0.0, 90.0, 180.0, 270.0})
        if (SweepContains(fStart, fAngleGap, axis)) at(axis);
}

void TVLRBaseSector::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                              float aScale, bool aFlag) {
    (void)aDefs;
    if (fAngleGap == 360.0f) {
        const QString line = CircleElement(aMode, aScale, aFlag);
        if (!line.isEmpty()) aBody.append(line);
        return;
    }
    if (!fFill && fPenWidth <= 0) return;
    const auto v = [&](double mm) { return SvgCoord(static_cast<float>(mm), aScale, aMode); };
    const double cx = FromBase(fBaseX), cy = FromBase(fBaseY), rr = FromBase(fBaseRadio);
    const double a0 = fStart * kDegree, a1 = (static_cast<double>(fStart) + fAngleGap) * kDegree;
    const QString path = QStringLiteral(" d=\"M") + v(cx) + u',' + v(cy) + QStringLiteral(" L") +
                         v(cx + rr * std::cos(a0)) + u',' + v(cy + rr * std::sin(a0)) +
                         QStringLiteral(" A") + v(rr) + u',' + v(rr) + QStringLiteral(" 0 ") +
                         QString::number(fAngleGap > 180.0f ? 1 : 0) + QStringLiteral(",1 ") +
                         v(cx + rr * std::cos(a1)) + u',' + v(cy + rr * std::sin(a1));
    aBody.append(
        QStringLiteral("<path") + GetSVGID(aFlag) + path + QStringLiteral(" Z\" ") +
        SvgShapePaint(fFill, fBackColor, fColor, SvgPenWidth(*this, aScale), fLineType, true));
}

void TVLRBaseSector::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                   TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    CircleInspector(aPropsBase, aProps, jA, 0, iyBorder);
    if (aPropsBase.Contains(iyRadio) && TJSONUtils::NotPropExists(jA, 1, iyRadio)) {
        if (aPropsBase.Contains(iyAngle)) {
            TJSONUtils::AddPropRadioAngle(jA, GetRadio(), 0.5f, 1000.0f, 0.5f, fAngle);
        } else {
            const TVLRMeasure& m = *fHost->Measure();
            const int64_t w = m.GetSize(mtLabelWidth, false), h = m.GetSize(mtLabelHeight, false);
            TJSONUtils::AddPropRadio(jA, 0, std::max(w / 2, h / 2), GetRadio(), 3,
                                     ClampInt32(m.DrawScale()), iyBorder, DocUnits());
        }
    }
    if (aProps.Contains(iySector) && TJSONUtils::NotPropExists(jA, 2, iySector))
        TJSONUtils::AddPropSector(jA, fAngleStart, fAngleGap);
}

void TVLRBaseSector::RotateLeft() {
    TVLR2DItem::RotateLeft();
    AdjustStartAngle();
}

void TVLRBaseSector::RotateRight() {
    TVLR2DItem::RotateRight();
    AdjustStartAngle();
}

void TVLRBaseSector::WriteData(TBinaryWriter& bW) {
    TVLRCircleShape::WriteData(bW);
    bW.WriteSingle(fAngleStart);
    bW.WriteSingle(fAngleGap);
}

void TVLRBaseSector::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    ReadCircleFields(bR);
    fAngleStart = bR.ReadSingle();
    fAngleGap = bR.ReadSingle();
    AdjustStartAngle();
    FinishRead(*this, aReadType);
}

void TVLRBaseSector::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *=
        TKVTInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyBorder, iyAngle, iyRadio, iyCenter};
    aProps *= TKVTInpectorTypes{iyLine, iySector};
}

} // namespace kvt
