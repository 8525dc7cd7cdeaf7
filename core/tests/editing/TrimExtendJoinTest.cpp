// Trim, extend and join of one target against one boundary, by pair of kinds, with their
// undo steps.

#include "TrimFixture.h"

#include <functional>

using namespace kvt;
using namespace kvt::test;

namespace {

using TMaker = std::function<TVLRBaseItem*(TItemsTestLabel&)>;

TEST_F(TrimTest, TrimStraightTargetByKindOfBoundary) {
    struct TCase {
        const char* Name;
        TMaker Boundary;
        int64_t ClickX;
        bool Done;
        std::vector<int64_t> Target; // the line (0, 0)-(1000, 0) afterwards
        std::vector<int64_t> Piece;  // a new line, when split
    };
    const TCase cases[] = {
        {"circle, click between",
         [](auto& d) { return d.AddBaseCircle(500, 0, 200); },
         500,
         true,
         {0, 0, 300, 0},
         {700, 0, 1000, 0}},
        {"circle, click beyond both",
         [](auto& d) { return d.AddBaseCircle(500, 0, 200); },
         900,
         true,
         {0, 0, 700, 0},
         {}},
        {"circle, click before both",
         [](auto& d) { return d.AddBaseCircle(500, 0, 200); },
         100,
         true,
         {300, 0, 1000, 0},
         {}},
        // The circle meets only the line's extension: its crossings lie outside the window.
        {"circle beyond the line",
         [](auto& d) { return d.AddBaseCircle(1500, 0, 200); },
         900,
         false,
         {0, 0, 1000, 0},
         {}},
        {"rectangle",
         [](auto& d) { return d.AddBaseRectangle(200, -100, 400, 200); },
         400,
         true,
         {0, 0, 200, 0},
         {600, 0, 1000, 0}},
        // Two crossings within 3 units are one cut: the second point goes to the first.
        {"rectangle 2 wide",
         [](auto& d) { return d.AddBaseRectangle(500, -100, 2, 200); },
         900,
         true,
         {0, 0, 500, 0},
         {}},
        {"ellipse",
         [](auto& d) { return d.AddBaseEllipse(500, 0, 300, 100); },
         950,
         true,
         {0, 0, 800, 0},
         {}},
        {"polygon",
         [](auto& d) {
             const int64_t c[] = {300, -100, 700, -100, 700, 100, 300, 100};
             return d.AddBasePolygon(c);
         },
         500,
         true,
         {0, 0, 300, 0},
         {700, 0, 1000, 0}},
        {"polyline, click past both",
         [](auto& d) {
             const int64_t c[] = {300, -100, 300, 100, 700, 100, 700, -100};
             return d.AddBasePolyLine(c);
         },
         900,
         false,
         {0, 0, 1000, 0},
         {}},
        {"line, click right",
         [](auto& d) { return d.AddBaseLine(400, -100, 400, 100); },
         900,
         true,
         {0, 0, 400, 0},
         {}},
        {"line, click left",
         [](auto& d) { return d.AddBaseLine(400, -100, 400, 100); },
         100,
         true,
         {400, 0, 1000, 0},
         {}},
        {"line apart",
         [](auto& d) { return d.AddBaseLine(1400, -100, 1400, 100); },
         100,
         false,
         {0, 0, 1000, 0},
         {}},
        // The arc of centre (500, 100) and radius 200 crosses at x = 500 -+ 173.
        {"arc",
         [](auto& d) { return d.AddBaseArc(300, 100, 500, -100, 700, 100); },
         900,
         true,
         {0, 0, 673, 0},
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc.Clear({cleAll}, false);
        TVLRBaseItem* target = Line(0, 0, 1000, 0);
        TVLRBaseItem* boundary = c.Boundary(doc);
        const int32_t before = doc.ItemsCount();
        EXPECT_EQ(doc.TrimLines(boundary, target, c.ClickX, 0), c.Done);
        EXPECT_TRUE(Near(Coords(target), c.Target, 1));
        if (c.Piece.empty()) {
            EXPECT_EQ(doc.ItemsCount(), before);
        } else {
            ASSERT_EQ(doc.ItemsCount(), before + 1);
            EXPECT_EQ(Coords(doc.GetItem(doc.ItemsCount())), c.Piece);
        }
    }
}

TEST_F(TrimTest, SplitLineIsOneUndoStepAndKeepsTheLook) {
    auto* target = static_cast<TLine*>(Line(0, 0, 1000, 0));
    target->SetLineType(ii0505);
    target->SetColor(0xFF102030u);
    target->SetPenWidth(0.7f);
    TVLRBaseItem* circle = doc.AddBaseCircle(500, 0, 200);
    ASSERT_TRUE(doc.TrimLines(circle, target, 500, 0));
    ASSERT_EQ(doc.ItemsCount(), 3);
    auto* piece = static_cast<TLine*>(doc.GetItem(3));
    EXPECT_EQ(piece->LineType(), ii0505);
    EXPECT_EQ(piece->Color(), 0xFF102030u);
    EXPECT_FLOAT_EQ(piece->GetPenWidth(), 0.7f);
    doc.Undo();
    EXPECT_EQ(doc.ItemsCount(), 2);
    EXPECT_EQ(Coords(target), (std::vector<int64_t>{0, 0, 1000, 0}));
}

TEST_F(TrimTest, SplitArrowLinePieceTakesEveryListedProperty) {
    auto* target = static_cast<TArrowLine*>(doc.AddBaseArrowLine(0, 0, 1000, 0));
    target->SetLineType(ii11);
    target->SetFromType(ttFillCircle);
    target->SetToType(ttCircle);
    target->SetFromColor(0xFF00FF00u);
    target->SetBaseSizeTo(4000);
    target->SetFontName("Serif");
    target->SetBold(true);
    target->SetText("cut");
    target->SetTextPos(tpBelow);
    TVLRBaseItem* circle = doc.AddBaseCircle(500, 0, 200);
    ASSERT_TRUE(doc.TrimLines(circle, target, 500, 0));
    auto* piece = dynamic_cast<TArrowLine*>(doc.GetItem(doc.ItemsCount()));
    ASSERT_NE(piece, nullptr);
    const std::vector<int64_t> ends{piece->GetPoint(1).bX, piece->GetPoint(1).bY,
                                    piece->GetPoint(2).bX, piece->GetPoint(2).bY};
    EXPECT_EQ(ends, (std::vector<int64_t>{700, 0, 1000, 0}));
    EXPECT_EQ(piece->LineType(), ii11);
    EXPECT_EQ(piece->GetFromType(), ttFillCircle);
    EXPECT_EQ(piece->GetToType(), ttCircle);
    EXPECT_EQ(piece->GetFromColor(), 0xFF00FF00u);
    EXPECT_EQ(piece->BaseSizeTo(), 4000);
    EXPECT_EQ(piece->GetFontName(), "Serif");
    EXPECT_TRUE(piece->GetBold());
    EXPECT_EQ(piece->GetText(), "cut");
    EXPECT_EQ(piece->TextPos(), tpBelow);
}

TEST_F(TrimTest, TrimPolyLineOnlyAtItsEnds) {
    struct TCase {
        const char* Name;
        int64_t CX, CY;
        bool Done;
        std::vector<int64_t> After;
    };
    // The boundary crosses the first segment at (400, 0).
    const TCase cases[] = {
        {"first segment, click before", 100, 0, true, {400, 0, 1000, 0, 1000, 1000, 0, 1000}},
        {"first segment, click after", 700, 0, true, {0, 0, 400, 0, 1000, 1000, 0, 1000}},
        {"inner segment", 1000, 500, false, {0, 0, 1000, 0, 1000, 1000, 0, 1000}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc.Clear({cleAll}, false);
        TVLRBaseItem* poly = Poly({0, 0, 1000, 0, 1000, 1000, 0, 1000});
        TVLRBaseItem* line = Line(400, -100, 400, 100);
        EXPECT_EQ(doc.TrimLines(line, poly, c.CX, c.CY), c.Done);
        EXPECT_EQ(Coords(poly), c.After);
    }
}

TEST_F(TrimTest, TrimArcReplacesItKeepingTerminatorsAndLineType) {
    // The lower half of the circle of radius 1000 about the origin (y grows downwards).
    auto* arc = static_cast<TArc*>(Arc(1000, 0, 0, 1000, -1000, 0));
    arc->SetLineType(ii0505);
    arc->SetFromType(ttFillCircle);
    arc->SetToType(ttCircle);
    arc->SetToColor(0xFF0000FFu);
    const std::vector<int64_t> before = ArcEnds(arc);
    TVLRBaseItem* cut = Line(0, -2000, 0, 2000);
    ASSERT_TRUE(doc.TrimLines(cut, arc, 707, 707));
    const auto arcs = OfKind(itArc);
    ASSERT_EQ(arcs.size(), 1u);
    auto* now = static_cast<TArc*>(arcs[0]);
    EXPECT_NE(now, arc);
    EXPECT_TRUE(Near(ArcEnds(now), {0, 1000, -1000, 0}));
    EXPECT_EQ(now->LineType(), ii0505);
    EXPECT_EQ(now->GetFromType(), ttFillCircle);
    EXPECT_EQ(now->GetToType(), ttCircle);
    EXPECT_EQ(now->GetToColor(), 0xFF0000FFu);
    doc.Undo();
    const auto back = OfKind(itArc);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(Near(ArcEnds(back[0]), before));
    EXPECT_EQ(static_cast<TArc*>(back[0])->GetFromType(), ttFillCircle);
}

TEST_F(TrimTest, TrimArcByArcAndTheSweepLimit) {
    // Boundary: the right half of the circle of radius 1000 about (0, 1000); it crosses the
    // target's circle at (866, 500) (and at (-866, 500), which it does not reach).
    TVLRBaseItem* target = Arc(1000, 0, 0, 1000, -1000, 0);
    TVLRBaseItem* boundary = Arc(0, 0, 1000, 1000, 0, 2000);
    ASSERT_TRUE(doc.TrimLines(boundary, target, 950, 300));
    const auto arcs = OfKind(itArc);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_TRUE(Near(ArcEnds(arcs[1]), {866, 500, -1000, 0}));

    // A line that misses the circle cuts nothing.
    doc.Clear({cleAll}, false);
    TVLRBaseItem* a = Arc(1000, 0, 0, 1000, -1000, 0);
    TVLRBaseItem* away = Line(2000, -500, 2000, 500);
    EXPECT_FALSE(doc.TrimLines(away, a, 1000, 10));
    EXPECT_EQ(OfKind(itArc).size(), 1u);
}

TEST_F(TrimTest, TrimRefusesWhatHasNoSegment) {
    TVLRBaseItem* line = Line(0, 0, 1000, 0);
    TVLRBaseItem* circle = doc.AddBaseCircle(500, 0, 200);
    EXPECT_FALSE(doc.TrimLines(line, line, 500, 0));
    EXPECT_FALSE(doc.TrimLines(nullptr, line, 500, 0));
    // A circle's points are its box: cutting them would deform it.
    const auto box = Coords(circle);
    EXPECT_FALSE(doc.TrimLines(line, circle, 500, 0));
    EXPECT_EQ(Coords(circle), box);
}

TEST_F(TrimTest, ExtendStraightTargetByKindOfBoundary) {
    struct TCase {
        const char* Name;
        TMaker Boundary;
        std::vector<int64_t> Target; // before
        int64_t ClickX;
        bool Done;
        std::vector<int64_t> After;
    };
    const TCase cases[] = {
        {"line",
         [](auto& d) { return d.AddBaseLine(1000, -100, 1000, 100); },
         {0, 0, 500, 0},
         450,
         true,
         {0, 0, 1000, 0}},
        // The primitive hands the far end back first; the line keeps its direction.
        {"line, reversed target",
         [](auto& d) { return d.AddBaseLine(1000, -100, 1000, 100); },
         {500, 0, 0, 0},
         450,
         true,
         {1000, 0, 0, 0}},
        {"line already reached",
         [](auto& d) { return d.AddBaseLine(300, -100, 300, 100); },
         {0, 0, 500, 0},
         450,
         false,
         {0, 0, 500, 0}},
        {"circle",
         [](auto& d) { return d.AddBaseCircle(2000, 0, 500); },
         {0, 0, 500, 0},
         450,
         true,
         {0, 0, 1500, 0}},
        {"rectangle",
         [](auto& d) { return d.AddBaseRectangle(1000, -100, 200, 200); },
         {0, 0, 500, 0},
         450,
         true,
         {0, 0, 1000, 0}},
        {"ellipse",
         [](auto& d) { return d.AddBaseEllipse(2000, 0, 400, 300); },
         {0, 0, 500, 0},
         450,
         true,
         {0, 0, 1600, 0}},
        {"polygon",
         [](auto& d) {
             const int64_t c[] = {1000, -100, 1200, -100, 1200, 100, 1000, 100};
             return d.AddBasePolygon(c);
         },
         {10, 10, 500, 10},
         450,
         true,
         {10, 10, 1000, 10}},
        {"polyline",
         [](auto& d) {
             const int64_t c[] = {900, -100, 900, 100, 1200, 100};
             return d.AddBasePolyLine(c);
         },
         {10, 10, 500, 10},
         450,
         true,
         {10, 10, 900, 10}},
        // Centre (2000, 0), radius 500: the ray meets the arc's left end region at x = 1500.
        {"arc",
         [](auto& d) { return d.AddBaseArc(2000, -500, 1500, 0, 2000, 500); },
         {0, 0, 500, 0},
         450,
         true,
         {0, 0, 1500, 0}},
        {"arrow line is no boundary of a line",
         [](auto& d) { return d.AddBaseArrowLine(1000, -100, 1000, 100); },
         {0, 0, 500, 0},
         450,
         false,
         {0, 0, 500, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc.Clear({cleAll}, false);
        TVLRBaseItem* target = Line(c.Target[0], c.Target[1], c.Target[2], c.Target[3]);
        TVLRBaseItem* boundary = c.Boundary(doc);
        EXPECT_EQ(doc.ExtendLines(boundary, target, c.ClickX, 0), c.Done);
        EXPECT_TRUE(Near(Coords(target), c.After, 1));
    }
}

TEST_F(TrimTest, ExtendPolyLineMovesOnlyTheNearerEnd) {
    // (The polyline primitive refuses ends at a coordinate below 1: the drawing stays off 0.)
    TVLRBaseItem* poly = Poly({10, 500, 10, 10, 500, 10});
    TVLRBaseItem* wall = Line(1000, -100, 1000, 100);
    ASSERT_TRUE(doc.ExtendLines(wall, poly, 480, 10));
    EXPECT_EQ(Coords(poly), (std::vector<int64_t>{10, 500, 10, 10, 1000, 10}));
    doc.Undo();
    EXPECT_EQ(Coords(poly), (std::vector<int64_t>{10, 500, 10, 10, 500, 10}));
    EXPECT_FALSE(doc.ExtendLines(nullptr, poly, 480, 10));
    EXPECT_FALSE(doc.ExtendLines(poly, poly, 480, 10));
}

TEST_F(TrimTest, ExtendArcTakesTheCandidateThatLengthensItLeast) {
    // A quarter from (1000, 0) to (0, 1000); the wall x = -500 meets the circle at
    // (-500, 866) (a third more) and (-500, -866) (much more).
    auto* arc = static_cast<TArc*>(Arc(1000, 0, 707, 707, 0, 1000));
    arc->SetToType(ttFillCircle);
    TVLRBaseItem* wall = Line(-500, -2000, -500, 2000);
    ASSERT_TRUE(doc.ExtendLines(wall, arc, 50, 990));
    const auto arcs = OfKind(itArc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(Near(ArcEnds(arcs[0]), {1000, 0, -500, 866}));
    EXPECT_EQ(static_cast<TArc*>(arcs[0])->GetToType(), ttFillCircle);
    // A segment met only where the arc would get shorter gives nothing.
    TVLRBaseItem* inner = Poly({500, 0, 500, 1200});
    EXPECT_FALSE(doc.ExtendLines(inner, arcs[0], 990, 50));
}

TEST_F(TrimTest, JoinTwoLinesIsOneUndoStep) {
    TVLRBaseItem* a = Line(0, 0, 500, 0);
    TVLRBaseItem* b = Line(1000, 100, 1000, 600);
    TAct::AddPoint(100, 0); // the click on the first line
    ASSERT_TRUE(doc.JoinLines(a, b, 1000, 500));
    EXPECT_EQ(Coords(a), (std::vector<int64_t>{0, 0, 1000, 0}));
    // Each line keeps its ends in place: the second one's start moves to the crossing.
    EXPECT_EQ(Coords(b), (std::vector<int64_t>{1000, 0, 1000, 600}));
    doc.Undo();
    EXPECT_EQ(Coords(a), (std::vector<int64_t>{0, 0, 500, 0}));
    EXPECT_EQ(Coords(b), (std::vector<int64_t>{1000, 100, 1000, 600}));
}

TEST_F(TrimTest, JoinOnlyStraightItems) {
    TVLRBaseItem* line = Line(0, 0, 500, 0);
    TAct::AddPoint(100, 0);
    const TMaker others[] = {
        [](auto& d) { return d.AddBaseCircle(2000, 500, 300); },
        [](auto& d) { return d.AddBaseEllipse(2000, 500, 300, 200); },
        [](auto& d) { return d.AddBaseRectangle(2000, 100, 300, 200); },
        [](auto& d) { return d.AddBaseArc(2000, 0, 2300, 300, 2000, 600); },
        [](auto& d) {
            const int64_t c[] = {2000, 100, 2300, 400, 2000, 700};
            return d.AddBasePolygon(c);
        },
    };
    for (const TMaker& make : others) {
        TVLRBaseItem* other = make(doc);
        const auto box = Coords(other);
        EXPECT_FALSE(doc.JoinLines(line, other, 2000, 500));
        EXPECT_FALSE(doc.JoinLines(other, line, 2000, 500));
        EXPECT_EQ(Coords(other), box);
        EXPECT_EQ(Coords(line), (std::vector<int64_t>{0, 0, 500, 0}));
    }
}

} // namespace
