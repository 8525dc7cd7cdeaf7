#include "core/items/Level.h"

#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/items/DataBinding.h"
#include "core/items/ItemKind.h"
#include "core/rtl/Format.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/Rounding.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kvt {

namespace {

// The rotation attribute of a caption turned by the item's quarter turns; empty at 0 degrees.
QString CaptionTurn(TKVTAngle aAngle, const QString& aX, const QString& aY) {
    if (aAngle == ag0) return {};
    return QStringLiteral(" transform=\"rotate(-") + QString::number(90 * int(aAngle)) + u' ' + aX +
           u' ' + aY + QStringLiteral(") \"");
}

} // namespace

TVLRBaseLevel::TVLRBaseLevel(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLR2DItem(aOwner, itLevel, aPreview) {
    IniLevel();
}

TVLRBaseLevel::TVLRBaseLevel(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLR2DItem(aOwner, itLevel, aLayer, aPreview) {
    IniLevel();
}

void TVLRBaseLevel::IniLevel() {
    fBold = fItalic = fUnderline = fStrikeout = false;
    fFontName = QStringLiteral("Arial");
    fFontColor = 0xFF000000u;
    fValueColor = 0xFFFFD700u;
    fLevelType = ltFluidVert;
    fValue = 50.0f;
    fMaximum = 100.0f;
    fText.clear();
    fBinding.Field.clear();
    fFormat.clear();
    fBinding.FillType = ftNone;
    fAngleGap = 0;
    fAscent = fDescent = 0;
    fFontHeight = 5000;
    fRatio = 1.0;
    fAngleF = fAngleS = 0;
    AdjustText();
    aValData = fValue;
}

// --- Value and caption -------------------------------------------------------------------------

void TVLRBaseLevel::SetValue(float aValue) {
    if (aValue == fValue) return;
    fValue = aValue;
    if (fValue > fMaximum) fValue = fMaximum;
    if (fValue < -1000.0f) fValue = -1000.0f;
    AdjustText();
}

void TVLRBaseLevel::SetMaximum(float aValue) {
    if (aValue == fMaximum) return;
    fMaximum = std::clamp(aValue, 0.0f, 1000.0f);
    if (fValue > fMaximum) fValue = fMaximum;
    AdjustText();
}

QString TVLRBaseLevel::CaptionOf(double aValue) const {
    const double p = fMaximum > 0 ? aValue * 100.0 / fMaximum : aValue;
    // The caption is read by people: the user's separators.
    const TFormatSettings user = TFormatSettings::FromLocale(QLocale());
    return fFormat.isEmpty() ? FloatToStr(p, user) : FormatFloat(fFormat, p, user);
}

void TVLRBaseLevel::AdjustText() {
    fDText = !fText.isEmpty() ? fText : CaptionOf(fValue);
    fPText = fDText;
}

double TVLRBaseLevel::Ratio() const {
    if (!(fMaximum > 0)) return 0;
    const double q = static_cast<double>(fValue) / fMaximum;
    return std::isfinite(q) ? std::clamp(q, 0.0, 1.0) : 0.0;
}

void TVLRBaseLevel::SetText(const QString& aText) {
    if (!SetRecorded<TVLRTxtCmd>(this, idText, fText, aText)) return;
    AdjustText();
}

void TVLRBaseLevel::SetLevelType(TKVTLevelType aType) {
    fLevelType = aType;
}

void TVLRBaseLevel::SetValueColor(TAlphaColor aColor) {
    SetRecorded<TVLRColorCmd>(this, idValueColor, fValueColor, aColor);
}

void TVLRBaseLevel::SetAngleGap(float aValue) {
    if (aValue == fAngleGap) return;
    fAngleGap = std::clamp(aValue, 0.0f, 270.0f);
}

void TVLRBaseLevel::SetAngle(TKVTAngle aAngle) {
    fAngle = aAngle;
}

// --- Data binding ------------------------------------------------------------------------------

TKVTFillType TVLRBaseLevel::FillType() const {
    return fBinding.Effective(fHost);
}

QString TVLRBaseLevel::SymFillName() const {
    return fBinding.SymName();
}

void TVLRBaseLevel::SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) {
    const bool bound = fBinding.Bind(aFillType, aName);
    if (aFormat != fFormat) {
        fFormat = aFormat;
        AdjustText();
    }
    aIsData = bound;
    // Told as every change of an item is: the document reads as changed, and a later change
    // joins no step before this one.
    StateUpdate();
}

bool TVLRBaseLevel::GetIsData() {
    return aIsData && fBinding.Accepted(fHost);
}

void TVLRBaseLevel::FillData(bool aFlag) {
    (void)aFlag;
    const TKVTFillType type = FillType();
    const TVLRData* data = fHost->Data();
    // Only the sources that give a number; any other keeps the stored value.
    if (GivesNumber(type) && data && data->HasData()) {
        aValData = fHost->DataNumValue(FillName(), type);
        fPText = CaptionOf(aValData);
    } else {
        aValData = fValue;
    }
}

// --- Font ----------------------------------------------------------------------------------------

float TVLRBaseLevel::GetFontHeight() const {
    return GetBaseValue(fFontHeight);
}

void TVLRBaseLevel::SetFontName(const QString& aName) {
    if (SetRecorded<TVLRTxtCmd>(this, idFontName, fFontName, aName)) fChanged = true;
}

void TVLRBaseLevel::SetFontColor(TAlphaColor aColor) {
    SetRecorded<TVLRColorCmd>(this, idFontColor, fFontColor, aColor);
}

void TVLRBaseLevel::SetFontHeight(float aHeight) {
    const int32_t h = ClampInt32(SetBaseValue(aHeight));
    if (h == fFontHeight) return;
    fFontHeight = std::max(h, 1000);
}

void TVLRBaseLevel::SetBold(bool aValue) {
    if (SetRecorded<TVLRBoolCmd>(this, idBold, fBold, aValue)) fChanged = true;
}

void TVLRBaseLevel::SetItalic(bool aValue) {
    if (SetRecorded<TVLRBoolCmd>(this, idItalic, fItalic, aValue)) fChanged = true;
}

void TVLRBaseLevel::SetUnderline(bool aValue) {
    if (SetRecorded<TVLRBoolCmd>(this, idUnderline, fUnderline, aValue)) fChanged = true;
}

void TVLRBaseLevel::SetStrikeout(bool aValue) {
    if (aValue == fStrikeout) return;
    fStrikeout = aValue;
    fChanged = true;
}

// --- Geometry ------------------------------------------------------------------------------------

float TVLRBaseLevel::GetRadio() const {
    return (GetPointX(2) - GetPointX(1)) / 2;
}

int32_t TVLRBaseLevel::GetBaseRadio() const {
    return ClampInt32(i64::Sub(GetPoint(2).bX, GetPoint(1).bX) / 2);
}

void TVLRBaseLevel::SetRadio(float aRadio) {
    const int32_t r = fHost->SetVal(aRadio, false);
    fBaseRadio = r;
    AssignPoints(
        {{i64::Sub(fBaseX, r), i64::Sub(fBaseY, r)}, {i64::Add(fBaseX, r), i64::Add(fBaseY, r)}});
}

void TVLRBaseLevel::SetBaseRadio(int32_t aRadio) {
    if (aRadio == fBaseRadio) return;
    fBaseRadio = aRadio;
    AssignPoints({{i64::Sub(fBaseX, aRadio), i64::Sub(fBaseY, aRadio)},
                  {i64::Add(fBaseX, aRadio), i64::Add(fBaseY, aRadio)}});
}

float TVLRBaseLevel::GetCenterX() const {
    return BoxCentreUnits(*this, true);
}

float TVLRBaseLevel::GetCenterY() const {
    return BoxCentreUnits(*this, false);
}

int64_t TVLRBaseLevel::GetBaseCenterX() const {
    return BoxCentre(*this, true);
}

int64_t TVLRBaseLevel::GetBaseCenterY() const {
    return BoxCentre(*this, false);
}

void TVLRBaseLevel::SetCenterX(float aX) {
    PlaceBoxCentre(*this, true, aX, fBaseRadio, fBaseX);
}

void TVLRBaseLevel::SetCenterY(float aY) {
    PlaceBoxCentre(*this, false, aY, fBaseRadio, fBaseY);
}

void TVLRBaseLevel::UpdateBounds() {
    TVLR2DItem::UpdateBounds();
    fBaseX = BoxCentre(*this, true);
    fBaseY = BoxCentre(*this, false);
    fBaseRadio = GetBaseRadio();
}

TKVTBase TVLRBaseLevel::CenterPoint() {
    return TKVTBase::Create(fBaseX, fBaseY);
}

bool TVLRBaseLevel::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    if (!TVLR2DItem::Pick(X, Y, Tol, aFlag)) return false;
    return PickRound(fFill && Alpha() > 0, fBaseX, fBaseY, fBaseRadio, X, Y, Tol);
}

