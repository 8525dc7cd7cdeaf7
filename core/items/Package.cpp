#include "core/items/Package.h"

#include "core/document/commands/Cmd.h"
#include "core/document/face/Document.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/items/DataBinding.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

TVLRBasePackage::TVLRBasePackage(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLR2DItem(aOwner, itPackage, aPreview) {
    IniBox();
}

TVLRBasePackage::TVLRBasePackage(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLR2DItem(aOwner, itPackage, aLayer, aPreview) {
    IniBox();
}

void TVLRBasePackage::IniBox() {
    fRadio = 0;
    fLineType = iiSolid;
    fStyle = poSolidDim;
    fNotation = TWoodNotation{};
    fNotation.Width = 50.0f;
    fNotation.Length = 40.0f;
    fNotation.Height = 0.0f;
    fFormat = QStringLiteral("0 mm");
    fNameWidth = QStringLiteral("width");
    fNameLength = QStringLiteral("lenght");
    fNameHeight = QStringLiteral("height");
    fFontColor = 0xFF000000u;
    fBoxColor = 0xFF808080u;
    fData.clear();
    fField.clear();
    fFillType = ftNone;
    fFontHSizes = 4000;
    fFontHBox = 2500;
}

// --- Data binding ----------------------------------------------------------------------------

TKVTFillType TVLRBasePackage::FillType() const {
    return EffectiveFillType(fOwner, fFillType);
}

QString TVLRBasePackage::SymFillName() const {
    return IncSymData(fField, fFillType);
}

void TVLRBasePackage::SetData(TKVTFillType aFillType, const QString& aName,
                              const QString& aFormat) {
    const TDataBinding binding = ParseDataBinding(aFillType, aName);
    fFillType = binding.FillType;
    fField = binding.Field;
    fFormat = aFormat;
    aIsData = binding.IsBound();
    StateCalc();
}

bool TVLRBasePackage::GetIsData() {
    return aIsData && fOwner->Data()->IsValidData(fFillType, fField);
}

void TVLRBasePackage::FillData(bool aFlag) {
    (void)aFlag;
    const TKVTFillType type = FillType();
    if (!fOwner->Data()->IsValidData(type, fField)) return;
    const QString value = fOwner->DataValue(fField, fFormat, type);
    if (value.isEmpty()) {
        fNotation.DrillPoints.clear();
        fNotation.Slots.clear();
    } else {
        Reparse(value, fStyle); // a value that does not read is passed on
    }
    fData = value;
    CalcValues(0);
}

// --- Description and style -------------------------------------------------------------------

void TVLRBasePackage::Reparse(const QString& aText, TKVTPackageStyle aStyle) {
    TWoodNotation parsed = fNotation;
    parsed.Parse(aText, IsDrillStyle(aStyle));
    fNotation = std::move(parsed);
}

void TVLRBasePackage::ParseStored() {
    fParseError.clear();
    if (fData.isEmpty()) return;
    try {
        Reparse(fData, fStyle);
    } catch (const EWoodNotationError& e) {
        // The document still opens: the item keeps its text and draws no holes.
        fNotation.DrillPoints.clear();
        fNotation.Slots.clear();
        fParseError = e.Message();
    }
}

void TVLRBasePackage::SetDat(const QString& aText) {
    if (aText == fData) return;
    if (aText.isEmpty()) {
        fNotation.DrillPoints.clear();
        fNotation.Slots.clear();
    } else {
        Reparse(aText, fStyle);
    }
    fData = aText;
    fParseError.clear();
    StateCalc();
}

void TVLRBasePackage::SetStyle(TKVTPackageStyle aStyle) {
    if (aStyle == fStyle) return;
    TWoodNotation next = fNotation;
    if (!IsDrillStyle(aStyle)) {
        next.DrillPoints.clear();
        next.Slots.clear();
    }
    if (!fData.isEmpty()) next.Parse(fData, IsDrillStyle(aStyle));
    fStyle = aStyle;
    fNotation = std::move(next);
    fParseError.clear();
}

TDrillPoint TVLRBasePackage::GetDrillPoint(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= NumDrills()) return TDrillPoint{};
    return fNotation.DrillPoints[static_cast<size_t>(aIndex)];
}

TSlot TVLRBasePackage::GetSlot(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= NumSlots()) return TSlot{};
    return fNotation.Slots[static_cast<size_t>(aIndex)];
}

// --- Properties ------------------------------------------------------------------------------

void TVLRBasePackage::SetLineType(TKVLineType aType) {
    SetRecorded<TVLREnumValueCmd>(this, idLineType, fLineType, aType);
}

float TVLRBasePackage::GetRadio() const {
    return fOwner->GetVal(fRadio, false);
}

