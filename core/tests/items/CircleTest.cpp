// The circle and the sector: the cache kept from the square, hit tests, centre and radius
// setters with their undo, the sector's angles, extent and SVG elements, and the records.

#include "core/document/commands/Cmd.h"
#include "core/document/items/ItemCrossings.h"
#include "core/foundation/ExSVG.h"
#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"

#include <cstring>

namespace kvt::test {
namespace {

constexpr int64_t kCX = 100000, kCY = 100000;

TEST_F(ItemsTest, CirclePickFilledOpaqueTransparentAndOutline) {
    struct TCase {
        const char* name;
        bool filled;
        TAlphaColor back;
        int64_t dx, dy;
        bool hit;
    };
    const TCase cases[] = {
        {"opaque, inside beyond the diamond", true, 0xFFFFFFFFu, 45000, 39000, true},
        {"opaque, just outside", true, 0xFFFFFFFFu, 50000, 40000, false},
        {"opaque, centre", true, 0xFFFFFFFFu, 0, 0, true},
        {"opaque, diamond edge with tolerance", true, 0xFFFFFFFFu, 30400, 30000, true},
        {"alpha 0, inside", true, 0x00FFFFFFu, 30000, 20000, false},
        {"alpha 0, on the outline", true, 0x00FFFFFFu, -60000, 300, true},
        {"unfilled, centre", false, 0xFFFFFFFFu, 0, 0, false},
        {"unfilled, within tolerance inside", false, 0xFFFFFFFFu, 0, -59600, true},
        {"unfilled, beyond tolerance", false, 0xFFFFFFFFu, 0, -59400, false},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        auto* circle = static_cast<TCircle*>(d.AddBaseCircle(kCX, kCY, 60000));
        circle->SetFilled(c.filled);
        circle->SetBackColor(c.back);
        EXPECT_EQ(circle->Pick(kCX + c.dx, kCY + c.dy, 500, true), c.hit) << c.name;
        // The sector answers with its whole circle, whatever its sweep.
        auto* sector = static_cast<TSector*>(d.AddBaseSector(kCX, kCY, 60000, 0, 10));
        sector->SetFilled(c.filled);
        sector->SetBackColor(c.back);
        EXPECT_EQ(sector->Pick(kCX + c.dx, kCY + c.dy, 500, true), c.hit) << "sector " << c.name;
    }
}

TEST_F(ItemsTest, CircleCacheFollowsThePointsAndTheXExtent) {
    auto* circle = static_cast<TCircle*>(doc->AddBaseCircle(0, 0, 0));
    circle->SetCoords({1000, 2000, 21001, 9000}); // not a square: the x extent decides
    EXPECT_EQ(circle->BaseCenterX(), 11000);
    EXPECT_EQ(circle->BaseCenterY(), 5500);
    EXPECT_EQ(circle->BaseRadio(), 10000);
    EXPECT_EQ(dynamic_cast<IKVTRadio*>(circle)->GetBaseRadio(), 10000);
    EXPECT_EQ(dynamic_cast<IVLRCircleGeometry*>(circle)->GetBaseRadio(), 10000);
    EXPECT_EQ(circle->CenterPoint().X, 11000);
    // Crossings see the circle through the geometry the document declares.
    const TVLRCrossShape shape = circle->CrossShape();
    EXPECT_EQ(shape.Shape, TVLRCrossShape::csCircle);
    EXPECT_EQ(shape.R, 10000);
}

TEST_F(ItemsTest, CircleRadiusKeepsTheCentreRecordsAndUndoes) {
    auto* circle = static_cast<TCircle*>(doc->AddBaseCircle(50000, 40000, 10000));
    const QByteArray before = RecordOf(*circle);
    const int32_t n0 = doc->UndoCount();
    circle->SetRadio(25.0f);
    EXPECT_EQ(doc->UndoCount(), n0 + 1);
    EXPECT_EQ(circle->GetPoint(1).bX, 25000);
    EXPECT_EQ(circle->GetPoint(2).bY, 65000);
    EXPECT_EQ(circle->BaseCenterX(), 50000);
    EXPECT_EQ(circle->BoundsRect().Right, 75000);
    EXPECT_FLOAT_EQ(circle->Radio(), 25.0f);
    circle->SetRadio(25.0f); // equal: nothing
    EXPECT_EQ(doc->UndoCount(), n0 + 1);
    doc->Undo();
    EXPECT_EQ(RecordOf(*circle), before);
    EXPECT_EQ(circle->BaseRadio(), 10000);
}

TEST_F(ItemsTest, CentreSettersKeepTheShapeOnTheLabelAtTheDrawingScale) {
    UseDrawScale(100);
    const int64_t w = doc->Measure()->GetSize(mtLabelWidth, true);
    const int64_t h = doc->Measure()->GetSize(mtLabelHeight, true);
    ASSERT_GT(w, 1000000);
    struct TCase {
        const char* name;
        float value; // document units (mm of the drawing)
        int64_t expected;
    };
    const TCase cases[] = {
        {"inside", 300.0f, 300000},
        {"left edge below 0", 10.0f, 20000},
        {"beyond the width", 1.0e7f, w - 20000},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        d.SetEditorMode(emDrawing);
        d.Measure()->SetDrawScale(100);
        auto* circle = static_cast<TCircle*>(d.AddBaseCircle(500000, 500000, 20000));
        auto* sector = static_cast<TSector*>(d.AddBaseSector(500000, 500000, 20000, 0, 90));
        auto* ellipse = static_cast<TEllipse*>(d.AddBaseEllipse(500000, 500000, 20000, 7000));
        auto* level = static_cast<TLevel*>(d.AddBaseLevel(500000, 500000, 20000));
        for (IKVTCenter* item : {static_cast<IKVTCenter*>(circle), static_cast<IKVTCenter*>(sector),
                                 static_cast<IKVTCenter*>(ellipse), static_cast<IKVTCenter*>(level)}) {
            item->SetCenterX(c.value);
            EXPECT_EQ(item->GetBaseCenterX(), c.expected) << c.name;
        }
        EXPECT_EQ(circle->GetPoint(1).bX, c.expected - 20000) << c.name;
        EXPECT_EQ(circle->BaseCenterX(), c.expected) << c.name;
    }
    // Vertically against the scaled height.
    auto* ellipse = static_cast<TEllipse*>(doc->AddBaseEllipse(500000, 500000, 20000, 7000));
    ellipse->SetCenterY(1.0e7f);
    EXPECT_EQ(ellipse->GetBaseCenterY(), h - 7000);
}

// A round item of aKind centred at (aX, 15 mm) with a 5 mm radius (an ellipse 5 by 2 mm).
TVLRBaseItem* AddRound(TItemsTestLabel& d, TKVTItemType aKind, int64_t aX) {
    switch (aKind) {
    case itSector: return d.AddBaseSector(aX, 15000, 5000, 0, 90);
    case itLevel: return d.AddBaseLevel(aX, 15000, 5000);
    case itEllipse: return d.AddBaseEllipse(aX, 15000, 5000, 2000);
    default: return d.AddBaseCircle(aX, 15000, 5000);
    }
}

TEST_F(ItemsTest, CentreSettersRecordAndUndoRestores) {
    // On the 60 x 35 mm label.
    for (TKVTItemType kind : {itCircle, itSector, itEllipse, itLevel}) {
        TItemsTestLabel d;
        TVLRBaseItem* item = AddRound(d, kind, 20000);
        auto* centre = dynamic_cast<IKVTCenter*>(item);
        const QByteArray before = RecordOf(*item);
        const int32_t n0 = d.UndoCount();
        centre->SetCenterX(20.0f); // equal: nothing
        EXPECT_EQ(d.UndoCount(), n0) << kind;
        centre->SetCenterX(30.0f);
        centre->SetCenterY(20.0f);
        EXPECT_EQ(d.UndoCount(), n0 + 2) << kind;
        EXPECT_EQ(item->GetPoint(1).bX, 25000) << kind;
        EXPECT_EQ(item->GetPoint(2).bY, kind == itEllipse ? 22000 : 25000) << kind;
        d.Undo();
        d.Undo();
        EXPECT_EQ(RecordOf(*item), before) << kind;
        TItemsTestLabel off;
        off.SetOptions({});
        auto* quiet = dynamic_cast<IKVTCenter*>(off.AddBaseCircle(20000, 15000, 5000));
        quiet->SetCenterX(30.0f);
        EXPECT_EQ(off.UndoCount(), 0);
        EXPECT_EQ(quiet->GetBaseCenterX(), 30000);
    }
}

// On the 60 mm wide label a centre beyond the right edge is kept at 55 mm (radius 5 mm): a
// second value beyond it changes nothing and records no step. An item that lay off the label
// comes back there on undo, though its setter would keep it on the label, and redo moves it
// again.
TEST_F(ItemsTest, CentresKeptOnTheLabelAreStepsOnlyWhenTheyChange) {
    for (TKVTItemType kind : {itCircle, itSector, itEllipse, itLevel}) {
        SCOPED_TRACE(kind);
        TItemsTestLabel d;
        TVLRBaseItem* item = AddRound(d, kind, 70000);
        auto* centre = dynamic_cast<IKVTCenter*>(item);
        d.MarkSaved();
        const QByteArray off = RecordOf(*item);
        const int32_t n0 = d.UndoCount();
        centre->SetCenterX(80.0f);
        ASSERT_EQ(centre->GetBaseCenterX(), 55000);
        ASSERT_EQ(d.UndoCount(), n0 + 1);
        const QByteArray kept = RecordOf(*item);
        d.MarkSaved();
        centre->SetCenterX(90.0f);
        EXPECT_EQ(d.UndoCount(), n0 + 1);
        EXPECT_EQ(RecordOf(*item), kept);
        EXPECT_FALSE(d.ChangedSinceSave());
        d.Undo();
        EXPECT_EQ(RecordOf(*item), off);
        EXPECT_EQ(d.RedoCount(), 1);
        d.Redo();
        EXPECT_EQ(RecordOf(*item), kept);
        EXPECT_FALSE(d.ChangedSinceSave());
    }
}

TEST_F(ItemsTest, LargeCentresAreNotCutTo32Bits) {
    UseDrawScale(100000); // the 60 mm label is a 6 km site
    doc->SetUnits(unM);
    for (TKVTItemType kind : {itCircle, itEllipse, itLevel}) {
        TVLRBaseItem* item = kind == itCircle  ? doc->AddBaseCircle(1000000, 1000000, 500000)
                             : kind == itLevel ? doc->AddBaseLevel(1000000, 1000000, 500000)
                                               : doc->AddBaseEllipse(1000000, 1000000, 500000, 10);
        dynamic_cast<IKVTCenter*>(item)->SetCenterX(3000.0f); // 3 km: 3e9 base units
        EXPECT_EQ(dynamic_cast<IKVTCenter*>(item)->GetBaseCenterX(), 3000000000LL) << kind;
        EXPECT_EQ(item->GetPoint(2).bX, 3000500000LL) << kind;
    }
}

TEST_F(ItemsTest, SectorAnglesClampAndFollowTheRotation) {
    auto* s = static_cast<TSector*>(doc->AddBaseSector(50000, 50000, 20000, 0, 0));
    struct TCase {
        float start, gap;
        float storedStart, storedGap;
    };
    const TCase cases[] = {
        {-400, 10, -359, 1}, {370, 0, 360, 0},   {100, 300, 100, 260},
        {100, -5, 100, 0},   {30, 330, 30, 330}, {-90, 270, -90, 270},
    };
    for (const TCase& c : cases) {
        s->SetAngleStart(0);
        s->SetAngleGap(0);
        s->SetAngleStart(c.start);
        s->SetAngleGap(c.gap);
        EXPECT_FLOAT_EQ(s->AngleStart(), c.storedStart) << c.start;
        EXPECT_FLOAT_EQ(s->AngleGap(), c.storedGap) << c.start << " " << c.gap;
    }
    const int32_t n = doc->UndoCount();
    s->SetAngleStart(30);
    s->SetAngle(ag90);
    EXPECT_FLOAT_EQ(s->EffectiveStart(), -60);
    EXPECT_EQ(doc->UndoCount(), n); // angles and rotation are no undo steps
    s->SetAngle(ag0);
    s->RotateLeft();
    EXPECT_EQ(s->GetAngle(), ag90);
    EXPECT_FLOAT_EQ(s->EffectiveStart(), -60);
    s->RotateRight();
    EXPECT_FLOAT_EQ(s->EffectiveStart(), 30);
    // The sector's radius setters record nothing.
    s->SetRadio(12.0f);
    s->SetBaseRadio(13000);
    EXPECT_EQ(doc->UndoCount(), n);
    EXPECT_EQ(s->GetPoint(1).bX, s->BaseCenterX() - 13000);
}

TEST_F(ItemsTest, SectorExtentTakesTheArcsExtremePoints) {
    struct TCase {
        float start, gap;
        int64_t minX, maxX, minY, maxY;
    };
    const TCase cases[] = {
        {0, 90, 50000, 70000, 50000, 70000},    // quarter: centre and both ends
        {0, 180, 30000, 70000, 50000, 70000},   // half-disc reaches the bottom point
        {180, 180, 30000, 70000, 30000, 50000}, // upper half-disc reaches the top point
        {45, 30, 50000, 64142, 50000, 69319},   // no axis passed
        {0, 360, 30000, 70000, 30000, 70000},   // full circle
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        auto* s = d.AddBaseSector(50000, 50000, 20000, c.start, c.gap);
        int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
        s->CheckFit(minX, maxX, minY, maxY);
        EXPECT_EQ(minX, c.minX) << c.start << "+" << c.gap;
        EXPECT_EQ(maxX, c.maxX) << c.start << "+" << c.gap;
        EXPECT_EQ(minY, c.minY) << c.start << "+" << c.gap;
        EXPECT_EQ(maxY, c.maxY) << c.start << "+" << c.gap;
    }
}

TEST_F(ItemsTest, SectorSearchRectCrossing) {
    auto* s = doc->AddBaseSector(50000, 50000, 20000, 0, 90);
    EXPECT_TRUE(s->SearchRect({0, 0, 100000, 100000}, true));        // contains the bounds
    EXPECT_TRUE(s->SearchRect({60000, 60000, 90000, 90000}, true));  // corner inside the circle
    EXPECT_FALSE(s->SearchRect({68000, 68000, 90000, 90000}, true)); // box corner only
    EXPECT_FALSE(s->SearchRect({0, 0, 60000, 60000}, false));
}

TEST_F(ItemsTest, TangentSnapTakesTheNearerTangentAndNoneFromInside) {
    auto* circle = doc->AddBaseCircle(0, 0, 10000);
    TKVTRef ref;
    ref.Reset(true);
    // Without a last point: the cursor's projection.
    ASSERT_TRUE(circle->CheckPoint(10300, 0, 500, snTangent, ref));
    EXPECT_EQ(ref.bX, 10000);
    EXPECT_EQ(ref.bY, 0);
    // From (20000, 0) the tangent points lie at +-60 degrees; the cursor picks the lower one.
    ref.Reset(true);
    ref.lbX = 20000;
    ref.lbY = 0;
    ASSERT_TRUE(circle->CheckPoint(5000, 8700, 500, snTangent, ref));
    EXPECT_EQ(ref.bX, 5000);
    EXPECT_EQ(ref.bY, 8660);
    ref.Reset(true);
    ref.lbX = 20000;
    ref.lbY = 0;
    ASSERT_TRUE(circle->CheckPoint(5000, -8700, 500, snTangent, ref));
    EXPECT_EQ(ref.bY, -8660);
    ref.Reset(true);
    ref.lbX = 3000;
    ref.lbY = 0;
    EXPECT_FALSE(circle->CheckPoint(5000, 8700, 500, snTangent, ref));
    ref.Reset(true);
    EXPECT_FALSE(circle->CheckPoint(0, 0, 500, snTangent, ref)); // not near the outline
    EXPECT_TRUE(circle->CheckPoint(300, -200, 500, snCenter, ref));
    EXPECT_EQ(ref.bX, 0);
    EXPECT_FALSE(circle->CheckPoint(10000, 0, 500, snEnd, ref));
}

TEST_F(ItemsTest, GoldenRecordsOfTheRoundKinds) {
    const char* const header = R"(
      01000000 01 41 0000 000000FF 64000000 00000000 0F000000  # InID 1, "A", pen 100
      0200 0000000000000000 0000000000000000 204E000000000000 204E000000000000
      01 FFFFFFFF                                              # Filled, BackColor
    )";
    auto* circle = doc->NewItem<TCircle>(false);
    circle->SetCoords({0, 0, 20000, 20000});
    circle->SetID(QStringLiteral("A"));
    circle->SetLineType(ii0505);
    EXPECT_EQ(RecordOf(*circle), Hex("08000000") + Hex(header) + Hex("01000000"));

