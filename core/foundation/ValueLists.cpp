#include "core/foundation/ValueLists.h"

#include "core/foundation/ItemKindList.h"
#include "core/foundation/Msg.h"

#include <iterator>

namespace kvt {

namespace {

// Where an entry's caption comes from: fixed text, or the catalogue's list or property texts.
enum class Source { Fixed, List, Prop };

struct Entry {
    Source From;
    const char16_t* Text; // the fixed text, or the catalogue key without its prefix
};

constexpr Source F = Source::Fixed;
constexpr Source L = Source::List;
constexpr Source P = Source::Prop;

const Entry kFrame[] = {{L, u"None"}, {L, u"Rectangle"}, {L, u"Circle"}, {L, u"CropCircle"}};

// One 12-character picture per dash pattern, iiSolid to ii411.
const Entry kLine[] = {
    {F, u"____________"}, {F, u". . . . . . "}, {F, u"_ _ _ _ _ _ "}, {F, u"__ __ __ __ "},
    {F, u"_  _  _  _  "}, {F, u"__  __  __  "}, {F, u"___ ___ ___ "}, {F, u"___   ___   "},
    {F, u"____ ____ __"}, {F, u"____  ____  "}, {F, u"____    ____"}, {F, u"____ _ ____ "},
};

const Entry kBarcode[] = {
    {F, u"EAN13"},    {F, u"EAN8"},        {F, u"UPCA"},       {F, u"UPCE0"},    {F, u"CODE39"},
    {F, u"CODE39EX"}, {F, u"CODE93"},      {F, u"CODE93EX"},   {F, u"CODABAR"},  {F, u"EAN128A"},
    {F, u"EAN128B"},  {F, u"EAN128C"},     {F, u"EAN128AUTO"}, {F, u"CODE128A"}, {F, u"CODE128B"},
    {F, u"CODE128C"}, {F, u"CODE128AUTO"}, {F, u"INTER_25"},   {F, u"INDUS_25"}, {F, u"MATRIX_25"},
    {F, u"CODE11"},   {F, u"MSI"},         {F, u"POSTNET"},
};

const Entry kTerm[] = {
    {L, u"None"},          {L, u"Circle"},       {L, u"FilledCircle"},  {L, u"Arrow"},
    {L, u"FilledArrow"},   {L, u"Square"},       {L, u"FilledSquare"},  {L, u"Rhombus"},
    {L, u"FilledRhombus"}, {L, u"DiagonalLeft"}, {L, u"DiagonalRight"}, {L, u"Cross"},
};

const Entry kRank[] = {{L, u"Square"}, {L, u"Circle"}, {L, u"Star"}, {L, u"Rhombus"}};

const Entry kRankPos[] = {{L, u"HorzLeft"}, {L, u"HorzRight"}, {L, u"VertLeft"}, {L, u"VertRight"}};

// The degree sign U+00B0 after the digits.
const Entry kAngle[] = {{F, u"0\u00B0"}, {F, u"90\u00B0"}, {F, u"180\u00B0"}, {F, u"270\u00B0"}};

const Entry kFilterImg[] = {{L, u"None"}, {L, u"GrayScale"}, {L, u"BlackWhite"}};

const Entry kGridType[] = {{L, u"None"}, {L, u"Vertical"}, {L, u"Horizontal"}, {L, u"Both"}};

const Entry kPolyText[] = {{L, u"Text"}, {L, u"Barcode"}, {L, u"QR"}, {L, u"DataMatrix"}};

const Entry kLevel[] = {{L, u"HorizontalFluid"},
                        {L, u"VerticalFluid"},
                        {L, u"HorizontalRadial"},
                        {L, u"VerticalRadial"}};

const Entry kTextPos[] = {{P, u"Above"},        {P, u"Below"},      {P, u"Middle"},
                          {P, u"MiddleRemove"}, {L, u"Horizontal"}, {L, u"Vertical"}};

const Entry kNutriVal[] = {{F, u"A"}, {F, u"B"}, {F, u"C"}, {F, u"D"}, {F, u"E"}};

const Entry kNutriType[] = {{L, u"Style1"}, {L, u"Style2"}};

const Entry kBoxStyle[] = {{L, u"WireFrameNoDim"}, {L, u"WireFrameDim"}, {L, u"SolidNoDim"},
                           {L, u"SolidDim"},       {L, u"PartDrill"},    {L, u"PartDrillDim"}};

struct Entries {
    const Entry* First = nullptr;
    qsizetype Count = 0;
};

template <size_t N> constexpr Entries Of(const Entry (&e)[N]) {
    return {e, static_cast<qsizetype>(N)};
}

Entries EntriesOf(TKVListProp list) {
    switch (list) {
    case lpFrame: return Of(kFrame);
    case lpLine: return Of(kLine);
    case lpBarcode: return Of(kBarcode);
    case lpTerm: return Of(kTerm);
    case lpRank: return Of(kRank);
    case lpRankPos: return Of(kRankPos);
    case lpAngle: return Of(kAngle);
    case lpFilterImg: return Of(kFilterImg);
    case lpGridType: return Of(kGridType);
    case lpPolyText: return Of(kPolyText);
    case lpLevel: return Of(kLevel);
    case lpTextPos: return Of(kTextPos);
    case lpNutriVal: return Of(kNutriVal);
    case lpNutriType: return Of(kNutriType);
    case lpBoxStyle: return Of(kBoxStyle);
    default: return {}; // entries supplied by the document or the system
    }
}

QString Caption(const Entry& e) {
    const QString text = QString::fromUtf16(e.Text);
    switch (e.From) {
    case Source::List: return TVLRMsg::GetListValue(text);
    case Source::Prop: return TVLRMsg::GetPropValue(text);
    case Source::Fixed: break;
    }
    return text;
}

} // namespace

QString NameItem(TKVTItemType kind) {
    const TVLRItemKind* entry = ItemKindEntry(kind);
    return entry ? QString::fromUtf16(entry->Name) : QStringLiteral("None");
}

int32_t NumPointsItem(TKVTItemType kind) {
    const TVLRItemKind* entry = ItemKindEntry(kind);
    return entry ? entry->Points : 1;
}

QString ItemList(TKVListProp list, int32_t index) {
    const Entries entries = EntriesOf(list);
    if (index < 0 || index >= entries.Count) return QString();
    return Caption(entries.First[index]);
}

void FillList(TKVListProp list, QStringList& target) {
    const Entries entries = EntriesOf(list);
    target.clear();
    target.reserve(entries.Count);
    for (qsizetype i = 0; i < entries.Count; ++i)
        target.append(Caption(entries.First[i]));
}

} // namespace kvt
