// The single-line text: defaults, clamps, binding, bounds about the anchor, the display width
// and its handle, undo of the recorded properties.

#include "core/document/commands/Cmd.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/items/ItemsFixture.h"

namespace kvt::test {
namespace {

class TextTest : public ItemsTest {
protected:
    TText* NewText(int64_t x = 50000, int64_t y = 50000) {
        return static_cast<TText*>(doc->AddBaseText(x, y));
    }
};

TEST_F(TextTest, DefaultsOfANewText) {
    TText* t = NewText();
    EXPECT_EQ(t->GetFontName(), "Arial");
    EXPECT_FLOAT_EQ(t->GetFontHeight(), 10.0f);
    EXPECT_EQ(t->GetFontColor(), 0xFF000000u);
    EXPECT_EQ(t->GetBackColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(t->GetFilled());
    EXPECT_EQ(t->BasePenWidth(), 0);
    EXPECT_FLOAT_EQ(t->GetScaleX(), 1.0f);
    EXPECT_EQ(t->StoredFillType(), ftNone);
    EXPECT_FALSE(t->GetIsData());
    EXPECT_EQ(t->GetHorzAlign(), haLeft);
    EXPECT_EQ(t->GetVertAlign(), vaTop);
}

TEST_F(TextTest, SettersClampWhatTheyStore) {
    TText* t = NewText();
    const struct {
        float given;
        float stored;
    } scales[] = {{3.0f, 2.0f}, {2.0f, 2.0f}, {0.1f, 0.4f}, {0.0f, 0.4f}, {1.5f, 1.5f}};
    for (const auto& c : scales) {
        t->SetScaleX(c.given);
        EXPECT_FLOAT_EQ(t->GetScaleX(), c.stored) << c.given;
    }
    t->SetFontHeight(0.5f);
    EXPECT_FLOAT_EQ(t->GetFontHeight(), 1.0f);
    t->SetPaddingX(-1);
    EXPECT_FLOAT_EQ(t->GetPaddingX(), 0.0f);
    t->SetPaddingY(2);
    EXPECT_FLOAT_EQ(t->GetPaddingY(), 2.0f);

    // Radius: at most half the measured height; a radius equal to the font height is no
    // special case.
    t->SetMeasured(20000, 5000);
    t->SetRadio(4);
    EXPECT_FLOAT_EQ(t->GetRadio(), 2.5f);
    t->SetMeasured(20000, 10000);
    t->SetRadio(5);
    EXPECT_FLOAT_EQ(t->GetRadio(), 5.0f);
}

TEST_F(TextTest, JsonWithoutKeysReadsThroughTheClamps) {
    TText* t = NewText();
    t->ReadJson(KVTFormatVersion, TJson::object());
    EXPECT_FLOAT_EQ(t->GetScaleX(), 0.4f);
    EXPECT_FLOAT_EQ(t->GetFontHeight(), 1.0f);
    EXPECT_EQ(t->GetFontName(), "");
    EXPECT_EQ(t->GetFontColor(), 0u);
}

TEST_F(TextTest, BindingAndUnbinding) {
    TText* t = NewText();
    doc->Data()->SetLinkData(true);
    t->SetText(QStringLiteral("Hello"));
    const struct {
        TKVTFillType given;
        QString name;
        TKVTFillType type;
        QString field;
    } cases[] = {
        {ftNone, "~Qty", ftField, "Qty"},
        {ftNone, "@C", ftCounter, "C"},
        {ftCsv, "^Col", ftCsv, "^Col"},
        {ftField, "UnassignedQty", ftField, "UnassignedQty"},
        {ftField, "-Unassign-", ftNone, ""},
    };
    for (const auto& c : cases) {
        t->SetData(c.given, c.name, QStringLiteral("0.00"));
        EXPECT_EQ(t->StoredFillType(), c.type) << c.name.toStdString();
        EXPECT_EQ(t->FillName(), c.field) << c.name.toStdString();
        EXPECT_EQ(t->GetFormat(), "0.00") << "the format is kept, also on unbinding";
        if (c.type != ftNone) {
            EXPECT_EQ(t->Text(), c.field);
            EXPECT_EQ(t->DisplayText(), c.field);
        }
    }
    EXPECT_EQ(t->Text(), "UnassignedQty") << "unbinding keeps the bound name as the text";

    t->SetData(ftNone, QStringLiteral("~Qty"), QString());
    EXPECT_EQ(t->SymFillName(), "~Qty");
    t->SetText(QString());
    EXPECT_EQ(t->StoredFillType(), ftField) << "an empty text keeps the binding";
    t->SetText(QStringLiteral("Fixed"));
    EXPECT_EQ(t->StoredFillType(), ftNone);
    EXPECT_TRUE(t->FillName().isEmpty());
    EXPECT_EQ(t->DisplayText(), "Fixed");
}

TEST_F(TextTest, LinkDataOffHidesTheBinding) {
    TText* t = NewText();
    t->SetData(ftNone, QStringLiteral("~Qty"), QString());
    doc->Data()->SetLinkData(false);
    EXPECT_EQ(t->StoredFillType(), ftField);
    EXPECT_EQ(t->FillType(), ftNone);
    EXPECT_EQ(t->DisplayText(), "Qty");
    t->FillData(true);
    EXPECT_EQ(t->DisplayText(), "Qty");
}

// Bounds of a text 20 x 10 mm anchored at (50, 50) mm, one table for every angle and
// alignment: the offsets of the box from the anchor and its size.
TEST_F(TextTest, BoundsAboutTheAnchor) {
    const int64_t W = 20000, H = 10000, A = 50000;
    struct Case {
        TKVTAngle angle;
        TKVTHorzAlign horz;
        TKVTVertAlign vert;
        int64_t dl, dt, w, h;
    };
    std::vector<Case> cases;
    const int64_t hw[4][4] = {// Left offsets by horizontal alignment (ag0, ag180)
                              {0, -W / 2, -W, 0},
                              {0, 0, 0, 0},
                              {-W, -W / 2, 0, 0},
                              {0, 0, 0, 0}};
    const int64_t vt0[3] = {0, -H / 2, -H}, vt180[3] = {-H, -H / 2, 0};
    const int64_t top90[3] = {-W, -W / 2, 0}, left90[3] = {0, -H / 2, -H};
    const int64_t top270[3] = {0, -W / 2, -W}, left270[3] = {-H, -H / 2, 0};
    for (int h = 0; h < 4; ++h)
        for (int v = 0; v < 3; ++v) {
            const auto ha = static_cast<TKVTHorzAlign>(h);
            const auto va = static_cast<TKVTVertAlign>(v);
            cases.push_back({ag0, ha, va, hw[0][h], vt0[v], W, H});
            if (ha == haJustify) {
                cases.push_back({ag180, ha, va, 0, 0, W, H});
                cases.push_back({ag90, ha, va, 0, 0, W, H});
                cases.push_back({ag270, ha, va, 0, 0, W, H});
            } else {
                cases.push_back({ag180, ha, va, hw[2][h], vt180[v], W, H});
                cases.push_back({ag90, ha, va, left90[v], top90[h], H, W});
                cases.push_back({ag270, ha, va, left270[v], top270[h], H, W});
            }
        }
    ASSERT_EQ(cases.size(), 48u);
    TText* t = NewText(A, A);
    t->SetMeasured(W, H);
    for (const Case& c : cases) {
        t->SetAngle(c.angle);
        t->SetHorzAlign(c.horz);
        t->SetVertAlign(c.vert);
        const TKVTRect& r = t->BoundsRect();
        const std::string what = std::to_string(c.angle) + "/" + std::to_string(c.horz) + "/" +
                                 std::to_string(c.vert);
        EXPECT_EQ(r.Left, A + c.dl) << what;
        EXPECT_EQ(r.Top, A + c.dt) << what;
        EXPECT_EQ(r.Right - r.Left, c.w) << what;
        EXPECT_EQ(r.Bottom - r.Top, c.h) << what;
        if (c.horz != haJustify) {
            EXPECT_FLOAT_EQ(t->GetRefX(1), 50.0f) << what;
            EXPECT_FLOAT_EQ(t->GetRefY(1), 50.0f) << what;
        }
    }
}

TEST_F(TextTest, PaddingAndDrawingScaleWidenTheBox) {
    UseDrawScale(10);
    TText* t = NewText(100000, 100000);
    t->SetPaddingX(1);
    t->SetPaddingY(2);
    t->SetMeasured(20000, 10000);
    const TKVTRect& r = t->BoundsRect();
    EXPECT_EQ(r.Right - r.Left, (20000 + 2 * 1000) * 10);
    EXPECT_EQ(r.Bottom - r.Top, (10000 + 2 * 2000) * 10);
    EXPECT_EQ(t->GetPoint(2).bX, 100000 + 220000);
}

TEST_F(TextTest, TheMeasurerSizesTheDisplayedText) {
    TText* t = NewText();
    t->SetText(QStringLiteral("ABCD")); // 4 x 5 mm at 10 mm
    doc->CalcPending();
    EXPECT_EQ(t->MeasuredWidth(), 20000);
    t->SetScaleX(1.5f);
    doc->CalcPending();
    EXPECT_EQ(t->MeasuredWidth(), 30000);
    EXPECT_EQ(t->BoundsRect().Right - t->BoundsRect().Left, 30000);
}

TEST_F(TextTest, DisplayWidthAndItsHandle) {
    TText* t = NewText(10000, 10000);
    t->SetPaddingX(1);
    t->SetMeasured(20000, 10000);
    EXPECT_FALSE(t->PickDispWidthHandle(30000, 15000, 100000)) << "an unbound text has none";
    doc->Data()->SetLinkData(true);
    t->SetData(ftNone, QStringLiteral("~Name"), QString());
    t->SetMeasured(20000, 10000);

    const int32_t stored[][2] = {{20000, 0}, {25000, 0}, {0, 0}, {-5, 0}, {10000, 10000}};
    for (const auto& c : stored) {
        t->SetDispWidth(c[0]);
        EXPECT_EQ(t->DispWidth(), c[1]) << c[0];
    }
    const TKVTRect b = t->BoundsRect();
    const TKVTRect d = t->GetDisplayBoundsRect();
    EXPECT_EQ(d.Left, b.Left);
    EXPECT_EQ(d.Right - d.Left, 12000);
    const TKVTRect h = t->GetDispWidthHandleRect();
    EXPECT_EQ((h.Left + h.Right) / 2 - b.Left, 11000);
    EXPECT_EQ(h.Right - h.Left, 1500);
    EXPECT_EQ(h.Bottom - h.Top, 3000);
    EXPECT_TRUE(t->PickDispWidthHandle(b.Left + 11000, b.Top + 5000, 0));
    EXPECT_EQ(t->GetEffectiveWidth(), 10000);

    // Dragging: below 1 mm stores 1 mm, to the full width or beyond resets.
    t->SetDispWidthFromMouse(b.Left + 1000 + 200, b.Top);
    EXPECT_EQ(t->DispWidth(), 1000);
    t->SetDispWidthFromMouse(b.Left + 1000 + 7000, b.Top);
    EXPECT_EQ(t->DispWidth(), 7000);
    t->SetDispWidthFromMouse(b.Right + 5000, b.Top);
    EXPECT_EQ(t->DispWidth(), 0);
}

TEST_F(TextTest, DisplayBoundsFollowTheReadingDirection) {
    TText* t = NewText(50000, 50000);
    doc->Data()->SetLinkData(true);
    t->SetData(ftNone, QStringLiteral("~Name"), QString());
    t->SetMeasured(20000, 10000);
    t->SetDispWidth(8000);
    const struct {
        TKVTAngle angle;
        TKVTHorzAlign horz;
        bool keepsLowEnd; // the left (or top) edge stays
    } cases[] = {{ag0, haLeft, true},    {ag0, haRight, false},  {ag180, haLeft, false},
                 {ag180, haRight, true}, {ag90, haLeft, false},  {ag90, haRight, true},
                 {ag270, haLeft, true},  {ag270, haRight, false}};
    for (const auto& c : cases) {
        t->SetAngle(c.angle);
        t->SetHorzAlign(c.horz);
        const TKVTRect b = t->BoundsRect(), d = t->GetDisplayBoundsRect();
        const bool across = c.angle == ag90 || c.angle == ag270;
        const int64_t lo = across ? d.Top : d.Left, hi = across ? d.Bottom : d.Right;
        EXPECT_EQ(hi - lo, 8000) << int(c.angle) << "/" << int(c.horz);
        if (c.keepsLowEnd)
            EXPECT_EQ(lo, across ? b.Top : b.Left) << int(c.angle) << "/" << int(c.horz);
        else
            EXPECT_EQ(hi, across ? b.Bottom : b.Right) << int(c.angle) << "/" << int(c.horz);
    }
}

TEST_F(TextTest, RecordedPropertiesUndo) {
    TText* t = NewText();
    t->SetText(QStringLiteral("one"));
    t->SetFontName(QStringLiteral("Courier"));
    t->SetBold(true);
    t->SetFontColor(0xFF112233u);
    t->SetBackColor(0xFF445566u);
    t->SetFilled(true);
    const int32_t before = doc->UndoCount();
    t->SetScaleX(1.5f);
    t->SetFontHeight(4);
    t->SetPaddingX(2);
    t->SetStrikeout(true);
    EXPECT_EQ(doc->UndoCount(), before) << "these setters record nothing";
    for (int i = 0; i < 6; ++i)
        doc->Undo();
    EXPECT_EQ(t->Text(), "");
    EXPECT_EQ(t->GetFontName(), "Arial");
    EXPECT_FALSE(t->GetBold());
    EXPECT_EQ(t->GetFontColor(), 0xFF000000u);
    EXPECT_EQ(t->GetBackColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(t->GetFilled());
}

} // namespace
} // namespace kvt::test
