#include "core/document/base/DocumentErrors.h"
#include "core/document/items/DimStyle.h"
#include "core/document/merge/Counter.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"
#include "draw/items/Codes2D.h"
#include "draw/items/Flow.h"
#include "draw/items/ItemKinds.h"
#include "draw/items/Line.h"
#include "draw/items/Rectangle.h"
#include "draw/items/Text.h"
#include "draw/tests/document/SharedFixture.h"
#include "draw/tests/items/ItemsFixture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <typeinfo>

namespace kvt::test {
namespace {

TEST(SharedDocumentTest, DefaultsModesAndResolution) {
    TVLRShared doc;
    EXPECT_EQ(doc.Units(), unMM);
    EXPECT_FALSE(doc.LayerZOrder());
    EXPECT_TRUE(doc.Editable());
    EXPECT_EQ(doc.EditorMode(), emLabelling);
    EXPECT_NE(doc.ItemFactory(), nullptr);
    EXPECT_NE(doc.TextMetrics(), nullptr);
    EXPECT_NE(doc.EditingEngine(), nullptr);
    EXPECT_NE(doc.GeoImporter(), nullptr);
    EXPECT_NE(doc.MapComposer(), nullptr);

    doc.SetEditorMode(emInteractive);
    EXPECT_FALSE(doc.Editable());
    doc.SetEditorMode(emDrawing);
    EXPECT_TRUE(doc.Editable());

    doc.SetDPI(0, 0);
    EXPECT_EQ(doc.DPIX(), 0);
    EXPECT_EQ(doc.DPIY(), 0);
    doc.SetDPI(300, 600);
    EXPECT_EQ(doc.DPIX(), 300);
    EXPECT_EQ(doc.DPIY(), 600);

    EXPECT_NE(doc.NewLibSymbol(), nullptr);
    EXPECT_NE(doc.NewLibrary(), nullptr);
}

TEST(SharedDocumentTest, WithoutComposerMapCompositionIsRefused) {
    TVLRShared doc;
    doc.SetMapComposer(nullptr);
    try {
        doc.ComposeImage(QStringLiteral("45"), QStringLiteral("7"), 10, 100, 100);
        FAIL() << "composed without a composer";
    } catch (const ENotSupportedException& e) {
        EXPECT_EQ(e.Message(), "Map composition is not implemented by this Vellora class");
    }
}

// The item slots make the drawing class of their kind, on layer 1, with the active layer's
// colour; a link between unknown IDs makes nothing.
TEST(SharedDocumentTest, SlotsMakeTheDrawingClassOfTheirKind) {
    TVLRShared doc;
    doc.AddLayer()->SetColor(0xFF123456u);
    doc.SetActiveLayer(2);
    struct TCase {
        TKVTItemType Kind;
        std::function<TVLRBaseItem*()> Add;
        const std::type_info& Class;
    };
    const TCase cases[] = {
        {itRectangle, [&] { return doc.AddBaseRectangle(1000, 1000, 2000, 1000); },
         typeid(TVLRRectangle)},
        {itText, [&] { return doc.AddBaseText(1000, 1000); }, typeid(TVLRText)},
        {itQRCode, [&] { return doc.AddBaseQRCode(1000, 1000, QStringLiteral("Q")); },
         typeid(TVLRQRCode)},
        {itFlow, [&] { return doc.AddBaseFlow(1000, 1000, 9000, 5000, TKVTFlowType{}); },
         typeid(TVLRFlow)},
        {itLine, [&] { return doc.AddBaseLine(0, 0, 5000, 5000); }, typeid(TVLRLine)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        TVLRBaseItem* item = c.Add();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ItemType(), c.Kind);
        EXPECT_EQ(typeid(*item), c.Class);
        EXPECT_EQ(item->Layer(), doc.Layer(1));
    }
    const int32_t count = doc.ItemsCount();
    EXPECT_EQ(doc.AddLink(QStringLiteral("nobody"), QStringLiteral("none"), 2, 3, TKVLinkType{}),
              nullptr);
    EXPECT_EQ(doc.ItemsCount(), count);
}

// --- Container ---------------------------------------------------------------------------------

// One item of every kind the package draws (the samples with settings away from their
// defaults, the others as created), three layers, two styles and two counters.
void Fill(TVLRShared& aDoc) {
    aDoc.AddLayer();
    aDoc.AddLayer()->SetName(QStringLiteral("Third"));
    TVLRDimStyle::Create(&aDoc, QStringLiteral("Second"), 0xFF0000FFu, 0xFFFFFF00u, true, false);
    TVLRCounter::Create(&aDoc)->SetName(QStringLiteral("c1"));
    TVLRCounter::Create(&aDoc)->SetName(QStringLiteral("c2"));
    MakeSampleItems(aDoc);
    for (TKVTItemType kind : DrawnKinds())
        CreateItemOfKind(aDoc, kind, false);
    aDoc.CalcPending();
}

std::vector<QByteArray> Records(TVLRBaseLabel& aDoc) {
    std::vector<QByteArray> records;
    for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i)
        records.push_back(RecordOf(*aDoc.Item(i)));
    return records;
}

TEST(SharedContainerTest, EveryDrawnKindRoundTripsThroughBothFileForms) {
    QTemporaryDir dir;
    TVLRShared doc;
    doc.SetEditorMode(emDrawing);
    Fill(doc);
    ASSERT_GE(doc.ItemsCount(), static_cast<int32_t>(DrawnKinds().size()));
    const std::vector<QByteArray> records = Records(doc);

    struct TCase {
        const char* Name;
        TKVTExt Ext;
    } cases[] = {{"doc.eti", lfBin}, {"doc.json", lfJSON}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        doc.SetModified(true);
        doc.SaveToFile(path, c.Ext);
        EXPECT_FALSE(doc.Modified());

        TVLRShared back;
        back.LoadFromFile(path);
        EXPECT_FALSE(back.Modified());
        EXPECT_TRUE(back.IsUndoEmpty());
        EXPECT_EQ(back.LayersCount(), 3);
        EXPECT_EQ(back.Layer(3)->Name(), "Third");
        EXPECT_EQ(back.DimStylesCount(), 2);
        EXPECT_EQ(back.CounterCount(), 2);
        ASSERT_EQ(back.ItemsCount(), doc.ItemsCount());
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i) {
            EXPECT_EQ(KindOf(back.Item(i)), KindOf(doc.Item(i))) << "item " << i;
            EXPECT_EQ(RecordOf(*back.Item(i)), records[static_cast<size_t>(i - 1)])
                << "item " << i << " of kind " << doc.Item(i)->ItemType() << ", "
                << FirstDifference(RecordOf(*back.Item(i)), records[static_cast<size_t>(i - 1)]);
        }
        // Saved again in the same form, the file is the same to the byte.
        const QString again = dir.filePath(QStringLiteral("again-") + QString::fromLatin1(c.Name));
        back.SaveToFile(again, c.Ext);
        QFile first(path), second(again);
        ASSERT_TRUE(first.open(QIODevice::ReadOnly));
        ASSERT_TRUE(second.open(QIODevice::ReadOnly));
        const QByteArray firstBytes = first.readAll(), secondBytes = second.readAll();
        EXPECT_EQ(firstBytes.size(), secondBytes.size());
        EXPECT_TRUE(firstBytes == secondBytes) << FirstDifference(secondBytes, firstBytes);
    }
    QFile eti(dir.filePath(QStringLiteral("doc.eti")));
    ASSERT_TRUE(eti.open(QIODevice::ReadOnly));
    EXPECT_EQ(eti.read(4), QByteArray::fromHex("800c0000"));
}

