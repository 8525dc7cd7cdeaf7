// Sizes, setters, binding and the refusals of the four code items.

#include "CodeItemFixture.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"

namespace kvt::test {
namespace {

TEST_F(CodeItems, NewItemsTakeTheirSizeFromTheirSymbol) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(5);
    auto* b = New<TBarcodeItem>(1000, 2000);
    EXPECT_EQ(b->CodeType(), btCODE39);
    EXPECT_FLOAT_EQ(b->GetFactor(), 3.0f);
    EXPECT_EQ(b->BarCodeHeightBase(), 13352);
    b->SetShowNumber(false);
    EXPECT_EQ(b->BarCodeHeightBase(), 10000);
    EXPECT_FALSE(b->Resize());

    auto* p = New<TPDF417Item>(1000, 2000);
    ASSERT_TRUE(p->IsValid());
    EXPECT_EQ(p->BarCodeWidthBase(), 3000 + (p->XCount() + 4) * 17 * 300 + 300 + 3000);

    auto* q = New<TQRCodeItem>(1000, 2000);
    EXPECT_EQ(q->Rows(), 21);
    EXPECT_EQ(q->Cols(), 21);
    EXPECT_EQ(q->BarCodeWidthBase(), 10300);
    EXPECT_EQ(q->BarCodeHeightBase(), 10300);

    auto* d = New<TDataMatrixItem>(1000, 2000);
    EXPECT_EQ(d->Rows(), 14);
    EXPECT_EQ(d->Cols(), 14);
    EXPECT_EQ(d->BarCodeWidthBase(), 8200);

