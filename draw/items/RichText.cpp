#include "draw/items/RichText.h"

#include "core/document/base/CoordLimits.h"
#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Act.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/BarcodeDraw.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/items/ItemFrame.h"
#include "draw/items/Paragraph.h"
#include "draw/items/TextFrame.h"

#include <algorithm>
#include <cmath>

namespace kvt {

// --- Screen layout ----------------------------------------------------------------------------

namespace {

const TRichTextFormat& FormatOf(const std::vector<TRichTextFormat>& aFormats, int32_t aIdx) {
    static const TRichTextFormat kNone{};
    return aIdx >= 0 && size_t(aIdx) < aFormats.size() ? aFormats[size_t(aIdx)] : kNone;
}

} // namespace

std::vector<TRichTextDrawSegment>
RichScreenLayout(const std::vector<TRichTextParsedSegment>& aSegments,
                 const std::vector<TRichTextFormat>& aFormats, int64_t W, int64_t H,
                 int32_t aFontHeight, float aInterline, const TKVTMeasureTextFunc& aMeasure) {
    std::vector<TRichTextDrawSegment> out;
    if (aSegments.empty()) return out;
    const int64_t E = Round(double(aFontHeight) * (double(aInterline) - 1.0));
    const QString blank = QStringLiteral(" ");
    int64_t x = 0, y = 0;
    int32_t h = 0;
    size_t s = 0;
    TKVTHorzAlign a = haLeft;
    bool pending = false, stopped = false;

    const auto append = [&](const QString& aText, int32_t aWidth, int32_t aIdx,
                            const TRichTextFormat& F) {
        out.push_back({aText, aIdx, x, y, aWidth, F.FontSize, a, false});
        x = sat::Add(x, aWidth);
        h = std::max(h, F.FontSize);
    };
    const auto align = [&] {
        int64_t L = 0;
        for (size_t i = s; i < out.size(); ++i)
            L = sat::Add(L, out[i].Width);
        const int64_t O = a == haCenter ? sat::Sub(W, L) / 2 : a == haRight ? sat::Sub(W, L) : 0;
        if (O > 0)
            for (size_t i = s; i < out.size(); ++i)
                out[i].bX = sat::Add(out[i].bX, O);
    };
    const auto endLine = [&](const TRichTextFormat& F) {
        align();
        s = out.size();
        // A damaged line spacing may give any E: the sums saturate.
        y = sat::Add(y, sat::Add(h, E));
        x = 0;
        h = 0;
        if (H > 0 && sat::Add(y, F.FontSize) > H) stopped = true;
    };

    for (const TRichTextParsedSegment& seg : aSegments) {
        const TRichTextFormat& F = FormatOf(aFormats, seg.FormatIdx);
        a = seg.HorzAlign;
        const QStringList words = seg.Text.split(u' ', Qt::KeepEmptyParts);
        if (pending && x > 0) {
            const auto v = std::find_if(words.begin(), words.end(),
                                        [](const QString& w) { return !w.isEmpty(); });
            if (v != words.end()) {
                if (x + aMeasure(blank + *v, F) > W)
                    endLine(F);
                else
                    append(blank, aMeasure(blank, F), seg.FormatIdx, F);
            }
            if (stopped) break;
        }
        for (qsizetype i = 0; i < words.size() && !stopped; ++i) {
            const QString& v = words[i];
            if (v.isEmpty()) continue;
            // Only the run's own first word continues the previous run without a space (a word
            // split by a format change); any later word, however it reads, is a word of its own.
            if (x > 0 && i > 0) {
                if (x + aMeasure(blank + v, F) > W) {
                    endLine(F);
                    if (stopped) break;
                } else {
                    append(blank, aMeasure(blank, F), seg.FormatIdx, F);
                }
            }
            append(v, aMeasure(v, F), seg.FormatIdx, F);
        }
        if (stopped) break;
        pending = !seg.Text.isEmpty() && seg.Text.endsWith(u' ');
        if (seg.IsLineBreak) {
            if (s == out.size()) {
                append(QString(), 0, seg.FormatIdx, F);
                out.back().IsLineBreak = true;
            } else {
                out.back().IsLineBreak = true;
            }
            endLine(F);
            pending = false;
            if (stopped) break;
        }
    }
    align();
    return out;
}

TKVTMeasureTextFunc RichCalcMeasure() {
    return [](const QString& aText, const TRichTextFormat& F) {
        int32_t asc = 0, des = 0, und = 0, lh = 0;
        double ratio = 1.0;
        TVLRCalc::FontSettings(F.FontName, F.FontSize, F.Bold, F.Italic, asc, des, und, lh, ratio);
        return TVLRCalc::CalcTxtSize(aText);
    };
}

// --- The item ---------------------------------------------------------------------------------

void TVLRRichText::IniRichPara() {
    fFontHeight = 6000;
    fInterline = 1.0f;
}

void TVLRRichText::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    IniRichPara();
    TVLRBaseRichText::ReadData(aVersion, bR, aReadType);
}

