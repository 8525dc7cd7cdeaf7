#include "core/barcodes/PolyTextElement.h"

#include "core/barcodes/PolyText.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/foundation/FillMarkers.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/items/DataBinding.h"
#include "core/rtl/RecordPrimitives.h"

namespace kvt {

// U+00AC leads the master data set's entry in the item's data set.
static constexpr char16_t kMasterMark = u'\u00AC';

TVLRBaseData::TVLRBaseData(TVLRBasePoly* aOwner) : fOwner(aOwner) {}

void TVLRBaseData::AskRecalc() const {
    if (fOwner) fOwner->StateCalc();
}

void TVLRBaseData::AskRepaint() const {
    if (fOwner) fOwner->StateUpdate();
}

void TVLRBaseData::SetFillBackground(bool aValue) {
    if (aValue == fFillBackground) return;
    fFillBackground = aValue;
    AskRepaint();
}

void TVLRBaseData::SetBackColor(TAlphaColor aValue) {
    if (aValue == fBackColor) return;
    fBackColor = aValue;
    AskRepaint();
}

void TVLRBaseData::SetFontColor(TAlphaColor aValue) {
    if (aValue == fFontColor) return;
    fFontColor = aValue;
    AskRepaint();
}

void TVLRBaseData::SetFontName(const QString& aValue) {
    if (aValue == fFontName) return;
    fFontName = aValue;
    AskRecalc();
}

float TVLRBaseData::FontHeight() const {
    return GetBaseValue(fFontHeight);
}

void TVLRBaseData::SetFontHeight(float aValue) {
    const auto v = static_cast<int32_t>(SetBaseValue(aValue));
    if (v == fFontHeight) return;
    fFontHeight = v;
    AskRecalc();
}

void TVLRBaseData::SetBold(bool aValue) {
    if (aValue == fBold) return;
    fBold = aValue;
    AskRecalc();
}

void TVLRBaseData::SetItalic(bool aValue) {
    if (aValue == fItalic) return;
    fItalic = aValue;
    AskRecalc();
}

void TVLRBaseData::SetUnderline(bool aValue) {
    if (aValue == fUnderline) return;
    fUnderline = aValue;
    AskRepaint();
}

void TVLRBaseData::SetStrikeout(bool aValue) {
    if (aValue == fStrikeout) return;
    fStrikeout = aValue;
    AskRepaint();
}

void TVLRBaseData::SetText(const QString& aValue) {
    if (aValue == fText) return;
    fText = aValue;
    AskRecalc();
}

static float Display(const TVLRBasePoly* aOwner, int32_t aBase) {
    IVLRItemHost* doc = aOwner ? aOwner->Host() : nullptr;
    return doc ? doc->GetVal(aBase, false) : GetBaseValue(aBase);
}

float TVLRBaseData::Width() const {
    return Display(fOwner, fWidth);
}
float TVLRBaseData::Height() const {
    return Display(fOwner, fAscent + fDescent);
}
float TVLRBaseData::Ascent() const {
    return Display(fOwner, fAscent);
}
float TVLRBaseData::Descent() const {
    return Display(fOwner, fDescent);
}

void TVLRBaseData::SetBaseSize(int32_t aWidth, int32_t aAscent, int32_t aDescent, double aRatio) {
    fWidth = aWidth;
    fAscent = aAscent;
    fDescent = aDescent;
    fRatio = aRatio;
}

void TVLRBaseData::CopyLook(const TVLRBaseData& aFrom) {
    fBold = aFrom.fBold;
    fItalic = aFrom.fItalic;
    fUnderline = aFrom.fUnderline;
    fFontName = aFrom.fFontName;
    fFontHeight = aFrom.fFontHeight;
    fFontColor = aFrom.fFontColor;
}

void TVLRBaseData::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fFontHeight);
    bW.WriteBoolean(fFillBackground);
    bW.WriteUInt32(fBackColor);
    bW.WriteBoolean(fBold);
    bW.WriteBoolean(fItalic);
    bW.WriteBoolean(fUnderline);
    bW.WriteBoolean(fStrikeout);
    bW.WriteString(fFontName);
    bW.WriteUInt32(fFontColor);
    bW.WriteString(fText);
}

void TVLRBaseData::ReadData(int32_t, TBinaryReader& bR) {
    fFontHeight = bR.ReadInt32();
    fFillBackground = bR.ReadBoolean();
    fBackColor = bR.ReadUInt32();
    fBold = bR.ReadBoolean();
    fItalic = bR.ReadBoolean();
    fUnderline = bR.ReadBoolean();
    fStrikeout = bR.ReadBoolean();
    fFontName = bR.ReadString();
    fFontColor = bR.ReadUInt32();
    fText = bR.ReadString();
}

