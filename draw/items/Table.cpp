#include "draw/items/Table.h"

#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/items/ItemFrame.h"

#include <cmath>

namespace kvt {

namespace {

// Base lengths (no drawing scale) to device pixels.
double BasePx(int64_t v, int32_t dpi) {
    return double(v) * dpi / 25400.0;
}

// A laid-out line's text: the layout alone breaks lines.
QString LineText(const QString& aText, const TKVTTxtInf& aLine) {
    QString s = aText.mid(aLine.txF - 1, aLine.txT);
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

template <class TCell> TVLRFont ScreenFont(const TCell& aCell, double k, double aRatio) {
    TVLRFont font;
    font.Family = aCell.FontName();
    font.Bold = aCell.Bold();
    font.Italic = aCell.Italic();
    font.Size = float(aCell.FontHeight() * k * aRatio);
    return font;
}

template <class TCell> TVLRGdiFont PaperFont(const TCell& aCell, double k, double aRatio) {
    TVLRGdiFont font;
    font.Name = aCell.FontName();
    font.Height = -TVLRBaseDraw::ClampPrint(Trunc(aCell.FontHeight() * k * aRatio));
    font.Weight = aCell.Bold() ? 700 : 400;
    font.Italic = aCell.Italic();
    font.Underline = aCell.Underline();
    font.Color = aCell.FontColor() | 0xFF000000u;
    return font;
}

} // namespace

int32_t TVLRTable::RowLine(int32_t r) const {
    return r - 1 + (Title()->Visible() ? 1 : 0) + (HeaderHeight() > 0 ? 1 : 0);
}

// --- Layout --------------------------------------------------------------------------------

void TVLRTable::CalcValues(int16_t aScope) {
    TVLRBaseTable::CalcValues(aScope);
    const bool dataMode = aScope == 5;
    int32_t asc = 0, des = 0, und = 0, lh = 0;
    double ratio = 1.0;
    TVLRBaseTitle& title = *Title();
    if (title.Visible()) {
        TVLRCalc::FontSettings(title.FontName(), title.BaseFontHeight(), title.Bold(),
                               title.Italic(), asc, des, und, lh, ratio);
        title.SetBaseSize(0, asc, des, ratio);
        TxtLines lines;
        TVLRCalc::CalcTxtPts(title.Text(), nullptr, lines, ClampInt32(BaseScaleWidth()),
                             title.BaseHeight(), 0, 0, title.HorzAlign(), title.VertAlign(),
                             title.Interline());
        title.SetLines(lines);
    }
    FillTable(true, dataMode);

    // One column only after a cell of it changed; any index that names no column (0 after the
    // widths were rebalanced) lays out all.
    const bool all = fUpdate < 1 || fUpdate > ColumnCount();
    const int32_t px = GetBasePadX(), py = GetBasePadY();
    const int64_t scaleWidth = BaseScaleWidth();
    for (int32_t c = 1; c <= ColumnCount(); ++c) {
        if (!all && c != fUpdate) continue;
        TVLRColumn& col = *GetColumn(c);
        if (!dataMode || !all) col.ResetPrint();
        const int32_t wb = ClampInt32(std::nearbyint(double(scaleWidth) * col.Percent() / 100.0));

        const TVLRColumnHeader& head = *col.ColumnHead();
        if (head.Visible()) {
            TVLRCalc::FontSettings(head.FontName(), head.BaseFontHeight(), head.Bold(),
                                   head.Italic(), asc, des, und, lh, ratio);
            TKVTRowCol rec;
            rec.aHeight = HeaderHeight();
            rec.aType = rwHead;
            rec.aTxt = head.Text();
            rec.aPrint = true;
            TVLRCalc::CalcTxtPts(rec.aTxt, nullptr, rec.aLines, wb, HeaderHeight(), 0, 0,
                                 head.HorzAlign(), head.VertAlign(), head.Interline());
            col.SetData(0, rec);
            col.FontSettings(1, asc, des, und, ratio);
        }

        const TVLRColumnRow& row = *col.ColumnRow();
        TVLRCalc::FontSettings(row.FontName(), row.BaseFontHeight(), row.Bold(), row.Italic(), asc,
                               des, und, lh, ratio);
        const auto layRow = [&](int32_t aLine) {
            TKVTRowCol rec;
            rec.aHeight = RowHeight();
            rec.aType = rwRow;
            rec.aTxt = col.GetLineTxt(aLine).aTxt;
            rec.aPrint = true;
            if (row.WrapText()) {
                const int32_t h =
                    TVLRCalc::CalcTxtPts(rec.aTxt, nullptr, rec.aLines, wb - 2 * px, 0, px, py,
                                         row.HorzAlign(), row.VertAlign(), row.Interline());
                rec.aHeight = std::max(RowHeight(), h);
            } else {
                TVLRCalc::CalcTxtPts(rec.aTxt, nullptr, rec.aLines, wb - 2 * px,
                                     RowHeight() - 2 * py, px, py, row.HorzAlign(), row.VertAlign(),
                                     row.Interline());
            }
            return rec;
        };
        if (!dataMode || !all) {
            col.SetData(1, layRow(1));
            col.FontSettings(2, asc, des, und, ratio);
        } else {
            col.FontSettings(2, asc, des, und, ratio);
            const int64_t y1 = GetPoint(1).bY;
            int64_t avail = FixedSize() ? GetPoint(2).bY - y1
                                        : Host()->Measure()->GetSize(mtLabelHeight, true) - y1;
            avail -= int64_t(HeaderHeight()) + FooterHeight();
            int64_t y = title.Visible() ? title.BaseHeight() : 0;
            for (int32_t r = 1; r <= fPrintCount; ++r) {
                const TKVTRowCol rec = layRow(r + 2);
                if (y + rec.aHeight > avail) {
                    // Clears the row's line; the rows end before this one, whatever index
                    // convention the position table counts its rows by.
                    SetLinePos(RowLine(r), -1);
                    fPrintCount = r - 1;
                    break;
                }
                col.SetData(r + 2, rec);
                y += rec.aHeight;
                SetLinePos(RowLine(r), ClampInt32(y + HeaderHeight()));
            }
        }

        const TVLRColumnFooter& foot = *col.ColumnFoot();
        if (foot.Footer() != foNone) {
            TVLRCalc::FontSettings(foot.FontName(), foot.BaseFontHeight(), foot.Bold(),
                                   foot.Italic(), asc, des, und, lh, ratio);
            TKVTRowCol rec;
            rec.aHeight = FooterHeight();
            rec.aType = rwFoot;
            rec.aTxt = col.GetLineTxt(2).aTxt;
            rec.aPrint = true;
            TVLRCalc::CalcTxtPts(rec.aTxt, nullptr, rec.aLines, wb - 2 * px,
                                 FooterHeight() - 2 * py, px, py, foot.HorzAlign(),
                                 foot.VertAlign(), 1.0f);
            col.SetData(2, rec);
            col.FontSettings(3, asc, des, und, ratio);
        }
    }

    if (dataMode && all) {
        const int32_t R = fPrintCount;
        const int64_t titleH = title.Visible() ? title.BaseHeight() : 0;
        if (title.Visible()) SetLinePos(0, ClampInt32(titleH));
        if (HeaderHeight() > 0)
            SetLinePos(title.Visible() ? 1 : 0, ClampInt32(titleH + HeaderHeight()));
        const int32_t last = RowLine(R);
        if (FixedSize()) {
            const int64_t frame = GetPoint(2).bY - GetPoint(1).bY;
            SetLinePos(last + 1, ClampInt32(frame - FooterHeight()));
            SetLinePos(last + 2, ClampInt32(frame));
        } else {
            SetLinePos(last + 1, ClampInt32(int64_t(GetLinePos(last)) + FooterHeight()));
        }
    }
}

// --- Screen --------------------------------------------------------------------------------

void TVLRTable::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TVLRPaint& p = *d.kP;
    // The editor's in-place editing shows the design layout, as the editor does otherwise.
    SetDrawState(d.State() == dsEdit ? dsLabel : d.State());
    const bool design = DrawState() == dsLabel;
    p.ClearDash();
    p.SetAntiAlias(true);
    const double k = d.MMyToPto();
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    const float X0 = float(double(d.DSX()) + double(p1.DrawX(d)));
    const float Y0 = float(double(d.DSY()) + double(p1.DrawY(d)));
    const float X2 = float(double(d.DSX()) + double(p2.DrawX(d)));
    const float Y2 = float(double(d.DSY()) + double(p2.DrawY(d)));
    const int32_t lines = LineCount();
    d.aH = FromBase(GetLinePos(lines - 1));
    const float bottom = float(Y0 + MMToPx(d.aH, d.Dpiy()));
    if (GetFilled() && (GetBackColor() >> 24) != 0) {
        p.SetColor(GetBackColor());
        p.SetStyle(psFill);
        d.kC->DrawRect(QRectF(QPointF(X0, Y0), QPointF(X2, bottom)), p);
    }
    d.aW = float(double(p2.DrawX(d)) - double(p1.DrawX(d)));
    const auto wc = [&](const TVLRColumn& c) { return float(d.aW * c.Percent() / 100.0); };
    p.SetStyle(psFill);
    p.SetAntiAlias(true);
    const auto fill = [&](TAlphaColor aColor, const QRectF& r) {
        p.ClearDash();
        p.SetColor(aColor);
        p.SetStyle(psFill);
        d.kC->DrawRect(r, p);
    };
    // Rule T: each laid-out line at its baseline, its top plus the font's measured ascent.
    const auto lettering = [&](const QString& aText, const TxtLines& aLines, const TVLRFont& f,
                               TAlphaColor aColor, int32_t aAscent) {
        p.SetColor(aColor);
        p.SetStyle(psFill);
        const float a = d.DrawValueY(aAscent);
        for (const TKVTTxtInf& l : aLines)
            d.kC->DrawText(LineText(aText, l), float(d.aPosx + BasePx(l.bX, d.Dpix())),
                           float(d.aPosy + BasePx(l.bY, d.Dpiy()) + a), f, p);
    };

