// The item base: construction on a document, identifiers, setters with their undo commands and
// change reports, the binary and JSON header records, the drawing entry points and the
// common inspector rows.

#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/Cmd.h"
#include "core/foundation/Act.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/TestGuards.h"
#include "core/tests/document/TestLabel.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class ItemTest : public ::testing::Test {
protected:
    TTrackerGuard tracker; // first: set before and reset after everything else
    void SetUp() override { TVLRMsg::LoadResources(QString()); }

    // Reads an item's record back into a document.
    TVLRBaseItem* ReadBack(TTestLabel& into, const QByteArray& record, TKVTReadType type) {
        QByteArray bytes = record;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TBinaryReader reader(&buffer);
        return into.CreateFromStream(reader, KVTFormatVersion, type);
    }

    TTestLabel doc;
};

// An item whose constructor fails after it has already changed things.
class TFailingItem : public TTestItem {
public:
    TFailingItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, itLine, aPreview) {
        SetColor(0xFF112233u); // records an undo command for this half-built item
        StateCalc();           // and queues it for recalculation
        throw Exception("constructor failed");
    }
};

} // namespace

// --- Construction --------------------------------------------------------------------------

TEST_F(ItemTest, NewItemDefaults) {
    TVLRBaseItem* line = doc.Make(itLine, {});
    EXPECT_EQ(line->KVLab(), &doc);
    EXPECT_EQ(line->InID(), 1);
    EXPECT_EQ(line->ID(), "Line001");
    EXPECT_EQ(line->ItemType(), itLine);
    EXPECT_EQ(line->Color(), 0xFF000000u);
    EXPECT_EQ(line->BasePenWidth(), 100);
    EXPECT_FLOAT_EQ(line->PenWidth(), 0.1f);
    EXPECT_EQ(line->Layer(), doc.GetLayer(1));
    EXPECT_EQ(line->Options(), (TKVLayerOpts{lopVisible, lopPrint, lopSelectable, lopExport}));
    EXPECT_EQ(line->Options().Mask(), 0x000F);
    EXPECT_EQ(line->GetAngle(), ag0);
    EXPECT_EQ(line->State(), isNormal);
    EXPECT_FALSE(line->Resize());
    EXPECT_FALSE(line->IsData());
    EXPECT_FALSE(line->FromPreview());
    ASSERT_EQ(line->NumPoints(), 2);
    EXPECT_EQ(line->GetPoint(1).bX, 0);
    EXPECT_EQ(line->GetPoint(2).bY, 0);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.NextID(), 2);
    // The creation is recorded for undo.
    ASSERT_EQ(doc.UndoCount(), 1);
    EXPECT_EQ(doc.UndoCommand(1)->Kind(), TCmdKind::Create);
    EXPECT_EQ(doc.UndoCommand(1)->Receiver(), line);
}

TEST_F(ItemTest, KindsStartWithTheirPointCounts) {
    EXPECT_EQ(doc.Make(itArrowLine, {})->NumPoints(), 4);
    EXPECT_EQ(doc.Make(itPolyLine, {})->NumPoints(), 0);
    EXPECT_EQ(doc.Make(itPoint, {})->NumPoints(), 1);
}

TEST_F(ItemTest, PreviewClonesStayOutOfTheItemList) {
    TVLRBaseItem* clone = doc.Make(itLine, {}, true);
    EXPECT_TRUE(clone->FromPreview());
    EXPECT_EQ(doc.ItemsCount(), 0);
    EXPECT_EQ(doc.GetPreviewCount(), 1);
    EXPECT_EQ(doc.GetPreview(1), clone);
    EXPECT_FALSE(doc.Modified());
    // A clone is no step of the user's: undo has nothing to take back.
    EXPECT_TRUE(doc.IsUndoEmpty());
    doc.Clear({clePreview}, false);
    EXPECT_EQ(doc.GetPreviewCount(), 0);
}

TEST_F(ItemTest, DefaultNamesHaveAtLeastThreeDigits) {
    for (int i = 1; i < 7; ++i)
        doc.NextID();
    EXPECT_EQ(doc.Make(itLine, {})->ID(), "Line007");
    for (int i = 8; i < 1234; ++i)
        doc.NextID();
    EXPECT_EQ(doc.Make(itLine, {})->ID(), "Line1234");
    EXPECT_EQ(doc.Make(itRectangle, {})->ID(), "Rectangle1235");
}

