// The item rows (row kind 2) of line ends and connectors, ratings and level gauges (their
// point and text cells), packages, sectors and placed symbols.

#include "core/editing/PropCells.h"
#include "core/items/Circle.h"
#include "core/items/Link.h"
#include "core/items/Nutri.h"
#include "core/items/Package.h"
#include "core/symbols/Symbol.h"

namespace kvt {

const std::vector<TPropRow>& ShapeItemRows() {
    static const std::vector<TPropRow> rows = {
        // Ids 1 and 2 are a connector's own ends, 3 and 4 the ends of lines with terminators.
        {2, iyLink, {
            {ipList, 1, pkInt, KVT_PROP_ON(TVLRBaseLink, it.SetFromType(TKVTTermType(e.Int())); e.Put(int32_t(it.FromType())))},
            {ipList, 2, pkInt, KVT_PROP_ON(TVLRBaseLink, it.SetToType(TKVTTermType(e.Int())); e.Put(int32_t(it.ToType())))},
            {ipList, 3, pkInt, KVT_PROP_ON(IKVTSTerm, it.SetFromType(TKVTTermType(e.Int())); e.Put(int32_t(it.GetFromType())))},
            {ipList, 4, pkInt, KVT_PROP_ON(IKVTSTerm, it.SetToType(TKVTTermType(e.Int())); e.Put(int32_t(it.GetToType())))},
            {ipColor, 1, pkI64, KVT_PROP_ON(TVLRBaseLink, it.SetFromColor(e.Color()); e.Echo())},
            {ipColor, 2, pkI64, KVT_PROP_ON(TVLRBaseLink, it.SetToColor(e.Color()); e.Echo())},
            {ipColor, 3, pkI64, KVT_PROP_ON(IKVTSTerm, it.SetFromColor(e.Color()); e.Echo())},
            {ipColor, 4, pkI64, KVT_PROP_ON(IKVTSTerm, it.SetToColor(e.Color()); e.Echo())},
        }},
        // The point cells move any selected item; the rating's own cells come with its kind.
        {2, iyRank, FirstPointCells()},
        // The text and point cells; the gauge's own cells come with its kind.
        {2, iyLevel, WithCells(FirstPointCells(), {
            {ipText, 1, pkTxt, KVT_PROP_ON(IKVTSText, it.SetText(e.Text()); e.Put(it.GetText()))},
        })},
        {2, iyNutriScore, {
            {ipText, 1, pkTxt, KVT_PROP_ON(TVLRBaseNutri, it.SetTitle(e.Text()); e.Put(it.Title()))},
            {ipList, 1, pkInt, KVT_PROP_ON(TVLRBaseNutri, it.SetValChar(e.Int()); e.Put(it.ValChar()))},
            {ipBool, 1, pkBol, KVT_PROP_ON(TVLRBaseNutri, it.SetShowTitle(e.Bool()); e.Put(it.ShowTitle()))},
            {ipBool, 2, pkBol, KVT_PROP_ON(TVLRBaseNutri, it.SetBlackWhite(e.Bool()); e.Put(it.BlackWhite()))},
            {ipColor, 1, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetValueColor(e.Color()); e.Echo())},
            {ipColor, 2, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetTitleColor(e.Color()); e.Echo())},
            {ipColor, 3, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetCharColor(e.Color()); e.Echo())},
            {ipColor, 5, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetAColor(e.Color()); e.Echo())},
            {ipColor, 6, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetBColor(e.Color()); e.Echo())},
            {ipColor, 7, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetCColor(e.Color()); e.Echo())},
            {ipColor, 8, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetDColor(e.Color()); e.Echo())},
            {ipColor, 9, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetEColor(e.Color()); e.Echo())},
            {ipFloat, 1, pkExt, KVT_PROP_ON(TVLRBaseNutri, it.SetMargin(e.Float()); e.Put(it.Margin()))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(TVLRBaseNutri, it.SetGap(e.Float()); e.Put(it.Gap()))},
            {ipFloat, 3, pkExt, KVT_PROP_ON(TVLRBaseNutri, it.SetGapValue(e.Float()); e.Put(it.GapValue()))},
            {ipFloat, 4, pkExt, KVT_PROP_ON(TVLRBaseNutri, it.SetInnerRadio(e.Float()); e.Put(it.InnerRadio()))},
        }},
        {2, iyPackage, {
            {ipText, 1, pkTxt, KVT_PROP_ON(TVLRBasePackage, it.SetNameWidth(e.Text()); e.Put(it.NameWidth()))},
            {ipText, 2, pkTxt, KVT_PROP_ON(TVLRBasePackage, it.SetNameLength(e.Text()); e.Put(it.NameLength()))},
            {ipText, 3, pkTxt, KVT_PROP_ON(TVLRBasePackage, it.SetNameHeight(e.Text()); e.Put(it.NameHeight()))},
            {ipText, 4, pkTxt, KVT_PROP_ON(TVLRBasePackage, it.SetFormat(e.Text()); e.Put(it.GetFormat()))},
            {ipFloat, 1, pkExt, KVT_PROP_ON(TVLRBasePackage, it.SetSizeWidth(e.Float()); e.Put(it.SizeWidth()))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(TVLRBasePackage, it.SetSizeLength(e.Float()); e.Put(it.SizeLength()))},
            {ipFloat, 3, pkExt, KVT_PROP_ON(TVLRBasePackage, it.SetSizeHeight(e.Float()); e.Put(it.SizeHeight()))},
            {ipFloat, 4, pkExt, KVT_PROP_ON(TVLRBasePackage, it.SetFontHeightSize(e.Float()); e.Put(it.GetFontHeightSizes()))},
            {ipFloat, 5, pkExt, KVT_PROP_ON(TVLRBasePackage, it.SetFontHeightBox(e.Float()); e.Put(it.GetFontHeightBox()))},
            {ipColor, 1, pkI64, KVT_PROP_ON(TVLRBasePackage, it.SetFontColor(e.Color()); e.Echo())},
            {ipColor, 2, pkI64, KVT_PROP_ON(TVLRBasePackage, it.SetBoxColor(e.Color()); e.Echo())},
            {ipList, 1, pkInt, KVT_PROP_ON(TVLRBasePackage, it.SetStyle(TKVTPackageStyle(e.Int())); e.Put(int32_t(it.Style())))},
        }},
        {2, iySector, {
            {ipFloat, 1, pkExt, KVT_PROP_ON(TVLRBaseSector, it.SetAngleStart(e.Float()); e.Put(it.AngleStart()))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(TVLRBaseSector, it.SetAngleGap(e.Float()); e.Put(it.AngleGap()))},
        }},
        {2, iySymbol, {
            {ipFloat, 1, pkExt, KVT_PROP_ON(TVLRBaseSymbol, it.SetAngleRad(e.Float()); e.Put(it.GetAngleDeg()))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(TVLRBaseSymbol, it.SetScale(e.Float()); e.Put(it.Scale()))},
        }},
        // Neither row has cells: every address with them changes nothing.
        {2, iyLine, {}},
        {2, iyEmdeded, {}},
    };
    return rows;
}

} // namespace kvt