void TVLRBaseData::WriteJson(TJson& aArray) const {
    TJson o = TJson::object();
    o["Text"] = JsonFromQString(fText);
    o["FillBackground"] = fFillBackground;
    o["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    o["Font"] = WriteJsonFont(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, FontHeight(), fFontColor});
    WriteJsonTail(o);
    aArray.push_back(std::move(o));
}

void TVLRBaseData::ReadJson(int32_t, const TJson& aObj) {
    fText = JsonString(aObj, "Text");
    fFillBackground = JsonBool(aObj, "FillBackground");
    fBackColor = JsonAlphaColor(aObj, "BackColor");
    const TJsonFont font = ReadJsonFont(aObj);
    fFontName = font.Name;
    fBold = font.Bold;
    fItalic = font.Italic;
    fUnderline = font.Underline;
    fStrikeout = font.Strikeout;
    fFontColor = font.Color;
    SetFontHeight(font.Height);
}

// --- TVLRDataPoly ------------------------------------------------------------------------------

TVLRDataPoly* TVLRDataPoly::Create(TVLRBasePoly* aOwner) {
    return aOwner->AppendElement(std::make_unique<TVLRDataPoly>(aOwner));
}

void TVLRDataPoly::SetAddParenthesis(bool aValue) {
    if (aValue == fAddParenthesis) return;
    fAddParenthesis = aValue;
    if (fOwner) fOwner->CalcValues(1);
}

void TVLRDataPoly::SetIA(const QString& aValue) {
    if (aValue == fIA) return;
    fIA = aValue;
    if (fOwner) fOwner->CalcValues(1);
}

void TVLRDataPoly::SetFormat(const QString& aValue) {
    fFormat = aValue;
}

void TVLRDataPoly::SetField(const QString& aValue) {
    // The shared binding rule decides what unbinds; elements know only these four sources.
    const TDataBinding b = ParseDataBinding(ftNone, aValue);
    const bool known = b.FillType == ftField || b.FillType == ftCounter ||
                       b.FillType == ftJson || b.FillType == ftAsk;
    fFillType = known ? b.FillType : ftNone;
    fField = known ? b.Field : QString();
    SetBoundFlag();
    AskRecalc();
}

void TVLRDataPoly::AssignField(const QString& aValue) {
    fField = aValue;
    SetBoundFlag();
}

QString TVLRDataPoly::SymFiled() const {
    return IncSymData(fField, fFillType);
}

bool TVLRDataPoly::IsAccepted() const {
    IVLRItemHost* doc = fOwner ? fOwner->Host() : nullptr;
    const TVLRData* data = doc ? doc->Data() : nullptr;
    return fBound && data && data->IsValidData(fFillType, fField);
}

QString TVLRDataPoly::BoundValue() const {
    IVLRItemHost* doc = fOwner->Host();
    const QString& set = fOwner->GetSymData();
    if (set.startsWith(kMasterMark)) return doc->DataValue(fField, fFormat, fFillType);
    return doc->Data()->DataDetailValue(set, fField, fFormat);
}

QString TVLRDataPoly::GetResText() const {
    QString s;
    if (!fIA.isEmpty()) s = fAddParenthesis ? u'(' + fIA + u')' : fIA;
    IVLRItemHost* doc = fOwner ? fOwner->Host() : nullptr;
    if (doc && doc->States().Contains(lsPrint) && fBound) {
        if (IsAccepted()) s += BoundValue();
        return s;
    }
    return s + fText;
}

void TVLRDataPoly::WriteData(TBinaryWriter& bW) const {
    TVLRBaseData::WriteData(bW);
    bW.WriteBoolean(fAddParenthesis);
    bW.WriteString(fField);
    bW.WriteString(fIA);
    bW.WriteString(fFormat);
    bW.WriteInt16(fFillType);
}

void TVLRDataPoly::ReadData(int32_t aVersion, TBinaryReader& bR) {
    TVLRBaseData::ReadData(aVersion, bR);
    fAddParenthesis = bR.ReadBoolean();
    fField = bR.ReadString();
    fIA = bR.ReadString();
    fFormat = bR.ReadString();
    fFillType = ReadOrdinal<int16_t>(bR, ftImg64, "FillType");
    SetBoundFlag();
}

void TVLRDataPoly::WriteJsonTail(TJson& aObj) const {
    aObj["IA"] = JsonFromQString(fIA);
    aObj["Format"] = JsonFromQString(fFormat);
    aObj["AddParenthesis"] = fAddParenthesis;
    TJson d = TJson::object();
    d["Field"] = JsonFromQString(fField);
    d["FillType"] = static_cast<int32_t>(fFillType);
    aObj["Data"] = std::move(d);
}

void TVLRDataPoly::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseData::ReadJson(aVersion, aObj);
    fIA = JsonString(aObj, "IA");
    fFormat = JsonString(aObj, "Format");
    fAddParenthesis = JsonBool(aObj, "AddParenthesis");
    const TJson* d = JsonObject(aObj, "Data");
    const TJson empty = TJson::object();
    fField = JsonString(d ? *d : empty, "Field");
    fFillType = JsonOrdinal(d ? *d : empty, "FillType", ftImg64);
    SetBoundFlag();
}

} // namespace kvt