TEST_F(ItemTest, AFailedConstructorLeavesNothingBehind) {
    doc.AddBaseLine(0, 0, 1, 1);
    const int32_t undo = doc.UndoCount();
    EXPECT_THROW(doc.NewItem<TFailingItem>(false), Exception);
    EXPECT_EQ(doc.ItemsCount(), 1);
    EXPECT_EQ(doc.UndoCount(), undo);
    doc.CalcPending(); // nothing freed is recalculated
    // The document goes on normally.
    EXPECT_EQ(doc.AddBaseLine(0, 0, 1, 1)->InID(), 3);
}

// --- Identifiers ---------------------------------------------------------------------------

TEST_F(ItemTest, SetIDTrimsAndKeepsIDsUnique) {
    TVLRBaseItem* a = doc.Make(itLine, {});
    TVLRBaseItem* b = doc.Make(itLine, {});
    a->SetID("  A1 ");
    EXPECT_EQ(a->ID(), "A1");
    try {
        b->SetID("a1");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "The ID must be unique");
    }
    EXPECT_EQ(b->ID(), "Line002");
    EXPECT_THROW(b->SetID("A1 "), Exception); // trimmed before the check
    a->SetID("A1");                           // its own ID again
    EXPECT_EQ(a->ID(), "A1");
}

TEST_F(ItemTest, IDsMayRepeatWithoutUniqueOption) {
    doc.SetOptions({loUndoRedo});
    TVLRBaseItem* a = doc.Make(itLine, {});
    TVLRBaseItem* b = doc.Make(itLine, {});
    a->SetID("A1");
    b->SetID("a1");
    EXPECT_EQ(b->ID(), "a1");
}

TEST_F(ItemTest, SVGIdentifier) {
    TVLRBaseItem* item = doc.Make(itLine, {});
    EXPECT_EQ(item->GetSVGID(false), "");
    item->SetID("My item");
    EXPECT_EQ(item->GetSVGID(true), " id=\"Myitem\" ");
    item->SetID("Line 007");
    EXPECT_EQ(item->GetSVGID(true), " id=\"Line007\" ");
    // User text never breaks out of the attribute.
    item->SetID("a\"b<c&");
    EXPECT_EQ(item->GetSVGID(true), " id=\"a&quot;b&lt;c&amp;\" ");
}

// --- Setters -------------------------------------------------------------------------------

TEST_F(ItemTest, PenWidthIsStoredInMicrometres) {
    TVLRBaseItem* item = doc.Make(itLine, {});
    const int32_t before = doc.UndoCount();
    item->SetPenWidth(0.1234f);
    EXPECT_EQ(item->BasePenWidth(), 123);
    EXPECT_FLOAT_EQ(item->PenWidth(), 0.123f);
    EXPECT_EQ(doc.UndoCount(), before + 1);
    EXPECT_EQ(doc.UndoCommand(before + 1)->Kind(), TCmdKind::BaseValue);
    item->SetPenWidth(0.1231f); // the same 123 micrometres
    EXPECT_EQ(doc.UndoCount(), before + 1);
    EXPECT_DOUBLE_EQ(item->WriteJson()["PenWidth"].get<double>(), 0.123);
}

TEST_F(ItemTest, RepeatedChangesKeepTheOldestValue) {
    TVLRBaseItem* item = doc.Make(itLine, {});
    const int32_t before = doc.UndoCount();
    item->SetColor(0xFF0000FFu);
    item->SetColor(0xFF00FF00u);
    item->SetColor(0xFF00FF00u); // unchanged: nothing
    ASSERT_EQ(doc.UndoCount(), before + 1);
    const auto* cmd = dynamic_cast<TVLRColorCmd*>(doc.UndoCommand(before + 1));
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->Color(), 0xFF000000u);
    EXPECT_EQ(cmd->Index(), 0);
    EXPECT_EQ(cmd->ID(), item->InID());
}

TEST_F(ItemTest, ChangesWhileRecordingIsOffRecordNothing) {
    doc.SetOptions({loUniqueID});
    TVLRBaseItem* item = doc.Make(itLine, {});
    item->SetColor(0xFF0000FFu);
    item->SetAngle(ag180);
    item->SetPointX(1, 5.0f);
    EXPECT_TRUE(doc.IsUndoEmpty());
}