bool TVLRBaseLevel::SearchRect(const TKVTRect& Rect, bool aTouch) {
    if (!TVLR2DItem::SearchRect(Rect, aTouch)) return false;
    if (!aTouch) return true;
    return TDraw2D::EllipseIntersectsRect(fBaseX, fBaseY, fBaseRadio, fBaseRadio, Rect);
}

bool TVLRBaseLevel::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref) {
    if (Snap != snCenter) return false;
    if (std::llabs(i64::Sub(X, fBaseX)) > Tol || std::llabs(i64::Sub(Y, fBaseY)) > Tol)
        return false;
    return TakeSnap(Ref, {fBaseX, fBaseY}, rtyCircle);
}

namespace {

TKVTLevelType TurnedStyle(TKVTLevelType aType) {
    switch (aType) {
    case ltFluidHorz: return ltFluidVert;
    case ltFluidVert: return ltFluidHorz;
    case ltRadialHorz: return ltRadialVert;
    default: return ltRadialHorz;
    }
}

} // namespace

void TVLRBaseLevel::RotateLeft() {
    TVLR2DItem::RotateLeft();
    fLevelType = TurnedStyle(fLevelType);
}

void TVLRBaseLevel::RotateRight() {
    TVLR2DItem::RotateRight();
    fLevelType = TurnedStyle(fLevelType);
}

