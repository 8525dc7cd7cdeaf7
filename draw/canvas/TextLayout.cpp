#include "draw/canvas/TextLayout.h"

#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/FontFace.h"
#include "draw/canvas/TextMetrics.h"

#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

bool IsBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

constexpr QStringView kBlank = u" ";

} // namespace

TVLRWordScan KVTScanWord(QStringView txt, qsizetype i) {
    const qsizetype n = txt.size();
    TVLRWordScan s;
    s.blankFrom = i;
    while (i < n && txt[i] == u' ')
        ++i;
    s.wordFrom = i;
    while (i < n && txt[i] != u' ' && !IsBreak(txt[i]))
        ++i;
    s.end = i;
    return s;
}

qsizetype KVTSkipBreak(QStringView txt, qsizetype i, bool anyPair) {
    const QChar c = txt[i++];
    if (i < txt.size() && IsBreak(txt[i]) && (anyPair || txt[i] != c)) ++i;
    return i;
}

int32_t KVTLinePitch(int32_t h, float inter) {
    // A pitch of 0 (interline 0, a tiny font) would lay every line on the same top and keep a
    // shape's layout from ever reaching its bottom.
    const int64_t lh = Round(double(h) * double(inter));
    return lh < 1 ? 1 : ClampInt32(lh);
}

TVLRLayoutRules KVTLayoutRules(TVLRLayoutVariant aVariant) {
    TVLRLayoutRules r; // the item routine's
    switch (aVariant) {
    case lvItem: break;
    case lvFree:
    case lvBitmap:
    case lvScreen:
        r.anyPair = true;
        r.stopLimit = hlNonZero;
        r.stopPad = aVariant != lvScreen;
        r.everyBreak = false;
        r.wrapEnds = false;
        r.wrapPad = aVariant != lvScreen;
        r.firstYPad = false;
        r.padWidth = false;
        r.x[haLeft] = aVariant == lvFree ? lxZero : lxPad;
        r.x[haCenter] = aVariant == lvScreen ? lxHalf : lxHalfDiv;
        r.x[haRight] = lxRightPlusPad;
        r.x[haJustify] = lxZero;
        r.yPad = aVariant != lvFree;
        r.deviceUnits = aVariant == lvScreen;
        r.align = aVariant == lvScreen ? laScreen : laFree;
        r.result = lrNext;
        break;
    case lvPrint:
        r.stopLimit = hlAlways;
        r.limit = hlAlways;
        r.unplaceableZero = false;
        r.firstYPad = false;
        r.padWidth = false;
        r.x[haLeft] = lxZero;
        r.x[haCenter] = lxHalfDiv;
        r.x[haRight] = lxRight;
        r.x[haJustify] = lxZero;
        r.align = laPrint;
        r.result = lrPrint;
        break;
    }
    return r;
}

namespace {

int64_t AddSat(int64_t a, int64_t b) {
    int64_t r;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? INT64_MAX : INT64_MIN;
}

// Device pixels to base units: Round(v x 25400 / dpi).
int64_t ToBase(double v, double dpi) {
    return dpi > 0 ? Round(v * 25400.0 / dpi) : 0;
}

class TBreaker {
public:
    TBreaker(QStringView txt, const TVLRTextMeasure& m, const TVLRLayoutRules& r,
             const TVLRLayoutBox& b, TxtLines& lines)
        : txt(txt), m(m), r(r), b(b), lines(lines), LH(b.LH >= 1 ? b.LH : 1.0) {}

    double Run();

private:
    bool Limited(TVLRHeightLimit l) const {
        return l == hlAlways || (l == hlNonZero ? b.H != 0 : b.H > 0);
    }
    // y := y + LH; with the test, whether the next line still fits.
    bool Advance(bool test) {
        y += LH;
        if (test && Limited(r.limit) && y > b.H - LH - b.PV) {
            overflow = true;
            return false;
        }
        return true;
    }
    void AddLine(qsizetype e);
    double LineX(double w) const;
    void Align();
    double Result() const;

    QStringView txt;
    const TVLRTextMeasure& m;
    const TVLRLayoutRules& r;
    const TVLRLayoutBox& b;
    TxtLines& lines;
    const double LH;

