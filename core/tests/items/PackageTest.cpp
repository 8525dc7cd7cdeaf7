// The package item: defaults, limits, hit test, binding, records, and a description that does
// not read never costing the user the item or the document.

#include "core/document/files/RecordHelpers.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"

namespace kvt::test {
namespace {

using namespace Qt::StringLiterals;

const QString kDrills = u"w: 600\nl: 400\nd: \"a\",100,30,8,10\ns: \"s\",10,20,30,40,5,6"_s;

TEST_F(ItemsTest, PackageDefaultsAndLimits) {
    TPackage* p = MakePackage(*doc, 50000, 10000);
    EXPECT_EQ(p->SizeWidth(), 50);
    EXPECT_EQ(p->SizeLength(), 40);
    EXPECT_EQ(p->SizeHeight(), 0);
    EXPECT_EQ(p->Style(), poSolidDim);
    EXPECT_EQ(p->Format(), "0 mm");
    EXPECT_EQ(p->NameWidth(), "width");
    EXPECT_EQ(p->NameLength(), "lenght");
    EXPECT_EQ(p->NameHeight(), "height");
    EXPECT_EQ(p->BoxColor(), 0xFF808080u);
    EXPECT_EQ(p->FontColor(), 0xFF000000u);
    EXPECT_EQ(p->GetBaseFontHeightSizes(), 4000);
    EXPECT_EQ(p->GetBaseFontHeightBox(), 2500);

    struct TCase {
        float mm;
        int32_t stored;
    };
    for (const TCase& c : {TCase{0.5f, 1000}, TCase{6, 6000}, TCase{-3, 1000}, TCase{1, 1000}}) {
        p->SetFontHeightSize(c.mm);
        EXPECT_EQ(p->GetBaseFontHeightSizes(), c.stored) << c.mm;
        p->SetFontHeightBox(c.mm);
        EXPECT_EQ(p->GetBaseFontHeightBox(), c.stored) << c.mm;
    }
    p->SetRadio(7); // above half the height (5 mm)
    EXPECT_EQ(p->GetBaseRadio(), 5000);
    p->SetRadio(2);
    EXPECT_EQ(p->GetBaseRadio(), 2000);

    p->SetStyle(poPartDrill);
    p->SetDat(kDrills);
    ASSERT_EQ(p->NumDrills(), 1);
    for (int32_t i : {-1, p->NumDrills()}) {
        const TDrillPoint d = p->GetDrillPoint(i);
        EXPECT_TRUE(d.Name.isEmpty() && d.X == 0 && d.Y == 0 && d.Diameter == 0 && d.Depth == 0);
    }
    EXPECT_EQ(p->GetDrillPoint(0).X, 500);
    EXPECT_EQ(p->GetSlot(p->NumSlots()).Name, QString());
    EXPECT_EQ(p->GetSlot(0).Name, "s");
}

TEST_F(ItemsTest, PackagePickedNearItsOutlineUnlessFilled) {
    TPackage* p = MakePackage(*doc, 50000, 40000);
    p->SetFilled(false);
    EXPECT_TRUE(p->Pick(100, 20000, 200, false));
    EXPECT_TRUE(p->Pick(25000, 39900, 200, false));
    EXPECT_FALSE(p->Pick(25000, 20000, 200, false));
    EXPECT_FALSE(p->Pick(60000, 20000, 200, false));
    p->SetFilled(true);
    EXPECT_TRUE(p->Pick(25000, 20000, 200, false));
    TKVTRef ref;
    EXPECT_FALSE(p->CheckPoint(0, 0, 1000, snEnd, ref));
}

TEST_F(ItemsTest, PackageBindsThroughTheSharedRule) {
    struct TCase {
        const char* reference;
        TKVTFillType type;
        const char* field;
    };
    const std::vector<TCase> cases = {
        {"@count", ftCounter, "count"}, {"{a.b", ftJson, "a.b"}, {"~Part", ftField, "Part"},
        {"=list", ftList, "list"},      {"?ask", ftAsk, "ask"},  {"plain", ftField, "plain"},
    };
    for (const TCase& c : cases) {
        TPackage* p = MakePackage(*doc);
        p->SetData(ftField, QString::fromUtf8(c.reference), u"0.0"_s);
        EXPECT_EQ(p->FillName(), QString::fromUtf8(c.field)) << c.reference;
        EXPECT_EQ(p->GetFormat(), "0.0");
        EXPECT_EQ(p->SymFillName(), c.type == ftField && c.reference[0] != '~'
                                        ? u"~"_s + QString::fromUtf8(c.reference)
                                        : QString::fromUtf8(c.reference))
            << c.reference;
        EXPECT_EQ(p->WriteJson()["Data"]["FillType"].get<int>(), int(c.type)) << c.reference;
    }
    TPackage* p = MakePackage(*doc);
    p->SetData(ftField, u"-"_s + TVLRMsg::GetListValue(u"Unassign"_s) + u"-"_s, QString());
    EXPECT_EQ(p->FillName(), QString());
    EXPECT_FALSE(p->GetIsData());
}

// A description that does not read: the setters keep what was there, the readers keep the
// item and its text and go on.
TEST_F(ItemsTest, PackageDescriptionThatDoesNotReadLosesNothing) {
    TPackage* p = MakePackage(*doc);
    p->SetStyle(poPartDrill);
    p->SetDat(kDrills);
    EXPECT_THROW(p->SetDat(u"w: 600\nl: abc"_s), EWoodNotationError);
    EXPECT_EQ(p->Data(), kDrills);
    EXPECT_EQ(p->NumDrills(), 1);
    EXPECT_EQ(p->SizeLength(), 400);
    try {
        p->SetStyle(poSolidDim); // "d" lines are not allowed there
        ADD_FAILURE() << "no error";
    } catch (const EWoodNotationError& e) {
        EXPECT_EQ(e.Message(),
                  u"Error on line 3: drill variable \"d\" only allowed in drill styles"_s);
    }
    EXPECT_EQ(p->Style(), poPartDrill);
    EXPECT_EQ(p->NumDrills(), 1);
    EXPECT_EQ(p->NumSlots(), 1);
    p->SetDat(QString());
    EXPECT_EQ(p->NumDrills(), 0);
    EXPECT_EQ(p->SizeWidth(), 600);

    // A stored description that does not read (written by an older release that stored
    // first): the load keeps the item.
    TPackage* bad = MakePackage(*doc);
    bad->SetStyle(poPartDrill);
    bad->SetDat(kDrills);
    QByteArray record = RecordOf(*bad);
    // Style is the third Int32 after the 2D header: find it by the drill style's bytes.
    const TJson json = bad->WriteJson();
    TJson badJson = json;
    badJson["Style"] = int(poSolidDim);
    TItemsTestLabel target;
    auto* fromJson = static_cast<TPackage*>(target.ReadItemJson(itPackage, badJson));
    EXPECT_EQ(fromJson->Data(), kDrills);
    EXPECT_EQ(fromJson->NumDrills(), 0);
    EXPECT_EQ(fromJson->ParseError(),
              u"Error on line 3: drill variable \"d\" only allowed in drill styles"_s);

    const QByteArray styleBytes = Hex("04000000 00001644 0000C843");
    const qsizetype at = record.indexOf(styleBytes);
    ASSERT_GT(at, 0);
    record[at] = 3; // poSolidDim
    TItemsTestLabel loaded;
    QByteArray doc1 = Written([&](TBinaryWriter& w) {
        w.WriteInt32(KVTFormatVersion);
        w.WriteInt32(1);
        w.WriteBytes(record);
    });
    EXPECT_NO_THROW(loaded.LoadKinds(doc1));
    ASSERT_EQ(loaded.GetItemsCount(), 1);
    auto* read = static_cast<TPackage*>(loaded.GetItem(1));
    EXPECT_EQ(read->Data(), kDrills);
    EXPECT_EQ(read->NumDrills(), 0);
    EXPECT_FALSE(read->ParseError().isEmpty());
    // The user mends the text: it reads again.
    read->SetDat(u"w: 600\nl: 400"_s);
    EXPECT_TRUE(read->ParseError().isEmpty());
}

TEST_F(ItemsTest, PackageGoldenRecordAndVersions) {
    TPackage* p = MakePackage(*doc, 1000, 2000);
    p->SetID(u"A"_s);
    p->SetStyle(poPartDrillDim);
    p->SetDat(u"w:8\nl:4\nd:\"h\",1,1,1,1"_s);
    p->SetData(ftField, u"~F"_s, u"0"_s);
    const QByteArray record = RecordOf(*p);
    const QByteArray fields = Hex(R"(
        00000000              # LineType
        00000000              # Radio
        05000000              # Style poPartDrillDim
        00000041 00008040 00000000   # 8, 4, 0
        01 30                 # Format "0"
        05 7769647468         # "width"
        06 6C656E676874       # "lenght"
        06 686569676874       # "height"
        808080FF              # BoxColor
        A00F0000 C4090000     # font heights 4000, 2500
        000000FF              # FontColor
        01 46                 # Field "F"
        15 773A380A6C3A340A643A2268222C312C312C312C31   # the description
        0100                  # FillType ftField
    )");
    ASSERT_TRUE(record.endsWith(fields)) << record.toHex().toStdString();
    EXPECT_TRUE(record.startsWith(Hex("1C000000 01000000 01 41")));

    TItemsTestLabel copy;
    copy.LoadKinds(doc->SaveItems());
    auto* read = static_cast<TPackage*>(copy.GetItem(copy.GetItemsCount()));
    EXPECT_EQ(RecordOf(*read), record);
    EXPECT_EQ(read->NumDrills(), 1);
    EXPECT_EQ(read->GetDrillPoint(0).X, 7);

    // Version 3000 ends after the font colour: no description, no binding.
    const QByteArray old = record.left(record.size() - 2 - 22 - 2).mid(4);
    TItemsTestLabel target;
    auto* v3000 = target.NewItem<TPackage>(false);
    EXPECT_TRUE(ReadAll(old, [&](TBinaryReader& r) { v3000->ReadData(3000, r, rdNormal); }));
    EXPECT_EQ(v3000->Data(), QString());
    EXPECT_EQ(v3000->FillName(), QString());
    EXPECT_FALSE(v3000->GetIsData());
    EXPECT_EQ(v3000->SizeWidth(), 8);
}

TEST_F(ItemsTest, PackageJsonKeysInOrder) {
    TPackage* p = MakePackage(*doc);
    p->SetStyle(poPartDrill);
    p->SetDat(kDrills);
    const TJson obj = p->WriteJson();
    const TJson common = p->TVLR2DItem::WriteJson();
    std::vector<std::string> keys;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!common.contains(it.key())) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"LineType", "Radio", "Style", "Width", "Length",
                                              "Height", "Format", "NameWidth", "NameLength",
                                              "NameHeight", "BoxColor", "Font", "Data"}));
    std::vector<std::string> font, data;
    for (auto it = obj["Font"].begin(); it != obj["Font"].end(); ++it)
        font.push_back(it.key());
    for (auto it = obj["Data"].begin(); it != obj["Data"].end(); ++it)
        data.push_back(it.key());
    EXPECT_EQ(font, (std::vector<std::string>{"FontHeightSize", "FontHeightBox", "FontColor"}));
    EXPECT_EQ(data, (std::vector<std::string>{"Field", "Data", "FillType"}));

    TItemsTestLabel target;
    auto* copy = static_cast<TPackage*>(target.ReadItemJson(itPackage, obj));
    EXPECT_EQ(JsonToString(copy->WriteJson()), JsonToString(obj));
    EXPECT_EQ(copy->NumSlots(), 1);
    // Before 3100 the "Data" object is not read.
    auto* old = target.NewItem<TPackage>(false);
    old->ReadJson(3000, obj);
    EXPECT_EQ(old->Data(), QString());
}

