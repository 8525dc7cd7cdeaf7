#include "core/items/ArrowLine.h"

#include "core/document/commands/Cmd.h"
#include "core/document/face/Document.h"
#include "core/document/files/RecordHelpers.h"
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

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

// The label angle of a vertical label: -pi/2 as a Single.
constexpr float VerticalAngle = -1.5707964f;

void Widen(int64_t aLo, int64_t aHi, int64_t& aMin, int64_t& aMax) {
    if (aMin == -1 || aLo < aMin) aMin = aLo;
    if (aMax == -1 || aHi > aMax) aMax = aHi;
}

} // namespace

TVLRBaseArrowLine::TVLRBaseArrowLine(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRBaseItem(aOwner, itArrowLine, aPreview), TVLRTerminators(this), TVLRFontFields(this) {
    IniArrowLine();
}

TVLRBaseArrowLine::TVLRBaseArrowLine(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRBaseItem(aOwner, itArrowLine, aLayer, aPreview), TVLRTerminators(this),
      TVLRFontFields(this) {
    IniArrowLine();
}

void TVLRBaseArrowLine::IniArrowLine() {
    IniTerminators();
    fLineType = iiSolid;
    IniFont(3500);
    fTextPos = tpAbove;
    fTextMeasure = false;
    fFillType = ftNone;
    fRatio = 1.0;
    fAngleText = 0;
}

// --- Line and terminators --------------------------------------------------------------------

void TVLRBaseArrowLine::SetLineType(TKVLineType aType) {
    if (SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType)) StateUpdate();
}

void TVLRBaseArrowLine::SetFromType(TKVTTermType aType) {
    if (aType == FromType()) return;
    TVLRTerminators::SetFromType(aType);
    StateUpdate();
}

void TVLRBaseArrowLine::SetToType(TKVTTermType aType) {
    if (aType == ToType()) return;
    TVLRTerminators::SetToType(aType);
    StateUpdate();
}

void TVLRBaseArrowLine::SetFromColor(TAlphaColor aColor) {
    if (aColor == FromColor()) return;
    TVLRTerminators::SetFromColor(aColor);
    StateUpdate();
}

void TVLRBaseArrowLine::SetToColor(TAlphaColor aColor) {
    if (aColor == ToColor()) return;
    TVLRTerminators::SetToColor(aColor);
    StateUpdate();
}

// --- Font ------------------------------------------------------------------------------------

void TVLRBaseArrowLine::FontChanged(TFontField aField) {
    if (aField == ffColor || aField == ffUnderline)
        StateUpdate();
    else
        TVLRFontFields::FontChanged(aField);
}

void TVLRBaseArrowLine::SetFontHeight(float aHeight) {
    const int32_t v = ClampInt32(SetBaseValue(aHeight));
    if (v == fFontHeight) return;
    fFontHeight = std::max(v, 1000);
    StateCalc();
}

// --- Label and binding -----------------------------------------------------------------------

void TVLRBaseArrowLine::SetText(const QString& aText) {
    if (aText == fText) return;
    TVLRTxtCmd::AddCommand(this, idText);
    fText = aText;
    // Typing unbinds a text whose binding is in effect (the data linked); unlinked, the
    // binding stays for when the data are linked again.
    if (FillType() != ftNone && !aText.isEmpty()) {
        fField.clear();
        fFillType = ftNone;
        aIsData = false;
    }
    // A text still bound shows its bound name, as reading it shows it.
    fDText = fText;
    ShowBoundName();
    StateCalc();
}

void TVLRBaseArrowLine::SetTextPos(TKVTTextPos aPos) {
    if (aPos == fTextPos) return;
    fTextPos = aPos;
    if (aPos == tpHorz)
        fAngleText = 0;
    else if (aPos == tpVert)
        fAngleText = VerticalAngle;
    StateCalc();
}

void TVLRBaseArrowLine::SetTextMeasure(bool aValue) {
    if (aValue == fTextMeasure) return;
    fTextMeasure = aValue;
    StateCalc();
}

TKVTFillType TVLRBaseArrowLine::FillType() const {
    return EffectiveFillType(fOwner, fFillType);
}

QString TVLRBaseArrowLine::SymFillName() const {
    return IncSymData(fField, fFillType);
}

void TVLRBaseArrowLine::SetData(TKVTFillType aFillType, const QString& aName,
                                const QString& aFormat) {
    const TDataBinding b = ParseDataBinding(aFillType, aName);
    fFillType = b.FillType;
    fField = b.Field;
    fFormat = aFormat;
    aIsData = b.IsBound();
    ShowBoundName();
    StateCalc();
}

void TVLRBaseArrowLine::ShowBoundName() {
    // The typed label stays; the bound name shows in its place until data fills it, whether
    // the binding was set or read.
    if (fFillType != ftNone) fDText = fField;
}

bool TVLRBaseArrowLine::GetIsData() {
    const TVLRData* data = fOwner->Data();
    return aIsData && data && data->IsValidData(fFillType, fField);
}

void TVLRBaseArrowLine::FillData(bool aFlag) {
    const TKVTFillType type = FillType();
    const TVLRData* data = fOwner->Data();
    if (!data || !data->IsValidData(type, fField)) return;
    fDText = fOwner->DataValue(fField, fFormat, type);
    if (aFlag) CalcValues(1);
}

void TVLRBaseArrowLine::CalcValues(int16_t aScope) {
    (void)aScope;
    if (fTextMeasure) {
        const TKVTPto a = GetPoint(1), b = GetPoint(2);
        const int64_t d = TDraw2D::Distance(a.bX, a.bY, b.bX, b.bY);
        const TKVTUnits units = DocUnits();
        const QString& format = fOwner->Measure()->Format();
        fDText = FormatFloat(format.isEmpty() ? QStringLiteral("0.00") : format,
                             GetValue(d, units));
        if (fOwner->Measure()->IncludeUnit()) fDText += u' ' + SymUnit(units, false);
    } else if (fDText != fText && FillType() == ftNone) {
        fDText = fText;
    }
}

// --- Geometry --------------------------------------------------------------------------------

void TVLRBaseArrowLine::UpdateBounds() {
    TVLRBaseItem::UpdateBounds();
    StateCalc();
}

TKVTBase TVLRBaseArrowLine::CenterPoint() {
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    return TKVTBase::Create(a.bX + (b.bX - a.bX) / 2, a.bY + (b.bY - a.bY) / 2);
}

void TVLRBaseArrowLine::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY,
                                 int64_t& aMaxY) {
    const TKVTPto p[2] = {GetPoint(1), GetPoint(2)};
    const auto around = [&](const TKVTPto& q, int64_t m) {
        Widen(i64::Sub(q.bX, m), i64::Add(q.bX, m), aMinX, aMaxX);
        Widen(i64::Sub(q.bY, m), i64::Add(q.bY, m), aMinY, aMaxY);
    };
    if (FromType() != ttNone) {
        around(p[0], BaseSizeFrom());
        around(p[1], BaseSizeFrom());
    } else {
        around(p[0], 0);
    }
    if (ToType() != ttNone) {
        around(p[0], BaseSizeTo());
        around(p[1], BaseSizeTo());
    } else {
        around(p[1], 0);
    }
}

