#include "core/editing/CrossingTrims.h"

#include "core/document/commands/Cmd.h"
#include "core/document/items/KindServices.h"
#include "core/editing/DimSegments.h"
#include "core/editing/ItemEdits.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <vector>

namespace kvt::editing {

namespace {

double AngleAbout(double cx, double cy, double x, double y) {
    return TDraw2D::NormalizeAngle(std::atan2(y - cy, x - cx));
}

// Orders by the key with the exchange sort the trims share: each later entry whose key is
// strictly smaller is swapped with the current one (equal keys keep no particular order).
template <class T, class K> void ExchangeSort(std::vector<T>& v, K key) {
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (key(v[j]) < key(v[i])) std::swap(v[i], v[j]);
}

bool Near3(const TKVTPto& a, const TKVTPto& b) {
    return std::llabs(a.bX - b.bX) < 3 && std::llabs(a.bY - b.bY) < 3;
}

// The selected items other than aItem, in selection order (a copy: trims delete items).
std::vector<TVLRBaseItem*> Others(const TVLRBaseLabel& d, const TVLRBaseItem& aItem) {
    std::vector<TVLRBaseItem*> out;
    for (TVLRBaseItem* it : d.SelectionState().List())
        if (it != &aItem) out.push_back(it);
    return out;
}

struct TSegParam {
    TKVTPto A;
    double DX = 0, DY = 0, L2 = 0;
    double Of(int64_t x, int64_t y) const {
        return ((double(x) - double(A.bX)) * DX + (double(y) - double(A.bY)) * DY) / L2;
    }
};

TSegParam ParamOf(const TKVTPto& a, const TKVTPto& b) {
    TSegParam s;
    s.A = a;
    s.DX = double(b.bX) - double(a.bX);
    s.DY = double(b.bY) - double(a.bY);
    s.L2 = s.DX * s.DX + s.DY * s.DY;
    return s;
}

struct TLineCut {
    double T = 0;
    TKVTPto P;
};

void AddCrossing(const TKVTPto& a1, const TKVTPto& a2, const TKVTPto& b1, const TKVTPto& b2,
                 std::vector<TKVTPto>& aOut) {
    int64_t x = 0, y = 0;
    if (TDraw2D::IntersectLines(a1.bX, a1.bY, a2.bX, a2.bY, b1.bX, b1.bY, b2.bX, b2.bY, true, true,
                                x, y))
        aOut.push_back(TKVTPto{x, y});
}

// Every crossing point of the segment A-B with the cutting item K, by K's kind.
void CrossingsWith(const TVLRBaseItem& K, const TKVTPto& A, const TKVTPto& B,
                   std::vector<TKVTPto>& aOut) {
    const auto& p = K.Points();
    switch (K.ItemType()) {
    case itPolygon:
        for (size_t i = 1; i < p.size(); ++i)
            AddCrossing(p[i - 1], p[i], A, B, aOut);
        if (p.size() > 2) AddCrossing(p.back(), p.front(), A, B, aOut);
        break;
    case itLine:
    case itArrowLine:
    case itDim:
        if (p.size() >= 2) AddCrossing(p[0], p[1], A, B, aOut);
        break;
    case itPolyLine:
        for (size_t i = 1; i < p.size(); ++i)
            AddCrossing(p[i - 1], p[i], A, B, aOut);
        break;
    case itArc: {
        const auto* g = dynamic_cast<const IVLRArcGeometry*>(&K);
        if (!g) break;
        const TKVTPto a1 = g->GetPto(1), a2 = g->GetPto(2), a3 = g->GetPto(3);
        int64_t cx = 0, cy = 0, r = 0;
        double s = 0, e = 0, sw = 0;
        bool ccw = false;
        if (!TDraw2D::ArcThreePoints(a1.bX, a1.bY, a2.bX, a2.bY, a3.bX, a3.bY, cx, cy, r, s, e, sw,
                                     ccw))
            break;
        int64_t xa = 0, ya = 0, xb = 0, yb = 0;
        const int16_t n =
            TDraw2D::LineCrossCircle(A.bX, A.bY, B.bX, B.bY, cx, cy, r, xa, ya, xb, yb);
        const TKVTPto q[2] = {{xa, ya}, {xb, yb}};
        for (int16_t i = 0; i < n && i < 2; ++i)
            if (TDraw2D::ArcContainsAngle(
                    s, e, AngleAbout(double(cx), double(cy), double(q[i].bX), double(q[i].bY)),
                    ccw))
                aOut.push_back(q[i]);
        break;
    }
    case itRectangle: {
        if (p.size() < 2) break;
        const int64_t x0 = std::min(p[0].bX, p[1].bX), x1 = std::max(p[0].bX, p[1].bX);
        const int64_t y0 = std::min(p[0].bY, p[1].bY), y1 = std::max(p[0].bY, p[1].bY);
        AddCrossing({x0, y0}, {x1, y0}, A, B, aOut);
        AddCrossing({x0, y1}, {x1, y1}, A, B, aOut);
        AddCrossing({x0, y0}, {x0, y1}, A, B, aOut);
        AddCrossing({x1, y0}, {x1, y1}, A, B, aOut);
        break;
    }
    case itCircle:
    case itEllipse: CurveCrossings(K, A, B, aOut); break;
    default: break;
    }
}

} // namespace

bool TrimLineAtCrossings(TVLRBaseLabel& d, TVLRBaseItem& L, int64_t X, int64_t Y) {
    const TKVTPto A = L.GetPoint(1), B = L.GetPoint(2);
    const TSegParam sp = ParamOf(A, B);
    if (sp.L2 == 0) return false;
    const double tP = sp.Of(X, Y);
    std::vector<TLineCut> cuts;
    for (const TVLRBaseItem* K : Others(d, L)) {
        std::vector<TKVTPto> found;
        CrossingsWith(*K, A, B, found);
        for (const TKVTPto& q : found) {
            if (!TDraw2D::PointOnSegment(q.bX, q.bY, A.bX, A.bY, B.bX, B.bY, 2.0)) continue;
            if (std::any_of(cuts.begin(), cuts.end(),
                            [&](const TLineCut& c) { return Near3(c.P, q); }))
                continue;
            cuts.push_back(TLineCut{sp.Of(q.bX, q.bY), q});
        }
    }
    if (cuts.empty()) return false;
    if (cuts.size() == 1) {
        const TLineCut& c = cuts[0];
        MovePoint(L, c.T < tP ? 2 : 1, c.P.bX, c.P.bY);
        return true;
    }
    ExchangeSort(cuts, [](const TLineCut& c) { return c.T; });
    if (tP <= cuts.front().T) {
        MovePoint(L, 1, cuts.front().P.bX, cuts.front().P.bY);
    } else if (tP >= cuts.back().T) {
        MovePoint(L, 2, cuts.back().P.bX, cuts.back().P.bY);
    } else {
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            if (!(cuts[i].T <= tP && tP <= cuts[i + 1].T)) continue;
            CopyStroke(L, d.AddBaseLine(cuts[i + 1].P.bX, cuts[i + 1].P.bY, B.bX, B.bY), true);
            MovePoint(L, 2, cuts[i].P.bX, cuts[i].P.bY);
            break;
        }
    }
    return true;
}

