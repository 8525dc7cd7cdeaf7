#include "draw/items/FlowFigures.h"

#include "draw/canvas/RecordingFaces.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

int Count(TVLRFlowCmd::TKind k) {
    switch (k) {
    case TVLRFlowCmd::fcRoundRect: return 6;
    case TVLRFlowCmd::fcRect:
    case TVLRFlowCmd::fcOval:
    case TVLRFlowCmd::fcQuad:
    case TVLRFlowCmd::pcLine:
    case TVLRFlowCmd::pcRectangle:
    case TVLRFlowCmd::pcEllipse: return 4;
    case TVLRFlowCmd::fcMove:
    case TVLRFlowCmd::fcLine: return 2;
    case TVLRFlowCmd::fcCubic:
    case TVLRFlowCmd::pcArc: return 6;
    case TVLRFlowCmd::pcBezier: return 8;
    default: return 0;
    }
}

const char* Word(TVLRFlowCmd::TKind k) {
    static const char* const words[] = {"roundrect", "rect",      "oval",    "M",         "L",
                                        "Q",         "C",         "Z",       "line",      "bezier",
                                        "arc",       "rectangle", "ellipse", "newfigure", "close"};
    return words[k];
}

// Builds command lists; values given as double stay double.
class TBuild {
public:
    TVLRFlowCmds Cmds;

    void Add(TVLRFlowCmd::TKind k, std::initializer_list<double> v) {
        TVLRFlowCmd c;
        c.Kind = k;
        size_t i = 0;
        for (double x : v)
            c.A[i++] = x;
        Cmds.push_back(c);
    }
    // Screen path pieces.
    void M(double x, double y) { Add(TVLRFlowCmd::fcMove, {x, y}); }
    void L(double x, double y) { Add(TVLRFlowCmd::fcLine, {x, y}); }
    void Q(double cx, double cy, double x, double y) { Add(TVLRFlowCmd::fcQuad, {cx, cy, x, y}); }
    void C(double a, double b, double c, double d, double x, double y) {
        Add(TVLRFlowCmd::fcCubic, {a, b, c, d, x, y});
    }
    void Z() { Add(TVLRFlowCmd::fcClose, {}); }
    // Paper primitives; a chain of points is one line per consecutive pair.
    void Lines(std::initializer_list<std::pair<double, double>> pts) {
        const auto* prev = pts.begin();
        for (const auto* p = prev + 1; p != pts.end(); prev = p, ++p)
            Add(TVLRFlowCmd::pcLine, {prev->first, prev->second, p->first, p->second});
    }
    void Bezier(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                double y3) {
        Add(TVLRFlowCmd::pcBezier, {x0, y0, x1, y1, x2, y2, x3, y3});
    }
    void Arc(double x, double y, double w, double h, double start, double sweep) {
        Add(TVLRFlowCmd::pcArc, {x, y, w, h, start, sweep});
    }
};

} // namespace

QString TVLRFlowCmd::Text() const {
    QStringList parts{QLatin1String(Word(Kind))};
    for (int i = 0; i < Count(Kind); ++i)
        parts << KVTOpNumber(A[size_t(i)]);
    return parts.join(u' ');
}