void TVLRBasePackage::SetRadio(float aRadio) {
    const float half = TVLR2DItem::GetHeight() / 2;
    if (aRadio > half) aRadio = half;
    fRadio = fOwner->SetVal(aRadio, false);
}

void TVLRBasePackage::SetBaseRadio(int32_t aRadio) {
    if (aRadio == fRadio) return;
    fRadio = aRadio;
    StateUpdate();
}

void TVLRBasePackage::SetBoxColor(TAlphaColor aValue) {
    if (aValue == fBoxColor) return;
    fBoxColor = aValue;
    StateUpdate();
}

void TVLRBasePackage::SetFontColor(TAlphaColor aValue) {
    if (aValue == fFontColor) return;
    fFontColor = aValue;
    StateUpdate();
}

namespace {

// A font height in base units, at least 1 mm; true when it changed.
bool StoreFontHeight(int32_t& aField, float aMM) {
    const int32_t value = ClampInt32(SetBaseValue(aMM));
    if (value == aField) return false;
    aField = std::max(value, 1000);
    return true;
}

} // namespace

void TVLRBasePackage::SetFontHeightSize(float aValue) {
    if (StoreFontHeight(fFontHSizes, aValue)) StateCalc();
}

void TVLRBasePackage::SetFontHeightBox(float aValue) {
    if (StoreFontHeight(fFontHBox, aValue)) StateCalc();
}

// --- Geometry --------------------------------------------------------------------------------

bool TVLRBasePackage::Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag) {
    if (!TVLR2DItem::Pick(X, Y, Tol, aFlag)) return false;
    if (fFill) return true;
    const int64_t band = static_cast<int64_t>(Tol) + fPenWidth;
    fCheckRect = TKVTRect{i64::Add(fBoundsRect.Left, band), i64::Add(fBoundsRect.Top, band),
                          i64::Sub(fBoundsRect.Right, band), i64::Sub(fBoundsRect.Bottom, band)};
    return !fCheckRect.Contains(X, Y);
}

bool TVLRBasePackage::CheckPoint(int64_t, int64_t, int32_t, TKVTSnap, TKVTRef&) {
    return false;
}

void TVLRBasePackage::UpdateBounds() {
    TKVTRect r{GetPoint(1).bX, GetPoint(1).bY, GetPoint(2).bX, GetPoint(2).bY};
    r.NormalizeRect();
    fBoundsRect = r;
}

TKVTBase TVLRBasePackage::CenterPoint() {
    const TKVTRect& r = fBoundsRect;
    return TKVTBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

// --- Records ---------------------------------------------------------------------------------

void TVLRBasePackage::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    WriteOrdinal<int32_t>(bW, fLineType);
    bW.WriteInt32(fRadio);
    WriteOrdinal<int32_t>(bW, fStyle);
    bW.WriteSingle(fNotation.Width);
    bW.WriteSingle(fNotation.Length);
    bW.WriteSingle(fNotation.Height);
    bW.WriteString(fFormat);
    bW.WriteString(fNameWidth);
    bW.WriteString(fNameLength);
    bW.WriteString(fNameHeight);
    bW.WriteUInt32(fBoxColor);
    bW.WriteInt32(fFontHSizes);
    bW.WriteInt32(fFontHBox);
    bW.WriteUInt32(fFontColor);
    bW.WriteString(fField);
    bW.WriteString(fData);
    WriteOrdinal<int16_t>(bW, fFillType);
}

void TVLRBasePackage::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = ReadOrdinal<int32_t>(bR, iiSolid, ii411, "LineType");
    fRadio = bR.ReadInt32();
    fStyle = ReadOrdinal<int32_t>(bR, psWireFrameNoDim, poPartDrillDim, "package Style");
    fNotation.Width = bR.ReadSingle();
    fNotation.Length = bR.ReadSingle();
    fNotation.Height = bR.ReadSingle();
    fFormat = bR.ReadString();
    fNameWidth = bR.ReadString();
    fNameLength = bR.ReadString();
    fNameHeight = bR.ReadString();
    fBoxColor = bR.ReadUInt32();
    fFontHSizes = bR.ReadInt32(); // as stored: no limit
    fFontHBox = bR.ReadInt32();
    fFontColor = bR.ReadUInt32();
    if (aVersion >= kDataVersion) {
        fField = bR.ReadString();
        fData = bR.ReadString();
        fFillType = ReadOrdinal<int16_t>(bR, ftNone, ftImg64, "FillType");
        aIsData = fFillType != ftNone && !fField.isEmpty();
    } else {
        aIsData = false;
    }
    ParseStored();
    StateCalc();
    FinishRead(*this, aReadType);
}

