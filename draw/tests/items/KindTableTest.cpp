// The kind table and the records of the item classes: the table creates each class, the
// records are the core's byte for byte, the read types put items in their lists, and a record
// cut anywhere leaves no item behind.

#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/DocumentFileUtil.h"
#include "draw/tests/items/ItemsFixture.h"

#include <typeinfo>

namespace kvt::test {
namespace {

QByteArray Items(const QByteArray& aRecords, int32_t aCount) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    writer.WriteInt32(KVTFormatVersion);
    writer.WriteInt32(aCount);
    buffer.write(aRecords);
    return bytes;
}

QByteArray Counted(const QByteArray& aRecords, int32_t aCount) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    writer.WriteInt32(aCount);
    buffer.write(aRecords);
    return bytes;
}

TEST(KindTable, CreatesTheClassOfEachKind) {
    TDrawTestLabel doc;
    const struct {
        TKVTItemType Kind;
        const std::type_info& Class;
    } cases[] = {
        {itPoint, typeid(TVLRPoint)},
        {itLine, typeid(TVLRLine)},
        {itArrowLine, typeid(TVLRArrowLine)},
        {itPolyLine, typeid(TVLRPolyLine)},
        {itArc, typeid(TVLRArc)},
        {itBezier, typeid(TVLRBezier)},
        {itDim, typeid(TVLRDim)},
    };
    for (const auto& c : cases) {
        TVLRBaseItem* item = CreateItemOfKind(doc, c.Kind, false);
        ASSERT_NE(item, nullptr) << int(c.Kind);
        EXPECT_EQ(typeid(*item), c.Class) << int(c.Kind);
        EXPECT_EQ(item->ItemType(), c.Kind);
    }
    EXPECT_EQ(static_cast<TVLRDim*>(CreateItemOfKind(doc, itDim, false))->DimType(), dmtHorz);
    EXPECT_EQ(CreateItemOfKind(doc, itUndefined, false), nullptr);
    EXPECT_EQ(KindCreator(static_cast<TKVTItemType>(200)), nullptr);
    for (TKVTItemType kind : DrawnKinds())
        EXPECT_NE(KindCreator(kind), nullptr);
    EXPECT_EQ(doc.ItemsCount(), 8);
}

TEST(KindTable, RecordsAreTheCoreClassesBytes) {
    TDrawTestLabel doc;
    MakeSampleItems(doc);
    const QByteArray bytes = doc.SaveItems();

    TCoreTestLabel core;
    core.LoadItems(bytes);
    ASSERT_EQ(core.ItemsCount(), doc.ItemsCount());
    EXPECT_EQ(core.SaveItems().toHex(' '), bytes.toHex(' '));
    EXPECT_EQ(JsonToUtf8(core.GetJson()["Items"], 1).toStdString(),
              JsonToUtf8(doc.GetJson()["Items"], 1).toStdString());

    // And back into the drawing classes, from either form.
    TDrawTestLabel again;
    again.LoadItems(core.SaveItems());
    for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
        EXPECT_EQ(KindOf(again.GetItem(i)), KindOf(doc.GetItem(i))) << i;
    EXPECT_EQ(again.SaveItems().toHex(' '), bytes.toHex(' '));
    TDrawTestLabel fromJson;
    LoadDocument(fromJson, SavedDocument(core, true), true);
    ASSERT_EQ(fromJson.ItemsCount(), doc.ItemsCount());
    for (int32_t i = 1; i <= doc.ItemsCount(); ++i) {
        EXPECT_EQ(KindOf(fromJson.GetItem(i)), KindOf(doc.GetItem(i))) << i;
        EXPECT_EQ(JsonToUtf8(fromJson.GetItem(i)->WriteJson()).toStdString(),
                  JsonToUtf8(doc.GetItem(i)->WriteJson()).toStdString());
    }
}