// --- Records -------------------------------------------------------------------------------------

void TVLRBaseLevel::AfterRead() {
    aIsData = fBinding.IsBound();
    AdjustText();
}

void TVLRBaseLevel::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    WriteOrdinal<int16_t>(bW, fLevelType);
    bW.WriteUInt32(fValueColor);
    bW.WriteBoolean(fBold);
    bW.WriteBoolean(fItalic);
    bW.WriteBoolean(fUnderline);
    bW.WriteBoolean(fStrikeout);
    bW.WriteString(fFontName);
    bW.WriteInt32(fFontHeight);
    bW.WriteUInt32(fFontColor);
    bW.WriteSingle(fValue);
    bW.WriteSingle(fMaximum);
    bW.WriteString(fText);
    bW.WriteString(fBinding.Field);
    bW.WriteString(fFormat);
    WriteOrdinal<int16_t>(bW, fBinding.FillType);
    bW.WriteSingle(fAngleGap);
}

void TVLRBaseLevel::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fLevelType = ReadOrdinal<int16_t>(bR, ltFluidHorz, ltRadialVert, "LevelType");
    fValueColor = bR.ReadUInt32();
    fBold = bR.ReadBoolean();
    fItalic = bR.ReadBoolean();
    fUnderline = bR.ReadBoolean();
    fStrikeout = bR.ReadBoolean();
    fFontName = bR.ReadString();
    fFontHeight = bR.ReadInt32();
    fFontColor = bR.ReadUInt32();
    fValue = bR.ReadSingle();
    fMaximum = bR.ReadSingle();
    fText = bR.ReadString();
    fBinding.Field = bR.ReadString();
    fFormat = bR.ReadString();
    fBinding.FillType = ReadOrdinal<int16_t>(bR, ftNone, ftImg64, "FillType");
    fAngleGap = bR.ReadSingle();
    AfterRead();
    FinishRead(*this, aReadType);
    StateCalc();
}