TVLRFlowCmds FlowScreenFigure(TKVTFlowType aType, double L, double T, double R, double B) {
    const double W = R - L, H = B - T;
    TBuild b;
    switch (aType) {
    case ftTerminator: b.Add(TVLRFlowCmd::fcRoundRect, {L, T, R, B, H / 2, H / 2}); break;
    case ftProcess:
    case ftPredefined: b.Add(TVLRFlowCmd::fcRect, {L, T, R, B}); break;
    case ftEllipse: b.Add(TVLRFlowCmd::fcOval, {L, T, R, B}); break;
    case ftDocument:
        b.M(L, B);
        b.Q(L + W / 4, B + H / 6, L + W / 2, B);
        b.Q(L + 3 * W / 4, B - H / 6, R, B);
        b.L(R, T);
        b.L(L, T);
        b.L(L, B);
        break;
    case ftMultiDocument: {
        // The sheets' offsets follow the width on both axes.
        const double m = W / 30, n = 2 * m;
        b.M(L + n, T);
        b.L(R, T);
        b.L(R, B - n);
        b.L(R - m, B - n);
        b.L(R - m, T + m);
        b.L(L + n, T + m);
        b.L(L + n, T);
        b.Z();
        b.M(L + m, T + m);
        b.L(R - m, T + m);
        b.L(R - m, B - m);
        b.L(R - n, B - m);
        b.L(R - n, T + n);
        b.L(L + m, T + n);
        b.L(L + m, T + m);
        b.Z();
        b.M(L, B);
        b.Q(L + W / 4, B + H / 6, L + W / 2, B);
        b.Q(L + 3 * W / 4, B - H / 6, R - n, B);
        b.L(R - n, T + n);
        b.L(L, T + n);
        b.L(L, B);
        break;
    }
    case ftDecision:
        b.M(L + W / 2, T);
        b.L(R, T + H / 2);
        b.L(L + W / 2, B);
        b.L(L, T + H / 2);
        b.L(L + W / 2, T);
        break;
    case ftData:
        b.M(L + W / 8, T);
        b.L(R, T);
        b.L(R - W / 8, B);
        b.L(L, B);
        b.L(L + W / 8, T);
        break;
    case ftDatabase: {
        const double n = (H / 10) / 2;
        b.M(L, B - n);
        b.L(L, T + n);
        b.Q(L + W / 2, T - n, R, T + n);
        b.L(R, B - n);
        b.Q(L + W / 2, B + n, L, B - n);
        b.Z();
        break;
    }
    case ftManualInput:
        b.M(L, T + H / 8);
        b.L(R, T);
        b.L(R, B);
        b.L(L, B);
        b.L(L, T + H / 8);
        b.Z();
        break;
    case ftManualOperation:
        b.M(L, T);
        b.L(R, T);
        b.L(R - W / 8, B);
        b.L(L + W / 8, B);
        b.L(L, T);
        b.Z();
        break;
    case ftPreparation:
        b.M(L + W / 4, T);
        b.L(R - W / 4, T);
        b.L(R, T + H / 2);
        b.L(R - W / 4, B);
        b.L(L + W / 4, B);
        b.L(L, T + H / 2);
        b.Z();
        break;
    case ftStart:
        b.M(L + W / 8, T);
        b.L(R - W / 8, T);
        b.L(R, T + H / 2);
        b.L(R - W / 8, B);
        b.L(L + W / 8, B);
        b.C(L, T + 3 * H / 4, L, T + H / 4, L + W / 8, T);
        b.Z();
        break;
    case ftStep:
        b.M(L, T);
        b.L(R - W / 8, T);
        b.L(R, T + H / 2);
        b.L(R - W / 8, B);
        b.L(L, B);
        b.L(L + W / 8, T + H / 2);
        b.Z();
        break;
    case ftEnd:
        b.M(L, T);
        b.L(R - W / 8, T);
        b.C(R, T + H / 4, R, T + 3 * H / 4, R - W / 8, B);
        b.L(L, B);
        b.L(L + W / 8, T + H / 2);
        b.Z();
        break;
    default: break;
    }
    return b.Cmds;
}

TVLRFlowCmds FlowPaperFigure(TKVTFlowType aType, double L, double T, double R, double B,
                             bool aScreenEnds) {
    const double W = R - L, H = B - T;
    TBuild b;
    switch (aType) {
    case ftTerminator: {
        // The screen's ends are half circles of the height, narrowed as a rounded rectangle
        // narrows its corners when the box is taller than wide.
        const double d = aScreenEnds ? std::min(H, W) : H / 2;
        b.Arc(L, T, d, d, 180, 90);
        b.Arc(R - d, T, d, d, 270, 90);
        b.Arc(R - d, B - d, d, d, 0, 90);
        b.Arc(L, B - d, d, d, 90, 90);
        break;
    }
    case ftProcess:
    case ftPredefined: b.Add(TVLRFlowCmd::pcRectangle, {L, T, W, H}); break;
    case ftEllipse: b.Add(TVLRFlowCmd::pcEllipse, {L, T, W, H}); break;
    case ftDocument:
        b.Bezier(L, B, L + W / 4, B + H / 4, R - W / 4, B - H / 4, R, B);
        b.Lines({{R, B}, {R, T}});
        b.Lines({{R, T}, {L, T}});
        b.Lines({{L, T}, {L, B}});
        break;
    case ftMultiDocument: {
        const double m = W / 30, n = 2 * m;
        b.Add(TVLRFlowCmd::pcNewFigure, {});
        b.Lines({{L + n, T},
                 {R, T},
                 {R, B - n},
                 {R - m, B - n},
                 {R - m, T + m},
                 {L + n, T + m},
                 {L + n, T}});
        b.Add(TVLRFlowCmd::pcCloseFigure, {});
        b.Add(TVLRFlowCmd::pcNewFigure, {});
        b.Lines({{L + m, T + m},
                 {R - m, T + m},
                 {R - m, B - m},
                 {R - n, B - m},
                 {R - n, T + n},
                 {L + m, T + n},
                 {L + m, T + m}});
        b.Add(TVLRFlowCmd::pcCloseFigure, {});
        b.Add(TVLRFlowCmd::pcNewFigure, {});
        b.Bezier(L, B, L + W / 4, B + H / 4, R - W / 4, B - H / 4, R - n, B);
        b.Lines({{R - n, T + n}, {L, T + n}});
        b.Lines({{L, T + n}, {L, B}});
        b.Add(TVLRFlowCmd::pcCloseFigure, {});
        break;
    }
    case ftDecision:
        b.Lines({{L + W / 2, T}, {R, T + H / 2}, {L + W / 2, B}, {L, T + H / 2}});
        break;
    case ftData: b.Lines({{L + W / 8, T}, {R, T}, {R - W / 8, B}, {L, B}, {L + W / 8, T}}); break;
    case ftDatabase: {
        const double n = (H / 10) / 2;
        b.Lines({{L, B - n}, {L, T + n}});
        b.Bezier(L, T + n, L + W / 2, T - n, L + W / 2, T - n, R, T + n);
        b.Lines({{R, T + n}, {R, B - n}});
        b.Bezier(R, B - n, L + W / 2, B + n, L + W / 2, B + n, L, B - n);
        break;
    }
    case ftManualInput: b.Lines({{L, T + H / 8}, {R, T}, {R, B}, {L, B}, {L, T + H / 8}}); break;
    case ftManualOperation:
        b.Lines({{L, T}, {R, T}, {R - W / 8, B}, {L + W / 8, B}, {L, T}});
        break;
    case ftPreparation:
        b.Lines({{L + W / 4, T},
                 {R - W / 4, T},
                 {R, T + H / 2},
                 {R - W / 4, B},
                 {L + W / 4, B},
                 {L, T + H / 2},
                 {L + W / 4, T}});
        break;
    case ftStart:
        b.Lines({{L + W / 8, T}, {R - W / 8, T}, {R, T + H / 2}, {R - W / 8, B}, {L + W / 8, B}});
        b.Bezier(L + W / 8, B, L, B - H / 4, L, T + H / 4, L + W / 8, T);
        break;
    case ftStep:
        b.Lines({{L, T},
                 {R - W / 8, T},
                 {R, T + H / 2},
                 {R - W / 8, B},
                 {L, B},
                 {L + W / 8, T + H / 2}});
        break;
    case ftEnd:
        b.Lines({{L, T}, {R - W / 8, T}});
        b.Bezier(R - W / 8, T, R, T + H / 4, R, B - H / 4, R - W / 8, B);
        b.Lines({{R - W / 8, B}, {L, B}});
        b.Lines({{L, B}, {L + W / 8, T + H / 2}});
        break;
    default: break;
    }
    b.Add(TVLRFlowCmd::pcCloseFigure, {});
    return b.Cmds;
}

