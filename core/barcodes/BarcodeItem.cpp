#include "core/barcodes/BarcodeItem.h"

#include "core/barcodes/Barcode1D.h"
#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/Units.h"
#include "core/rtl/CodePage.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

TVLRBaseBarcode::TVLRBaseBarcode(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRCodeItem(aOwner, itBarcode, aPreview) {
    IniBarcode();
}

TVLRBaseBarcode::TVLRBaseBarcode(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRCodeItem(aOwner, itBarcode, aLayer, aPreview) {
    IniBarcode();
}

void TVLRBaseBarcode::IniBarcode() {
    fBarWidth = 300;
    fBarHeight = 10000;
    fPaddingX = 3000;
    fPaddingY = 0;
    fFactor = 3.0f;
    Recalc();
}

void TVLRBaseBarcode::SetFontMeasures(int32_t aAscent, int32_t aDescent, int32_t aPosUnderline,
                                      int32_t aLineSize, double aRatio) {
    fAscent = aAscent;
    fDescent = aDescent;
    fPosUnderline = aPosUnderline;
    fLineSize = aLineSize;
    fRatio = aRatio;
}

void TVLRBaseBarcode::Recalc() {
    fIsValid =
        !fCodeRefused && TBarcode::IsValidCode(fCode, fCodeType, fCheckSum, fIgnoreParentheses);
    if (fIsValid) {
        Encode();
        fInvalidReason.clear();
    } else {
        fInvalidReason = fCodeRefused ? QStringLiteral("The stored code has characters without "
                                                       "a Windows-1252 byte.")
                                      : TBarcode::InvalidCodeReason(fCode, fCodeType, fCheckSum,
                                                                    fIgnoreParentheses);
    }
    BarCodeWidth(fDrCode, false);
    UpdatePoints();
}

void TVLRBaseBarcode::CalcValues(int16_t aScope) {
    TVLR2DItem::CalcValues(aScope);
    Recalc();
}

int32_t TVLRBaseBarcode::BarCodeWidth(const QByteArray& aPattern, bool aRecalc) {
    const QByteArray* pattern = &aPattern;
    if (aRecalc && fIsValid) {
        Encode();
        pattern = &fDrCode;
    }
    const int64_t w = int64_t(TBarcode::BarCodeWidth(*pattern, fBarWidth, fFactor, fIsValid)) +
                      2 * int64_t(fPaddingX);
    fBarCodeWidth = static_cast<int32_t>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
    return fBarCodeWidth;
}

int32_t TVLRBaseBarcode::BarCodeHeight() const {
    // Saturates: a damaged record may hold sizes whose sum overflows Int32.
    const int64_t bars = int64_t{fBarHeight} + 2 * int64_t{fPaddingY};
    return ClampInt32(fShowNumber ? bars + fAscent + fDescent : bars);
}

void TVLRBaseBarcode::CalcSizes() {
    BarCodeWidth(fDrCode, false);
}

void TVLRBaseBarcode::UpdatePoints() {
    fBarCodeHeight = BarCodeHeight();
    TVLRCodeItem::UpdatePoints();
}

void TVLRBaseBarcode::CheckFactor() {
    fFactor = ClampBarFactor(fCodeType, fFactor);
}

void TVLRBaseBarcode::SetCode(const QString& aValue) {
    const QByteArray bytes = CodeToWin1252(aValue);
    if (bytes == fCode && !fCodeRefused) return;
    fCode = bytes;
    fCodeRefused = false;
    StateCalc();
}

void TVLRBaseBarcode::SetStoredCode(const QString& aValue) {
    fCodeRefused = !IsWin1252Code(aValue);
    fCode = ToWin1252(aValue);
}

QString TVLRBaseBarcode::MergedCodeRefusal(const QString& aValue) const {
    if (!IsWin1252Code(aValue))
        return QStringLiteral("The text has characters without a Windows-1252 byte, the "
                              "characters a bar code writes");
    return TBarcode::InvalidCodeReason(ToWin1252(aValue), fCodeType, fCheckSum,
                                       fIgnoreParentheses);
}

void TVLRBaseBarcode::SetCodeType(TKVTBarType aValue) {
    if (aValue == fCodeType) return;
    fCodeType = aValue;
    CheckFactor();
    StateCalc();
}

void TVLRBaseBarcode::SetCheckSum(bool aValue) {
    if (aValue == fCheckSum) return;
    fCheckSum = aValue;
    StateCalc();
}

void TVLRBaseBarcode::SetIgnoreParentheses(bool aValue) {
    if (aValue == fIgnoreParentheses) return;
    fIgnoreParentheses = aValue;
    StateCalc();
}

float TVLRBaseBarcode::GetBarWidth() const {
    return GetBaseValue(fBarWidth);
}
float TVLRBaseBarcode::GetBarHeight() const {
    return GetBaseValue(fBarHeight);
}
float TVLRBaseBarcode::GetFontHeight() const {
    return GetBaseValue(fFontHeight);
}
float TVLRBaseBarcode::GetDistance() const {
    return GetBaseValue(fDistance);
}

// The narrowest module a code is drawn with and the lowest bars, in micrometres.
constexpr int32_t kMinBarWidth = 120;
constexpr int32_t kMinBarHeight = 2000;

void TVLRBaseBarcode::SetBarWidth(float aValue) {
    const auto v = static_cast<int32_t>(SetBaseValue(aValue));
    if (v == fBarWidth) return;
    TVLRFloatCmd::AddCommand(this, 0);
    fBarWidth = std::max(v, kMinBarWidth);
    BarCodeWidth(fDrCode, false);
    UpdatePoints();
}

void TVLRBaseBarcode::SetBarHeight(float aValue) {
    const auto v = static_cast<int32_t>(SetBaseValue(aValue));
    if (v == fBarHeight) return;
    TVLRFloatCmd::AddCommand(this, 1);
    fBarHeight = std::max(v, kMinBarHeight);
    UpdatePoints();
}

void TVLRBaseBarcode::SetFactor(float aValue) {
    if (aValue == fFactor) return;
    fFactor = aValue;
    CheckFactor();
    BarCodeWidth(fDrCode, false);
    UpdatePoints();
}

void TVLRBaseBarcode::SetFontHeight(float aValue) {
    const auto v = static_cast<int32_t>(SetBaseValue(aValue));
    if (v == fFontHeight) return;
    fFontHeight = std::max(v, 1000);
    // The number's height is measured with the font, as reading the code measures it.
    StateCalc();
}

void TVLRBaseBarcode::SetFontName(const QString& aValue) {
    if (aValue == fFontName) return;
    fFontName = aValue;
    StateCalc();
}

void TVLRBaseBarcode::SetShowNumber(bool aValue) {
    if (aValue == fShowNumber) return;
    fShowNumber = aValue;
    UpdatePoints();
}

void TVLRBaseBarcode::SetHorzAlign(TKVTHorzAlign aValue) {
    if (aValue == haJustify) aValue = haLeft;
    if (aValue == fHorzAlign) return;
    fHorzAlign = aValue;
    UpdatePoints();
}

void TVLRBaseBarcode::SetAngle(TKVTAngle aValue) {
    if (aValue == fAngle) return;
    fAngle = aValue;
    StateCalc();
    UpdateBounds();
}

void TVLRBaseBarcode::SetDistance(float aValue) {
    fDistance = static_cast<int32_t>(SetBaseValue(aValue));
}

QString TVLRBaseBarcode::GetCCode() const {
    return FromWin1252(fCCode);
}
QByteArray TVLRBaseBarcode::GetDrCode() const {
    return fDrCode;
}

void TVLRBaseBarcode::Encode() {
    TBarSymbol symbol =
        TBarcode::Encode(fCode, fCodeType, fCheckSum, fIgnoreParentheses, fShowNumber);
    fCCode = std::move(symbol.Text);
    fDrCode = std::move(symbol.Pattern);
}

float TVLRBaseBarcode::GetDrawValue(float aValue, int32_t aDpi) const {
    return fHost->GetDrawValue(aValue, aDpi);
}

int32_t TVLRBaseBarcode::GetPrintValue(float aValue, int32_t aDpi) const {
    return fHost->GetPrintValue(aValue, aDpi);
}

void TVLRBaseBarcode::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(itBarcode);
    TVLR2DItem::WriteData(bW);
    bW.WriteInt32(fCodeType);
    bW.WriteInt32(fCheckType);
    bW.WriteInt32(f128Auto);
    bW.WriteInt16(fHorzAlign);
    bW.WriteInt32(fBarWidth);
    bW.WriteInt32(fBarHeight);
    bW.WriteInt32(fDistance);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteString(fFontName);
    bW.WriteInt32(fFontHeight);
    bW.WriteSingle(fFactor);
    bW.WriteBoolean(fShowNumber);
    bW.WriteBoolean(fCheckSum);
    bW.WriteBoolean(fIgnoreParentheses);
    bW.WriteString(FromWin1252(fCode));
    WriteBinding(bW);
}

void TVLRBaseBarcode::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fCodeType = ReadOrdinal<int32_t>(bR, btPOSTNET, "CodeType");
    fCheckType = ReadOrdinal<int32_t>(bR, ctMSI10, "CheckType");
    f128Auto = ReadOrdinal<int32_t>(bR, at128be, "128Auto");
    fHorzAlign = ReadOrdinal<int16_t>(bR, haJustify, "HorzAlign");
    // Held to the setter's floor, as every other field is: a narrower module reads as unreadable
    // bars and a width of 0 or less as none.
    fBarWidth = std::max(bR.ReadInt32(), kMinBarWidth);
    fBarHeight = bR.ReadInt32();
    fDistance = bR.ReadInt32();
    fPaddingX = bR.ReadInt32();
    fPaddingY = bR.ReadInt32();
    fFontName = bR.ReadString();
    fFontHeight = bR.ReadInt32();
    fFactor = bR.ReadSingle();
    fShowNumber = bR.ReadBoolean();
    fCheckSum = bR.ReadBoolean();
    fIgnoreParentheses = bR.ReadBoolean();
    const QString code = bR.ReadString();
    SetStoredCode(code);
    ReadBinding(bR);
    SetIsDataFlag();
    CheckFactor();
    if (aReadType == rdPaste) PasteOffset();
    StateCalc();
}