    double y = 0;
    qsizetype start = 0;
    bool opening = true;
    bool lineEmpty = true;
    double lineAdv = 0;
    bool overflow = false;
    double lastY = 0;
};

double TBreaker::LineX(double w) const {
    const double W = b.W, PH = b.PH;
    const TKVTHorzAlign h = b.hAlign <= haJustify ? b.hAlign : haLeft;
    switch (r.x[h]) {
    case lxZero: return 0;
    case lxPad: return PH;
    case lxHalfDiv: return std::trunc((W - w) / 2); // div truncates toward zero
    case lxHalf: return (W - w) / 2;
    case lxRightLessPad: return W - w - PH;
    case lxRightPlusPad: return W - w + PH;
    case lxRight: return W - w;
    }
    return 0;
}

void TBreaker::AddLine(qsizetype e) {
    TKVTTxtInf l;
    l.txF = ClampInt32(int64_t(start) + 1);
    l.txT = ClampInt32(int64_t(e - start));
    const double x = LineX(m.Width(lineAdv));
    const double top = r.yPad ? y + b.PV : y;
    l.bX = r.deviceUnits ? ToBase(x, b.dpix) : Round(x);
    l.bY = r.deviceUnits ? ToBase(top, b.dpiy) : Round(top);
    lines.push_back(l);
    start = e;
    opening = false;
    lastY = y;
}

void TBreaker::Align() {
    const double H = b.H, PV = b.PV;
    const size_t n = lines.size();
    if (n == 0) return;
    switch (r.align) {
    case laItem: {
        if (!(H > 0) || overflow || (b.vAlign != vaCenter && b.vAlign != vaBottom)) return;
        const double T = b.textHeight >= 1 ? b.textHeight : LH;
        const double B = T + double(n - 1) * LH;
        double top = PV;
        if (b.vAlign == vaCenter) {
            const double F = H - 2 * PV - B;
            if (F > 0) top = PV + std::trunc(F / 2);
        } else {
            top = std::max(H - PV - B, PV);
        }
        for (size_t k = 0; k < n; ++k)
            lines[k].bY = Round(top + double(k) * LH);
        return;
    }
    case laFree: {
        if (H == 0 || (b.vAlign != vaCenter && b.vAlign != vaBottom)) return;
        if (b.vAlign == vaBottom) {
            double yy = H - LH - PV;
            for (size_t k = n; k-- > 0; yy -= LH)
                lines[k].bY = Round(yy);
            return;
        }
        // Half the free height between the paddings.
        const double first = double(lines.front().bY);
        const double block = double(lines.back().bY) - first + LH;
        const double F = H - 2 * PV - block;
        if (F <= 0) return;
        const int64_t shift = Round(PV + std::trunc(F / 2) - first);
        for (TKVTTxtInf& l : lines)
            l.bY = AddSat(l.bY, shift);
        return;
    }
    case laScreen: {
        if (H == 0) return;
        if (b.vAlign == vaCenter) {
            if (y + LH < H) {
                const int64_t shift = ToBase((H - y - LH) / 2, b.dpiy);
                for (TKVTTxtInf& l : lines)
                    l.bY = AddSat(l.bY, shift);
            }
        } else if (b.vAlign == vaBottom) {
            double yy = H - LH;
            for (size_t k = n; k-- > 0; yy -= LH)
                lines[k].bY = ToBase(yy, b.dpiy);
        }
        return;
    }
    case laPrint: {
        if (b.shrink || overflow) return;
        if (b.vAlign == vaCenter) {
            const double F = H - double(n) * LH;
            if (F > 0)
                for (size_t k = 0; k < n; ++k)
                    lines[k].bY = Trunc(F / 2 + double(k) * LH);
        } else if (b.vAlign == vaBottom) {
            double yy = std::max(H - LH, 0.0);
            for (size_t k = n; k-- > 0; yy -= LH)
                lines[k].bY = Trunc(yy);
        }
        return;
    }
    }
}

double TBreaker::Result() const {
    switch (r.result) {
    case lrItem:
        if (b.H != 0) return b.H;
        return lines.empty() ? 0 : lastY + LH + b.PV;
    case lrNext: return b.H != 0 ? b.H : y + LH;
    case lrPrint: return lines.empty() ? 0 : double(Round(lastY + LH));
    }
    return 0;
}

double TBreaker::Run() {
    lines.clear();
    if (txt.isEmpty()) return 0;
    const double W = b.W, H = b.H, PV = b.PV;
    double A = W;
    if (r.padWidth) {
        A = W - 2 * b.PH;
        if (A < 0) A = W;
    }
    y = r.firstYPad ? PV : 0;
    const double blankAdv = m.Advance(kBlank);
    const qsizetype n = txt.size();
    qsizetype i = 0;
    while (i < n) {
        if (Limited(r.stopLimit) && y > H - LH - (r.stopPad ? PV : 0)) {
            overflow = true;
            break;
        }
        if (IsBreak(txt[i])) {
            i = KVTSkipBreak(txt, i, r.anyPair);
            if (r.everyBreak) {
                if (Limited(r.limit) && y > H - LH) {
                    overflow = true;
                    break;
                }
                AddLine(i);
                lineEmpty = true;
                lineAdv = 0;
                opening = true;
                if (!Advance(true)) break;
            } else {
                if (!lineEmpty && (!Limited(r.limit) || y <= H - LH)) AddLine(i);
                lineEmpty = true;
                lineAdv = 0;
                opening = true;
                Advance(false);
            }
            continue;
        }
        const TVLRWordScan s = KVTScanWord(txt, i);
        i = s.end;
        // Leading blanks of a line stay with its first word; blanks between words only when
        // the word joins the line.
        const qsizetype from = opening ? s.blankFrom : s.wordFrom;
        if (from == s.end) continue;
        const double wordAdv = m.Advance(txt.sliced(from, s.end - from));
        if (lineEmpty) {
            if (m.Width(wordAdv) > A) {
                if (r.unplaceableZero) return 0;
                return Result(); // stops with the lines so far, unaligned
            }
            lineAdv = wordAdv;
            lineEmpty = false;
            opening = false;
            continue;
        }
        // The fit test measures one blank however many the text has.
        if (m.Width(lineAdv) + m.Width(blankAdv + wordAdv) > A) {
            if (r.wrapEnds) {
                if (Limited(r.limit) && y > H - LH) {
                    overflow = true;
                    break;
                }
                AddLine(from);
                lineAdv = wordAdv;
                if (!Advance(true)) break;
            } else {
                if (H == 0 || y + (r.wrapPad ? PV : 0) < H) AddLine(from);
                lineAdv = wordAdv;
                Advance(false);
            }
            continue;
        }
        lineAdv += m.Advance(txt.sliced(s.blankFrom, s.wordFrom - s.blankFrom)) + wordAdv;
        opening = false;
    }
    if (!lineEmpty) {
        if (!Limited(r.limit) || y <= H - LH - PV)
            AddLine(n);
        else
            overflow = true;
    }
    Align();
    return Result();
}

// ---- measures

// A face at a scale, widths rounded and multiplied by a factor (the measuring bitmap's 10).
class TFaceMeasure : public TVLRTextMeasure {
public:
    TFaceMeasure(std::shared_ptr<const TVLRFontFace> face, double emHeight, int32_t factor = 1)
        : fFace(std::move(face)), fScale(emHeight / fFace->UnitsPerEm()), fFactor(factor) {}
    double Advance(QStringView text) const override {
        return text.isEmpty() ? 0.0 : fFace->Advance(text);
    }
    double Width(double advance) const override {
        return double(ClampInt32(Round(advance * fScale))) * fFactor;
    }
    using TVLRTextMeasure::Width;

private:
    std::shared_ptr<const TVLRFontFace> fFace;
    double fScale;
    int32_t fFactor;
};

// The screen font's measure: unrounded pixels, as TVLRFont::MeasureText gives them.
class TScreenMeasure : public TVLRTextMeasure {
public:
    explicit TScreenMeasure(const TVLRFont& font)
        : fFace(KVTFontFace(font.Family, font.Bold, font.Italic)), fFont(font) {}
    double Advance(QStringView text) const override {
        return text.isEmpty() ? 0.0 : fFace->Advance(text);
    }
    // In the order TVLRFont::MeasureText computes, so the widths are the same floats.
    double Width(double advance) const override {
        return float(advance * fFont.Size / fFace->UnitsPerEm() * fFont.ScaleX);
    }
    using TVLRTextMeasure::Width;

private:
    std::shared_ptr<const TVLRFontFace> fFace;
    TVLRFont fFont;
};

// The face's external leading: what its typographic line gap adds beyond
// the Windows cell, in design units.
double ExternalLeading(const TVLRFontFace& face) {
    QFont f = face.DesignFont();
    const QRawFont raw = QRawFont::fromFont(f);
    const QByteArray hhea = raw.fontTable("hhea");
    if (hhea.size() < 10) return 0;
    const auto* p = reinterpret_cast<const uchar*>(hhea.constData());
    const double asc = qFromBigEndian<qint16>(p + 4);
    const double des = qFromBigEndian<qint16>(p + 6);
    const double gap = qFromBigEndian<qint16>(p + 8);
    return std::max(0.0, gap - (face.Cell() - (asc - des)));
}

} // namespace

