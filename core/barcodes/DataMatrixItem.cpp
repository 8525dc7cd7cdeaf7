#include "core/barcodes/DataMatrixItem.h"

#include "core/document/files/RecordHelpers.h"
#include "core/foundation/Units.h"
#include "core/rtl/CodePage.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/Rounding.h"

#include <algorithm>

namespace kvt {

TVLRBaseDataMatrix::TVLRBaseDataMatrix(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRCodeItem(aOwner, itDataMatrix, aPreview) {
    Encode();
}

TVLRBaseDataMatrix::TVLRBaseDataMatrix(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRCodeItem(aOwner, itDataMatrix, aLayer, aPreview) {
    Encode();
}

QString TVLRBaseDataMatrix::CodeText() const {
    return FromWin1252(fCode);
}

void TVLRBaseDataMatrix::Encode() {
    if (fCodeRefused) {
        fDataM.clear();
        fRows = fCols = 0;
        fIsValid = false;
    } else {
        fIsValid = EncodeDataMatrix(fCode, fDataM, fCols, fRows, fInvalidReason);
    }
    CalcSizes();
    UpdatePoints();
}

void TVLRBaseDataMatrix::CalcSizes() {
    fBarCodeHeight = BarCodeHeight(fRows);
    fBarCodeWidth = BarCodeWidth(fCols);
}

void TVLRBaseDataMatrix::CalcValues(int16_t aScope) {
    TVLR2DItem::CalcValues(aScope);
    Encode();
}

void TVLRBaseDataMatrix::SetCode(const QString& aValue) {
    const QByteArray bytes = CodeToWin1252(aValue);
    if (bytes == fCode && !fCodeRefused) return;
    fCode = bytes;
    fCodeRefused = false;
    StateCalc();
}

void TVLRBaseDataMatrix::SetStoredCode(const QString& aValue) {
    fCodeRefused = !IsWin1252Code(aValue);
    fCode = ToWin1252(aValue);
    if (fCodeRefused)
        fInvalidReason = QStringLiteral("The stored code has characters without a Windows-1252 "
                                        "byte.");
}


void TVLRBaseDataMatrix::SetBarWidth(float aValue) {
    SetModuleWidth(aValue, 190, 190);
}

void TVLRBaseDataMatrix::SetBarHeight(float aValue) {
    SetModuleHeight(aValue, 190, 190);
}

void TVLRBaseDataMatrix::SetFactor(float aValue) {
    SetModuleFactor(aValue, 0);
}

void TVLRBaseDataMatrix::SetHorzAlign(TKVTHorzAlign aValue) {
    StoreHorzAlign(aValue);
}

void TVLRBaseDataMatrix::SetVertAlign(TKVTVertAlign aValue) {
    StoreVertAlign(aValue);
}

void TVLRBaseDataMatrix::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(itDataMatrix);
    TVLR2DItem::WriteData(bW);
    bW.WriteInt32(fDMSize);
    bW.WriteByte(fDMShape);
    bW.WriteInt32(fBarHeight);
    bW.WriteInt32(fBarWidth);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteSingle(fFactor);
    bW.WriteString(FromWin1252(fCode));
    WriteBinding(bW);
    bW.WriteInt16(fHorzAlign);
    bW.WriteInt16(fVertAlign);
}

void TVLRBaseDataMatrix::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fDMSize = ReadOrdinal<int32_t>(bR, ecc200_16x48, "DMSize");
    fDMShape = ReadOrdinal<uint8_t>(bR, ecc200_Rectangle, "DMShape");
    fBarHeight = bR.ReadInt32();
    fBarWidth = bR.ReadInt32();
    fPaddingX = bR.ReadInt32();
    fPaddingY = bR.ReadInt32();
    fFactor = bR.ReadSingle();
    SetStoredCode(bR.ReadString());
    ReadBinding(bR);
    fHorzAlign = ReadOrdinal<int16_t>(bR, haJustify, "HorzAlign");
    fVertAlign = ReadOrdinal<int16_t>(bR, vaBottom, "VertAlign");
    SetIsDataFlag();
    Encode();
    if (aReadType == rdPaste) PasteOffset();
}

TJson TVLRBaseDataMatrix::WriteJson() {
    TJson o = TVLR2DItem::WriteJson();
    o["DMSize"] = static_cast<int32_t>(fDMSize);
    o["DMShape"] = static_cast<int32_t>(fDMShape);
    o["BarWidth"] = JsonLength(fBarWidth, unMM);
    o["BarHeight"] = JsonLength(fBarHeight, unMM);
    o["HorzAlign"] = static_cast<int32_t>(fHorzAlign);
    o["VertAlign"] = static_cast<int32_t>(fVertAlign);
    o["PaddingX"] = RoundTo3(GetPaddingX());
    o["PaddingY"] = RoundTo3(GetPaddingY());
    o["Factor"] = RoundTo2(fFactor);
    o["Code"] = JsonFromQString(FromWin1252(fCode));
    o["Data"] = BindingJson();
    return o;
}

void TVLRBaseDataMatrix::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fDMSize = JsonOrdinal(aObj, "DMSize", ecc200_16x48);
    fDMShape = JsonOrdinal(aObj, "DMShape", ecc200_Rectangle);
    ReadModuleJson(aObj, 190, 190);
    fHorzAlign = JsonOrdinal(aObj, "HorzAlign", haJustify);
    fVertAlign = JsonOrdinal(aObj, "VertAlign", vaBottom);
    SetPaddingX(JsonSingle(aObj, "PaddingX"));
    SetPaddingY(JsonSingle(aObj, "PaddingY"));
    fFactor = JsonSingle(aObj, "Factor");
    // The factor sets the module height with no least value: a height it gave is read as
    // stored, as the binary reader reads it, not raised to the setters' least one.
    if (fFactor > 0) {
        const int32_t stored = ClampInt32(JsonBaseLength(aObj, "BarHeight", unMM));
        if (stored < fBarHeight && stored == ClampInt32(Round(double(fBarWidth) * fFactor)))
            fBarHeight = stored;
    }
    SetStoredCode(JsonString(aObj, "Code"));
    ReadBindingJson(aObj);
    SetIsDataFlag();
    Encode();
}

void TVLRBaseDataMatrix::WriteSVG(QStringList&, QStringList& aBody, TKVTExportSVG aMode,
                                  float aScale, bool) {
    SvgBackground(aBody, aMode, aScale);
    if (fDataM.size() != size_t(fRows) * size_t(fCols)) return;
    SvgCodeGrid(
        aBody, fCols, fRows,
        [&](int32_t c, int32_t r) { return fDataM[size_t(r) * size_t(fCols) + size_t(c)] != 0; },
        SymbolOrigin(), GetBarWidth(), GetBarHeight(), TPointF{GetPointMMX(1), GetPointMMY(1)},
        fAngle, fColor, aMode, aScale);
}

void TVLRBaseDataMatrix::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                       TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    CommonRows(aPropsBase, jA, true);
    if (aProps.Contains(iyBarcode) && TJSONUtils::NotPropExists(jA, 2, iyBarcode))
        TJSONUtils::AddPropDataMatrix(jA, FromWin1252(fCode), GetBarWidth(), GetBarHeight(),
                                      fFactor);
}

void TVLRBaseDataMatrix::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    Narrow2DCodeProps(aPropsBase, aProps);
}

} // namespace kvt