TJson TVLRBaseBarcode::WriteJson() {
    TJson o = TVLR2DItem::WriteJson();
    o["CodeType"] = static_cast<int32_t>(fCodeType);
    o["CheckType"] = static_cast<int32_t>(fCheckType);
    o["HorzAlign"] = static_cast<int32_t>(fHorzAlign);
    o["AutoType128"] = static_cast<int32_t>(f128Auto);
    o["BarWidth"] = JsonLength(fBarWidth, unMM);
    o["BarHeight"] = JsonLength(fBarHeight, unMM);
    o["Distance"] = RoundTo3(GetDistance());
    o["PaddingX"] = RoundTo3(GetPaddingX());
    o["PaddingY"] = RoundTo3(GetPaddingY());
    o["Factor"] = RoundTo2(fFactor);
    o["Code"] = JsonFromQString(FromWin1252(fCode));
    o["IgnoreParentheses"] = fIgnoreParentheses;
    o["CheckSum"] = fCheckSum;
    o["ShowNumber"] = fShowNumber;
    TJson font = TJson::object();
    font["Name"] = JsonFromQString(fFontName);
    font["FontHeight"] = RoundTo3(GetFontHeight());
    o["Font"] = font;
    o["Data"] = BindingJson();
    return o;
}

void TVLRBaseBarcode::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fCodeType = JsonOrdinal(aObj, "CodeType", btPOSTNET);
    fCheckType = JsonOrdinal(aObj, "CheckType", ctMSI10);
    fHorzAlign = JsonOrdinal(aObj, "HorzAlign", haJustify);
    if (fHorzAlign == haJustify) fHorzAlign = haLeft;
    f128Auto = JsonOrdinal(aObj, "AutoType128", at128be);
    // Every micrometre of a bar, however long (a Single holds them only up to 16 m).
    fBarWidth = std::max(ClampInt32(JsonBaseLength(aObj, "BarWidth", unMM)), kMinBarWidth);
    fBarHeight = std::max(ClampInt32(JsonBaseLength(aObj, "BarHeight", unMM)), kMinBarHeight);
    SetDistance(JsonSingle(aObj, "Distance"));
    SetPaddingX(JsonSingle(aObj, "PaddingX"));
    SetPaddingY(JsonSingle(aObj, "PaddingY"));
    fFactor = JsonSingle(aObj, "Factor");
    const QString code = JsonString(aObj, "Code");
    SetStoredCode(code);
    fIgnoreParentheses = JsonBool(aObj, "IgnoreParentheses");
    fCheckSum = JsonBool(aObj, "CheckSum");
    fShowNumber = JsonBool(aObj, "ShowNumber");
    const TJson* font = JsonObject(aObj, "Font");
    if (font) {
        fFontName = JsonString(*font, "Name");
        SetFontHeight(JsonSingle(*font, "FontHeight"));
    } else {
        fFontName.clear();
        SetFontHeight(0);
    }
    ReadBindingJson(aObj);
    SetIsDataFlag();
    CheckFactor();
    StateCalc();
}

