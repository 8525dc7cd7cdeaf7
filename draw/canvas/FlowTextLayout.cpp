#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/TextLayout.h"
#include "draw/canvas/TextMetrics.h"

#include <cmath>

namespace kvt {

namespace {

constexpr QStringView kBlank = u" ";

double Finite(double v) {
    return std::isfinite(v) ? v : 0.0;
}
// Half-chord of a circle of radius r at distance d from its centre.
double Chord(double r, double d) {
    return Finite(d < r ? std::sqrt(r * r - d * d) : 0.0);
}
// Half-width at distance b from the apex of a triangle of height a and half-base c.
double Ratio(double a, double b, double c) {
    return Finite(b * c / a);
}
// Half-width of an ellipse of vertical semi-axis a and horizontal c, at b from its top.
double Ellipse(double a, double b, double c) {
    return Finite(c * std::cos(std::asin((a - b) / a)));
}

bool IsBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

double CurvedWidth(TKVTFlowType type, int64_t W, int64_t H, int64_t LH, double cW, int64_t y,
                   double fallback) {
    const double h2 = double(H) / 2;
    const bool upper = double(y) <= h2;
    const double yd = double(y), lh = double(LH), w = double(W), h = double(H);
    switch (type) {
    case ftTerminator: {
        const double d = upper ? std::abs(yd - h2) : std::abs(h2 - yd - lh);
        return double(W - H) + std::trunc(2 * Chord(h2, d));
    }
    case ftDecision: {
        const double d = upper ? yd : std::abs(h - yd - lh);
        return std::trunc(2 * Ratio(h2, d, w / 2)) - cW;
    }
    case ftPreparation: {
        const double d = upper ? yd : std::abs(h - yd - lh);
        return double(W / 2) + std::trunc(2 * Ratio(h2, d, w / 4)) - cW;
    }
    case ftEllipse: {
        const double d = upper ? yd : yd + lh;
        return std::trunc(2 * Ellipse(h2, d, w / 2)) - cW;
    }
    case ftStart: {
        const double d = upper ? yd : std::abs(h - yd - lh);
        return double(W - W / 4) + std::trunc(2 * Ratio(h2, d, w / 8)) - cW;
    }
    default: return fallback;
    }
}

class TFlowLayout {
public:
    TFlowLayout(QStringView txt, const TVLRTextMeasure& m, TxtLines& lines, int32_t W, int32_t H,
                int32_t PV, TKVTFlowType type, int32_t LH)
        : txt(txt), m(m), lines(lines), W(W), H(H), PV(PV), type(type), LH(LH), cW(m.Width(u"c")) {}

    int32_t Run();

private:
    // Whether the available width follows the outline line by line.
    bool Curved() const {
        return type == ftTerminator || type == ftDecision || type == ftPreparation ||
               type == ftEllipse || type == ftStart;
    }
    bool Advance() {
        y += LH;
        if (Curved()) A = CurvedWidth(type, W, H, LH, cW, y, A);
        return y <= int64_t(H) - LH - PV;
    }
    double StepOffset(double top) const;
    void AddLine(qsizetype e);

    QStringView txt;
    const TVLRTextMeasure& m;
    TxtLines& lines;
    const int64_t W;
    const int64_t H;
    const int64_t PV;
    const TKVTFlowType type;
    const int64_t LH;
    const double cW;

