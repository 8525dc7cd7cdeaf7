// Drags of the grips that only real kinds have: an arc's three points, a connector's route
// points (its polyline points and the curve point of an arc connector) and the display-width
// handle of a single-line text bound to a merge record.

#include "EditingFixture.h"
#include "core/document/commands/Cmd.h"
#include "core/document/items/EditingKinds.h"
#include "core/document/items/KindServices.h"
#include "core/document/merge/Data.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Format.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <cmath>
#include <memory>

using namespace kvt;
using namespace kvt::test;

namespace {

using TXY = std::pair<int64_t, int64_t>;

TXY XY(const TKVTPto& p) {
    return {p.bX, p.bY};
}

// The real kinds' document with the editing engine and a recording editor.
class RealKindDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        TAct::ClearState();
        TAct::Reset();
        // The crossing pass is counted, not run: these tests are about the drags.
        doc.SetEditingEngine(std::make_unique<TCountingEditingEngine>());
        editor.Watch(&doc);
    }
    void TearDown() override { TAct::ClearState(); }

    // The grips of that type.
    std::vector<TVLRBaseLabel::TKVSelectionValue> Grips(TKVTSelType aType) const {
        std::vector<TVLRBaseLabel::TKVSelectionValue> out;
        for (int32_t i = 1; i <= doc.SelPointCount(); ++i)
            if (doc.GetSelPoint(i).SelType == aType) out.push_back(doc.GetSelPoint(i));
        return out;
    }

    TItemsTestLabel doc;
    TRecordingObserver editor{duEditor};
};

// Each of the arc's three points follows the pointer (or the grid point when the grid
// applies); the arc is drawn through the moved point and its grips follow.
TEST_F(RealKindDragTest, ArcPointsFollowThePointer) {
    struct TCase {
        int16_t Pos;
        TXY To;
        bool Grid;
    };
    const TCase cases[] = {
        {2, {10000, 20000}, false}, // the middle point to the other side of the circle
        {1, {10000, 20000}, false},
        {3, {27071, 27071}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Pos);
        doc.Clear({cleItems, cleSelection, cleUndoRedo}, false);
        TAct::ClearState();
        TVLRBaseItem* arc = doc.AddBaseArc(20000, 10000, 30000, 20000, 20000, 30000);
        auto* geometry = dynamic_cast<IVLRArcGeometry*>(arc);
        ASSERT_NE(geometry, nullptr);
        doc.SetSelection(arc, isSelected);
        TAct::SetMove(mtArc, c.Pos);
        editor.Reset();
        if (c.Grid)
            doc.MoveEditor(1, 1, c.To.first, c.To.second, false, false);
        else
            doc.MoveEditor(c.To.first, c.To.second, -1, -1, false, false);
        EXPECT_EQ(XY(geometry->GetPto(c.Pos)), c.To);
        EXPECT_TRUE(arc->Pick(c.To.first, c.To.second, 50, false));
        ASSERT_FALSE(editor.Changes().empty());
        EXPECT_EQ(editor.Changes().back(), chPropItem);
        // The grip of that point stands on it.
        const auto grips = Grips(stArc);
        ASSERT_EQ(grips.size(), 3u);
        const auto& g = grips[static_cast<size_t>(c.Pos - 1)];
        EXPECT_EQ(g.Pos, c.Pos);
        EXPECT_NEAR(g.X1, geometry->GetPto(c.Pos).GetX(doc.Units()), 1e-3);
        EXPECT_NEAR(g.Y1, geometry->GetPto(c.Pos).GetY(doc.Units()), 1e-3);

        doc.UpEditor(c.To.first, c.To.second);
        EXPECT_EQ(TAct::fCurAction, eaSelection);
    }
}