void TVLRRichText::LayOut(const std::vector<TRichTextParsedSegment>& aSegments,
                          const std::vector<TRichTextFormat>& aFormats,
                          std::vector<TRichTextDrawSegment>& aOut) {
    int64_t W = 0, H = 0;
    ParagraphTextArea(*this, W, H);
    if (W <= 0) W = BaseScaleWidth();
    if (H <= 0) H = BaseScaleHeight();
    aOut = RichScreenLayout(aSegments, aFormats, W, H, fFontHeight, fInterline, RichCalcMeasure());
}

void TVLRRichText::CalcValues(int16_t aScope) {
    TVLR2DItem::CalcValues(aScope);
    TVLRCalc::FontSettings(GetFontName(), fFontHeight, fBold, fItalic, fAscent, fDescent,
                           fPosUnderline, fLineSize, fRatio);
    DrawSegments.clear();
    if (ParsedSegments.empty()) return;
    LayOut(ParsedSegments, Formats, DrawSegments);
}

void TVLRRichText::TextAreaPixels(const TVLRDraw& aDraw, float& aWp, float& aHp) {
    int64_t W = 0, H = 0;
    ParagraphTextArea(*this, W, H);
    aWp = std::max(0.0f, static_cast<float>(double(W) / 1000.0 * aDraw.Dpix() / 25.4));
    aHp = std::max(0.0f, static_cast<float>(double(H) / 1000.0 * aDraw.Dpiy() / 25.4));
}

namespace {

// The frame of one pass over the draw segments: fonts of the runs and pixel conversions.
struct TRunFrame {
    const TVLRDraw& d;
    const std::vector<TRichTextFormat>& formats;
    double ratio;

    TVLRFont Font(int32_t aIdx) const {
        const TRichTextFormat& F = FormatOf(formats, aIdx);
        return ScreenTextFont(d, F.FontName, F.Bold, F.Italic, F.FontSize / 1000.0, ratio);
    }
    float Px(double b) const { return static_cast<float>(b / 1000.0 * d.Dpix() / 25.4); }
    float Py(double b) const { return static_cast<float>(b / 1000.0 * d.Dpiy() / 25.4); }
};

// The segments of the line of segment i: [first, last).
void LineOf(const std::vector<TRichTextDrawSegment>& aSegs, size_t i, size_t& aFirst,
            size_t& aLast) {
    aFirst = i;
    while (aFirst > 0 && aSegs[aFirst - 1].bY == aSegs[i].bY)
        --aFirst;
    aLast = i + 1;
    while (aLast < aSegs.size() && aSegs[aLast].bY == aSegs[i].bY)
        ++aLast;
}

float AlignOffset(TKVTHorzAlign aAlign, float Wp, float M) {
    const float o = aAlign == haCenter ? (Wp - M) / 2 : aAlign == haRight ? Wp - M : 0.0f;
    return std::max(0.0f, o);
}

} // namespace

