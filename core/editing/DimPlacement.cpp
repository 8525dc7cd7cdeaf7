// Dimension placement: the derived points of a dimension from its measured points, its
// placement point and its style at the drawing scale, and the segment of a line, polyline or
// polygon nearest to a point.

#include "core/document/base/CoordLimits.h"
#include "core/document/items/DimStyle.h"
#include "core/document/settings/Measure.h"
#include "core/editing/DimSegments.h"
#include "core/editing/EditingEngine.h"
#include "core/geometry/Draw2D.h"
#include "core/items/Dim.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvt {

namespace {

// The three segments of a linear dimension (break line, inner and outer extension line ends)
// for P1-P2 on the side of P, with the style's distances times the drawing scale.
void LinearSegments(const TVLRDimStyle& aStyle, int64_t aScale, int64_t X1, int64_t Y1, int64_t X2,
                    int64_t Y2, int64_t PX, int64_t PY, std::array<int64_t, 12>& s) {
    const int64_t D = int64_t(aStyle.BaseDimBreak()) * aScale;
    const int64_t G = int64_t(aStyle.BaseExtGap()) * aScale;
    const int64_t E = int64_t(aStyle.BaseExtSize()) * aScale;
    if (aStyle.BaseDimBreak() != 0)
        TDraw2D::DrawParalLine(X1, Y1, X2, Y2, PX, PY, D, s[0], s[1], s[2], s[3]);
    else
        s[0] = X1, s[1] = Y1, s[2] = X2, s[3] = Y2;
    TDraw2D::DrawParalLine(X1, Y1, X2, Y2, PX, PY, E, s[8], s[9], s[10], s[11]);
    if (aStyle.BaseExtGap() != 0)
        TDraw2D::DrawParalLine(X1, Y1, X2, Y2, PX, PY, E - G, s[4], s[5], s[6], s[7]);
    else
        std::copy(s.begin() + 8, s.end(), s.begin() + 4);
}

int64_t DrawScale(const TVLRBaseLabel& d) {
    return d.Measure() ? d.Measure()->DrawScale() : 1;
}

} // namespace

void TVLREditingEngine::CalcDimPoints(D& d, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                                      int64_t PX, int64_t PY, TKVDimType& aDimType,
                                      std::array<int64_t, 12>& aSegments) {
    aDimType = X1 == X2 ? dmtVert : (Y1 == Y2 ? dmtHorz : dmtAligned);
    const TVLRDimStyle* active = d.GetActiveDimStyle();
    const TVLRDimStyle& style = active ? *active : TVLRDimStyle::Defaults();
    LinearSegments(style, DrawScale(d), X1, Y1, X2, Y2, PX, PY, aSegments);
}

void TVLREditingEngine::AsignDimPosition(D& d, TVLRBaseItem* aDim, bool /*aFlag*/) {
    auto* dim = dynamic_cast<TVLRBaseDim*>(aDim);
    if (!dim || dim->Points().size() < 8) return;
    const TVLRDimStyle& style = dim->Style();
    const TKVTPto p1 = dim->GetPoint(1), p2 = dim->GetPoint(2), p8 = dim->GetPoint(8);
    const TKVTPto p3 = dim->GetPoint(3), p4 = dim->GetPoint(4);
    const auto set = [&](int32_t n, int64_t x, int64_t y) { dim->SetBase(n, x, y); };
    switch (dim->DimType()) {
    case dmtRadial1:
    case dmtDiameter1:
        for (int32_t n = 3; n <= 8; n += 2) {
            set(n, p1.bX, p1.bY);
            set(n + 1, p2.bX, p2.bY);
        }
        break;
    case dmtRadial2:
    case dmtDiameter2: {
        const double E = double(style.BaseExtSize()) * double(DrawScale(d));
        const double a = std::atan2(double(p2.bY) - double(p1.bY), double(p2.bX) - double(p1.bX));
        const TKVTPto A{sat::Add(p2.bX, Round(E * std::cos(a))),
                        sat::Add(p2.bY, Round(E * std::sin(a)))};
        const int64_t s = std::cos(a) < 0 ? -1 : 1;
        const TKVTPto B{A.bX + s * 2 * Round(E), A.bY};
        for (int32_t n = 3; n <= 8; n += 2) {
            set(n, A.bX, A.bY);
            set(n + 1, B.bX, B.bY);
        }
        break;
    }
    case dmtAngle: {
        int64_t cx = 0, cy = 0;
        if (!TDraw2D::IntersectLines(p1.bX, p1.bY, p2.bX, p2.bY, p3.bX, p3.bY, p4.bX, p4.bY, false,
                                     false, cx, cy))
            return; // parallel legs: the old points stay
        const double vx = double(p8.bX) - double(cx), vy = double(p8.bY) - double(cy);
        const double r0 = TDraw2D::NormalizeAngle(std::atan2(vy, vx));
        const auto leg = [&](const TKVTPto& a, const TKVTPto& b) {
            const double dx = double(b.bX) - double(a.bX), dy = double(b.bY) - double(a.bY);
            double l = std::atan2(dy, dx);
            if (dx * vx + dy * vy < 0) l = TDraw2D::NormalizeAngle(l + std::numbers::pi);
            return l;
        };
        const double l1 = leg(p1, p2), l2 = leg(p3, p4);
        double sweep = l2 - l1, delta = r0 - l1;
        if (sweep < 0) sweep += 2 * std::numbers::pi;
        if (delta < 0) delta += 2 * std::numbers::pi;
        const bool inside = sweep >= delta;
        const double first = inside ? l1 : l2, second = inside ? l2 : l1;
        const double R = std::max(1.0, std::hypot(vx, vy));
        const auto at = [&](int32_t n, double ang) {
            set(n, sat::Add(cx, Round(R * std::cos(ang))), sat::Add(cy, Round(R * std::sin(ang))));
        };
        at(5, first);
        at(6, second);
        at(7, r0);
        break;
    }
    default: {
        std::array<int64_t, 12> s{};
        LinearSegments(style, DrawScale(d), p1.bX, p1.bY, p2.bX, p2.bY, p8.bX, p8.bY, s);
        for (int32_t n = 3; n <= 8; ++n)
            set(n, s[size_t(2 * (n - 3))], s[size_t(2 * (n - 3) + 1)]);
        break;
    }
    }
}

void TVLREditingEngine::CalcDimValues(D& d) {
    for (int32_t i = 1; i <= d.ItemsCount(); ++i) {
        TVLRBaseItem* it = d.GetItem(i);
        const auto* dim = dynamic_cast<const IVLRDimItem*>(it);
        if (!dim || it->ItemType() != itDim) continue;
        const TVLRDimStyle* style = dim->DimStyle();
        if (style && style->Changed()) it->CalcValues(0);
    }
    d.ResetDimStyles();
}

bool TVLREditingEngine::GetItemLineSegmentIndex(D&, TVLRBaseItem* aItem, int64_t X, int64_t Y,
                                                int32_t& aIndex, int64_t& X1, int64_t& Y1,
                                                int64_t& X2, int64_t& Y2) {
    aIndex = -1;
    const auto seg = editing::ItemLineSegment(aItem, X, Y);
    if (!seg) return false;
    aIndex = seg->Index;
    X1 = seg->X1;
    Y1 = seg->Y1;
    X2 = seg->X2;
    Y2 = seg->Y2;
    return true;
}

} // namespace kvt
