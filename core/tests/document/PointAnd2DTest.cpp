// The point item and the 2D item base.

#include "core/document/commands/Cmd.h"
#include "core/foundation/Act.h"
#include "core/foundation/JSONUtils.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/TestGuards.h"
#include "core/tests/document/TestLabel.h"

#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class PointAnd2DTest : public ::testing::Test {
protected:
    TTrackerGuard tracker; // first: set before and reset after everything else

    TTestLabel doc;
};

} // namespace

// --- Point item ----------------------------------------------------------------------------

TEST_F(PointAnd2DTest, PointsGetNamesOfTheirOwn) {
    ASSERT_TRUE(doc.Options().Contains(loUniqueID));
    TVLRBaseItem* first = doc.AddBasePoint(1000, 1000);
    TVLRBaseItem* second = doc.AddBasePoint(2000, 2000);
    EXPECT_EQ(first->ID(), "Point001");
    EXPECT_EQ(second->ID(), "Point002");
    EXPECT_EQ(doc.ItemsCount(), 2);
    EXPECT_EQ(first->ItemType(), itPoint);
    ASSERT_EQ(first->NumPoints(), 1);
}

TEST_F(PointAnd2DTest, PointGeometry) {
    auto* p = static_cast<TVLRBasePoint*>(doc.AddBasePoint(20000, 20000));
    EXPECT_EQ(p->BoundsRect(), TKVTRect(19500, 19500, 20500, 20500));
    EXPECT_TRUE(p->Pick(20099, 20000, 100, false));
    EXPECT_FALSE(p->Pick(20100, 20000, 100, false));
    EXPECT_FALSE(p->Pick(20000, 19900, 100, false));
    EXPECT_EQ(p->CenterPoint().X, 20000);
    EXPECT_FLOAT_EQ(p->GetRefX(7), 20.0f);
    EXPECT_FLOAT_EQ(p->GetRefY(0), 20.0f);
    EXPECT_EQ(p->InternalID(), p->InID());
    EXPECT_EQ(p->LinkPoint(3).bX, 20000);
}

TEST_F(PointAnd2DTest, PointSnapsOnlyToItself) {
    auto* p = static_cast<TVLRBasePoint*>(doc.AddBasePoint(20000, 20000));
    TKVTRef ref;
    ref.Reset(true);
    EXPECT_FALSE(p->CheckPoint(20000, 20000, 100, snEnd, ref));
    EXPECT_FALSE(p->CheckPoint(20101, 20000, 100, snPoint, ref));
    EXPECT_EQ(ref.bX, -1);
    EXPECT_TRUE(p->CheckPoint(20100, 19900, 100, snPoint, ref));
    EXPECT_EQ(ref.bX, 20000);
    EXPECT_EQ(ref.bY, 20000);
    EXPECT_EQ(ref.fType, rtyCircle);
    EXPECT_TRUE(ref.draw);
}

TEST_F(PointAnd2DTest, ConnectorEndsLinkWithinOneMillimetre) {
    auto* p = static_cast<TVLRBasePoint*>(doc.AddBasePoint(20000, 20000));
    TKVLink link;
    link.Reset(true, true);
    EXPECT_FALSE(p->CheckLink(21001, 20000, link));
    EXPECT_EQ(link.ID, 0);
    ASSERT_TRUE(p->CheckLink(21000, 19000, link));
    EXPECT_EQ(link.ID, p->InID());
    EXPECT_TRUE(link.draw);
    EXPECT_EQ(link.PosFrom, 0);
    EXPECT_EQ(link.bX, 20000);
    EXPECT_EQ(link.bY, 20000);
}

TEST_F(PointAnd2DTest, PointInspectorShowsIDLayerAndPoint) {
    auto* p = static_cast<TVLRBasePoint*>(doc.AddBasePoint(1000, 1000));
    TKVTInpectorBaseTypes base{iyID, iyLayer, iyFont, iy1D, iyBack, iyBorder};
    TKVTInpectorTypes props{iyText};
    p->CheckProp(base, props);
    EXPECT_EQ(base, (TKVTInpectorBaseTypes{iyID, iyLayer, iy1D}));
    EXPECT_EQ(props, TKVTInpectorTypes{iyText});
}