    const TVLRBaseTitle& title = *Title();
    d.aHT = title.Visible() ? FromBase(title.BaseHeight()) : 0.0f;
    if (d.aHT > 0) {
        d.aPosx = X0;
        d.aPosy = Y0;
        if (title.FillBackground())
            fill(title.BackColor(), QRectF(QPointF(X0, Y0), QPointF(X2, Y0 + d.aHT * k)));
        if (!title.Text().isEmpty())
            lettering(title.Text(), title.Lines(), ScreenFont(title, k, title.Ratio()),
                      title.FontColor(), title.BaseAscent());
    }

    d.aHH = FromBase(HeaderHeight());
    if (d.aHH > 0) {
        d.aPosx = X0;
        d.aPosy = float(Y0 + d.aHT * k);
        for (int32_t c = 1; c <= ColumnCount(); ++c) {
            const TVLRColumn& col = *GetColumn(c);
            const TVLRColumnHeader& head = *col.ColumnHead();
            if (head.Visible()) {
                if (head.FillBackground())
                    fill(head.BackColor(), QRectF(d.aPosx, d.aPosy, wc(col), d.aHH * k));
                const TKVTRowCol rec = col.GetLineTxt(0);
                lettering(rec.aTxt, rec.aLines, ScreenFont(head, k, col.RatFont(1)),
                          head.FontColor(), col.AscFont(1));
            }
            d.aPosx += wc(col);
        }
    }

