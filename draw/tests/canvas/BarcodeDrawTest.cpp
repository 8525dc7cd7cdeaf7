#include "draw/canvas/BarcodeDraw.h"

#include "core/barcodes/Barcode1D.h"
#include "core/foundation/BarPattern.h"
#include "core/rtl/CodePage.h"
#include "core/rtl/Rounding.h"
#include "draw/tests/common/DrawTesting.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>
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
        TBarSymbol symbol = TBarcode::Encode(text, Type, true, false, ShowNumber);
        Code = std::move(symbol.Text);
        Pattern = std::move(symbol.Pattern);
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
    QByteArray GetDrCode() const override { return Pattern; }
    QByteArray GetAnsiCode() const override { return Code; }
    QString GetFontName() const override { return QStringLiteral("Arial"); }
    // The document's display unit per inch: 25.4 in a millimetre document, 1 in an inch one.
    double Divisor = 25.4;
    float GetDrawValue(float v, int32_t dpi) const override { return float(v * dpi / Divisor); }
    int32_t GetPrintValue(float v, int32_t dpi) const override {
        return int32_t(Round(v * dpi / Divisor));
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
// Millimetre paddings sit in the same place in an inch document.
TEST(BarcodeDraw, PaperPutsEveryBarWhereTheScreenDoes) {
    const TKVTAngle angles[] = {ag0, ag90, ag180, ag270};
    const TKVTHorzAlign aligns[] = {haLeft, haCenter, haRight, haJustify};
    for (double divisor : {25.4, 1.0})
        for (TKVTAngle angle : angles) {
            for (TKVTHorzAlign align : aligns) {
                SCOPED_TRACE(QStringLiteral("divisor %1 angle %2 align %3")
                                 .arg(divisor)
                                 .arg(angle)
                                 .arg(align)
                                 .toStdString());
                TRecordingContext c(300);
                TTestBar bar(btCODE128B, "Label 7");
                bar.Divisor = divisor;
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

namespace {

// A page point in the symbol's own frame (u along the bars, v across, downwards from the top
// of the symbol box) about the origin o.
QPointF ToFrame(QPointF p, QPointF o, TKVTAngle angle) {
    const double x = p.x() - o.x(), y = p.y() - o.y();
    switch (angle) {
    case ag90: return {-y, x};
    case ag180: return {-x, -y};
    case ag270: return {y, -x};
    default: return {x, y};
    }
}

QRectF ToFrame(const QRectF& r, QPointF o, TKVTAngle angle) {
    return QRectF(ToFrame(r.topLeft(), o, angle), ToFrame(r.bottomRight(), o, angle)).normalized();
}

} // namespace

// Every symbology at every angle and alignment, in the symbol's frame: the first bar PaddingX
// after the box start, bars of whole modules unrounded, the three bar heights, and the text
// under the normal bars in its groups. An inch document prints the very same operations.
TEST(BarcodeDraw, PaperSymbolOfEverySymbologyAngleAndAlignment) {
    struct TCase {
        TKVTBarType type;
        const char* code;
    };
    const TCase cases[] = {
        {btEAN13, "590123412345"}, {btEAN8, "9638507"},      {btUPCA, "03600029145"},
        {btUPCE0, "0123456"},      {btCODE39, "VELLORA 39"}, {btCODE128B, "Vellora-128"},
        {btPOSTNET, "12345"},
    };
    const int dpi = 300;
    const double mm = dpi / 25.4;
    const QPointF A(2 * dpi, 3 * dpi); // the anchor, on whole pixels
    for (const TCase& k : cases) {
        for (TKVTAngle angle : {ag0, ag90, ag180, ag270}) {
            for (TKVTHorzAlign align : {haLeft, haCenter, haRight, haJustify}) {
                SCOPED_TRACE(testing::Message()
                             << k.code << " angle " << int(angle) << " align " << int(align));
                TTestBar bar(k.type, k.code);
                bar.BarWidth = 0.3f;
                bar.BarHeight = 15.0f;
                bar.PadX = 3.0f;
                bar.PadY = 1.0f;
                bar.FontHeight = 3.0f;
                bar.Angle = angle;
                bar.Align = align;
                TRecordingContext c(dpi);
                const TKVTPto anchor{2 * 25400, 3 * 25400};
                PrintBarcode(c.draw, bar, anchor, 0xFF000000u, bar.Width(), 0, 1.0, bar.Code,
                             bar.Pattern);
                // The same symbol in an inch document.
                TTestBar inch = bar;
                inch.Divisor = 1.0;
                TRecordingContext ci(dpi);
                PrintBarcode(ci.draw, inch, anchor, 0xFF000000u, inch.Width(), 0, 1.0, inch.Code,
                             inch.Pattern);
                EXPECT_EQ(ci.log.Lines(), c.log.Lines());

                const double m = 0.3 * c.draw.MMyToPto();
                const double barH = 15 * c.draw.MMyToPto(), ext = 3 * c.draw.MMyToPto() * 3 / 4;
                const double top = 1 * mm;
                const double box = std::nearbyint(bar.Width() * dpi / 25400.0);
                const double s = align == haLeft ? 0
                                 : align == haCenter
                                     ? std::nearbyint(bar.Width() / 2 * dpi / 25400.0)
                                 : align == haRight ? box
                                                    : 3 * mm;
                const double u0 = 3 * mm - s; // the first bar
                const auto bars = Named(c.log, "FillRectangle");
                ASSERT_FALSE(bars.empty());
                int extended = 0, shortened = 0, wantExtended = 0, wantShort = 0;
                for (const char e : bar.Pattern) {
                    wantExtended += TBarPattern::Element(e).kind == dbEB;
                    wantShort += TBarPattern::Element(e).kind == dbB2;
                }
                double end = u0;
                for (size_t i = 0; i < bars.size(); ++i) {
                    const QRectF f = ToFrame(ArgsRect(*bars[i]), A, angle);
                    if (i == 0) {
                        EXPECT_NEAR(f.left(), u0, 1e-3);
                    }
                    EXPECT_GE(f.left(), end - 1e-3) << i; // in order along the code
                    end = f.right();
                    // Whole modules (or the wide element of the two-width codes), unrounded.
                    const double n = f.width() / m;
                    if (k.type == btCODE39)
                        EXPECT_TRUE(std::abs(n - 1) < 1e-3 || std::abs(n - bar.Factor) < 1e-3) << n;
                    else
                        EXPECT_NEAR(n, std::nearbyint(n), 1e-3) << i;
                    EXPECT_NEAR(f.bottom() - top, f.height() > barH + 1 ? barH + ext : barH, 1e-3);
                    extended += f.height() > barH + 1;
                    if (std::abs(f.top() - top) > 1e-3) {
                        EXPECT_NEAR(f.height(), 0.4 * barH, 1e-3) << i;
                        ++shortened;
                    }
                }
                EXPECT_EQ(extended, wantExtended);
                EXPECT_EQ(shortened, wantShort);
                // The bars end where the core says the symbol ends.
                EXPECT_NEAR(end - u0 + 6 * mm, bar.Width() * dpi / 25400.0, 0.5);

                // Text: turned with the bars, its top right under the normal bars.
                const auto texts = Named(c.log, "TextOut");
                if (k.type == btPOSTNET) {
                    ASSERT_EQ(texts.size(), 1u);
                    continue;
                }
                const int32_t v = int32_t(std::nearbyint(1 * mm)) + int32_t(std::nearbyint(barH));
                float p1 = 0, p2 = 0, p3 = 0;
                std::vector<std::pair<double, double>> want; // text point's u, and tolerance
                const auto tw = [&](int i) {
                    return double(c.text.TextWidth(texts[size_t(i)]->Text));
                };
                const double bx = u0; // the first bar, in the anchor's frame
                switch (k.type) {
                case btEAN13:
                    TBarPattern::Ean13Pos(bar.Pattern, float(m), bar.Factor, p1, p2);
                    ASSERT_EQ(texts.size(), 3u);
                    EXPECT_EQ(texts[0]->Text, "5");
                    EXPECT_EQ(texts[1]->Text, "901234");
                    EXPECT_EQ(texts[2]->Text, "123457");
                    want = {
                        {bx - tw(0), 1}, {bx + p1 - tw(1) / 2, 1.5}, {bx + p2 - tw(2) / 2, 1.5}};
                    break;
                case btEAN8:
                    TBarPattern::Ean8Pos(bar.Pattern, float(m), bar.Factor, p1, p2);
                    ASSERT_EQ(texts.size(), 2u);
                    want = {{bx + p1 - tw(0) / 2, 1.5}, {bx + p2 - tw(1) / 2, 1.5}};
                    break;
                case btUPCA:
                    TBarPattern::UPCAPos(bar.Pattern, float(m), bar.Factor, p1, p2, p3);
                    ASSERT_EQ(texts.size(), 4u);
                    EXPECT_NEAR(p3, end - u0, 1e-2); // the last digit starts at the bars' end
                    want = {{bx - tw(0), 1},
                            {bx + p1 - tw(1) / 2, 1.5},
                            {bx + p2 - tw(2) / 2, 1.5},
                            {bx + p3, 1}};
                    break;
                case btUPCE0:
                    TBarPattern::UPCEPos(bar.Pattern, float(m), bar.Factor, p1, p2);
                    ASSERT_EQ(texts.size(), 3u);
                    EXPECT_NEAR(p2, end - u0, 1e-2);
                    want = {{bx - tw(0), 1}, {bx + p1 - tw(1) / 2, 1.5}, {bx + p2, 1}};
                    break;
                default:
                    ASSERT_EQ(texts.size(), 1u);
                    EXPECT_EQ(texts[0]->Text, bar.GetCCode());
                    // Centred on the whole box, paddings included.
                    want = {{-s + std::nearbyint(bar.Width() / 2 * dpi / 25400.0) - tw(0) / 2, 1}};
                    break;
                }
                for (size_t i = 0; i < want.size(); ++i) {
                    const QPointF t =
                        ToFrame(QPointF(texts[i]->Args[0], texts[i]->Args[1]), A, angle);
                    EXPECT_NEAR(t.x(), want[i].first, want[i].second) << i;
                    EXPECT_NEAR(t.y(), v, 1e-9) << i;
                    EXPECT_TRUE(
                        OpMatches(*texts[i], QStringLiteral("TextOut esc=%1").arg(900 * angle)));
                }
            }
        }
    }
}

// Without the human-readable text only bars are printed and the canvas font stays the caller's.
TEST(BarcodeDraw, PaperWithoutNumberLeavesTheFont) {
    TRecordingContext c(300);
    TTestBar bar(btEAN13, "590123412345");
    bar.ShowNumber = false;
    c.text.Font.Name = QStringLiteral("Courier New");
    c.text.Font.Height = -7;
    c.text.Font.Weight = 700;
    const TVLRGdiFont before = c.text.Font;
    PrintBarcode(c.draw, bar, TKVTPto{}, 0xFF000000u, bar.Width(), 0, 1.0, bar.Code, bar.Pattern);
    EXPECT_FALSE(Named(c.log, "FillRectangle").empty());
    EXPECT_TRUE(Named(c.log, "TextOut").empty());
    EXPECT_EQ(c.text.Font.Describe(), before.Describe());
}

namespace {

// zxing-cpp's read of the ink of a page, framed with a quiet zone as a scanner frames a code.
std::string ReadFramed(const QImage& grey, ZXing::BarcodeFormat format) {
    const QRect ink = InkBounds(grey);
    if (ink.isEmpty()) return {};
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryRotate(true);
    hints.setTryHarder(true);
    return ReadImage(grey.copy(ink.adjusted(-40, -40, 40, 40)), hints).text();
}

} // namespace

// The printed symbols as a raster image processor sees them: each symbology at each angle on a
// page of a 600 dpi PDF, rasterised at 300 dpi by poppler and read by zxing-cpp.
TEST(BarcodeDrawPdf, PrintedSymbolsDecodeAtEveryAngle) {
    struct TCase {
        TKVTBarType type;
        const char* code;
        ZXing::BarcodeFormat format;
        std::string expected;
    };
    const TCase cases[] = {
        {btEAN13, "590123412345", ZXing::BarcodeFormat::EAN13, "5901234123457"},
        {btEAN8, "9638507", ZXing::BarcodeFormat::EAN8, "96385074"},
        {btUPCA, "03600029145", ZXing::BarcodeFormat::UPCA, "036000291452"},
        {btUPCE0, "0123456", ZXing::BarcodeFormat::UPCE, "01234565"},
        {btCODE39, "VELLORA 39", ZXing::BarcodeFormat::Code39, "VELLORA 39"},
        {btCODE128B, "Vellora-128", ZXing::BarcodeFormat::Code128, "Vellora-128"},
    };
    const TKVTAngle angles[] = {ag0, ag90, ag180, ag270};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("codes.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A6));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        TVLRPainterGraphics graphics(&painter);
        TVLRPainterTextCanvas text(&painter);
        bool first = true;
        for (const TCase& k : cases)
            for (TKVTAngle angle : angles) {
                if (!first) writer.newPage();
                first = false;
                TTestBar bar(k.type, k.code);
                bar.Angle = angle;
                bar.Align = haCenter;
                bar.PadX = 3.0f;
                bar.BarHeight = 15.0f;
                TRecordingContext ctx(600);
                ctx.draw.aG = &graphics;
                ctx.draw.aC = &text;
                // The middle of the A6 page: 52 x 74 mm.
                PrintBarcode(ctx.draw, bar, TKVTPto{52000, 74000}, 0xFF000000u, bar.Width(), 0, 1.0,
                             bar.Code, bar.Pattern);
            }
    }
    int page = 0;
    for (const TCase& k : cases)
        for (TKVTAngle angle : angles) {
            ++page;
            SCOPED_TRACE(k.expected + " angle " + std::to_string(int(angle)));
            const QImage grey = PdfPage(path, page, 300);
            ASSERT_FALSE(grey.isNull());
            if (page == 1) {
                QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
                grey.save(QStringLiteral(VELLORA_SCREENSHOTS "/canvas-printed-ean13.png"));
            }
            const std::string read = ReadFramed(grey, k.format);
            // Readers keep or drop check characters by symbology; the code is their prefix.
            EXPECT_EQ(read.substr(0, std::min(read.size(), k.expected.size())),
                      k.expected.substr(0, read.size()));
            EXPECT_GE(read.size() + 1, k.expected.size());
        }
}
