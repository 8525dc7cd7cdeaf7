// Trim, extend and join on the drawing: a target item is cut where it meets a boundary item,
// lengthened until it meets it, or two straight items are made to meet at their crossing.
// Each operation holds one undo group, so that it is undone in one step also outside a batch.

#include "core/document/items/KindServices.h"
#include "core/editing/DimSegments.h"
#include "core/editing/EditingEngine.h"
#include "core/editing/ItemEdits.h"
#include "core/foundation/Act.h"
#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace kvt {

using namespace editing;

namespace {

constexpr double kTwoPi = 6.283185307179586;

double AngleAbout(int64_t cx, int64_t cy, int64_t x, int64_t y) {
    return TDraw2D::NormalizeAngle(std::atan2(double(y) - double(cy), double(x) - double(cx)));
}

// An arc item read as its circle, its stored extent and direction, and its defining points.
struct TArcView {
    int64_t CX = 0, CY = 0;
    double R = 0;
    double S = 0, E = 0;
    bool CCW = false;
    TKVTPto A1, A2, A3;
    // The extent in the arc's direction, and the place of an angle on it from the start.
    double Sweep() const { return TDraw2D::ArcParam(S, E, CCW, E); }
    double Param(double a) const { return TDraw2D::ArcParam(S, E, CCW, a); }
    bool OnArc(double a) const {
        const double p = Param(a);
        return p >= -1e-6 && p <= Sweep() + 1e-6;
    }
};

std::optional<TArcView> ArcOf(const TVLRBaseItem* aItem) {
    const auto* g = dynamic_cast<const IVLRArcGeometry*>(aItem);
    if (!g) return std::nullopt;
    TArcView v;
    v.CX = g->BaseCenterX();
    v.CY = g->BaseCenterY();
    v.R = std::fabs(double(g->BaseRadio()));
    v.S = TDraw2D::NormalizeAngle(g->StartAngle());
    v.E = TDraw2D::NormalizeAngle(g->EndAngle());
    v.CCW = g->ClockWise();
    v.A1 = g->GetPto(1);
    v.A2 = g->GetPto(2);
    v.A3 = g->GetPto(3);
    return v;
}

struct TCircleView {
    int64_t CX = 0, CY = 0, R = 0;
};

std::optional<TCircleView> CircleOf(const TVLRBaseItem* aItem) {
    const auto* g = dynamic_cast<const IVLRCircleGeometry*>(aItem);
    if (!g) return std::nullopt;
    return TCircleView{g->BaseCenterX(), g->BaseCenterY(), g->GetBaseRadio()};
}

// Appends the crossings of the two circles, rounded.
void CircleCrossings(double x1, double y1, double r1, double x2, double y2, double r2,
                     std::vector<TKVTPto>& aOut) {
    double xa = 0, ya = 0, xb = 0, yb = 0;
    const int16_t n = TDraw2D::CircleCircleIntersections(x1, y1, r1, x2, y2, r2, xa, ya, xb, yb);
    if (n >= 1) aOut.push_back(TKVTPto{Round(xa), Round(ya)});
    if (n >= 2) aOut.push_back(TKVTPto{Round(xb), Round(yb)});
}

void LineCircle(const TKVTPto& a, const TKVTPto& b, int64_t cx, int64_t cy, int64_t r,
                std::vector<TKVTPto>& aOut) {
    int64_t xa = 0, ya = 0, xb = 0, yb = 0;
    const int16_t n = TDraw2D::LineCrossCircle(a.bX, a.bY, b.bX, b.bY, cx, cy, r, xa, ya, xb, yb);
    if (n >= 1) aOut.push_back(TKVTPto{xa, ya});
    if (n >= 2) aOut.push_back(TKVTPto{xb, yb});
}

// The arc cut: the part of the arc on the click's side of the nearest crossing goes.
bool CutArc(TVLRBaseLabel& d, TVLRBaseItem& aArc, const TArcView& v,
            const std::vector<TKVTPto>& aCrossings, int64_t X, int64_t Y) {
    if (aCrossings.empty()) return false;
    double ac = AngleAbout(v.CX, v.CY, X, Y);
    if (!TDraw2D::ArcContainsAngle(v.S, v.E, ac, v.CCW))
        ac = TDraw2D::AngleDiff(ac, v.E) < TDraw2D::AngleDiff(ac, v.S) ? v.E : v.S;
    const double tp = v.Param(ac);
    size_t best = 0;
    double bestGap = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < aCrossings.size() && i < 2; ++i) {
        const double gap =
            std::fabs(v.Param(AngleAbout(v.CX, v.CY, aCrossings[i].bX, aCrossings[i].bY)) - tp);
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    const double a = AngleAbout(v.CX, v.CY, aCrossings[best].bX, aCrossings[best].bY);
    double s = v.S, e = v.E;
    if (v.Param(a) < tp)
        e = a;
    else
        s = a;
    const double sweep = TDraw2D::ArcParam(s, e, v.CCW, e);
    if (sweep < 1e-6) return false;
    return ReplaceArc(d, aArc, v.CX, v.CY, v.R, s, sweep, v.CCW) != nullptr;
}

// The parameter of a point along the segment p1-p2 (length squared len2, not 0).
double ParamOn(const TKVTPto& p1, double dx, double dy, double len2, int64_t x, int64_t y) {
    return ((double(x) - double(p1.bX)) * dx + (double(y) - double(p1.bY)) * dy) / len2;
}

// Splits straight T: a new piece from aFrom to T's second point (an arrow line for an arrow
// line, else a line; aPlainLine makes it always a line), then T's second point goes to aTo.
void SplitStraight(TVLRBaseLabel& d, TVLRBaseItem& T, const TKVTPto& aTo, const TKVTPto& aFrom,
                   bool aPlainLine) {
    const TKVTPto p2 = T.GetPoint(2);
    const bool arrow = !aPlainLine && T.ItemType() == itArrowLine;
    TVLRBaseItem* piece = arrow ? d.AddBaseArrowLine(aFrom.bX, aFrom.bY, p2.bX, p2.bY)
                                : d.AddBaseLine(aFrom.bX, aFrom.bY, p2.bX, p2.bY);
    if (arrow)
        CopyArrowLineLook(T, piece);
    else
        CopyStroke(T, piece, T.ItemType() == itLine);
    MovePoint(T, 2, aTo.bX, aTo.bY);
}

// The straight cut of a line, arrow line or dimension with up to two crossing candidates.
bool CutStraight(TVLRBaseLabel& d, TVLRBaseItem& T, const std::vector<TKVTPto>& aCandidates,
                 int64_t X, int64_t Y) {
    if (!IsLineKind(T.ItemType())) return false;
    const TKVTPto p1 = T.GetPoint(1), p2 = T.GetPoint(2);
    const double dx = double(p2.bX) - double(p1.bX), dy = double(p2.bY) - double(p1.bY);
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0) return false;
    struct TCut {
        double T;
        TKVTPto P;
    };
    std::vector<TCut> cuts;
    for (const TKVTPto& c : aCandidates) {
        if (cuts.size() >= 2) break;
        const double t = ParamOn(p1, dx, dy, len2, c.bX, c.bY);
        if (t < -1e-6 || t > 1.000001) continue;
        const bool near = std::any_of(cuts.begin(), cuts.end(), [&](const TCut& k) {
            return std::llabs(k.P.bX - c.bX) < 3 && std::llabs(k.P.bY - c.bY) < 3;
        });
        if (!near) cuts.push_back(TCut{t, c});
    }
    if (cuts.empty()) return false;
    const double tp = ParamOn(p1, dx, dy, len2, X, Y);
    if (cuts.size() == 2 && cuts[1].T < cuts[0].T) std::swap(cuts[0], cuts[1]);
    const TCut& A = cuts[0];
    if (cuts.size() == 1) {
        if (A.T < tp)
            MovePoint(T, 2, A.P.bX, A.P.bY);
        else
            MovePoint(T, 1, A.P.bX, A.P.bY);
        return true;
    }
    const TCut& B = cuts[1];
    if (tp <= A.T)
        MovePoint(T, 1, A.P.bX, A.P.bY);
    else if (tp >= B.T)
        MovePoint(T, 2, B.P.bX, B.P.bY);
    else
        SplitStraight(d, T, A.P, B.P, false);
    return true;
}

