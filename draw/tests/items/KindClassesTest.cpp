// The table, poly-text, rating, Nutri-Score and symbol classes: created by the kind table for
// their kinds, on the layer given, and every item kind with a drawing class of its own.

#include "core/document/items/Layer.h"
#include "draw/tests/items/ItemsFixture.h"

#include <algorithm>
#include <typeinfo>

namespace kvt::test {
namespace {

// Every kind a document can hold.
constexpr TKVTItemType kAllKinds[] = {
    itPoint,   itLine, itArrowLine, itPolyLine, itArc,     itRectangle,  itPolygon, itCircle,
    itEllipse, itText, itPara,      itBarcode,  itPDF417,  itDataMatrix, itQRCode,  itImage,
    itFlow,    itLink, itTable,     itPolyText, itRank,    itNutriScore, itLevel,   itSymbol,
    itBezier,  itDim,  itSector,    itPackage,  itRichText};
static_assert(std::size(kAllKinds) == 29);

TEST(KindClasses, TheTableCreatesTheirClasses) {
    TDrawTestLabel doc;
    const struct {
        TKVTItemType Kind;
        const std::type_info& Class;
    } cases[] = {
        {itTable, typeid(TVLRTable)},   {itPolyText, typeid(TVLRPolyText)},
        {itRank, typeid(TVLRRank)},     {itNutriScore, typeid(TVLRNutriScore)},
        {itSymbol, typeid(TVLRSymbol)},
    };
    for (const auto& c : cases) {
        for (bool preview : {false, true}) {
            doc.SetModified(false);
            TVLRBaseItem* item = CreateItemOfKind(doc, c.Kind, preview);
            ASSERT_NE(item, nullptr) << int(c.Kind);
            EXPECT_EQ(typeid(*item), c.Class) << int(c.Kind);
            EXPECT_EQ(item->ItemType(), c.Kind);
            EXPECT_EQ(item->FromPreview(), preview);
            EXPECT_EQ(doc.Modified(), !preview);
        }
    }
    EXPECT_EQ(doc.ItemsCount(), 5);
    EXPECT_EQ(doc.GetPreviewCount(), 5);
}

TEST(KindClasses, TheLayerFormPutsTheItemOnItsLayer) {
    TDrawTestLabel doc;
    TVLRLayer* layer = TVLRLayer::Create(&doc);
    const std::vector<TVLRBaseItem*> items{
        doc.NewItem<TVLRTable>(layer, false), doc.NewItem<TVLRPolyText>(layer, false),
        doc.NewItem<TVLRRank>(layer, false), doc.NewItem<TVLRNutriScore>(layer, false),
        doc.NewItem<TVLRSymbol>(layer, false)};
    for (TVLRBaseItem* item : items) {
        EXPECT_EQ(item->Layer(), layer) << int(item->ItemType());
    }
}

TEST(KindClasses, EveryKindHasItsDrawingClass) {
    TDrawTestLabel doc;
    const std::vector<TKVTItemType> drawn = DrawnKinds();
    QStringList missing;
    for (TKVTItemType kind : kAllKinds) {
        if (std::find(drawn.begin(), drawn.end(), kind) == drawn.end()) {
            missing << QString::number(int(kind));
            continue;
        }
        TVLRBaseItem* item = CreateItemOfKind(doc, kind, false);
        ASSERT_NE(item, nullptr) << int(kind);
        EXPECT_EQ(item->ItemType(), kind);
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

} // namespace
} // namespace kvt::test
