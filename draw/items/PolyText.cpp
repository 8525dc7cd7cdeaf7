#include "draw/items/PolyText.h"

#include "core/barcodes/Barcode1D.h"
#include "core/barcodes/CodeItem.h"
#include "core/barcodes/DataMatrix.h"
#include "core/foundation/Placement.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Exception.h"
#include "draw/canvas/BarcodeDraw.h"
#include "draw/canvas/LineStyles.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/items/ItemFrame.h"
#include "draw/items/Symbol.h"

#include <cmath>
#include <functional>

namespace kvt {

namespace {

float TurnDegrees(TKVTAngle a) {
    return -90.0f * int(a);
}

// A dark-module test of a grid, and its size.
struct TGrid {
    int32_t Rows = 0, Cols = 0;
    std::function<bool(int32_t r, int32_t c)> Dark;
};

} // namespace

void TVLRPolyText::CalcValues(int16_t aScope) {
    TVLRBasePoly::CalcValues(aScope);
    CheckBarcode();
    int32_t asc = 0, des = 0, und = 0, lh = 0;
    double ratio = 1.0;
    switch (PolyType()) {
    case poText:
        for (int32_t i = 1; i <= ItemCount(); ++i) {
            TVLRDataPoly* e = GetItem(i);
            TVLRCalc::FontSettings(e->FontName(), e->GetBaseFontHeight(), e->Bold(), e->Italic(),
                                   asc, des, und, lh, ratio);
            e->SetBaseSize(TVLRCalc::CalcTxtSize(e->GetResText()), asc, des, ratio);
        }
        UpdateBounds();
        break;
    case poBarcode:
        if (ItemCount() > 0) {
            const TVLRDataPoly* e = GetItem(1);
            TVLRCalc::FontSettings(e->FontName(), e->GetBaseFontHeight(), e->Bold(), e->Italic(),
                                   asc, des, und, lh, ratio);
        } else {
            TVLRCalc::FontSettings(QStringLiteral("Arial"), 3000, false, false, asc, des, und, lh,
                                   ratio);
        }
        PrepareSymbol(ratio);
        break;
    default: Encode(); break;
    }
}

void TVLRPolyText::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBasePoly::ReadData(aVersion, bR, aReadType);
}

void TVLRPolyText::WriteData(TBinaryWriter& bW) {
    TVLRBasePoly::WriteData(bW);
}

// --- Screen --------------------------------------------------------------------------------