TEST_F(ItemTest, StateReportsFollowVisibility) {
    TVLRBaseItem* item = doc.Make(itLine, {});
    doc.RemoveState(lsModified);
    item->StateUpdate();
    EXPECT_TRUE(doc.States().Contains(lsUpdate));
    EXPECT_TRUE(doc.States().Contains(lsModified));

    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    doc.EndUpdateSelection(); // notices now go out at once
    editor.Reset();
    item->SetOptions({lopPrint});
    item->StateUpdate();
    EXPECT_TRUE(editor.Notices.empty()); // hidden: only "modified"
    auto* calc = static_cast<TTestItem*>(item);
    item->StateCalc();
    EXPECT_EQ(calc->Calcs, std::vector<int16_t>{2}); // recalculated at once, no notice
    EXPECT_TRUE(editor.Notices.empty());

    item->SetOptions({lopVisible});
    TVLRLayer* hidden = doc.AddLayer();
    hidden->SetOptions({lopPrint});
    item->SetLayer(hidden);
    item->StateUpdate();
    EXPECT_TRUE(editor.Notices.empty());
    item->SetLayer(doc.GetLayer(1));
    item->StateUpdate();
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chPaint});
}

TEST_F(ItemTest, SetLayerOnlyTakesLayersOfTheDocument) {
    TVLRBaseItem* item = doc.Make(itLine, {});
    TTestLabel other;
    EXPECT_THROW(item->SetLayer(other.GetLayer(1)), EInvalidOperation);
    EXPECT_THROW(item->SetLayer(nullptr), EInvalidOperation);
    EXPECT_EQ(item->Layer(), doc.GetLayer(1));
}

TEST_F(ItemTest, PointSettersWithinRange) {
    TVLRBaseItem* item = doc.Make(itLine, {1000, 2000, 3000, 4000});
    const int32_t before = doc.UndoCount();
    item->SetPointX(0, 9.0f);
    item->SetPointX(3, 9.0f);
    item->SetPointY(-1, 9.0f);
    item->SetBase(3, 1, 1);
    EXPECT_EQ(doc.UndoCount(), before);
    EXPECT_EQ(item->GetPoint(3).bX, 0);
    EXPECT_EQ(item->GetPointX(3), 0.0f);

    item->SetPointX(2, 5.5f);
    EXPECT_EQ(item->GetPoint(2).bX, 5500);
    EXPECT_EQ(item->BoundsRect(), TKVTRect(1000, 2000, 5500, 4000));
    ASSERT_EQ(doc.UndoCount(), before + 1);
    const auto* cmd = dynamic_cast<TVLRPosCmd*>(doc.UndoCommand(before + 1));
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->Index(), 2);
    EXPECT_EQ(cmd->PosType(), ptX);
    EXPECT_FLOAT_EQ(cmd->Value1(), 3.0f);
    item->SetPointX(2, 5.5f); // unchanged
    item->SetPointX(2, 6.0f); // the same coordinate again: merged
    EXPECT_EQ(doc.UndoCount(), before + 1);
    item->SetPointY(2, 6.0f);
    EXPECT_EQ(doc.UndoCount(), before + 2);
}

TEST_F(ItemTest, PointsInOtherUnits) {
    doc.SetUnits(unINCH);
    TVLRBaseItem* item = doc.Make(itLine, {25400, 50800, 0, 0});
    EXPECT_FLOAT_EQ(item->GetPointX(1), 1.0f);
    EXPECT_FLOAT_EQ(item->GetPointY(1), 2.0f);
    item->SetPointY(2, 0.5f);
    EXPECT_EQ(item->GetPoint(2).bY, 12700);
    EXPECT_FLOAT_EQ(item->GetPointMMX(1), 25.4f);
}

// --- Binary record -------------------------------------------------------------------------

TEST_F(ItemTest, BinaryHeaderLayout) {
    TVLRLayer* second = doc.AddLayer();
    TVLRBaseItem* item = doc.Make(itLine, {1, 2, 3, 4});
    item->SetLayer(second);
    item->SetColor(0x80112233u);
    item->SetAngle(ag270);
    item->SetID("L");
    QBuffer buffer;
    buffer.setData(RecordOf(*item));
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader r(&buffer);
    EXPECT_EQ(r.ReadInt32(), itLine);
    EXPECT_EQ(r.ReadInt32(), item->InID());
    EXPECT_EQ(r.ReadString(), "L");
    EXPECT_EQ(r.ReadInt16(), 1); // 0-based layer
    EXPECT_EQ(r.ReadUInt32(), 0x80112233u);
    EXPECT_EQ(r.ReadInt32(), 100);
    EXPECT_EQ(r.ReadInt32(), ag270);
    EXPECT_EQ(r.ReadInt32(), 0x000F);
    EXPECT_EQ(r.ReadInt16(), 2);
    for (int64_t v : {1, 2, 3, 4})
        EXPECT_EQ(r.ReadInt64(), v);
    EXPECT_TRUE(r.AtEnd());
}