// The segments of a polyline (open) or polygon (closed, with the edge back to the start).
std::vector<std::pair<TKVTPto, TKVTPto>> Edges(const TVLRBaseItem& aItem, bool aClosed) {
    std::vector<std::pair<TKVTPto, TKVTPto>> out;
    const auto& p = aItem.Points();
    for (size_t i = 1; i < p.size(); ++i)
        out.emplace_back(p[i - 1], p[i]);
    if (aClosed && p.size() > 2) out.emplace_back(p.back(), p.front());
    return out;
}

// A straight target cut by every edge of a polyline or polygon boundary.
bool CutByEdges(TVLRBaseLabel& d, TVLRBaseItem& T, const TVLRBaseItem& B, int64_t X, int64_t Y) {
    const TKVTPto p1 = T.GetPoint(1), p2 = T.GetPoint(2);
    const double dx = double(p2.bX) - double(p1.bX), dy = double(p2.bY) - double(p1.bY);
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0) return false;
    std::vector<std::pair<double, TKVTPto>> cuts;
    for (const auto& [a, b] : Edges(B, B.ItemType() == itPolygon)) {
        int64_t x = 0, y = 0;
        if (TDraw2D::IntersectLines(a.bX, a.bY, b.bX, b.bY, p1.bX, p1.bY, p2.bX, p2.bY, true, true,
                                    x, y))
            cuts.emplace_back(ParamOn(p1, dx, dy, len2, x, y), TKVTPto{x, y});
    }
    if (cuts.empty()) return false;
    const double tp = ParamOn(p1, dx, dy, len2, X, Y);
    if (cuts.size() == 1) {
        const TKVTPto& c = cuts[0].second;
        if (cuts[0].first < tp)
            MovePoint(T, 2, c.bX, c.bY);
        else
            MovePoint(T, 1, c.bX, c.bY);
        return true;
    }
    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i].first <= tp && tp <= cuts[i + 1].first) {
            SplitStraight(d, T, cuts[i].second, cuts[i + 1].second, true);
            return true;
        }
    }
    return false;
}

