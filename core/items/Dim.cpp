#include "core/items/Dim.h"

#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/items/ItemKind.h"
#include "core/rtl/Format.h"
#include "core/rtl/RecordPrimitives.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvt {

namespace {

// Distance from (X, Y) to the segment a-b, the projection clamped to its ends, rounded to base
// units; a segment of no length measures to its first end.
int64_t SegmentDistance(const TKVTPto& a, const TKVTPto& b, int64_t X, int64_t Y) {
    const double dx = double(b.bX) - double(a.bX), dy = double(b.bY) - double(a.bY);
    const double px = double(X) - double(a.bX), py = double(Y) - double(a.bY);
    const double len2 = dx * dx + dy * dy;
    double t = len2 == 0 ? 0 : (px * dx + py * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = px - t * dx, ey = py - t * dy;
    return static_cast<int64_t>(std::nearbyint(std::hypot(ex, ey)));
}

// Widens an extent by a point; -1 is a value not set yet.
void Widen(const TKVTPto& p, int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    if (aMinX == -1 || p.bX < aMinX) aMinX = p.bX;
    if (aMaxX == -1 || p.bX > aMaxX) aMaxX = p.bX;
    if (aMinY == -1 || p.bY < aMinY) aMinY = p.bY;
    if (aMaxY == -1 || p.bY > aMaxY) aMaxY = p.bY;
}

// Measured numbers are read by people: the user's separators.
QString FormatMeasure(const TVLRDimStyle& aStyle, double aValue) {
    const QString format = aStyle.Format().isEmpty() ? QStringLiteral("0.00") : aStyle.Format();
    return FormatFloat(format, aValue, TFormatSettings::FromLocale(QLocale()));
}

} // namespace

TVLRBaseDim::TVLRBaseDim(TVLRBaseLabel* aOwner, TKVDimType aType, bool aPreview)
    : TVLRBaseItem(aOwner, itDim, aPreview) {
    fDimType = aType;
    if (const TVLRDimStyle* active = fHost->GetActiveDimStyle()) fIdDim = active->ID();
    IniDim();
}

TVLRBaseDim::TVLRBaseDim(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, TKVDimType aType, bool aPreview)
    : TVLRBaseItem(aOwner, itDim, aLayer, aPreview) {
    fDimType = aType;
    if (const TVLRDimStyle* active = fHost->GetActiveDimStyle()) fIdDim = active->ID();
    IniDim();
}

void TVLRBaseDim::IniDim() {
    fDimExt = false;
    fText.clear();
    fDText.clear();
    fRatio = 1.0;
    fTextMeasure = true;
}

// --- Style ---------------------------------------------------------------------------------

TVLRDimStyle* TVLRBaseDim::DimStyle() const {
    if (TVLRDimStyle* style = fHost->GetDimStyleById(fIdDim)) return style;
    return fHost->GetDimStylesCount() > 0 ? fHost->GetDimStyle(1) : nullptr;
}

const TVLRDimStyle& TVLRBaseDim::Style() const {
    const TVLRDimStyle* style = DimStyle();
    return style ? *style : TVLRDimStyle::Defaults();
}

void TVLRBaseDim::SetDimStyle(TVLRDimStyle* aStyle) {
    if (!aStyle && fHost->GetDimStylesCount() > 0) aStyle = fHost->GetDimStyle(1);
    if (!aStyle || (aStyle == DimStyle() && aStyle->ID() == fIdDim)) return;
    fIdDim = aStyle->ID();
    StateCalc();
}

void TVLRBaseDim::SetText(const QString& aValue) {
    if (fText == aValue) return;
    TVLRTxtCmd::AddCommand(this, idText);
    fText = aValue;
    if (!fTextMeasure) StateCalc();
}

void TVLRBaseDim::SetTextMeasure(bool aValue) {
    if (fTextMeasure == aValue) return;
    TVLRBoolCmd::AddCommand(this, idTextMeasure);
    fTextMeasure = aValue;
    StateCalc();
}

void TVLRBaseDim::SetDimExt(bool aValue) {
    if (fDimExt == aValue) return;
    TVLRBoolCmd::AddCommand(this, idDimExt);
    fDimExt = aValue;
}

// --- Measured text -------------------------------------------------------------------------

QString TVLRBaseDim::MeasuredText(const TVLRDimStyle& aStyle) const {
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    int64_t d = TDraw2D::Distance(p1.bX, p1.bY, p2.bX, p2.bY);
    QString prefix;
    switch (fDimType) {
    case dmtRadial1:
    case dmtRadial2: prefix = QStringLiteral("R"); break;
    case dmtDiameter2: d = i64::Add(d, d); [[fallthrough]]; // point 1 is the centre
    case dmtDiameter1: prefix = QString(QChar(0x00D8)); break;
    default: break;
    }
    if (!aStyle.Prefix().isEmpty()) prefix = aStyle.Prefix();
    return prefix + FormatMeasure(aStyle, GetValue(d, DocUnits())) + aStyle.Suffix();
}

QString TVLRBaseDim::AngleText(const TVLRDimStyle& aStyle) const {
    const TKVTPto p5 = GetPoint(5), p6 = GetPoint(6), p7 = GetPoint(7);
    int64_t cx = 0, cy = 0, r = 0;
    double start = 0, end = 0, sweep = 0;
    bool ccw = false;
    if (!TDraw2D::ArcThreePoints(p5.bX, p5.bY, p7.bX, p7.bY, p6.bX, p6.bY, cx, cy, r, start, end,
                                 sweep, ccw)) {
        cx = GetPoint(8).bX; // no circle: the legs' vertex
        cy = GetPoint(8).bY;
    }
    const auto angleOf = [&](const TKVTPto& p) {
        return TDraw2D::NormalizeAngle(
            std::atan2(double(p.bY) - double(cy), double(p.bX) - double(cx)));
    };
    const double a5 = angleOf(p5), a6 = angleOf(p6), a7 = angleOf(p7);
    const bool onWay = a5 <= a6 ? (a7 >= a5 && a7 <= a6) : (a7 >= a5 || a7 <= a6);
    double angle = onWay ? a6 - a5 : a5 - a6;
    if (angle < 0) angle += 2 * std::numbers::pi;
    const QString suffix = aStyle.Suffix().isEmpty() ? QString(QChar(0x00B0)) : aStyle.Suffix();
    return aStyle.Prefix() + FormatMeasure(aStyle, angle * 180.0 / std::numbers::pi) + suffix;
}

void TVLRBaseDim::CalcValues(int16_t aScope) {
    (void)aScope;
    // UpdateBounds during the recalculation must not ask for another one.
    const bool wasBusy = fCalcBusy;
    fCalcBusy = true;
    const TVLRDimStyle& style = Style();
    if (!fTextMeasure)
        fDText = fText;
    else if (fDimType == dmtAngle)
        fDText = AngleText(style);
    else
        fDText = MeasuredText(style);
    fCalcBusy = wasBusy;
}

// --- Hit tests and snapping ------------------------------------------------------------------

bool TVLRBaseDim::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    (void)aFlag;
    if (fDimType == dmtAngle)
        return SegmentDistance(GetPoint(5), GetPoint(7), X, Y) <= Tol ||
               SegmentDistance(GetPoint(7), GetPoint(6), X, Y) <= Tol;
    return SegmentDistance(GetPoint(5), GetPoint(6), X, Y) <= Tol;
}