TJson TVLRBasePackage::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    SetJsonOrdinal(obj, "LineType", fLineType);
    obj["Radio"] = JsonLength(fRadio, fOwner->ValUnits(false));
    SetJsonOrdinal(obj, "Style", fStyle);
    obj["Width"] = RoundTo3(fNotation.Width);
    obj["Length"] = RoundTo3(fNotation.Length);
    obj["Height"] = RoundTo3(fNotation.Height);
    obj["Format"] = ToUtf8(fFormat);
    obj["NameWidth"] = ToUtf8(fNameWidth);
    obj["NameLength"] = ToUtf8(fNameLength);
    obj["NameHeight"] = ToUtf8(fNameHeight);
    obj["BoxColor"] = TJSONUtils::SetAlphaColor(fBoxColor);
    TJson font = TJson::object();
    font["FontHeightSize"] = RoundTo3(GetFontHeightSizes());
    font["FontHeightBox"] = RoundTo3(GetFontHeightBox());
    font["FontColor"] = TJSONUtils::SetAlphaColor(fFontColor);
    obj["Font"] = font;
    TJson data = TJson::object();
    data["Field"] = ToUtf8(fField);
    data["Data"] = ToUtf8(fData);
    data["FillType"] = static_cast<int32_t>(fFillType);
    obj["Data"] = data;
    return obj;
}

void TVLRBasePackage::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fLineType = JsonOrdinal(aObj, "LineType", iiSolid, ii411, iiSolid);
    // The radius as stored, as the binary record reads it: the half height is the editor's
    // bound on a radius typed in, and a box made lower since keeps the radius it had.
    fRadio = ClampInt32(JsonBaseLength(aObj, "Radio", fOwner->ValUnits(false)));
    fStyle = JsonOrdinal(aObj, "Style", psWireFrameNoDim, poPartDrillDim, psWireFrameNoDim);
    fNotation.Width = JsonSingle(aObj, "Width");
    fNotation.Length = JsonSingle(aObj, "Length");
    fNotation.Height = JsonSingle(aObj, "Height");
    fFormat = JsonString(aObj, "Format");
    fNameWidth = JsonString(aObj, "NameWidth");
    fNameLength = JsonString(aObj, "NameLength");
    fNameHeight = JsonString(aObj, "NameHeight");
    fBoxColor = JsonAlphaColor(aObj, "BoxColor");
    const TJson* found = JsonObject(aObj, "Font");
    const TJson font = found ? *found : TJson::object();
    SetFontHeightSize(JsonSingle(font, "FontHeightSize"));
    SetFontHeightBox(JsonSingle(font, "FontHeightBox"));
    fFontColor = JsonAlphaColor(font, "FontColor");
    if (aVersion >= kDataVersion) {
        const TJson* d = JsonObject(aObj, "Data");
        const TJson data = d ? *d : TJson::object();
        fField = JsonString(data, "Field");
        fData = JsonString(data, "Data");
        fFillType = JsonOrdinal(data, "FillType", ftNone, ftImg64, ftNone);
        aIsData = fFillType != ftNone && !fField.isEmpty();
    } else {
        aIsData = false;
    }
    ParseStored();
    StateCalc();
    UpdateBounds();
}

// --- Inspector -------------------------------------------------------------------------------

void TVLRBasePackage::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                    TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    AddOutlineRows(*this, aPropsBase, aProps, fLineType, GetWidth(), GetHeight(), GetRadio(), jA);
    if (aProps.Contains(iyPackage) && TJSONUtils::NotPropExists(jA, 2, iyPackage)) {
        TJSONUtils::AddPropSizePackage(jA, fNotation.Width, fNotation.Length, fNotation.Height,
                                       fNameWidth, fNameLength, fNameHeight);
        TJSONUtils::AddPropColsPackage(jA, fFontColor, fBoxColor, fStyle, fFormat);
        TJSONUtils::AddPropFontsPackage(jA, GetFontHeightSizes(), GetFontHeightBox());
    }
    if (aPropsBase.Contains(iyData) && TJSONUtils::NotPropExists(jA, 1, iyData))
        TJSONUtils::AddPropDataPackage(jA, fField, fData, lpField, 14, 1);
}

void TVLRBasePackage::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID,     iyLayer, iy2D,    iyBack,       iyTwoPoint,
                                        iyBorder, iyData,  iyRadio, iyWidthHeight};
    aProps *= TKVTInpectorTypes{iyLine, iyPackage};
}

// --- SVG -------------------------------------------------------------------------------------

// The outline of the item; the legend, the flat view and the box view follow it.
} // namespace kvt