TEST_F(ItemTest, BinaryRoundTripAndPaste) {
    TVLRLayer* second = doc.AddLayer();
    TVLRBaseItem* item = doc.Make(itArrowLine, {1, 2, 3, 4, 5, 6, 7, 8});
    item->SetLayer(second);
    item->SetColor(0x80112233u);
    item->SetPenWidth(0.35f);
    item->SetAngle(ag90);
    item->SetOptions({lopVisible, lopExport});
    item->SetID("Arrow");
    const QByteArray record = RecordOf(*item);

    TTestLabel other;
    other.AddLayer();
    other.BeginRead(true);
    TVLRBaseItem* copy = ReadBack(other, record, rdNormal);
    other.EndRead(false);
    EXPECT_EQ(copy->InID(), item->InID());
    EXPECT_EQ(copy->ID(), "Arrow");
    EXPECT_EQ(copy->Layer(), other.GetLayer(2));
    EXPECT_EQ(copy->Color(), 0x80112233u);
    EXPECT_EQ(copy->BasePenWidth(), 350);
    EXPECT_EQ(copy->GetAngle(), ag90);
    EXPECT_EQ(copy->Options(), (TKVLayerOpts{lopVisible, lopExport}));
    EXPECT_EQ(CoordsOf(*copy), CoordsOf(*item));

    // A paste gets a fresh number and the default name.
    TTestLabel target;
    target.Make(itLine, {});
    target.BeginRead(true);
    TVLRBaseItem* pasted = ReadBack(target, record, rdPaste);
    target.EndRead(false);
    EXPECT_EQ(pasted->InID(), 2);
    EXPECT_EQ(pasted->ID(), "ArrowLine002");
    EXPECT_EQ(pasted->Color(), 0x80112233u);

    // A layer the document does not have gives layer 1.
    TTestLabel single;
    single.BeginRead(true);
    EXPECT_EQ(ReadBack(single, record, rdNormal)->Layer(), single.GetLayer(1));
    single.EndRead(false);
}

TEST_F(ItemTest, StoredPointCountsAreChecked) {
    TVLRBaseItem* line = doc.Make(itLine, {1, 2, 3, 4});
    QByteArray record = RecordOf(*line);
    const qsizetype countAt = record.size() - 4 * 8 - 2;
    const auto withCount = [&](int16_t count) {
        QByteArray r = record;
        r[countAt] = static_cast<char>(count & 0xFF);
        r[countAt + 1] = static_cast<char>((count >> 8) & 0xFF);
        return r;
    };
    TTestLabel other;
    other.BeginRead(true);
    EXPECT_THROW(ReadBack(other, withCount(3) + QByteArray(16, '\0'), rdNormal), EReadError);
    EXPECT_THROW(ReadBack(other, withCount(-1), rdNormal), EReadError);
    // Fewer points than the kind has leave the others at (0, 0).
    TVLRBaseItem* one = ReadBack(other, withCount(1).left(countAt + 2 + 16), rdNormal);
    EXPECT_EQ(one->NumPoints(), 2);
    EXPECT_EQ(one->GetPoint(1).bY, 2);
    EXPECT_EQ(one->GetPoint(2).bX, 0);
    other.AbortRead();

    // A kind with a variable count takes what the record holds, when the record holds it.
    TVLRBaseItem* poly = doc.Make(itPolyLine, {1, 2, 3, 4, 5, 6});
    TTestLabel third;
    third.BeginRead(true);
    EXPECT_EQ(ReadBack(third, RecordOf(*poly), rdNormal)->NumPoints(), 3);
    QByteArray truncated = RecordOf(*poly);
    truncated.chop(8);
    EXPECT_THROW(ReadBack(third, truncated, rdNormal), EReadError);
    third.AbortRead();
}

TEST_F(ItemTest, AStoredRotationOutsideTheEnumerationIsRejected) {
    TVLRBaseItem* line = doc.Make(itLine, {});
    QByteArray record = RecordOf(*line);
    const qsizetype angleAt = 4 + 4 + 1 + 7 + 2 + 4 + 4; // kind, ID, name, layer, colour, pen
    ASSERT_EQ(record[angleAt], char(ag0));
    record[angleAt] = 9;
    TTestLabel other;
    other.BeginRead(true);
    EXPECT_THROW(ReadBack(other, record, rdNormal), EReadError);
    other.AbortRead();
}

