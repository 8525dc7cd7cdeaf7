#include "SymbolLabel.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/JSONUtils.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"
#include "core/symbols/SymbolDefinition.h"

#include <QBuffer>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>

using namespace kvt;
using namespace kvt::test;

namespace {

// A document with one definition in millimetres: a 10 x 4 mm rectangle from (0, 0), link
// points at (2, 3) and (10, 2) mm, the insert point given.
class SymbolItem : public ::testing::Test {
protected:
    TVLRBaseSymbol* Place(int64_t x, int64_t y, float insertX = 0, float insertY = 0,
                          bool notDrawScale = false) {
        auto def = TVLRLibSymbol::AddSymbol(QStringLiteral("Valve"), QStringLiteral("Pipes"), {},
                                            unMM, insertX, insertY);
        def->Rectangle(0, 0, 10, 4).LinkPoint(2, 3).LinkPoint(10, 2);
        def->SetNotDrawScale(notDrawScale);
        def->UpdateBounds();
        doc.AddSymbol(std::move(def), true);
        return dynamic_cast<TVLRBaseSymbol*>(doc.AddBaseSymbol(x, y));
    }

    TSymbolLabel doc;
};

TEST_F(SymbolItem, TransformAboutTheInsertPoint) {
    const struct {
        const char* name;
        float insertX;
        float angleDeg, scale;
        int64_t linkX, linkY; // where link 1 (2, 3) mm lands, from point 1
    } cases[] = {
        {"neutral", 0, 0, 1, 2000, 3000},
        {"insert 5 mm", 5, 0, 1, 2000, 3000},
        {"scale 2", 5, 0, 2, 5000 + 2 * (2000 - 5000), 6000},
        // Turned a quarter: (insert + 1000 - 3000 ...) the offset (-3000, 3000) turns to
        // (-3000, -3000) about the insert point.
        {"quarter turn", 5, 90, 1, 5000 - 3000, -3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVLRBaseSymbol* s = Place(100000, 50000, c.insertX);
        s->SetAngleRad(c.angleDeg);
        s->SetScale(c.scale);
        const TKVTPto p = s->LinkPoint(51);
        EXPECT_EQ(p.bX - 100000, c.linkX);
        EXPECT_EQ(p.bY - 50000, c.linkY);
    }
    // A quarter turn takes (insert + 1000, insert) to (insert, insert + 1000).
    TVLRBaseSymbol* s = Place(0, 0, 5, 0);
    s->SetAngleRad(90);
    const TKVTPto q = s->Transform(5000 + 1000, 0);
    EXPECT_EQ(q.bX, 5000);
    EXPECT_EQ(q.bY, 1000);
    // A link index outside the definition gives the transformed origin.
    EXPECT_EQ(s->LinkPoint(50).bX, s->Transform(0, 0).bX);
    EXPECT_EQ(s->LinkPoint(53).bY, s->Transform(0, 0).bY);
}

TEST_F(SymbolItem, NotDrawScaleIsTheDrawingScaleLarger) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(100);
    TVLRBaseSymbol* plain = Place(0, 0);
    TVLRBaseSymbol* unscaled = Place(0, 0, 0, 0, true);
    EXPECT_EQ(unscaled->LinkPoint(52).bX, 100 * plain->LinkPoint(52).bX);
    EXPECT_EQ(unscaled->BoundsRect().Right, 100 * plain->BoundsRect().Right);
}

TEST_F(SymbolItem, AngleAndScaleSetters) {
    TVLRBaseSymbol* s = Place(0, 0);
    const struct {
        float degrees;
        double radians;
    } angles[] = {
        {90, std::numbers::pi / 2}, {0, 0}, {360, 2 * std::numbers::pi}, {400, 0}, {-1, 0}};
    for (const auto& a : angles) {
        s->SetAngleRad(a.degrees);
        EXPECT_FLOAT_EQ(s->AngleRad(), static_cast<float>(a.radians)) << a.degrees;
    }
    s->SetAngleRad(90);
    EXPECT_EQ(s->GetAngleDeg(), 90.0f);
    const struct { float value, stored; } scales[] = {{0.05f, 0.1f}, {250, 100}, {2.5f, 2.5f}};
    for (const auto& c : scales) {
        s->SetScale(c.value);
        EXPECT_EQ(s->Scale(), c.stored) << c.value;
    }
    // The JSON reader applies neither rule.
    TJson o = s->WriteJson();
    o["Angle"] = 400.0;
    o["Scale"] = 250.0;
    s->ReadJson(0, o);
    EXPECT_FLOAT_EQ(s->GetAngleDeg(), 400.0f);
    EXPECT_EQ(s->Scale(), 250.0f);
}

TEST_F(SymbolItem, ConnectorEndsAndSnapping) {
    TVLRBaseSymbol* s = Place(100000, 100000);
    const TKVTPto link2 = s->LinkPoint(52);
    ASSERT_EQ(link2.bX, 110000);
    const struct {
        int64_t dx, dy;
    } ends[] = {{1000, 0}, {0, -1000}, {1000, 1000}, {1001, 0}, {0, 1001}};
    for (const auto& e : ends) {
        TKVLink end;
        end.Reset(true, true);
        const bool got = s->CheckLink(link2.bX + e.dx, link2.bY + e.dy, end);
        EXPECT_EQ(got, e.dx <= 1000 && e.dy <= 1000 && e.dx >= -1000 && e.dy >= -1000);
        if (got) {
            EXPECT_EQ(end.PosFrom, 52);
            EXPECT_EQ(end.ID, s->InID());
            EXPECT_TRUE(end.draw);
            EXPECT_EQ(end.bX, link2.bX);
            EXPECT_EQ(end.bY, link2.bY);
        } else {
            EXPECT_EQ(end.PosFrom, -1);
        }
    }
    TKVTRef ref;
    ref.Reset(true);
    EXPECT_TRUE(s->CheckPoint(link2.bX + 300, link2.bY - 300, 300, snPoint, ref));
    EXPECT_EQ(ref.bX, link2.bX);
    EXPECT_EQ(ref.fType, rtyRect);
    EXPECT_FALSE(s->CheckPoint(link2.bX + 301, link2.bY, 300, snPoint, ref));
    EXPECT_TRUE(s->CheckPoint(100200, 99800, 300, snRefSymbol, ref));
    EXPECT_EQ(ref.bX, 100000);
    EXPECT_EQ(ref.fType, rtyCircle);
    EXPECT_FALSE(s->CheckPoint(link2.bX, link2.bY, 300, snMiddle, ref));
}

TEST_F(SymbolItem, PickInsideTheTurnedQuadrilateral) {
    TVLRBaseSymbol* s = Place(100000, 100000);
    s->SetAngleRad(45);
    const TKVTRect& r = s->BoundsRect();
    // The centre of the rectangle is inside; a corner of the axis-parallel bounds is not.
    const TKVTPto centre = s->Transform(5000, 2000);
    EXPECT_TRUE(s->Pick(centre.bX, centre.bY, 0, false));
    EXPECT_TRUE(r.Left < centre.bX && centre.bX < r.Right);
    EXPECT_FALSE(s->Pick(r.Left + 100, r.Top + 100, 5000, true));
    EXPECT_FALSE(s->Pick(r.Right - 100, r.Bottom - 100, 0, false));
}

TEST_F(SymbolItem, MovesStayOnTheLabelAndRotationTurnsTheAngle) {
    const int64_t w = doc.Measure()->GetSize(mtLabelWidth, true);
    TVLRBaseSymbol* s = Place(w - 10000, 50000); // the 10 mm rectangle touches the right edge
    ASSERT_EQ(s->BoundsRect().Right, w);
    int64_t dx = 5000, dy = 0;
    s->CheckBaseBoundsMove(dx, dy, moAll);
    EXPECT_EQ(dx, 0);
    dx = -70000000;
    dy = -30000;
    s->CheckBaseBoundsMove(dx, dy, moAll);
    EXPECT_EQ(dx, -(w - 10000)); // no corner passes 0
    EXPECT_EQ(dy, -30000);
    float fx = 3.0f, fy = 0;
    s->BoundsMove(fx, fy);
    EXPECT_EQ(fx, 0.0f);

    s->RotateLeft();
    EXPECT_FLOAT_EQ(s->AngleRad(), static_cast<float>(3 * std::numbers::pi / 2));
    s->RotateRight();
    EXPECT_NEAR(s->AngleRad(), 0.0, 1e-6);
}

TEST_F(SymbolItem, BinaryAndJsonRecords) {
    TVLRBaseSymbol* s = Place(12000, 34000);
    s->SetAngleRad(30);
    s->SetScale(2);
    QByteArray bytes;
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        TBinaryWriter w(&buf);
        s->WriteData(w);
    }
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        TBinaryReader r(&buf);
        EXPECT_EQ(r.ReadInt32(), 24);
        auto* copy = doc.NewItem<TTestSymbol>(false);
        copy->ReadData(1, r, rdNormal);
        EXPECT_TRUE(buf.atEnd());
        EXPECT_EQ(copy->Guid(), s->Guid());
        EXPECT_EQ(copy->AngleRad(), s->AngleRad());
        EXPECT_EQ(copy->Scale(), 2.0f);
        EXPECT_EQ(copy->GetPoint(1).bX, 12000);
        EXPECT_EQ(copy->Symbol(), nullptr); // attached when the document resolves the Guids
    }
    // The record ends with the Guid, the radians and the scale as Singles.
    float tail[2];
    std::memcpy(tail, bytes.constData() + bytes.size() - 8, 8);
    EXPECT_EQ(tail[0], s->AngleRad());
    EXPECT_EQ(tail[1], 2.0f);

    const TJson o = s->WriteJson();
    EXPECT_EQ(JsonString(o, "Guid"), s->Guid());
    EXPECT_FLOAT_EQ(JsonSingle(o, "Angle"), 30.0f);
    EXPECT_EQ(JsonSingle(o, "Scale"), 2.0f);
    auto* back = doc.NewItem<TTestSymbol>(false);
    back->ReadJson(1, o);
    EXPECT_EQ(back->Guid(), s->Guid());
    EXPECT_FLOAT_EQ(back->AngleRad(), s->AngleRad());
    EXPECT_EQ(back->Scale(), 2.0f);
}

