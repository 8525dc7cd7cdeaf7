// modify_item over every kind and argument, and the layer tools.

#include "McpToolsFixture.h"
#include "core/barcodes/BarcodeItem.h"
#include "core/document/items/DimStyle.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/items/Circle.h"
#include "core/items/Dim.h"
#include "core/symbols/Symbol.h"
#include "draw/factory/Factory.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kvt::test {
namespace {

enum TCap {
    cAll,
    cOnePoint,
    cTwoPoints,
    cBack,
    cRadio,
    cStyle,
    cFont,
    cAlign,
    cPadding,
    cSize,
    cCenter,
    cTerm,
    cLabel,
    cAngle,
    cBar,
    cSector,
    cSymbol,
    cDim,
    cFontOrDim,
    cLabelOrDim
};

// The item kinds that carry each capability.
const std::map<TCap, std::set<TKVTItemType>>& Carriers() {
    static const std::map<TCap, std::set<TKVTItemType>> table = {
        {cBack,
         {itRectangle, itPolygon,    itBezier,   itCircle,  itEllipse, itSector,     itLevel,
          itRank,      itNutriScore, itImage,    itFlow,    itTable,   itPackage,    itText,
          itPara,      itRichText,   itPolyText, itBarcode, itPDF417,  itDataMatrix, itQRCode}},
        {cRadio,
         {itRectangle, itCircle, itSector, itLevel, itNutriScore, itPackage, itText, itPara,
          itRichText, itPolyText}},
        {cStyle,
         {itLine, itPolyLine, itArc, itArrowLine, itRectangle, itPolygon, itBezier, itCircle,
          itEllipse, itSector, itFlow, itLink, itPackage}},
        {cFont, {itArrowLine, itLevel, itFlow, itText, itPara, itRichText}},
        {cAlign,
         {itTable, itText, itPara, itRichText, itPolyText, itPDF417, itDataMatrix, itQRCode}},
        {cPadding,
         {itFlow, itTable, itText, itPara, itRichText, itPolyText, itBarcode, itPDF417,
          itDataMatrix, itQRCode}},
        {cSize,
         {itRectangle, itRank, itNutriScore, itImage, itFlow, itTable, itPackage, itPara,
          itRichText}},
        {cCenter, {itCircle, itEllipse, itSector, itLevel}},
        {cTerm, {itPolyLine, itArc, itArrowLine, itBezier}},
        {cLabel, {itArrowLine, itLevel}},
        {cAngle,
         {itSector, itLevel, itNutriScore, itImage, itText, itPara, itRichText, itPolyText,
          itBarcode, itPDF417, itDataMatrix, itQRCode}},
        {cBar, {itBarcode}},
        {cSector, {itSector}},
        {cSymbol, {itSymbol}},
        {cDim, {itDim}},
        {cFontOrDim, {itArrowLine, itLevel, itFlow, itText, itPara, itRichText, itDim}},
        {cLabelOrDim, {itArrowLine, itLevel, itDim}},
    };
    return table;
}

const TKVTItemType kKinds[] = {
    itPoint,    itLine,     itArrowLine, itPolyLine,   itArc,    itRectangle,  itPolygon, itCircle,
    itEllipse,  itText,     itPara,      itBarcode,    itPDF417, itDataMatrix, itQRCode,  itImage,
    itFlow,     itLink,     itTable,     itLevel,      itSymbol, itBezier,     itDim,     itSector,
    itRichText, itPolyText, itRank,      itNutriScore, itPackage};

// One argument of modify_item with a value away from every default, who takes it, and the
// kinds that offer it but keep nothing of it (or clamp it to what they had: an empty
// poly-text's corner radius is bounded by its elements' height): those answer that the
// argument was not applicable.
struct TArgCase {
    const char* Name;
    const char* Value; // JSON
    TCap Cap;
    std::set<TKVTItemType> NotApplicableOn = {};
};

const TArgCase kArgs[] = {
    {"color", R"("#123456")", cAll, {itSymbol}},
    {"pen_width", "0.77", cAll, {itSymbol}},
    {"x", "3.25", cOnePoint},
    {"y", "4.5", cOnePoint},
    {"x2", "61.5", cTwoPoints},
    {"y2", "52.25", cTwoPoints},
    {"layer", "2", cAll},
    {"back_color", R"("#80345678")", cBack},
    {"filled", "toggle", cBack},
    {"radio", "1.75", cRadio, {itPolyText}},
    {"line_type", R"("dashdot")", cStyle},
    {"font_name", R"("Courier New")", cFontOrDim},
    {"font_height", "7.5", cFontOrDim},
    {"font_color", R"("#00AA00")", cFontOrDim},
    {"bold", "1", cFont},
    {"italic", "1", cFont},
    {"underline", "1", cFont},
    {"scale_x", "1.5", cFont, {itArrowLine, itLevel}},
    {"horz_align", R"("right")", cAlign},
    {"vert_align", R"("bottom")", cAlign},
    {"padding_x", "1.25", cPadding},
    {"padding_y", "1.5", cPadding},
    {"width", "33.5", cSize},
    {"height", "27.5", cSize},
    {"center_x", "24.5", cCenter},
    {"center_y", "18.5", cCenter},
    {"from_type", R"("fillsquare")", cTerm},
    {"to_type", R"("cross")", cTerm},
    {"from_color", R"("#0000AA")", cTerm},
    {"to_color", R"("#AA0000")", cTerm},
    {"size_from", "2.75", cTerm},
    {"size_to", "3.75", cTerm},
    {"text", R"("Hello")", cLabelOrDim},
    {"angle", R"("90")", cAngle},
    {"barcode_type", R"("EAN8")", cBar},
    {"start_angle", "33", cSector},
    {"sweep_angle", "44", cSector},
    {"sym_angle", "30", cSymbol},
    {"scale", "2.5", cSymbol},
    {"text_measure", "toggle", cDim},
    {"show_extension", "toggle", cDim},
    {"text_pos", R"("vertical")", cDim},
    {"head_type", R"("cross")", cDim},
    {"dim_color", R"("#010203")", cDim},
    {"ext_color", R"("#040506")", cDim},
    {"head_color", R"("#070809")", cDim},
    {"dim_pen_width", "0.45", cDim},
    {"ext_pen_width", "0.35", cDim},
    {"head_size", "4.5", cDim},
    {"prefix", R"("P")", cDim},
    {"suffix", R"("S")", cDim},
    {"format", R"("0.000")", cDim},
};

// Kinds whose second point follows from their content: it cannot be set.
const std::set<TKVTItemType> kDerivedSecondPoint = {itText,       itBarcode, itPDF417,
                                                    itDataMatrix, itQRCode,  itPolyText};

bool Carries(TCap aCap, TVLRBaseItem& aItem) {
    if (aCap == cAll) return true;
    if (aCap == cOnePoint) return aItem.NumPoints() >= 1;
    if (aCap == cTwoPoints)
        return aItem.NumPoints() >= 2 && kDerivedSecondPoint.count(aItem.ItemType()) == 0;
    return Carriers().at(aCap).count(aItem.ItemType()) > 0;
}

std::string Num(double aValue) {
    return QString::number(aValue, 'f', 3).toStdString();
}
std::string Hex(TAlphaColor aColor) {
    return QStringLiteral("%1").arg(aColor, 8, 16, QLatin1Char('0')).toUpper().toStdString();
}

template <class T> T* Cap(TVLRBaseItem& aItem) {
    return dynamic_cast<T*>(&aItem);
}

// What the item (or its dimension style) holds for an argument, as text; the table below gives
// what each argument's value must read as.
std::string Held(const std::string& aArg, TVLRBaseItem& aItem, TVLRBaseLabel& aDoc) {
    auto* font = Cap<IKVTFont>(aItem);
    auto* dim = Cap<TVLRBaseDim>(aItem);
    TVLRDimStyle* style = dim != nullptr ? dim->DimStyle() : nullptr;
    auto* term = Cap<IKVTSTerm>(aItem);
    if (aArg == "color") return Hex(aItem.Color());
    if (aArg == "pen_width") return Num(aItem.PenWidth());
    if (aArg == "x") return Num(aItem.GetPointX(1));
    if (aArg == "y") return Num(aItem.GetPointY(1));
    if (aArg == "x2") return Num(aItem.GetPointX(2));
    if (aArg == "y2") return Num(aItem.GetPointY(2));
    if (aArg == "layer") return aItem.Layer() == aDoc.GetLayer(2) ? "2" : "other";
    if (aArg == "back_color") return Hex(Cap<IKVTBack>(aItem)->GetBackColor());
    if (aArg == "filled") return Cap<IKVTBack>(aItem)->GetFilled() ? "1" : "0";
    if (aArg == "radio") return Num(Cap<IKVTRadio>(aItem)->GetRadio());
    if (aArg == "line_type") return std::to_string(Cap<IKVTStyle>(aItem)->GetLineType());
    if (aArg == "font_name") return (style ? style->FontName() : font->GetFontName()).toStdString();
    if (aArg == "font_height") return Num(style ? style->FontHeight() : font->GetFontHeight());
    if (aArg == "font_color") return Hex(style ? style->FontColor() : font->GetFontColor());
    if (aArg == "bold") return font->GetBold() ? "1" : "0";
    if (aArg == "italic") return font->GetItalic() ? "1" : "0";
    if (aArg == "underline") return font->GetUnderline() ? "1" : "0";
    if (aArg == "scale_x") return Num(font->GetScaleX());
    if (aArg == "horz_align") return std::to_string(Cap<IKVTAlign>(aItem)->GetHorzAlign());
    if (aArg == "vert_align") return std::to_string(Cap<IKVTAlign>(aItem)->GetVertAlign());
    if (aArg == "padding_x") return Num(Cap<IKVTPadding>(aItem)->GetPaddingX());
    if (aArg == "padding_y") return Num(Cap<IKVTPadding>(aItem)->GetPaddingY());
    if (aArg == "width") return Num(Cap<IKVTWidthHeight>(aItem)->GetWidth());
    if (aArg == "height") return Num(Cap<IKVTWidthHeight>(aItem)->GetHeight());
    if (aArg == "center_x") return Num(Cap<IKVTCenter>(aItem)->GetCenterX());
    if (aArg == "center_y") return Num(Cap<IKVTCenter>(aItem)->GetCenterY());
    if (aArg == "from_type") return std::to_string(term->GetFromType());
    if (aArg == "to_type") return std::to_string(term->GetToType());
    if (aArg == "from_color") return Hex(term->GetFromColor());
    if (aArg == "to_color") return Hex(term->GetToColor());
    if (aArg == "size_from") return Num(term->GetSizeFrom());
    if (aArg == "size_to") return Num(term->GetSizeTo());
    if (aArg == "text") return (dim ? dim->Text() : Cap<IKVTSText>(aItem)->GetText()).toStdString();
    if (aArg == "angle") return std::to_string(Cap<IKVTAngle>(aItem)->GetAngle());
    if (aArg == "barcode_type") return std::to_string(Cap<TVLRBaseBarcode>(aItem)->CodeType());
    if (aArg == "start_angle") return Num(Cap<TVLRBaseSector>(aItem)->AngleStart());
    if (aArg == "sweep_angle") return Num(Cap<TVLRBaseSector>(aItem)->AngleGap());
    if (aArg == "sym_angle") return Num(Cap<TVLRBaseSymbol>(aItem)->AngleRad() * 180 / M_PI);
    if (aArg == "scale") return Num(Cap<TVLRBaseSymbol>(aItem)->Scale());
    if (aArg == "text_measure") return dim->TextMeasure() ? "1" : "0";
    if (aArg == "show_extension") return dim->DimExt() ? "1" : "0";
    if (aArg == "text_pos") return std::to_string(style->TextPos());
    if (aArg == "head_type") return std::to_string(style->HeadType());
    if (aArg == "dim_color") return Hex(style->DimColor());
    if (aArg == "ext_color") return Hex(style->ExtColor());
    if (aArg == "head_color") return Hex(style->HeadColor());
    if (aArg == "dim_pen_width") return Num(style->DimPenWidth());
    if (aArg == "ext_pen_width") return Num(style->ExtPenWidth());
    if (aArg == "head_size") return Num(style->HeadSize());
    if (aArg == "prefix") return style->Prefix().toStdString();
    if (aArg == "suffix") return style->Suffix().toStdString();
    if (aArg == "format") return style->Format().toStdString();
    ADD_FAILURE() << "no reader for " << aArg;
    return {};
}

// What each argument's value of kArgs reads as once applied ("toggle" flags: the toggled value).
const std::map<std::string, std::string>& Expected() {
    static const std::map<std::string, std::string> table = {
        {"color", "FF123456"},
        {"pen_width", "0.770"},
        {"x", "3.250"},
        {"y", "4.500"},
        {"x2", "61.500"},
        {"y2", "52.250"},
        {"layer", "2"},
        {"back_color", "80345678"},
        {"radio", "1.750"},
        {"line_type", std::to_string(ii21)},
        {"font_name", "Courier New"},
        {"font_height", "7.500"},
        {"font_color", "FF00AA00"},
        {"bold", "1"},
        {"italic", "1"},
        {"underline", "1"},
        {"scale_x", "1.500"},
        {"horz_align", std::to_string(haRight)},
        {"vert_align", std::to_string(vaBottom)},
        {"padding_x", "1.250"},
        {"padding_y", "1.500"},
        {"width", "33.500"},
        {"height", "27.500"},
        {"center_x", "24.500"},
        {"center_y", "18.500"},
        {"from_type", std::to_string(ttFillSquare)},
        {"to_type", std::to_string(ttCross)},
        {"from_color", "FF0000AA"},
        {"to_color", "FFAA0000"},
        {"size_from", "2.750"},
        {"size_to", "3.750"},
        {"text", "Hello"},
        {"angle", std::to_string(ag90)},
        {"barcode_type", std::to_string(btEAN8)},
        {"start_angle", "33.000"},
        {"sweep_angle", "44.000"},
        {"sym_angle", "30.000"},
        {"scale", "2.500"},
        {"text_pos", std::to_string(tpVert)},
        {"head_type", std::to_string(ttCross)},
        {"dim_color", "FF010203"},
        {"ext_color", "FF040506"},
        {"head_color", "FF070809"},
        {"dim_pen_width", "0.450"},
        {"ext_pen_width", "0.350"},
        {"head_size", "4.500"},
        {"prefix", "P"},
        {"suffix", "S"},
        {"format", "0.000"},
    };
    return table;
}

// The value that changes a flag whatever its default.
std::string Toggled(const char* aName, TVLRBaseItem& aItem) {
    bool current = false;
    if (std::string(aName) == "filled") {
        if (auto* back = dynamic_cast<IKVTBack*>(&aItem)) current = back->GetFilled();
    } else if (auto* dim = dynamic_cast<TVLRBaseDim*>(&aItem)) {
        current = std::string(aName) == "text_measure" ? dim->TextMeasure() : dim->DimExt();
    }
    return current ? "0" : "1";
}

TEST(McpItemTools, ModifyItemEveryArgumentOnEveryKind) {
    for (TKVTItemType kind : kKinds) {
        TToolsFixture f;
        f.Doc->AddLayer();
        for (const TArgCase& arg : kArgs) {
            SCOPED_TRACE(ItemTypeName(kind).toStdString() + "/" + std::to_string(kind) + " " +
                         arg.Name);
            // One fresh item of the kind per argument, on the same document.
            while (f.Doc->ItemsCount() > 0)
                f.Doc->DeleteItem(f.Doc->GetItem(1), true);
            TVLRBaseItem* item = f.Doc->ItemFactory()->CreateItem(*f.Doc, kind, false);
            ASSERT_NE(item, nullptr);
            // Room for a corner radius.
            if (auto* size = dynamic_cast<IKVTWidthHeight*>(item)) {
                size->SetWidth(30);
                size->SetHeight(20);
            }
            const std::string value =
                std::string(arg.Value) == "toggle" ? Toggled(arg.Name, *item) : arg.Value;
            const std::string before = DocumentRecordsText(*f.Doc);
            const TJson r = f.Call(QStringLiteral("modify_item"),
                                   std::string(R"({"index":0,")") + arg.Name + "\":" + value + "}");
            ASSERT_FALSE(F::IsError(r)) << Text(r);
            const bool applies = Carries(arg.Cap, *item);
            const QString kindName = ItemTypeName(kind);
            if (applies && arg.NotApplicableOn.count(kind) != 0) {
                EXPECT_EQ(Text(r),
                          QStringLiteral("Item %1 (%2): not applicable: %3. No properties changed.")
                              .arg(item->ID(), kindName, QLatin1String(arg.Name))
                              .toStdString());
                EXPECT_TRUE(DocumentRecordsText(*f.Doc) == before) << "changed";
            } else if (applies) {
                EXPECT_EQ(F::Text(r), QStringLiteral("Item %1 (%2) modified: 1 properties changed")
                                          .arg(item->ID(), kindName));
                EXPECT_TRUE(DocumentRecordsText(*f.Doc) != before) << "nothing changed";
                // The value asked for is the one held, not just some change.
                const auto expected = Expected().find(arg.Name);
                const std::string want =
                    expected != Expected().end() ? expected->second : (value == "1" ? "1" : "0");
                EXPECT_EQ(Held(arg.Name, *item, *f.Doc), want);
            } else {
                EXPECT_EQ(F::Text(r),
                          QStringLiteral(
                              "Item %1 found (%2) but no properties changed. Check property names.")
                              .arg(item->ID(), kindName));
                EXPECT_TRUE(DocumentRecordsText(*f.Doc) == before) << "changed";
            }
        }
    }
}

TEST(McpItemTools, ModifyItemEdgeCases) {
    TToolsFixture f;
    TVLRBaseItem* line = TVLRFactory::AddBaseLine(*f.Doc, 0, 0, 10000, 10000);
    TVLRBaseItem* point = TVLRFactory::AddBasePoint(*f.Doc, 5000, 5000);
    TVLRBaseItem* text = TVLRFactory::AddBaseText(*f.Doc, 1000, 1000);
    auto* dim1 =
        dynamic_cast<TVLRBaseDim*>(TVLRFactory::AddBaseDim(*f.Doc, 0, 0, 20000, 0, 10000, 5000));
    auto* dim2 =
        dynamic_cast<TVLRBaseDim*>(TVLRFactory::AddBaseDim(*f.Doc, 0, 0, 0, 20000, 5000, 10000));
    ASSERT_TRUE(dim1 && dim2);
    ASSERT_EQ(dim1->DimStyle(), dim2->DimStyle());
    const auto call = [&](TVLRBaseItem* aItem, const std::string& aArgs) {
        return f.Call(QStringLiteral("modify_item"), R"({"id":")" + aItem->ID().toStdString() +
                                                         "\"" + (aArgs.empty() ? "" : ",") + aArgs +
                                                         "}");
    };
    const auto id = [](TVLRBaseItem* aItem) { return aItem->ID().toStdString(); };

    EXPECT_EQ(Text(call(line, R"("font_name":"Arial")")),
              "Item " + id(line) +
                  " found (line) but no properties changed. Check property names.");
    // Point 2 of a point does not exist: not applied, not counted.
    EXPECT_EQ(Text(call(point, R"("x":7,"x2":9,"y2":9)")),
              "Item " + id(point) + " (point) modified: 1 properties changed");
    // Layer 0 and layers beyond the count are ignored.
    EXPECT_EQ(Text(call(line, R"("layer":0,"color":"#010101")")),
              "Item " + id(line) + " (line) modified: 1 properties changed");
    EXPECT_EQ(Text(call(line, R"("layer":9)")),
              "Item " + id(line) +
                  " found (line) but no properties changed. Check property names.");
    EXPECT_EQ(Text(call(text, R"("angle":"AG90")")),
              "Item " + id(text) + " (text) modified: 1 properties changed");
    EXPECT_EQ(dynamic_cast<IKVTAngle*>(text)->GetAngle(), ag90);

    // Values it cannot apply are refused, each named, and nothing changes.
    const std::string before = DocumentRecordsText(*f.Doc);
    const TJson refused =
        call(text, R"("color":"blue","angle":"45","bold":1,"horz_align":"middle")");
    EXPECT_TRUE(F::IsError(refused));
    EXPECT_EQ(
        Text(refused),
        R"(Argument "color" value "blue" is no colour (use #RRGGBB or #AARRGGBB); )"
        R"(Argument "horz_align" value "middle" must be one of left, center, right, justify; )"
        R"(Argument "angle" value "45" must be one of 0, 90, 180, 270. Nothing was changed.)");
    EXPECT_EQ(DocumentRecordsText(*f.Doc), before);

    // The style is shared: one call changes every dimension drawn with it.
    const TJson styled = call(dim1, R"("head_color":"#0A0B0C","font_height":3.5,"prefix":"")");
    EXPECT_EQ(Text(styled), "Item " + id(dim1) + " (dimension) modified: 2 properties changed");
    EXPECT_EQ(dim2->Style().HeadColor(), 0xFF0A0B0Cu);
    EXPECT_EQ(dim2->Style().FontHeight(), 3.5f);
    EXPECT_EQ(dim2->Style().Prefix(), dim1->Style().Prefix());
    // Text reaches the dimension's own text.
    call(dim1, R"("text":"custom")");
    EXPECT_EQ(dim1->Text(), QStringLiteral("custom"));
    EXPECT_NE(dim2->Text(), QStringLiteral("custom"));

    // Lookup failures.
    EXPECT_EQ(Text(f.Call(QStringLiteral("modify_item"),
                          std::string(R"({"index":5,"color":"#000000"})"))),
              "Index 5 out of range (0..4)");
    EXPECT_EQ(Text(f.Call(QStringLiteral("modify_item"), std::string(R"({"color":"#000000"})"))),
              "Provide index or id parameter");
}

TEST(McpItemTools, Layers) {
    TToolsFixture f;
    const std::string defaultName = f.Doc->GetLayer(1)->Name().toStdString();
    const TJson plain = f.Call(QStringLiteral("add_layer"));
    EXPECT_EQ(Text(plain).rfind("Layer added: index=2 name=\"", 0), 0u) << Text(plain);
    EXPECT_TRUE(f.Doc->GetLayer(2)->Options().Contains(lopVisible));
    EXPECT_EQ(f.Doc->GetActiveLayer(), f.Doc->GetLayer(1));

    EXPECT_EQ(
        Text(f.Call(
            QStringLiteral("add_layer"),
            std::string(R"({"name":"Hidden","visible":0,"color":"#FF0000","pen_width":0.5})"))),
        "Layer added: index=3 name=\"Hidden\"");
    const TVLRLayer& hidden = *f.Doc->GetLayer(3);
    EXPECT_EQ(hidden.Options(), (TKVLayerOpts{lopPrint, lopSelectable, lopExport}));
    EXPECT_EQ(hidden.Color(), 0xFFFF0000u);
    EXPECT_EQ(hidden.PenWidth(), 0.5f);
    f.Call(QStringLiteral("add_layer"), std::string(R"({"selectable":0,"printable":0})"));
    EXPECT_EQ(f.Doc->GetLayer(4)->Options(), (TKVLayerOpts{lopVisible, lopExport}));

    EXPECT_EQ(Text(f.Call(QStringLiteral("modify_layer"), std::string(R"({"index":3})"))),
              "Layer 3 (\"Hidden\") found but no properties changed.");
    EXPECT_EQ(
        Text(f.Call(
            QStringLiteral("modify_layer"),
            std::string(
                R"({"index":3,"name":"Shown","visible":1,"printable":0,"fill":0,"font_height":4,"bold":1})"))),
        "Layer 3 (\"Shown\") modified: 6 properties changed");
    EXPECT_EQ(hidden.Options(), (TKVLayerOpts{lopVisible, lopSelectable, lopExport}));
    EXPECT_FALSE(hidden.Fill());
    EXPECT_EQ(hidden.FontHeight(), 4.0f);
    EXPECT_TRUE(hidden.Bold());
    for (const char* index : {"0", "5"}) {
        for (const char* tool : {"modify_layer", "set_active_layer"}) {
            const TJson r =
                f.Call(QString::fromLatin1(tool), std::string(R"({"index":)") + index + "}");
            EXPECT_TRUE(F::IsError(r));
            EXPECT_EQ(Text(r), std::string("Invalid layer index ") + index + ". Valid range: 1..4");
        }
    }

    const TJson same = f.Call(QStringLiteral("set_active_layer"), std::string(R"({"index":1})"));
    EXPECT_TRUE(F::IsError(same));
    EXPECT_EQ(Text(same), "Could not set active layer to 1");
    EXPECT_EQ(Text(f.Call(QStringLiteral("set_active_layer"), std::string(R"({"index":3})"))),
              "Active layer set to 3 (\"Shown\")");

    const TJson listed = f.Call(QStringLiteral("list_layers"));
    const TJson& layers = listed["structuredContent"]["layers"];
    EXPECT_EQ(Text(listed), Compact(layers));
    ASSERT_EQ(layers.size(), 4u);
    int active = 0;
    for (const TJson& l : layers)
        active += JsonFind(l, "active") != nullptr ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_EQ(
        Compact(layers[2]),
        R"({"index":3,"name":"Shown","color":"#FF0000","back_color":"#FFFFFF","pen_width":0.5,"visible":true,"selectable":true,"printable":false,"fill":false,"active":true})");
    EXPECT_EQ(layers[0]["name"], defaultName);
}

// A layer tool's change marks the document and is one undo step, which redo brings again.
TEST(McpItemTools, LayerChangesAreUndoSteps) {
    TToolsFixture f;
    TVLRShared& doc = *f.Doc;
    const auto layers = [&doc] {
        QStringList names;
        for (int32_t i = 1; i <= doc.LayersCount(); ++i)
            names << doc.GetLayer(i)->Name();
        return QStringLiteral("%1 active %2").arg(names.join(u',')).arg(doc.ActiveLayerIndex());
    };
    doc.MarkSaved();
    const struct {
        const char* Tool;
        const char* Args;
    } calls[] = {
        {"add_layer", R"({"name":"Walls","visible":0})"},
        {"modify_layer", R"({"index":2,"name":"Doors","printable":0})"},
        {"set_active_layer", R"({"index":2})"},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.Tool);
        const QString before = layers();
        const int32_t steps = doc.UndoCount();
        ASSERT_FALSE(F::IsError(f.Call(QString::fromLatin1(c.Tool), std::string(c.Args))));
        const QString after = layers();
        ASSERT_NE(after, before);
        EXPECT_EQ(doc.UndoCount(), steps + 1);
        EXPECT_TRUE(doc.ChangedSinceSave());
        doc.Undo();
        EXPECT_EQ(layers(), before);
        doc.Redo();
        EXPECT_EQ(layers(), after);
    }
    // A call that changes nothing records nothing.
    const int32_t steps = doc.UndoCount();
    f.Call(QStringLiteral("modify_layer"), std::string(R"({"index":2})"));
    EXPECT_EQ(doc.UndoCount(), steps);
}

} // namespace
} // namespace kvt::test