    d.aFH = FromBase(FooterHeight());
    d.aPosx = X0;
    for (int32_t c = 1; c <= ColumnCount(); ++c) {
        const TVLRColumn& col = *GetColumn(c);
        const TVLRColumnRow& row = *col.ColumnRow();
        d.aPosy = float(Y0 + MMToPx(d.aHT + d.aHH, d.Dpiy()));
        if (row.FillBackground())
            fill(row.BackColor(),
                 QRectF(QPointF(d.aPosx, d.aPosy), QPointF(d.aPosx + wc(col), bottom)));
        const TVLRFont font = ScreenFont(row, k, col.RatFont(2));
        if (design) {
            const TKVTRowCol rec = col.GetLineTxt(1);
            lettering(rec.aTxt, rec.aLines, font, row.FontColor(), col.AscFont(2));
        } else {
            for (int32_t r = 1; r <= PrintCount(); ++r) {
                const TKVTRowCol rec = col.GetLineTxt(r + 2);
                lettering(rec.aTxt, rec.aLines, font, row.FontColor(), col.AscFont(2));
                d.aPosy = float(Y0 + MMToPx(FromBase(GetLinePos(RowLine(r))), d.Dpiy()));
            }
        }
        d.aPosx += wc(col);
    }

    if (d.aFH > 0) {
        d.aPosx = X0;
        const float top = design || FixedSize()
                              ? float(Y2 - MMToPx(d.aFH, d.Dpiy()))
                              : float(Y0 + BasePx(GetLinePos(RowLine(PrintCount())), d.Dpiy()));
        for (int32_t c = 1; c <= ColumnCount(); ++c) {
            const TVLRColumn& col = *GetColumn(c);
            const TVLRColumnFooter& foot = *col.ColumnFoot();
            d.aPosy = top;
            if (foot.FillBackground())
                fill(foot.BackColor(), QRectF(d.aPosx, d.aPosy, wc(col), d.aFH * k));
            if (foot.Footer() != foNone) {
                const TKVTRowCol rec = col.GetLineTxt(2);
                lettering(rec.aTxt, rec.aLines, ScreenFont(foot, k, col.RatFont(3)),
                          foot.FontColor(), col.AscFont(3));
            }
            d.aPosx += wc(col);
        }
    }