TEST_F(PointAnd2DTest, PointRecordsAndPaste) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(5);
    auto* p = static_cast<TVLRBasePoint*>(doc.AddBasePoint(20000, 30000));
    const QByteArray record = RecordOf(*p);
    EXPECT_EQ(record.left(4), QByteArray("\x01\x00\x00\x00", 4)); // kind itPoint

    TTestLabel other;
    other.LoadItems(QByteArray("\x80\x0C\x00\x00\x01\x00\x00\x00", 8) + record);
    ASSERT_EQ(other.ItemsCount(), 1);
    EXPECT_EQ(other.GetItem(1)->GetPoint(1).bX, 20000);
    EXPECT_EQ(other.GetItem(1)->BoundsRect(), TKVTRect(19500, 29500, 20500, 30500));
    EXPECT_EQ(other.SelectionCount(), 0);

    doc.Clipboard = QByteArray("\x01\x00\x00\x00", 4) + record;
    doc.PasteSelection();
    ASSERT_EQ(doc.ItemsCount(), 2);
    TVLRBaseItem* pasted = doc.GetItem(2);
    const int64_t step = 2000 * 5;
    EXPECT_EQ(pasted->GetPoint(1).bX, 20000 + step);
    EXPECT_EQ(pasted->GetPoint(1).bY, 30000 + step);
    EXPECT_EQ(pasted->BoundsRect(), TKVTRect(29500, 39500, 30500, 40500));
    ASSERT_EQ(doc.SelectionCount(), 1);
    EXPECT_EQ(doc.GetSelection(1), pasted);
    EXPECT_EQ(pasted->State(), isSelected);
    EXPECT_NE(pasted->ID(), p->ID());
}

TEST_F(PointAnd2DTest, PointJsonUpdatesBounds) {
    auto* p = static_cast<TVLRBasePoint*>(doc.AddBasePoint(0, 0));
    p->ReadJson(KVTFormatVersion, ParseJson(QStringLiteral(R"({"Points":[{"X":3,"Y":4}]})")));
    EXPECT_EQ(p->BoundsRect(), TKVTRect(2500, 3500, 3500, 4500));
}

// --- 2D items ------------------------------------------------------------------------------

TEST_F(PointAnd2DTest, New2DItemDefaults) {
    auto* r = static_cast<TVLR2DItem*>(doc.AddBaseRectangle(0, 0, 1000, 1000));
    EXPECT_EQ(r->BackColor(), 0xFFFFFFFFu);
    EXPECT_EQ(r->GetBackColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(r->Filled());
    EXPECT_TRUE(r->Resize());
    EXPECT_EQ(r->Alpha(), 0xFF);
}

TEST_F(PointAnd2DTest, SizesInEveryUnit) {
    auto* r = static_cast<TVLR2DItem*>(doc.Make(itRectangle, {10000, 20000, 40000, 80000}));
    EXPECT_EQ(r->BaseWidth(), 30000);
    EXPECT_EQ(r->BaseHeight(), 60000);
    EXPECT_FLOAT_EQ(r->Width(), 30.0f);
    EXPECT_FLOAT_EQ(r->Height(), 60.0f);
    EXPECT_EQ(r->WidthPx(96), 113);
    EXPECT_EQ(r->HeightPx(96), 227);
    EXPECT_EQ(r->BaseScaleWidth(), 30000);

    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(50);
    EXPECT_EQ(r->BaseScaleWidth(), 600);
    EXPECT_EQ(r->BaseScaleHeight(), 1200);
    EXPECT_FLOAT_EQ(r->GetWidthMM(), 0.6f);
    EXPECT_FLOAT_EQ(r->GetHeightMM(), 1.2f);
    EXPECT_EQ(r->WidthPx(96), 2); // 0.6 mm at 96 dpi

    // Points in reverse order give the same magnitudes.
    auto* back = static_cast<TVLR2DItem*>(doc.Make(itRectangle, {40000, 80000, 10000, 20000}));
    EXPECT_EQ(back->BaseWidth(), 30000);
    EXPECT_EQ(back->BaseScaleHeight(), 1200);
}

TEST_F(PointAnd2DTest, SettingTheSizeMovesPointTwo) {
    auto* r = static_cast<TVLR2DItem*>(doc.Make(itRectangle, {10000, 20000, 40000, 80000}));
    const int32_t before = doc.UndoCount();
    r->SetBaseWidth(30000);
    EXPECT_EQ(doc.UndoCount(), before);
    r->SetBaseWidth(50000);
    EXPECT_EQ(r->GetPoint(2).bX, 60000);
    EXPECT_EQ(r->BoundsRect().Right, 60000);
    ASSERT_EQ(doc.UndoCount(), before + 1);
    const auto* cmd = dynamic_cast<TVLRPosCmd*>(doc.UndoCommand(before + 1));
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->Index(), 2);
    EXPECT_EQ(cmd->PosType(), ptX);
    EXPECT_FLOAT_EQ(cmd->Value1(), 40.0f);

    r->SetBaseHeight(10000);
    EXPECT_EQ(r->GetPoint(2).bY, 30000);
    EXPECT_EQ(doc.UndoCount(), before + 2);

    r->SetWidth(5.0f);
    EXPECT_EQ(r->GetPoint(2).bX, 15000);
    r->SetHeight(2.5f);
    EXPECT_EQ(r->GetPoint(2).bY, 22500);
}