bool TrimPolyLineAtCrossings(TVLRBaseLabel& d, TVLRBaseItem& S, int64_t X, int64_t Y) {
    const std::vector<TKVTPto> pts = S.Points();
    const int32_t N = static_cast<int32_t>(pts.size());
    if (N < 2) return false;
    const auto seg = ItemLineSegment(&S, X, Y);
    if (!seg || (seg->Index != 1 && seg->Index != N - 1)) return false;
    const int32_t k = seg->Index;
    const TKVTPto A{seg->X1, seg->Y1}, B{seg->X2, seg->Y2};
    const TSegParam sp = ParamOf(A, B);
    if (sp.L2 == 0) return false;
    const double tP = sp.Of(X, Y);
    std::vector<TLineCut> cuts;
    for (const TVLRBaseItem* K : Others(d, S)) {
        if (!IsLineKind(K->ItemType())) continue;
        std::vector<TKVTPto> found;
        AddCrossing(K->GetPoint(1), K->GetPoint(2), A, B, found);
        for (const TKVTPto& q : found)
            cuts.push_back(TLineCut{sp.Of(q.bX, q.bY), q});
    }
    if (cuts.empty()) return false;
    if (cuts.size() == 1) {
        const TLineCut& c = cuts[0];
        // Point k (from 1) starts the segment, k + 1 ends it.
        MovePoint(S, c.T < tP ? k + 1 : k, c.P.bX, c.P.bY, true);
        return true;
    }
    ExchangeSort(cuts, [](const TLineCut& c) { return c.T; });
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (!(cuts[i].T <= tP && tP <= cuts[i + 1].T)) continue;
        std::vector<int64_t> coords{cuts[i + 1].P.bX, cuts[i + 1].P.bY};
        for (int32_t j = k; j < N; ++j) {
            coords.push_back(pts[size_t(j)].bX);
            coords.push_back(pts[size_t(j)].bY);
        }
        CopyStroke(S, d.AddBasePolyLine(coords), true);
        // Every point is recorded before the polyline loses its tail, so that undo gives back
        // the vertices as well as the moved one.
        TVLRElePosCmd::AddCommand(&S, 0);
        std::vector<TKVTPto> kept(pts.begin(), pts.begin() + k + 1);
        kept.back() = cuts[i].P;
        S.AssignPoints(kept);
        S.UpdateBounds();
        return true;
    }
    return false;
}

