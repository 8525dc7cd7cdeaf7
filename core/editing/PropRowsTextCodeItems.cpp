// The item rows (row kind 2) of single-line texts, arrow line labels, dimensions and their
// style, poly-texts and the four code items. The ids of the code row keep
// the four code classes apart; only the rotation cell is shared.

#include "core/barcodes/BarcodeItem.h"
#include "core/barcodes/DataMatrixItem.h"
#include "core/barcodes/PDF417Item.h"
#include "core/barcodes/PolyText.h"
#include "core/barcodes/QRCodeItem.h"
#include "core/document/items/ItemHost.h"
#include "core/editing/PropCells.h"
#include "core/items/ArrowLine.h"
#include "core/items/Dim.h"
#include "core/items/Text.h"
#include "core/rtl/CodePage.h"

namespace kvt {

namespace {

// The low 16 bits of a count as a signed number.
int16_t Low16(int32_t aValue) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(aValue)));
}

// A 0-based style index outside the document's styles would hand the dimension no style at
// all; it keeps its own then, and the result shows the style it has.
bool SetDimStyleIndex(TPropEdit& e) {
    auto* dim = e.As<TVLRBaseDim>();
    if (!dim) return false;
    const int32_t index = e.Int();
    if (index >= 0 && index < e.Host.GetDimStylesCount()) {
        dim->SetDimStyle(e.Host.GetDimStyle(index + 1));
        e.Echo();
    } else {
        e.Put(static_cast<int32_t>(e.Host.DimIdx(dim->DimStyle())));
    }
    return true;
}

} // namespace

