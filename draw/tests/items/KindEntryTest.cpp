// A kind the library does not have, added by its entries alone: its line in the kinds' list
// and its maker. Registered, it is named, counted, grouped, made, written and read back like a
// built-in kind; ended, its records are refused where they are read. Nothing else knows of it.

#include "core/document/face/FrontEndOperations.h"
#include "core/document/items/Item2D.h"
#include "core/document/items/Layer.h"
#include "core/editing/ItemGroups.h"
#include "core/foundation/ValueLists.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/DocumentFileUtil.h"
#include "draw/tests/items/ItemsFixture.h"

#include <algorithm>
#include <typeinfo>

namespace kvt::test {
namespace {

constexpr auto kBadge = static_cast<TKVTItemType>(kItemKindCount);

// A framed item that draws nothing: all it needs of its own is its kind, which leads its record.
class TBadge : public TVLR2DItem {
public:
    TBadge(TVLRBaseLabel* aOwner, bool aPreview) : TVLR2DItem(aOwner, kBadge, aPreview) {}
    void WriteData(TBinaryWriter& bW) override {
        bW.WriteInt32(ItemType());
        TVLR2DItem::WriteData(bW);
    }
    void Draw(TVLRBaseDraw&) override {}
    void Print(TVLRBaseDraw&) override {}
    TKVTBase CenterPoint() override { return {}; }
    void CheckProp(TKVTInpectorBaseTypes&, TKVTInpectorTypes&) override {}
    void WriteSVG(QStringList&, QStringList&, TKVTExportSVG, float, bool) override {}
};

TVLRBaseItem* MakeBadge(TVLRBaseLabel& aDocument, bool aPreview) {
    return aDocument.NewItem<TBadge>(aPreview);
}

constexpr TVLRItemKind kBadgeKind{.Kind = kBadge,
                                  .Name = u"Badge",
                                  .Points = 2,
                                  .Families = kfFramed,
                                  .McpName = "badge",
                                  .Defaults = ldColor | ldPen | ldBack};

bool Drawn(TKVTItemType aKind) {
    const std::vector<TKVTItemType> kinds = DrawnKinds();
    return std::find(kinds.begin(), kinds.end(), aKind) != kinds.end();
}

TEST(KindEntry, ARegisteredKindIsNamedMadeAndStoredLikeABuiltInOne) {
    QByteArray binary, json;
    {
        const TVLRItemKindEntry entry(kBadgeKind, MakeBadge);
        EXPECT_EQ(NameItem(kBadge), QStringLiteral("Badge"));
        EXPECT_EQ(NumPointsItem(kBadge), 2);
        EXPECT_TRUE(editing::IsFramed(kBadge));
        EXPECT_FALSE(editing::IsRoundKind(kBadge));
        EXPECT_TRUE(IsItemKind(kBadge));
        EXPECT_TRUE(Drawn(kBadge));

        TDrawTestLabel doc;
        TVLRBaseItem* badge = CreateItemOfKind(doc, kBadge, false);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(typeid(*badge), typeid(TBadge));
        EXPECT_EQ(badge->ItemType(), kBadge);
        EXPECT_EQ(badge->NumPoints(), 2);
        badge->AssignPoints({{1000, 2000}, {5000, 4000}});
        // Made on the common road: its points and the layer's defaults its entry names.
        TVLRLayer& layer = MakersLayer(doc);
        layer.SetColor(0xFF102030);
        layer.SetBackColor(0xFF405060);
        layer.SetPenWidth(0.7f);
        auto* made = dynamic_cast<TBadge*>(MakeItemOfKind(doc, kBadge, {{0, 0}, {3000, 1000}}));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetPoint(2).bX, 3000);
        EXPECT_EQ(made->Color(), 0xFF102030u);
        EXPECT_EQ(made->GetBackColor(), 0xFF405060u);
        EXPECT_FLOAT_EQ(made->PenWidth(), 0.7f);
        doc.DeleteItem(made, true);
        binary = doc.SaveItems();
        json = SavedDocument(doc, true);

        // Read back from either form into its class, as it was.
        TDrawTestLabel fromBinary;
        fromBinary.LoadItems(binary);
        ASSERT_EQ(fromBinary.ItemsCount(), 1);
        EXPECT_NE(dynamic_cast<TBadge*>(fromBinary.GetItem(1)), nullptr);
        EXPECT_EQ(fromBinary.SaveItems(), binary);
        TDrawTestLabel fromJson;
        LoadDocument(fromJson, json, true);
        ASSERT_EQ(fromJson.ItemsCount(), 1);
        EXPECT_NE(dynamic_cast<TBadge*>(fromJson.GetItem(1)), nullptr);
        EXPECT_EQ(fromJson.GetItem(1)->GetPoint(2).bX, 5000);
    }
    // Ended: no name, no maker, and its records are refused where they are read.
    EXPECT_EQ(NameItem(kBadge), QStringLiteral("None"));
    EXPECT_FALSE(editing::IsFramed(kBadge));
    EXPECT_FALSE(IsItemKind(kBadge));
    EXPECT_FALSE(Drawn(kBadge));
    TDrawTestLabel doc;
    EXPECT_EQ(CreateItemOfKind(doc, kBadge, false), nullptr);
    TDrawTestLabel fromBinary;
    EXPECT_THROW(fromBinary.LoadItems(binary), Exception);
    EXPECT_EQ(fromBinary.ItemsCount(), 0);
    TDrawTestLabel fromJson;
    EXPECT_THROW(LoadDocument(fromJson, json, true), Exception);
    EXPECT_EQ(fromJson.ItemsCount(), 0);
}

TEST(KindEntry, AnEntryNeedsAKindOfItsOwnANameAndAMaker) {
    const TVLRItemKindEntry entry(kBadgeKind, MakeBadge);
    EXPECT_THROW((TVLRItemKindEntry{kBadgeKind, MakeBadge}), Exception);
    TVLRItemKind builtIn = kBadgeKind;
    builtIn.Kind = itRectangle;
    EXPECT_THROW((TVLRItemKindEntry{builtIn, MakeBadge}), Exception);
    TVLRItemKind nameless = kBadgeKind;
    nameless.Kind = static_cast<TKVTItemType>(kItemKindCount + 1);
    nameless.Name = nullptr;
    EXPECT_THROW((TVLRItemKindEntry{nameless, MakeBadge}), Exception);
    TVLRItemKind makerless = kBadgeKind;
    makerless.Kind = static_cast<TKVTItemType>(kItemKindCount + 1);
    EXPECT_THROW((TVLRItemKindEntry{makerless, nullptr}), Exception);
    // A refused entry leaves nothing behind; the one registered and the built-in ones stay.
    EXPECT_FALSE(IsItemKind(kItemKindCount + 1));
    EXPECT_EQ(NameItem(kBadge), QStringLiteral("Badge"));
    EXPECT_EQ(NameItem(itRectangle), QStringLiteral("Rectangle"));
    TDrawTestLabel doc;
    const TVLRBaseItem* rectangle = CreateItemOfKind(doc, itRectangle, false);
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(typeid(*rectangle), typeid(TVLRRectangle));
}

} // namespace
} // namespace kvt::test
