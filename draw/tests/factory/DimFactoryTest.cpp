#include "core/document/items/DimStyle.h"
#include "core/editing/EditingEngine.h"
#include "core/items/Dim.h"
#include "draw/tests/factory/FactoryFixture.h"

#include <gtest/gtest.h>
#include <numbers>

namespace kvt::test {

namespace {

class DimFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { InstallEditingEngine(doc); }

    TPoints Points(TVLRBaseItem* aItem, size_t aFrom, size_t aTo) {
        const auto all = CoordsOf(*aItem);
        return TPoints(all.begin() + static_cast<ptrdiff_t>(aFrom - 1),
                       all.begin() + static_cast<ptrdiff_t>(aTo));
    }
    TKVDimType Type(TVLRBaseItem* aItem) { return dynamic_cast<TVLRBaseDim&>(*aItem).DimType(); }

    TFactoryLabel doc;
};

} // namespace

TEST_F(DimFactoryTest, LinearDimensionsTakeTheirTypeFromTheMeasuredPoints) {
    struct TCase {
        int64_t X1, Y1, X2, Y2;
        TKVDimType Type;
    };
    for (const TCase& c :
         {TCase{1000, 0, 1000, 30000, dmtVert}, TCase{0, 5000, 30000, 5000, dmtHorz},
          TCase{0, 0, 30000, 10000, dmtAligned}}) {
        TVLRBaseItem* dim = F::AddBaseDim(doc, c.X1, c.Y1, c.X2, c.Y2, 50000, 50000);
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(Type(dim), c.Type);
        EXPECT_EQ(Points(dim, 1, 2), (TPoints{{c.X1, c.Y1}, {c.X2, c.Y2}}));
        // Points 3 to 8 are the document's placement.
        TKVDimType type = dmtHorz;
        std::array<int64_t, 12> q{};
        doc.CalcDimPoints(c.X1, c.Y1, c.X2, c.Y2, 50000, 50000, type, q);
        EXPECT_EQ(Points(dim, 3, 3), (TPoints{{q[0], q[1]}}));
        EXPECT_EQ(Points(dim, 8, 8), (TPoints{{q[10], q[11]}}));
    }
    // Display twin, in centimetres.
    doc.SetUnits(unCM);
    EXPECT_EQ(Points(F::AddDim(doc, 0, 0, 3, 0, 1, 2), 1, 2), (TPoints{{0, 0}, {30000, 0}}));
}

TEST_F(DimFactoryTest, AngularDimensionsFollowThePointOnTheArc) {
    struct TCase {
        const char* Name;
        int64_t X5, Y5;
        TPoints P5to7;
    };
    const TCase cases[] = {
        {"first quadrant", 5000, 5000, {{7071, 0}, {0, 7071}, {5000, 5000}}},
        {"third quadrant", -5000, -5000, {{-7071, 0}, {0, -7071}, {-5000, -5000}}},
        {"P5 at the centre", 0, 0, {{1, 0}, {0, 1}, {1, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVLRBaseItem* dim = F::AddBaseDimAngle(doc, 0, 0, 10000, 0, 0, 0, 0, 10000, c.X5, c.Y5);
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(Type(dim), dmtAngle);
        EXPECT_EQ(Points(dim, 1, 4), (TPoints{{0, 0}, {10000, 0}, {0, 0}, {0, 10000}}));
        EXPECT_EQ(Points(dim, 5, 7), c.P5to7);
        EXPECT_EQ(Points(dim, 8, 8), (TPoints{{c.X5, c.Y5}}));
    }
}

TEST_F(DimFactoryTest, ParallelOrDegenerateLinesGiveNoAngularDimension) {
    EXPECT_EQ(F::AddBaseDimAngle(doc, 0, 0, 10000, 0, 0, 5000, 10000, 5000, 1, 1), nullptr);
    EXPECT_EQ(F::AddBaseDimAngle(doc, 0, 0, 0, 0, 0, 5000, 10000, 5000, 1, 1), nullptr);
    EXPECT_EQ(F::AddDimAngle(doc, 0, 0, 1, 1, 5, 5, 6, 6, 1, 0), nullptr);
    EXPECT_EQ(doc.ItemsCount(), 0);
}

TEST_F(DimFactoryTest, RadialAndDiameterLeaders) {
    doc.GetActiveDimStyle()->SetExtSize(2.0f);
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(1000);
    const float pi = std::numbers::pi_v<float>;
    // Radial1 towards π: the leader goes left by ExtSize x 2000.
    TVLRBaseItem* r1 = F::AddBaseDimRadial1(doc, 100000, 100000, 20000, pi);
    EXPECT_EQ(Type(r1), dmtRadial1);
    EXPECT_EQ(Points(r1, 1, 8), (TPoints{{100000, 100000},
                                         {80000, 100000},
                                         {80000, 100000},
                                         {76000, 100000},
                                         {100000, 100000},
                                         {80000, 100000},
                                         {80000, 100000},
                                         {76000, 100000}}));
    // Radial2 at 0 with a drawing scale of 1000: g = 2000 beyond P, T 2g beside Q.
    TVLRBaseItem* r2 = F::AddBaseDimRadial2(doc, 100000, 100000, 20000, 0.0f);
    EXPECT_EQ(Type(r2), dmtRadial2);
    EXPECT_EQ(Points(r2, 1, 4),
              (TPoints{{100000, 100000}, {120000, 100000}, {122000, 100000}, {126000, 100000}}));
    TVLRBaseItem* d2 = F::AddBaseDimDiameter2(doc, 100000, 100000, 20000, 0.0f);
    EXPECT_EQ(Type(d2), dmtDiameter2);
    EXPECT_EQ(Points(d2, 1, 8), Points(r2, 1, 8));
    TVLRBaseItem* d1 = F::AddBaseDimDiameter1(doc, 100000, 100000, 20000, 0.0f);
    EXPECT_EQ(Type(d1), dmtDiameter1);
    EXPECT_EQ(Points(d1, 1, 4),
              (TPoints{{120000, 100000}, {80000, 100000}, {120000, 100000}, {124000, 100000}}));
    // A radius of 0 puts P on the centre.
    EXPECT_EQ(Points(F::AddBaseDimRadial1(doc, 5000, 5000, 0, 1.0f), 2, 2),
              (TPoints{{5000, 5000}}));
}

TEST_F(DimFactoryTest, DimensionsTakeTheLayersColourAndPen) {
    doc.GetActiveLayer()->SetColor(0xFF00AA00u);
    doc.GetActiveLayer()->SetPenWidth(0.35f);
    TVLRBaseItem* dim = F::AddDimRadial1(doc, 10, 10, 5, 0.0f);
    EXPECT_EQ(dim->Color(), 0xFF00AA00u);
    EXPECT_EQ(dim->PenWidth(), 0.35f);
    EXPECT_EQ(Points(dim, 1, 2), (TPoints{{10000, 10000}, {15000, 10000}}));
}

} // namespace kvt::test
