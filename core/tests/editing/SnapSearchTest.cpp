// The snap search skips the items that cannot snap near the pointer. These tests hold it to the
// answers of asking every item, the top one first, kind by kind: on a drawing of every kind
// with items across each other, items whose points were changed without their bounds, hidden
// and selected items, over named pointer positions and a sweep of the whole drawing.

#include "EditingFixture.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <array>
#include <cstring>
#include <vector>

using namespace kvt;
using namespace kvt::test;

namespace {

constexpr std::array<TKVTSnap, 8> kAllKinds{snEnd,           snMiddle, snCenter, snTangent,
                                            snPerpendicular, snPoint,  snCross,  snRefSymbol};

// The answer of one search: whether and by which kind it snapped, and the whole reference.
struct TAnswer {
    bool Found = false;
    TKVTSnap Kind = snEnd;
    TKVTRef Ref;
};

bool operator==(const TAnswer& a, const TAnswer& b) {
    const TKVTRef &r = a.Ref, &s = b.Ref;
    return a.Found == b.Found && (!a.Found || a.Kind == b.Kind) && r.bX == s.bX && r.bY == s.bY &&
           r.lbX == s.lbX && r.lbY == s.lbY && r.pX == s.pX && r.pY == s.pY && r.lpX == s.lpX &&
           r.lpY == s.lpY && r.fType == s.fType && r.oType == s.oType && r.draw == s.draw &&
           r.drawed == s.drawed && r.link == s.link;
}

void PrintTo(const TAnswer& a, std::ostream* os) {
    *os << (a.Found ? "kind " + std::to_string(int(a.Kind)) : std::string("none")) << " at ("
        << a.Ref.bX << ", " << a.Ref.bY << ") last (" << a.Ref.lbX << ", " << a.Ref.lbY << ") type "
        << int(a.Ref.fType) << " draw " << a.Ref.draw << " link " << a.Ref.link;
}

class SnapSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        TAct::ClearState();
        TAct::Reset();
        // No crossing pass: the crossing kind is not what these tests are about.
        doc.SetEditingEngine(std::make_unique<TCountingEditingEngine>());
        Draw();
    }
    void TearDown() override { TAct::ClearState(); }

    // About 120 x 90 mm of mixed items, many across each other.
    void Draw() {
        doc.AddBaseLine(10000, 10000, 60000, 40000);
        doc.AddBaseLine(10000, 40000, 60000, 10000); // crosses the first
        doc.AddBaseLine(20000, 50000, 20000, 80000); // upright
        doc.AddBaseLine(5000, 85000, 115000, 85000); // level
        doc.AddBaseArrowLine(70000, 10000, 110000, 30000);
        const int64_t poly[] = {30000, 60000, 45000, 70000, 60000, 55000, 75000, 72000};
        doc.AddBasePolyLine(poly);
        const int64_t gon[] = {80000, 40000, 100000, 45000, 95000, 65000, 78000, 60000};
        doc.AddBasePolygon(gon);
        const int64_t bez[] = {5000, 60000, 15000, 45000, 25000, 75000, 35000, 50000};
        doc.AddBaseBezier(bez);
        doc.AddBaseRectangle(40000, 20000, 30000, 25000); // over both crossing lines
        doc.AddBaseRectangle(85000, 70000, 20000, 10000);
        doc.AddBaseCircle(50000, 30000, 12000); // over the rectangle and the lines
        doc.AddBaseCircle(100000, 20000, 6000);
        doc.AddBaseSector(25000, 25000, 9000, 30, 120);
        doc.AddBaseArc(65000, 65000, 15000, 0, 3.0f);
        doc.AddBaseArc(90000, 50000, 105000, 58000, 112000, 75000);
        doc.AddBaseEllipse(30000, 75000, 12000, 6000);
        doc.AddBaseText(70000, 80000);
        doc.AddBaseParagraph(10000, 20000, 35000, 30000);
        doc.AddBaseLevel(110000, 80000, 4000);
        doc.AddBasePackage(55000, 5000, 10000, 8000);
        doc.AddBasePoint(45000, 45000);
        doc.AddBasePoint(46000, 45500); // beside the first
        doc.AddBaseSymbol(90000, 10000);
        // A dimension of the real kind with its points set one by one, and one of the generic
        // items, whose snap test is the base one.
        TVLRBaseItem* dim = doc.CreateItemOfKind(itDim, false);
        for (int32_t i = 1; i <= dim->NumPoints(); ++i)
            dim->SetBase(i, 60000 + 4000 * i, 88000 - 1000 * i);
        doc.AddBaseDim(3000, 3000, 9000, 3000, 6000, 1000);

        // Changed after their bounds were worked out: the snap test reads the new points, or
        // (a circle) the centre and radius cached when its bounds were.
        TVLRBaseItem* movedLine = doc.AddBaseLine(5000, 5000, 8000, 8000);
        movedLine->SetBase(2, 95000, 88000);
        TVLRBaseItem* movedPoly = doc.AddBasePolyLine(std::vector<int64_t>{1000, 1000, 2000, 1000});
        movedPoly->SetBase(1, 115000, 5000);
        TVLRBaseItem* movedRect = doc.AddBaseRectangle(2000, 88000, 2000, 1000);
        movedRect->SetBase(2, 16000, 70000);
        movedCircle = doc.AddBaseCircle(75000, 40000, 5000);
        movedCircle->SetBase(1, 1000, 1000);
        movedCircle->SetBase(2, 3000, 3000);

        // Left out of every search: hidden, and (when asked) selected.
        TVLRBaseItem* hidden = doc.AddBaseLine(30000, 30000, 40000, 35000);
        TKVLayerOpts o = hidden->Options();
        o.Exclude(lopVisible);
        hidden->SetOptions(o);
        selected = doc.AddBaseLine(15000, 35000, 45000, 35000);
        doc.AddToSelection(selected, false);
    }

    // Every eligible item asked, the top one first, kind after kind.
    TAnswer AskEveryItem(int64_t x, int64_t y, int32_t gap, std::span<const TKVTSnap> aKinds,
                         const TKVTRef& aStart, bool aExclude) {
        TAnswer a{false, snEnd, aStart};
        for (TKVTSnap kind : aKinds) {
            if (kind == snCross) {
                a.Found = doc.SearchPoint(x, y, gap, kind, a.Ref, aExclude);
            } else {
                for (int32_t i = doc.GetItemsCount(); i >= 1 && !a.Found; --i) {
                    TVLRBaseItem* it = doc.GetItem(i);
                    if (aExclude && it->State() == isSelected) continue;
                    a.Found = doc.ItemEligible(it) && it->CheckPoint(x, y, gap, kind, a.Ref);
                }
            }
            if (a.Found) {
                a.Kind = kind;
                break;
            }
        }
        return a;
    }

    TAnswer SearchSnap(int64_t x, int64_t y, int32_t gap, std::span<const TKVTSnap> aKinds,
                       const TKVTRef& aStart, bool aExclude) {
        TAnswer a{false, snEnd, aStart};
        a.Found = doc.SearchSnap(x, y, gap, aKinds, a.Ref, aExclude, a.Kind);
        return a;
    }

    // Kind by kind through SearchPoint, as a caller without SearchSnap asks.
    TAnswer SearchEachKind(int64_t x, int64_t y, int32_t gap, std::span<const TKVTSnap> aKinds,
                           const TKVTRef& aStart, bool aExclude) {
        TAnswer a{false, snEnd, aStart};
        for (TKVTSnap kind : aKinds)
            if (doc.SearchPoint(x, y, gap, kind, a.Ref, aExclude)) {
                a.Found = true;
                a.Kind = kind;
                break;
            }
        return a;
    }

    // The three searches agree at (x, y) with the given start reference and options.
    void ExpectSame(int64_t x, int64_t y, int32_t gap, std::span<const TKVTSnap> aKinds,
                    const TKVTRef& aStart, bool aExclude) {
        const TAnswer want = AskEveryItem(x, y, gap, aKinds, aStart, aExclude);
        EXPECT_EQ(SearchSnap(x, y, gap, aKinds, aStart, aExclude), want)
            << "SearchSnap at " << x << ", " << y << " gap " << gap;
        EXPECT_EQ(SearchEachKind(x, y, gap, aKinds, aStart, aExclude), want)
            << "SearchPoint at " << x << ", " << y << " gap " << gap;
        if (want.Found) ++Snapped[want.Kind];
    }

    static TKVTRef NoLastPoint() {
        TKVTRef r;
        r.Reset(true);
        return r;
    }
    static TKVTRef LastPoint(int64_t x, int64_t y) {
        TKVTRef r = NoLastPoint();
        r.lbX = x;
        r.lbY = y;
        return r;
    }

    TItemsTestLabel doc;
    TVLRBaseItem* movedCircle = nullptr;
    TVLRBaseItem* selected = nullptr;
    std::array<int, 16> Snapped{};
};

