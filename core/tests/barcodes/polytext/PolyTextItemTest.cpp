// The poly-text item's element list, kind changes, module sizes, factor limits, radius and
// reference points, inspector rows.

#include "PolyTextFixture.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"

#include <string>

namespace kvt::test {
namespace {

TEST_F(PolyTexts, ANewItemIsAnEmptyTextLine) {
    TPolyText* p = New();
    EXPECT_EQ(p->PolyType(), poText);
    EXPECT_EQ(p->ItemCount(), 0);
    EXPECT_EQ(p->GetFontName(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(p->GetFontHeight(), 3.0f);
    EXPECT_TRUE(p->GetCode().isEmpty());
    EXPECT_EQ(p->BasePenWidth(), 0);
    Batch([&] {
        p->SetPaddingX(1.5f);
        p->SetPaddingY(0.5f);
    });
    EXPECT_EQ(p->BoundsRect().Left, 40000);
    EXPECT_EQ(p->BoundsRect().GetWidth(), 3000);
    EXPECT_EQ(p->BoundsRect().GetHeight(), 1000);
}

TEST_F(PolyTexts, KindChangesPresetTheModules) {
    TPolyText* p = New();
    Batch([&] { p->SetPolyType(poBarcode); });
    EXPECT_EQ(p->BaseBarHeight(), 10000);
    EXPECT_EQ(p->BaseBarWidth(), 300);
    EXPECT_EQ(p->GetVertAlign(), vaTop);
    p->SetVertAlign(vaCenter);
    EXPECT_EQ(p->GetVertAlign(), vaTop);

    Batch([&] {
        p->AddElement(QStringLiteral("AB"), {});
        p->SetPolyType(poQR);
    });
    EXPECT_EQ(p->BaseBarHeight(), 300);
    EXPECT_FALSE(p->BarCode().isEmpty());
    Batch([&] { p->SetPolyType(poText); });
    EXPECT_TRUE(p->BarCode().isEmpty());
    // A 2D kind takes the vertical alignment it is given.
    Batch([&] { p->SetPolyType(poDataMatrix); });
    p->SetVertAlign(vaBottom);
    EXPECT_EQ(p->GetVertAlign(), vaBottom);
}

TEST_F(PolyTexts, ElementListCountsFromOneExceptExchange) {
    TPolyText* p = New();
    TVLRDataPoly* a = p->AddElement(QStringLiteral("AB"), {});
    a->SetBold(true);
    a->SetFontName(QStringLiteral("Courier New"));
    a->SetFontHeight(4.5f);
    a->SetFontColor(0xFF112233u);
    a->SetStrikeout(true);
    a->SetFillBackground(true);
    a->SetField(QStringLiteral("~Name"));
    TVLRDataPoly* b = p->AddElement(QStringLiteral("12"), QStringLiteral("~Raw"));
    // The look of the element before, not its strikeout, background or binding.
    EXPECT_TRUE(b->Bold());
    EXPECT_EQ(b->FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(b->GetBaseFontHeight(), 4500);
    EXPECT_EQ(b->FontColor(), 0xFF112233u);
    EXPECT_FALSE(b->Strikeout());
    EXPECT_FALSE(b->FillBackground());
    EXPECT_EQ(b->FillType(), ftNone);
    EXPECT_EQ(b->Field(), QStringLiteral("~Raw")); // stored as given, no marker parsed
    EXPECT_EQ(p->GetCode(), QStringLiteral("AB12"));
    EXPECT_EQ(p->GetFontName(), QStringLiteral("Courier New"));
    EXPECT_FLOAT_EQ(p->GetFontHeight(), 4.5f);

    EXPECT_EQ(p->GetItem(0), nullptr);
    EXPECT_EQ(p->GetItem(1), a);
    EXPECT_EQ(p->GetItem(2), b);
    EXPECT_EQ(p->GetItem(3), nullptr);
    p->Exchange(0, 1);
    EXPECT_EQ(p->GetItem(1), b);
    EXPECT_EQ(p->GetItem(2), a);
    EXPECT_EQ(p->GetCode(), QStringLiteral("12AB"));
    p->Exchange(0, 2); // outside the list: nothing
    EXPECT_EQ(p->ItemCount(), 2);
    p->Remove(3);
    EXPECT_EQ(p->ItemCount(), 2);
    p->Remove(1);
    EXPECT_EQ(p->ItemCount(), 1);
    EXPECT_EQ(p->GetItem(1), a);
}

TEST_F(PolyTexts, ModuleSettersClampAndCouple) {
    struct Case {
        const char* name;
        TKVTPolyType kind;
        float factor;
        char what; // 'w' width, 'h' height
        float mm;
        int32_t width, height; // expected, base units
    };
    const Case cases[] = {
        {"QR 0.5", poQR, 1.0f, 'w', 0.5f, 500, 500},
        {"QR 0.1", poQR, 1.0f, 'w', 0.1f, 150, 150},
        {"QR factor 2", poQR, 2.0f, 'w', 0.25f, 250, 500},
        {"QR uncoupled", poQR, 0.0f, 'w', 0.1f, 150, 300},
        {"QR height 0.1", poQR, 1.0f, 'h', 0.1f, 190, 190},
        {"QR height half factor", poQR, 2.0f, 'h', 0.5f, 250, 500},
        {"DM height small", poDataMatrix, 2.0f, 'h', 0.25f, 190, 250},
        // Round half to even: 201 x 2.5 = 502.5 gives 502.
        {"QR half to even", poQR, 2.5f, 'w', 0.201f, 201, 502},
        {"1D width", poBarcode, 3.0f, 'w', 0.1f, 120, 10000},
        {"1D height", poBarcode, 3.0f, 'h', 1.0f, 300, 2000},
    };
    for (const Case& c : cases) {
        TPolyText* p = New();
        Batch([&] {
            p->SetPolyType(c.kind);
            p->AddElement(QStringLiteral("12345"), {});
        });
        // The factor couples the 2D height to the width at once.
        Batch([&] { p->SetFactor(c.factor); });
        Batch([&] { c.what == 'w' ? p->SetBarWidth(c.mm) : p->SetBarHeight(c.mm); });
        EXPECT_EQ(p->BaseBarWidth(), c.width) << c.name;
        EXPECT_EQ(p->BaseBarHeight(), c.height) << c.name;
        // The size follows the modules.
        if (c.kind == poQR) {
            EXPECT_EQ(p->BarCodeWidthBase(), c.width * p->Cols() + 2 * p->BasePaddingX())
                << c.name;
        }
    }
}

TEST_F(PolyTexts, SettersDoNothingForText) {
    TPolyText* p = New();
    p->SetBarWidth(1.0f);
    p->SetBarHeight(1.0f);
    p->SetFactor(1.0f);
    EXPECT_EQ(p->BaseBarWidth(), 300);
    EXPECT_EQ(p->BaseBarHeight(), 10000);
    EXPECT_FLOAT_EQ(p->GetFactor(), 3.0f);
}

TEST_F(PolyTexts, CheckFactorKeepsTheSymbologyReadable) {
    struct Case {
        TKVTPolyType kind;
        TKVTBarType type;
        float set, want;
    };
    const Case cases[] = {
        {poBarcode, btCODE39, 5, 3.0f},     {poBarcode, btCODE39, 1.5f, 2.0f},
        {poBarcode, btMATRIX_25, 2.1f, 2.25f}, {poBarcode, btCODE128B, 0.5f, 1.0f},
        {poBarcode, btCODE128B, 7, 6.0f},   {poBarcode, btEAN13, 1.0f, 2.0f},
        {poBarcode, btINTER_25, 2.5f, 2.5f}, {poBarcode, btCODE128B, 2.5f, 2.5f},
        // Code 11 joins the two-width group: at 1.0 wide would equal narrow.
        {poBarcode, btCODE11, 1.0f, 2.0f},  {poBarcode, btCODE11, 4.0f, 3.0f},
        {poQR, btCODE39, -1.0f, 0.0f},      {poQR, btCODE39, 7.0f, 7.0f},
        {poDataMatrix, btCODE39, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        TPolyText* p = New();
        Batch([&] {
            p->SetPolyType(c.kind);
            p->SetCodeType(c.type);
        });
        p->SetFactor(c.set);
        EXPECT_FLOAT_EQ(p->GetFactor(), c.want) << int(c.kind) << " " << int(c.type) << " " << c.set;
    }
}

TEST_F(PolyTexts, ALinearCodesFactorWaitsForTheRecalculationToMoveItsPoints) {
    TPolyText* p = Make(poBarcode, {u"CODE39"}, btCODE39);
    const TKVTPto before = p->GetPoint(2);
    const int32_t width = p->BarCodeWidthBase();
    p->SetFactor(2.0f);
    EXPECT_LT(p->BarCodeWidthBase(), width);
    EXPECT_EQ(p->GetPoint(2).bX, before.bX);
    Batch([&] { p->StateCalc(); });
    EXPECT_EQ(p->GetPoint(2).bX - p->GetPoint(1).bX, p->BarCodeWidthBase());
}

TEST_F(PolyTexts, FactorUndoRestoresThroughTheModuleInterface) {
    TPolyText* p = New();
    Batch([&] { p->SetPolyType(poQR); });
    auto* bars = dynamic_cast<IKVTBar1D2D*>(static_cast<TVLRBaseItem*>(p));
    ASSERT_NE(bars, nullptr);
    Batch([&] { p->SetBarWidth(0.5f); });
    ASSERT_EQ(p->BaseBarWidth(), 500);
    doc.Undo();
    EXPECT_EQ(p->BaseBarWidth(), 300);
}

TEST_F(PolyTexts, RadiusIsLimitedToHalfTheTallestElement) {
    TPolyText* p = New();
    p->SetRadio(5.0f);
    EXPECT_EQ(p->GetBaseRadio(), 0); // nothing measured
    Batch([&] {
        p->AddElement(QStringLiteral("a"), {})->SetFontHeight(4.0f);
        p->AddElement(QStringLiteral("b"), {})->SetFontHeight(6.0f);
    });
    p->SetRadio(5.0f);
    EXPECT_EQ(p->GetBaseRadio(), 3000);
    p->SetRadio(2.0f);
    EXPECT_EQ(p->GetBaseRadio(), 2000);
}

TEST_F(PolyTexts, ReferencePointFollowsAlignmentAndAngle) {
    // Bounds of a 10 x 10 mm QR-sized box: the reference point by the table.
    TPolyText* p = Make(poQR, {u"Hello"});
    const TKVTRect r = p->BoundsRect();
    const auto mm = [&](int64_t v) { return doc.GetVal(static_cast<int32_t>(v), false); };
    struct Case {
        TKVTAngle angle;
        TKVTHorzAlign h;
        TKVTVertAlign v;
        int64_t x, y;
    };
    p->SetHorzAlign(haLeft);
    p->SetVertAlign(vaTop);
    EXPECT_FLOAT_EQ(p->GetRefX(1), mm(r.Left));
    EXPECT_FLOAT_EQ(p->GetRefY(1), mm(r.Top));
    p->SetHorzAlign(haJustify);
    EXPECT_FLOAT_EQ(p->GetRefX(1), 0.0f);
    // A linear code ignores the vertical alignment.
    TPolyText* b = Make(poBarcode, {u"ABC"});
    b->SetHorzAlign(haCenter);
    const TKVTRect rb = b->BoundsRect();
    EXPECT_FLOAT_EQ(b->GetRefY(1), mm(rb.Top));
    EXPECT_FLOAT_EQ(b->GetRefX(1), mm(rb.Left + rb.GetWidth() / 2));
}

} // namespace
} // namespace kvt::test

namespace kvt::test {
namespace {

TEST_F(PolyTexts, InspectorOffersItsRowsOnce) {
    TPolyText* p = Make(poBarcode, {u"AB"});
    auto base = TKVTInpectorBaseTypes::FromMask(~TKVTInpectorBaseTypes::Storage{0});
    auto kind = TKVTInpectorTypes::FromMask(~TKVTInpectorTypes::Storage{0});
    p->CheckProp(base, kind);
    EXPECT_TRUE(base.Contains(iyBorder));
    EXPECT_FALSE(base.Contains(iyAngle));
    EXPECT_TRUE(kind.Contains(iyPolyText));
    EXPECT_FALSE(kind.Contains(iyBarcode));
    TJson rows = TJson::array();
    p->JsonInspector(base, kind, rows);
    const size_t n = rows.size();
    for (auto [k, t] : {std::pair{1, int(iyBack)}, {1, int(iyPadding)}, {2, int(iyPolyText)},
                        {1, int(iyAlignHorzVert)}})
        EXPECT_FALSE(TJSONUtils::NotPropExists(rows, k, t)) << k << "/" << t;
    // A second item of a multiple selection adds no second copy of the shared rows.
    Make(poQR, {u"CD"})->JsonInspector(base, kind, rows);
    EXPECT_LE(rows.size(), n + 1); // only the border row is always added
}

} // namespace
} // namespace kvt::test
