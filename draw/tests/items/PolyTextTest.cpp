// The poly-text item: its line of mixed elements aligned by cell on screen and paper, its
// frame, and the codes composed from the elements, read back from paper.

#include "draw/tests/items/ItemsFixture.h"

#include <cmath>

namespace kvt::test {
namespace {

class PolyTextTest : public ItemsTest {
protected:
    // Three elements of different fonts, sizes and colours at (30, 40) mm, 2 mm paddings.
    TVLRPolyText* Three() {
        auto* p = Add<TVLRPolyText>(itPolyText, {30 * kMM, 40 * kMM});
        const struct {
            const char* Text;
            const char* Font;
            float Height;
            TAlphaColor Color;
            bool Bold;
        } parts[] = {{"Lot ", "Arial", 3, 0xFF000000u, false},
                     {"A-17", "DejaVu Serif", 6, 0xFFFF0000u, true},
                     {" ok", "DejaVu Sans Mono", 4.5f, 0xFF0000FFu, false}};
        for (const auto& e : parts) {
            TVLRDataPoly* d = p->AddElement(QString::fromLatin1(e.Text), QString());
            d->SetFontName(QString::fromLatin1(e.Font));
            d->SetFontHeight(e.Height);
            d->SetFontColor(e.Color);
            d->SetBold(e.Bold);
        }
        p->SetPaddingX(2);
        p->SetPaddingY(2);
        p->SetPenWidth(0);
        p->SetFilled(false);
        return p;
    }
};

TEST_F(PolyTextTest, ElementsAlignByTheirCells) {
    const double ax = 30 * kPx, ay = 40 * kPx, pad = 2 * kPx;
    for (TKVTVertAlign v : {vaTop, vaCenter, vaBottom}) {
        SCOPED_TRACE(int(v));
        TVLRPolyText* p = Three();
        p->SetVertAlign(v);
        p->CalcValues(2);
        TRecordingContext ctx(96);
        p->Draw(ctx.draw);
        const auto texts = Named(ctx.log, QStringLiteral("DrawText"));
        ASSERT_EQ(texts.size(), 3u);
        double x = ax + pad;
        for (int i = 0; i < 3; ++i) {
            const TVLRDataPoly* e = p->GetItem(i + 1);
            TVLRFont font;
            font.Family = e->FontName();
            font.Bold = e->Bold();
            font.Size = float(e->FontHeight() * ctx.draw.MMyToPto() * e->Ratio());
            const QPointF at = texts[size_t(i)]->Matrix.map(
                QPointF(texts[size_t(i)]->Args[0], texts[size_t(i)]->Args[1]));
            const double h = ctx.draw.DrawValueY(e->BaseAscent() + e->BaseDescent());
            const double top = at.y() - std::fabs(font.Ascent());
            switch (v) {
            case vaTop: EXPECT_NEAR(top, ay + pad, 1e-2) << i; break;
            case vaCenter: EXPECT_NEAR(top + h / 2, ay, 1e-2) << i; break;
            default: EXPECT_NEAR(top + h, ay - pad, 1e-2) << i; break;
            }
            // One run after another, without gaps, in list order.
            EXPECT_NEAR(at.x(), x, 1e-2) << i;
            x += ctx.draw.DrawValueX(e->BaseWidth());
            EXPECT_EQ(Word(*texts[size_t(i)], QStringLiteral("color")),
                      QStringLiteral("#%1").arg(e->FontColor(), 8, 16, QLatin1Char('0')).toUpper());
        }
    }
}

TEST_F(PolyTextTest, RightAlignedLineEndsAPaddingBeforeTheAnchor) {
    TVLRPolyText* p = Three();
    p->SetHorzAlign(haRight);
    p->CalcValues(2);
    TRecordingContext ctx(96);
    p->Draw(ctx.draw);
    const auto texts = Named(ctx.log, QStringLiteral("DrawText"));
    ASSERT_EQ(texts.size(), 3u);
    const QPointF last = texts[2]->Matrix.map(QPointF(texts[2]->Args[0], texts[2]->Args[1]));
    EXPECT_NEAR(last.x() + ctx.draw.DrawValueX(p->GetItem(3)->BaseWidth()), (30 - 2) * kPx, 1e-2);
}

TEST_F(PolyTextTest, PrintedLineStartsInsideItsPaddings) {
    TVLRPolyText* p = Three();
    p->CalcValues(2);
    TRecordingContext ctx(96);
    p->Print(ctx.draw);
    const auto outs = Named(ctx.log, QStringLiteral("TextOut"));
    ASSERT_EQ(outs.size(), 3u);
    EXPECT_EQ(outs[0]->Args[0], std::nearbyint(32 * kPx));
    EXPECT_EQ(outs[0]->Args[1], std::nearbyint(42 * kPx));
}

TEST_F(PolyTextTest, QuarterTurnRunsUpwardsOnScreenAndPaper) {
    TVLRPolyText* p = Three();
    p->SetAngle(ag90);
    p->CalcValues(2);
    TRecordingContext ctx(96);
    p->Draw(ctx.draw);
    const auto texts = Named(ctx.log, QStringLiteral("DrawText"));
    ASSERT_EQ(texts.size(), 3u);
    double lastY = 1e9;
    for (const TVLROp* t : texts) {
        const QPointF at = t->Matrix.map(QPointF(t->Args[0], 0));
        const QPointF dir = t->Matrix.map(QPointF(t->Args[0] + 1, 0)) - at;
        EXPECT_NEAR(dir.y(), -1, 1e-6);
        EXPECT_LT(at.y(), lastY);
        lastY = at.y();
    }
    TRecordingContext paper(96);
    p->Print(paper.draw);
    const auto outs = Named(paper.log, QStringLiteral("TextOut"));
    ASSERT_EQ(outs.size(), 3u);
    for (size_t i = 0; i < outs.size(); ++i) {
        EXPECT_EQ(Word(*outs[i], QStringLiteral("esc")), "900");
        if (i > 0) {
            EXPECT_LT(outs[i]->Args[1], outs[i - 1]->Args[1]);
        }
    }
}

TEST_F(PolyTextTest, RoundedBackgroundWithoutOutline) {
    TVLRPolyText* p = Three();
    p->SetFilled(true);
    p->SetBackColor(0xFFFFFF00u);
    p->CalcValues(2);
    // The radius is kept within half the measured line.
    p->SetRadio(1);
    ASSERT_GT(p->GetBaseRadio(), 0);
    TRecordingContext ctx(96);
    p->Draw(ctx.draw);
    p->Print(ctx.draw);
    ASSERT_EQ(Named(ctx.log, QStringLiteral("DrawRoundRect")).size(), 1u);
    EXPECT_TRUE(OpMatches(*Named(ctx.log, QStringLiteral("DrawRoundRect"))[0],
                          QStringLiteral("DrawRoundRect style=fill color=#FFFFFF00")));
    EXPECT_EQ(Named(ctx.log, QStringLiteral("FillPath")).size(), 1u);
    EXPECT_TRUE(Named(ctx.log, QStringLiteral("DrawPath")).empty());
    EXPECT_TRUE(Named(ctx.log, QStringLiteral("DrawRectangle")).empty());
}

TEST_F(PolyTextTest, EmptyListIsTwoPaddingsWide) {
    auto* p = Add<TVLRPolyText>(itPolyText, {30 * kMM, 40 * kMM});
    p->SetPaddingX(2);
    p->SetPaddingY(3);
    p->CalcValues(2);
    const TKVTRect& b = p->BoundsRect();
    EXPECT_EQ(b.Right - b.Left, 4000);
    EXPECT_EQ(b.Bottom - b.Top, 6000);
    TRecordingContext ctx(96);
    p->Draw(ctx.draw);
    EXPECT_TRUE(Named(ctx.log, QStringLiteral("DrawText")).empty());
}

TEST_F(PolyTextTest, RefusedLinearCodeIsACrossOnScreenAndNothingOnPaper) {
    auto* p = Add<TVLRPolyText>(itPolyText, {30 * kMM, 40 * kMM});
    p->AddElement(QStringLiteral("12AB"), QString());
    p->SetPolyType(poBarcode);
    p->SetCodeType(btEAN13);
    p->SetFilled(true);
    p->CalcValues(2);
    ASSERT_FALSE(p->IsValid());
    TRecordingContext ctx(96);
    p->Draw(ctx.draw);
    const auto lines = Named(ctx.log, QStringLiteral("DrawLine"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(OpMatches(*lines[0], QStringLiteral("DrawLine color=#FFFF0000")));
    ctx.log.Clear();
    const QByteArray record = RecordOf(*p);
    p->Print(ctx.draw);
    EXPECT_TRUE(ctx.log.Ops.empty());
    EXPECT_EQ(ctx.draw.aWarnings.size(), 1u);
    EXPECT_EQ(RecordOf(*p), record);
}

TEST_F(PolyTextTest, PrintedQrBoxHoldsOnePaddingASideAndTurnsAboutTheAnchor) {
    auto* p = Add<TVLRPolyText>(itPolyText, {30 * kMM, 40 * kMM});
    p->AddElement(QStringLiteral("VEL-"), QString());
    p->AddElement(QStringLiteral("0042"), QString());
    p->SetPolyType(poQR);
    p->SetPaddingX(2);
    p->SetPaddingY(2);
    p->SetFilled(true);
    p->SetBackColor(0xFFFFFF00u);
    p->SetPenWidth(0);
    p->CalcValues(2);
    const int n = p->Rows();
    ASSERT_GT(n, 0);
    const QByteArray record = RecordOf(*p);
    for (TKVTAngle angle : {ag0, ag180}) {
        p->SetAngle(angle);
        TRecordingContext ctx(600);
        p->Print(ctx.draw);
        EXPECT_EQ(RecordOf(*p).size(), record.size());
        const auto rects = Named(ctx.log, QStringLiteral("FillRectangle"));
        ASSERT_GT(rects.size(), 1u);
        const TVLROp& back = *rects[0];
        const double side = (n * p->GetBarWidth() + 4) * 600 / 25.4;
        EXPECT_NEAR(back.Args[2] - back.Args[0], side, 1.0);
        // Every module lies inside the box, on the anchor's side the angle gives.
        const double ax = 30 * 600 / 25.4;
        for (size_t i = 1; i < rects.size(); ++i) {
            EXPECT_GE(rects[i]->Args[0], back.Args[0] - 1e-3);
            EXPECT_LE(rects[i]->Args[2], back.Args[2] + 1e-3);
            if (angle == ag180) {
                EXPECT_LE(rects[i]->Args[2], ax + 1e-3);
            } else {
                EXPECT_GE(rects[i]->Args[0], ax - 1e-3);
            }
        }
    }
}

TEST_F(PolyTextTest, ComposedCodesReadBackFromPaper) {
    const struct {
        TKVTPolyType Type;
        TKVTBarType Bar;
        ZXing::BarcodeFormat Format;
    } cases[] = {
        {poQR, btCODE128B, ZXing::BarcodeFormat::QRCode},
        {poBarcode, btCODE128B, ZXing::BarcodeFormat::Code128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Type));
        auto* p = Add<TVLRPolyText>(itPolyText, {10 * kMM, 10 * kMM});
        p->AddElement(QStringLiteral("LOT-"), QString());
        p->AddElement(QStringLiteral("7731"), QString());
        p->SetPolyType(c.Type);
        p->SetCodeType(c.Bar);
        // Room for the quiet zones, no frame.
        p->SetPaddingX(5);
        p->SetPaddingY(5);
        p->SetPenWidth(0);
        p->CalcValues(2);
        TImageContext ctx(1200, 900, 300);
        p->Print(ctx.draw);
        ZXing::DecodeHints hints;
        hints.setFormats(c.Format);
        hints.setTryHarder(true);
        EXPECT_EQ(ReadImage(ctx.Grey(), hints).text(), "LOT-7731");
    }
}

} // namespace
} // namespace kvt::test
