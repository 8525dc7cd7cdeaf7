// The title block: the box layer and its items built through the front end's factories, at
// full size and at a drawing scale, and the refresh of its texts.

#include "TestLabel.h"
#include "core/tests/rtl/QtPrinters.h"

#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class TitleBlockTest : public ::testing::Test {
protected:
    TVLRBaseItem* ByID(const QString& aID) const {
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            if (doc.Item(i)->ID() == aID) return doc.Item(i);
        return nullptr;
    }
    TVLRLayer* BoxLayer() const {
        for (int32_t i = 1; i <= doc.LayersCount(); ++i)
            if (doc.Layer(i)->Options().Contains(lopBox)) return doc.Layer(i);
        return nullptr;
    }
    QStringList IDs() const {
        QStringList ids;
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            ids << doc.Item(i)->ID();
        return ids;
    }

    TTestLabel doc;
};

struct TExpected {
    const char* ID;
    std::vector<std::pair<int64_t, int64_t>> Points;
};

// The items of the block at scale S on a W x H drawing (micrometres of the drawing).
std::vector<TExpected> Block(int64_t W, int64_t H, int64_t S, bool aDrawing) {
    const auto mm = [S](int64_t v) { return v * 1000 * S; };
    std::vector<TExpected> items = {
        {"bxIDLine1", {{W - mm(90), H - mm(40)}, {W - mm(10), H - mm(40)}}},
        {"bxIDLine2", {{W - mm(40), H - mm(40)}, {W - mm(40), H - mm(10)}}},
        {"bxIDLine3", {{W - mm(90), H - mm(30)}, {W - mm(40), H - mm(30)}}},
        {"bxIDFrame", {{W - mm(90), H - mm(50)}, {W - mm(10), H - mm(10)}}},
        {"bxIDPageFrame", {{mm(10), mm(10)}, {W - mm(10), H - mm(10)}}},
        {"bxIDScale", {{W - mm(25), H - mm(25)}}},
        {"bxIDTitle", {{W - mm(50), H - mm(45)}}},
        {"bxIDAuthor", {{W - mm(65), H - mm(35)}}},
    };
    if (!aDrawing)
        std::erase_if(items, [](const TExpected& e) {
            return e.ID == std::string("bxIDLine2") || e.ID == std::string("bxIDScale");
        });
    return items;
}

} // namespace

TEST_F(TitleBlockTest, BuildsTheBlockInEachScaleAndMode) {
    struct TCase {
        TKVTEditorMode Mode;
        int64_t Scale;
        int Count;
    };
    for (const TCase& c : {TCase{emDrawing, 1, 8}, TCase{emDrawing, 100, 8},
                           TCase{emDrawing, 10000, 8}, TCase{emFlowChart, 1, 6}}) {
        SCOPED_TRACE(testing::Message() << int(c.Mode) << " 1:" << c.Scale);
        TTestLabel fresh;
        fresh.SetEditorMode(c.Mode);
        fresh.Measure()->SetDrawScale(c.Scale);
        fresh.Measure()->SetTitle("Bridge");
        fresh.Measure()->SetAuthor("Ana");
        fresh.FillBoxLayer(false); // no box layer yet: built as with a reset
        ASSERT_EQ(fresh.ItemsCount(), c.Count);
        const std::vector<TExpected> expected =
            Block(210000 * c.Scale, 297000 * c.Scale, c.Scale, c.Mode == emDrawing);
        for (size_t i = 0; i < expected.size(); ++i) {
            TVLRBaseItem* item = fresh.Item(static_cast<int32_t>(i) + 1);
            SCOPED_TRACE(expected[i].ID);
            EXPECT_EQ(item->ID(), expected[i].ID);
            const auto points = CoordsOf(*item);
            ASSERT_GE(points.size(), expected[i].Points.size());
            EXPECT_EQ(decltype(points)(points.begin(), points.begin() + expected[i].Points.size()),
                      expected[i].Points);
            EXPECT_EQ(item->Layer(), fresh.Layer(fresh.LayersCount()));
            EXPECT_EQ(item->Color(), 0xFF000000u);
        }
    }
}