    TItemsTestLabel d2;
    auto* ellipse = d2.NewItem<TEllipse>(false);
    ellipse->SetCoords({0, 0, 20000, 20000});
    ellipse->SetID(QStringLiteral("A"));
    EXPECT_EQ(RecordOf(*ellipse), Hex("09000000") + Hex(header) + Hex("00000000"));

    TItemsTestLabel d3;
    auto* sector = d3.NewItem<TSector>(false);
    sector->SetCoords({0, 0, 20000, 20000});
    sector->SetID(QStringLiteral("A"));
    sector->SetAngleStart(30);
    sector->SetAngleGap(90);
    EXPECT_EQ(RecordOf(*sector), Hex("1B000000") + Hex(header) + Hex(R"(
        00000000   # LineType
        0000F041   # AngleStart 30.0 as Single
        0000B442   # AngleGap 90.0
    )"));

    // Read back: the cache is rebuilt, the angles are not clamped, the rotation shifts.
    const QByteArray bytes = RecordOf(*sector);
    QByteArray patched = bytes;
    const float big = 720.0f;
    memcpy(patched.data() + patched.size() - 4, &big, 4);
    patched[4 + 4 + 2 + 2 + 4 + 4] = 1; // after kind, InID, ID, layer, colour, pen: ag90
    TItemsTestLabel target;
    target.SetOptions({});
    ReadAll(patched.mid(4), [&](TBinaryReader& r) {
        auto* s = target.NewItem<TSector>(false);
        s->ReadData(KVTFormatVersion, r, rdNormal);
        EXPECT_FLOAT_EQ(s->AngleGap(), 720.0f);
        EXPECT_FLOAT_EQ(s->EffectiveStart(), -60.0f);
        EXPECT_EQ(s->BaseCenterX(), 10000);
        EXPECT_EQ(s->BaseRadio(), 10000);
    });
    ExpectEveryTruncationRefused(bytes.mid(4), [&](TBinaryReader& r) {
        target.NewItem<TSector>(false)->ReadData(KVTFormatVersion, r, rdNormal);
    });
}

TEST_F(ItemsTest, RoundKindsJsonKeysAndRoundTrip) {
    struct TCase {
        TKVTItemType kind;
        std::vector<std::string> keys;
    };
    const TCase cases[] = {{itCircle, {"LineType"}},
                           {itEllipse, {"LineType"}},
                           {itSector, {"LineType", "StartAngle", "SweepAngle"}}};
    for (const TCase& c : cases) {
        TItemsTestLabel source;
        TVLRBaseItem* item = c.kind == itCircle ? source.AddBaseCircle(30000, 30000, 9000)
                             : c.kind == itSector
                                 ? source.AddBaseSector(30000, 30000, 9000, 12.5f, 100.1f)
                                 : source.AddBaseEllipse(30000, 30000, 9000, 3000);
        dynamic_cast<IKVTStyle*>(item)->SetLineType(ii21);
        dynamic_cast<TVLR2DItem*>(item)->SetFilled(false);
        const TJson obj = item->WriteJson();
        const TJson common = static_cast<TVLR2DItem*>(item)->TVLR2DItem::WriteJson();
        std::vector<std::string> keys;
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (!common.contains(it.key())) keys.push_back(it.key());
        EXPECT_EQ(keys, c.keys) << c.kind;
        TItemsTestLabel target;
        TVLRBaseItem* copy = target.ReadItemJson(c.kind, obj);
        EXPECT_EQ(JsonToString(copy->WriteJson()), JsonToString(obj)) << c.kind;
        EXPECT_EQ(RecordOf(*copy).mid(8), RecordOf(*item).mid(8)) << c.kind;
    }
    // The sector's angles are written unrounded.
    TItemsTestLabel d;
    const TJson obj = d.AddBaseSector(0, 0, 100, 12.3456f, 7.0001f)->WriteJson();
    EXPECT_DOUBLE_EQ(obj["StartAngle"].get<double>(), double(12.3456f));
}

TEST_F(ItemsTest, RoundKindsBinaryRoundTripAndPaste) {
    auto* circle = static_cast<TCircle*>(doc->AddBaseCircle(30000, 30000, 9000));
    circle->SetLineType(ii11);
    auto* sector = static_cast<TSector*>(doc->AddBaseSector(60000, 30000, 9000, -45, 200));
    sector->SetAngle(ag180);
    auto* ellipse = static_cast<TEllipse*>(doc->AddBaseEllipse(30000, 60000, 9000, 4000));
    ellipse->SetBackColor(0x80112233u);
    TItemsTestLabel target;
    target.LoadKinds(doc->SaveItems());
    ASSERT_EQ(target.GetItemsCount(), 3);
    for (int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(RecordOf(*target.GetItem(i)), RecordOf(*doc->GetItem(i))) << i;
    EXPECT_FLOAT_EQ(static_cast<TSector*>(target.GetItem(2))->EffectiveStart(), -225.0f);

    doc->Clipboard = Written([&](TBinaryWriter& w) {
        w.WriteInt32(1);
        sector->Write(w);
    });
    doc->PasteSelection();
    auto* pasted = static_cast<TSector*>(doc->GetItem(doc->GetItemsCount()));
    EXPECT_EQ(pasted->BaseCenterX(), 60000 + 2000);
    EXPECT_NE(pasted->InID(), sector->InID());
    EXPECT_EQ(pasted->State(), isSelected);
}

TEST_F(ItemsTest, EllipsePickRadiiAndSearch) {
    auto* e = static_cast<TEllipse*>(doc->AddBaseEllipse(kCX, kCY, 40000, 20000));
    EXPECT_TRUE(e->Pick(kCX + 30000, kCY + 10000, 500, true));
    EXPECT_FALSE(e->Pick(kCX + 30000, kCY + 15000, 500, true));
    e->SetFilled(false);
    EXPECT_FALSE(e->Pick(kCX + 30000, kCY + 10000, 500, true));
    EXPECT_FALSE(e->Pick(kCX + 30000, kCY + 15000, 500, true));
    EXPECT_TRUE(e->Pick(kCX - 40000, kCY + 200, 500, true));
    // Crossing: the outline crosses; inside the box near a corner but off the ellipse does not.
    EXPECT_TRUE(e->SearchRect({kCX + 35000, kCY - 5000, kCX + 50000, kCY + 5000}, true));
    EXPECT_FALSE(e->SearchRect({kCX + 36000, kCY + 16000, kCX + 39000, kCY + 19000}, true));
    EXPECT_EQ(e->CrossShape().Shape, TVLRCrossShape::csEllipse);

    const int32_t n = doc->UndoCount();
    e->SetRadioX(10.0f);
    e->SetRadioY(5.0f);
    EXPECT_EQ(doc->UndoCount(), n); // radii are no undo steps
    EXPECT_EQ(e->GetPoint(1).bX, kCX - 10000);
    EXPECT_EQ(e->GetPoint(2).bY, kCY + 5000);
    EXPECT_EQ(e->BaseRadioX(), 10000);
    EXPECT_FLOAT_EQ(e->RadioY(), 5.0f);
}

} // namespace
} // namespace kvt::test
