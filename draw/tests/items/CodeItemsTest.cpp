#include "core/barcodes/Barcode1D.h"
#include "draw/canvas/BarcodeDraw.h"
#include "draw/items/Barcode.h"
#include "draw/items/Codes2D.h"
#include "draw/tests/items/ItemsFixture.h"

#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

// The screen's rectangles in device pixels and the paper's, same resolution and anchor.
void ExpectSamePlaces(TVLRBaseItem& item, int32_t dpi) {
    TRecordingContext c(dpi);
    item.Draw(c.draw);
    std::vector<QRectF> screen;
    for (const TVLROp* r : Named(c.log, "DrawRect"))
        screen.push_back(r->Matrix.mapRect(ArgsRect(*r)));
    c.log.Clear();
    c.draw.SetState(dsPrint);
    item.Print(c.draw);
    const auto paper = Named(c.log, "FillRectangle");
    ASSERT_EQ(paper.size(), screen.size());
    for (size_t i = 0; i < screen.size(); ++i) {
        const QRectF p = ArgsRect(*paper[i]);
        EXPECT_NEAR(p.left(), screen[i].left(), 0.5) << i;
        EXPECT_NEAR(p.top(), screen[i].top(), 0.5) << i;
        EXPECT_NEAR(p.right(), screen[i].right(), 0.5) << i;
        EXPECT_NEAR(p.bottom(), screen[i].bottom(), 0.5) << i;
    }
    EXPECT_TRUE(c.draw.aWarnings.empty());
}

} // namespace

class CodeItemsTest : public ItemsTest {};

// An EAN-13 code with letters: the red cross over 60 modules on screen, nothing on paper, and
// a warning with the encoder's reason.
TEST_F(CodeItemsTest, InvalidEanShowsCrossAndPrintsOnlyAWarning) {
    auto* bar = Add<TVLRBarcode>(itBarcode, {10 * kMM, 10 * kMM});
    bar->SetCodeType(btEAN13);
    bar->SetCode(QStringLiteral("59012AB41234"));
    bar->CalcValues(2);
    ASSERT_FALSE(bar->IsValid());
    TRecordingContext c;
    bar->Draw(c.draw);
    ASSERT_EQ(c.log.Ops.size(), 2u);
    EXPECT_TRUE(OpMatches(c.log.Ops[0], "DrawLine color=#FFFF0000 aa=1 cap=butt"));
    EXPECT_TRUE(OpMatches(c.log.Ops[1], "DrawLine color=#FFFF0000 aa=1"));
    c.log.Clear();
    bar->Print(c.draw);
    EXPECT_TRUE(c.log.Ops.empty());
    ASSERT_EQ(c.draw.aWarnings.size(), 1u);
    EXPECT_EQ(c.draw.aWarnings[0].Message,
              TBarcode::InvalidCodeReason("59012AB41234", btEAN13, bar->CheckSum(),
                                          bar->IgnoreParentheses()));
}

// Scopes other than 1 and 2 leave the item; an invalid symbology keeps the prepared code.
TEST_F(CodeItemsTest, RecalculationScopesAndKeptCode) {
    auto* bar = Add<TVLRBarcode>(itBarcode, {0, 0});
    bar->SetCodeType(btEAN13);
    bar->SetCode(QStringLiteral("5901234123457"));
    bar->CalcValues(2);
    ASSERT_TRUE(bar->IsValid());
    const QByteArray code = bar->CCode(), pattern = bar->DrCode();
    const TKVTRect bounds = bar->BoundsRect();
    bar->CalcValues(0);
    bar->CalcValues(3);
    EXPECT_EQ(bar->CCode(), code);
    EXPECT_EQ(bar->BoundsRect(), bounds);
    bar->SetCodeType(btEAN8);
    bar->CalcValues(2);
    EXPECT_FALSE(bar->IsValid());
    EXPECT_EQ(bar->CCode(), code);
    EXPECT_EQ(bar->DrCode(), pattern);
}

// Every bar and module prints where the screen puts it, at every angle.
TEST_F(CodeItemsTest, PaperPutsEveryModuleWhereTheScreenDoes) {
    const TKVTAngle angles[] = {ag0, ag90, ag180, ag270};
    for (TKVTAngle angle : angles) {
        SCOPED_TRACE(int(angle));
        auto* bar = Add<TVLRBarcode>(itBarcode, {30 * kMM, 30 * kMM});
        bar->SetCodeType(btCODE128B);
        bar->SetCode(QStringLiteral("Vellora 1"));
        bar->SetAngle(angle);
        bar->CalcValues(2);
        ExpectSamePlaces(*bar, 300);

        auto* qr = Add<TVLRQRCode>(itQRCode, {30 * kMM, 30 * kMM});
        qr->SetCode(QStringLiteral("https://example.org/label"));
        qr->SetAngle(angle);
        qr->SetPaddingX(1.0f);
        qr->SetPaddingY(2.0f);
        qr->CalcValues(2);
        ExpectSamePlaces(*qr, 300);

        auto* dm = Add<TVLRDataMatrix>(itDataMatrix, {30 * kMM, 30 * kMM});
        dm->SetCode(QStringLiteral("Vellora"));
        dm->SetAngle(angle);
        dm->CalcValues(2);
        ExpectSamePlaces(*dm, 300);

        auto* pdf = Add<TVLRPDF417>(itPDF417, {30 * kMM, 30 * kMM});
        pdf->SetCode(QStringLiteral("Vellora PDF417"));
        pdf->SetAngle(angle);
        pdf->CalcValues(2);
        ExpectSamePlaces(*pdf, 300);
    }
}

// Printing encodes into locals: the item's grid is the same afterwards.
TEST_F(CodeItemsTest, PrintLeavesTheItemsSymbol) {
    auto* qr = Add<TVLRQRCode>(itQRCode, {0, 0});
    qr->SetCode(QStringLiteral("José"));
    qr->CalcValues(2);
    const auto grid = qr->DataQR();
    TRecordingContext c;
    qr->Print(c.draw);
    EXPECT_EQ(qr->DataQR(), grid);
    EXPECT_FALSE(Named(c.log, "FillRectangle").empty());
}

// PDF417 start pattern at 4 px/mm and 0.3 mm: a 9.6 px bar, then a 1.2 px space, unrounded.
TEST_F(CodeItemsTest, Pdf417StartPatternUnrounded) {
    auto* pdf = Add<TVLRPDF417>(itPDF417, {0, 0});
    pdf->SetCode(QStringLiteral("ABC"));
    pdf->SetBarWidth(0.3f);
    pdf->SetFilled(false);
    pdf->CalcValues(2);
    TRecordingContext c;
    c.draw.SetMMyToPto(4.0f);
    pdf->Draw(c.draw);
    const auto rects = Named(c.log, "DrawRect");
    ASSERT_GE(rects.size(), 2u);
    EXPECT_NEAR(ArgsRect(*rects[0]).width(), 9.6, 1e-4);
    EXPECT_NEAR(ArgsRect(*rects[1]).left() - ArgsRect(*rects[0]).right(), 1.2, 1e-4);
}