void TVLRPolyText::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TVLRPaint& p = *d.kP;
    const TKVTRect& b = BoundsRect();
    const QRectF box(QPointF(d.DSX() + DrawFromBaseX(b.Left, d), d.DSY() + DrawFromBaseY(b.Top, d)),
                     QPointF(d.DSX() + DrawFromBaseX(b.Left + (b.Right - b.Left), d),
                             d.DSY() + DrawFromBaseY(b.Top + (b.Bottom - b.Top), d)));
    // The corner radius is millimetres of the drawing at its scale, as the box is.
    const double rmm = FromBase(GetBaseRadio());
    const float rx = float(MMToPx(rmm, d.Dpix())), ry = float(MMToPx(rmm, d.Dpiy()));
    const float pen = GetPenWidth() > 0 ? d.DrawBasePtoY(GetPenWidth()) : 0.0f;
    const auto shape = [&](const QRectF& r) {
        if (GetBaseRadio() == 0)
            d.kC->DrawRect(r, p);
        else
            d.kC->DrawRoundRect(r, rx, ry, p);
    };
    const QRectF inner = box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    if (GetFilled()) {
        p.ClearDash();
        p.SetStyle(psFill);
        p.SetAntiAlias(true);
        p.SetColor(GetBackColor());
        shape(inner);
    }
    if (pen > 0) {
        p.SetColor(GetColor());
        p.ClearDash();
        p.SetAntiAlias(true);
        p.SetStyle(psStroke);
        p.SetStrokeWidth(pen);
        shape(inner);
    }

    const TKVTPto o = GetPoint(1);
    float x = float(double(d.DSX()) + double(o.DrawX(d)));
    float y = float(double(d.DSY()) + double(o.DrawY(d)));
    switch (PolyType()) {
    case poText: {
        p.ClearDash();
        p.SetStyle(psFill);
        p.SetAntiAlias(true);
        double w = 0;
        for (int32_t i = 1; i <= ItemCount(); ++i)
            w += GetItem(i)->BaseWidth();
        const float px = float(MMToPx(GetPaddingX(), d.Dpix())),
                    py = float(MMToPx(GetPaddingY(), d.Dpiy()));
        DrawPolyPos(x, y, px, py, float(w * d.Dpix() / 25400.0), GetHorzAlign(), GetAngle());
        d.kC->Save();
        d.kC->Translate(x, y);
        if (GetAngle() != ag0) d.kC->Rotate(TurnDegrees(GetAngle()));
        float advance = 0;
        for (int32_t i = 1; i <= ItemCount(); ++i) {
            const TVLRDataPoly* e = GetItem(i);
            TVLRFont font;
            font.Family = e->FontName();
            font.Bold = e->Bold();
            font.Italic = e->Italic();
            font.Size = float(e->FontHeight() * d.MMyToPto() * e->Ratio());
            p.SetColor(e->FontColor());
            d.kC->Translate(advance, 0);
            const float a = std::fabs(font.Ascent());
            const float h = d.DrawValueY(e->BaseAscent() + e->BaseDescent());
            float base = a;
            if (GetVertAlign() == vaCenter)
                base = a - h / 2 - py;
            else if (GetVertAlign() == vaBottom)
                base = a - h - 2 * py;
            d.kC->DrawText(e->GetResText(), 0, base, font, p);
            advance = d.DrawValueX(e->BaseWidth());
        }
        d.kC->Restore();
        break;
    }
    case poBarcode:
        if (!IsValid()) {
            // A code the symbology refuses shows as a cross, never an older pattern.
            p.SetColor(0xFFFF0000u);
            p.SetStrokeCap(scButt);
            p.SetStrokeWidth(d.DrawBasePtoY(0.1f));
            AdjustLineType(d, ii0505, State());
            p.SetAntiAlias(true);
            d.kC->DrawLine(float(box.left()), float(box.top()), float(box.right()),
                           float(box.bottom()), p);
            d.kC->DrawLine(float(box.right()), float(box.top()), float(box.left()),
                           float(box.bottom()), p);
            break;
        }
        DrawBarcode(d, *this, o, GetColor(), ClampInt32(b.Right - b.Left),
                    ClampInt32(b.Bottom - b.Top), FontRatio());
        break;
    case poQR:
    case poDataMatrix: {
        float gx = x, gy = y;
        DrawPos(gx, gy, x, y, GetPaddingX() * d.MMyToPto(), GetPaddingY() * d.MMyToPto(),
                DrawFromBaseX(b.Right - b.Left, d), DrawFromBaseY(b.Bottom - b.Top, d),
                GetHorzAlign(), GetVertAlign(), GetAngle());
        p.SetAntiAlias(false);
        p.ClearDash();
        p.SetStyle(psFill);
        p.SetColor(GetColor());
        d.kC->Save();
        d.kC->Translate(gx, gy);
        if (GetAngle() != ag0) d.kC->Rotate(TurnDegrees(GetAngle()));
        const float mw = GetBarWidth() * d.MMyToPto(), mh = GetBarHeight() * d.MMyToPto();
        const auto& qr = DataQR();
        const auto& dm = DataM();
        for (int32_t r = 0; r < Rows(); ++r)
            for (int32_t c = 0; c < Cols(); ++c) {
                const bool dark = PolyType() == poQR
                                      ? size_t(c) < qr.size() && size_t(r) < qr[size_t(c)].size() &&
                                            qr[size_t(c)][size_t(r)]
                                      : size_t(r) * Cols() + size_t(c) < dm.size() &&
                                            dm[size_t(r) * Cols() + size_t(c)] == 1;
                if (dark) d.kC->DrawRect(QRectF(c * mw, r * mh, mw, mh), p);
            }
        d.kC->Restore();
        break;
    }
    }
}

// --- Paper ---------------------------------------------------------------------------------