bool TVLRBaseDim::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) {
    const auto take = [&](int64_t cx, int64_t cy) {
        const int64_t dx = i64::Sub(X, cx), dy = i64::Sub(Y, cy);
        if (dx < -Tol || dx > Tol || dy < -Tol || dy > Tol) return false;
        Ref.bX = cx;
        Ref.bY = cy;
        Ref.FindRef(rtyRect);
        return true;
    };
    const TKVTPto p5 = GetPoint(5), p6 = GetPoint(6);
    switch (Snap) {
    case snMiddle:
        return take(i64::Add(p5.bX, i64::Sub(p6.bX, p5.bX) / 2),
                    i64::Add(p5.bY, i64::Sub(p6.bY, p5.bY) / 2));
    case snEnd: return take(p5.bX, p5.bY) || take(p6.bX, p6.bY);
    default: return false;
    }
}

void TVLRBaseDim::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    if (fDimType == dmtAngle)
        for (int32_t i : {5, 6, 7})
            Widen(GetPoint(i), aMinX, aMaxX, aMinY, aMaxY);
    for (int32_t i : {7, 8})
        Widen(GetPoint(i), aMinX, aMaxX, aMinY, aMaxY);
}

TKVTBase TVLRBaseDim::CenterPoint() {
    if (fDimType == dmtAngle) {
        const TKVTPto p7 = GetPoint(7);
        return TKVTBase::Create(p7.bX, p7.bY);
    }
    const TKVTPto a = GetPoint(5), b = GetPoint(6);
    const int64_t dx = a.bX < b.bX ? b.bX - a.bX : a.bX - b.bX;
    const int64_t dy = a.bY < b.bY ? b.bY - a.bY : a.bY - b.bY;
    return TKVTBase::Create(std::min(a.bX, b.bX) + dx / 2, std::min(a.bY, b.bY) + dy / 2);
}

