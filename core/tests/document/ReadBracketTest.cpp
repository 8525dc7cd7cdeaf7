// A read that fails still ends its read bracket: a failed load leaves an empty, usable
// document; a failed paste takes back what it had added; a failed single item read leaves
// nothing.

#include "core/foundation/Act.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/TestGuards.h"
#include "core/tests/document/TestLabel.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class ReadBracketTest : public ::testing::Test {
protected:
    TTrackerGuard tracker; // first: set before and reset after everything else
    void SetUp() override {
        source.AddBasePoint(500, 500);
        source.AddBaseLine(0, 0, 1000, 1000);
        source.AddBaseRectangle(0, 0, 1000, 1000);
        saved = source.SaveItems();
    }

    static void ExpectBracketClosed(const TTestLabel& doc) {
        EXPECT_TRUE(doc.Options().Contains(loUndoRedo));
        EXPECT_TRUE((doc.States() * TVelloraStateOptions{lsReading, lsUpdating, lsPaste, lsUpdate,
                                                         lsUpdateMeasure, lsCalc, lsNoPaint})
                        .IsEmpty());
        EXPECT_FALSE(doc.Update());
    }

    TTestLabel source;
    QByteArray saved;
};

} // namespace

TEST_F(ReadBracketTest, AFailedLoadLeavesAnEmptyDocument) {
    TTestLabel doc;
    doc.AddLayer();
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    doc.BeforeItem = [](int i) {
        if (i == 2) throw Exception("disk gone");
    };
    editor.Reset();
    EXPECT_THROW(doc.LoadItems(saved), Exception);
    ExpectBracketClosed(doc);
    EXPECT_EQ(doc.ItemsCount(), 0);
    EXPECT_EQ(doc.LayersCount(), 1);
    EXPECT_EQ(doc.DimStylesCount(), 1);
    EXPECT_EQ(doc.ActiveLayer(), doc.GetLayer(1));
    ASSERT_FALSE(editor.Notices.empty());
    EXPECT_EQ(editor.Notices.back().Change, chMeasure);

    // The document works on: new items get IDs and their creation is recorded again.
    TVLRBaseItem* next = doc.AddBaseLine(0, 0, 1, 1);
    EXPECT_GT(next->InID(), 0);
    EXPECT_FALSE(doc.IsUndoEmpty());
    doc.BeforeItem = nullptr;
    doc.LoadItems(saved);
    EXPECT_EQ(doc.ItemsCount(), 3);
}

TEST_F(ReadBracketTest, ATruncatedStreamIsAFailedLoad) {
    TTestLabel doc;
    EXPECT_THROW(doc.LoadItems(saved.left(saved.size() - 3)), EReadError);
    ExpectBracketClosed(doc);
    EXPECT_EQ(doc.ItemsCount(), 0);
}

TEST_F(ReadBracketTest, AFailedPasteTakesBackItsItems) {
    TTestLabel doc;
    TVLRBaseItem* existing = doc.AddBaseLine(0, 0, 1, 1);
    doc.AddToSelection(existing, false);
    doc.Clipboard = saved.mid(4);
    doc.BeforeItem = [](int i) {
        if (i == 2) throw Exception("bad clipboard");
    };
    EXPECT_THROW(doc.PasteSelection(), Exception);
    ExpectBracketClosed(doc);
    ASSERT_EQ(doc.ItemsCount(), 1);
    EXPECT_EQ(doc.GetItem(1), existing);
    // The pasted point that had been selected is gone from the selection too.
    ASSERT_EQ(doc.SelectionCount(), 1);
    EXPECT_EQ(doc.GetSelection(1), existing);

    doc.BeforeItem = nullptr;
    doc.PasteSelection();
    EXPECT_EQ(doc.ItemsCount(), 4);
    EXPECT_EQ(doc.GetItem(4)->InID(), doc.GetItem(3)->InID() + 1);
}

