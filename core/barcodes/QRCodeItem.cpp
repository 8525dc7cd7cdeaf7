#include "core/barcodes/QRCodeItem.h"

#include "core/barcodes/Barcode1D.h"
#include "core/document/files/RecordHelpers.h"
#include "core/foundation/Units.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/Rounding.h"

#include <algorithm>

namespace kvt {

TVLRBaseQRCode::TVLRBaseQRCode(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRCodeItem(aOwner, itQRCode, aPreview) {
    IniQRCode();
}

TVLRBaseQRCode::TVLRBaseQRCode(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRCodeItem(aOwner, itQRCode, aLayer, aPreview) {
    IniQRCode();
}

void TVLRBaseQRCode::IniQRCode() {
    fBarWidth = 300;
    fBarHeight = 300;
    fPaddingX = 2000;
    fPaddingY = 2000;
    Encode();
}

void TVLRBaseQRCode::Encode() {
    fDataQR.clear();
    const TByteMatrix* m = nullptr;
    if (fEncoder.Encode(fCode, fEncoding, fLevel, fQRCode)) m = fQRCode.Matrix();
    if (m) {
        fDataQR = DarkColumns(*m);
        fIsValid = true;
        fInvalidReason.clear();
    } else {
        // No symbol for this text: never keep the previous text's grid.
        fIsValid = false;
        fInvalidReason = fQRCode.ErrorReason();
    }
    fRows = static_cast<int16_t>(fDataQR.size());
    fCols = fRows;
    CalcSizes();
    UpdatePoints();
}

void TVLRBaseQRCode::CalcSizes() {
    fBarCodeHeight = BarCodeHeight(fRows);
    fBarCodeWidth = BarCodeWidth(fCols);
}

void TVLRBaseQRCode::CalcValues(int16_t aScope) {
    TVLR2DItem::CalcValues(aScope);
    Encode();
}

void TVLRBaseQRCode::SetCode(const QString& aValue) {
    if (aValue == fCode) return;
    fCode = TBarcode::RemoveAccented(aValue);
    StateCalc();
}

void TVLRBaseQRCode::StoreMergedCode(const QString& aValue) {
    fCode = TBarcode::RemoveAccented(aValue);
}

void TVLRBaseQRCode::SetEncoding(TQRCodeEncoding aValue) {
    if (aValue == fEncoding) return;
    fEncoding = aValue;
    Encode();
}


void TVLRBaseQRCode::SetBarWidth(float aValue) {
    SetModuleWidth(aValue, 190, 190);
}

void TVLRBaseQRCode::SetBarHeight(float aValue) {
    SetModuleHeight(aValue, 190, 190);
}

void TVLRBaseQRCode::SetFactor(float aValue) {
    SetModuleFactor(aValue, 190);
}

void TVLRBaseQRCode::SetHorzAlign(TKVTHorzAlign aValue) {
    StoreHorzAlign(aValue);
}

void TVLRBaseQRCode::SetVertAlign(TKVTVertAlign aValue) {
    StoreVertAlign(aValue);
}

void TVLRBaseQRCode::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(itQRCode);
    TVLR2DItem::WriteData(bW);
    bW.WriteInt16(fEncoding);
    bW.WriteInt32(fBarHeight);
    bW.WriteInt32(fBarWidth);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteSingle(fFactor);
    bW.WriteString(fCode);
    WriteBinding(bW);
    bW.WriteInt16(fHorzAlign);
    bW.WriteInt16(fVertAlign);
}

void TVLRBaseQRCode::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fEncoding = ReadOrdinal<int16_t>(bR, UTF8BOM, "Encoding");
    fBarHeight = bR.ReadInt32();
    fBarWidth = bR.ReadInt32();
    fPaddingX = bR.ReadInt32();
    fPaddingY = bR.ReadInt32();
    fFactor = bR.ReadSingle();
    fCode = bR.ReadString();
    ReadBinding(bR);
    fHorzAlign = ReadOrdinal<int16_t>(bR, haJustify, "HorzAlign");
    fVertAlign = ReadOrdinal<int16_t>(bR, vaBottom, "VertAlign");
    SetIsDataFlag();
    Encode();
    if (aReadType == rdPaste) PasteOffset();
}

TJson TVLRBaseQRCode::WriteJson() {
    TJson o = TVLR2DItem::WriteJson();
    o["Encoding"] = static_cast<int32_t>(fEncoding);
    o["BarWidth"] = JsonLength(fBarWidth, unMM);
    o["BarHeight"] = JsonLength(fBarHeight, unMM);
    o["HorzAlign"] = static_cast<int32_t>(fHorzAlign);
    o["VertAlign"] = static_cast<int32_t>(fVertAlign);
    o["PaddingX"] = RoundTo3(GetPaddingX());
    o["PaddingY"] = RoundTo3(GetPaddingY());
    o["Factor"] = RoundTo2(fFactor);
    o["Code"] = JsonFromQString(fCode);
    o["Data"] = BindingJson();
    return o;
}

void TVLRBaseQRCode::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fEncoding = JsonOrdinal(aObj, "Encoding", UTF8BOM);
    ReadModuleJson(aObj, 190, 190);
    fHorzAlign = JsonOrdinal(aObj, "HorzAlign", haJustify);
    fVertAlign = JsonOrdinal(aObj, "VertAlign", vaBottom);
    SetPaddingX(JsonSingle(aObj, "PaddingX"));
    SetPaddingY(JsonSingle(aObj, "PaddingY"));
    fFactor = JsonSingle(aObj, "Factor");
    fCode = JsonString(aObj, "Code");
    ReadBindingJson(aObj);
    SetIsDataFlag();
    Encode();
}

void TVLRBaseQRCode::WriteSVG(QStringList&, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                              bool) {
    SvgBackground(aBody, aMode, aScale);
    SvgCodeGrid(
        aBody, fCols, fRows, [&](int32_t c, int32_t r) { return bool(fDataQR[c][r]); },
        SymbolOrigin(), GetBarWidth(), GetBarHeight(), TPointF{GetPointMMX(1), GetPointMMY(1)},
        fAngle, fColor, aMode, aScale);
}

void TVLRBaseQRCode::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                   TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    CommonRows(aPropsBase, jA, true);
    if (aProps.Contains(iyBarcode) && TJSONUtils::NotPropExists(jA, 2, iyBarcode))
        TJSONUtils::AddPropQRCode(jA, fCode, GetBarWidth(), GetBarHeight(), fFactor);
}

void TVLRBaseQRCode::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    Narrow2DCodeProps(aPropsBase, aProps);
}

} // namespace kvt
