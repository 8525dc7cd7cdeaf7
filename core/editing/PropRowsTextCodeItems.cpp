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
#include "core/foundation/ItemCells.h"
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
            {cells::text::Bold, pkBol, KVT_PROP_ON(TVLRBaseText, it.SetBold(e.Bool()); e.Put(it.GetBold()))},
            {cells::text::Italic, pkBol, KVT_PROP_ON(TVLRBaseText, it.SetItalic(e.Bool()); e.Put(it.GetItalic()))},
        }},
        {2, iyArrowLine, {
            {cells::arrowline::Text, pkTxt, KVT_PROP_ON(IKVTSText, it.SetText(e.Text()); e.Put(it.GetText()))},
            {cells::arrowline::TextPos, pkInt, KVT_PROP_ON(TVLRBaseArrowLine, it.SetTextPos(TKVTTextPos(e.Int())); e.Put(int32_t(it.TextPos())))},
            {cells::arrowline::TextMeasure, pkBol, KVT_PROP_ON(TVLRBaseArrowLine, it.SetTextMeasure(e.Bool()); e.Put(it.TextMeasure()))},
        }},
        {2, iyDim, {
            {cells::dim::Text, pkTxt, KVT_PROP_ON(TVLRBaseDim, it.SetText(e.Text()); e.Put(it.GetText()))},
            {cells::dim::TextMeasure, pkBol, KVT_PROP_ON(TVLRBaseDim, it.SetTextMeasure(e.Bool()); e.Put(it.TextMeasure()))},
        }},
        {2, iyDimStyle, {{cells::dim::Style, pkInt, SetDimStyleIndex}}},
        {2, iyPolyText, {
            // Shown without the fill-source marker it is stored with.
            {cells::polytext::Data, pkTxt, KVT_PROP_ON(TVLRBasePoly, it.SetData(e.Text()); e.Put(it.Data()))},
            {cells::polytext::PolyType, pkInt, KVT_PROP_ON(TVLRBasePoly, it.SetPolyType(TKVTPolyType(e.Int())); e.Put(int32_t(it.PolyType())))},
            {cells::bars::Symbology, pkInt, KVT_PROP_ON(TVLRBasePoly, it.SetCodeType(TKVTBarType(e.Int())); e.Put(int32_t(it.CodeType())))},
            {cells::bars::BarWidth, pkExt, KVT_PROP_ON(TVLRBasePoly, it.SetBarWidth(e.Float()); e.Put(it.GetBarWidth()))},
            {cells::bars::BarHeight, pkExt, KVT_PROP_ON(TVLRBasePoly, it.SetBarHeight(e.Float()); e.Put(it.GetBarHeight()))},
            {cells::bars::Factor, pkExt, KVT_PROP_ON(TVLRBasePoly, it.SetFactor(e.Float()); e.Put(it.GetFactor()))},
            {cells::bars::ShowNumber, pkBol, KVT_PROP_ON(TVLRBasePoly, it.SetShowNumber(e.Bool()); e.Put(it.ShowNumber()))},
            {cells::bars::Checksum, pkBol, KVT_PROP_ON(TVLRBasePoly, it.SetChecksum(e.Bool()); e.Put(it.Checksum()))},
            {cells::bars::Angle, pkInt, KVT_PROP_ON(IKVTAngle, it.SetAngle(TKVTAngle(e.Int())); e.Put(int32_t(it.GetAngle())))},
        }},
        {2, iyBarcode, {
            // 1D barcode. Codes go to the setter as Unicode text; it refuses a character that
            // Windows-1252 lacks and keeps the old code.
            {ipCode, kAnyProp, pkTxt, KVT_PROP_ON(TVLRBaseBarcode, it.SetCode(e.Text()); e.Put(FromWin1252(it.GetAnsiCode())))},
            {cells::barcode::Symbology, pkInt, KVT_PROP_ON(TVLRBaseBarcode, it.SetCodeType(TKVTBarType(e.Int())); e.Put(int32_t(it.GetBarType())))},
            {cells::barcode::Field, pkTxt, KVT_PROP_ON(TVLRBaseBarcode, it.SetData(it.FillType(), e.Text(), QString()); e.Put(it.FillName()))},
            {cells::barcode::FontName, pkTxt, KVT_PROP_ON(TVLRBaseBarcode, it.SetFontName(e.Text()); e.Echo())},
            {cells::barcode::FontHeight, pkExt, KVT_PROP_ON(TVLRBaseBarcode, it.SetFontHeight(e.Float()); e.Put(it.GetFontHeight()))},
            {cells::bars::BarWidth, pkExt, KVT_PROP_ON(TVLRBaseBarcode, it.SetBarWidth(e.Float()); e.Put(it.GetBarWidth()))},
            {cells::bars::BarHeight, pkExt, KVT_PROP_ON(TVLRBaseBarcode, it.SetBarHeight(e.Float()); e.Put(it.GetBarHeight()))},
            {cells::bars::Factor, pkExt, KVT_PROP_ON(TVLRBaseBarcode, it.SetFactor(e.Float()); e.Put(it.GetFactor()))},
            {cells::barcode::Color, pkI64, KVT_PROP_ON(TVLRBaseBarcode, it.SetColor(e.Color()); e.Echo())},
            {cells::barcode::BackColor, pkI64, KVT_PROP_ON(TVLRBaseBarcode, it.SetBackColor(e.Color()); e.Echo())},
            {cells::bars::ShowNumber, pkBol, KVT_PROP_ON(TVLRBaseBarcode, it.SetShowNumber(e.Bool()); e.Put(it.GetShowNumber()))},
            {cells::bars::Checksum, pkBol, KVT_PROP_ON(TVLRBaseBarcode, it.SetCheckSum(e.Bool()); e.Put(it.CheckSum()))},
            {cells::barcode::Filled, pkBol, KVT_PROP_ON(TVLRBaseBarcode, it.SetFilled(e.Bool()); e.Put(it.GetFilled()))},
            {ipAlignHorz, kAnyProp, pkInt, KVT_PROP_ON(TVLRBaseBarcode, it.SetHorzAlign(TKVTHorzAlign(e.Int())); e.Put(int32_t(it.GetHorzAlign())))},
            // PDF417.
            {cells::pdf417::Code.Code, pkTxt, KVT_PROP_ON(TVLRBasePDF417, it.SetCode(e.Text()); e.Put(it.CodeText()))},
            {cells::pdf417::Code.BarWidth, pkExt, KVT_PROP_ON(TVLRBasePDF417, it.SetBarWidth(e.Float()); e.Put(it.GetBarWidth()))},
            {cells::pdf417::Code.BarHeight, pkExt, KVT_PROP_ON(TVLRBasePDF417, it.SetBarHeight(e.Float()); e.Put(it.GetBarHeight()))},
            {cells::pdf417::Code.Factor, pkExt, KVT_PROP_ON(TVLRBasePDF417, it.SetFactor(e.Float()); e.Put(it.GetFactor()))},
            {cells::pdf417::Rows, pkInt, KVT_PROP_ON(TVLRBasePDF417, it.SetRows(Low16(e.Int())); e.Put(int32_t(it.Rows())))},
            {cells::pdf417::Cols, pkInt, KVT_PROP_ON(TVLRBasePDF417, it.SetCols(Low16(e.Int())); e.Put(int32_t(it.Cols())))},
            {cells::pdf417::Truncated, pkBol, KVT_PROP_ON(TVLRBasePDF417, it.SetTruncated(e.Bool()); e.Put(it.Truncated()))},
            // Data Matrix.
            {cells::datamatrix::Code.Code, pkTxt, KVT_PROP_ON(TVLRBaseDataMatrix, it.SetCode(e.Text()); e.Put(it.CodeText()))},
            {cells::datamatrix::Code.BarWidth, pkExt, KVT_PROP_ON(TVLRBaseDataMatrix, it.SetBarWidth(e.Float()); e.Put(it.GetBarWidth()))},
            {cells::datamatrix::Code.BarHeight, pkExt, KVT_PROP_ON(TVLRBaseDataMatrix, it.SetBarHeight(e.Float()); e.Put(it.GetBarHeight()))},
            {cells::datamatrix::Code.Factor, pkExt, KVT_PROP_ON(TVLRBaseDataMatrix, it.SetFactor(e.Float()); e.Put(it.GetFactor()))},
            // QR Code: the code stays Unicode.
            {cells::qrcode::Code.Code, pkTxt, KVT_PROP_ON(TVLRBaseQRCode, it.SetCode(e.Text()); e.Put(it.Code()))},
            {cells::qrcode::Code.BarWidth, pkExt, KVT_PROP_ON(TVLRBaseQRCode, it.SetBarWidth(e.Float()); e.Put(it.GetBarWidth()))},
            {cells::qrcode::Code.BarHeight, pkExt, KVT_PROP_ON(TVLRBaseQRCode, it.SetBarHeight(e.Float()); e.Put(it.GetBarHeight()))},
            {cells::qrcode::Code.Factor, pkExt, KVT_PROP_ON(TVLRBaseQRCode, it.SetFactor(e.Float()); e.Put(it.GetFactor()))},
            // Every code item turns through its capability.
            {cells::bars::Angle, pkInt, KVT_PROP_ON(IKVTAngle, it.SetAngle(TKVTAngle(e.Int())); e.Put(int32_t(it.GetAngle())))},
        }},
    };
    return rows;
}

} // namespace kvt