TEST_F(TitleBlockTest, ItemSettings) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(100);
    doc.Measure()->SetTitle("Bridge");
    doc.Measure()->SetAuthor("Ana");
    doc.FillBoxLayer(true);

    auto* scale = dynamic_cast<TTestTextItem*>(ByID("bxIDScale"));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->Text, "1:100");
    EXPECT_EQ(scale->FontName, "Verdana");
    EXPECT_EQ(scale->HorzAlign, haCenter);
    EXPECT_EQ(scale->VertAlign, vaCenter);
    EXPECT_TRUE(scale->Bold);
    EXPECT_FLOAT_EQ(scale->FontHeight, 8.0f);
    auto* title = dynamic_cast<TTestTextItem*>(ByID("bxIDTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text, "Bridge");
    EXPECT_FALSE(title->Bold);
    EXPECT_FLOAT_EQ(title->FontHeight, 5.0f);
    auto* author = dynamic_cast<TTestTextItem*>(ByID("bxIDAuthor"));
    ASSERT_NE(author, nullptr);
    EXPECT_EQ(author->Text, "Ana");
    EXPECT_FLOAT_EQ(author->FontHeight, 4.0f);

    EXPECT_FLOAT_EQ(ByID("bxIDLine1")->PenWidth(), 0.5f);
    auto* frame = dynamic_cast<TVLR2DItem*>(ByID("bxIDFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->PenWidth(), 1.0f);
    EXPECT_FALSE(frame->Filled());
}

TEST_F(TitleBlockTest, CreatesTheBoxLayerLast) {
    doc.SetEditorMode(emFlowChart);
    doc.AddLayer();
    doc.FillBoxLayer(true);
    ASSERT_EQ(doc.LayersCount(), 3);
    TVLRLayer* box = doc.Layer(3);
    EXPECT_EQ(BoxLayer(), box);
    EXPECT_EQ(box->Name(), "Box Layer");
    EXPECT_FALSE(box->Options().Contains(lopSelectable));
    EXPECT_TRUE(box->Options().Contains(lopVisible));
    EXPECT_EQ(box->Color(), 0xFF000000u);
    EXPECT_EQ(box->BackColor(), 0xFFFFFFFFu);
    // A second build reuses it.
    doc.FillBoxLayer(true);
    EXPECT_EQ(doc.LayersCount(), 3);
}

TEST_F(TitleBlockTest, ResetReplacesTheBoxLayerItemsOnly) {
    doc.SetEditorMode(emDrawing);
    TVLRBaseItem* mine = doc.AddBaseLine(0, 0, 1000, 1000);
    mine->SetID("Mine");
    doc.FillBoxLayer(true);
    // Something the user put on the box layer, queued for recalculation and selected.
    TVLRBaseItem* extra = doc.AddBaseLine(0, 0, 5, 5);
    extra->SetLayer(BoxLayer());
    doc.AddToSelection(extra, false);
    doc.ChangeState(lsCalc, extra);
    doc.FillBoxLayer(true);
    EXPECT_EQ(doc.ItemsCount(), 9);
    EXPECT_EQ(doc.SelectionCount(), 0);
    EXPECT_EQ(IDs().first(), "Mine");
    EXPECT_EQ(IDs().count("bxIDLine1"), 1);
}

TEST_F(TitleBlockTest, RefreshChangesOnlyTheTexts) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetTitle("Old");
    doc.FillBoxLayer(true);
    const auto before = CoordsOf(*ByID("bxIDFrame"));
    doc.Measure()->SetTitle("New");
    doc.Measure()->SetAuthor("Eva");
    doc.Measure()->SetDrawScale(50);
    const int32_t count = doc.ItemsCount();
    doc.FillBoxLayer(false);
    EXPECT_EQ(doc.ItemsCount(), count);
    EXPECT_EQ(dynamic_cast<TTestTextItem*>(ByID("bxIDTitle"))->Text, "New");
    EXPECT_EQ(dynamic_cast<TTestTextItem*>(ByID("bxIDAuthor"))->Text, "Eva");
    EXPECT_EQ(dynamic_cast<TTestTextItem*>(ByID("bxIDScale"))->Text, "1:50");
    EXPECT_EQ(CoordsOf(*ByID("bxIDFrame")), before); // geometry stays at the old scale
}

TEST_F(TitleBlockTest, NothingInLabellingOrInteractiveMode) {
    doc.FillBoxLayer(true);
    EXPECT_EQ(doc.ItemsCount(), 0);
    EXPECT_EQ(doc.LayersCount(), 1);
    doc.SetEditorMode(emInteractive);
    doc.FillBoxLayer(true);
    EXPECT_EQ(doc.ItemsCount(), 0);
    EXPECT_EQ(BoxLayer(), nullptr);
}
