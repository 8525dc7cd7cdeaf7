#include "draw/canvas/BarcodeDraw.h"

#include "core/barcodes/Barcode1D.h"
#include "core/foundation/BarPattern.h"
#include "core/rtl/CodePage.h"
#include "core/rtl/Rounding.h"
#include "draw/tests/common/DrawTesting.h"

#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

// A barcode with plain settings; the text and pattern come from the core's encoder.
struct TTestBar : IKVTBarcode {
    float BarWidth = 0.33f, BarHeight = 20.0f, PadX = 0.0f, PadY = 0.0f, Factor = 2.5f;
    TKVTHorzAlign Align = haLeft;
    TKVTAngle Angle = ag0;
    float FontHeight = 3.0f;
    bool ShowNumber = true;
    TKVTBarType Type = btEAN13;
    QByteArray Code, Pattern;

    TTestBar(TKVTBarType type, const QByteArray& text) : Type(type) { SetCode(text); }
    void SetCode(const QByteArray& text) {
        QByteArray dc;
        TKVT128AutoType autoType = at128None;
        Code = TBarcode::PrepareBarcode(text, Type, true, false, false, dc, autoType);
        Pattern = TBarcode::FillBarPattern(Code, Type, autoType, ShowNumber);
    }
    // The padded symbol length in base units.
    int32_t Width() const {
        return TBarcode::BarCodeWidth(Pattern, int32_t(Round(BarWidth * 1000)), Factor, true) +
               int32_t(Round(2 * PadX * 1000));
    }

    float GetBarWidth() const override { return BarWidth; }
    float GetBarHeight() const override { return BarHeight; }
    float GetPaddingX() const override { return PadX; }
    float GetPaddingY() const override { return PadY; }
    float GetFactor() const override { return Factor; }
    TKVTHorzAlign GetHorzAlign() const override { return Align; }
    TKVTAngle GetAngle() const override { return Angle; }
    float GetFontHeight() const override { return FontHeight; }
    bool GetShowNumber() const override { return ShowNumber; }
    TKVTBarType GetBarType() const override { return Type; }
    QString GetCCode() const override { return FromWin1252(Code); }
    QString GetDrCode() const override { return FromWin1252(Pattern); }
    QByteArray GetAnsiCode() const override { return Code; }
    QString GetFontName() const override { return QStringLiteral("Arial"); }
    float GetDrawValue(float v, int32_t dpi) const override { return float(v * dpi / 25.4); }
    int32_t GetPrintValue(float v, int32_t dpi) const override {
        return int32_t(Round(v * dpi / 25.4));
    }
};

TVLRFont TextFont(const TTestBar& bar, float mmy) {
    TVLRFont f;
    f.Family = bar.GetFontName();
    f.Size = bar.FontHeight * mmy;
    return f;
}

} // namespace

TEST(BarcodeDraw, DataMarkerIsTwoGreyBandsThenGreen) {
    TRecordingContext c;
    DrawData(c.draw, 20, 30);
    EXPECT_TRUE(OpsMatch(c.log, {"DrawRect 16 26 24 28 color=#FF808080 style=fill",
                                 "DrawRect 16 32 24 34 color=#FF808080 style=fill",
                                 "DrawRect 16 28 24 32 color=#FF90EE90 style=fill"}));
}

TEST(BarcodeDraw, FontStyleOfFlags) {
    EXPECT_EQ(GetFontStyle(false, false), (TVLRFontStyle{400, false}));
    EXPECT_EQ(GetFontStyle(true, false), (TVLRFontStyle{700, false}));
    EXPECT_EQ(GetFontStyle(false, true), (TVLRFontStyle{400, true}));
    EXPECT_EQ(GetFontStyle(true, true), (TVLRFontStyle{700, true}));
}