void TVLRRichText::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TVLRPaint& p = *d.kP;
    p.ClearDash();
    p.SetStyle(psFill);
    p.SetAntiAlias(true);
    p.SetStrokeWidth(1.0f);
    DrawParagraphBox(d, *this, Filled(), BackColor(), fRadio);
    if (aIsData && d.State() == dsLabel) DrawDataMark(d, *this);
    if (fText.isEmpty() || DrawSegments.empty()) return;

    const QPointF origin =
        ScreenTextOrigin(d, GetPoint(1), GetPoint(2), fAngle, GetPaddingX(), GetPaddingY());
    float Wp = 0, Hp = 0;
    TextAreaPixels(d, Wp, Hp);
    d.kC->Save();
    d.kC->Translate(float(origin.x()), float(origin.y()));
    if (fAngle != ag0) d.kC->Rotate(ScreenTurn(fAngle));
    d.kC->ClipRect(QRectF(0, 0, Wp, Hp), true);

    const TRunFrame frame{d, Formats, fRatio};
    // Lines outside the pass's surface (when it gives one) are skipped: a long text in a tall
    // box draws only what shows.
    QRectF view;
    bool cull = d.PageX() > 0 && d.PageY() > 0;
    if (cull) {
        const QTransform toText = d.kC->TotalMatrix().inverted(&cull);
        view = toText.mapRect(QRectF(0, 0, d.PageX(), d.PageY()));
    }
    float x = 0, baseline = 0;
    for (size_t i = 0; i < DrawSegments.size(); ++i) {
        const TRichTextDrawSegment& S = DrawSegments[i];
        if (i == 0 || S.bY != DrawSegments[i - 1].bY) {
            size_t first = 0, last = 0;
            LineOf(DrawSegments, i, first, last);
            if (cull) {
                int32_t tallest = 0;
                for (size_t j = first; j < last; ++j)
                    tallest = std::max(tallest, DrawSegments[j].Height);
                const double top = frame.Py(double(S.bY));
                // Lines only go down: past the bottom nothing more shows.
                if (top > view.bottom()) break;
                if (top + 2.0 * frame.Py(double(tallest)) < view.top()) {
                    i = last - 1;
                    continue;
                }
            }
            float Lp = 0, A = 0;
            for (size_t j = first; j < last; ++j) {
                Lp += frame.Px(DrawSegments[j].Width);
                A = std::max(A, frame.Font(DrawSegments[j].FormatIdx).Ascent());
            }
            x = AlignOffset(S.HorzAlign, Wp, Lp);
            baseline = frame.Py(double(S.bY)) + A;
        }
        const TRichTextFormat& F = FormatOf(Formats, S.FormatIdx);
        const TVLRFont font = frame.Font(S.FormatIdx);
        const float asc = font.Ascent(), desc = font.Descent();
        const float w = frame.Px(S.Width);
        if (F.BackColor != 0 && F.BackColor != 0xFFFFFFFFu) {
            p.SetStyle(psFill);
            p.SetAntiAlias(true);
            p.SetColor(F.BackColor);
            d.kC->DrawRect(QRectF(QPointF(x, baseline - asc), QPointF(x + w, baseline + desc)), p);
        }
        p.ClearDash();
        p.SetStyle(psFill);
        p.SetAntiAlias(true);
        p.SetColor(F.FontColor);
        p.SetStrokeWidth(1.0f);
        if (F.Underline || F.Strikeout) {
            p.SetStrokeCap(scButt);
            p.SetStyle(psStroke);
            if (F.Underline) {
                const float u = (asc + desc) * 0.1f;
                d.kC->DrawLine(x, baseline + u, x + w, baseline + u, p);
            }
            if (F.Strikeout) {
                const float u = -asc / 2;
                d.kC->DrawLine(x, baseline + u, x + w, baseline + u, p);
            }
            p.SetStyle(psFill);
        }
        if (!S.Text.isEmpty()) d.kC->DrawText(S.Text, x, baseline, font, p);
        x += w;
    }

    if ((TAct::fCurAction == eaEdText || TAct::fCurAction == eaRichText) && fState == isSelected &&
        fHost->GetEditable()) {
        if (d.aSelStart != d.aSelEnd) DrawSelectionHighlight(d, d.aSelStart, d.aSelEnd);
        if (d.aFocused) DrawCaretAtPosition(d, d.aPos);
    }
    d.kC->Restore();
}

// --- Caret and selection --------------------------------------------------------------------