bool TVLRBaseArrowLine::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    if (!TVLRBaseItem::Pick(X, Y, Tol, aFlag)) return false;
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    const double dx = static_cast<double>(b.bX) - a.bX, dy = static_cast<double>(b.bY) - a.bY;
    if (dx != 0 && dy != 0) {
        const double num = std::fabs(dy * X - dx * Y + static_cast<double>(b.bX) * a.bY -
                                     static_cast<double>(b.bY) * a.bX);
        return std::nearbyint(num / std::sqrt(dx * dx + dy * dy)) <= Tol;
    }
    if (dx == 0) return ValInRange(Y, a.bY, b.bY);
    return ValInRange(X, a.bX, b.bX);
}

bool TVLRBaseArrowLine::CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap,
                                   TKVTRef& Ref) {
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    const auto take = [&](int64_t cx, int64_t cy) {
        const int64_t ex = i64::Sub(X, cx), ey = i64::Sub(Y, cy);
        if (ex < -Tol || ex > Tol || ey < -Tol || ey > Tol) return false;
        Ref.bX = cx;
        Ref.bY = cy;
        Ref.FindRef(rtyRect);
        return true;
    };
    switch (Snap) {
    case snMiddle: return take(a.bX + (b.bX - a.bX) / 2, a.bY + (b.bY - a.bY) / 2);
    case snEnd: return take(a.bX, a.bY) || take(b.bX, b.bY);
    default: return false;
    }
}