void TVLRPolyText::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const TKVTPto o = GetPoint(1);
    const float ax = float(double(d.DX()) + double(o.DrawX(d)));
    const float ay = float(double(d.DY()) + double(o.DrawY(d)));
    const float padX = float(MMToPx(GetPaddingX(), d.Dpix())),
                padY = float(MMToPx(GetPaddingY(), d.Dpiy()));
    TRectF box{ax, ay, ax, ay};
    float width = 0, height = 0;
    float ox = ax, oy = ay;
    QByteArray prepared, pattern;
    TGrid grid;
    std::vector<std::vector<bool>> qr;
    std::vector<uint8_t> dm;
    TVLRTextCanvas& tc = *d.aC;

    // The printer font of an element.
    const auto useFont = [&](const TVLRDataPoly& e) {
        tc.Font = TVLRGdiFont{};
        tc.Font.Name = e.FontName();
        tc.Font.Height =
            -TVLRBaseDraw::ClampPrint(Trunc(e.FontHeight() * d.MMyToPto() * e.Ratio()));
        tc.Font.Weight = e.Bold() ? 700 : 400;
        tc.Font.Italic = e.Italic();
        tc.Font.Underline = e.Underline();
        tc.Font.Color = e.FontColor() | 0xFF000000u;
    };

    switch (PolyType()) {
    case poText:
        for (int32_t i = 1; i <= ItemCount(); ++i) {
            const TVLRDataPoly& e = *GetItem(i);
            height = std::max(height, d.DrawValueY(e.BaseAscent() + e.BaseDescent()));
            if (e.Field().isEmpty()) {
                width += d.DrawValueX(e.BaseWidth());
            } else {
                useFont(e);
                width += float(tc.TextWidth(e.GetResText()));
            }
        }
        width += 2 * padX;
        height += 2 * padY;
        box.Right = ax + width;
        box.Bottom = ay + height;
        AdjustRectPos(box, padX, padY, GetHorzAlign(), GetVertAlign(), GetAngle(), ox, oy);
        ox += ax;
        oy += ay;
        break;
    case poBarcode: {
        const QByteArray code = GetIsData() ? GetAnsiCode() : BarCode();
        const bool brackets = IsGs1Type(CodeType());
        if (!TBarcode::IsValidCode(code, CodeType(), Checksum(), brackets)) {
            d.AddWarning(ID(), TBarcode::InvalidCodeReason(code, CodeType(), Checksum(), brackets));
            return;
        }
        TBarSymbol symbol = TBarcode::Encode(code, CodeType(), Checksum(), brackets, ShowNumber());
        prepared = std::move(symbol.Text);
        pattern = std::move(symbol.Pattern);
        const int64_t w =
            int64_t(TBarcode::BarCodeWidth(pattern, BaseBarWidth(), BarWidthFactor(), true)) +
            2 * int64_t(BasePaddingX());
        width = d.DrawValueX(ClampInt32(w));
        height = float(MMToPx(ShowNumber() ? GetBarHeight() + GetFontHeight() : GetBarHeight(),
                              d.Dpiy())) +
                 2 * padY;
        box.Right = ax + width;
        box.Bottom = ay + height;
        AdjustRectPos(box, padX, padY, GetHorzAlign(), vaTop, GetAngle(), ox, oy);
        ox += ax;
        oy += ay;
        break;
    }
    case poQR:
    case poDataMatrix: {
        // Encoded afresh per label into locals: what the screen shows stays as it is.
        if (PolyType() == poQR) {
            TEncoder encoder;
            TQRCode result;
            encoder.Encode(TBarcode::RemoveAccented(GetCode()), int32_t(Encoding()), Level(),
                           result);
            if (const TByteMatrix* matrix = result.Matrix())
                qr = DarkColumns(*matrix);
            else
                d.AddWarning(ID(), result.ErrorReason());
            grid.Rows = grid.Cols = int32_t(qr.size());
            grid.Dark = [&](int32_t r, int32_t c) {
                return size_t(r) < qr[size_t(c)].size() && qr[size_t(c)][size_t(r)];
            };
        } else {
            const QByteArray bytes = GetAnsiCode();
            int16_t cols = 0, rows = 0;
            try {
                CalcECC200(
                    std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                             size_t(bytes.size())),
                    ecc200_Autosize, ecc200_Square, dm, cols, rows);
            } catch (const Exception& e) {
                d.AddWarning(ID(), e.Message());
                dm.clear();
                cols = rows = 0;
            }
            grid.Rows = rows;
            grid.Cols = cols;
            grid.Dark = [&, cols](int32_t r, int32_t c) {
                const size_t k = size_t(r) * size_t(cols) + size_t(c);
                return k < dm.size() && dm[k] == 1;
            };
        }
        width = d.DrawValueX(
            ClampInt32(int64_t(BaseBarWidth()) * grid.Cols + 2 * int64_t(BasePaddingX())));
        height = d.DrawValueY(
            ClampInt32(int64_t(BaseBarHeight()) * grid.Rows + 2 * int64_t(BasePaddingY())));
        box.Right = ax + width;
        // The modules are placed by the symbol's own height below; only the box grows.
        box.Bottom = ay + height + (d.PaperProfile.PolyCodeBoxPaddedTwice ? 2 * padY : 0.0f);
        AdjustRect(box, GetHorzAlign(), GetVertAlign(), GetAngle());
        break;
    }
    }

    // The frame.
    const QRectF frame(box.Left, box.Top, box.Width(), box.Height());
    const bool pen = GetPenWidth() > 0;
    if (pen) {
        d.aP->SetColor(AlphaColorToGPColor(GetColor()));
        d.aP->SetWidth(d.DrawBasePtoX(GetPenWidth()));
        d.aP->SetDashStyle(gdsSolid);
    }
    if (GetRadio() <= 0) {
        if (GetFilled()) {
            d.aB->SetColor(AlphaColorToGPColor(GetBackColor()));
            d.aG->FillRectangle(*d.aB, frame);
        }
        if (pen) d.aG->DrawRectangle(*d.aP, frame);
    } else {
        const float dm2 = float(2 * MMToPx(FromBase(GetBaseRadio()), d.Dpix()));
        const QPainterPath path =
            TVLRSymbol::FillRoundRectPath(dm2, box.Left, box.Top, box.Right, box.Bottom);
        if (GetFilled()) {
            d.aB->SetColor(AlphaColorToGPColor(GetBackColor()));
            d.aG->FillPath(*d.aB, path);
        }
        if (pen) d.aG->DrawPath(*d.aP, path);
    }

    switch (PolyType()) {
    case poBarcode:
        PrintBarcode(d, *this, o, GetColor(),
                     ClampInt32(int64_t(
                         TBarcode::BarCodeWidth(pattern, BaseBarWidth(), BarWidthFactor(), true))),
                     0, FontRatio(), prepared, pattern);
        break;
    case poQR:
    case poDataMatrix: {
        d.aB->SetColor(AlphaColorToGPColor(GetColor()));
        float gx = ax, gy = ay;
        DrawPos(gx, gy, ax, ay, GetPaddingX() * d.MMyToPto(), GetPaddingY() * d.MMyToPto(), width,
                height, GetHorzAlign(), GetVertAlign(), ag0);
        const float mw = GetBarWidth() * d.MMyToPto(), mh = GetBarHeight() * d.MMyToPto();
        for (int32_t r = 0; r < grid.Rows; ++r)
            for (int32_t c = 0; c < grid.Cols; ++c) {
                if (!grid.Dark(r, c)) continue;
                TRectF m{gx + c * mw, gy + r * mh, gx + c * mw + mw, gy + r * mh + mh};
                if (GetAngle() != ag0) TDraw2D::Rotate(m, TPointF{ax, ay}, GetAngle());
                d.aG->FillRectangle(*d.aB,
                                    QRectF(QPointF(m.Left, m.Top), QPointF(m.Right, m.Bottom)));
            }
        break;
    }
    case poText: {
        // Held to the paper's coordinate range, so the steps below stay inside 32 bits.
        int32_t x = TVLRBaseDraw::ClampPrint(Round(ox)), y = TVLRBaseDraw::ClampPrint(Round(oy));
        for (int32_t i = 1; i <= ItemCount(); ++i) {
            const TVLRDataPoly& e = *GetItem(i);
            useFont(e);
            tc.Font.Escapement = 900 * int(GetAngle());
            const float h = d.DrawValueY(e.BaseAscent() + e.BaseDescent());
            const int32_t rh = TVLRBaseDraw::ClampPrint(Round(h)),
                          rh2 = TVLRBaseDraw::ClampPrint(Round(h / 2));
            int32_t tx = x, ty = y;
            const TKVTVertAlign v = GetVertAlign();
            if (v == vaCenter) {
                switch (GetAngle()) {
                case ag0: ty = y - rh2; break;
                case ag90: tx = x - rh2; break;
                case ag180: ty = y + rh2; break;
                case ag270: tx = x + rh2; break;
                }
            } else if (v == vaBottom) {
                switch (GetAngle()) {
                case ag0: ty = y - rh; break;
                case ag90:
                    // The cell's ascent and descent when the placed box is taller on the page
                    // than the element.
                    if (box.Height() > h) {
                        const QSize ext = tc.TextExtent(QStringLiteral("?g"));
                        tx = x - ext.height();
                    }
                    break;
                case ag180: ty = y + rh; break;
                case ag270: tx = x + rh; break;
                }
            }
            const QString text = e.GetResText();
            tc.TextOut(float(tx), float(ty), text);
            const int64_t t = tc.TextWidth(text);
            switch (GetAngle()) {
            case ag0: x = TVLRBaseDraw::ClampPrint(x + t); break;
            case ag90: y = TVLRBaseDraw::ClampPrint(y - t); break;
            case ag180: x = TVLRBaseDraw::ClampPrint(x - t); break;
            case ag270: y = TVLRBaseDraw::ClampPrint(y + t); break;
            }
        }
        tc.Font.Escapement = 0;
        break;
    }
    }
}

} // namespace kvt