// A polyline's first or last segment, nearest the click, cut by a straight boundary.
bool CutPolyLineEnd(TVLRBaseItem& T, const TVLRBaseItem& B, int64_t X, int64_t Y) {
    const auto seg = ItemLineSegment(&T, X, Y);
    const int32_t last = static_cast<int32_t>(T.Points().size()) - 1;
    if (!seg || (seg->Index != 1 && seg->Index != last)) return false;
    const TKVTPto b1 = B.GetPoint(1), b2 = B.GetPoint(2);
    int64_t cx = 0, cy = 0;
    if (!TDraw2D::IntersectLines(seg->X1, seg->Y1, seg->X2, seg->Y2, b1.bX, b1.bY, b2.bX, b2.bY,
                                 true, true, cx, cy))
        return false;
    const double sx = double(seg->X2) - double(seg->X1), sy = double(seg->Y2) - double(seg->Y1);
    const double tc = (double(cx) - double(seg->X1)) * sx + (double(cy) - double(seg->Y1)) * sy;
    const double tq = (double(X) - double(seg->X1)) * sx + (double(Y) - double(seg->Y1)) * sy;
    const int32_t n = std::fabs(tc) <= std::fabs(tq) ? seg->Index + 1 : seg->Index;
    MovePoint(T, n, cx, cy, true);
    return true;
}

} // namespace

