// modify_item over every kind and argument, and the layer tools.

#include "McpToolsFixture.h"
#include "core/document/DimStyle.h"
#include "core/document/Item.h"
#include "core/document/Layer.h"
#include "core/items/Dim.h"
#include "draw/factory/Factory.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kvt::test {
namespace {

// Everything the document holds, items and dimension styles included, as text.
std::string Snapshot(TVLRBaseLabel& aDoc) {
    std::string s = Compact(aDoc.GetJson());
    for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i)
        s += Compact(aDoc.GetItem(i)->WriteJson());
    TJson styles = TJson::array();
    for (int32_t i = 1; i <= aDoc.DimStylesCount(); ++i)
        aDoc.GetDimStyle(i)->WriteJson(styles);
    return s + Compact(styles);
}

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

// One argument of modify_item with a value away from every default, and who takes it.
struct TArgCase {
    const char* Name;
    const char* Value; // JSON
    TCap Cap;
};

const TArgCase kArgs[] = {
    {"color", R"("#123456")", cAll},
    {"pen_width", "0.77", cAll},
    {"x", "3.25", cOnePoint},
    {"y", "4.5", cOnePoint},
    {"x2", "61.5", cTwoPoints},
    {"y2", "52.25", cTwoPoints},
    {"layer", "2", cAll},
    {"back_color", R"("#80345678")", cBack},
    {"filled", "toggle", cBack},
    {"radio", "1.75", cRadio},
    {"line_type", R"("dashdot")", cStyle},
    {"font_name", R"("Courier New")", cFontOrDim},
    {"font_height", "7.5", cFontOrDim},
    {"font_color", R"("#00AA00")", cFontOrDim},
    {"bold", "1", cFont},
    {"italic", "1", cFont},
    {"underline", "1", cFont},
    {"scale_x", "1.5", cFont},
    {"horz_align", R"("right")", cAlign},
    {"vert_align", R"("bottom")", cAlign},
    {"padding_x", "1.25", cPadding},
    {"padding_y", "1.5", cPadding},
    {"width", "33.5", cSize},
    {"height", "27.5", cSize},
    {"center_x", "44.5", cCenter},
    {"center_y", "38.5", cCenter},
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

// Setters a kind offers through its capability but whose value it does not keep (or clamps to
// what it had: an empty poly-text's corner radius is bounded by its elements' height): counted
// as applied, nothing to see in the records.
bool KeepsNothing(TKVTItemType aKind, const std::string& aArg) {
    return (aArg == "scale_x" && (aKind == itArrowLine || aKind == itLevel)) ||
           (aKind == itPolyText && aArg == "radio") ||
           (aKind == itSymbol && (aArg == "color" || aArg == "pen_width"));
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
            const std::string before = Snapshot(*f.Doc);
            const TJson r = f.Call(QStringLiteral("modify_item"),
                                   std::string(R"({"index":0,")") + arg.Name + "\":" + value + "}");
            ASSERT_FALSE(F::IsError(r)) << Text(r);
            const bool applies = Carries(arg.Cap, *item);
            const QString kindName = ItemTypeName(kind);
            if (applies) {
                EXPECT_EQ(F::Text(r), QStringLiteral("Item %1 (%2) modified: 1 properties changed")
                                          .arg(item->ID(), kindName));
                if (!KeepsNothing(kind, arg.Name))
                    EXPECT_TRUE(Snapshot(*f.Doc) != before) << "nothing changed";
            } else {
                EXPECT_EQ(F::Text(r),
                          QStringLiteral(
                              "Item %1 found (%2) but no properties changed. Check property names.")
                              .arg(item->ID(), kindName));
                EXPECT_TRUE(Snapshot(*f.Doc) == before) << "changed";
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
    const std::string before = Snapshot(*f.Doc);
    const TJson refused =
        call(text, R"("color":"blue","angle":"45","bold":1,"horz_align":"middle")");
    EXPECT_TRUE(F::IsError(refused));
    EXPECT_EQ(
        Text(refused),
        R"(Argument "color" value "blue" is no colour (use #RRGGBB or #AARRGGBB); )"
        R"(Argument "horz_align" value "middle" must be one of left, center, right, justify; )"
        R"(Argument "angle" value "45" must be one of 0, 90, 180, 270. Nothing was changed.)");
    EXPECT_EQ(Snapshot(*f.Doc), before);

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

} // namespace
} // namespace kvt::test