namespace {

struct TCircleCut {
    TKVTPto P;
    double A = 0;
};

// The point where the line a-b comes nearest to c, rounded, and that distance.
TKVTPto Foot(const TKVTPto& a, const TKVTPto& b, double cx, double cy, double& aDist) {
    const TSegParam sp = ParamOf(a, b);
    const double t =
        sp.L2 == 0 ? 0 : ((cx - double(a.bX)) * sp.DX + (cy - double(a.bY)) * sp.DY) / sp.L2;
    const double fx = double(a.bX) + t * sp.DX, fy = double(a.bY) + t * sp.DY;
    aDist = std::hypot(fx - cx, fy - cy);
    return TKVTPto{Round(fx), Round(fy)};
}

} // namespace

bool TrimCircleAtCrossings(TVLRBaseLabel& d, TVLRBaseItem& C, int64_t X, int64_t Y) {
    const auto* g = dynamic_cast<const IVLRCircleGeometry*>(&C);
    if (!g) return false;
    const int64_t cx = g->BaseCenterX(), cy = g->BaseCenterY(), ri = g->GetBaseRadio();
    const double r = double(ri);
    const double dP = std::hypot(double(X) - double(cx), double(Y) - double(cy));
    const int64_t tau = std::max<int64_t>(1000, ri / 20);
    const TVLRBaseItem* K[2] = {nullptr, nullptr};
    int found = 0;
    for (const TVLRBaseItem* it : Others(d, C))
        if (found < 2 && IsLineKind(it->ItemType())) K[found++] = it;
    const auto arcThrough = [&](const TKVTPto& a, double mid, const TKVTPto& b) {
        const TKVTPto m = OnCircle(cx, cy, r, TDraw2D::NormalizeAngle(mid));
        CopyStroke(C, d.AddBaseArc(a.bX, a.bY, m.bX, m.bY, b.bX, b.bY), true);
    };

    // Phase A: the two lines' infinite extensions cut the circle; the picked gap goes.
    if (found == 2) {
        std::vector<TCircleCut> cuts;
        for (const TVLRBaseItem* k : K) {
            const TKVTPto a = k->GetPoint(1), b = k->GetPoint(2);
            int64_t xa = 0, ya = 0, xb = 0, yb = 0;
            const int16_t n =
                TDraw2D::LineCrossCircle(a.bX, a.bY, b.bX, b.bY, cx, cy, ri, xa, ya, xb, yb);
            const TKVTPto q[2] = {{xa, ya}, {xb, yb}};
            for (int16_t i = 0; i < n && i < 2; ++i) {
                if (std::any_of(cuts.begin(), cuts.end(),
                                [&](const TCircleCut& c) { return Near3(c.P, q[i]); }))
                    continue;
                cuts.push_back(TCircleCut{
                    q[i], AngleAbout(double(cx), double(cy), double(q[i].bX), double(q[i].bY))});
            }
        }
        if (cuts.size() >= 2) {
            ExchangeSort(cuts, [](const TCircleCut& c) { return c.A; });
            const size_t n = cuts.size();
            const double pick = X == cx && Y == cy
                                    ? cuts[0].A
                                    : AngleAbout(double(cx), double(cy), double(X), double(Y));
            std::optional<size_t> gap;
            for (size_t i = 0; i < n && !gap; ++i)
                if (TDraw2D::IsAngleWithinArc(pick, cuts[i].A, cuts[(i + 1) % n].A)) gap = i;
            if (gap) {
                int made = 0;
                for (size_t i = 0; i < n; ++i) {
                    if (i == *gap) continue;
                    const TCircleCut& a = cuts[i];
                    const TCircleCut& b = cuts[(i + 1) % n];
                    const double sweep = TDraw2D::SweepCCW(a.A, b.A);
                    if (!(sweep > 1e-6 && sweep < 6.283184307179586)) continue;
                    arcThrough(a.P, a.A + sweep / 2, b.P);
                    ++made;
                }
                if (made > 0) {
                    d.DeleteItem(&C, true);
                    return true;
                }
            }
        }
    }

    // Phase B: one touch point per line; the circle is cut down to one arc between them.
    if (found < 2) return false;
    bool corner = false;
    double qa = 0;
    {
        const TKVTPto a1 = K[0]->GetPoint(1), a2 = K[0]->GetPoint(2);
        const TKVTPto b1 = K[1]->GetPoint(1), b2 = K[1]->GetPoint(2);
        int64_t qx = 0, qy = 0;
        if (TDraw2D::IntersectLines(a1.bX, a1.bY, a2.bX, a2.bY, b1.bX, b1.bY, b2.bX, b2.bY, true,
                                    true, qx, qy) &&
            std::hypot(double(qx) - double(cx), double(qy) - double(cy)) > r && dP > 1.5 * r) {
            corner = true;
            qa = AngleAbout(double(cx), double(cy), double(qx), double(qy));
        }
    }
    const auto touch = [&](const TVLRBaseItem& k, TKVTPto& T) {
        const TKVTPto a = k.GetPoint(1), b = k.GetPoint(2);
        int64_t xa = 0, ya = 0, xb = 0, yb = 0;
        const int16_t n =
            TDraw2D::LineCrossCircle(a.bX, a.bY, b.bX, b.bY, cx, cy, ri, xa, ya, xb, yb);
        if (n <= 0) {
            double dist = 0;
            const TKVTPto f = Foot(a, b, double(cx), double(cy), dist);
            if (std::fabs(dist - r) > double(tau)) return false;
            T = f;
            return true;
        }
        const TKVTPto U{xa, ya}, V{xb, yb};
        if (n == 1) {
            T = U;
            return true;
        }
        if (std::llabs(U.bX - V.bX) + std::llabs(U.bY - V.bY) > tau) {
            double du, dv;
            if (corner) {
                du = TDraw2D::AngleDiff(
                    AngleAbout(double(cx), double(cy), double(U.bX), double(U.bY)), qa);
                dv = TDraw2D::AngleDiff(
                    AngleAbout(double(cx), double(cy), double(V.bX), double(V.bY)), qa);
            } else {
                du = std::hypot(double(U.bX) - double(X), double(U.bY) - double(Y));
                dv = std::hypot(double(V.bX) - double(X), double(V.bY) - double(Y));
            }
            T = dv < du ? V : U;
        } else {
            T = TKVTPto{(U.bX + V.bX) / 2, (U.bY + V.bY) / 2};
        }
        return true;
    };
    TKVTPto T1, T2;
    if (!touch(*K[0], T1) || !touch(*K[1], T2)) return false;
    for (TKVTPto* T : {&T1, &T2}) {
        const double vx = double(T->bX) - double(cx), vy = double(T->bY) - double(cy);
        const double len = std::hypot(vx, vy);
        if (len > 0) *T = TKVTPto{cx + Round(r * vx / len), cy + Round(r * vy / len)};
    }
    const double a1 = AngleAbout(double(cx), double(cy), double(T1.bX), double(T1.bY));
    const double a2 = AngleAbout(double(cx), double(cy), double(T2.bX), double(T2.bY));
    double s = a2 - a1;
    if (s < 0) s += (2 * std::numbers::pi);
    bool forward; // the arc from T1 to T2 (increasing angle) stays
    if (!corner) {
        const double p = X == cx && Y == cy
                             ? TDraw2D::NormalizeAngle(a1 + std::numbers::pi)
                             : AngleAbout(double(cx), double(cy), double(X), double(Y));
        forward = !TDraw2D::IsAngleWithinArc(p, a1, a2);
    } else {
        const double m = TDraw2D::NormalizeAngle(a1 + s / 2);
        forward = TDraw2D::AngleDiff(qa, TDraw2D::NormalizeAngle(m + std::numbers::pi)) <
                  TDraw2D::AngleDiff(qa, m);
    }
    if (forward)
        arcThrough(T1, a1 + s / 2, T2);
    else
        arcThrough(T2, a2 + ((2 * std::numbers::pi) - s) / 2, T1);
    d.DeleteItem(&C, true);
    return true;
}