TJson TVLRBaseLevel::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    SetJsonOrdinal(obj, "LevelType", fLevelType);
    obj["ValueColor"] = TJSONUtils::SetAlphaColor(fValueColor);
    obj["Font"] = WriteJsonFont(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, GetFontHeight(), fFontColor});
    obj["Value"] = JsonFromSingle(fValue);
    obj["Maximum"] = JsonFromSingle(fMaximum);
    obj["Text"] = JsonFromQString(fText);
    obj["Data"] = JsonFromQString(fBinding.Field);
    obj["Format"] = JsonFromQString(fFormat);
    SetJsonOrdinal(obj, "FillType", fBinding.FillType);
    obj["AngleGap"] = RoundTo3(fAngleGap);
    return obj;
}

void TVLRBaseLevel::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fLevelType = JsonOrdinal(aObj, "LevelType", ltRadialVert);
    fValueColor = JsonAlphaColor(aObj, "ValueColor");
    const TJsonFont font = ReadJsonFont(aObj);
    fFontName = font.Name;
    fBold = font.Bold;
    fItalic = font.Italic;
    fUnderline = font.Underline;
    fStrikeout = font.Strikeout;
    SetFontHeight(font.Height);
    fFontColor = font.Color;
    fValue = JsonSingle(aObj, "Value");
    fMaximum = JsonSingle(aObj, "Maximum");
    fText = JsonString(aObj, "Text");
    fBinding.Field = JsonString(aObj, "Data");
    fFormat = JsonString(aObj, "Format");
    fBinding.FillType = JsonOrdinal(aObj, "FillType", ftImg64);
    fAngleGap = JsonSingle(aObj, "AngleGap");
    AfterRead();
    StateCalc();
    UpdateBounds();
}

// --- Inspector -----------------------------------------------------------------------------------

void TVLRBaseLevel::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID,     iyLayer, iyFont, iy2D,    iyBack,
                                        iyBorder, iyAngle, iyData, iyCenter};
    aProps *= TKVTInpectorTypes{iyLevel};
}

void TVLRBaseLevel::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                  TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    const TVLRMeasure& m = *fHost->Measure();
    const int32_t scale = ClampInt32(m.DrawScale());
    const TKVTUnits units = DocUnits();
    if (aPropsBase.Contains(iyBorder))
        TJSONUtils::AddPropRadio(jA, 0, MaxCornerRadio(m), GetRadio(), 3, scale, iyBorder, units);
    if (aPropsBase.Contains(iyCenter) && TJSONUtils::NotPropExists(jA, 1, iyCenter))
        TJSONUtils::AddPropCenter(jA, GetCenterX(), GetCenterY(), m.GetSize(mtLabelWidth, false),
                                  m.GetSize(mtLabelHeight, false), 1, 2, scale, units);
    if (aPropsBase.Contains(iyFont) && TJSONUtils::NotPropExists(jA, 1, iyFont))
        TJSONUtils::AddPropFont(jA, fFontName, GetFontHeight(), 0.0f, fFontColor, fBold, fItalic,
                                fUnderline, 1, 1, 0, 2, 4, 5, 6);
    if (aPropsBase.Contains(iyAngle) && TJSONUtils::NotPropExists(jA, 1, iyAngle))
        TJSONUtils::AddPropAngle(jA, fAngle, fText, true, false, ntStyle1);
    if (aPropsBase.Contains(iyData) && TJSONUtils::NotPropExists(jA, 1, iyData))
        TJSONUtils::AddPropData(jA, fBinding.Field, fFormat, lpFieldNum, 1, 2);
    if (aProps.Contains(iyLevel) && TJSONUtils::NotPropExists(jA, 2, iyLevel))
        TJSONUtils::AddPropLevel(jA, fValueColor, fAngleGap, fMaximum, fValue, fLevelType);
}

// --- SVG -----------------------------------------------------------------------------------------