// A connector's polyline point follows the pointer as one undo step each drag, beyond 2^31
// too (a drawing past 2147 m): undo and redo give the exact 64-bit values back.
TEST_F(RealKindDragTest, ConnectorRoutePointsKeepEveryCoordinateThroughUndo) {
    TVLRBaseItem* from = doc.AddBaseFlow(0, 0, 20000, 10000, ftProcess);
    TVLRBaseItem* to = doc.AddBaseFlow(60000, 40000, 20000, 10000, ftProcess);
    TVLRBaseItem* item = doc.AddBasePolyLink(
        from->InID(), to->InID(), 2, 4, ltPolyline,
        std::vector<int64_t>{20000, 5000, 40000, 5000, 40000, 45000, 60000, 45000});
    auto* link = dynamic_cast<IVLRConnectorUndo*>(item);
    ASSERT_NE(link, nullptr);
    doc.Clear({cleUndoRedo}, false);
    doc.SetSelection(item, isSelected);

    const int64_t far = (int64_t{1} << 32) + 12345; // beyond Int32
    const TXY start2 = XY(link->GetLinkPoint(2));
    const TXY start3 = XY(link->GetLinkPoint(3));
    TAct::SetMove(mtPolyPoint, 2);
    doc.MoveEditor(far, far + 7, -1, -1, false, false);
    EXPECT_EQ(XY(link->GetLinkPoint(2)), (TXY{far, far + 7}));
    doc.UpEditor(far, far + 7);
    // A second point in a second drag.
    TAct::SetMove(mtPolyPoint, 3);
    doc.MoveEditor(50000, 50000, -1, -1, false, false);
    doc.UpEditor(50000, 50000);
    EXPECT_EQ(XY(link->GetLinkPoint(3)), (TXY{50000, 50000}));
    // Grips of the route follow: four polyline points, the second far away.
    const auto grips = Grips(stPolyPoint);
    ASSERT_EQ(grips.size(), 4u);
    EXPECT_EQ(grips[1].Pos, 2);

    doc.Undo();
    EXPECT_EQ(XY(link->GetLinkPoint(3)), start3);
    EXPECT_EQ(XY(link->GetLinkPoint(2)), (TXY{far, far + 7}));
    doc.Undo();
    EXPECT_EQ(XY(link->GetLinkPoint(2)), start2);
    EXPECT_TRUE(doc.IsUndoEmpty());
    doc.Redo();
    EXPECT_EQ(XY(link->GetLinkPoint(2)), (TXY{far, far + 7}));
    doc.Redo();
    EXPECT_EQ(XY(link->GetLinkPoint(3)), (TXY{50000, 50000}));
}

// Two flow shapes dragged together with the connector between them, selected or only
// attached: the connector follows every pointer event, and one undo puts the shapes and the
// connector back as they were.
TEST_F(RealKindDragTest, DragOfTwoShapesAndTheirConnectorIsOneUndoStep) {
    const auto route = [](TVLRBaseItem* aLink) {
        std::vector<TXY> out;
        auto* link = dynamic_cast<IVLRConnectorUndo*>(aLink);
        auto* routing = dynamic_cast<IVLRLinkRoute*>(aLink);
        for (int32_t i = 1; link && routing && i <= routing->GetNumLinkPoints(); ++i)
            out.push_back(XY(link->GetLinkPoint(i)));
        const TKVTRect& b = aLink->BoundsRect();
        out.push_back({b.Left, b.Top});
        out.push_back({b.Right, b.Bottom});
        return out;
    };
    for (const bool linkSelected : {false, true}) {
        for (const TKVLinkType type : {ltDirLine, ltLeftRightTopBottom}) {
            SCOPED_TRACE(testing::Message() << "selected " << linkSelected << ", type " << type);
            doc.Clear({cleItems, cleSelection, cleUndoRedo}, false);
            TAct::ClearState();
            // Both shapes well inside the label, so that no move is cut short at its edge.
            TVLRBaseItem* from = doc.AddBaseFlow(5000, 5000, 10000, 5000, ftProcess);
            TVLRBaseItem* to = doc.AddBaseFlow(35000, 20000, 10000, 5000, ftProcess);
            TVLRBaseItem* link = doc.AddBaseLink(from->InID(), to->InID(), 2, 4, type);
            ASSERT_NE(link, nullptr);
            doc.AddToSelection(from, false);
            doc.AddToSelection(to, false);
            if (linkSelected) doc.AddToSelection(link, false);
            // As a press on the selection leaves it: the connectors attached to it listed.
            doc.FillLinkList();
            doc.Clear({cleUndoRedo}, false);
            const auto shapes = [&] {
                return std::vector<std::vector<TXY>>{{XY(from->GetPoint(1)), XY(from->GetPoint(2))},
                                                     {XY(to->GetPoint(1)), XY(to->GetPoint(2))}};
            };
            const auto shapesBefore = shapes();
            const auto routeBefore = route(link);
            TAct::SetMove(mtObjects, 0);
            for (int step = 0; step < 5; ++step)
                doc.MoveEditor(-1000, -500, -1, -1, false, false);
            doc.UpEditor(0, 0);
            const auto shapesAfter = shapes();
            ASSERT_NE(shapesAfter, shapesBefore);
            const auto routeAfter = route(link);
            ASSERT_NE(routeAfter, routeBefore);

            doc.Undo();
            EXPECT_EQ(shapes(), shapesBefore);
            EXPECT_EQ(route(link), routeBefore);
            EXPECT_TRUE(doc.IsUndoEmpty());
            doc.Redo();
            EXPECT_EQ(shapes(), shapesAfter);
            EXPECT_EQ(route(link), routeAfter);
        }
    }
}

