// The anchors of the flowchart shape: where each of the sixteen anchor indexes lies for each
// outline (LinkPoint) and which anchor lies under a point (CheckLink). Both read the shape
// afresh on every call and keep nothing: the editor's anchor search and the connectors call
// them at any time.

#include "core/document/base/CoordLimits.h"
#include "core/items/Flow.h"
#include "core/items/ItemKind.h"

#include <cmath>

namespace kvt {

namespace {

bool InRectangleGroup(TKVTFlowType t) {
    switch (t) {
    case ftDecision:
    case ftData:
    case ftEllipse:
    case ftStart:
    case ftStep:
    case ftEnd: return false;
    default: return true;
    }
}

// The diagonal anchors of the ellipse, at the Single values of -3/4, -1/4, 1/4 and 3/4 pi.
constexpr float kEllipseAngles[4] = {-2.3561945f, -0.7853982f, 0.7853982f, 2.3561945f};
constexpr uint16_t kEllipseDiagonals[4] = {2, 4, 10, 12};

TKVTPto EllipsePoint(float aAngle, int64_t X1, int64_t Y1, int64_t W, int64_t H) {
    const int64_t hw = W / 2, hh = H / 2;
    const double a = aAngle;
    return {X1 + hw + static_cast<int64_t>(std::nearbyint(static_cast<double>(hw) * std::cos(a))),
            Y1 + hh + static_cast<int64_t>(std::nearbyint(static_cast<double>(hh) * std::sin(a)))};
}

int64_t Abs(int64_t v) {
    return sat::Abs(v);
}

} // namespace

TKVTPto TVLRBaseFlow::LinkPoint(uint16_t aIndex) const {
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    const int64_t X1 = p1.bX, Y1 = p1.bY, X2 = p2.bX, Y2 = p2.bY;
    const int64_t W = Abs(sat::Sub(X2, X1)), H = Abs(sat::Sub(Y2, Y1));
    switch (fFlowType) {
    case ftDecision:
        switch (aIndex) {
        case 1: return {X1 + W / 4, Y1 + H / 4};
        case 3: return {X1 + W / 2, Y1};
        case 5: return {X2 - W / 4, Y1 + H / 4};
        case 7: return {X2, Y1 + H / 2};
        case 9: return {X2 - W / 4, Y2 - H / 4};
        case 11: return {X1 + W / 2, Y2};
        case 13: return {X1 + W / 4, Y2 - H / 4};
        case 15: return {X1, Y1 + H / 2};
        default: break;
        }
        break;
    case ftData:
        switch (aIndex) {
        case 2: return {X1 + W / 8, Y1};
        case 3: return {X1 + 9 * (W / 16), Y1};
        case 5: return {X2, Y1};
        case 7: return {X2 - W / 16, Y1 + H / 2};
        case 10: return {X2 - W / 8, Y2};
        case 11: return {X1 + 7 * (W / 16), Y2};
        case 13: return {X1, Y2};
        case 15: return {X1 + W / 16, Y1 + H / 2};
        default: break;
        }
        break;
    case ftEllipse:
        for (int i = 0; i < 4; ++i)
            if (aIndex == kEllipseDiagonals[i])
                return EllipsePoint(kEllipseAngles[i], X1, Y1, W, H);
        switch (aIndex) {
        case 3: return {X1 + W / 2, Y1};
        case 7: return {X2, Y1 + H / 2};
        case 11: return {X1 + W / 2, Y2};
        case 15: return {X1, Y1 + H / 2};
        default: break;
        }
        break;
    case ftStart:
        switch (aIndex) {
        case 2: return {X1 + W / 8, Y1};
        case 3: return {X1 + W / 2, Y1};
        case 4: return {X2 - W / 8, Y1};
        case 7: return {X2, Y1 + H / 2};
        case 10: return {X2 - W / 8, Y2};
        case 11: return {X1 + W / 2, Y2};
        case 12: return {X1 + W / 8, Y2};
        case 15: return {X1, Y1 + H / 2};
        default: break;
        }
        break;
    case ftStep:
    case ftEnd:
        switch (aIndex) {
        case 1: return {X1, Y1};
        case 3: return {X1 + W / 2, Y1};
        case 4: return {X2 - W / 8, Y1};
        case 7: return {X2, Y1 + H / 2};
        case 10: return {X2 - W / 8, Y2};
        case 11: return {X1 + W / 2, Y2};
        case 13: return {X1, Y2};
        case 15: return {X1 + W / 8, Y1 + H / 2};
        default: break;
        }
        break;
    default: break;
    }
    // The rectangle group, and an index the shape does not list (a connector keeps its anchor
    // when the user changes the outline): its place on the rectangle, or the centre.
    return BoxAnchor(aIndex, X1, Y1, X2, Y2, W, H);
}

bool TVLRBaseFlow::CheckLink(int64_t bX, int64_t bY, TKVLink& aLink) {
    TKVTRect r = fBoundsRect;
    r.NormalizeRect();
    const int64_t L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    if (bX < L - 1000 || bX >= R + 1000 || bY < T - 1000 || bY >= B + 1000) return false;
    const int64_t Wb = R - L, Hb = B - T;
    const int64_t dx = static_cast<int32_t>(Wb / 8), dy = static_cast<int32_t>(Hb / 8);

    const auto inSquare = [&](int64_t cx, int64_t cy, int64_t hx, int64_t hy) {
        return cx - hx <= bX && bX < cx + hx && cy - hy <= bY && bY < cy + hy;
    };
    const auto store = [&](uint16_t aIndex, const TKVTPto& aAt) {
        return TakeLink(aLink, fInID, aIndex, aAt);
    };
    // A square of the given centre and half sizes, storing the anchor's LinkPoint.
    struct TSquare {
        uint16_t Index;
        int64_t Cx, Cy;
    };
    const auto firstOf = [&](std::initializer_list<TSquare> aSquares, int64_t hx, int64_t hy) {
        for (const TSquare& s : aSquares)
            if (inSquare(s.Cx, s.Cy, hx, hy)) return store(s.Index, LinkPoint(s.Index));
        return false;
    };

    const TKVTFlowType t = fFlowType;
    if (InRectangleGroup(t) || t == ftStart) {
        const bool start = t == ftStart;
        const bool corners = t == ftProcess || t == ftDocument || t == ftMultiDocument ||
                             t == ftPredefined || t == ftManualInput || t == ftManualOperation;
        const bool sides = corners || t == ftDatabase;
        const bool bottomPair = t == ftTerminator || t == ftProcess || t == ftPredefined ||
                                t == ftManualInput || t == ftManualOperation || t == ftPreparation;
        const bool group = !start;
        // Index order 1 to 16, each square centred on its grid point of the rectangle.
        const struct {
            uint16_t Index;
            int64_t Gx, Gy; // grid steps from L, T
            bool Tested;
        } squares[] = {
            {1, 0, 0, corners},  {2, 2, 0, group},
            {3, 4, 0, true},     {4, 6, 0, group && t != ftDatabase},
            {5, 8, 0, corners},  {6, 8, 2, sides},
            {7, 8, 4, true},     {8, 8, 6, sides},
            {9, 8, 8, corners},  {10, 6, 8, bottomPair},
            {11, 4, 8, group},   {12, 2, 8, bottomPair},
            {13, 0, 8, corners}, {14, 0, 6, sides},
            {15, 0, 4, true},    {16, 0, 2, sides},
        };
        for (const auto& s : squares)
            if (s.Tested && inSquare(L + s.Gx * dx, T + s.Gy * dy, dx, dy))
                return store(s.Index, LinkPoint(s.Index));
        return false;
    }
    switch (t) {
    case ftDecision: {
        // The corners store the square's centre; the sides take squares of double size.
        const TSquare corners[] = {{1, L + 2 * dx, T + 2 * dy},
                                   {5, L + 6 * dx, T + 2 * dy},
                                   {13, L + 2 * dx, T + 6 * dy},
                                   {9, L + 6 * dx, T + 6 * dy}};
        for (const TSquare& s : corners)
            if (inSquare(s.Cx, s.Cy, dx, dy)) return store(s.Index, TKVTPto{s.Cx, s.Cy});
        return firstOf({{3, L + 4 * dx, T},
                        {7, L + 8 * dx, T + 4 * dy},
                        {11, L + 4 * dx, T + 8 * dy},
                        {15, L, T + 4 * dy}},
                       2 * dx, 2 * dy);
    }
    case ftEllipse: {
        if (firstOf({{3, L + 4 * dx, T},
                     {7, L + 8 * dx, T + 4 * dy},
                     {11, L + 4 * dx, T + 8 * dy},
                     {15, L, T + 4 * dy}},
                    dx, dy))
            return true;
        const TKVTPto p1 = GetPoint(1);
        for (int i = 0; i < 4; ++i) {
            // The diagonal points from point 1 and the box's size, held as two 32-bit values.
            const TKVTPto e = EllipsePoint(kEllipseAngles[i], p1.bX, p1.bY, Wb, Hb);
            const TKVTPto at{static_cast<int32_t>(e.bX), static_cast<int32_t>(e.bY)};
            if (inSquare(at.bX, at.bY, dx, dy)) return store(kEllipseDiagonals[i], at);
        }
        return false;
    }
    case ftData: {
        const int64_t o = dx / 2;
        return firstOf({{2, L + dx, T},
                        {3, L + dx + 7 * (Wb / 16), T},
                        {5, R, T},
                        {15, L + o, T + Hb / 2},
                        {7, R - o, T + Hb / 2},
                        {13, L, B},
                        {11, L + 7 * (Wb / 16), B},
                        {10, R - dx, B}},
                       dx, dy);
    }
    case ftStep:
    case ftEnd:
        return firstOf({{1, L, T},
                        {3, L + 4 * dx, T},
                        {4, L + 7 * dx, T},
                        {7, L + 8 * dx, T + 4 * dy},
                        {10, L + 7 * dx, T + 8 * dy},
                        {11, L + 4 * dx, T + 8 * dy},
                        {13, L, T + 8 * dy},
                        {15, L + dx, T + 4 * dy}},
                       dx, dy);
    default: return false;
    }
}

} // namespace kvt