TVLRCalcMeasure::TVLRCalcMeasure() : fScale(TVLRCalc::TxtScale()) {}

double TVLRCalcMeasure::Advance(QStringView text) const {
    return TVLRCalc::TxtAdvance(text);
}

double TVLRCalcMeasure::Width(double advance) const {
    return ClampInt32(Round(advance * fScale));
}

double KVTBreakLines(QStringView txt, const TVLRTextMeasure& aMeasure,
                     const TVLRLayoutRules& aRules, const TVLRLayoutBox& aBox, TxtLines& aLines) {
    return TBreaker(txt, aMeasure, aRules, aBox, aLines).Run();
}

int32_t TVLRCalc::CalcTxtPts(const QString& txt, const TVLRDraw*, TxtLines& fTxt, int32_t mWidth,
                             int32_t mHeight, int32_t aPadH, int32_t aPadV, TKVTHorzAlign hAlign,
                             TKVTVertAlign vAlign, float Inter) {
    TVLRLayoutBox box;
    box.W = mWidth;
    box.H = mHeight;
    box.PH = aPadH;
    box.PV = aPadV;
    box.LH = KVTLinePitch(fLh(), Inter);
    box.hAlign = hAlign;
    box.vAlign = vAlign;
    box.textHeight = double(fAsc()) + fDes();
    return ClampInt32(
        int64_t(KVTBreakLines(txt, TVLRCalcMeasure(), KVTLayoutRules(lvItem), box, fTxt)));
}