// The curve point of an arc connector goes where the pointer is and the connector's arc is
// recalculated through it; the release ends the move without asking the inspector.
TEST_F(RealKindDragTest, ArcConnectorCurvePointFollowsThePointer) {
    TVLRBaseItem* from = doc.AddBaseFlow(0, 40000, 20000, 10000, ftProcess);
    TVLRBaseItem* to = doc.AddBaseFlow(80000, 40000, 20000, 10000, ftProcess);
    TVLRBaseItem* item = doc.AddBaseLink(from->InID(), to->InID(), 2, 4, ltArc);
    doc.CalcPending();
    auto* link = dynamic_cast<TVLRBaseLink*>(item);
    ASSERT_NE(link, nullptr);
    doc.SetSelection(item, isSelected);
    ASSERT_EQ(Grips(stArcLink).size(), 1u);

    for (const TXY& to : {TXY{50000, 10000}, TXY{50000, 80000}}) {
        SCOPED_TRACE(to.second);
        TAct::SetMove(mtLinkCurve, 1);
        doc.MoveEditor(to.first, to.second, -1, -1, false, false);
        EXPECT_EQ(XY(link->GetLinkPoint(1)), to);
        // The arc runs through the curve point.
        const double r = std::hypot(static_cast<double>(to.first - link->Cx()),
                                    static_cast<double>(to.second - link->Cy()));
        EXPECT_NEAR(r, static_cast<double>(link->Radio()), 2.0);
        EXPECT_TRUE(link->Pick(to.first, to.second, 100, false));
        TRecordingObserver inspector(duInspector);
        inspector.Watch(&doc);
        editor.Reset();
        doc.UpEditor(to.first, to.second);
        EXPECT_EQ(editor.Changes(), (std::vector<TKVChange>{chPropItem, chCursor}));
        for (TKVChange ch : inspector.Changes())
            EXPECT_NE(ch, chInspect);
        EXPECT_EQ(TAct::fCurAction, eaSelection);
    }
}