    double A = 0;
    int64_t y = 0;
    int64_t E = 0;
    double s = 0;
    qsizetype start = 0;
    bool opening = true;
    bool lineEmpty = true;
    double lineAdv = 0;
};

// The left edge of a step or end shape's slanted side at a line whose top is top.
double TFlowLayout::StepOffset(double top) const {
    const double h2 = double(H) / 2;
    return top <= h2 ? Ratio(h2, top + double(LH), double(W) / 8)
                     : Ratio(h2, std::abs(double(H) - top), double(W) / 8);
}

void TFlowLayout::AddLine(qsizetype e) {
    TKVTTxtInf l;
    l.txF = ClampInt32(int64_t(start) + 1);
    l.txT = ClampInt32(int64_t(e - start));
    const double w = m.Width(lineAdv);
    switch (type) {
    case ftMultiDocument: l.bX = Trunc((double(W) - w) / 2) - W / 30; break;
    case ftData: l.bX = Round(s * double(y) + double(W) / 8) + Trunc((A - w) / 2); break;
    case ftStep:
    case ftEnd: l.bX = Round(StepOffset(double(y))) + Trunc((A - w) / 2); break;
    default: l.bX = Trunc((double(W) - w) / 2); break;
    }
    l.bY = y;
    lines.push_back(l);
    start = e;
    opening = false;
}

int32_t TFlowLayout::Run() {
    lines.clear();
    if (txt.isEmpty()) return 0;
    const TVLRFlowFrame f = KVTFlowFrame(type, int32_t(W), int32_t(H), int32_t(LH), cW);
    const bool strict = f.strict;
    A = f.A;
    y = f.y;
    E = f.E;
    s = f.s;

    const double blankAdv = m.Advance(kBlank);
    const qsizetype n = txt.size();
    qsizetype i = 0;
    while (i < n && !(E != 0 && y > E - LH - PV)) {
        if (IsBreak(txt[i])) {
            i = KVTSkipBreak(txt, i, true);
            if (!lineEmpty) {
                if (E == 0 || y <= E - LH) AddLine(i);
                lineEmpty = true;
                lineAdv = 0;
            }
            Advance();
            opening = true;
            continue;
        }
        const TVLRWordScan sc = KVTScanWord(txt, i);
        i = sc.end;
        const qsizetype from = opening ? sc.blankFrom : sc.wordFrom;
        if (from == sc.end) continue;
        const double wordAdv = m.Advance(txt.sliced(from, sc.end - from));
        const double wordW = m.Width(wordAdv);
        if (lineEmpty) {
            if (wordW > A) {
                if (strict) return 0;
                // A curved shape moves the word down to the first line wide enough; a word
                // that no line holds is dropped.
                bool placed = false;
                while (Advance()) {
                    if (wordW <= A) {
                        placed = true;
                        break;
                    }
                }
                if (!placed) continue;
            }
            lineAdv = wordAdv;
            lineEmpty = false;
            opening = false;
            continue;
        }
        if (m.Width(lineAdv + blankAdv) + wordW > A) {
            if (y + PV < E || E == 0) AddLine(from);
            lineAdv = wordAdv;
            Advance();
            continue;
        }
        lineAdv += m.Advance(txt.sliced(sc.blankFrom, sc.wordFrom - sc.blankFrom)) + wordAdv;
        opening = false;
    }
    if (!lineEmpty && (E == 0 || y <= E - LH - PV)) AddLine(n);

    if (lines.size() == 1) {
        TKVTTxtInf& l = lines.front();
        l.bY = E / 2 - LH / 2;
        if (type == ftData || type == ftStep || type == ftEnd) {
            const double whole = m.Width(txt);
            const double f = type == ftData ? s * double(l.bY) + double(W) / 8
                             : double(l.bY) > double(H) / 2
                                 ? Ratio(double(H) / 2, std::abs(double(H - l.bY)), double(W) / 8)
                                 : Ratio(double(H) / 2, double(l.bY + LH), double(W) / 8);
            l.bX = Round(f) + Trunc((A - whole) / 2);
        }
    } else if (lines.size() > 1 && type != ftTerminator && type != ftDecision) {
        const int64_t F = E - int64_t(lines.size()) * LH - 2 * PV;
        if (F > 0) {
            const int64_t shift = Round(double(F) / 2);
            for (TKVTTxtInf& l : lines)
                l.bY += shift;
        }
    }
    return ClampInt32(E != 0 ? E : y + LH);
}

} // namespace

TVLRFlowFrame KVTFlowFrame(TKVTFlowType aFlowType, int32_t mWidth, int32_t mHeight, int32_t LH,
                           double cW) {
    const int64_t W = mWidth, H = mHeight;
    TVLRFlowFrame f;
    f.A = double(W);
    f.E = H;
    switch (aFlowType) {
    case ftTerminator:
    case ftDecision:
    case ftPreparation:
    case ftEllipse:
    case ftStart:
        f.strict = false;
        f.A = CurvedWidth(aFlowType, W, H, LH, cW, 0, f.A);
        break;
    case ftProcess: break;
    case ftDocument: f.E = H - W / 15; break;
    case ftMultiDocument:
        f.A = double(W - W / 15);
        f.y = W / 15;
        f.E = H - W / 15;
        break;
    case ftData:
        f.A = double(W - W / 8) - cW;
        // A shape of no height has no slant.
        f.s = Finite((-double(W) / 8) / double(H));
        break;
    case ftDatabase: f.y = H / 20; break;
    case ftPredefined: f.A = double(W - 2 * (W / 15)); break;
    case ftManualInput: f.y = Trunc(double(H) / 8); break;
    case ftManualOperation: f.A = double(W - W / 4); break;
    case ftStep:
    case ftEnd: f.A = double(W - W / 8) - 2 * cW; break;
    }
    return f;
}

int32_t KVTFlowLines(QStringView txt, const TVLRTextMeasure& aMeasure, TxtLines& aLines,
                     int32_t mWidth, int32_t mHeight, int32_t aPadV, TKVTFlowType aFlowType,
                     int32_t LH) {
    return TFlowLayout(txt, aMeasure, aLines, mWidth, mHeight, aPadV, aFlowType, LH < 1 ? 1 : LH)
        .Run();
}

int32_t TVLRCalc::CalcFlowTxtPoints(const QString& txt, const TVLRDraw*, TxtLines& fTxt,
                                    int32_t mWidth, int32_t mHeight, int32_t, int32_t aPadV,
                                    TKVTFlowType aFlowType, float aInter) {
    return KVTFlowLines(txt, TVLRCalcMeasure(), fTxt, mWidth, mHeight, aPadV, aFlowType,
                        KVTLinePitch(fLh(), aInter));
}

} // namespace kvt