bool TVLREditingEngine::TrimLines(D& d, TVLRBaseItem* aBoundary, TVLRBaseItem* aTarget, int64_t X,
                                  int64_t Y) {
    if (!aBoundary || !aTarget || aBoundary == aTarget) return false;
    TVLRBaseItem& T = *aTarget;
    const TVLRBaseItem& B = *aBoundary;
    const TKVTItemType tk = T.ItemType(), bk = B.ItemType();
    TVLRBaseLabel::TUndoGroup group(d);

    if (tk == itArc && (bk == itLine || bk == itArc)) {
        const auto v = ArcOf(&T);
        if (!v || v->R <= 0) return false;
        std::vector<TKVTPto> found, kept;
        if (bk == itLine) {
            LineCircle(B.GetPoint(1), B.GetPoint(2), v->CX, v->CY, Round(v->R), found);
            for (const TKVTPto& q : found)
                if (v->OnArc(AngleAbout(v->CX, v->CY, q.bX, q.bY))) kept.push_back(q);
        } else {
            const auto w = ArcOf(&B);
            if (!w || w->R <= 0) return false;
            CircleCrossings(double(v->CX), double(v->CY), v->R, double(w->CX), double(w->CY), w->R,
                            found);
            for (const TKVTPto& q : found)
                if (v->OnArc(AngleAbout(v->CX, v->CY, q.bX, q.bY)) &&
                    w->OnArc(AngleAbout(w->CX, w->CY, q.bX, q.bY)))
                    kept.push_back(q);
        }
        return CutArc(d, T, *v, kept, X, Y);
    }
    if (tk == itPolyLine && IsLineKind(bk)) return CutPolyLineEnd(T, B, X, Y);
    // The remaining rows cut the target's first two points as a segment: only straight
    // targets have one (another kind's first points are corners or a circle's box).
    if (!IsLineKind(tk)) return false;
    const TKVTPto p1 = T.GetPoint(1), p2 = T.GetPoint(2);
    std::vector<TKVTPto> found;
    switch (bk) {
    case itPolyLine:
    case itPolygon: return CutByEdges(d, T, B, X, Y);
    case itRectangle: {
        const TKVTPto r1 = B.GetPoint(1), r2 = B.GetPoint(2);
        int64_t xa = 0, ya = 0, xb = 0, yb = 0;
        const int16_t n = TDraw2D::LineCrossRect(p1.bX, p1.bY, p2.bX, p2.bY, r1.bX, r1.bY, r2.bX,
                                                 r2.bY, xa, ya, xb, yb);
        if (n >= 1) found.push_back(TKVTPto{xa, ya});
        if (n >= 2) found.push_back(TKVTPto{xb, yb});
        return CutStraight(d, T, found, X, Y);
    }
    case itCircle:
    case itEllipse: CurveCrossings(B, p1, p2, found); return CutStraight(d, T, found, X, Y);
    case itArc: {
        const auto w = ArcOf(&B);
        if (!w) return false;
        int64_t n1 = 0, m1 = 0, n2 = 0, m2 = 0;
        if (!TDraw2D::TrimLineAtArc(w->A1.bX, w->A1.bY, w->A2.bX, w->A2.bY, w->A3.bX, w->A3.bY,
                                    p1.bX, p1.bY, p2.bX, p2.bY, ClampInt32(X), ClampInt32(Y), n1,
                                    m1, n2, m2))
            return false;
        MoveEnds(T, n1, m1, n2, m2);
        return true;
    }
    default: {
        const TKVTPto b1 = B.GetPoint(1), b2 = B.GetPoint(2);
        int64_t cx = 0, cy = 0;
        if (!TDraw2D::IntersectLines(b1.bX, b1.bY, b2.bX, b2.bY, p1.bX, p1.bY, p2.bX, p2.bY, true,
                                     true, cx, cy))
            return false;
        const double dx = double(p2.bX) - double(p1.bX), dy = double(p2.bY) - double(p1.bY);
        const double tc = (double(cx) - double(p1.bX)) * dx + (double(cy) - double(p1.bY)) * dy;
        const double tq = (double(X) - double(p1.bX)) * dx + (double(Y) - double(p1.bY)) * dy;
        MovePoint(T, std::fabs(tc) <= std::fabs(tq) ? 2 : 1, cx, cy, true);
        return true;
    }
    }
}