// A radius typed in stops at half the height, but a box made lower since keeps the radius it
// had: both records reopen it as it was, whatever the height read before it.
TEST_F(ItemsTest, PackageRadiusAboveHalfALowerBoxReadsBackAsStored) {
    struct TCase {
        int64_t Height; // the box's height once the radius was set at 5 mm
        int32_t Radius;
    };
    for (const TCase c : {TCase{10000, 5000}, TCase{6000, 5000}, TCase{1000, 5000}}) {
        SCOPED_TRACE(c.Height);
        TItemsTestLabel source;
        TPackage* p = MakePackage(source, 50000, 10000);
        p->SetRadio(5);
        p->SetCoords({0, 0, 50000, c.Height});
        ASSERT_EQ(p->GetBaseRadio(), c.Radius);
        TItemsTestLabel fromBinary;
        fromBinary.LoadKinds(source.SaveItems());
        ASSERT_EQ(fromBinary.GetItemsCount(), 1);
        EXPECT_EQ(static_cast<TPackage*>(fromBinary.GetItem(1))->GetBaseRadio(), c.Radius);
        const TJson obj = p->WriteJson();
        TItemsTestLabel fromJson;
        auto* copy = static_cast<TPackage*>(fromJson.ReadItemJson(itPackage, obj));
        EXPECT_EQ(copy->GetBaseRadio(), c.Radius);
        EXPECT_EQ(JsonToString(copy->WriteJson()), JsonToString(obj));
    }
}