    for (TVLRCodeItem* item : std::initializer_list<TVLRCodeItem*>{b, p, q, d}) {
        EXPECT_EQ(item->GetPoint(2).bX, 1000 + int64_t(item->BarCodeWidthBase()) * 5);
        EXPECT_EQ(item->GetPoint(2).bY, 2000 + int64_t(item->BarCodeHeightBase()) * 5);
    }
}

// One row per setter edge case: the action, then the module width and height expected.
template <class T> struct TSizeCase {
    const char* name;
    std::function<void(T&)> act;
    int32_t barWidth;
    int32_t barHeight;
};

template <class T> void RunSizeCases(CodeItems& f, std::initializer_list<TSizeCase<T>> cases) {
    for (const auto& c : cases) {
        T* item = f.New<T>();
        c.act(*item);
        EXPECT_EQ(item->BaseBarWidth(), c.barWidth) << c.name;
        EXPECT_EQ(item->BaseBarHeight(), c.barHeight) << c.name;
        EXPECT_EQ(item->GetPoint(2).bX, item->GetPoint(1).bX + item->BarCodeWidthBase()) << c.name;
        EXPECT_EQ(item->GetPoint(2).bY, item->GetPoint(1).bY + item->BarCodeHeightBase()) << c.name;
    }
}

TEST_F(CodeItems, SetterMinimumsAndFactorCoupling) {
    RunSizeCases<TBarcodeItem>(
        *this, {
                   {"1D width 0.05", [](auto& i) { i.SetBarWidth(0.05f); }, 120, 10000},
                   {"1D height 0", [](auto& i) { i.SetBarHeight(0); }, 300, 2000},
               });
    RunSizeCases<TPDF417Item>(
        *this, {
                   {"PDF width 0.1", [](auto& i) { i.SetBarWidth(0.1f); }, 200, 600},
                   {"PDF height 0.1", [](auto& i) { i.SetBarHeight(0.1f); }, 300, 260},
                   {"PDF factor 2", [](auto& i) { i.SetFactor(2); }, 300, 600},
                   {"PDF factor -1", [](auto& i) { i.SetFactor(-1); }, 300, 600},
                   {"PDF factor 3 width 0.1",
                    [](auto& i) {
                        i.SetFactor(3);
                        i.SetBarWidth(0.1f);
                    },
                    200, 600},
               });
    RunSizeCases<TQRCodeItem>(*this,
                              {
                                  {"QR width 0.1", [](auto& i) { i.SetBarWidth(0.1f); }, 190, 300},
                                  {"QR ratio 2 width 0.5",
                                   [](auto& i) {
                                       i.SetFactor(2);
                                       i.SetBarWidth(0.5f);
                                   },
                                   500, 1000},
                                  {"QR ratio 2 then height 0.6",
                                   [](auto& i) {
                                       i.SetFactor(2);
                                       i.SetBarWidth(0.5f);
                                       i.SetBarHeight(0.6f);
                                   },
                                   300, 600},
                                  {"QR factor -1", [](auto& i) { i.SetFactor(-1); }, 300, 300},
                              });
    RunSizeCases<TDataMatrixItem>(
        *this, {
                   {"DM width 0.1", [](auto& i) { i.SetBarWidth(0.1f); }, 190, 300},
                   {"DM factor 2 width 0.3",
                    [](auto& i) {
                        i.SetBarWidth(0.4f);
                        i.SetFactor(2);
                        i.SetBarWidth(0.3f);
                    },
                    300, 600},
                   {"DM factor 0.5 has no minimum", [](auto& i) { i.SetFactor(0.5f); }, 300, 150},
                   {"DM factor -1", [](auto& i) { i.SetFactor(-1); }, 300, 300},
               });
}

TEST_F(CodeItems, OneUndoCommandPerRealChange) {
    doc.SetOptions({loUndoRedo});
    auto* q = New<TQRCodeItem>();
    const int32_t before = doc.UndoCount();
    q->SetBarWidth(0.5f);
    doc.BeginUpdate(false);
    doc.EndUpdate(); // a new undo group
    q->SetBarWidth(0.5f);
    q->SetBarHeight(0.3f); // unchanged
    EXPECT_EQ(doc.UndoCount(), before + 1);
    q->SetBarHeight(0.6f);
    EXPECT_EQ(doc.UndoCount(), before + 2);
}

TEST_F(CodeItems, FactorGroupsOf1D) {
    struct {
        TKVTBarType type;
        float set;
        float stored;
    } const cases[] = {
        {btEAN13, 3.0f, 3.0f},  {btMATRIX_25, 2.0f, 2.25f}, {btCODE128B, 8.0f, 6.0f},
        {btCODE11, 1.0f, 2.0f}, {btCODE11, 6.0f, 3.0f},     {btMSI, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        auto* b = New<TBarcodeItem>();
        b->SetCodeType(c.type);
        b->SetFactor(c.set);
        EXPECT_FLOAT_EQ(b->GetFactor(), c.stored) << int(c.type) << " " << c.set;
    }
    auto* b = New<TBarcodeItem>();
    b->SetFactor(2.0f);
    b->SetCodeType(btMATRIX_25);
    EXPECT_FLOAT_EQ(b->GetFactor(), 2.25f);
    b->SetHorzAlign(haJustify);
    EXPECT_EQ(b->GetHorzAlign(), haLeft);
}

TEST_F(CodeItems, TruncatingResizesAtOnceAndRowsStartAtThree) {
    auto* p = New<TPDF417Item>();
    const int32_t wide = p->BarCodeWidthBase();
    p->SetTruncated(true);
    EXPECT_EQ(p->BarCodeWidthBase(), wide - 2 * 17 * 300);
    EXPECT_EQ(p->GetPoint(2).bX, p->GetPoint(1).bX + p->BarCodeWidthBase());
    p->SetCols(40);
    EXPECT_EQ(p->Cols(), 30);
    p->SetRows(-5);
    EXPECT_EQ(p->Rows(), 0);
    for (int16_t r : {int16_t(1), int16_t(2)}) {
        p->SetRows(r);
        EXPECT_EQ(p->Rows(), 3);
        EXPECT_GE(p->YCount(), 3);
    }
    int32_t left = 0, right = 0;
    TVLRBasePDF417::RowIndicators(0, 5, 3, 2, left, right);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 2);
    TVLRBasePDF417::RowIndicators(1, 5, 3, 2, left, right);
    EXPECT_EQ(left, 7);
    EXPECT_EQ(right, 1);
}

TEST_F(CodeItems, BindingMarkersAndUnassign) {
    struct {
        const char* name;
        TKVTFillType given;
        TKVTFillType type;
        const char* field;
    } const cases[] = {
        {"@Count", ftField, ftCounter, "Count"},
        {"{Json", ftField, ftJson, "Json"},
        {"~Name", ftNone, ftField, "Name"},
        {"=List", ftField, ftList, "List"},
        {"?Ask", ftField, ftAsk, "Ask"},
        {"^Caret", ftField, ftField, "^Caret"},
        {"", ftField, ftField, ""},
        {"-Unassign-", ftField, ftNone, ""},
        {"UnassignedQty", ftField, ftField, "UnassignedQty"},
    };
    for (const auto& c : cases) {
        auto* q = New<TQRCodeItem>();
        q->SetData(c.given, QString::fromUtf8(c.name), QStringLiteral("fmt"));
        EXPECT_EQ(q->StoredFillType(), c.type) << c.name;
        EXPECT_EQ(q->FillName(), QString::fromUtf8(c.field)) << c.name;
        EXPECT_EQ(q->GetFormat(), QStringLiteral("fmt")) << c.name;
        EXPECT_EQ(q->FillType(), ftNone) << c.name << ": the source does not link data";
        doc.Data()->SetLinkData(true);
        EXPECT_EQ(q->FillType(), c.type) << c.name;
        EXPECT_FALSE(q->IsData()) << c.name << ": the source holds no data to supply";
        doc.Data()->SetLinkData(false);
    }
}

TEST_F(CodeItems, CodesOutsideWindows1252AreRefusedAndTheOldCodeKept) {
    auto* b = New<TBarcodeItem>();
    auto* p = New<TPDF417Item>();
    auto* d = New<TDataMatrixItem>();
    Batch([&] {
        b->SetCode(QStringLiteral("ABC"));
        p->SetCode(QStringLiteral("Gr\u00FC\u00DFe"));
        d->SetCode(QStringLiteral("\u20AC 5"));
    });
    EXPECT_THROW(b->SetCode(QStringLiteral("A\u4E2D")), Exception);
    EXPECT_THROW(p->SetCode(QStringLiteral("\u0394")), Exception);
    EXPECT_THROW(d->SetCode(QStringLiteral("\u2603")), Exception);
    EXPECT_EQ(b->Code(), QByteArray("ABC"));
    EXPECT_EQ(p->CodeText(), QStringLiteral("Gr\u00FC\u00DFe"));
    EXPECT_EQ(d->CodeText(), QStringLiteral("\u20AC 5"));

    auto* q = New<TQRCodeItem>();
    Batch([&] { q->SetCode(QStringLiteral("\u00E1rbol \u00C9l \u4E2D")); });
    EXPECT_EQ(q->Code(), QStringLiteral("arbol El \u4E2D"));
}

TEST_F(CodeItems, AFailedEncodingKeepsNoPreviousSymbol) {
    auto* q = New<TQRCodeItem>();
    auto* d = New<TDataMatrixItem>();
    auto* p = New<TPDF417Item>();
    Batch([&] {
        q->SetCode(QString(8000, u'9'));
        d->SetCode(QString(4000, u'x'));
        p->SetCode(QString(3000, u'x'));
    });
    EXPECT_FALSE(q->IsValid());
    EXPECT_EQ(q->Rows(), 0);
    EXPECT_TRUE(q->DataQR().empty());
    EXPECT_EQ(q->BarCodeWidthBase(), 4000);
    EXPECT_FALSE(q->InvalidReason().isEmpty());
    EXPECT_FALSE(d->IsValid());
    EXPECT_EQ(d->Rows(), 0);
    EXPECT_TRUE(d->DataM().empty());
    EXPECT_EQ(d->BarCodeHeightBase(), 4000);
    EXPECT_FALSE(d->InvalidReason().isEmpty());
    EXPECT_FALSE(p->IsValid());
    EXPECT_EQ(p->XCount(), 0);
    EXPECT_EQ(p->CodeWords()[1], 900);
    EXPECT_EQ(p->BarCodeWidthBase(), p->BarCodeWidth(1));
    EXPECT_EQ(p->BarCodeHeightBase(), p->BarCodeHeight(3));
    // A good code afterwards encodes again.
    Batch([&] { d->SetCode(QStringLiteral("OK")); });
    EXPECT_TRUE(d->IsValid());
    EXPECT_EQ(d->Rows(), 10);
}

} // namespace
} // namespace kvt::test