void TVLRBaseDim::UpdateBounds() {
    if (fHost->States().Contains(lsReading)) return;
    TVLRBaseItem::UpdateBounds();
    if (!fCalcBusy) StateCalc();
}

void TVLRBaseDim::Move(float ax, float ay, TKVTMoveOpt moveOP) {
    StateCalc();
    TVLRBaseItem::Move(ax, ay, moveOP);
}

// --- Records and inspector -------------------------------------------------------------------

TJson TVLRBaseDim::WriteJson() {
    TJson obj = TVLRBaseItem::WriteJson();
    const TVLRDimStyle* style = DimStyle();
    obj["IdDimStyle"] = style ? style->ID() : fIdDim;
    obj["DimType"] = static_cast<int32_t>(fDimType);
    obj["DimExt"] = fDimExt;
    obj["TextMeasure"] = fTextMeasure;
    obj["Text"] = ToUtf8(fText);
    obj["TextAngle"] = RoundTo3(fAngleText);
    return obj;
}

void TVLRBaseDim::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseItem::ReadJson(aVersion, aObj);
    fIdDim = static_cast<int16_t>(JsonInt32(aObj, "IdDimStyle"));
    fDimType = JsonOrdinal(aObj, "DimType", dmtHorz, dmtAngle, dmtHorz);
    fDimExt = JsonBool(aObj, "DimExt");
    fTextMeasure = JsonBool(aObj, "TextMeasure");
    fText = JsonString(aObj, "Text");
    fDText = fText;
    fAngleText = JsonSingle(aObj, "TextAngle");
    UpdateBounds();
}

void TVLRBaseDim::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLRBaseItem::WriteData(bW);
    const TVLRDimStyle* style = DimStyle();
    bW.WriteInt16(style ? style->ID() : fIdDim);
    bW.WriteInt16(fDimType);
    bW.WriteBoolean(fDimExt);
    bW.WriteBoolean(fTextMeasure);
    bW.WriteString(fText);
    bW.WriteSingle(fAngleText);
}

void TVLRBaseDim::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    fIdDim = bR.ReadInt16();
    // The kind is a byte in memory: the reader keeps the low byte of the stored Int16.
    fDimType = detail::CheckedOrdinal(bR.ReadInt16() & 0xFF, dmtHorz, dmtAngle, "DimType");
    fDimExt = bR.ReadBoolean();
    fTextMeasure = bR.ReadBoolean();
    fText = bR.ReadString();
    fAngleText = bR.ReadSingle();
    fDText = fText;
    FinishRead(*this, aReadType);
}

void TVLRBaseDim::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                TJson& jA) {
    TVLRBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aProps.Contains(iyDimStyle) && TJSONUtils::NotPropExists(jA, 2, iyDimStyle))
        TJSONUtils::AddPropDimStyle(jA, fHost->DimIdx(DimStyle()));
    if (aProps.Contains(iyDim) && TJSONUtils::NotPropExists(jA, 2, iyDim))
        TJSONUtils::AddPropDim(jA, fText, fTextMeasure);
}

void TVLRBaseDim::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID, iyLayer, iyTwoPoint};
    aProps *= TKVTInpectorTypes{iyDim, iyDimStyle};
}

} // namespace kvt