// EAN-13 unrotated at the anchor: bars from the pattern, the first digit a module left of the
// first bar, the groups centred on the core's group centres, guard bars into the text.
TEST(BarcodeDraw, Ean13ScreenLayout) {
    TRecordingContext c(300);
    TTestBar bar(btEAN13, "590123412345");
    ASSERT_EQ(bar.Code.size(), 13);
    const float k = c.draw.MMyToPto();
    const float m = bar.BarWidth * k, B = bar.BarHeight * k, E = bar.FontHeight * k * 3 / 4;
    const QTransform before = c.canvas.TotalMatrix();
    DrawBarcode(c.draw, bar, TKVTPto{}, 0xFF102030u, bar.Width(), 0, 1.0);
    EXPECT_EQ(c.canvas.TotalMatrix(), before);

    const auto rects = Named(c.log, "DrawRect");
    ASSERT_FALSE(rects.empty());
    EXPECT_NEAR(ArgsRect(*rects.front()).left(), 0.0, 1e-4);
    EXPECT_NEAR(ArgsRect(*rects.front()).bottom(), B + E, 1e-3); // start guard
    int extended = 0;
    for (const TVLROp* r : rects) {
        EXPECT_TRUE(OpMatches(*r, "DrawRect color=#FF102030 style=fill aa=0"));
        const double bottom = ArgsRect(*r).bottom();
        EXPECT_TRUE(std::abs(bottom - B) < 1e-3 || std::abs(bottom - (B + E)) < 1e-3);
        extended += std::abs(bottom - (B + E)) < 1e-3 ? 1 : 0;
    }
    EXPECT_EQ(extended, 6);

    float p1 = 0, p2 = 0;
    TBarPattern::Ean13Pos(bar.Pattern, m, bar.Factor, p1, p2);
    const TVLRFont f = TextFont(bar, k);
    const auto texts = Named(c.log, "DrawText");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->Text, "5");
    EXPECT_EQ(texts[1]->Text, "901234");
    EXPECT_EQ(texts[2]->Text, "123457");
    const float baseline = bar.BarHeight * 300 / 25.4f + std::fabs(f.Ascent());
    EXPECT_NEAR(texts[0]->Args[0], -f.MeasureText("5") - m, 1e-3);
    EXPECT_NEAR(texts[1]->Args[0], p1 - f.MeasureText("901234") / 2, 1e-3);
    EXPECT_NEAR(texts[2]->Args[0], p2 - f.MeasureText("123457") / 2, 1e-3);
    for (const TVLROp* t : texts) {
        EXPECT_NEAR(t->Args[1], baseline, 1e-3);
        EXPECT_TRUE(OpMatches(*t, "DrawText style=strokefill width=0 aa=1 color=#FF102030"));
    }
    EXPECT_TRUE(c.paint.AntiAlias());
    EXPECT_EQ(c.paint.Color(), 0xFF102030u);
}

// A 2 mm stroke left by an earlier item does not reach the digits; bars stay fills.
TEST(BarcodeDraw, TextTakesHairlineWhateverStrokeCameBefore) {
    TRecordingContext c;
    c.paint.SetStrokeWidth(7.5f);
    c.paint.SetDash({3, 3});
    TTestBar bar(btCODE128B, "ABC-12");
    DrawBarcode(c.draw, bar, TKVTPto{}, 0xFF000000u, bar.Width(), 0, 1.0);
    for (const TVLROp* t : Named(c.log, "DrawText"))
        EXPECT_TRUE(OpMatches(*t, "DrawText width=0 dash=-"));
    for (const TVLROp* r : Named(c.log, "DrawRect"))
        EXPECT_TRUE(OpMatches(*r, "DrawRect style=fill aa=0 dash=-"));
}

// Short bars rest on the baseline of the full bars: 0.6 B .. B.
TEST(BarcodeDraw, PostnetShortBars) {
    TRecordingContext c(200);
    TTestBar bar(btPOSTNET, "12345");
    bar.BarHeight = 3.0f;
    bar.ShowNumber = false;
    bar.SetCode("12345");
    DrawBarcode(c.draw, bar, TKVTPto{}, 0xFF000000u, bar.Width(), 0, 1.0);
    const float B = bar.BarHeight * c.draw.MMyToPto();
    int shortBars = 0;
    for (const TVLROp* r : Named(c.log, "DrawRect")) {
        const QRectF q = ArgsRect(*r);
        EXPECT_NEAR(q.bottom(), B, 1e-3);
        if (q.top() > 1e-3) {
            EXPECT_NEAR(q.top(), 0.6 * B, 1e-3);
            ++shortBars;
        }
    }
    EXPECT_GT(shortBars, 0);
    EXPECT_TRUE(Named(c.log, "DrawText").empty());
    EXPECT_FALSE(c.paint.AntiAlias());
}

