// Binary and JSON records of the item kinds: golden bytes, round trips, paste and the JSON
// defaults of missing keys.

#include "core/document/files/RecordHelpers.h"
#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"

namespace kvt::test {
namespace {

// The common header of a first item named "A" on layer 1: black, pen 0.1 mm, no rotation,
// options 15, then the point count (the points follow).
const char* const kHeaderA = R"(
  01000000          # InID 1
  01 41             # ID "A"
  0000              # layer index 0
  000000FF          # colour $FF000000
  64000000          # pen width 100
  00000000          # angle ag0
  0F000000          # options 15
)";

QByteArray Golden(const char* aKind, const char* aPoints, const char* aFields) {
    return Hex(aKind) + Hex(kHeaderA) + Hex(aPoints) + Hex(aFields);
}

TEST_F(ItemsTest, GoldenRecordsOfEveryKind) {
    auto* line = doc->NewItem<TLine>(false);
    line->SetCoords({1000, 2000, 3000, 4000});
    line->SetID(QStringLiteral("A"));
    line->SetLineType(ii411);
    EXPECT_EQ(RecordOf(*line), Golden("02000000", R"(
        0200                                # two points
        E803000000000000 D007000000000000   # (1000, 2000)
        B80B000000000000 A00F000000000000   # (3000, 4000)
    )", "0B000000 # LineType ii411 as Int32"));

    TItemsTestLabel doc2;
    auto* poly = doc2.NewItem<TPolyLine>(false);
    poly->SetCoords({1000, 2000});
    poly->SetID(QStringLiteral("A"));
    poly->SetFromType(ttFillArrow);
    poly->SetToType(ttCircle);
    poly->SetFromColor(0x11223344u);
    poly->SetBaseSizeTo(7000);
    EXPECT_EQ(RecordOf(*poly), Golden("04000000", R"(
        0100  E803000000000000 D007000000000000
    )", R"(
        00000000   # LineType
        0400       # FromType ttFillArrow as Int16
        0100       # ToType ttCircle
        44332211   # FromColor
        FFFFFFFF   # ToColor: the document's marker colour
        C4090000   # BaseSizeFrom 2500
        581B0000   # BaseSizeTo 7000
    )"));

    TItemsTestLabel doc3;
    auto* rect = doc3.NewItem<TRectangle>(false);
    rect->SetCoords({0, 0, 10000, 8000});
    rect->SetID(QStringLiteral("A"));
    rect->SetBaseRadio(1500);
    rect->SetLineType(ii0505);
    EXPECT_EQ(RecordOf(*rect), Golden("06000000", R"(
        0200 0000000000000000 0000000000000000 1027000000000000 401F000000000000
    )", R"(
        01         # Filled
        FFFFFFFF   # BackColor
        01000000   # LineType ii0505
        DC050000   # Radio 1500
    )"));

    TItemsTestLabel doc4;
    auto* polygon = doc4.NewItem<TPolygon>(0, false);
    polygon->SetCoords({5, 6});
    polygon->SetID(QStringLiteral("A"));
    EXPECT_EQ(RecordOf(*polygon), Golden("07000000", "0100 0500000000000000 0600000000000000",
                                         "01 FFFFFFFF 00000000"));

    TItemsTestLabel doc5;
    auto* bezier = doc5.NewItem<TBezier>(0, false);
    bezier->SetCoords({5, 6});
    bezier->SetID(QStringLiteral("A"));
    bezier->SetFromType(ttFillCircle);
    EXPECT_EQ(RecordOf(*bezier), Golden("19000000", "0100 0500000000000000 0600000000000000", R"(
        01 FFFFFFFF       # Filled, BackColor
        00000000          # LineType
        0200 0000         # FromType ttFillCircle, ToType
        FFFFFFFF FFFFFFFF # colours
        C4090000 C4090000 # sizes
    )"));
}

TEST_F(ItemsTest, BinaryRoundTripKeepsEveryField) {
    auto* poly = doc->NewItem<TPolyLine>(false);
    poly->SetCoords({0, 0, 5000, 5000, 9000, 1000});
    poly->SetLineType(ii11);
    poly->SetFromType(ttFillArrow);
    poly->SetToType(ttCross);
    poly->SetToColor(0x80FF0000u);
    poly->SetBaseSizeTo(100); // clamped by the setter ...
    EXPECT_EQ(poly->BaseSizeTo(), 500);
    auto* rect = doc->NewItem<TRectangle>(false);
    rect->SetCoords({100, 200, 4000, 3000});
    rect->SetBaseRadio(-40); // negative radii are kept
    rect->SetLineType(ii411);
    auto* polygon = doc->NewItem<TPolygon>(0, false);
    std::vector<int64_t> twelve;
    for (int i = 0; i < 12; ++i) {
        twelve.push_back(1000 * i);
        twelve.push_back(i % 2 ? 3000 : 0);
    }
    auto* poly12 = static_cast<TPolygon*>(doc->AddBasePolygon(twelve));
    (void)polygon;
    auto* bezier = doc->NewItem<TBezier>(0, false);
    bezier->SetCoords({0, 0, 1, 1, 2, 2, 3, 3, 4, 4}); // a surplus point stays stored
    bezier->SetFromType(ttFillCircle);
    bezier->SetFromColor(0x01020304u);
    bezier->SetToColor(0x05060708u);

    TItemsTestLabel copy;
    copy.LoadKinds(doc->SaveItems());
    ASSERT_EQ(copy.GetItemsCount(), doc->GetItemsCount());
    for (int32_t i = 1; i <= doc->GetItemsCount(); ++i) {
        EXPECT_EQ(RecordOf(*copy.GetItem(i)), RecordOf(*doc->GetItem(i))) << "item " << i;
        EXPECT_EQ(CoordsOf(*copy.GetItem(i)), CoordsOf(*doc->GetItem(i))) << "item " << i;
    }
    EXPECT_EQ(copy.GetItem(4)->Points().size(), 12u);
    EXPECT_EQ(CoordsOf(*copy.GetItem(4)), CoordsOf(*poly12));
}

TEST_F(ItemsTest, ReaderStoresSizesUnclampedAndRefusesUnknownOrdinals) {
    auto* poly = doc->NewItem<TPolyLine>(false);
    poly->SetCoords({0, 0, 100, 100});
    poly->SetFromType(ttFillArrow);
    QByteArray bytes = doc->SaveItems();
    // BaseSizeTo is the last Int32 of the record: write 100 there directly.
    const char raw[] = {100, 0, 0, 0};
    bytes.replace(bytes.size() - 4, 4, QByteArray(raw, 4));
    TItemsTestLabel copy;
    copy.LoadKinds(bytes);
    auto* read = dynamic_cast<TVLRBasePolyLine*>(copy.GetItem(1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->BaseSizeTo(), 100);
    EXPECT_EQ(read->FromType(), ttFillArrow);

    // ToType is the Int16 before the two colours and the two sizes.
    QByteArray bad = doc->SaveItems();
    bad[bad.size() - 4 * 4 - 2] = 12; // one past ttCross
    TItemsTestLabel refused;
    EXPECT_THROW(refused.LoadKinds(bad), EReadError);
    EXPECT_EQ(refused.GetItemsCount(), 0);
}

TEST_F(ItemsTest, PasteMovesByThePasteStepRenamesAndSelects) {
    UseDrawScale(5);
    auto* rect = doc->NewItem<TRectangle>(false);
    rect->SetCoords({1000, 1000, 5000, 4000});
    auto* poly = doc->NewItem<TPolyLine>(false);
    poly->SetCoords({0, 0, 300, 300, 600, 0});
    QByteArray clip = Written([&](TBinaryWriter& w) {
        w.WriteInt32(2);
        rect->Write(w);
        poly->Write(w);
    });
    doc->Clipboard = clip;
    const int32_t before = doc->GetItemsCount();
    doc->PasteSelection();
    ASSERT_EQ(doc->GetItemsCount(), before + 2);
    const int64_t d = 2000 * 5;
    auto* pr = doc->GetItem(before + 1);
    auto* pp = doc->GetItem(before + 2);
    EXPECT_EQ(CoordsOf(*pr), (std::vector<std::pair<int64_t, int64_t>>{{1000 + d, 1000 + d},
                                                                      {5000 + d, 4000 + d}}));
    EXPECT_EQ(pp->GetPoint(3).bX, 600 + d);
    EXPECT_EQ(pr->BoundsRect().Left, 1000 + d);
    EXPECT_NE(pr->InID(), rect->InID());
    EXPECT_NE(pp->InID(), poly->InID());
    EXPECT_EQ(pr->State(), isSelected);
    EXPECT_EQ(pp->State(), isSelected);
}

// Every key the kinds write, in order, after the common keys.
struct TJsonCase {
    const char* name;
    std::function<TVLRBaseItem*(TItemsTestLabel&)> make;
    std::vector<std::string> keys;
};

std::vector<std::string> KeysAfter(const TJson& aObj, const TJson& aCommon) {
    std::vector<std::string> keys;
    for (auto it = aObj.begin(); it != aObj.end(); ++it)
        if (!aCommon.contains(it.key())) keys.push_back(it.key());
    return keys;
}

TEST_F(ItemsTest, JsonKeysInOrderAndRoundTrip) {
    const std::vector<std::string> term = {"LineType", "FromType", "SizeFrom", "FromColor",
                                           "ToType",   "SizeTo",   "ToColor"};
    const std::vector<TJsonCase> cases = {
        {"line", [](TItemsTestLabel& d) { return d.AddBaseLine(0, 0, 5000, 7000); },
         {"LineType"}},
        {"polyline",
         [](TItemsTestLabel& d) {
             const int64_t c[] = {0, 0, 5000, 7000, 9000, 100};
             auto* p = static_cast<TPolyLine*>(d.AddBasePolyLine(c));
             p->SetFromType(ttArrow);
             p->SetSizeTo(3.25f);
             p->SetToColor(0x7F102030u);
             return p;
         },
         term},
        {"rectangle",
         [](TItemsTestLabel& d) {
             auto* r = static_cast<TRectangle*>(d.AddBaseRectangle(0, 0, 9000, 6000));
             r->SetRadio(1.5f);
             return r;
         },
         {"LineType", "Radio"}},
        {"polygon",
         [](TItemsTestLabel& d) {
             const int64_t c[] = {0, 0, 5000, 7000, 9000, 100};
             return d.AddBasePolygon(c);
         },
         {"LineType"}},
        {"bezier",
         [](TItemsTestLabel& d) {
             const int64_t c[] = {0, 0, 1000, 3000, 4000, 3000, 5000, 0};
             auto* b = static_cast<TBezier*>(d.AddBaseBezier(c));
             b->SetToType(ttFillSquare);
             b->SetSizeFrom(12.5f);
             return b;
         },
         term},
    };
    for (const TJsonCase& c : cases) {
        TItemsTestLabel source;
        TVLRBaseItem* item = c.make(source);
        dynamic_cast<IKVTStyle*>(item)->SetLineType(ii21);
        const TJson obj = item->WriteJson();
        // The common keys are what the base classes write.
        const TJson common = dynamic_cast<TVLR2DItem*>(item)
                                 ? static_cast<TVLR2DItem*>(item)->TVLR2DItem::WriteJson()
                                 : item->TVLRBaseItem::WriteJson();
        EXPECT_EQ(KeysAfter(obj, common), c.keys) << c.name;

        TItemsTestLabel target;
        TVLRBaseItem* copy = target.ReadItemJson(item->ItemType(), obj);
        EXPECT_EQ(JsonToString(copy->WriteJson()), JsonToString(obj)) << c.name;
        EXPECT_EQ(RecordOf(*copy).mid(4 + 4), RecordOf(*item).mid(4 + 4)) << c.name;
    }
}

TEST_F(ItemsTest, JsonMissingKeysReadAsZero) {
    auto* poly = doc->NewItem<TPolyLine>(false);
    poly->SetCoords({0, 0, 10, 10});
    poly->SetLineType(ii11);
    poly->SetFromType(ttArrow);
    poly->SetFromColor(0x12345678u);
    TJson obj = poly->WriteJson();
    for (const char* key : {"LineType", "FromType", "SizeFrom", "FromColor", "SizeTo"})
        obj.erase(key);
    obj["SizeFrom"] = 0.1; // below the smallest marker
    poly->ReadJson(KVTFormatVersion, obj);
    EXPECT_EQ(poly->LineType(), iiSolid);
    EXPECT_EQ(poly->FromType(), ttNone);
    EXPECT_EQ(poly->FromColor(), 0u);
    EXPECT_EQ(poly->BaseSizeFrom(), 500);
    EXPECT_EQ(poly->BaseSizeTo(), 500);

    auto* rect = doc->NewItem<TRectangle>(false);
    rect->SetCoords({0, 0, 10000, 4000});
    rect->SetBaseRadio(900);
    TJson r = rect->WriteJson();
    r["Radio"] = 10.0; // above half the height (2 mm)
    rect->ReadJson(KVTFormatVersion, r);
    EXPECT_EQ(rect->GetBaseRadio(), 2000);
    r.erase("Radio");
    rect->ReadJson(KVTFormatVersion, r);
    EXPECT_EQ(rect->GetBaseRadio(), 0);
}

} // namespace
} // namespace kvt::test
