// The trim tool's completion: the trims at every crossing with the selection (lines,
// polylines, circles, arcs), their order before the single-boundary trim, and their undo.

#include "core/editing/CrossingTrims.h"

#include "TrimFixture.h"

using namespace kvt;
using namespace kvt::test;

namespace {

class CrossingTrimTest : public TrimTest {
protected:
    bool Complete(TKVTEdAction aAction, TVLRBaseItem* aItem, int64_t x, int64_t y) {
        TAct::SetCurAction(aAction);
        return doc.UpdateCurAction(aItem, x, y);
    }
};

TEST_F(CrossingTrimTest, LineCutByTheSelection) {
    struct TCase {
        const char* Name;
        int64_t K2X; // the second cutting line's x (the first is at 300)
        int64_t Pick;
        std::vector<int64_t> Target;
        std::vector<int64_t> Piece;
    };
    const TCase cases[] = {
        {"between the crossings", 700, 500, {0, 0, 300, 0}, {700, 0, 1000, 0}},
        {"before the first", 700, 100, {300, 0, 1000, 0}, {}},
        {"beyond the last", 700, 900, {0, 0, 700, 0}, {}},
        // Within 3 units: one cut, so the pick beyond it moves the second point to 300.
        {"near duplicates", 302, 900, {0, 0, 300, 0}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc.Clear({cleAll}, false);
        TVLRBaseItem* L = Line(0, 0, 1000, 0);
        TVLRBaseItem* k1 = Line(300, -100, 300, 100);
        TVLRBaseItem* k2 = Line(c.K2X, -100, c.K2X, 100);
        Select({k1, k2});
        ASSERT_TRUE(Complete(eaTrim, L, c.Pick, 0));
        EXPECT_EQ(Coords(L), c.Target);
        const auto lines = OfKind(itLine);
        ASSERT_EQ(lines.size(), c.Piece.empty() ? 3u : 4u);
        if (!c.Piece.empty()) {
            EXPECT_EQ(Coords(lines.back()), c.Piece);
        }
        doc.Undo();
        EXPECT_EQ(OfKind(itLine).size(), 3u);
        EXPECT_EQ(Coords(L), (std::vector<int64_t>{0, 0, 1000, 0}));
    }
}

TEST_F(CrossingTrimTest, CircleOffTheSegmentGivesNoCut) {
    TVLRBaseItem* L = Line(0, 0, 1000, 0);
    TVLRBaseItem* beyond = doc.AddBaseCircle(1500, 0, 200);
    TVLRBaseItem* far = Line(5000, -100, 5000, 100);
    Select({beyond, far});
    EXPECT_FALSE(editing::TrimLineAtCrossings(doc, *L, 900, 0));
    EXPECT_EQ(Coords(L), (std::vector<int64_t>{0, 0, 1000, 0}));
}

TEST_F(CrossingTrimTest, OneBoundaryGoesStraightToTheSingleTrim) {
    // A circle with one selected line: no circle trim; the single-boundary trim does not cut
    // a circle.
    TVLRBaseItem* circle = doc.AddBaseCircle(0, 0, 1000);
    TVLRBaseItem* k = Line(-500, -2000, -500, 2000);
    Select({k});
    EXPECT_FALSE(Complete(eaTrim, circle, 0, -900));
    EXPECT_EQ(OfKind(itCircle).size(), 1u);
    // An arc is offered to the arc trim even with one selected item: its one cut is at
    // (-500, 866), the pick before it, so the stretch up to the cut goes.
    TVLRBaseItem* arc = Arc(1000, 0, 0, 1000, -1000, 0);
    Select({k});
    EXPECT_TRUE(Complete(eaTrim, arc, 0, 1000));
    EXPECT_TRUE(Near(ArcEnds(OfKind(itArc).at(0)), {-500, 866, -1000, 0}));
    // No selection: nothing.
    doc.ClearSelection(false);
    EXPECT_FALSE(Complete(eaTrim, k, 0, 0));
    EXPECT_FALSE(Complete(eaExtend, k, 0, 0));
    EXPECT_FALSE(Complete(eaJoin, k, 0, 0));
}

TEST_F(CrossingTrimTest, PolyLineSplitGivesEveryVertexBackOnUndo) {
    TVLRBaseItem* S = Poly({0, 0, 1000, 0, 1000, 1000, 0, 1000});
    TVLRBaseItem* k1 = Line(300, -100, 300, 100);
    TVLRBaseItem* k2 = Line(600, -100, 600, 100);
    Select({k1, k2});
    ASSERT_TRUE(Complete(eaTrim, S, 450, 0));
    EXPECT_EQ(Coords(S), (std::vector<int64_t>{0, 0, 300, 0}));
    const auto polys = OfKind(itPolyLine);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(Coords(polys[1]), (std::vector<int64_t>{600, 0, 1000, 0, 1000, 1000, 0, 1000}));
    doc.Undo();
    ASSERT_EQ(OfKind(itPolyLine).size(), 1u);
    EXPECT_EQ(Coords(S), (std::vector<int64_t>{0, 0, 1000, 0, 1000, 1000, 0, 1000}));
}

TEST_F(CrossingTrimTest, PolyLineTrimCases) {
    struct TCase {
        const char* Name;
        int64_t K1, K2, PX, PY;
        bool Done;
        std::vector<int64_t> After;
    };
    const TCase cases[] = {
        {"one cut, pick after", 300, 5000, 700, 0, true, {0, 0, 300, 0, 1000, 1000}},
        {"one cut, pick before", 300, 5000, 100, 0, true, {300, 0, 1000, 0, 1000, 1000}},
        // Near duplicates both count: the pick lies beyond both cuts.
        {"two close cuts, pick outside", 300, 301, 900, 0, false, {0, 0, 1000, 0, 1000, 1000}},
        // The pick lies on a segment that no cut crosses: the polyline stays as it was.
        {"inner segment", 300, 600, 1000, 500, false, {0, 0, 1000, 0, 1000, 1000, 0, 1000}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc.Clear({cleAll}, false);
        TVLRBaseItem* S = c.PY == 500 ? Poly({0, 0, 1000, 0, 1000, 1000, 0, 1000})
                                      : Poly({0, 0, 1000, 0, 1000, 1000});
        Select({Line(c.K1, -100, c.K1, 100), Line(c.K2, -100, c.K2, 100)});
        EXPECT_EQ(editing::TrimPolyLineAtCrossings(doc, *S, c.PX, c.PY), c.Done);
        EXPECT_EQ(Coords(S), c.After);
    }
}

TEST_F(CrossingTrimTest, CircleCutByTwoLines) {
    // Four crossings: the picked gap at the top goes, three arcs stay.
    auto* circle = static_cast<TCircle*>(doc.AddBaseCircle(0, 0, 1000));
    circle->SetColor(0xFF445566u);
    Select({Line(-500, -2000, -500, 2000), Line(500, -2000, 500, 2000)});
    ASSERT_TRUE(Complete(eaTrim, circle, 0, -900));
    EXPECT_TRUE(OfKind(itCircle).empty());
    const auto arcs = OfKind(itArc);
    ASSERT_EQ(arcs.size(), 3u);
    for (const TVLRBaseItem* a : arcs)
        EXPECT_EQ(a->Color(), 0xFF445566u);
    doc.Undo();
    EXPECT_EQ(OfKind(itCircle).size(), 1u);
    EXPECT_TRUE(OfKind(itArc).empty());
}

TEST_F(CrossingTrimTest, CircleTouchedByTwoLinesKeepsTheArcAwayFromThePick) {
    doc.AddBaseCircle(0, 0, 1000);
    TVLRBaseItem* circle = OfKind(itCircle)[0];
    Select({Line(-2000, -1000, 2000, -1000), Line(1000, -2000, 1000, 2000)});
    ASSERT_TRUE(Complete(eaTrim, circle, -200, 0));
    const auto arcs = OfKind(itArc);
    ASSERT_EQ(arcs.size(), 1u);
    const auto* g = dynamic_cast<const IVLRArcGeometry*>(arcs[0]);
    const TKVTPto mid = g->GetPto(2);
    // The quarter between the touch points (0, -1000) and (1000, 0).
    EXPECT_GT(mid.bX, 600);
    EXPECT_LT(mid.bY, -600);
}

TEST_F(CrossingTrimTest, ArcCutByTheSelection) {
    struct TCase {
        const char* Name;
        int64_t K1, K2, PX, PY;
        std::vector<std::vector<int64_t>> Pieces;
    };
    // The lower half from (1000, 0) through (0, 1000) to (-1000, 0); a line x = k meets it at
    // (k, sqrt(1e6 - k^2)).
    const TCase cases[] = {
        {"between two cuts", 500, -500, 0, 1000, {{1000, 0, 500, 866}, {-500, 866, -1000, 0}}},
        {"before the first", 500, -500, 900, 300, {{500, 866, -1000, 0}}},
        {"beyond the last", 500, -500, -900, 300, {{1000, 0, -500, 866}}},
        // Its start touches the line x = 1000: that end is a cut, and the stretch from it to
        // the next cut goes.
        {"end on an edge", 1000, -500, 866, 500, {{-500, 866, -1000, 0}}},
        // Picked above, off the arc: taken at the nearer end (the start).
        {"pick off the arc", 500, -500, 900, -300, {{500, 866, -1000, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc.Clear({cleAll}, false);
        auto* arc = static_cast<TArc*>(Arc(1000, 0, 0, 1000, -1000, 0));
        arc->SetFromType(ttCircle);
        arc->SetToType(ttFillCircle);
        Select({Line(c.K1, -2000, c.K1, 2000), Line(c.K2, -2000, c.K2, 2000)});
        ASSERT_TRUE(Complete(eaTrim, arc, c.PX, c.PY));
        const auto arcs = OfKind(itArc);
        ASSERT_EQ(arcs.size(), c.Pieces.size());
        for (size_t i = 0; i < arcs.size(); ++i) {
            EXPECT_TRUE(Near(ArcEnds(arcs[i]), c.Pieces[i]));
            EXPECT_EQ(static_cast<TArc*>(arcs[i])->GetFromType(), ttCircle);
            EXPECT_EQ(static_cast<TArc*>(arcs[i])->GetToType(), ttFillCircle);
        }
        doc.Undo();
        ASSERT_EQ(OfKind(itArc).size(), 1u);
        EXPECT_TRUE(Near(ArcEnds(OfKind(itArc)[0]), {1000, 0, -1000, 0}));
    }
}

TEST_F(CrossingTrimTest, ExtendAndJoinThroughTheCompletion) {
    TVLRBaseItem* target = Line(0, 0, 500, 0);
    TVLRBaseItem* miss = doc.AddBaseCircle(0, 3000, 100);
    TVLRBaseItem* wall = Line(1000, -100, 1000, 100);
    Select({miss, wall}); // the first boundary fails, the second extends
    ASSERT_TRUE(Complete(eaExtend, target, 450, 0));
    EXPECT_EQ(Coords(target), (std::vector<int64_t>{0, 0, 1000, 0}));

    TVLRBaseItem* b = Line(2000, 100, 2000, 600);
    Select({target});
    TAct::SetCurAction(eaJoin);
    TAct::AddPoint(100, 0);
    ASSERT_TRUE(doc.UpdateCurAction(b, 2000, 500));
    EXPECT_EQ(Coords(target), (std::vector<int64_t>{0, 0, 2000, 0}));
    EXPECT_EQ(Coords(b), (std::vector<int64_t>{2000, 0, 2000, 600}));
}

TEST_F(CrossingTrimTest, ArcOffsetPastItsCentreGetsRadiusOne) {
    TVLRBaseItem* arc = Arc(1000, 0, 0, 1000, -1000, 0);
    Select({arc});
    TAct::SetCurAction(eaEquidist);
    TAct::AddPoint(0, 0);
    TAct::AddPoint(1500, 0);
    ASSERT_EQ(TAct::Distance(0, 1), 1500);
    EXPECT_FALSE(doc.UpdateCurAction(arc, 10, 10));
    const auto arcs = OfKind(itArc);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(dynamic_cast<const IVLRArcGeometry*>(arcs[1])->BaseRadio(), 1);
    EXPECT_EQ(doc.SelectionCount(), 0);
}

} // namespace