TEST_F(ReadBracketTest, AFailedPasteKeepsTheItemsItDidNotAdd) {
    // Items drawn by layer may be re-sorted while the paste is read: the pasted items then no
    // longer sit at the end of the list, and still only they go.
    TTestLabel doc;
    TVLRLayer* upper = doc.AddLayer();
    doc.SetLayerZOrder(true);
    TVLRBaseItem* existing = doc.AddBaseLine(0, 0, 1, 1);
    existing->SetLayer(upper);
    doc.Clipboard = saved.mid(4);
    doc.BeforeItem = [&doc](int i) {
        doc.SortItemsZLayer();
        if (i == 2) throw Exception("bad clipboard");
    };
    EXPECT_THROW(doc.PasteSelection(), Exception);
    ExpectBracketClosed(doc);
    ASSERT_EQ(doc.ItemsCount(), 1);
    EXPECT_EQ(doc.GetItem(1), existing);
    EXPECT_EQ(doc.SelectionCount(), 0);
}

TEST_F(ReadBracketTest, AnUnknownKindIsAFailedLoad) {
    TTestLabel doc;
    QByteArray bad = saved;
    bad[8] = 99; // the first item's kind
    EXPECT_THROW(doc.LoadItems(bad), EReadError);
    ExpectBracketClosed(doc);
}

// A single item read outside a load or paste (as undo, redo and paste use it) that fails on a
// cut record leaves nothing behind: no half-read item beside the one it copies, no recorded
// creation.
TEST_F(ReadBracketTest, AFailedSingleItemReadLeavesNothing) {
    TTestLabel doc;
    TVLRBaseItem* line = doc.AddBaseLine(0, 0, 1000, 1000);
    QByteArray whole;
    {
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        TBinaryWriter(&buffer).WriteInt32(KVTFormatVersion);
    }
    whole += RecordOf(*line);
    const int32_t items = doc.ItemsCount();
    const int32_t undo = doc.UndoCount();
    const struct {
        const char* where;
        qsizetype size;
    } cuts[] = {
        {"after the kind", 8}, {"inside the header", 14}, {"one byte short", whole.size() - 1}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.where);
        QByteArray bytes = whole.left(cut.size);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_ANY_THROW(doc.CreateElementFromStream(&buffer));
        EXPECT_EQ(doc.ItemsCount(), items);
        EXPECT_EQ(doc.UndoCount(), undo);
        EXPECT_EQ(doc.GetItem(items), line);
        EXPECT_FALSE(doc.States().Contains(lsReading));
    }
    // The whole record reads.
    QBuffer buffer(&whole);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_NE(doc.CreateElementFromStream(&buffer), nullptr);
    EXPECT_EQ(doc.ItemsCount(), items + 1);
    EXPECT_EQ(doc.UndoCount(), undo + 1);
}

namespace {

// A kind whose record asks for a recalculation that fails, as a layout may for want of memory.
class TFailingCalcItem : public TTestItem {
public:
    TFailingCalcItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, itLine, aPreview) {}
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override {
        TTestItem::ReadData(aVersion, bR, aReadType);
        StateCalc();
    }
    void CalcValues(int16_t) override { throw std::bad_alloc(); }
};

class TFailingCalcFactory : public IVLRItemFactory {
public:
    TVLRBaseItem* CreateItem(TVLRBaseLabel& aDocument, TKVTItemType aKind, bool aPreview) override {
        return aKind == itLine ? aDocument.NewItem<TFailingCalcItem>(aPreview) : nullptr;
    }
};

} // namespace

// The recalculation a single item's record asks for runs after the read: when it fails, the
// item read goes too, with its recorded creation.
TEST_F(ReadBracketTest, AFailedRecalculationAfterASingleItemReadLeavesNothing) {
    TTestLabel doc;
    TVLRBaseItem* line = doc.AddBaseLine(0, 0, 1000, 1000);
    QByteArray whole;
    {
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        TBinaryWriter(&buffer).WriteInt32(KVTFormatVersion);
    }
    whole += RecordOf(*line);
    doc.SetItemFactory(std::make_unique<TFailingCalcFactory>());
    const int32_t undo = doc.UndoCount();
    QBuffer buffer(&whole);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(doc.CreateElementFromStream(&buffer), std::bad_alloc);
    EXPECT_EQ(doc.ItemsCount(), 1);
    EXPECT_EQ(doc.GetItem(1), line);
    EXPECT_EQ(doc.UndoCount(), undo);
    EXPECT_FALSE(doc.States().Contains(lsReading));
    EXPECT_FALSE(doc.States().Contains(lsCalc));
}