QPainterPath FlowScreenPath(const TVLRFlowCmds& aCmds) {
    QPainterPath path;
    for (const TVLRFlowCmd& c : aCmds) {
        const auto& a = c.A;
        switch (c.Kind) {
        case TVLRFlowCmd::fcMove: path.moveTo(a[0], a[1]); break;
        case TVLRFlowCmd::fcLine: path.lineTo(a[0], a[1]); break;
        case TVLRFlowCmd::fcQuad: path.quadTo(a[0], a[1], a[2], a[3]); break;
        case TVLRFlowCmd::fcCubic: path.cubicTo(a[0], a[1], a[2], a[3], a[4], a[5]); break;
        case TVLRFlowCmd::fcClose: path.closeSubpath(); break;
        default: break;
        }
    }
    return path;
}

QPainterPath FlowPaperPath(const TVLRFlowCmds& aCmds) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    bool open = false;
    // A primitive continues the open figure from its current point, with a joining line when
    // it starts elsewhere; otherwise it starts a figure.
    const auto startAt = [&](QPointF p) {
        if (!open) {
            path.moveTo(p);
            open = true;
        } else if (path.currentPosition() != p) {
            path.lineTo(p);
        }
    };
    for (const TVLRFlowCmd& c : aCmds) {
        const auto& a = c.A;
        switch (c.Kind) {
        case TVLRFlowCmd::pcLine:
            startAt(QPointF(a[0], a[1]));
            path.lineTo(a[2], a[3]);
            break;
        case TVLRFlowCmd::pcBezier:
            startAt(QPointF(a[0], a[1]));
            path.cubicTo(a[2], a[3], a[4], a[5], a[6], a[7]);
            break;
        case TVLRFlowCmd::pcArc: {
            const QRectF r(a[0], a[1], a[2], a[3]);
            QPainterPath probe;
            probe.arcMoveTo(r, -a[4]);
            startAt(probe.currentPosition());
            path.arcTo(r, -a[4], -a[5]);
            break;
        }
        case TVLRFlowCmd::pcRectangle:
            if (a[2] != 0 && a[3] != 0) path.addRect(QRectF(a[0], a[1], a[2], a[3]));
            open = false;
            break;
        case TVLRFlowCmd::pcEllipse:
            if (a[2] != 0 && a[3] != 0) path.addEllipse(QRectF(a[0], a[1], a[2], a[3]));
            open = false;
            break;
        case TVLRFlowCmd::pcNewFigure: open = false; break;
        case TVLRFlowCmd::pcCloseFigure:
            if (open) path.closeSubpath();
            open = false;
            break;
        default: break;
        }
    }
    return path;
}

} // namespace kvt