int32_t TVLRCalc::CalcBitmapTxtPts(const QString& txt, const TVLRDraw*, TxtLines& fTxt,
                                   int32_t mWidth, int32_t mHeight, int32_t PadH, int32_t PadV,
                                   TKVTHorzAlign hAlign, TKVTVertAlign vAlign) {
    const TVLRGdiFont font = BitmapFont();
    const TFaceMeasure measure(KVTFontFace(font.Name, font.Bold(), font.Italic), font.EmHeight(),
                               10);
    TVLRLayoutBox box;
    box.W = mWidth;
    box.H = mHeight;
    box.PH = PadH;
    box.PV = PadV;
    box.LH = std::abs(double(font.Height)) * 10;
    box.hAlign = hAlign;
    box.vAlign = vAlign;
    return ClampInt32(int64_t(KVTBreakLines(txt, measure, KVTLayoutRules(lvBitmap), box, fTxt)));
}

int32_t CalcTxtPts(const QString& text, const QString& fontName, const TVLRDraw*, TxtLines& lines,
                   int32_t width, int32_t height, int32_t padH, int32_t padV, int32_t fontHeight,
                   TKVTHorzAlign hAlign, TKVTVertAlign vAlign, bool bold, bool italic,
                   int32_t& ascent, int32_t& descent, int32_t& underline) {
    // The screen's logical 96 dpi makes the em height the font height itself.
    const double em = std::max(fontHeight, 0);
    auto face = KVTFontFace(fontName, bold, italic);
    const double scale = em / face->UnitsPerEm();
    ascent = ClampInt32(Round(face->WinAscent() * scale));
    descent = ClampInt32(Round(face->WinDescent() * scale));
    underline = 0; // the font is made without underline
    const double cell = double(ascent) + descent;
    const double pitch = cell + (cell - em) + double(Round(ExternalLeading(*face) * scale));
    TVLRLayoutBox box;
    box.W = width;
    box.H = height;
    box.PH = padH;
    box.PV = padV;
    box.LH = pitch;
    box.hAlign = hAlign;
    box.vAlign = vAlign;
    const TFaceMeasure measure(std::move(face), em);
    return ClampInt32(int64_t(KVTBreakLines(text, measure, KVTLayoutRules(lvFree), box, lines)));
}

float CalcTxtPoints(const QString& text, const TVLRDraw& drw, const TVLRFont& font, TxtLines& lines,
                    float width, float height, float padH, float padV, float pitch,
                    TKVTHorzAlign hAlign, TKVTVertAlign vAlign) {
    TVLRLayoutBox box;
    box.W = width;
    box.H = height;
    box.PH = padH;
    box.PV = padV;
    box.LH = pitch;
    box.hAlign = hAlign;
    box.vAlign = vAlign;
    box.dpix = drw.Dpix();
    box.dpiy = drw.Dpiy();
    return float(KVTBreakLines(text, TScreenMeasure(font), KVTLayoutRules(lvScreen), box, lines));
}

int32_t PrintTxtPoints(const QString& text, const TVLRDraw& drw, TxtLines& lines, int32_t height,
                       int32_t width, float pitch, TKVTHorzAlign hAlign, TKVTVertAlign vAlign, bool,
                       bool shrink) {
    lines.clear();
    if (!drw.aC) return 0;
    const TVLRGdiFont& font = drw.aC->Font;
    // The measure of the canvas's TextWidth, with advances that add up.
    const TFaceMeasure measure(KVTFontFace(font.Name, font.Bold(), font.Italic), font.EmHeight());
    TVLRLayoutBox box;
    box.W = width;
    box.H = height;
    box.LH = pitch;
    box.hAlign = hAlign;
    box.vAlign = vAlign;
    box.shrink = shrink;
    return ClampInt32(int64_t(KVTBreakLines(text, measure, KVTLayoutRules(lvPrint), box, lines)));
}

} // namespace kvt