TEST_F(SymbolItem, PastedRecordMovesOneStepAndIsSelected) {
    TVLRBaseSymbol* s = Place(12000, 34000);
    QByteArray bytes;
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        TBinaryWriter w(&buf);
        s->WriteData(w);
    }
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    TBinaryReader r(&buf);
    r.ReadInt32();
    auto* pasted = doc.NewItem<TTestSymbol>(false);
    const int32_t selected = doc.GetSelectionCount();
    pasted->ReadData(1, r, rdPaste);
    const int64_t step = doc.BaseMoveInc();
    EXPECT_EQ(pasted->GetPoint(1).bX, 12000 + step);
    EXPECT_EQ(pasted->GetPoint(1).bY, 34000 + step);
    EXPECT_EQ(doc.GetSelectionCount(), selected + 1);
}

TEST_F(SymbolItem, InspectorRows) {
    TVLRBaseSymbol* s = Place(0, 0);
    s->SetAngleRad(90);
    s->SetScale(2);
    TKVTInpectorBaseTypes base =
        TKVTInpectorBaseTypes::FromMask(static_cast<TKVTInpectorBaseTypes::Storage>(~0ull));
    TKVTInpectorTypes kinds =
        TKVTInpectorTypes::FromMask(static_cast<TKVTInpectorTypes::Storage>(~0ull));
    s->CheckProp(base, kinds);
    EXPECT_EQ(base, (TKVTInpectorBaseTypes{iyID, iyLayer, iy1D}));
    EXPECT_EQ(kinds, (TKVTInpectorTypes{iySymbol}));
    TJson rows = TJson::array();
    s->JsonInspector(base, kinds, rows);
    TJson symbolRow = TJson::array();
    TJSONUtils::AddPropSymbol(symbolRow, 90, 2);
    ASSERT_FALSE(symbolRow.empty());
    size_t found = 0;
    for (const auto& row : rows)
        if (row == symbolRow[0]) ++found;
    EXPECT_EQ(found, 1u);
}

} // namespace