const std::vector<TPropRow>& TextCodeItemRows() {
    static const std::vector<TPropRow> rows = {
        {2, iyText, {
            {ipBool, 1, pkBol, KVT_PROP_ON(TVLRBaseText, it.SetBold(e.Bool()); e.Put(it.GetBold()))},
            {ipBool, 2, pkBol, KVT_PROP_ON(TVLRBaseText, it.SetItalic(e.Bool()); e.Put(it.GetItalic()))},
        }},
        {2, iyArrowLine, {
            {ipText, 1, pkTxt, KVT_PROP_ON(IKVTSText, it.SetText(e.Text()); e.Put(it.GetText()))},
            {ipList, 1, pkInt, KVT_PROP_ON(TVLRBaseArrowLine, it.SetTextPos(TKVTTextPos(e.Int())); e.Put(int32_t(it.TextPos())))},
            {ipBool, 1, pkBol, KVT_PROP_ON(TVLRBaseArrowLine, it.SetTextMeasure(e.Bool()); e.Put(it.TextMeasure()))},
        }},
        {2, iyDim, {
            {ipText, 2, pkTxt, KVT_PROP_ON(TVLRBaseDim, it.SetText(e.Text()); e.Put(it.GetText()))},
            {ipBool, 1, pkBol, KVT_PROP_ON(TVLRBaseDim, it.SetTextMeasure(e.Bool()); e.Put(it.TextMeasure()))},
        }},
        {2, iyDimStyle, {{ipList, 1, pkInt, SetDimStyleIndex}}},
        {2, iyPolyText, {
            // Shown without the fill-source marker it is stored with.
            {ipList, 1, pkTxt, KVT_PROP_ON(TVLRBasePoly, it.SetData(e.Text()); e.Put(it.Data()))},
            {ipList, 10, pkInt, KVT_PROP_ON(TVLRBasePoly, it.SetPolyType(TKVTPolyType(e.Int())); e.Put(int32_t(it.PolyType())))},
            {ipList, 2, pkInt, KVT_PROP_ON(TVLRBasePoly, it.SetCodeType(TKVTBarType(e.Int())); e.Put(int32_t(it.CodeType())))},
            {ipFloat, 5, pkExt, KVT_PROP_ON(TVLRBasePoly, it.SetBarWidth(e.Float()); e.Put(it.GetBarWidth()))},
            {ipFloat, 6, pkExt, KVT_PROP_ON(TVLRBasePoly, it.SetBarHeight(e.Float()); e.Put(it.GetBarHeight()))},
            {ipFloat, 9, pkExt, KVT_PROP_ON(TVLRBasePoly, it.SetFactor(e.Float()); e.Put(it.GetFactor()))},
            {ipBool, 1, pkBol, KVT_PROP_ON(TVLRBasePoly, it.SetShowNumber(e.Bool()); e.Put(it.ShowNumber()))},
            {ipBool, 2, pkBol, KVT_PROP_ON(TVLRBasePoly, it.SetChecksum(e.Bool()); e.Put(it.Checksum()))},
            {ipList, 8, pkInt, KVT_PROP_ON(IKVTAngle, it.SetAngle(TKVTAngle(e.Int())); e.Put(int32_t(it.GetAngle())))},
        }},
        {2, iyBarcode, {
            // 1D barcode. Codes go to the setter as Unicode text; it refuses a character that
            // Windows-1252 lacks and keeps the old code.
            {ipCode, kAnyProp, pkTxt, KVT_PROP_ON(TVLRBaseBarcode, it.SetCode(e.Text()); e.Put(FromWin1252(it.GetAnsiCode())))},
            {ipList, 1, pkInt, KVT_PROP_ON(TVLRBaseBarcode, it.SetCodeType(TKVTBarType(e.Int())); e.Put(int32_t(it.GetBarType())))},
            {ipList, 2, pkTxt, KVT_PROP_ON(TVLRBaseBarcode, it.SetData(it.FillType(), e.Text(), QString()); e.Put(it.FillName()))},
            {ipList, 3, pkTxt, KVT_PROP_ON(TVLRBaseBarcode, it.SetFontName(e.Text()); e.Echo())},
            {ipFloat, 1, pkExt, KVT_PROP_ON(TVLRBaseBarcode, it.SetFontHeight(e.Float()); e.Put(it.GetFontHeight()))},
            {ipFloat, 5, pkExt, KVT_PROP_ON(TVLRBaseBarcode, it.SetBarWidth(e.Float()); e.Put(it.GetBarWidth()))},
            {ipFloat, 6, pkExt, KVT_PROP_ON(TVLRBaseBarcode, it.SetBarHeight(e.Float()); e.Put(it.GetBarHeight()))},
            {ipFloat, 9, pkExt, KVT_PROP_ON(TVLRBaseBarcode, it.SetFactor(e.Float()); e.Put(it.GetFactor()))},
            {ipColor, 1, pkI64, KVT_PROP_ON(TVLRBaseBarcode, it.SetColor(e.Color()); e.Echo())},
            {ipColor, 2, pkI64, KVT_PROP_ON(TVLRBaseBarcode, it.SetBackColor(e.Color()); e.Echo())},
            {ipBool, 1, pkBol, KVT_PROP_ON(TVLRBaseBarcode, it.SetShowNumber(e.Bool()); e.Put(it.GetShowNumber()))},
            {ipBool, 2, pkBol, KVT_PROP_ON(TVLRBaseBarcode, it.SetCheckSum(e.Bool()); e.Put(it.CheckSum()))},
            {ipBool, 3, pkBol, KVT_PROP_ON(TVLRBaseBarcode, it.SetFilled(e.Bool()); e.Put(it.GetFilled()))},
            {ipAlignHorz, kAnyProp, pkInt, KVT_PROP_ON(TVLRBaseBarcode, it.SetHorzAlign(TKVTHorzAlign(e.Int())); e.Put(int32_t(it.GetHorzAlign())))},
            // PDF417.
            {ipMemo, 10, pkTxt, KVT_PROP_ON(TVLRBasePDF417, it.SetCode(e.Text()); e.Put(it.CodeText()))},
            {ipFloat, 10, pkExt, KVT_PROP_ON(TVLRBasePDF417, it.SetBarWidth(e.Float()); e.Put(it.GetBarWidth()))},
            {ipFloat, 11, pkExt, KVT_PROP_ON(TVLRBasePDF417, it.SetBarHeight(e.Float()); e.Put(it.GetBarHeight()))},
            {ipFloat, 12, pkExt, KVT_PROP_ON(TVLRBasePDF417, it.SetFactor(e.Float()); e.Put(it.GetFactor()))},
            {ipInt, 4, pkInt, KVT_PROP_ON(TVLRBasePDF417, it.SetRows(Low16(e.Int())); e.Put(int32_t(it.Rows())))},
            {ipInt, 5, pkInt, KVT_PROP_ON(TVLRBasePDF417, it.SetCols(Low16(e.Int())); e.Put(int32_t(it.Cols())))},
            {ipBool, 4, pkBol, KVT_PROP_ON(TVLRBasePDF417, it.SetTruncated(e.Bool()); e.Put(it.Truncated()))},
            // Data Matrix.
            {ipMemo, 11, pkTxt, KVT_PROP_ON(TVLRBaseDataMatrix, it.SetCode(e.Text()); e.Put(it.CodeText()))},
            {ipFloat, 13, pkExt, KVT_PROP_ON(TVLRBaseDataMatrix, it.SetBarWidth(e.Float()); e.Put(it.GetBarWidth()))},
            {ipFloat, 14, pkExt, KVT_PROP_ON(TVLRBaseDataMatrix, it.SetBarHeight(e.Float()); e.Put(it.GetBarHeight()))},
            {ipFloat, 15, pkExt, KVT_PROP_ON(TVLRBaseDataMatrix, it.SetFactor(e.Float()); e.Put(it.GetFactor()))},
            // QR Code: the code stays Unicode.
            {ipMemo, 12, pkTxt, KVT_PROP_ON(TVLRBaseQRCode, it.SetCode(e.Text()); e.Put(it.Code()))},
            {ipFloat, 16, pkExt, KVT_PROP_ON(TVLRBaseQRCode, it.SetBarWidth(e.Float()); e.Put(it.GetBarWidth()))},
            {ipFloat, 17, pkExt, KVT_PROP_ON(TVLRBaseQRCode, it.SetBarHeight(e.Float()); e.Put(it.GetBarHeight()))},
            {ipFloat, 18, pkExt, KVT_PROP_ON(TVLRBaseQRCode, it.SetFactor(e.Float()); e.Put(it.GetFactor()))},
            // Every code item turns through its capability.
            {ipList, 8, pkInt, KVT_PROP_ON(IKVTAngle, it.SetAngle(TKVTAngle(e.Int())); e.Put(int32_t(it.GetAngle())))},
        }},
    };
    return rows;
}

} // namespace kvt