// The kinds' own lengths (corner radii, paddings, gaps, table heights) are written in the
// document's unit with as many decimals as they need: binary to JSON to binary keeps every
// micrometre in inch, centimetre and metre documents too.
TEST(SharedContainerTest, OwnLengthsKeepTheirMicrometresInEveryUnit) {
    for (const TKVTUnits unit : {unINCH, unCM, unM, unFt}) {
        SCOPED_TRACE(int(unit));
        TVLRShared doc;
        doc.SetEditorMode(emDrawing);
        Fill(doc);
        doc.SetUnits(unit);
        doc.CalcPending();
        const std::vector<QByteArray> records = Records(doc);
        QBuffer json;
        ASSERT_TRUE(json.open(QIODevice::WriteOnly));
        doc.SaveJsonToStream(&json);
        json.close();
        TVLRShared back;
        ASSERT_TRUE(json.open(QIODevice::ReadOnly));
        back.LoadJsonFromStream(&json);
        ASSERT_EQ(back.ItemsCount(), doc.ItemsCount());
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            EXPECT_EQ(RecordOf(*back.Item(i)), records[static_cast<size_t>(i - 1)])
                << "item " << i << " of kind " << int(doc.Item(i)->ItemType()) << ", "
                << FirstDifference(RecordOf(*back.Item(i)), records[static_cast<size_t>(i - 1)]);
    }
}