// A single-line text bound to a field of a merge record: with records, the display-width
// handle is a grip and dragging it makes the display box end at the pointer, whatever the
// alignment and direction; without records the text shows no handle.
TEST_F(RealKindDragTest, DisplayWidthHandleOfABoundText) {
    TVLRData& data = *doc.Data();
    data.SetFormatSettings(DefaultFormatSettings());
    data.SetLinkData(true);
    doc.SetShowDispWidthHandle(true);
    // The records of the detail "orders" of that JSON text.
    auto useJson = [&](const char* aJson) {
        data.SetJson(QString::fromLatin1(aJson));
        data.SetDataSel(QString());
        data.SetDataSel(QStringLiteral("orders"));
        data.Reset();
    };

    auto bound = [&](TKVTAngle aAngle, TKVTHorzAlign aAlign) {
        doc.Clear({cleItems, cleSelection}, false);
        auto* t = static_cast<TText*>(doc.AddBaseText(50000, 50000));
        t->SetText(QStringLiteral("ABCDEFGH")); // 40 mm at 10 mm
        t->SetData(ftJson, QStringLiteral("name"), QString());
        t->SetAngle(aAngle);
        t->SetHorzAlign(aAlign);
        doc.CalcPending();
        return t;
    };

    // An empty detail: no data, so the text is drawn whole and has no handle.
    useJson(R"({"orders":[]})");
    ASSERT_FALSE(data.HasData());
    TText* t = bound(ag0, haLeft);
    doc.SetSelection(t, isSelected);
    EXPECT_FALSE(t->IsData());
    EXPECT_TRUE(Grips(stDispWidth).empty());

    useJson(R"({"orders":[{"name":"Ann"},{"name":"Bob"}]})");
    ASSERT_TRUE(data.HasData());
    struct TCase {
        TKVTAngle Angle;
        TKVTHorzAlign Align;
    };
    const TCase cases[] = {{ag0, haLeft},   {ag0, haCenter},  {ag0, haRight},
                           {ag180, haLeft}, {ag90, haCenter}, {ag270, haRight}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Angle) + "/" + std::to_string(c.Align));
        TAct::ClearState();
        t = bound(c.Angle, c.Align);
        ASSERT_TRUE(t->IsData());
        doc.SetSelection(t, isSelected);
        ASSERT_EQ(Grips(stDispWidth).size(), 1u);

        // A pointer a quarter of the way into the text's long side, from its middle.
        const TKVTRect b = t->BoundsRect();
        const bool across = c.Angle == ag90 || c.Angle == ag270;
        const int64_t mx = b.Left + (b.Right - b.Left) / 2, my = b.Top + (b.Bottom - b.Top) / 2;
        const int64_t quarter = (across ? b.Bottom - b.Top : b.Right - b.Left) / 4;
        // The handle sits at the far end of the full text; the pointer goes a quarter back.
        const TKVTRect h0 = t->GetDispWidthHandleRect();
        const int64_t hx0 = h0.Left + (h0.Right - h0.Left) / 2;
        const int64_t hy0 = h0.Top + (h0.Bottom - h0.Top) / 2;
        const int64_t px = across ? mx : hx0 + (hx0 > mx ? -quarter : quarter);
        const int64_t py = across ? hy0 + (hy0 > my ? -quarter : quarter) : my;

        TAct::SetMove(mtDispWidth, 0);
        editor.Reset();
        doc.MoveEditor(px, py, -1, -1, false, false);
        EXPECT_GT(t->DispWidth(), 0);
        EXPECT_LT(t->DispWidth(), t->MeasuredWidth());
        // The handle is where the pointer let go of it, and its grip with it.
        const TKVTRect h = t->GetDispWidthHandleRect();
        EXPECT_NEAR(static_cast<double>(h.Left + (h.Right - h.Left) / 2), px, 1.0);
        EXPECT_NEAR(static_cast<double>(h.Top + (h.Bottom - h.Top) / 2), py, 1.0);
        const auto grips = Grips(stDispWidth);
        ASSERT_EQ(grips.size(), 1u);
        const TKVTPto pointer{px, py};
        EXPECT_NEAR(grips[0].X1, pointer.GetX(doc.Units()), 1e-2);
        EXPECT_NEAR(grips[0].Y1, pointer.GetY(doc.Units()), 1e-2);
        // The frame grips now outline the shorter display box.
        const TKVTRect d = t->GetDisplayBoundsRect();
        EXPECT_LT(across ? d.Bottom - d.Top : d.Right - d.Left,
                  across ? b.Bottom - b.Top : b.Right - b.Left);
        EXPECT_EQ(editor.Changes().back(), chPropItem);

        TRecordingObserver inspector(duInspector);
        inspector.Watch(&doc);
        doc.UpEditor(px, py);
        EXPECT_EQ(inspector.Changes().front(), chInspect);
        EXPECT_EQ(TAct::fCurAction, eaSelection);
    }

    // Dragged past the end of the text, the whole text shows again; dragged back past its
    // start, one millimetre of it does.
    t = bound(ag0, haLeft);
    doc.SetSelection(t, isSelected);
    const int64_t y = t->BoundsRect().Top;
    TAct::SetMove(mtDispWidth, 0);
    doc.MoveEditor(t->BoundsRect().Left + 10000, y, -1, -1, false, false);
    EXPECT_GT(t->DispWidth(), 0);
    doc.MoveEditor(t->BoundsRect().Right + 100000, y, -1, -1, false, false);
    EXPECT_EQ(t->DispWidth(), 0);
    doc.MoveEditor(t->BoundsRect().Left - 100000, y, -1, -1, false, false);
    EXPECT_EQ(t->DispWidth(), 1000);
}

} // namespace