namespace {

// Points 1 and 2 from a segment that a primitive may hand back with the kept end first: each
// end keeps its place, so that an arrow line does not turn round.
void MoveSegment(TVLRBaseItem& T, int64_t n1, int64_t m1, int64_t n2, int64_t m2) {
    const TKVTPto p1 = T.GetPoint(1), p2 = T.GetPoint(2);
    if (n1 == p2.bX && m1 == p2.bY && (n1 != p1.bX || m1 != p1.bY)) {
        std::swap(n1, n2);
        std::swap(m1, m2);
    }
    MoveEnds(T, n1, m1, n2, m2);
}

// The arc extension: the end nearer the click grows to the candidate that lengthens it least.
bool ExtendArc(TVLRBaseLabel& d, TVLRBaseItem& aArc, const std::vector<TKVTPto>& aCandidates,
               int64_t X, int64_t Y) {
    const auto g = ArcOf(&aArc);
    if (!g) return false;
    int64_t cx = 0, cy = 0, r = 0;
    double s = 0, e = 0, sw0 = 0;
    bool ccw = false;
    if (!TDraw2D::ArcThreePoints(g->A1.bX, g->A1.bY, g->A2.bX, g->A2.bY, g->A3.bX, g->A3.bY, cx, cy,
                                 r, s, e, sw0, ccw))
        return false;
    s = TDraw2D::NormalizeAngle(s);
    e = TDraw2D::NormalizeAngle(e);
    const double sweep = TDraw2D::ArcSweep(s, e, ccw);
    const double ac = AngleAbout(cx, cy, X, Y);
    bool start;
    if (TDraw2D::ArcContainsAngle(s, e, ac, ccw))
        start = TDraw2D::ArcSweep(s, ac, ccw) <= TDraw2D::ArcSweep(ac, e, ccw);
    else
        start = TDraw2D::Distance(X, Y, g->A1.bX, g->A1.bY) <=
                TDraw2D::Distance(X, Y, g->A3.bX, g->A3.bY);
    const TKVTPto& end = start ? g->A1 : g->A3;
    std::optional<TKVTPto> best;
    double bestSweep = 0;
    for (const TKVTPto& q : aCandidates) {
        if (q.bX == end.bX && q.bY == end.bY) continue;
        const double aq = AngleAbout(cx, cy, q.bX, q.bY);
        const double ns = start ? TDraw2D::ArcSweep(aq, e, ccw) : TDraw2D::ArcSweep(s, aq, ccw);
        if (ns <= sweep + 1e-6) continue;
        if (!best || ns < bestSweep) {
            best = q;
            bestSweep = ns;
        }
    }
    if (!best) return false;
    const TKVTPto S = start ? *best : g->A1;
    const TKVTPto E = start ? g->A3 : *best;
    const double as = AngleAbout(cx, cy, S.bX, S.bY), ae = AngleAbout(cx, cy, E.bX, E.bY);
    return ReplaceArc(d, aArc, cx, cy, double(r), as, TDraw2D::ArcSweep(as, ae, ccw), ccw, &S,
                      &E) != nullptr;
}

// At most two distinct points.
void AddDistinct(std::vector<TKVTPto>& aList, const TKVTPto& p) {
    if (aList.size() >= 2) return;
    for (const TKVTPto& q : aList)
        if (q.bX == p.bX && q.bY == p.bY) return;
    aList.push_back(p);
}

// The extension primitive of the boundary kind for the segment (x1, y1)-(x2, y2); the
// polyline boundaries of a polyline target are open polylines of every boundary kind with
// points in a row (aPolyTarget).
bool ExtendSegment(const TVLRBaseItem& B, bool aPolyTarget, int64_t x1, int64_t y1, int64_t x2,
                   int64_t y2, int64_t X, int64_t Y, int64_t& n1, int64_t& m1, int64_t& n2,
                   int64_t& m2) {
    const int32_t px = ClampInt32(X), py = ClampInt32(Y);
    const TKVTPto b1 = B.GetPoint(1), b2 = B.GetPoint(2);
    switch (B.ItemType()) {
    case itPolygon:
        return TDraw2D::ExtendLineToPolyline(B.Points(), x1, y1, x2, y2, px, py, true, n1, m1, n2,
                                             m2);
    case itCircle: {
        const auto c = CircleOf(&B);
        return c && TDraw2D::ExtendLineToCircle(c->CX, c->CY, c->R, x1, y1, x2, y2, px, py, n1, m1,
                                                n2, m2);
    }
    case itEllipse: {
        const auto* e = dynamic_cast<const IVLREllipseGeometry*>(&B);
        return e &&
               TDraw2D::ExtendLineToEllipse(e->BaseCenterX(), e->BaseCenterY(), e->BaseRadioX(),
                                            e->BaseRadioY(), x1, y1, x2, y2, X, Y, n1, m1, n2, m2);
    }
    case itRectangle:
        return TDraw2D::ExtendLineToRectangle(b1.bX, b1.bY, b2.bX, b2.bY, x1, y1, x2, y2, px, py,
                                              n1, m1, n2, m2);
    case itArc: {
        const auto w = ArcOf(&B);
        return w && TDraw2D::ExtendLineToArc(w->A1.bX, w->A1.bY, w->A2.bX, w->A2.bY, w->A3.bX,
                                             w->A3.bY, x1, y1, x2, y2, px, py, n1, m1, n2, m2);
    }
    case itPolyLine:
        return TDraw2D::ExtendLineToPolyline(B.Points(), x1, y1, x2, y2, px, py, false, n1, m1, n2,
                                             m2);
    case itLine:
        if (!aPolyTarget) {
            return TDraw2D::ExtendLines(b1.bX, b1.bY, b2.bX, b2.bY, x1, y1, x2, y2, px, py, n1, m1,
                                        n2, m2);
        }
        [[fallthrough]];
    case itArrowLine:
    case itDim:
        if (!aPolyTarget) return false;
        return TDraw2D::ExtendLineToPolyline(std::vector<TKVTPto>{b1, b2}, x1, y1, x2, y2, px, py,
                                             false, n1, m1, n2, m2);
    default: return false;
    }
}

} // namespace