TEST(KindTable, ReadTypesPutItemsInTheirLists) {
    TDrawTestLabel source;
    const std::vector<TVLRBaseItem*> samples = MakeSampleItems(source);
    for (TVLRBaseItem* sample : samples) {
        const QByteArray record = RecordOf(*sample);
        SCOPED_TRACE(int(sample->ItemType()));

        TDrawTestLabel doc;
        doc.SetModified(false);
        QByteArray copy = record;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        TBinaryReader reader(&buffer);
        TVLRBaseItem* clone = doc.CreateFromStream(reader, KVTFormatVersion, rdPreview);
        EXPECT_EQ(typeid(*clone), typeid(*sample));
        EXPECT_EQ(doc.GetPreviewCount(), 1);
        EXPECT_EQ(doc.ItemsCount(), 0);
        EXPECT_TRUE(clone->FromPreview());
        EXPECT_FALSE(doc.Modified());

        doc.LoadItems(Items(record, 1));
        ASSERT_EQ(doc.ItemsCount(), 1);
        EXPECT_EQ(KindOf(doc.GetItem(1)), typeid(*sample));
        EXPECT_EQ(RecordOf(*doc.GetItem(1)), record);

        doc.Clipboard = Counted(record, 1);
        doc.PasteSelection();
        ASSERT_EQ(doc.ItemsCount(), 2);
        EXPECT_EQ(KindOf(doc.GetItem(2)), typeid(*sample));
        EXPECT_EQ(doc.SelectionCount(), 1);
    }
}

TEST(KindTable, ACutRecordLeavesNoItemBehind) {
    TDrawTestLabel source;
    const std::vector<TVLRBaseItem*> samples = MakeSampleItems(source);
    for (TVLRBaseItem* sample : samples) {
        const QByteArray record = RecordOf(*sample);
        SCOPED_TRACE(int(sample->ItemType()));
        TDrawTestLabel doc;
        doc.AddBaseLine(0, 0, 1000, 1000);
        for (qsizetype n = 0; n < record.size(); ++n) {
            const QByteArray cut = record.left(n);
            // A load replaces the document: a failed one leaves it empty.
            TDrawTestLabel loaded;
            EXPECT_THROW(loaded.LoadItems(Items(cut, 1)), Exception) << n;
            EXPECT_EQ(loaded.ItemsCount(), 0) << n;
            EXPECT_EQ(loaded.GetPreviewCount(), 0) << n;
            // A paste adds nothing and keeps what was there.
            doc.Clipboard = Counted(cut, 1);
            EXPECT_THROW(doc.PasteSelection(), Exception) << n;
            EXPECT_EQ(doc.ItemsCount(), 1) << n;
            // A single item read (undo, redo, the element stream) adds nothing either.
            QByteArray element = Counted(cut, KVTFormatVersion);
            QBuffer buffer(&element);
            buffer.open(QIODevice::ReadOnly);
            EXPECT_THROW(doc.CreateElementFromStream(&buffer), Exception) << n;
            EXPECT_EQ(doc.ItemsCount(), 1) << n;
        }
    }
}

TEST(KindTable, AJsonItemShortOfMembersLeavesNoItemBehind) {
    TDrawTestLabel source;
    MakeSampleItems(source);
    const TJson whole = ParseJson(SavedDocument(source, true));
    for (const TJson& item : whole["Items"]) {
        SCOPED_TRACE(item.dump());
        for (size_t keep = 0; keep < item.size(); ++keep) {
            TJson cut = TJson::object();
            size_t k = 0;
            for (auto it = item.begin(); it != item.end() && k < keep; ++it, ++k)
                cut[it.key()] = it.value();
            TJson doc = whole;
            doc["Items"] = TJson::array({cut});
            TDrawTestLabel loaded;
            try {
                LoadDocument(loaded, JsonToUtf8(doc), true);
                EXPECT_EQ(loaded.ItemsCount(), 1) << keep;
            } catch (const Exception&) {
                EXPECT_EQ(loaded.ItemsCount(), 0) << keep;
                EXPECT_EQ(loaded.GetPreviewCount(), 0) << keep;
            }
        }
    }
}

} // namespace
} // namespace kvt::test