void TVLRBaseBarcode::WriteSVG(QStringList&, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                               bool) {
    if (!fIsValid) return;
    SvgBackground(aBody, aMode, aScale);
    const TBarSymbol symbol =
        TBarcode::Encode(fCode, fCodeType, fCheckSum, fIgnoreParentheses, fShowNumber);
    // The records keep the plan of the last SVG output.
    f128Auto = symbol.Plan;
    const bool upright = fAngle == ag0 || fAngle == ag180;
    const int64_t length = upright ? fBoundsRect.GetWidth() : fBoundsRect.GetHeight();
    aBody << TExSVG::Barcode(*this, fColor, static_cast<int32_t>(length),
                             static_cast<int32_t>(DocDrawScale()), symbol.Text, symbol.Pattern,
                             aScale, GetPointMMX(1), GetPointMMY(1), GetPaddingX(), GetPaddingY(),
                             fRatio, aMode);
}

void TVLRBaseBarcode::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                    TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    CommonRows(aPropsBase, jA, false);
    if (aProps.Contains(iyBarcode) && TJSONUtils::NotPropExists(jA, 2, iyBarcode))
        TJSONUtils::AddPropBarcode(jA, FromWin1252(fCode), fField, fFontName, fCodeType,
                                   GetBarWidth(), GetBarHeight(), GetFontHeight(), fFactor,
                                   fShowNumber, fCheckSum, fAngle, fHorzAlign);
}

void TVLRBaseBarcode::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase =
        aPropsBase * TKVTInpectorBaseTypes{iyID, iyLayer, iy1D, iyAngle, iyPadding, iyBackBarcode};
    aProps = aProps * TKVTInpectorTypes{iyBarcode};
}

} // namespace kvt