    p.ClearDash();
    p.SetAntiAlias(true);
    p.SetStyle(psStroke);
    if (GridType() != gtNone) {
        p.SetColor(GridColor());
        p.SetStrokeWidth(d.DrawBasePtoY(GridWidth()));
        if (GridType() == gtVert || GridType() == gtBoth) {
            const float yv = title.Visible() ? float(Y0 + FromBase(title.BaseHeight()) * k) : Y0;
            float x = 0;
            for (int32_t c = 1; c < ColumnCount(); ++c) {
                x += wc(*GetColumn(c));
                d.kC->DrawLine(X0 + x, yv, X0 + x, bottom, p);
            }
        }
        if ((GridType() == gtHorz || GridType() == gtBoth) && lines > 0) {
            const float s = p.StrokeWidth();
            for (int32_t i = 0; i <= lines - 2; ++i) {
                const float y = float(Y0 + FromBase(GetLinePos(i)) * k);
                d.kC->DrawLine(X0 + s / 2, y, X2 - s / 2, y, p);
            }
        }
    }
    if (GetPenWidth() > 0) {
        p.SetColor(GetColor());
        p.SetStyle(psStroke);
        const float s = d.DrawBasePtoY(GetPenWidth());
        p.SetStrokeWidth(s);
        d.kC->DrawRect(QRectF(QPointF(X0 + s / 2, Y0 + s / 2), QPointF(X2, bottom)), p);
    }
}

// --- Paper ---------------------------------------------------------------------------------

void TVLRTable::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TVLRTextCanvas& tc = *d.aC;
    SetDrawState(dsPrint);
    const int32_t rows = Detail().isEmpty() ? 0 : Host()->Data()->FirstDetail(Detail());
    FillData(true);
    if (PrintCount() < rows)
        d.AddWarning(ID(), QStringLiteral("%1 of %2 rows do not fit in the table.")
                               .arg(rows - PrintCount())
                               .arg(rows));

    const double k = d.MMyToPto();
    const auto gp = [&](double mm) { return std::nearbyint(MMToPx(mm, d.Dpiy())); };
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    const float X0 = float(double(d.DX()) + double(p1.DrawX(d)));
    const float Y0 = float(double(d.DY()) + double(p1.DrawY(d)));
    const float X2 = float(double(d.DX()) + double(p2.DrawX(d)));
    const float Y2 = float(double(d.DY()) + double(p2.DrawY(d)));
    const int32_t lines = LineCount();
    d.aH = FromBase(GetLinePos(lines - 1));
    d.aW = float(double(p2.DrawX(d)) - double(p1.DrawX(d)));
    const auto wc = [&](const TVLRColumn& c) { return float(d.aW * c.Percent() / 100.0); };
    const auto fill = [&](TAlphaColor aColor, const QRectF& r) {
        d.aB->SetColor(AlphaColorToGPColor(aColor));
        d.aG->FillRectangle(*d.aB, r);
    };
    if (GetFilled() && (GetBackColor() >> 24) != 0)
        fill(GetBackColor(), QRectF(X0, Y0, d.aW, gp(d.aH)));
    // Rule P: each laid-out line at its top.
    const auto lettering = [&](const QString& aText, const TxtLines& aLines,
                               const TVLRGdiFont& aFont) {
        tc.Font = aFont;
        for (const TKVTTxtInf& l : aLines)
            tc.TextOut(float(std::nearbyint(d.aPosx) + std::nearbyint(BasePx(l.bX, d.Dpix()))),
                       float(std::nearbyint(d.aPosy) + std::nearbyint(BasePx(l.bY, d.Dpiy()))),
                       LineText(aText, l));
    };