namespace {

// The offset of the line of segment i by the measured widths of its runs.
float MeasuredLineOffset(const TRunFrame& aFrame, const std::vector<TRichTextDrawSegment>& aSegs,
                         size_t i, TKVTHorzAlign aAlign, float Wp) {
    size_t first = 0, last = 0;
    LineOf(aSegs, i, first, last);
    float M = 0;
    for (size_t j = first; j < last; ++j)
        M += aFrame.Font(aSegs[j].FormatIdx).MeasureText(aSegs[j].Text);
    return AlignOffset(aAlign, Wp, M);
}

} // namespace

void TVLRRichText::DrawCaretAtPosition(TVLRDraw& aDraw, int32_t aPos) {
    const std::vector<TRichTextDrawSegment>& segs = DrawSegments;
    if (segs.empty()) return;
    int32_t k = 0, o = 0;
    if (!GetSegmentAtPlainPos(aPos, k, o)) k = o = 0;
    if (k < 0 || size_t(k) >= segs.size()) return;
    float Wp = 0, Hp = 0;
    TextAreaPixels(aDraw, Wp, Hp);
    const TRunFrame frame{aDraw, Formats, fRatio};
    float x = 0, top = 0, length = 0;
    const TRichTextDrawSegment& last = segs.back();
    if (aPos < GetPlainText().size() || !last.IsLineBreak) {
        const TRichTextDrawSegment& S = segs[size_t(k)];
        x = MeasuredLineOffset(frame, segs, size_t(k), S.HorzAlign, Wp);
        for (int32_t j = k - 1; j >= 0 && segs[size_t(j)].bY == S.bY; --j)
            x += frame.Font(segs[size_t(j)].FormatIdx).MeasureText(segs[size_t(j)].Text);
        const TVLRFont font = frame.Font(S.FormatIdx);
        if (o > 0) x += font.MeasureText(S.Text.left(o));
        top = frame.Py(double(S.bY));
        length = font.Size;
    } else {
        const TRichTextFormat& F = FormatOf(Formats, last.FormatIdx);
        x = MeasuredLineOffset(frame, segs, segs.size() - 1, last.HorzAlign, Wp);
        top = frame.Py(double(last.bY + Round(double(F.FontSize) * double(fInterline))));
        length = frame.Font(last.FormatIdx).Size;
    }
    TVLRPaint& p = *aDraw.kP;
    p.SetColor(0xFFFF0000u);
    p.ClearDash();
    p.SetStyle(psStroke);
    p.SetStrokeWidth(1.0f);
    aDraw.kC->DrawLine(x, top, x, top + length, p);
}

void TVLRRichText::DrawSelectionHighlight(TVLRDraw& aDraw, int32_t aStart, int32_t aEnd) {
    const std::vector<TRichTextDrawSegment>& segs = DrawSegments;
    if (aStart == aEnd || segs.empty()) return;
    const int32_t lo = std::min(aStart, aEnd), hi = std::max(aStart, aEnd);
    size_t startSeg = 0, endSeg = segs.size() - 1;
    int32_t startOff = 0, endOff = int32_t(segs.back().Text.size());
    bool startFound = false, endFound = false;
    int32_t c = 0;
    for (size_t k = 0; k < segs.size() && !(startFound && endFound); ++k) {
        const int32_t len = int32_t(segs[k].Text.size());
        if (!startFound && lo < c + len) {
            startSeg = k;
            startOff = std::max(0, lo - c);
            startFound = true;
        }
        if (!endFound && hi <= c + len) {
            endSeg = k;
            endOff = hi - c;
            endFound = true;
        }
        c += len + (segs[k].IsLineBreak ? 1 : 0);
    }
    float Wp = 0, Hp = 0;
    TextAreaPixels(aDraw, Wp, Hp);
    const TRunFrame frame{aDraw, Formats, fRatio};
    TVLRPaint& p = *aDraw.kP;
    p.SetColor(0x400078D7u);
    p.SetStyle(psFill);
    p.ClearDash();
    float lx = 0, Hl = 0;
    for (size_t k = 0; k < segs.size(); ++k) {
        const TRichTextDrawSegment& S = segs[k];
        const TVLRFont font = frame.Font(S.FormatIdx);
        if (k == 0 || S.bY != segs[k - 1].bY) {
            lx = MeasuredLineOffset(frame, segs, k, S.HorzAlign, Wp);
            size_t first = 0, last = 0;
            LineOf(segs, k, first, last);
            float A = 0, D = 0;
            for (size_t j = first; j < last; ++j) {
                const TVLRFont f = frame.Font(segs[j].FormatIdx);
                A = std::max(A, f.Ascent());
                D = std::max(D, f.Descent());
            }
            Hl = A + D;
        }
        if (k >= startSeg && k <= endSeg) {
            const int32_t a = k == startSeg ? startOff : 0;
            const int32_t b = k == endSeg ? endOff : int32_t(S.Text.size());
            const float left = lx + (a > 0 ? font.MeasureText(S.Text.left(a)) : 0.0f);
            const float right = left + (b > a ? font.MeasureText(S.Text.mid(a, b - a)) : 0.0f);
            const float top = frame.Py(double(S.bY));
            if (right > left)
                aDraw.kC->DrawRect(
                    QRectF(QPointF(left, top), QPointF(right, top + (Hl > 0 ? Hl : font.Size))), p);
        }
        lx += font.MeasureText(S.Text);
    }
}