// --- Records ---------------------------------------------------------------------------------

void TVLRBaseArrowLine::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLRBaseItem::WriteData(bW);
    WriteOrdinal<int16_t>(bW, FromType());
    WriteOrdinal<int16_t>(bW, ToType());
    WriteOrdinal<int32_t>(bW, fLineType);
    bW.WriteUInt32(FromColor());
    bW.WriteUInt32(ToColor());
    bW.WriteInt32(BaseSizeFrom());
    bW.WriteInt32(BaseSizeTo());
    bW.WriteBoolean(fBold);
    bW.WriteBoolean(fItalic);
    bW.WriteBoolean(fUnderline);
    bW.WriteBoolean(fStrikeout);
    bW.WriteString(fFontName);
    bW.WriteInt32(fFontHeight);
    bW.WriteUInt32(fFontColor);
    bW.WriteString(fText);
    WriteOrdinal<int16_t>(bW, fTextPos);
    bW.WriteSingle(fAngleText);
    bW.WriteBoolean(fTextMeasure);
    bW.WriteString(fField);
    bW.WriteString(fFormat);
    WriteOrdinal<int16_t>(bW, fFillType);
}

void TVLRBaseArrowLine::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    const auto from = ReadOrdinal<int16_t>(bR, ttCross, "FromType");
    const auto to = ReadOrdinal<int16_t>(bR, ttCross, "ToType");
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "LineType");
    const TAlphaColor fromColor = bR.ReadUInt32();
    const TAlphaColor toColor = bR.ReadUInt32();
    const int32_t sizeFrom = bR.ReadInt32();
    const int32_t sizeTo = bR.ReadInt32();
    StoreTerminators(from, to, fromColor, toColor, sizeFrom, sizeTo);
    fBold = bR.ReadBoolean();
    fItalic = bR.ReadBoolean();
    fUnderline = bR.ReadBoolean();
    fStrikeout = bR.ReadBoolean();
    fFontName = bR.ReadString();
    fFontHeight = bR.ReadInt32();
    fFontColor = bR.ReadUInt32();
    fText = bR.ReadString();
    fTextPos = ReadOrdinal<int16_t>(bR, tpVert, "TextPos");
    fAngleText = bR.ReadSingle();
    fTextMeasure = bR.ReadBoolean();
    fDText = fText;
    fField.clear();
    fFormat.clear();
    fFillType = ftNone;
    if (aVersion >= DataVersion) {
        fField = bR.ReadString();
        fFormat = bR.ReadString();
        fFillType = ReadOrdinal<int16_t>(bR, ftImg64, "FillType");
    }
    aIsData = fFillType != ftNone && !fField.isEmpty();
    ShowBoundName();
    FinishRead(*this, aReadType);
}

TJson TVLRBaseArrowLine::WriteJson() {
    TJson obj = TVLRBaseItem::WriteJson();
    SetJsonOrdinal(obj, "LineType", fLineType);
    WriteTerminatorsJson(obj);
    obj["Font"] = FontJson();
    obj["Text"] = JsonFromQString(fText);
    SetJsonOrdinal(obj, "TextPos", fTextPos);
    obj["TextAngle"] = RoundTo3(fAngleText);
    obj["TextMeasure"] = fTextMeasure;
    TJson data = TJson::object();
    data["Field"] = JsonFromQString(fField);
    data["Format"] = JsonFromQString(fFormat);
    SetJsonOrdinal(data, "FillType", fFillType);
    obj["Data"] = data;
    return obj;
}

void TVLRBaseArrowLine::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseItem::ReadJson(aVersion, aObj);
    fLineType = JsonOrdinal(aObj, "LineType", iiSolid, ii411, iiSolid);
    ReadTerminatorsJson(aObj);
    ReadFontJson(aObj);
    fText = JsonString(aObj, "Text");
    fDText = fText;
    fTextPos = JsonOrdinal(aObj, "TextPos", tpAbove, tpVert, tpAbove);
    fAngleText = JsonSingle(aObj, "TextAngle");
    fTextMeasure = JsonBool(aObj, "TextMeasure");
    fField.clear();
    fFormat.clear();
    fFillType = ftNone;
    if (aVersion >= DataVersion) {
        const TJson* found = JsonObject(aObj, "Data");
        const TJson data = found ? *found : TJson::object();
        fField = JsonString(data, "Field");
        fFormat = JsonString(data, "Format");
        fFillType = JsonOrdinal(data, "FillType", ftNone, ftImg64, ftNone);
    }
    aIsData = fFillType != ftNone && !fField.isEmpty();
    ShowBoundName();
    UpdateBounds();
}

