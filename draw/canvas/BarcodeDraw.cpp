#include "draw/canvas/BarcodeDraw.h"

#include "core/foundation/BarPattern.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/CodePage.h"
#include "core/rtl/Rounding.h"

#include <cmath>
#include <vector>

namespace kvt {

namespace {

// The lengths both faces derive from the barcode, in pixels of the face.
struct TBarLengths {
    float m = 0; // module
    float wide = 0;
    float B = 0;   // bar height
    float E = 0;   // guard-bar extension into the text
    float cut = 0; // short-bar height

    float Width(TKVTDrawWidth w) const {
        if (w == dw1F) return wide;
        return static_cast<float>(TBarPattern::ClassWidth(w, m, 1.0));
    }
};

TBarLengths Lengths(const TVLRDraw& d, const IKVTBarcode& bar) {
    const float k = d.MMyToPto();
    TBarLengths l;
    l.m = bar.GetBarWidth() * k;
    l.wide = l.m * bar.GetFactor();
    l.B = bar.GetBarHeight() * k;
    l.E = bar.GetFontHeight() * k * 3 / 4;
    l.cut = bar.GetBarHeight() * 2 * k / 5;
    return l;
}

// The bars of a pattern as rectangles of the code's own frame (x along, y across from 0).
std::vector<QRectF> Bars(const QByteArray& pattern, const TBarLengths& l) {
    std::vector<QRectF> bars;
    float x = 0;
    for (const char c : pattern) {
        const TBarElement e = TBarPattern::Element(c);
        if (!e.known) continue;
        const float w = l.Width(e.width);
        switch (e.kind) {
        case dbB: bars.emplace_back(QPointF(x, 0), QPointF(x + w, l.B)); break;
        case dbB2: bars.emplace_back(QPointF(x, l.B - l.cut), QPointF(x + w, l.B)); break;
        case dbEB: bars.emplace_back(QPointF(x, 0), QPointF(x + w, l.B + l.E)); break;
        default: break;
        }
        x += w;
    }
    return bars;
}

// The full text length of the grouped symbologies; 0 for the centred ones. A shorter or longer
// text would read characters the symbol does not have, so it is centred instead.
int GroupedLength(TKVTBarType t) {
    switch (t) {
    case btEAN13: return 13;
    case btEAN8: return 8;
    case btUPCA: return 12;
    case btUPCE0: return 8;
    default: return 0;
    }
}

// One text of a symbol: the characters, and where it goes relative to its group's anchor.
enum TPlace : uint8_t { plLeftOfStart, plCentred, plFrom };
struct TPiece {
    QString Text;
    TPlace Place;
    float At; // group centre or start, code frame
};

// The digit groups of an EAN/UPC text of full length, positions from the core.
std::vector<TPiece> Groups(TKVTBarType type, const QString& t, const QByteArray& pattern, float m,
                           float factor) {
    float p1 = 0, p2 = 0, p3 = 0;
    switch (type) {
    case btEAN13:
        TBarPattern::Ean13Pos(pattern, m, factor, p1, p2);
        return {{t.left(1), plLeftOfStart, 0},
                {t.mid(1, 6), plCentred, p1},
                {t.mid(7, 6), plCentred, p2}};
    case btEAN8:
        TBarPattern::Ean8Pos(pattern, m, factor, p1, p2);
        return {{t.left(4), plCentred, p1}, {t.mid(4, 4), plCentred, p2}};
    case btUPCA:
        TBarPattern::UPCAPos(pattern, m, factor, p1, p2, p3);
        return {{t.left(1), plLeftOfStart, 0},
                {t.mid(1, 5), plCentred, p1},
                {t.mid(6, 5), plCentred, p2},
                {t.mid(11, 1), plFrom, p3}};
    case btUPCE0:
        TBarPattern::UPCEPos(pattern, m, factor, p1, p2);
        return {
            {t.left(1), plLeftOfStart, 0}, {t.mid(1, 6), plCentred, p1}, {t.mid(7, 1), plFrom, p2}};
    default: return {};
    }
}

// Millimetres to device pixels at aDpi.
double PaperMM(float aMM, int32_t aDpi) {
    return double(aMM) * aDpi / 25.4;
}

} // namespace

TVLRFontStyle GetFontStyle(bool aBold, bool aItalic) {
    return TVLRFontStyle{aBold ? 700 : 400, aItalic};
}

void DrawBarcode(TVLRDraw& aDrw, const IKVTBarcode& aBar, const TKVTPto& aPto, TAlphaColor aColor,
                 int32_t W, int32_t H, double aRatio) {
    const TBarLengths l = Lengths(aDrw, aBar);
    const QByteArray pattern = aBar.GetDrCode();
    TVLRCanvas& c = *aDrw.kC;
    TVLRPaint& paint = *aDrw.kP;
    paint.ClearDash();
    paint.SetAntiAlias(false);
    paint.SetColor(aColor);
    paint.SetStyle(psFill);
    c.Save();

    const TKVTAngle angle = aBar.GetAngle();
    const TKVTHorzAlign align = aBar.GetHorzAlign();
    const float Ax = aDrw.DSX() + aPto.DrawX(aDrw), Ay = aDrw.DSY() + aPto.DrawY(aDrw);
    // Paddings and bar height are millimetres whatever unit the document displays, as on paper.
    const float padXx = static_cast<float>(PaperMM(aBar.GetPaddingX(), aDrw.Dpix()));
    const float padXy = static_cast<float>(PaperMM(aBar.GetPaddingX(), aDrw.Dpiy()));
    const float padYx = static_cast<float>(PaperMM(aBar.GetPaddingY(), aDrw.Dpix()));
    const float padYy = static_cast<float>(PaperMM(aBar.GetPaddingY(), aDrw.Dpiy()));
    const bool across = angle == ag90 || angle == ag270;
    const int32_t D = across ? H : W;
    // The anchor's distance from the padded start along the code. haJustify puts the first bar
    // on the anchor at every angle, as paper does.
    float along = 0, pad = 0;
    switch (align) {
    case haLeft: pad = across ? padXy : padXx; break;
    case haCenter:
        along = DrawFromBaseX(D / 2, aDrw);
        pad = across ? padXy : padXx;
        break;
    case haRight:
        along = DrawFromBaseX(D, aDrw);
        pad = across ? padXy : padXx;
        break;
    default: break;
    }
    float TX = 0, TY = 0;
    switch (angle) {
    case ag0:
        TY = Ay + padYy;
        TX = Ax - along + pad;
        break;
    case ag90:
        TX = Ax + padYx;
        TY = Ay + along - pad;
        break;
    case ag180:
        TY = Ay - padYy;
        TX = Ax + along - pad;
        break;
    case ag270:
        TX = Ax - padYx;
        TY = Ay - along + pad;
        break;
    }
    c.Translate(TX, TY);
    if (angle != ag0) c.Rotate(-90.0f * static_cast<float>(angle));

    for (const QRectF& r : Bars(pattern, l))
        c.DrawRect(r, paint);

    if (aBar.GetShowNumber()) {
        const float L =
            static_cast<float>(double(D) * aDrw.MMyToPto() /
                               (double(aDrw.DrawScale() == 0 ? 1 : aDrw.DrawScale()) * 2000.0));
        paint.SetAntiAlias(true);
        // The heavier glyphs come from a hairline outline: a stroke width left by an earlier
        // item would fill the digits in.
        paint.SetStyle(psStrokeAndFill);
        paint.SetStrokeWidth(0.0f);
        paint.SetColor(aColor);
        TVLRFont font;
        font.Family = aBar.GetFontName();
        const TVLRFontStyle style = GetFontStyle(false, false);
        font.Bold = style.Weight >= 600;
        font.Italic = style.Italic;
        font.Size = static_cast<float>(aBar.GetFontHeight() * aDrw.MMyToPto() * aRatio);
        font.ScaleX = 1.0f;
        const float y = static_cast<float>(PaperMM(aBar.GetBarHeight(), aDrw.Dpiy())) +
                        std::fabs(font.Ascent());
        const QString text = aBar.GetCCode();
        const TKVTBarType type = aBar.GetBarType();
        const int full = GroupedLength(type);
        if (full > 0 && text.size() == full) {
            for (const TPiece& p : Groups(type, text, pattern, l.m, aBar.GetFactor())) {
                const float w = font.MeasureText(p.Text);
                const float x = p.Place == plLeftOfStart ? -w - l.m
                                : p.Place == plCentred   ? p.At - w / 2
                                                         : p.At;
                c.DrawText(p.Text, x, y, font, paint);
            }
        } else {
            const float w = font.MeasureText(text);
            c.DrawText(text, L - w / 2 - padXx, y, font, paint);
        }
    }
    c.Restore();
}

void DrawData(TVLRDraw& aDrw, float X, float Y) {
    TVLRPaint& p = *aDrw.kP;
    p.SetColor(0xFF808080u);
    p.SetStyle(psFill);
    aDrw.kC->DrawRect(QRectF(QPointF(X - 4, Y - 4), QPointF(X + 4, Y - 2)), p);
    aDrw.kC->DrawRect(QRectF(QPointF(X - 4, Y + 2), QPointF(X + 4, Y + 4)), p);
    p.SetColor(0xFF90EE90u);
    aDrw.kC->DrawRect(QRectF(QPointF(X - 4, Y - 2), QPointF(X + 4, Y + 2)), p);
}

void PrintBarcode(TVLRDraw& aDrw, const IKVTBarcode& aBar, const TKVTPto& aPto, TAlphaColor aColor,
                  int32_t W, int32_t /*H*/, double aRatio, const QByteArray& aText,
                  const QByteArray& aPattern) {
    TBarLengths l = Lengths(aDrw, aBar);
    l.wide = aBar.GetBarWidth() * aBar.GetFactor() * aDrw.MMyToPto();
    const TKVTAngle angle = aBar.GetAngle();
    const TKVTHorzAlign align = aBar.GetHorzAlign();
    const float Ax = float(aDrw.DX()) + aPto.DrawX(aDrw), Ay = float(aDrw.DY()) + aPto.DrawY(aDrw);
    // Paddings and bar height are millimetres on paper whatever unit the document displays
    // (the document's own conversions would read them as inches in an inch document).
    const float pX = static_cast<float>(PaperMM(aBar.GetPaddingX(), aDrw.Dpix()));
    const float pY = static_cast<float>(PaperMM(aBar.GetPaddingY(), aDrw.Dpiy()));
    const int32_t half = PrintFromBaseX(W / 2, aDrw);
    // Distance of the anchor from the padded start along the code.
    float shift = 0;
    switch (align) {
    case haLeft: shift = 0; break;
    case haCenter: shift = float(half); break;
    case haRight: shift = float(PrintFromBaseX(W, aDrw)); break;
    default: shift = pX; break;
    }
    // The first bar sits pX after the padded start.
    const float first = shift - pX;
    float X0 = 0, Y0 = 0, OX = 0, OY = 0;
    switch (angle) {
    case ag0:
        Y0 = Ay + pY;
        X0 = Ax - first;
        OX = Ax + pX - X0;
        break;
    case ag90:
        X0 = Ax + pY;
        Y0 = Ay + first;
        OY = Ay - pX - Y0;
        break;
    case ag180:
        Y0 = Ay - pY;
        X0 = Ax + first;
        OX = Ax - pX - X0;
        break;
    case ag270:
        X0 = Ax - pY;
        Y0 = Ay - first;
        OY = Ay + pX - Y0;
        break;
    }

    aDrw.aB->SetColor(AlphaColorToGPColor(aColor));
    const TPointF S{X0, Y0};
    for (const QRectF& b : Bars(aPattern, l)) {
        TRectF r{float(X0 + b.left()), float(Y0 + b.top()), float(X0 + b.right()),
                 float(Y0 + b.bottom())};
        if (angle != ag0) TDraw2D::Rotate(r, S, angle);
        aDrw.aG->FillRectangle(*aDrw.aB, QRectF(r.Left, r.Top, r.Width(), r.Height()));
    }
    if (!aBar.GetShowNumber()) return;

    TVLRTextCanvas& tc = *aDrw.aC;
    tc.Font.Name = aBar.GetFontName();
    tc.Font.Height = -ClampInt32(Trunc(double(aBar.GetFontHeight()) * aDrw.MMyToPto() * aRatio));
    tc.Font.Weight = 400;
    tc.Font.Italic = false;
    tc.Font.Underline = false;
    tc.Font.StrikeOut = false;
    tc.Font.Escapement = 0;
    tc.Font.Color = aColor;
    aDrw.ResetMatrix(aDrw.State());
    tc.SetWorldTransform(aDrw.xM);
    const TPoint R{ClampInt32(int64_t(aDrw.DX()) + aPto.PrintX(aDrw) - Round(OX)),
                   ClampInt32(int64_t(aDrw.DY()) + aPto.PrintY(aDrw) - Round(OY))};
    const TVLRGdiFont upright = tc.Font;
    // Widths are measured upright; the turned copy only writes.
    TVLRGdiFont turned = upright;
    turned.Escapement = 900 * static_cast<int32_t>(angle);
    const int32_t pXp = ClampInt32(Round(PaperMM(aBar.GetPaddingX(), aDrw.Dpix())));
    const int32_t pYp = ClampInt32(Round(PaperMM(aBar.GetPaddingY(), aDrw.Dpiy())));
    const int32_t Bp = ClampInt32(Round(PaperMM(aBar.GetBarHeight(), aDrw.Dpiy())));
    const int32_t v = pYp + Bp;
    auto out = [&](const QString& s, int32_t u) {
        tc.Font = upright;
        TPoint P{ClampInt32(int64_t(R.X) + u), ClampInt32(int64_t(R.Y) + v)};
        if (angle != ag0) {
            TDraw2D::RotatePoint(P, R, angle);
            tc.Font = turned;
        }
        tc.TextOut(float(P.X), float(P.Y), s);
    };
    const QString text = FromWin1252(aText);
    const TKVTBarType type = aBar.GetBarType();
    const int full = GroupedLength(type);
    if (full > 0 && text.size() == full) {
        for (const TPiece& p : Groups(type, text, aPattern, l.m, aBar.GetFactor())) {
            tc.Font = upright;
            const int32_t w = tc.TextWidth(p.Text);
            const int32_t at = ClampInt32(Round(p.At));
            const int32_t u = p.Place == plLeftOfStart ? pXp - w
                              : p.Place == plCentred   ? pXp + at - w / 2
                                                       : pXp + at;
            out(p.Text, u);
        }
    } else {
        tc.Font = upright;
        const int32_t w = tc.TextWidth(text);
        out(text, half - w / 2);
    }
    tc.Font = upright;
}

} // namespace kvt