// A package may be bound with any fill type SetData hands it: a value list ("="), a CSV
// column, a counted field. Each must come back from both records.
TEST_F(ItemsTest, PackageBindingsOfEveryFillTypeReadBack) {
    struct TCase {
        TKVTFillType type;
        QString name;
        TKVTFillType stored;
    };
    const TCase cases[] = {{ftNone, u"=Sizes"_s, ftList},    {ftNone, u"?Size"_s, ftAsk},
                           {ftCsv, u"Size"_s, ftCsv},        {ftFieldCount, u"N"_s, ftFieldCount},
                           {ftCsvCount, u"N"_s, ftCsvCount}, {ftImg64, u"P"_s, ftImg64}};
    for (const TCase& c : cases) {
        TItemsTestLabel source;
        TPackage* p = MakePackage(source);
        p->SetData(c.type, c.name, u"0"_s);
        const QByteArray record = RecordOf(*p);
        TItemsTestLabel fromBinary;
        fromBinary.LoadKinds(source.SaveItems());
        ASSERT_EQ(fromBinary.GetItemsCount(), 1) << c.stored;
        EXPECT_EQ(RecordOf(*fromBinary.GetItem(1)), record) << c.stored;

        const TJson obj = p->WriteJson();
        EXPECT_EQ(obj["Data"]["FillType"], static_cast<int>(c.stored));
        TItemsTestLabel fromJson;
        auto* copy = static_cast<TPackage*>(fromJson.ReadItemJson(itPackage, obj));
        EXPECT_EQ(JsonToString(copy->WriteJson()), JsonToString(obj)) << c.stored;
    }
}

TEST_F(ItemsTest, PackageOutlineIsThatOfARectangle) {
    for (bool filled : {false, true}) {
        TPackage* p = MakePackage(*doc, 30000, 20000);
        auto* r = doc->NewItem<TRectangle>(false);
        r->SetCoords({0, 0, 30000, 20000});
        for (TVLR2DItem* item : {static_cast<TVLR2DItem*>(p), static_cast<TVLR2DItem*>(r)})
            item->SetFilled(filled);
        p->SetBaseRadio(1500);
        r->SetBaseRadio(1500);
        QStringList defs, pb, rb;
        p->WriteSVG(defs, pb, svCurrentUnit, 1.0f, false);
        r->WriteSVG(defs, rb, svCurrentUnit, 1.0f, false);
        ASSERT_EQ(rb.size(), 1);
        ASSERT_GE(pb.size(), 1);
        EXPECT_EQ(pb[0], rb[0]) << filled;
        EXPECT_TRUE(defs.isEmpty());
    }
}

} // namespace
} // namespace kvt::test