bool TVLREditingEngine::ExtendLines(D& d, TVLRBaseItem* aBoundary, TVLRBaseItem* aTarget, int64_t X,
                                    int64_t Y) {
    if (!aBoundary || !aTarget || aBoundary == aTarget) return false;
    TVLRBaseItem& T = *aTarget;
    const TVLRBaseItem& B = *aBoundary;
    const TKVTItemType tk = T.ItemType(), bk = B.ItemType();
    TVLRBaseLabel::TUndoGroup group(d);

    if (tk == itArc) {
        const auto g = ArcOf(&T);
        if (!g) return false;
        int64_t cx = 0, cy = 0, r = 0;
        double s = 0, e = 0, sw = 0;
        bool ccw = false;
        if (!TDraw2D::ArcThreePoints(g->A1.bX, g->A1.bY, g->A2.bX, g->A2.bY, g->A3.bX, g->A3.bY, cx,
                                     cy, r, s, e, sw, ccw))
            return false;
        std::vector<TKVTPto> found, candidates;
        if (IsLineKind(bk) || bk == itPolyLine || bk == itPolygon) {
            const bool poly = bk == itPolyLine || bk == itPolygon;
            TKVTPto a = B.GetPoint(1), b = B.GetPoint(2);
            if (poly) {
                const auto seg = ItemLineSegment(&B, X, Y);
                if (!seg) return false;
                a = TKVTPto{seg->X1, seg->Y1};
                b = TKVTPto{seg->X2, seg->Y2};
            }
            LineCircle(a, b, cx, cy, r, found);
            for (const TKVTPto& q : found)
                if (!poly || TDraw2D::PointOnSegment(q.bX, q.bY, a.bX, a.bY, b.bX, b.bY, 2.0))
                    AddDistinct(candidates, q);
        } else if (bk == itCircle || bk == itArc) {
            if (bk == itCircle) {
                const auto c = CircleOf(&B);
                if (!c) return false;
                CircleCrossings(double(cx), double(cy), double(r), double(c->CX), double(c->CY),
                                double(c->R), found);
                for (const TKVTPto& q : found)
                    AddDistinct(candidates, q);
            } else {
                const auto w = ArcOf(&B);
                if (!w) return false;
                CircleCrossings(double(cx), double(cy), double(r), double(w->CX), double(w->CY),
                                w->R, found);
                for (const TKVTPto& q : found)
                    if (TDraw2D::ArcContainsAngle(w->S, w->E, AngleAbout(w->CX, w->CY, q.bX, q.bY),
                                                  w->CCW))
                        AddDistinct(candidates, q);
            }
        } else {
            return false;
        }
        return ExtendArc(d, T, candidates, X, Y);
    }

    if (IsLineKind(tk)) {
        const TKVTPto p1 = T.GetPoint(1), p2 = T.GetPoint(2);
        int64_t n1 = p1.bX, m1 = p1.bY, n2 = p2.bX, m2 = p2.bY;
        if (!ExtendSegment(B, false, p1.bX, p1.bY, p2.bX, p2.bY, X, Y, n1, m1, n2, m2))
            return false;
        MoveSegment(T, n1, m1, n2, m2);
        return true;
    }

    if (tk == itPolyLine) {
        const auto& p = T.Points();
        if (p.size() < 2) return false;
        const int32_t n = static_cast<int32_t>(p.size());
        const bool last = TDraw2D::Distance(X, Y, p.back().bX, p.back().bY) <
                          TDraw2D::Distance(X, Y, p.front().bX, p.front().bY);
        const int32_t mi = last ? n : 1, fi = last ? n - 1 : 2;
        const TKVTPto M = T.GetPoint(mi), F = T.GetPoint(fi);
        int64_t n1 = M.bX, m1 = M.bY, n2 = F.bX, m2 = F.bY;
        if (!ExtendSegment(B, true, M.bX, M.bY, F.bX, F.bY, X, Y, n1, m1, n2, m2)) return false;
        if (n1 == M.bX && m1 == M.bY) return false;
        MovePoint(T, mi, n1, m1);
        return true;
    }
    return false;
}

