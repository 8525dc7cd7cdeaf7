// The arrow line: defaults, the measured label, the label position and angle, binding, the
// font contract without a scale, extents, hit test and snapping, and the version-gated record.

#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/Settings.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/items/ItemsFixture.h"

#include <QBuffer>

namespace kvt::test {
namespace {

class ArrowLineTest : public ItemsTest {
protected:
    TArrowLine* NewArrow(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        return static_cast<TArrowLine*>(doc->AddBaseArrowLine(x1, y1, x2, y2));
    }
};

TEST_F(ArrowLineTest, DefaultsOfANewArrowLine) {
    TArrowLine* a = NewArrow(0, 0, 10000, 0);
    EXPECT_EQ(a->GetFromType(), ttNone);
    EXPECT_EQ(a->GetToType(), ttNone);
    EXPECT_EQ(a->GetLineType(), iiSolid);
    EXPECT_EQ(a->GetFontName(), "Arial");
    EXPECT_FLOAT_EQ(a->GetFontHeight(), 3.5f);
    EXPECT_EQ(a->GetFontColor(), 0xFF000000u);
    EXPECT_EQ(a->TextPos(), tpAbove);
    EXPECT_EQ(a->GetFromColor(), doc->Settings()->FillTermColor());
    EXPECT_EQ(a->BaseSizeTo(), doc->Settings()->BaseTermSize());
    EXPECT_EQ(a->NumPoints(), 4);
    EXPECT_NE(dynamic_cast<IVLRArrowLineItem*>(static_cast<TVLRBaseItem*>(a)), nullptr);
}

TEST_F(ArrowLineTest, MeasuringLabelShowsTheLength) {
    TArrowLine* a = NewArrow(10000, 10000, 25000, 30000); // 25 mm
    doc->Measure()->SetFormat(QString());
    doc->Measure()->SetIncludeUnit(false);
    a->SetTextMeasure(true);
    doc->CalcPending();
    EXPECT_EQ(a->DisplayText(), "25.00");
    doc->Measure()->SetIncludeUnit(true);
    a->CalcValues(1);
    EXPECT_EQ(a->DisplayText(), "25.00 mm");
    doc->Measure()->SetFormat(QStringLiteral("0.0"));
    a->CalcValues(1);
    EXPECT_EQ(a->DisplayText(), "25.0 mm");
}

TEST_F(ArrowLineTest, TextPositionSetsTheLabelAngle) {
    TArrowLine* a = NewArrow(0, 0, 30000, 10000);
    a->SetTextPos(tpVert);
    EXPECT_EQ(a->AngleText(), -1.5707964f);
    a->SetTextPos(tpHorz);
    EXPECT_EQ(a->AngleText(), 0.0f);

    TJson obj = a->WriteJson();
    obj["TextPos"] = static_cast<int>(tpVert);
    obj["TextAngle"] = 0.25;
    a->ReadJson(KVTFormatVersion, obj);
    EXPECT_EQ(a->TextPos(), tpVert);
    EXPECT_FLOAT_EQ(a->AngleText(), 0.25f) << "JSON leaves the angle as read";
}

TEST_F(ArrowLineTest, FontContractHasNoScaleAndNoStrikeout) {
    TArrowLine* a = NewArrow(0, 0, 30000, 0);
    IKVTFont* font = a;
    EXPECT_FLOAT_EQ(font->GetScaleX(), 1.0f);
    font->SetScaleX(2.0f);
    font->SetStrikeout(true);
    EXPECT_FLOAT_EQ(font->GetScaleX(), 1.0f);
    EXPECT_FALSE(a->Strikeout());
    font->SetFontHeight(0.5f);
    EXPECT_FLOAT_EQ(a->GetFontHeight(), 1.0f);
}

TEST_F(ArrowLineTest, BindingKeepsTheTypedLabel) {
    TArrowLine* a = NewArrow(0, 0, 30000, 0);
    doc->Data()->SetLinkData(true);
    a->SetText(QStringLiteral("typed"));
    a->SetData(ftNone, QStringLiteral("~Qty"), QStringLiteral("0"));
    EXPECT_EQ(a->StoredFillType(), ftField);
    EXPECT_EQ(a->Text(), "typed");
    EXPECT_EQ(a->DisplayText(), "Qty");
    a->SetData(ftNone, QStringLiteral("-Unassign-"), QString());
    EXPECT_EQ(a->StoredFillType(), ftNone);
    doc->CalcPending();
    EXPECT_EQ(a->DisplayText(), "typed");
    a->SetData(ftNone, QStringLiteral("~Qty"), QString());
    a->SetText(QStringLiteral("again"));
    EXPECT_EQ(a->StoredFillType(), ftNone) << "a non-empty text unbinds";
}

TEST_F(ArrowLineTest, LabelAndFontUndo) {
    TArrowLine* a = NewArrow(0, 0, 30000, 0);
    a->SetText(QStringLiteral("one"));
    a->SetText(QStringLiteral("two"));
    a->SetFontName(QStringLiteral("Courier"));
    a->SetItalic(true);
    const int32_t before = doc->UndoCount();
    a->SetTextPos(tpBelow);
    a->SetTextMeasure(true);
    a->SetFontHeight(5);
    EXPECT_EQ(doc->UndoCount(), before) << "these setters record nothing";
    doc->Undo();
    EXPECT_FALSE(a->GetItalic());
    doc->Undo();
    EXPECT_EQ(a->GetFontName(), "Arial");
    doc->Undo();
    EXPECT_EQ(a->Text(), "") << "repeated text changes merge into one step";
}

TEST_F(ArrowLineTest, ExtentsWidenByTheMarkerSizes) {
    TArrowLine* a = NewArrow(10000, 20000, 40000, 30000);
    a->SetToType(ttArrow);
    a->SetSizeTo(5);
    int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
    a->CheckFit(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 5000);
    EXPECT_EQ(maxX, 45000);
    EXPECT_EQ(minY, 15000);
    EXPECT_EQ(maxY, 35000);
}

TEST_F(ArrowLineTest, HitTestAndSnapPoints) {
    TArrowLine* a = NewArrow(0, 0, 40000, 30000);
    const struct {
        int64_t x, y;
        bool hit;
    } picks[] = {{20000, 15000, true}, {20000, 15400, true}, {20000, 17000, false},
                 {60000, 45000, false}};
    for (const auto& c : picks)
        EXPECT_EQ(a->Pick(c.x, c.y, 500, false), c.hit) << c.x << "," << c.y;
    TArrowLine* flat = NewArrow(0, 10000, 40000, 10000);
    EXPECT_TRUE(flat->Pick(20000, 10300, 500, false));

    TKVTRef ref;
    ASSERT_TRUE(a->CheckPoint(20100, 14900, 500, snMiddle, ref));
    EXPECT_EQ(ref.bX, 20000);
    EXPECT_EQ(ref.bY, 15000);
    ASSERT_TRUE(a->CheckPoint(39800, 30100, 500, snEnd, ref));
    EXPECT_EQ(ref.bX, 40000);
    EXPECT_FALSE(a->CheckPoint(0, 0, 500, snCenter, ref));
}

TEST_F(ArrowLineTest, OldRecordsHaveNoBinding) {
    TArrowLine* a = NewArrow(0, 0, 30000, 0);
    a->SetText(QStringLiteral("label"));
    a->SetData(ftNone, QStringLiteral("~Qty"), QString());
    // A version 3000 record ends after the measuring flag.
    QByteArray bytes;
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        TBinaryWriter w(&buf);
        a->WriteData(w);
    }
    const QByteArray tail = [] {
        QByteArray t;
        QBuffer buf(&t);
        buf.open(QIODevice::WriteOnly);
        TBinaryWriter w(&buf);
        w.WriteString(QStringLiteral("Qty"));
        w.WriteString(QString());
        w.WriteInt16(ftField);
        return t;
    }();
    ASSERT_TRUE(bytes.endsWith(tail));
    bytes.chop(tail.size());
    bytes.append(char(0x7F)); // a byte of the next record stays unread
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TBinaryReader r(&in);
    TItemsTestLabel other;
    auto* b = static_cast<TArrowLine*>(other.ReadItem(r, 3000, rdNormal));
    EXPECT_EQ(b->Text(), "label");
    EXPECT_EQ(b->StoredFillType(), ftNone);
    EXPECT_FALSE(b->GetIsData());
    EXPECT_EQ(r.Remaining(), 1);
}

} // namespace
} // namespace kvt::test