TEST_F(ItemTest, ReadingRaisesTheNextID) {
    TTestLabel source;
    for (int i = 1; i < 5; ++i)
        source.NextID();
    TVLRBaseItem* five = source.Make(itLine, {});
    for (int i = 6; i < 50; ++i)
        source.NextID();
    TVLRBaseItem* fifty = source.Make(itLine, {});
    ASSERT_EQ(five->InID(), 5);
    ASSERT_EQ(fifty->InID(), 50);

    doc.BeginRead(false);
    ReadBack(doc, RecordOf(*five), rdNormal);
    ReadBack(doc, RecordOf(*fifty), rdNormal);
    EXPECT_EQ(doc.MaxID(), 50);
    doc.EndRead(false);
    EXPECT_EQ(doc.Make(itLine, {})->InID(), 51);
}

// --- JSON record ---------------------------------------------------------------------------

TEST_F(ItemTest, JsonRecord) {
    TVLRBaseItem* item = doc.Make(itLine, {1000, 2500, 12345, 0});
    item->SetColor(0x80FF0000u);
    item->SetPenWidth(0.1234f);
    item->SetOptions({lopVisible, lopExport});
    const TJson o = item->WriteJson();
    EXPECT_EQ(JsonToString(o).toStdString(),
              R"({"Type":2,"TypeName":"Line","InID":1,"ID":"Line001","Layer":0,"Angle":0,)"
              R"("Color":{"R":255,"G":0,"B":0,"A":128},"PenWidth":0.123,)"
              R"("Options":{"Visible":true,"Print":false,"Selectable":false,"Export":true},)"
              R"("Points":[{"X":1,"Y":2.5},{"X":12.345,"Y":0}]})");

    TTestLabel other;
    other.BeginRead(false);
    TVLRBaseItem* copy = other.Make(itLine, {});
    copy->ReadJson(KVTFormatVersion, o);
    other.EndRead(false);
    EXPECT_EQ(copy->InID(), 1);
    EXPECT_EQ(copy->ID(), "Line001");
    EXPECT_EQ(copy->Color(), 0x80FF0000u);
    EXPECT_EQ(copy->BasePenWidth(), 123);
    EXPECT_EQ(copy->Options(), (TKVLayerOpts{lopVisible, lopExport}));
    EXPECT_EQ(CoordsOf(*copy), CoordsOf(*item));
}

TEST_F(ItemTest, JsonMissingKeysReadAsDefaults) {
    TVLRBaseItem* item = doc.Make(itLine, {});
    item->ReadJson(KVTFormatVersion,
                   ParseJson(QStringLiteral(R"({"ID":" spaced ","Options":{"Print":true}})")));
    EXPECT_EQ(item->ID(), " spaced "); // stored as written
    EXPECT_EQ(item->Options(), TKVLayerOpts{lopPrint});
    EXPECT_EQ(item->Color(), 0u);
    EXPECT_EQ(item->Layer(), doc.GetLayer(1));
    item->ReadJson(KVTFormatVersion, ParseJson(QStringLiteral(R"({"Layer":7})")));
    EXPECT_TRUE(item->Options().IsEmpty());
    EXPECT_EQ(item->Layer(), doc.GetLayer(1));
}

TEST_F(ItemTest, JsonLayerIsMinusOneWhenAbsent) {
    TVLRBaseItem* item = doc.Make(itLine, {});
    EXPECT_EQ(item->WriteJson()["Layer"].get<int>(), 0);
    doc.Clear({cleBaseLayer}, false);
    EXPECT_EQ(item->WriteJson()["Layer"].get<int>(), -1);
}

TEST_F(ItemTest, JsonPointsNeverExceedAFixedCount) {
    TVLRBaseItem* line = doc.Make(itLine, {});
    line->ReadJson(
        KVTFormatVersion,
        ParseJson(QStringLiteral(R"({"Points":[{"X":1,"Y":2},{"X":3,"Y":4},{"X":5,"Y":6}]})")));
    ASSERT_EQ(line->NumPoints(), 2);
    EXPECT_EQ(line->GetPoint(2).bX, 3000);

    TVLRBaseItem* poly = doc.Make(itPolygon, {1, 1});
    poly->ReadJson(
        KVTFormatVersion,
        ParseJson(QStringLiteral(R"({"Points":[{"X":1,"Y":2},{"X":3,"Y":4},{"X":5,"Y":6}]})")));
    ASSERT_EQ(poly->NumPoints(), 3);
    EXPECT_EQ(poly->GetPoint(3).bY, 6000);
}