TEST_F(SnapSearchTest, NamedPositionsAnswerAsAskingEveryItem) {
    struct TCase {
        const char* Name;
        int64_t X, Y;
        int32_t Gap;
        TKVTRef Start;
    };
    const TCase cases[] = {
        {"end of the first line", 10300, 9800, 500, NoLastPoint()},
        {"where the lines cross", 35000, 25000, 800, NoLastPoint()},
        {"middle of the upright line", 20200, 65100, 500, NoLastPoint()},
        {"arrow line's end", 110000, 30000, 0, NoLastPoint()},
        {"polyline's bend", 45400, 70300, 500, NoLastPoint()},
        {"polygon's closing side", 79000, 50000, 1500, LastPoint(60000, 50000)},
        {"bezier's end", 35000, 50000, 200, NoLastPoint()},
        {"rectangle's corner under the circle", 40000, 20000, 300, NoLastPoint()},
        {"foot on the rectangle from outside", 55000, 45200, 400, LastPoint(55000, 70000)},
        {"circle's centre", 50100, 29900, 300, NoLastPoint()},
        {"on the circle", 62000, 30000, 300, NoLastPoint()},
        {"tangent from a last point", 50000, 18200, 1500, LastPoint(50000, 5000)},
        {"sector's centre", 25000, 25000, 100, NoLastPoint()},
        {"arc's end", 80000, 65000, 300, NoLastPoint()},
        {"on the three-point arc", 105000, 58000, 600, LastPoint(115000, 40000)},
        {"ellipse's centre", 30000, 75000, 100, NoLastPoint()},
        {"two points side by side", 45500, 45200, 700, NoLastPoint()},
        {"dimension's line end", 80000, 83000, 500, NoLastPoint()},
        {"the origin", 200, -300, 500, NoLastPoint()},
        {"line moved without its bounds", 95000, 88000, 300, NoLastPoint()},
        {"its old end", 8000, 8000, 300, NoLastPoint()},
        {"polyline moved without its bounds", 115000, 5000, 300, NoLastPoint()},
        {"rectangle moved without its bounds", 16000, 70000, 300, NoLastPoint()},
        {"circle's cached centre", 75000, 40000, 300, NoLastPoint()},
        {"circle's new points", 2000, 2000, 300, NoLastPoint()},
        {"hidden line", 30000, 30000, 300, NoLastPoint()},
        {"selected line's end", 15000, 35000, 300, NoLastPoint()},
        {"nothing near", 118000, 48000, 500, LastPoint(0, 0)},
        {"tolerance 0 on a point", 45000, 45000, 0, NoLastPoint()},
        {"negative tolerance", 45000, 45000, -5, NoLastPoint()},
        {"far outside any drawing", int64_t{1} << 62, -(int64_t{1} << 62), 500, NoLastPoint()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const bool exclude : {false, true}) {
            ExpectSame(c.X, c.Y, c.Gap, kAllKinds, c.Start, exclude);
            // Each kind alone, so that a kind asked late is not hidden by an earlier one.
            for (TKVTSnap kind : kAllKinds)
                ExpectSame(c.X, c.Y, c.Gap, std::span<const TKVTSnap>(&kind, 1), c.Start, exclude);
        }
    }
}