TEST_F(PointAnd2DTest, BarcodeSizeComesFromTheCode) {
    auto* code = static_cast<TVLR2DItem*>(doc.Make(itBarcode, {1000, 1000, 5000, 3000}));
    code->SetWidth(10.0f);
    EXPECT_EQ(code->GetPoint(2).bX, 5000);
    code->SetHeight(10.0f);
    EXPECT_EQ(code->GetPoint(2).bY, 3000);
}

TEST_F(PointAnd2DTest, BackgroundSettersRecordTheirCommands) {
    auto* r = static_cast<TVLR2DItem*>(doc.Make(itRectangle, {}));
    const int32_t before = doc.UndoCount();
    doc.RemoveState(lsUpdate);
    r->SetBackColor(0x80FF0000u);
    EXPECT_TRUE(doc.States().Contains(lsUpdate)); // through the colour command
    r->SetFilled(false);
    r->SetFilled(false);
    ASSERT_EQ(doc.UndoCount(), before + 2);
    EXPECT_EQ(doc.UndoCommand(before + 1)->Kind(), TCmdKind::Color);
    EXPECT_EQ(doc.UndoCommand(before + 1)->Index(), 1);
    EXPECT_EQ(dynamic_cast<TVLRColorCmd*>(doc.UndoCommand(before + 1))->Color(), 0xFFFFFFFFu);
    EXPECT_EQ(doc.UndoCommand(before + 2)->Kind(), TCmdKind::Bool);
    EXPECT_TRUE(dynamic_cast<TVLRBoolCmd*>(doc.UndoCommand(before + 2))->Value());
    EXPECT_EQ(r->Alpha(), 0x80);
}

TEST_F(PointAnd2DTest, RecordsKeepTheBackground) {
    auto* r = static_cast<TVLR2DItem*>(doc.Make(itRectangle, {1, 2, 3, 4}));
    r->SetBackColor(0x40102030u);
    r->SetFilled(false);
    const QByteArray record = RecordOf(*r);
    // The header, then the fill flag and the background colour.
    EXPECT_EQ(record.right(5), QByteArray("\x00\x30\x20\x10\x40", 5));

    TTestLabel other;
    other.LoadItems(QByteArray("\x80\x0C\x00\x00\x01\x00\x00\x00", 8) + record);
    auto* copy = static_cast<TVLR2DItem*>(other.GetItem(1));
    EXPECT_FALSE(copy->Filled());
    EXPECT_EQ(copy->BackColor(), 0x40102030u);
    EXPECT_EQ(CoordsOf(*copy), CoordsOf(*r));

    const TJson o = r->WriteJson();
    EXPECT_EQ(JsonToString(o["FillColor"]).toStdString(), R"({"R":16,"G":32,"B":48,"A":64})");
    EXPECT_EQ(o["Filled"], false);
    auto* fromJson = static_cast<TVLR2DItem*>(other.Make(itRectangle, {}));
    fromJson->ReadJson(KVTFormatVersion, o);
    EXPECT_FALSE(fromJson->Filled());
    EXPECT_EQ(fromJson->BackColor(), 0x40102030u);
    // Missing keys: not filled, transparent black.
    fromJson->ReadJson(KVTFormatVersion, TJson::object());
    EXPECT_FALSE(fromJson->Filled());
    EXPECT_EQ(fromJson->BackColor(), 0u);
}

TEST_F(PointAnd2DTest, BackgroundInspectorRow) {
    const TDpiGuard dpi(96);
    auto* r = static_cast<TVLR2DItem*>(doc.Make(itRectangle, {}));
    TJson rows = TJson::array();
    r->FillInspector({iyBack}, {}, rows);
    TJson expected = TJson::array();
    TJSONUtils::AddPropBack(expected, 0xFFFFFFFFu, true, 1, 1, 2);
    EXPECT_EQ(rows, expected);
    r->FillInspector({iyBack}, {}, rows);
    EXPECT_EQ(rows.size(), 1u);
}