TEST(SharedContainerTest, PasteTwiceIsUndoneAndRedoneWithItsIDs) {
    TVLRShared doc;
    auto* code = doc.NewItem<TVLRQRCode>(false);
    code->SetBase(1, 10000, 10000);
    doc.CalcPending();
    const QByteArray original = RecordOf(*code);
    doc.AddToSelection(code, false);
    doc.CopySelection();

    doc.PasteSelection();
    doc.PasteSelection();
    ASSERT_EQ(doc.ItemsCount(), 3);
    TVLRBaseItem* first = doc.Item(2);
    TVLRBaseItem* second = doc.Item(3);
    const int64_t step = doc.BaseMoveInc();
    for (TVLRBaseItem* copy : {first, second}) {
        EXPECT_EQ(typeid(*copy), typeid(TVLRQRCode));
        EXPECT_EQ(copy->GetPoint(1).bX, 10000 + step);
        EXPECT_EQ(copy->GetPoint(1).bY, 10000 + step);
    }
    EXPECT_NE(first->InID(), code->InID());
    EXPECT_NE(second->InID(), first->InID());
    ASSERT_EQ(doc.SelectionCount(), 1);
    EXPECT_EQ(doc.Selection(1), second);

    // Each paste is one step back.
    const int32_t secondID = second->InID();
    const QByteArray secondRecord = RecordOf(*second);
    doc.Undo();
    EXPECT_EQ(doc.ItemsCount(), 2);
    doc.Undo();
    ASSERT_EQ(doc.ItemsCount(), 1);
    EXPECT_EQ(RecordOf(*doc.Item(1)), original);
    doc.Redo();
    doc.Redo();
    ASSERT_EQ(doc.ItemsCount(), 3);
    EXPECT_EQ(doc.Item(3)->InID(), secondID);
    EXPECT_EQ(KindOf(doc.Item(3)), typeid(TVLRQRCode));
    EXPECT_EQ(RecordOf(*doc.Item(3)), secondRecord);
}

QByteArray ElementStream(TVLRBaseItem& aItem) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    writer.WriteInt32(KVTFormatVersion);
    aItem.Write(writer);
    return bytes;
}

TEST(SharedContainerTest, ElementStreamIsReadFromItsStartAndWholeOrNotAtAll) {
    TVLRShared doc;
    MakeSampleItems(doc);
    TVLRBaseItem* item = doc.Item(2);
    QByteArray bytes = ElementStream(*item);
    const QByteArray record = RecordOf(*item);
    const int32_t count = doc.ItemsCount();

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(bytes.size());
    TVLRBaseItem* made = doc.CreateElementFromStream(&buffer);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), typeid(*item));
    EXPECT_EQ(RecordOf(*made), record);
    EXPECT_EQ(doc.ItemsCount(), count + 1);
    EXPECT_FALSE(doc.Update());

    QByteArray cut = bytes.left(bytes.size() - 3);
    QBuffer truncated(&cut);
    truncated.open(QIODevice::ReadOnly);
    EXPECT_THROW(doc.CreateElementFromStream(&truncated), EReadError);
    EXPECT_EQ(doc.ItemsCount(), count + 1);
    EXPECT_FALSE(doc.Update());
}

TEST(SharedContainerTest, DeletedItemComesBackAsItsOwnClass) {
    TVLRShared doc;
    MakeSampleItems(doc);
    for (int32_t i = doc.ItemsCount(); i >= 1; --i) {
        TVLRBaseItem* item = doc.Item(i);
        const QByteArray record = RecordOf(*item);
        const std::type_info& type = typeid(*item);
        const int32_t count = doc.ItemsCount();
        doc.DeleteItem(item, true);
        ASSERT_EQ(doc.ItemsCount(), count - 1);
        doc.Undo();
        ASSERT_EQ(doc.ItemsCount(), count);
        TVLRBaseItem* back = doc.Item(i);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(typeid(*back), type);
        EXPECT_EQ(RecordOf(*back), record);
    }
}

} // namespace
} // namespace kvt::test