    const TVLRBaseTitle& title = *Title();
    d.aHT = title.Visible() ? FromBase(title.BaseHeight()) : 0.0f;
    d.aHH = FromBase(HeaderHeight());
    d.aFH = FromBase(FooterHeight());
    if (d.aHT > 0) {
        d.aPosx = X0;
        d.aPosy = Y0;
        if (title.FillBackground()) fill(title.BackColor(), QRectF(X0, Y0, d.aW, gp(d.aHT)));
        if (!title.Text().isEmpty())
            lettering(title.Text(), title.Lines(), PaperFont(title, k, title.Ratio()));
    }
    if (d.aHH > 0) {
        d.aPosx = X0;
        d.aPosy = float(Y0 + gp(d.aHT));
        for (int32_t c = 1; c <= ColumnCount(); ++c) {
            const TVLRColumn& col = *GetColumn(c);
            const TVLRColumnHeader& head = *col.ColumnHead();
            if (head.Visible()) {
                if (head.FillBackground())
                    fill(head.BackColor(),
                         QRectF(d.aPosx, d.aPosy, wc(col), MMToPx(d.aHH, d.Dpiy())));
                const TKVTRowCol rec = col.GetLineTxt(0);
                lettering(rec.aTxt, rec.aLines, PaperFont(head, k, col.RatFont(1)));
            }
            d.aPosx += wc(col);
        }
    }
    d.aPosx = X0;
    for (int32_t c = 1; c <= ColumnCount(); ++c) {
        const TVLRColumn& col = *GetColumn(c);
        const TVLRColumnRow& row = *col.ColumnRow();
        d.aPosy = float(Y0 + gp(d.aHT) + MMToPx(d.aHH, d.Dpiy()));
        if (row.FillBackground())
            fill(row.BackColor(), QRectF(d.aPosx, d.aPosy, wc(col), Y0 + d.aH * k - d.aPosy));
        const TVLRGdiFont font = PaperFont(row, k, col.RatFont(2));
        for (int32_t r = 1; r <= PrintCount(); ++r) {
            const TKVTRowCol rec = col.GetLineTxt(r + 2);
            lettering(rec.aTxt, rec.aLines, font);
            d.aPosy = float(Y0 + MMToPx(FromBase(GetLinePos(RowLine(r))), d.Dpiy()));
        }
        d.aPosx += wc(col);
    }
    if (d.aFH > 0) {
        d.aPosx = X0;
        const float top = FixedSize()
                              ? float(Y2 - MMToPx(d.aFH, d.Dpiy()))
                              : float(Y0 + BasePx(GetLinePos(RowLine(PrintCount())), d.Dpiy()));
        for (int32_t c = 1; c <= ColumnCount(); ++c) {
            const TVLRColumn& col = *GetColumn(c);
            const TVLRColumnFooter& foot = *col.ColumnFoot();
            d.aPosy = top;
            if (foot.FillBackground())
                fill(foot.BackColor(), QRectF(d.aPosx, d.aPosy, wc(col), d.aFH * k));
            if (foot.Footer() != foNone) {
                const TKVTRowCol rec = col.GetLineTxt(2);
                lettering(rec.aTxt, rec.aLines, PaperFont(foot, k, col.RatFont(3)));
            }
            d.aPosx += wc(col);
        }
    }
    if (GridType() != gtNone) {
        d.aP->SetColor(AlphaColorToGPColor(GridColor()));
        d.aP->SetWidth(d.DrawBasePtoX(GridWidth()));
        const float bottom = float(Y0 + MMToPx(d.aH, d.Dpiy()));
        if (GridType() == gtVert || GridType() == gtBoth) {
            float x = 0;
            for (int32_t c = 1; c < ColumnCount(); ++c) {
                x += wc(*GetColumn(c));
                d.aG->DrawLine(*d.aP, X0 + x, float(Y0 + MMToPx(d.aHT, d.Dpiy())), X0 + x, bottom);
            }
        }
        if ((GridType() == gtHorz || GridType() == gtBoth) && lines > 0) {
            for (int32_t i = 0; i <= lines - 2; ++i) {
                const float y = float(Y0 + FromBase(GetLinePos(i)) * k);
                d.aG->DrawLine(*d.aP, X0, y, X2, y);
            }
        }
    }
    if (GetPenWidth() > 0) {
        d.aP->SetColor(AlphaColorToGPColor(GetColor()));
        d.aP->SetWidth(d.DrawBasePtoX(GetPenWidth()));
        d.aG->DrawRectangle(*d.aP, QRectF(X0, Y0, d.aW, MMToPx(d.aH, d.Dpiy())));
    }
    // The editor's layout again: printing must not leave the data layout on the item.
    SetDrawState(dsLabel);
    fUpdate = -1;
    CalcValues(1);
}

} // namespace kvt