void TVLRBaseLevel::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                             float aScale, bool aFlag) {
    (void)aDefs;
    const auto v = [&](double mm) { return SvgCoord(static_cast<float>(mm), aScale, aMode); };
    const double cx = FromBase(fBaseX), cy = FromBase(fBaseY), r = FromBase(fBaseRadio);
    const QString CX = v(cx), CY = v(cy), R = v(r);
    const QString stroke = TExSVG::GetLineColor(fColor);
    const QString pen = SvgPenWidth(*this, aScale);
    const QString body = TExSVG::GetFillColor(fValue == fMaximum ? fValueColor : fBackColor, true);
    const auto at = [&](double a) {
        return v(cx + r * std::cos(a)) + u',' + v(cy + r * std::sin(a));
    };
    const double q = Ratio();

    if (fLevelType == ltFluidHorz || fLevelType == ltFluidVert) {
        if (fFill) {
            aBody.append(QStringLiteral("<circle") + GetSVGID(aFlag) + QStringLiteral(" cx=\"") +
                         CX + QStringLiteral("\" cy=\"") + CY + QStringLiteral("\" r=\"") + R +
                         QStringLiteral("\" ") + body + QStringLiteral(" stroke-width=\"0\"/>"));
            if (fValue < fMaximum) {
                float a1 = 0, a2 = 0;
                TDraw2D::ArcSegment(static_cast<float>(q), fLevelType == ltFluidVert, a1, a2);
                const QString flags =
                    q > 0.5 ? QStringLiteral(" 1 1,0 ") : QStringLiteral(" 0 0,0 ");
                aBody.append(QStringLiteral("<path d=\"M ") + at(a1) + QStringLiteral(" A ") + R +
                             u' ' + R + flags + u' ' + at(a2) + QStringLiteral("\" ") +
                             TExSVG::GetFillColor(fValueColor, true) + QStringLiteral("/>"));
            }
        }
    } else {
        const double start =
            (fLevelType == ltRadialHorz ? fAngleGap / 2.0 + 90.0 : fAngleGap / 2.0) *
            std::numbers::pi / 180.0;
        const double sweep = (360.0 - fAngleGap) * q * std::numbers::pi / 180.0;
        const QString flags =
            sweep > std::numbers::pi ? QStringLiteral(" 0 1 1 ") : QStringLiteral(" 0 0 1 ");
        if (fFill)
            aBody.append(QStringLiteral("<circle cx=\"") + CX + QStringLiteral("\" cy=\"") + CY +
                         QStringLiteral("\" r=\"") + R + QStringLiteral("\" ") + body +
                         QStringLiteral(" stroke-width=\"0\"/>"));
        if (fValue != fMaximum)
            aBody.append(QStringLiteral("<path") + GetSVGID(aFlag) + QStringLiteral(" d=\"M ") +
                         at(start) + QStringLiteral(" A ") + R + u',' + R + flags +
                         at(start + sweep) + QStringLiteral("\" fill=\"none\" ") + stroke +
                         QStringLiteral(" stroke-width=\"") + pen + QStringLiteral("\"/>"));
    }

    if (!fDText.isEmpty())
        aBody.append(QStringLiteral("<text x=\"") + CX + QStringLiteral("\" y=\"") + CY +
                     QStringLiteral("\" font-family=\"") + TExSVG::ScapeText(fFontName) +
                     TExSVG::GetTextStyle(fBold, fItalic, fUnderline) +
                     QStringLiteral("\" font-size=\"") + v(GetFontHeight() * fRatio) +
                     QStringLiteral("\" ") + TExSVG::GetFillColor(fFontColor, true) +
                     QStringLiteral(" xml:space=\"preserve\"  text-anchor=\"middle\" "
                                    "alignment-baseline=\"central\"") +
                     CaptionTurn(fAngle, CX, CY) + u'>' + TExSVG::ScapeText(fDText) +
                     QStringLiteral("</text>"));

    if (fPenWidth > 0)
        aBody.append(QStringLiteral("<circle cx=\"") + CX + QStringLiteral("\" cy=\"") + CY +
                     QStringLiteral("\" r=\"") + R + QStringLiteral("\" fill=\"none\" ") + stroke +
                     QStringLiteral(" stroke-width=\"") + pen + QStringLiteral("\"/>"));
}

} // namespace kvt
