// Dimension placement from the style at the drawing scale, the recalculation after style
// edits, and the segment lookup of lines, polylines and polygons.

#include "TrimFixture.h"
#include "core/document/items/DimStyle.h"
#include "core/document/settings/Measure.h"

#include <array>

using namespace kvt;
using namespace kvt::test;

namespace {

class DimPlacementTest : public TrimTest {
protected:
    TDim* Dim(TKVDimType aType, std::initializer_list<int64_t> aCoords) {
        auto* dim = doc.NewItem<TDim>(aType, false);
        dim->SetCoords(aCoords);
        return dim;
    }
};

TEST_F(DimPlacementTest, LinearPointsFromTheActiveStyle) {
    struct TCase {
        const char* Name;
        int64_t Scale;
        std::array<int64_t, 6> In; // P1, P2, P
        TKVDimType Type;
        std::array<int64_t, 12> Out;
    };
    // Default style: no break, extension gap 1500, extension size 5000.
    const TCase cases[] = {
        {"horizontal",
         1,
         {0, 0, 10000, 0, 5000, -3000},
         dmtHorz,
         {0, 0, 10000, 0, 0, -3500, 10000, -3500, 0, -5000, 10000, -5000}},
        {"vertical",
         1,
         {0, 0, 0, 10000, 3000, 5000},
         dmtVert,
         {0, 0, 0, 10000, 3500, 0, 3500, 10000, 5000, 0, 5000, 10000}},
        {"scale 10",
         10,
         {0, 0, 10000, 0, 5000, 3000},
         dmtHorz,
         {0, 0, 10000, 0, 0, 35000, 10000, 35000, 0, 50000, 10000, 50000}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc.SetEditorMode(emDrawing);
        doc.Measure()->SetDrawScale(c.Scale);
        TKVDimType type = dmtAngle;
        std::array<int64_t, 12> out{};
        doc.CalcDimPoints(c.In[0], c.In[1], c.In[2], c.In[3], c.In[4], c.In[5], type, out);
        EXPECT_EQ(type, c.Type);
        EXPECT_EQ(out, c.Out);
    }
    TKVDimType type = dmtHorz;
    std::array<int64_t, 12> out{};
    doc.CalcDimPoints(7, 7, 7, 7, 100, 100, type, out); // X1 = X2 is tested first
    EXPECT_EQ(type, dmtVert);
    doc.CalcDimPoints(0, 0, 100, 50, 0, 100, type, out);
    EXPECT_EQ(type, dmtAligned);
}

TEST_F(DimPlacementTest, AsignDimPositionByKind) {
    struct TCase {
        const char* Name;
        TKVDimType Type;
        std::vector<int64_t> In;
        std::vector<int64_t> Out;
    };
    const TCase cases[] = {
        {"linear",
         dmtHorz,
         {0, 0, 10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5000, 3000},
         {0, 0, 10000, 0, 0, 0, 10000, 0, 0, 3500, 10000, 3500, 0, 5000, 10000, 5000}},
        {"radial 1",
         dmtRadial1,
         {0, 0, 3000, 4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9},
         {0, 0, 3000, 4000, 0, 0, 3000, 4000, 0, 0, 3000, 4000, 0, 0, 3000, 4000}},
        // Pointing left: B lies 2E to the left of A.
        {"radial 2 leftwards",
         dmtRadial2,
         {0, 0, -1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9},
         {0, 0, -1000, 0, -6000, 0, -16000, 0, -6000, 0, -16000, 0, -6000, 0, -16000, 0}},
        {"radial 2 rightwards",
         dmtDiameter2,
         {0, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9},
         {0, 0, 1000, 0, 6000, 0, 16000, 0, 6000, 0, 16000, 0, 6000, 0, 16000, 0}},
        {"angle",
         dmtAngle,
         {0, 0, 1000, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 0, 500, 500},
         {0, 0, 1000, 0, 0, 0, 0, 1000, 707, 0, 0, 707, 500, 500, 500, 500}},
        // Parallel legs do not cross: the points stay.
        {"angle, parallel legs",
         dmtAngle,
         {0, 0, 1000, 0, 0, 50, 1000, 50, 1, 2, 3, 4, 5, 6, 7, 8},
         {0, 0, 1000, 0, 0, 50, 1000, 50, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDim* dim = Dim(c.Type, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        std::vector<TKVTPto> pts;
        for (size_t i = 0; i + 1 < c.In.size(); i += 2)
            pts.push_back(TKVTPto{c.In[i], c.In[i + 1]});
        dim->AssignPoints(pts);
        const int32_t undo = doc.UndoCount();
        doc.AsignDimPosition(dim, true);
        EXPECT_EQ(Coords(dim), c.Out);
        EXPECT_EQ(doc.UndoCount(), undo);
    }
}

TEST_F(DimPlacementTest, CalcDimValuesRecomputesOnlyChangedStyles) {
    TVLRDimStyle* second = TVLRDimStyle::Create(&doc, true);
    TDim* onFirst = Dim(dmtHorz, {0, 0, 10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3000});
    TDim* onSecond = Dim(dmtHorz, {0, 0, 10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3000});
    onSecond->SetDimStyle(second);
    doc.ResetDimStyles();
    int first = 0, other = 0;
    onFirst->OnCalcValues = [&](int16_t) { ++first; };
    onSecond->OnCalcValues = [&](int16_t) {
        ++other;
        doc.AsignDimPosition(onSecond, false);
    };
    second->SetExtSize(8.0f);
    doc.CalcDimValues();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(onSecond->GetPoint(7).bX, 0);
    EXPECT_EQ(onSecond->GetPoint(7).bY, 8000);
    EXPECT_FALSE(second->Changed());
    doc.CalcDimValues();
    EXPECT_EQ(other, 1);
}

TEST_F(DimPlacementTest, SegmentLookup) {
    struct TCase {
        const char* Name;
        TVLRBaseItem* Item;
        int64_t X, Y;
        bool Found;
        int32_t Index;
        std::array<int64_t, 4> Seg;
    };
    TVLRBaseItem* square = Polygon({0, 0, 1000, 0, 1000, 1000, 0, 1000});
    TVLRBaseItem* zig = Poly({0, 0, 1000, 0, 1000, 1000});
    const TCase cases[] = {
        {"polygon closing side", square, -10, 500, true, 4, {0, 1000, 0, 0}},
        {"polyline", zig, 1010, 600, true, 2, {1000, 0, 1000, 1000}},
        // Equally near both segments: the lower index.
        {"tie", zig, 1100, -100, true, 1, {0, 0, 1000, 0}},
        {"line", Line(5, 6, 7, 8), 0, 0, true, 1, {5, 6, 7, 8}},
        {"rectangle", doc.AddBaseRectangle(0, 0, 10, 10), 0, 0, false, -1, {}},
        {"arc", Arc(1000, 0, 0, 1000, -1000, 0), 0, 0, false, -1, {}},
        {"dimension",
         Dim(dmtHorz, {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         0,
         0,
         false,
         -1,
         {}},
        {"nothing", nullptr, 0, 0, false, -1, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int32_t index = 99;
        std::array<int64_t, 4> seg{};
        EXPECT_EQ(
            doc.GetItemLineSegmentIndex(c.Item, c.X, c.Y, index, seg[0], seg[1], seg[2], seg[3]),
            c.Found);
        EXPECT_EQ(index, c.Index);
        if (c.Found) {
            EXPECT_EQ(seg, c.Seg);
        }
        std::array<int64_t, 4> plain{};
        EXPECT_EQ(doc.GetItemLineSegment(c.Item, c.X, c.Y, plain[0], plain[1], plain[2], plain[3]),
                  c.Found);
    }
}

} // namespace
