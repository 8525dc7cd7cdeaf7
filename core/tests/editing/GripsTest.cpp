// The grips of the selection, the reference handles and the alignment guides, on the generic
// items and on the real kinds.

#include "EditingFixture.h"
#include "core/document/items/EditingKinds.h"
#include "core/document/items/Layer.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <algorithm>

using namespace kvt;
using namespace kvt::test;

namespace {

std::vector<TKVTSelType> Types(const TVLRBaseLabel& d) {
    std::vector<TKVTSelType> out;
    for (int32_t i = 1; i <= d.SelPointCount(); ++i)
        out.push_back(d.GetSelPoint(i).SelType);
    return out;
}

std::vector<int16_t> Positions(const TVLRBaseLabel& d) {
    std::vector<int16_t> out;
    for (int32_t i = 1; i <= d.SelPointCount(); ++i)
        out.push_back(d.GetSelPoint(i).Pos);
    return out;
}

TEST_F(EditingTest, GripsByKindAndSelectionSize) {
    struct TCase {
        const char* Name;
        TKVTItemType Type;
        std::vector<int64_t> Coords;
        std::vector<TKVTSelType> Single;
        std::vector<int16_t> Pos;
    };
    const TCase cases[] = {
        {"line", itLine, {0, 0, 10, 10}, {stSizePoint, stSizePoint}, {1, 2}},
        {"poly",
         itPolyLine,
         {0, 0, 10, 10, 20, 0},
         {stPolyPoint, stPolyPoint, stPolyPoint},
         {1, 2, 3}},
        {"circle", itCircle, {0, 0, 10, 10}, {stCenterCircle, stRadio}, {1, 2}},
        {"sector", itSector, {0, 0, 10, 10}, {stCenterCircle, stRadio}, {1, 2}},
        {"ellipse", itEllipse, {0, 0, 10, 20}, {stCenter, stRadioX, stRadioY}, {1, 2, 2}},
        {"dim", itDim, {0, 0, 10, 0, 0, 0, 0, 0, 1, 2, 3, 4}, {stSizePoint, stSizePoint}, {1, 2}},
        {"point", itPoint, {5, 5}, {stPoint}, {1}},
        {"qr", itQRCode, {0, 0, 10, 10}, {stRect, stAlign}, {1, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc.Clear({cleAll}, false);
        TVLRBaseItem* it = doc.Make(c.Type, c.Coords);
        doc.SetSelection(it, isSelected);
        EXPECT_EQ(Types(doc), c.Single);
        EXPECT_EQ(Positions(doc), c.Pos);
    }
}

TEST_F(EditingTest, DimensionGripsSitOnItsFifthAndSixthPoints) {
    TVLRBaseItem* dim = doc.Make(itDim, {0, 0, 0, 0, 0, 0, 0, 0, 5000, 6000, 7000, 8000});
    doc.SetSelection(dim, isSelected);
    ASSERT_EQ(doc.SelPointCount(), 2);
    EXPECT_FLOAT_EQ(doc.GetSelPoint(1).X1, dim->GetPointX(5));
    EXPECT_FLOAT_EQ(doc.GetSelPoint(2).Y1, dim->GetPointY(6));
}

TEST_F(EditingTest, RectangleGripsSingleAndMultiple) {
    TVLRBaseItem* a = doc.Add(itRectangle, {0, 0, 10000, 20000});
    TVLRBaseItem* b = doc.Add(itRectangle, {30000, 0, 40000, 20000});
    doc.SetSelection(a, isSelected);
    const std::vector<TKVTSelType> nine = {stSizeRectNW, stSizeRectN,  stSizeRectNE,
                                           stSizeRectW,  stSizeRectE,  stSizeRectSW,
                                           stSizeRectS,  stSizeRectSE, stRect};
    EXPECT_EQ(Types(doc), nine);
    const auto frame = doc.GetSelPoint(9);
    EXPECT_FLOAT_EQ(frame.X2, a->GetPointX(2));
    EXPECT_FLOAT_EQ(frame.Y2, a->GetPointY(2));
    // N sits mid-way along the top.
    EXPECT_FLOAT_EQ(doc.GetSelPoint(2).X1,
                    a->GetPointX(1) + (a->GetPointX(2) - a->GetPointX(1)) / 2);

    doc.AddToSelection(b, false);
    doc.FillSelPoints();
    EXPECT_EQ(Types(doc), std::vector<TKVTSelType>(8, stFixedRect));
    doc.ClearSelection(false);
    EXPECT_EQ(doc.SelPointCount(), 0);
}

TEST_F(EditingTest, RealBezierAndRectangleGrips) {
    TItemsTestLabel real;
    InstallEditingEngine(real);
    TVLRBaseItem* bez =
        real.AddBaseBezier(std::vector<int64_t>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
    ASSERT_EQ(bez->NumPoints(), 7);
    real.SetSelection(bez, isSelected);
    EXPECT_EQ(Types(real), (std::vector<TKVTSelType>{stBezier, stBezierCtrl, stBezierCtrl, stBezier,
                                                     stBezierCtrl, stBezierCtrl, stBezier}));
    TVLRBaseItem* rect = real.AddBaseRectangle(0, 0, 1000, 1000);
    real.SetSelection(rect, isSelected);
    EXPECT_EQ(real.SelPointCount(), 9);
    EXPECT_EQ(real.GetSelPoint(9).SelType, stRect);
}

TEST_F(EditingTest, TextHasTwoHandlesAndMultipleUsesMarkers) {
    TVLRBaseItem* text = doc.Add(itText, {0, 0});
    doc.SetSelection(text, isSelected);
    EXPECT_EQ(Types(doc), (std::vector<TKVTSelType>{stRect, stAlign}));
    TVLRBaseItem* line = doc.Add(itLine, {0, 0, 10, 10});
    doc.AddToSelection(line, false);
    doc.FillSelPoints();
    EXPECT_EQ(Types(doc),
              (std::vector<TKVTSelType>{stFixedPoint, stAlign, stFixedPoint, stFixedPoint}));
}

TEST_F(EditingTest, ReferenceHandles) {
    TVLRBaseItem* line = doc.Add(itLine, {0, 0, 10000, 0});
    TVLRBaseItem* arc = doc.Add(itArc, {0, 0, 10, 10, 20, 0});
    doc.AddToSelection(line, false);
    doc.AddToSelection(arc, false);
    doc.FillRefPoints();
    ASSERT_EQ(doc.SelPointCount(), 1); // the arc offers none
    EXPECT_EQ(doc.GetSelPoint(1).SelType, stRefLine);
    EXPECT_FLOAT_EQ(doc.GetSelPoint(1).X2, line->GetPointX(2));
}

// Guides: at most four, only from shown items (selectable or not), drawn back to the nearer
// aligned point.
TEST_F(EditingTest, AlignmentGuides) {
    TVLRBaseItem* moved = doc.Add(itPoint, {100, 100});
    TVLRBaseItem* far = doc.Add(itPoint, {100, 900});
    TVLRBaseItem* near = doc.Add(itPoint, {100, 300});
    doc.SetSelection(moved, isSelected);
    doc.FillRefLines();
    ASSERT_EQ(doc.NumRefLines(), 2);
    // The first guide went to the far point, then was drawn back to the nearer one.
    EXPECT_EQ(doc.GetRefLine(1).bY2, 300);
    EXPECT_EQ(doc.GetRefLine(2).bY2, 300);

    TKVLayerOpts opts = near->Options();
    opts.Exclude(lopSelectable);
    near->SetOptions(opts);
    doc.FillRefLines();
    EXPECT_EQ(doc.NumRefLines(), 2);
    opts.Exclude(lopVisible);
    near->SetOptions(opts);
    doc.FillRefLines();
    EXPECT_EQ(doc.NumRefLines(), 1);
    (void)far;

    for (int i = 0; i < 6; ++i)
        doc.Add(itPoint, {100, 1000 + i});
    doc.FillRefLines();
    EXPECT_EQ(doc.NumRefLines(), 4);
    doc.AddToSelection(far, false);
    doc.FillRefLines();
    EXPECT_EQ(doc.NumRefLines(), 0);
}

} // namespace

TEST(EditingRealKinds, ConnectorRouteAndArcGripsComeFromTheKinds) {
    TItemsTestLabel real;
    InstallEditingEngine(real);
    TVLRBaseItem* from = real.AddBaseFlow(0, 0, 20000, 10000, ftProcess);
    TVLRBaseItem* to = real.AddBaseFlow(60000, 40000, 20000, 10000, ftProcess);
    auto* link = dynamic_cast<IVLRLinkRoute*>(real.AddBasePolyLink(
        from->InID(), to->InID(), 2, 4, ltPolyline,
        std::vector<int64_t>{20000, 5000, 40000, 5000, 40000, 45000, 60000, 45000}));
    ASSERT_NE(link, nullptr);
    real.SetSelection(dynamic_cast<TVLRBaseItem*>(link), isSelected);
    const auto routeGrips = Types(real);
    EXPECT_EQ(std::count(routeGrips.begin(), routeGrips.end(), stPolyPoint),
              link->GetNumLinkPoints());
    EXPECT_GT(link->GetNumLinkPoints(), 0);

    TVLRBaseItem* arc = real.AddBaseArc(0, -10000, 10000, 0, 0, 10000);
    real.SetSelection(arc, isSelected);
    EXPECT_EQ(Types(real), (std::vector<TKVTSelType>{stArc, stArc, stArc}));

}