// --- SVG -------------------------------------------------------------------------------------

void TVLRBaseArrowLine::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                                 float aScale, bool aFlag) {
    (void)aDefs;
    const auto c = [&](float mm) { return TExSVG::GetVal(mm, aScale, aMode); };
    const auto line = [&](int32_t i, int32_t j) {
        aBody.append(QStringLiteral("<line") + GetSVGID(aFlag) + QStringLiteral(" x1=\"") +
                     c(GetPointMMX(i)) + QStringLiteral("\" y1=\"") + c(GetPointMMY(i)) +
                     QStringLiteral("\" x2=\"") + c(GetPointMMX(j)) + QStringLiteral("\" y2=\"") +
                     c(GetPointMMY(j)) + QStringLiteral("\" ") + TExSVG::GetLineColor(fColor) +
                     QStringLiteral(" stroke-width=\"") + SvgPenWidth(*this, aScale) +
                     QStringLiteral("\"") + TExSVG::GetLineStyle(fLineType) +
                     QStringLiteral("/>"));
    };
    const bool gap = (fTextPos == tpMiddleRemove || fTextPos == tpHorz || fTextPos == tpVert) &&
                     !fDText.isEmpty();
    if (gap) {
        line(1, 3);
        line(4, 2);
    } else {
        line(1, 2);
    }
    TerminatorsSVG(aBody, aMode, aScale, 2);
    if (fDText.isEmpty()) return;
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    const QString mx = c(FromBase(a.bX + (b.bX - a.bX) / 2));
    const QString my = c(FromBase(a.bY + (b.bY - a.bY) / 2));
    QString style;
    if (fBold && fItalic)
        style = QStringLiteral("\" font-weight=\"bold\" font-style=\"italic");
    else if (fBold)
        style = QStringLiteral("\" font-weight=\"bold");
    else if (fItalic)
        style = QStringLiteral("\" font-style=\"italic");
    const QString baseline = fTextPos == tpAbove ? QStringLiteral("alignment-baseline=\"text-after-edge\" ")
                             : fTextPos == tpBelow
                                 ? QStringLiteral("alignment-baseline=\"text-before-edge\" ")
                                 : QStringLiteral("alignment-baseline=\"central\" ");
    aBody.append(QStringLiteral("<text x=\"") + mx + QStringLiteral("\" y=\"") + my +
                 QStringLiteral("\" font-family=\"") + TExSVG::ScapeText(fFontName) + style +
                 QStringLiteral("\" font-size=\"") +
                 c(static_cast<float>(GetFontHeight() * fRatio)) + QStringLiteral("\" ") +
                 TExSVG::GetFillColor(fFontColor, true) +
                 QStringLiteral(" xml:space=\"preserve\"  text-anchor=\"middle\" ") + baseline +
                 QStringLiteral(" transform=\"rotate(") + TExSVG::GetDegAngle(fAngleText) + u' ' +
                 mx + u' ' + my + QStringLiteral(")\">") + TExSVG::ScapeText(fDText) +
                 QStringLiteral("</text>"));
}

// --- Inspector -------------------------------------------------------------------------------

void TVLRBaseArrowLine::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                      TJson& jA) {
    TVLRBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    FontInspector(aPropsBase, jA, 0, 1, 1, 0, 2, 4, 5, 6);
    TerminatorsInspector(aPropsBase, aProps, jA);
    if (aProps.Contains(iyArrowLine) && TJSONUtils::NotPropExists(jA, 2, 12))
        TJSONUtils::AddPropArrowLine(jA, fTextPos, fText, fTextMeasure);
    if (aPropsBase.Contains(iyData) && TJSONUtils::NotPropExists(jA, 1, 10))
        TJSONUtils::AddPropData(jA, fField, fFormat, lpField, 1, 2);
}

void TVLRBaseArrowLine::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *=
        TKVTInpectorBaseTypes{iyID, iyLayer, iyFont, iyTwoPoint, iyBorder, iyData, iySize};
    aProps *= TKVTInpectorTypes{iyLine, iyLink, iyArrowLine};
}

} // namespace kvt
