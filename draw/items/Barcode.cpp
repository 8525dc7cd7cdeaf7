#include "draw/items/Barcode.h"

#include "core/barcodes/Barcode1D.h"
#include "core/document/items/ItemHost.h"
#include "core/foundation/Placement.h"
#include "core/rtl/CodePage.h"
#include "draw/canvas/BarcodeDraw.h"
#include "draw/canvas/LineStyles.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/items/ItemFrame.h"

#include <exception>

namespace kvt {

void TVLRBarcode::CalcValues(int16_t aScope) {
    if (aScope != 1 && aScope != 2) return;
    int32_t asc = 0, des = 0, und = 0, lh = 0;
    double ratio = 1.0;
    TVLRCalc::FontSettings(GetFontName(), ClampInt32(Round(GetFontHeight() * 1000.0)), false, false,
                           asc, des, und, lh, ratio);
    SetFontMeasures(asc, des, und, lh, ratio);
    TVLRBaseBarcode::CalcValues(aScope);
}

void TVLRBarcode::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseBarcode::ReadData(aVersion, bR, aReadType);
    // A preview copy that no record fills is drawn as read: its symbol is worked out from the
    // code and symbology it was read with, or it would show the new item's empty Code 39.
    if (aReadType == rdPaste || aReadType == rdPreview) CalcValues(2);
    UpdatePoints();
}

void TVLRBarcode::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const TKVTRect& b = BoundsRect();
    const float left = d.DSX() + DrawFromBaseX(b.Left, d);
    const float top = d.DSY() + DrawFromBaseY(b.Top, d);
    const float right = d.DSX() + DrawFromBaseX(b.Left + (b.Right - b.Left), d);
    const float bottom = d.DSY() + DrawFromBaseY(b.Top + (b.Bottom - b.Top), d);
    TVLRPaint& p = *d.kP;
    if (!IsValid()) {
        p.SetColor(0xFFFF0000u);
        p.SetStrokeCap(scButt);
        p.SetStrokeWidth(d.DrawBasePtoY(0.1f));
        AdjustLineType(d, ii0505, State());
        p.SetAntiAlias(true);
        d.kC->DrawLine(left, top, right, bottom, p);
        d.kC->DrawLine(right, top, left, bottom, p);
        return;
    }
    if (Filled()) {
        p.ClearDash();
        p.SetStyle(psFill);
        p.SetAntiAlias(true);
        p.SetColor(GetBackColor());
        d.kC->DrawRect(QRectF(QPointF(left, top), QPointF(right, bottom)), p);
    }
    DrawBarcode(d, *this, GetPoint(1), GetColor(), ClampInt32(b.Right - b.Left),
                ClampInt32(b.Bottom - b.Top), Ratio());
    if (aIsData && d.State() == dsLabel) DrawDataMark(d, *this);
}

void TVLRBarcode::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    // The record's value is read before anything is drawn and outside the code's own refusals:
    // a record without the field (or with a null), or with a value the symbology refuses,
    // stops the job, as for every bound item.
    const bool bound = FillType() != ftNone;
    const QString merged =
        bound ? Host()->DataValue(FillName(), GetFormat(), FillType()) : QString();
    if (bound) HoldMergedCode(merged);
    try {
        QByteArray value = GetAnsiCode();
        if (bound) {
            bool ok = true;
            value = ToWin1252(merged, '?', &ok);
            if (!ok) {
                d.AddWarning(ID(), QStringLiteral("The value \"%1\" has characters without a "
                                                  "Windows-1252 byte.")
                                       .arg(merged));
                return;
            }
        }
        if (!TBarcode::IsValidCode(value, GetBarType(), CheckSum(), IgnoreParentheses())) {
            d.AddWarning(ID(), TBarcode::InvalidCodeReason(value, GetBarType(), CheckSum(),
                                                           IgnoreParentheses()));
            return;
        }
        const TBarSymbol symbol =
            TBarcode::Encode(value, GetBarType(), CheckSum(), IgnoreParentheses(), GetShowNumber());
        const QByteArray& pattern = symbol.Pattern;
        const int64_t padX = Round(double(GetPaddingX()) * 1000.0);
        const int64_t width =
            (int64_t(TBarcode::BarCodeWidth(pattern, ClampInt32(Round(GetBarWidth() * 1000.0)),
                                            GetFactor(), true)) +
             2 * padX) *
            (d.DrawScale() == 0 ? 1 : d.DrawScale());
        const double mm = GetShowNumber() ? double(GetBarHeight()) + GetPaddingY() +
                                                GetFontHeight() + GetPaddingY()
                                          : double(GetBarHeight()) + 2.0 * GetPaddingY();
        const float height = static_cast<float>(static_cast<float>(mm) * d.Dpiy() / 25.4);
        if (Filled()) {
            const QPointF at = PaperPointF(GetPoint(1), d);
            TRectF r{float(at.x()), float(at.y()), float(at.x()) + float(PrintFromBaseX(width, d)),
                     float(at.y()) + height};
            AdjustRect(r, GetHorzAlign(), vaTop, GetAngle());
            d.aB->SetColor(AlphaColorToGPColor(GetBackColor()));
            d.aG->FillRectangle(*d.aB, QRectF(r.Left, r.Top, r.Width(), r.Height()));
        }
        PrintBarcode(d, *this, GetPoint(1), GetColor(), ClampInt32(width), 0, Ratio(), symbol.Text,
                     pattern);
    } catch (const std::exception& e) {
        d.AddWarning(ID(), QString::fromUtf8(e.what()));
    }
}

} // namespace kvt
