// The item rows (row kind 2) of line ends and connectors, images, ratings, level gauges,
// Nutri-Score labels, tables, packages, sectors and placed symbols.

#include "core/editing/PropCells.h"
#include "core/items/Circle.h"
#include "core/items/Image.h"
#include "core/items/Level.h"
#include "core/items/Link.h"
#include "core/items/Nutri.h"
#include "core/items/Package.h"
#include "core/items/Rank.h"
#include "core/items/Table.h"
#include "core/symbols/Symbol.h"

namespace kvt {

namespace {

// The low 16 bits of a count as an unsigned number.
uint16_t LowU16(int32_t aValue) {
    return static_cast<uint16_t>(static_cast<uint32_t>(aValue));
}

} // namespace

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
        {2, iyDataImage, {
            {ipList, 2, pkInt, KVT_PROP_ON(TVLRBaseImage, it.SetFilter(TKVTImgFilter(e.Int())); e.Put(int32_t(it.Filter())))},
        }},
        {2, iyImage, {
            {ipImage, kAnyProp, pkTxt, KVT_PROP_ON(TVLRBaseImage, it.SetFileName(e.Text()); e.Put(it.FileName()))},
            {cells::image::Aspect, pkBol, KVT_PROP_ON(TVLRBaseImage, it.SetAspectRatio(e.Bool()); e.Put(it.AspectRatio()))},
            // Stored directly: no undo step, no notice.
            {cells::image::Embedded, pkBol, KVT_PROP_ON(TVLRBaseImage, it.SetEmbeded(e.Bool()); e.Put(it.Embeded()))},
            {cells::image::Field, pkTxt, KVT_PROP_ON(TVLRBaseImage, it.SetData(it.FillType(), e.Text(), QString()); e.Put(it.FillName()))},
            {cells::image::Filter, pkInt, KVT_PROP_ON(TVLRBaseImage, it.SetFilter(TKVTImgFilter(e.Int())); e.Put(int32_t(it.Filter())))},
            {cells::image::Frame, pkInt, KVT_PROP_ON(TVLRBaseImage, it.SetFrame(TKVTFrame(e.Int())); e.Put(int32_t(it.Frame())))},
            // The inspector keeps the typed value here; the frame row reads the stored one back.
            {cells::image::Radius, pkExt, KVT_PROP_ON(TVLRBaseImage, it.SetRadio(e.Float()); e.Echo())},
            {cells::image::Padding, pkExt, KVT_PROP_ON(TVLRBaseImage, it.SetPadding(e.Float()); e.Echo())},
        }},
        // The point cells move any selected item; the others only ratings.
        {2, iyRank, WithCells(FirstPointCells(), {
            {ipColor, kAnyProp, pkI64, KVT_PROP_ON(TVLRBaseRank, it.SetEmptyColor(e.Color()); e.Echo())},
            {ipAlpha, kAnyProp, pkInt, KVT_PROP_ON(TVLRBaseRank, it.SetEmptyColor(e.WithAlpha(it.EmptyColor())))},
            {cells::rank::DrawEmpty, pkBol, KVT_PROP_ON(TVLRBaseRank, it.SetDrawEmpty(e.Bool()); e.Put(it.DrawEmpty()))},
            {cells::rank::Maximum, pkInt, KVT_PROP_ON(TVLRBaseRank, it.SetMaximum(LowU16(e.Int())); e.Put(int32_t(it.Maximum())))},
            {cells::rank::Position, pkInt, KVT_PROP_ON(TVLRBaseRank, it.SetPosition(LowU16(e.Int())); e.Put(int32_t(it.Position())))},
            {cells::rank::Type, pkInt, KVT_PROP_ON(TVLRBaseRank, it.SetRankType(TKVTRankType(e.Int())); e.Put(int32_t(it.RankType())))},
            {cells::rank::Field, pkTxt, KVT_PROP_ON(TVLRBaseRank, it.SetData(it.FillType(), e.Text(), QString()); e.Put(it.FillName()))},
            {cells::rank::Pos, pkInt, KVT_PROP_ON(TVLRBaseRank, it.SetRankPos(TKVTRankPos(e.Int())); e.Put(int32_t(it.RankPos())))},
        })},
        {2, iyLevel, WithCells(FirstPointCells(), {
            {ipText, 1, pkTxt, KVT_PROP_ON(IKVTSText, it.SetText(e.Text()); e.Put(it.GetText()))},
            {cells::level::AngleGap, pkExt, KVT_PROP_ON(TVLRBaseLevel, it.SetAngleGap(e.Float()); e.Put(it.AngleGap()))},
            {cells::level::Maximum, pkExt, KVT_PROP_ON(TVLRBaseLevel, it.SetMaximum(e.Float()); e.Put(it.Maximum()))},
            {cells::level::Value, pkExt, KVT_PROP_ON(TVLRBaseLevel, it.SetValue(e.Float()); e.Put(it.Value()))},
            {ipColor, kAnyProp, pkI64, KVT_PROP_ON(TVLRBaseLevel, it.SetValueColor(e.Color()); e.Echo())},
            {ipAlpha, kAnyProp, pkInt, KVT_PROP_ON(TVLRBaseLevel, it.SetValueColor(e.WithAlpha(it.ValueColor())))},
            {ipBool, 1, pkBol, KVT_PROP_ON(TVLRBaseLevel, it.SetFilled(e.Bool()); e.Put(it.GetFilled()))},
            {cells::level::Type, pkInt, KVT_PROP_ON(TVLRBaseLevel, it.SetLevelType(TKVTLevelType(e.Int())); e.Put(int32_t(it.LevelType())))},
        })},
        {2, iyNutriScore, {
            {cells::nutri::Title, pkTxt, KVT_PROP_ON(TVLRBaseNutri, it.SetTitle(e.Text()); e.Put(it.Title()))},
            {ipList, 1, pkInt, KVT_PROP_ON(TVLRBaseNutri, it.SetValChar(e.Int()); e.Put(it.ValChar()))},
            {cells::nutri::ShowTitle, pkBol, KVT_PROP_ON(TVLRBaseNutri, it.SetShowTitle(e.Bool()); e.Put(it.ShowTitle()))},
            {cells::nutri::BlackWhite, pkBol, KVT_PROP_ON(TVLRBaseNutri, it.SetBlackWhite(e.Bool()); e.Put(it.BlackWhite()))},
            {cells::nutri::ValueColor, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetValueColor(e.Color()); e.Echo())},
            {cells::nutri::TitleColor, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetTitleColor(e.Color()); e.Echo())},
            {cells::nutri::CharColor, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetCharColor(e.Color()); e.Echo())},
            {cells::nutri::AColor, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetAColor(e.Color()); e.Echo())},
            {cells::nutri::BColor, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetBColor(e.Color()); e.Echo())},
            {cells::nutri::CColor, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetCColor(e.Color()); e.Echo())},
            {cells::nutri::DColor, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetDColor(e.Color()); e.Echo())},
            {cells::nutri::EColor, pkI64, KVT_PROP_ON(TVLRBaseNutri, it.SetEColor(e.Color()); e.Echo())},
            {cells::nutri::Margin, pkExt, KVT_PROP_ON(TVLRBaseNutri, it.SetMargin(e.Float()); e.Put(it.Margin()))},
            {cells::nutri::Gap, pkExt, KVT_PROP_ON(TVLRBaseNutri, it.SetGap(e.Float()); e.Put(it.Gap()))},
            {cells::nutri::GapValue, pkExt, KVT_PROP_ON(TVLRBaseNutri, it.SetGapValue(e.Float()); e.Put(it.GapValue()))},
            {cells::nutri::InnerRadio, pkExt, KVT_PROP_ON(TVLRBaseNutri, it.SetInnerRadio(e.Float()); e.Put(it.InnerRadio()))},
        }},
        // The data detail, grid, margins and the title band.
        {2, iyTable, {
            {cells::table::Data, pkTxt, KVT_PROP_ON(TVLRBaseTable, it.SetDetail(e.Text()); e.Echo())},
            {cells::table::GridType, pkInt, KVT_PROP_ON(TVLRBaseTable, it.SetGridType(TVLRGrid(e.Int())); e.Put(int32_t(it.GridType())))},
            {cells::table::GridWidth, pkExt, KVT_PROP_ON(TVLRBaseTable, it.SetGridWidth(e.Float()); e.Put(it.GridWidth()))},
            {cells::table::GridColor, pkI64, KVT_PROP_ON(TVLRBaseTable, it.SetGridColor(e.Color()); e.Echo())},
            {cells::table::PaddingX, pkExt, KVT_PROP_ON(TVLRBaseTable, it.SetPaddingX(e.Float()); e.Put(it.GetPaddingX()))},
            {cells::table::PaddingY, pkExt, KVT_PROP_ON(TVLRBaseTable, it.SetPaddingY(e.Float()); e.Put(it.GetPaddingY()))},
            // Stored directly: no undo step, no notice.
            {cells::table::FixedSize, pkBol, KVT_PROP_ON(TVLRBaseTable, it.SetFixedSize(e.Bool()); e.Put(it.FixedSize()))},
            {cells::table::Title, pkTxt, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetText(e.Text()); e.Put(it.Title()->Text()))},
            {cells::table::FontName, pkTxt, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetFontName(e.Text()); e.Put(it.Title()->FontName()))},
            {cells::table::TitleHeight, pkExt, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetHeight(e.Float()); e.Put(it.Title()->Height()))},
            {cells::table::FontHeight, pkExt, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetFontHeight(e.Float()); e.Put(it.Title()->FontHeight()))},
            {cells::table::BackColor, pkI64, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetBackColor(e.Color()); e.Echo())},
            {cells::table::FontColor, pkI64, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetFontColor(e.Color()); e.Echo())},
            {cells::table::BackAlpha, pkInt, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetBackColor(e.WithAlpha(it.Title()->BackColor())))},
            {cells::table::ShowTitle, pkBol, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetVisible(e.Bool()); e.Put(it.Title()->Visible()))},
            {cells::table::Bold, pkBol, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetBold(e.Bool()); e.Put(it.Title()->Bold()))},
            {cells::table::Italic, pkBol, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetItalic(e.Bool()); e.Put(it.Title()->Italic()))},
            {cells::table::Underline, pkBol, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetUnderline(e.Bool()); e.Put(it.Title()->Underline()))},
            {cells::table::Fill, pkBol, KVT_PROP_ON(TVLRBaseTable, it.Title()->SetFillBackground(e.Bool()); e.Put(it.Title()->FillBackground()))},
        }},
        {2, iyPackage, {
            {cells::package::NameWidth, pkTxt, KVT_PROP_ON(TVLRBasePackage, it.SetNameWidth(e.Text()); e.Put(it.NameWidth()))},
            {cells::package::NameLength, pkTxt, KVT_PROP_ON(TVLRBasePackage, it.SetNameLength(e.Text()); e.Put(it.NameLength()))},
            {cells::package::NameHeight, pkTxt, KVT_PROP_ON(TVLRBasePackage, it.SetNameHeight(e.Text()); e.Put(it.NameHeight()))},
            {cells::package::Format, pkTxt, KVT_PROP_ON(TVLRBasePackage, it.SetFormat(e.Text()); e.Put(it.GetFormat()))},
            {cells::package::Width, pkExt, KVT_PROP_ON(TVLRBasePackage, it.SetSizeWidth(e.Float()); e.Put(it.SizeWidth()))},
            {cells::package::Length, pkExt, KVT_PROP_ON(TVLRBasePackage, it.SetSizeLength(e.Float()); e.Put(it.SizeLength()))},
            {cells::package::Height, pkExt, KVT_PROP_ON(TVLRBasePackage, it.SetSizeHeight(e.Float()); e.Put(it.SizeHeight()))},
            {cells::package::FontHeight, pkExt, KVT_PROP_ON(TVLRBasePackage, it.SetFontHeightSize(e.Float()); e.Put(it.GetFontHeightSizes()))},
            {cells::package::BoxFontHeight, pkExt, KVT_PROP_ON(TVLRBasePackage, it.SetFontHeightBox(e.Float()); e.Put(it.GetFontHeightBox()))},
            {cells::package::FontColor, pkI64, KVT_PROP_ON(TVLRBasePackage, it.SetFontColor(e.Color()); e.Echo())},
            {cells::package::SizeColor, pkI64, KVT_PROP_ON(TVLRBasePackage, it.SetBoxColor(e.Color()); e.Echo())},
            {cells::package::Style, pkInt, KVT_PROP_ON(TVLRBasePackage, it.SetStyle(TKVTPackageStyle(e.Int())); e.Put(int32_t(it.Style())))},
        }},
        {2, iySector, {
            {cells::sector::StartAngle, pkExt, KVT_PROP_ON(TVLRBaseSector, it.SetAngleStart(e.Float()); e.Put(it.AngleStart()))},
            {cells::sector::SweepAngle, pkExt, KVT_PROP_ON(TVLRBaseSector, it.SetAngleGap(e.Float()); e.Put(it.AngleGap()))},
        }},
        {2, iySymbol, {
            {cells::symbol::Angle, pkExt, KVT_PROP_ON(TVLRBaseSymbol, it.SetAngleRad(e.Float()); e.Put(it.GetAngleDeg()))},
            {cells::symbol::Scale, pkExt, KVT_PROP_ON(TVLRBaseSymbol, it.SetScale(e.Float()); e.Put(it.Scale()))},
        }},
        // Neither row has cells: every address with them changes nothing.
        {2, iyLine, {}},
        {2, iyEmdeded, {}},
    };
    return rows;
}

} // namespace kvt