bool TVLREditingEngine::JoinLines(D& d, TVLRBaseItem* aFirst, TVLRBaseItem* aSecond, int64_t X,
                                  int64_t Y) {
    // Only straight items are joined: another kind's first two points are corners or a box,
    // and moving them would deform it.
    if (!aFirst || !aSecond || !IsLineKind(aFirst->ItemType()) || !IsLineKind(aSecond->ItemType()))
        return false;
    const TKVTPto a1 = aFirst->GetPoint(1), a2 = aFirst->GetPoint(2);
    const TKVTPto b1 = aSecond->GetPoint(1), b2 = aSecond->GetPoint(2);
    int64_t r[8];
    if (!TDraw2D::JoinLines(a1.bX, a1.bY, a2.bX, a2.bY, b1.bX, b1.bY, b2.bX, b2.bY,
                            ClampInt32(TAct::GetPointX(0)), ClampInt32(TAct::GetPointY(0)),
                            ClampInt32(X), ClampInt32(Y), r[0], r[1], r[2], r[3], r[4], r[5], r[6],
                            r[7]))
        return false;
    TVLRBaseLabel::TUndoGroup group(d);
    MoveSegment(*aFirst, r[0], r[1], r[2], r[3]);
    MoveSegment(*aSecond, r[4], r[5], r[6], r[7]);
    return true;
}

} // namespace kvt
