// The common rows (row kind 1) of identity, layer, font, data binding, rotation, memo texts,
// alignment and inner margins.

#include "core/barcodes/DataMatrixItem.h"
#include "core/barcodes/PDF417Item.h"
#include "core/barcodes/QRCodeItem.h"
#include "core/document/items/ItemHost.h"
#include "core/editing/PropCells.h"
#include "core/items/Flow.h"
#include "core/items/Nutri.h"
#include "core/items/Package.h"
#include "core/items/Para.h"

#include <algorithm>

namespace kvt {

namespace {

// A 0-based list index as the 1-based index of the document's accessors.
int32_t OneBased(int32_t aIndex) {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{aIndex} + 1, INT32_MAX));
}

// The alignment cells ignore the editor kind.
std::vector<TPropCell> AlignCells() {
    return {
        {kAnyProp, 1, pkInt, KVT_PROP_ON(IKVTAlign, it.SetHorzAlign(TKVTHorzAlign(e.Int())); e.Put(int32_t(it.GetHorzAlign())))},
        {kAnyProp, 2, pkInt, KVT_PROP_ON(IKVTAlign, it.SetVertAlign(TKVTVertAlign(e.Int())); e.Put(int32_t(it.GetVertAlign())))},
    };
}

} // namespace

const std::vector<TPropRow>& TextDataRows() {
    static const std::vector<TPropRow> rows = {
        {1, iyID, {{kAnyProp, kAnyProp, pkTxt, KVT_PROP_ON(TVLRBaseItem, it.SetID(e.Text()); e.Put(it.GetID()))}}},
        {1, iyLayer, {{kAnyProp, kAnyProp, pkInt, KVT_PROP_ON(TVLRBaseItem, it.SetLayer(e.Host.GetLayer(OneBased(e.Int()))); e.Echo())}}},
        {1, iyFont, {
            {ipList, 1, pkTxt, KVT_PROP_ON(IKVTFont, it.SetFontName(e.Text()); e.Put(it.GetFontName()))},
            {ipList, 3, pkInt, KVT_PROP_ON(TVLRBasePara, it.SetAngle(TKVTAngle(e.Int())); e.Put(int32_t(it.GetAngle())))},
            {ipFloat, 1, pkExt, KVT_PROP_ON(IKVTFont, it.SetFontHeight(e.Float()); e.Put(it.GetFontHeight()))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(IKVTFont, it.SetScaleX(e.Float()); e.Put(it.GetScaleX()))},
            {ipFloat, 3, pkExt, KVT_PROP_ON(IKVTFont, it.SetScaleX(e.Float()); e.Put(it.GetScaleX()))},
            {ipFloat, 4, pkExt, KVT_PROP_ON(TVLRBaseFlow, it.SetScaleX(e.Float()); e.Put(it.GetScaleX()))},
            {ipColor, kAnyProp, pkI64, KVT_PROP_ON(IKVTFont, it.SetFontColor(e.Color()); e.Echo())},
            {ipBool, 4, pkBol, KVT_PROP_ON(IKVTFont, it.SetBold(e.Bool()); e.Echo())},
            {ipBool, 5, pkBol, KVT_PROP_ON(IKVTFont, it.SetItalic(e.Bool()); e.Echo())},
            {ipBool, 6, pkBol, KVT_PROP_ON(IKVTFont, it.SetUnderline(e.Bool()); e.Echo())},
        }},
        {1, iyData, {
            // The data source changes, the format stays; then the format changes, the source stays.
            {ipList, 1, pkTxt, KVT_PROP_ON(IKVTData, it.SetData(it.FillType(), e.Text(), it.GetFormat()); e.Put(it.SymFillName()))},
            {ipText, 2, pkTxt, KVT_PROP_ON(IKVTData, it.SetData(it.FillType(), it.SymFillName(), e.Text()); e.Put(it.GetFormat()))},
            {ipList, 2, pkInt, KVT_PROP_ON(TVLRBaseNutri, it.SetValChar(e.Int()); e.Put(it.ValChar()))},
            {ipList, 10, pkInt, KVT_PROP_ON(IKVTAngle, it.SetAngle(TKVTAngle(e.Int())); e.Put(int32_t(it.GetAngle())))},
            // Stored directly: no undo step, no notice.
            {ipBool, 1, pkBol, KVT_PROP_ON(TVLRBasePara, it.SetIncHeight(e.Bool()); e.Put(it.IncHeight()))},
            {ipBool, 2, pkBol, KVT_PROP_ON(TVLRBasePara, it.SetDecHeight(e.Bool()); e.Put(it.DecHeight()))},
            {ipMemo, 14, pkTxt, KVT_PROP_ON(TVLRBasePackage, it.SetDat(e.Text()); e.Put(it.Data()))},
        }},
        {1, iyAngle, {
            {ipList, 1, pkInt, KVT_PROP_ON(IKVTAngle, it.SetAngle(TKVTAngle(e.Int())); e.Put(int32_t(it.GetAngle())))},
            {ipList, 6, pkInt, KVT_PROP_ON(TVLRBaseNutri, it.SetNutriType(TKVTNutriType(e.Int())); e.Put(int32_t(it.NutriType())))},
            {ipText, 1, pkTxt, KVT_PROP_ON(IKVTSText, it.SetText(e.Text()); e.Put(it.GetText()))},
        }},
        {1, iyMemo, {
            {kAnyProp, 1, pkTxt, KVT_PROP_ON(TVLRBasePara, it.SetText(e.Text()); e.Put(it.GetText()))},
            {kAnyProp, 2, pkTxt, KVT_PROP_ON(TVLRBaseFlow, it.SetText(e.Text()); e.Put(it.Text()))},
            {kAnyProp, 3, pkTxt, KVT_PROP_ON(TVLRBasePDF417, it.SetCode(e.Text()); e.Put(it.CodeText()))},
            {kAnyProp, 4, pkTxt, KVT_PROP_ON(TVLRBaseDataMatrix, it.SetCode(e.Text()); e.Put(it.CodeText()))},
            {kAnyProp, 5, pkTxt, KVT_PROP_ON(TVLRBaseQRCode, it.SetCode(e.Text()); e.Put(it.Code()))},
        }},
        // The two alignment rows share their cells.
        {1, iyAlignHorz, AlignCells()},
        {1, iyAlignHorzVert, AlignCells()},
        {1, iyPadding, {
            {ipFloat, 1, pkExt, KVT_PROP_ON(IKVTPadding, it.SetPaddingX(e.Float()); e.Put(it.GetPaddingX()))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(IKVTPadding, it.SetPaddingY(e.Float()); e.Put(it.GetPaddingY()))},
        }},
        // The aspect row has no cells: every address with it changes nothing.
        {1, iyAspect, {}},
    };
    return rows;
}

} // namespace kvt
