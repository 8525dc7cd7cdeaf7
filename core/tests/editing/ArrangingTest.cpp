// Arranging the selection: outer edges, spacing at a gap or evenly, centring, aligning, and
// the layer order of the item list.

#include "TrimFixture.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Units.h"

#include <utility>

using namespace kvt;
using namespace kvt::test;

namespace {

class ArrangingTest : public TrimTest {
protected:
    TVLRBaseItem* Rect(int64_t x, int64_t y, int64_t w, int64_t h) {
        return doc.AddBaseRectangle(x, y, w, h);
    }
    static int64_t L(const TVLRBaseItem* it) { return it->BoundsRect().Left; }
    static int64_t R(const TVLRBaseItem* it) { return it->BoundsRect().Right; }
    static int64_t T(const TVLRBaseItem* it) { return it->BoundsRect().Top; }
    int64_t LabelW() const { return doc.Measure()->GetSize(mtLabelWidth, false); }
    int64_t LabelH() const { return doc.Measure()->GetSize(mtLabelHeight, false); }
};

TEST_F(ArrangingTest, SelectionEdges) {
    TVLRBaseItem* a = Rect(1000, 2000, 3000, 4000);
    TVLRBaseItem* b = Rect(500, 2500, 1000, 9000);
    EXPECT_EQ(doc.SelectionBounds(1), -1);
    EXPECT_FLOAT_EQ(doc.SizeSelection(1), -1.0f);
    Select({a});
    EXPECT_FLOAT_EQ(doc.SizeSelection(2), GetValue(4000, doc.Units()));
    EXPECT_FLOAT_EQ(doc.SizeSelection(5), -1.0f);
    Select({a, b});
    for (int16_t side = 1; side <= 4; ++side)
        EXPECT_FLOAT_EQ(doc.SizeSelection(side), -1.0f);
    EXPECT_EQ(doc.SelectionBounds(1), 500);
    EXPECT_EQ(doc.SelectionBounds(2), 4000);
    EXPECT_EQ(doc.SelectionBounds(3), 2000);
    EXPECT_EQ(doc.SelectionBounds(4), 11500);
    EXPECT_EQ(doc.SelectionBounds(0), -1);
}

TEST_F(ArrangingTest, OneItemIsCentredOnTheLabelWhateverTheGap) {
    for (float gap : {-1.0f, 5.0f}) {
        doc.Clear({cleAll}, false);
        TVLRBaseItem* a = Rect(100, 100, 2000, 1000);
        Select({a});
        doc.SpaceHorizontal(gap);
        EXPECT_EQ(L(a), (LabelW() - 2000) / 2);
        doc.SpaceVertical(gap);
        EXPECT_EQ(T(a), (LabelH() - 1000) / 2);
    }
}

TEST_F(ArrangingTest, SpacingNeedsThreeItemsAndFreeRoom) {
    // Two items: nothing, for any gap.
    TVLRBaseItem* a = Rect(0, 0, 100, 100);
    TVLRBaseItem* b = Rect(5000, 0, 100, 100);
    Select({a, b});
    doc.SpaceHorizontal(-1.0f);
    doc.SpaceHorizontal(2.0f);
    EXPECT_EQ(L(b), 5000);
    // Three overlapping items: no free room to distribute.
    TVLRBaseItem* c = Rect(50, 0, 5000, 100);
    Select({a, b, c});
    doc.SpaceHorizontal(-1.0f);
    EXPECT_EQ(L(a), 0);
    EXPECT_EQ(L(b), 5000);
    EXPECT_EQ(L(c), 50);
}

TEST_F(ArrangingTest, DistributeByFreeRoomDivNMinusOne) {
    TVLRBaseItem* a = Rect(0, 0, 100, 100);
    TVLRBaseItem* m1 = Rect(150, 0, 100, 100);
    TVLRBaseItem* m2 = Rect(160, 0, 51, 100);
    TVLRBaseItem* z = Rect(1000, 0, 100, 100);
    Select({z, m2, a, m1}); // sorted by their left edges first
    doc.SpaceHorizontal(-1.0f);
    // free = 1000 - 100 - 100 - 51 = 749; s = 749 div 3 = 249.
    EXPECT_EQ(L(m1), 100 + 249);
    EXPECT_EQ(L(m2), R(m1) + 249);
    EXPECT_EQ(L(a), 0);
    EXPECT_EQ(L(z), 1000);
    EXPECT_EQ(std::as_const(doc).SelectionState().List(), (std::vector<TVLRBaseItem*>{a, m1, m2, z}));
    EXPECT_EQ(Engine->Requests, 1);
    doc.Undo(); // one step
    EXPECT_EQ(L(m1), 150);
    EXPECT_EQ(L(m2), 160);
}

TEST_F(ArrangingTest, FixedGapLeavesItemsWithoutTheDirectionOut) {
    TVLRBaseItem* a = Rect(0, 0, 1000, 100);
    TVLRBaseItem* poly = Poly({0, 0, 300, 300, 600, 0}); // cannot be spaced
    TVLRBaseItem* b = Rect(9000, 0, 1000, 100);
    TVLRBaseItem* c = Rect(4000, 0, 500, 100);
    Select({poly, b, a, c});
    const auto polyBefore = Coords(poly);
    doc.SpaceHorizontal(5.0f);
    const int64_t g = SetValue(5.0f, doc.Units());
    EXPECT_EQ(L(a), 0);
    EXPECT_EQ(L(c), R(a) + g);
    EXPECT_EQ(L(b), R(c) + g);
    EXPECT_EQ(Coords(poly), polyBefore);
    // Still selected, after the items that were spaced.
    EXPECT_EQ(std::as_const(doc).SelectionState().List(), (std::vector<TVLRBaseItem*>{a, c, b, poly}));
}

TEST_F(ArrangingTest, EqualStartsKeepTheirSelectionOrder) {
    TVLRBaseItem* a = Rect(0, 0, 100, 100);
    TVLRBaseItem* b = Rect(0, 500, 300, 100);
    TVLRBaseItem* c = Rect(0, 900, 200, 100);
    TVLRBaseItem* d = Rect(5000, 0, 100, 100);
    Select({c, d, a, b});
    doc.SpaceHorizontal(1.0f);
    EXPECT_EQ(std::as_const(doc).SelectionState().List(), (std::vector<TVLRBaseItem*>{c, a, b, d}));
}

TEST_F(ArrangingTest, VerticalFixedGapMovesEveryItem) {
    const int64_t g = SetValue(1.0f, doc.Units());
    // Already at the gap: the horizontal twin would record nothing, the vertical one moves
    // every item after the first (by 0 here) and records each.
    TVLRBaseItem* a = Rect(0, 0, 100, 100);
    TVLRBaseItem* b = Rect(0, 100 + g, 100, 100);
    TVLRBaseItem* c = Rect(0, 200 + 2 * g, 100, 100);
    Select({a, b, c});
    const int32_t before = doc.UndoCount();
    doc.SpaceVertical(1.0f);
    EXPECT_EQ(T(b), 100 + g);
    EXPECT_EQ(T(c), 200 + 2 * g);
    EXPECT_EQ(doc.UndoCount(), before + 2);

    TVLRBaseItem* x = Rect(0, 0, 100, 100);
    TVLRBaseItem* y = Rect(100 + g, 0, 100, 100);
    TVLRBaseItem* z = Rect(200 + 2 * g, 0, 100, 100);
    Select({x, y, z});
    const int32_t again = doc.UndoCount();
    doc.SpaceHorizontal(1.0f);
    EXPECT_EQ(doc.UndoCount(), again);
}

TEST_F(ArrangingTest, CentreAndAlign) {
    TVLRBaseItem* a = Rect(1000, 1000, 2000, 400);
    TVLRBaseItem* b = Rect(5000, 3000, 600, 1000);
    TVLRBaseItem* c = Rect(200, 7000, 100, 100);
    Select({a, b, c});
    doc.CenterHorizontal(); // on the first item's axis x = 2000
    EXPECT_EQ(L(a), 1000);
    EXPECT_EQ(L(b), 2000 - 300);
    EXPECT_EQ(L(c), 2000 - 50);
    doc.AlignObjects(oaRight);
    EXPECT_EQ(R(b), R(a));
    EXPECT_EQ(R(c), R(a));
    doc.AlignObjects(oaTop);
    EXPECT_EQ(T(b), 1000);
    Select({c});
    doc.CenterVertical();
    EXPECT_EQ(T(c), LabelH() / 2 - 50);
}

TEST_F(ArrangingTest, SortItemsZLayerIsStable) {
    TVLRBaseItem* a = Rect(0, 0, 10, 10);
    TVLRBaseItem* b = Rect(0, 0, 10, 10);
    TVLRBaseItem* c = Rect(0, 0, 10, 10);
    TVLRBaseItem* d = Rect(0, 0, 10, 10);
    TVLRLayer* top = doc.AddLayer();
    a->SetLayer(top);
    c->SetLayer(top);
    const auto order = [&] {
        std::vector<TVLRBaseItem*> out;
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            out.push_back(doc.GetItem(i));
        return out;
    };
    doc.SortItemsZLayer(); // LayerZOrder off
    EXPECT_EQ(order(), (std::vector<TVLRBaseItem*>{a, b, c, d}));
    doc.SetLayerZOrder(true);
    doc.SortItemsZLayer();
    EXPECT_EQ(order(), (std::vector<TVLRBaseItem*>{b, d, a, c}));
}

} // namespace