namespace {

struct TArcCut {
    double O = 0;
    TKVTPto P;
};

// The circle-circle crossing of the arc trim, with its 5-unit tolerance.
int CircleCircle(double cx, double cy, double r, double ox, double oy, double orr,
                 std::array<TKVTPto, 2>& aOut) {
    const double dx = ox - cx, dy = oy - cy;
    const double dd = std::hypot(dx, dy);
    if (dd < 1e-10 || dd > r + orr + 5.0 || dd < std::fabs(r - orr) - 5.0) return 0;
    const double w = (r * r - orr * orr + dd * dd) / (2 * dd);
    const double h = std::sqrt(std::max(0.0, r * r - w * w));
    const double mx = cx + w * dx / dd, my = cy + w * dy / dd;
    const double px = -dy / dd, py = dx / dd;
    aOut[0] = TKVTPto{Round(mx + h * px), Round(my + h * py)};
    if (h < 5.0) return 1;
    aOut[1] = TKVTPto{Round(mx - h * px), Round(my - h * py)};
    return 2;
}

} // namespace

bool TrimArcAtCrossings(TVLRBaseLabel& d, TVLRBaseItem& R, int64_t X, int64_t Y) {
    const auto* g = dynamic_cast<const IVLRArcGeometry*>(&R);
    if (!g) return false;
    const int64_t cx = g->BaseCenterX(), cy = g->BaseCenterY();
    const double r = std::fabs(double(g->BaseRadio()));
    if (r <= 0) return false;
    const double a0 = TDraw2D::NormalizeAngle(g->StartAngle());
    const double a1 = TDraw2D::NormalizeAngle(g->EndAngle());
    const bool inc = g->ClockWise();
    const auto off = [&](double a) {
        a = TDraw2D::NormalizeAngle(a);
        if (inc) return a < a0 ? a - a0 + (2 * std::numbers::pi) : a - a0;
        if (a > a0) a -= (2 * std::numbers::pi);
        return a0 - a;
    };
    const double sigma = off(a1);
    const double eps = r >= 1 ? std::max(1e-6, 5.0 / r) : 1e-6;
    std::vector<TArcCut> cuts;
    const auto offer = [&](const TKVTPto& q) {
        double o = off(std::atan2(double(q.bY) - double(cy), double(q.bX) - double(cx)));
        if (o > sigma + eps) return;
        o = std::min(o, sigma);
        for (const TArcCut& c : cuts)
            if (Near3(c.P, q) || std::fabs(c.O - o) <= eps) return;
        cuts.push_back(TArcCut{o, q});
    };
    const std::vector<TVLRBaseItem*> others = Others(d, R);
    for (const TVLRBaseItem* K : others) {
        std::array<TKVTPto, 2> q{};
        if (IsLineKind(K->ItemType())) {
            const TKVTPto a = K->GetPoint(1), b = K->GetPoint(2);
            int64_t xa = 0, ya = 0, xb = 0, yb = 0;
            const int16_t n =
                TDraw2D::LineCrossCircle(a.bX, a.bY, b.bX, b.bY, cx, cy, Round(r), xa, ya, xb, yb);
            if (n >= 1) offer({xa, ya});
            if (n >= 2) offer({xb, yb});
        } else if (const auto* k = dynamic_cast<const IVLRArcGeometry*>(K)) {
            const double kr = std::fabs(double(k->BaseRadio()));
            if (kr <= 0) continue;
            const int n = CircleCircle(double(cx), double(cy), r, double(k->BaseCenterX()),
                                       double(k->BaseCenterY()), kr, q);
            const double ks = TDraw2D::NormalizeAngle(k->StartAngle());
            const double ke = TDraw2D::NormalizeAngle(k->EndAngle());
            for (int i = 0; i < n; ++i)
                if (TDraw2D::ArcContainsAngle(
                        ks, ke,
                        AngleAbout(double(k->BaseCenterX()), double(k->BaseCenterY()),
                                   double(q[size_t(i)].bX), double(q[size_t(i)].bY)),
                        k->ClockWise()))
                    offer(q[size_t(i)]);
        } else if (const auto* c = dynamic_cast<const IVLRCircleGeometry*>(K);
                   c && K->ItemType() == itCircle) {
            const int n = CircleCircle(double(cx), double(cy), r, double(c->BaseCenterX()),
                                       double(c->BaseCenterY()), double(c->GetBaseRadio()), q);
            for (int i = 0; i < n; ++i)
                offer(q[size_t(i)]);
        }
    }
    // The arc's own ends count as cuts where they already touch a cutting item.
    for (const double ak : {a0, a1}) {
        const TKVTPto E = OnCircle(cx, cy, r, ak);
        const auto touches = [&](const TVLRBaseItem* K) {
            if (IsLineKind(K->ItemType())) {
                const TKVTPto a = K->GetPoint(1), b = K->GetPoint(2);
                const double dx = double(b.bX) - double(a.bX), dy = double(b.bY) - double(a.bY);
                const double len = std::hypot(dx, dy);
                if (len == 0) return false;
                return std::fabs((double(E.bY) - double(a.bY)) * dx -
                                 (double(E.bX) - double(a.bX)) * dy) /
                           len <=
                       5.0;
            }
            if (const auto* k = dynamic_cast<const IVLRArcGeometry*>(K)) {
                const double kx = double(k->BaseCenterX()), ky = double(k->BaseCenterY());
                const double kr = std::fabs(double(k->BaseRadio()));
                return std::fabs(std::hypot(double(E.bX) - kx, double(E.bY) - ky) - kr) <= 5.0 &&
                       TDraw2D::ArcContainsAngle(TDraw2D::NormalizeAngle(k->StartAngle()),
                                                 TDraw2D::NormalizeAngle(k->EndAngle()),
                                                 AngleAbout(kx, ky, double(E.bX), double(E.bY)),
                                                 k->ClockWise());
            }
            if (const auto* c = dynamic_cast<const IVLRCircleGeometry*>(K);
                c && K->ItemType() == itCircle)
                return std::fabs(std::hypot(double(E.bX) - double(c->BaseCenterX()),
                                            double(E.bY) - double(c->BaseCenterY())) -
                                 double(c->GetBaseRadio())) <= 5.0;
            return false;
        };
        if (std::any_of(others.begin(), others.end(), touches)) offer(E);
    }
    if (cuts.empty()) return false;
    ExchangeSort(cuts, [](const TArcCut& c) { return c.O; });
    double p = AngleAbout(double(cx), double(cy), double(X), double(Y));
    if (!TDraw2D::ArcContainsAngle(a0, a1, p, inc))
        p = TDraw2D::AngleDiff(p, a1) < TDraw2D::AngleDiff(p, a0) ? a1 : a0;
    const double pP = off(p);

    struct TPiece {
        double F, T;
        const TKVTPto* From;
        const TKVTPto* To;
    };
    std::vector<TPiece> pieces;
    const auto piece = [&](double f, const TKVTPto* pf, double t, const TKVTPto* pt) {
        if (t - f >= 1e-6) pieces.push_back(TPiece{f, t, pf, pt});
    };
    if (cuts.size() == 1) {
        const TArcCut& q = cuts[0];
        if (q.O < pP)
            piece(0, nullptr, q.O, &q.P);
        else
            piece(q.O, &q.P, sigma, nullptr);
    } else if (pP <= cuts.front().O) {
        piece(cuts.front().O, &cuts.front().P, sigma, nullptr);
    } else if (pP >= cuts.back().O) {
        piece(0, nullptr, cuts.back().O, &cuts.back().P);
    } else {
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            if (!(cuts[i].O <= pP && pP <= cuts[i + 1].O)) continue;
            piece(0, nullptr, cuts[i].O, &cuts[i].P);
            piece(cuts[i + 1].O, &cuts[i + 1].P, sigma, nullptr);
            break;
        }
    }
    // Nothing would be left of the arc: it stays as it is rather than vanish.
    if (pieces.empty()) return false;
    const double dir = inc ? 1.0 : -1.0;
    for (const TPiece& pc : pieces) {
        const TKVTPto S =
            pc.From ? *pc.From : OnCircle(cx, cy, r, TDraw2D::NormalizeAngle(a0 + dir * pc.F));
        const TKVTPto M =
            OnCircle(cx, cy, r, TDraw2D::NormalizeAngle(a0 + dir * (pc.F + pc.T) / 2));
        const TKVTPto E =
            pc.To ? *pc.To : OnCircle(cx, cy, r, TDraw2D::NormalizeAngle(a0 + dir * pc.T));
        CopyArcLook(R, d.AddBaseArc(S.bX, S.bY, M.bX, M.bY, E.bX, E.bY));
    }
    d.DeleteItem(&R, true);
    return true;
}

} // namespace kvt::editing