TEST_F(ItemTest, SymbolsKeepTheirOwnAngleColourAndPen) {
    TVLRBaseItem* symbol = doc.Make(itSymbol, {});
    const TJson o = symbol->WriteJson();
    EXPECT_FALSE(o.contains("Angle"));
    EXPECT_FALSE(o.contains("Color"));
    EXPECT_FALSE(o.contains("PenWidth"));
    symbol->SetColor(0xFF00FF00u);
    symbol->ReadJson(KVTFormatVersion,
                     ParseJson(QStringLiteral(R"({"Angle":2,"Color":{"R":1},"PenWidth":3})")));
    EXPECT_EQ(symbol->GetAngle(), ag0);
    EXPECT_EQ(symbol->Color(), 0xFF00FF00u);
    EXPECT_EQ(symbol->BasePenWidth(), 100);
}

// --- Drawing entry points ------------------------------------------------------------------

TEST_F(ItemTest, PreviewDrawsTheClonesOfTheCurrentCell) {
    auto* item = static_cast<TTestItem*>(doc.Make(itLine, {}));
    item->IsDataFlag = true;
    const QByteArray record = RecordOf(*item);
    std::vector<TTestItem*> clones;
    doc.BeginRead(true);
    for (int16_t cell = 0; cell < 3; ++cell) {
        auto* clone = static_cast<TTestItem*>(ReadBack(doc, record, rdPreview));
        clone->PreviewPos(cell, 1);
        clones.push_back(clone);
    }
    doc.EndRead(false);
    EXPECT_EQ(clones[0]->InID(), item->InID());
    EXPECT_EQ(doc.GetPreviewCount(), 3);

    TVLRBaseDraw drw;
    drw.SetState(dsPreview);
    drw.SetaCol(2);
    drw.SetaRow(1);
    item->DrawElement(drw);
    EXPECT_EQ(item->Log.Draws, 0);
    EXPECT_EQ(clones[2]->Log.Draws, 1);
    EXPECT_EQ(clones[0]->Log.Draws + clones[1]->Log.Draws, 0);
    drw.SetaRow(5);
    item->DrawElement(drw); // no clone of that cell: nothing
    EXPECT_EQ(clones[2]->Log.Draws, 1);

    drw.SetState(dsEdit);
    item->DrawElement(drw);
    item->PrintElement(drw);
    EXPECT_EQ(item->Log.Draws, 1);
    EXPECT_EQ(item->Log.Prints, 1);
}

// --- Inspector rows ------------------------------------------------------------------------

TEST_F(ItemTest, CommonInspectorRows) {
    const TDpiGuard dpi(96);
    TVLRBaseItem* item = doc.Make(itLine, {1000, 2000, 3000, 4000});
    TJson rows = TJson::array();
    const TKVTInpectorBaseTypes all{iyID, iyLayer, iy1D, iyTwoPoint, iyBorder};
    item->FillInspector(all, {}, rows);
    // Without a single selected item there is no ID row.
    std::vector<int> types;
    for (const TJson& r : rows)
        types.push_back(r["Type"].get<int>());
    EXPECT_EQ(types, (std::vector<int>{iyLayer, iy1D, iyTwoPoint, iyTwoPoint, iyBorder}));

    doc.AddToSelection(item, false);
    rows = TJson::array();
    item->FillInspector({iyID, iyBorder}, {}, rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["Type"].get<int>(), iyID);

    // Rows already present are not added again.
    item->FillInspector({iyBorder}, {}, rows);
    EXPECT_EQ(rows.size(), 2u);

    TJson expected = TJson::array();
    TJSONUtils::AddPropPoint(expected, 1.0f, 2.0f, 1, 2, 1, 0, 0, 60000, 35000, "X1", "Y1", iy1D,
                             unMM, true);
    rows = TJson::array();
    item->FillInspector({iy1D}, {}, rows);
    EXPECT_EQ(rows, expected);

    TAct::fPos1 = 2;
    rows = TJson::array();
    item->PointInspector({iyPoint}, rows);
    expected = TJson::array();
    TJSONUtils::AddPropPoint(expected, 3.0f, 4.0f, 1, 2, 1, 0, 0, 60000, 35000, "X", "Y", iyPoint,
                             unMM, false);
    EXPECT_EQ(rows, expected);
    rows = TJson::array();
    item->PointInspector({iyBorder}, rows);
    EXPECT_TRUE(rows.empty());
}