// --- Printing ---------------------------------------------------------------------------------

void TVLRRichText::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const TKVTFillType fill = FillType();
    const bool bound = fill != ftNone;
    const TKVTPto P1 = GetPoint(1), P2 = GetPoint(2);
    const int32_t X1 = ClampInt32(P1.PrintX(d)), Y1 = ClampInt32(P1.PrintY(d));
    const int32_t X2 = ClampInt32(P2.PrintX(d)), Y2 = ClampInt32(P2.PrintY(d));
    const int32_t PXp = d.PrintBasePtoX(2 * GetPaddingX()),
                  PYp = d.PrintBasePtoY(2 * GetPaddingY());
    const TVLRMeasure* m = fHost->Measure();
    const int32_t LH = m ? fHost->GetPrintValue(m->Height(), d.Dpiy()) : Y2;
    const int32_t LW = m ? fHost->GetPrintValue(m->Width(), d.Dpix()) : X2;
    int64_t Wp = 0, Hp = 0;
    switch (fAngle) {
    case ag90:
        Wp = Y2 - Y1 - PYp;
        Hp = fIncHeight ? LW - X1 - PXp : X2 - X1 - PXp;
        break;
    case ag180:
        Wp = X2 - X1 - PXp;
        Hp = (fIncHeight ? Y2 : Y2 - Y1) - PYp;
        break;
    case ag270:
        Wp = Y2 - Y1 - PYp;
        Hp = fIncHeight ? X2 - PXp : X2 - X1 - PXp;
        break;
    default:
        Wp = X2 - X1 - PXp;
        Hp = (fIncHeight ? LH - Y1 : Y2 - Y1) - PYp;
        break;
    }

    TVLRTextCanvas& c = *d.aC;
    const double unit = double(d.MMyToPto()) * fRatio;
    // The run font of the print layout: face, size and weight only, as it was measured.
    const auto measureFont = [&](const TRichTextFormat& F) {
        return PaperTextFont(d, F.FontName, F.Bold, F.Italic, false, F.FontSize / 1000.0, fRatio,
                             F.FontColor);
    };

    // The layout printed: the item's own, one laid out for its text when it has none yet, or
    // one of the bound value. Locals in both latter cases: the item is not written here.
    std::vector<TRichTextFormat> formats;
    std::vector<TRichTextParsedSegment> parsed;
    std::vector<TRichTextDrawSegment> local;
    const std::vector<TRichTextFormat>* fmts = &Formats;
    const std::vector<TRichTextDrawSegment>* segs = &DrawSegments;
    const bool screen = !bound;
    if (!bound && DrawSegments.empty()) {
        ParseRichTextInto(fText, formats, parsed, false);
        LayOut(parsed, formats, local);
        fmts = &formats;
        segs = &local;
    } else if (bound) {
        // A line break in the value breaks the printed line, as on screen.
        ParseRichTextInto(fHost->DataValue(fField, fFormat, fill), formats, parsed, false);
        const TKVTMeasureTextFunc measure = [&](const QString& aText, const TRichTextFormat& F) {
            c.Font = measureFont(F);
            return ClampInt32(Round(double(c.TextExtent(aText).width()) / unit * 1000.0));
        };
        const int64_t maxW = static_cast<int64_t>(std::trunc(double(Wp) * 1000.0 / unit));
        const int64_t maxH = static_cast<int64_t>(std::trunc(double(Hp) * 1000.0 / unit));
        TRichTextLayout::CalcPrintLayout(parsed, formats, local, maxW, maxH, fFontHeight,
                                         fInterline, fHorzAlign, measure);
        fmts = &formats;
        segs = &local;
    }

    d.ResetMatrix(d.State());
    c.SetWorldTransform(d.xM);
    const int32_t escapement = PaperEscapement(fAngle);
    if (GetPenWidth() > 0 || Filled())
        PrintTextBox(d, *this, QRectF(d.DX() + X1, d.DY() + Y1, X2 - X1, Y2 - Y1), Filled(),
                     BackColor(), fRadio > 0 ? GetDrawRadio() : 0.0f);

    const int64_t x0 = d.DX() + X1 + d.PrintBasePtoX(GetPaddingX());
    const int64_t x1 = d.DX() + X2 - d.PrintBasePtoX(GetPaddingX());
    const int64_t y0 = d.DY() + Y1 + d.PrintBasePtoY(GetPaddingY());
    const int64_t y1 = d.DY() + Y2 - d.PrintBasePtoY(GetPaddingY());
    const auto px = [&](int32_t aWidth) {
        return Round(double(aWidth) / 1000.0 * d.Dpix() / 25.4);
    };
    const auto runWidth = [&](const TRichTextDrawSegment& S) -> int64_t {
        if (screen) return px(S.Width);
        c.Font = measureFont(FormatOf(*fmts, S.FormatIdx));
        return c.TextWidth(S.Text);
    };
    int64_t lx = 0;
    for (size_t i = 0; i < segs->size(); ++i) {
        const TRichTextDrawSegment& S = (*segs)[i];
        if (i == 0 || S.bY != (*segs)[i - 1].bY) {
            size_t first = 0, last = 0;
            LineOf(*segs, i, first, last);
            int64_t Lp = 0;
            for (size_t j = first; j < last; ++j)
                Lp += runWidth((*segs)[j]);
            lx = S.HorzAlign == haCenter ? (Wp - Lp) / 2 : S.HorzAlign == haRight ? Wp - Lp : 0;
            lx = std::max<int64_t>(0, lx);
        }
        const TRichTextFormat& F = FormatOf(*fmts, S.FormatIdx);
        c.Font = PaperTextFont(d, F.FontName, F.Bold, F.Italic, F.Underline, F.FontSize / 1000.0,
                               fRatio, F.FontColor);
        c.Font.Escapement = escapement;
        const int64_t V = screen ? Round(double(S.bY) / 1000.0 * double(d.MMyToPto()))
                                 : Round(double(S.bY) / 1000.0 * unit);
        const int64_t a = screen ? px(S.Width) : c.TextWidth(S.Text);
        const int64_t b = c.TextHeight(S.Text);
        int64_t tx = 0, ty = 0;
        QRectF back;
        switch (fAngle) {
        case ag90:
            tx = x0 + V, ty = y1 - lx;
            back = QRectF(x0 + V, y1 - lx - a, b, a);
            break;
        case ag180:
            tx = x1 - lx, ty = y1 - V;
            back = QRectF(x1 - lx - a, y1 - V - b, a, b);
            break;
        case ag270:
            tx = x1 - V, ty = y0 + lx;
            back = QRectF(x1 - V - b, y0 + lx, b, a);
            break;
        default:
            tx = x0 + lx, ty = y0 + V;
            back = QRectF(x0 + lx, y0 + V, a, b);
            break;
        }
        if (F.BackColor != 0 && F.BackColor != 0xFFFFFFFFu) {
            d.aB->SetColor(AlphaColorToGPColor(F.BackColor));
            d.aG->FillRectangle(*d.aB, back);
        }
        if (!S.Text.isEmpty()) c.TextOut(float(tx), float(ty), S.Text);
        lx += screen ? px(S.Width) : c.TextWidth(S.Text);
    }
    c.Font.Escapement = 0;
}

} // namespace kvt