TEST_F(SnapSearchTest, SweepOfTheDrawingAnswersAsAskingEveryItem) {
    // A pointer every 0.7 mm over the drawing and a little beyond, three tolerances, with and
    // without a last point, with and without the selection left out.
    const std::pair<int32_t, TKVTRef> setups[] = {
        {300, NoLastPoint()},
        {1200, LastPoint(60000, 45000)},
        {2500, LastPoint(5000, 90000)},
    };
    for (const auto& [gap, start] : setups)
        for (int64_t y = -2000; y <= 92000; y += 700)
            for (int64_t x = -2000; x <= 122000; x += 700)
                ExpectSame(x, y, gap, kAllKinds, start, (x / 700) % 2 == 0);
    // The sweep reached every kind the drawing offers, so no comparison above was vacuous.
    for (TKVTSnap kind : {snEnd, snMiddle, snCenter, snTangent, snPerpendicular, snPoint})
        EXPECT_GT(Snapped[kind], 0) << "kind " << int(kind);
}

TEST_F(SnapSearchTest, ItemChangedBetweenSearchesIsFoundAtItsNewPlace) {
    // Nothing of one search is kept for the next, whichever way the next one asks: the moved
    // item snaps where it now is.
    const TKVTRef start = NoLastPoint();
    TVLRBaseItem* line = doc.AddBaseLine(2000, 2000, 3000, 3000);
    EXPECT_FALSE(SearchSnap(118000, 2000, 300, kAllKinds, start, false).Found);
    line->SetBase(1, 118000, 2000);
    TKVTRef ref = start;
    EXPECT_TRUE(doc.SearchPoint(118000, 2000, 300, snEnd, ref, false));
    const TAnswer a = SearchSnap(118000, 2000, 300, kAllKinds, start, false);
    ASSERT_TRUE(a.Found);
    EXPECT_EQ(a.Kind, snEnd);
    EXPECT_EQ(a.Ref.bX, 118000);
    EXPECT_EQ(a.Ref.bY, 2000);
}

} // namespace