// A text shorter than its symbology's full length is centred, never read past its end.
TEST(BarcodeDraw, ShortEanTextIsCentredOnBothFaces) {
    TRecordingContext c;
    TTestBar bar(btEAN13, "590123412345");
    bar.Code = "5901234";
    DrawBarcode(c.draw, bar, TKVTPto{}, 0xFF000000u, bar.Width(), 0, 1.0);
    auto texts = Named(c.log, "DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, "5901234");
    const float L = bar.Width() * c.draw.MMyToPto() / 2000.0f;
    EXPECT_NEAR(texts[0]->Args[0], L - TextFont(bar, c.draw.MMyToPto()).MeasureText("5901234") / 2,
                1e-3);
    c.log.Clear();
    PrintBarcode(c.draw, bar, TKVTPto{}, 0xFF000000u, bar.Width(), 0, 1.0, bar.Code, bar.Pattern);
    ASSERT_EQ(Named(c.log, "TextOut").size(), 1u);
}

// Code 128 text centred on the padded symbol, seen from the first bar.
TEST(BarcodeDraw, Code128TextCentredOnPaddedSymbol) {
    TRecordingContext c;
    TTestBar bar(btCODE128B, "Vellora-42");
    bar.PadX = 2.0f;
    DrawBarcode(c.draw, bar, TKVTPto{}, 0xFF000000u, bar.Width(), 0, 1.0);
    auto texts = Named(c.log, "DrawText");
    ASSERT_EQ(texts.size(), 1u);
    const float L = bar.Width() * c.draw.MMyToPto() / 2000.0f;
    const float w = TextFont(bar, c.draw.MMyToPto()).MeasureText(texts[0]->Text);
    EXPECT_NEAR(texts[0]->Args[0], L - w / 2 - bar.PadX * 96 / 25.4f, 1e-3);
}

// The screen's bars in device pixels (through the recorded transform) and the paper's
// rectangles coincide at the same resolution for every angle and alignment.
TEST(BarcodeDraw, PaperPutsEveryBarWhereTheScreenDoes) {
    const TKVTAngle angles[] = {ag0, ag90, ag180, ag270};
    const TKVTHorzAlign aligns[] = {haLeft, haCenter, haRight, haJustify};
    for (TKVTAngle angle : angles) {
        for (TKVTHorzAlign align : aligns) {
            SCOPED_TRACE(QStringLiteral("angle %1 align %2").arg(angle).arg(align).toStdString());
            TRecordingContext c(300);
            TTestBar bar(btCODE128B, "Label 7");
            bar.Angle = angle;
            bar.Align = align;
            bar.PadX = 1.5f;
            bar.PadY = 0.75f;
            const TKVTPto anchor{25400 * 2, 25400 * 3};
            DrawBarcode(c.draw, bar, anchor, 0xFF000000u, bar.Width(), bar.Width(), 1.0);
            std::vector<QRectF> screen;
            for (const TVLROp* r : Named(c.log, "DrawRect"))
                screen.push_back(r->Matrix.mapRect(ArgsRect(*r)));
            c.log.Clear();
            PrintBarcode(c.draw, bar, anchor, 0xFF000000u, bar.Width(), 0, 1.0, bar.Code,
                         bar.Pattern);
            const auto paper = Named(c.log, "FillRectangle");
            ASSERT_EQ(paper.size(), screen.size());
            for (size_t i = 0; i < screen.size(); ++i) {
                const QRectF p = ArgsRect(*paper[i]);
                EXPECT_NEAR(p.left(), screen[i].left(), 0.5) << i;
                EXPECT_NEAR(p.top(), screen[i].top(), 0.5) << i;
                EXPECT_NEAR(p.right(), screen[i].right(), 0.5) << i;
                EXPECT_NEAR(p.bottom(), screen[i].bottom(), 0.5) << i;
            }
            // The anchor's place along the code.
            const double ax = 2 * 300.0, ay = 3 * 300.0;
            QRectF all;
            for (const QRectF& r : screen)
                all = all.united(r);
            const double padPx = bar.PadX * 300 / 25.4;
            const double len = bar.Width() * 300 / 25400.0;
            const double startShift = align == haLeft ? padPx
                                      : align == haCenter
                                          ? padPx - double(bar.Width() / 2) * 300 / 25400.0
                                      : align == haRight ? padPx - len
                                                         : 0.0;
            switch (angle) {
            case ag0: EXPECT_NEAR(all.left(), ax + startShift, 1e-2); break;
            case ag90: EXPECT_NEAR(all.bottom(), ay - startShift, 1e-2); break;
            case ag180: EXPECT_NEAR(all.right(), ax - startShift, 1e-2); break;
            case ag270: EXPECT_NEAR(all.top(), ay + startShift, 1e-2); break;
            }
        }
    }
}

// Paper EAN-13: first digit flush with the first bar, tops at the bar bottom, font height
// truncated, font back upright after a turned code.
TEST(BarcodeDraw, Ean13PaperText) {
    for (TKVTAngle angle : {ag0, ag90}) {
        TRecordingContext c(600);
        TTestBar bar(btEAN13, "590123412345");
        bar.Angle = angle;
        bar.PadX = 1.0f;
        bar.PadY = 0.5f;
        PrintBarcode(c.draw, bar, TKVTPto{}, 0xFF000000u, bar.Width(), 0, 1.0, bar.Code,
                     bar.Pattern);
        const auto texts = Named(c.log, "TextOut");
        ASSERT_EQ(texts.size(), 3u);
        const int32_t h = -int32_t(Trunc(bar.FontHeight * c.draw.MMyToPto()));
        EXPECT_EQ(c.text.Font.Height, h);
        EXPECT_EQ(c.text.Font.Escapement, 0);
        c.text.Font.Escapement = 0;
        const int32_t w = c.text.TextWidth("5");
        const int32_t pXp = bar.GetPrintValue(bar.PadX, 600);
        const int32_t v = bar.GetPrintValue(bar.PadY, 600) + bar.GetPrintValue(bar.BarHeight, 600);
        // R sits pX before the first bar (left alignment): u = pXp - w ends at the first bar.
        if (angle == ag0) {
            EXPECT_EQ(texts[0]->Args[0], pXp - w);
            EXPECT_EQ(texts[0]->Args[1], v);
            EXPECT_TRUE(OpMatches(*texts[0], "TextOut esc=0"));
        } else {
            // (u, v) turned counter-clockwise about R: (v, -u).
            EXPECT_EQ(texts[0]->Args[0], v);
            EXPECT_EQ(texts[0]->Args[1], -(pXp - w));
            EXPECT_TRUE(OpMatches(*texts[0], "TextOut esc=900"));
        }
    }
}
