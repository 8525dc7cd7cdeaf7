#include "core/editing/DimSegments.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvt::editing {

namespace {

double DistanceToSegment(double x, double y, const TKVTPto& a, const TKVTPto& b) {
    const double ax = static_cast<double>(a.bX), ay = static_cast<double>(a.bY);
    const double dx = static_cast<double>(b.bX) - ax, dy = static_cast<double>(b.bY) - ay;
    const double len2 = dx * dx + dy * dy;
    double t = 0;
    if (len2 > 0) t = std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

} // namespace

std::optional<TSegment> ItemLineSegment(const TVLRBaseItem* aItem, int64_t X, int64_t Y) {
    if (!aItem) return std::nullopt;
    const auto& p = aItem->Points();
    const TKVTItemType type = aItem->ItemType();
    if (type == itLine || type == itArrowLine) {
        if (p.size() < 2) return std::nullopt;
        return TSegment{p[0].bX, p[0].bY, p[1].bX, p[1].bY, 1};
    }
    if ((type != itPolyLine && type != itPolygon) || p.size() < 2) return std::nullopt;
    const size_t n = p.size();
    const size_t segments = type == itPolygon ? n : n - 1;
    const double x = static_cast<double>(X), y = static_cast<double>(Y);
    double best = std::numeric_limits<double>::infinity();
    TSegment found;
    for (size_t k = 0; k < segments; ++k) {
        const TKVTPto& a = p[k];
        const TKVTPto& b = p[(k + 1) % n];
        const double dist = DistanceToSegment(x, y, a, b);
        if (dist < best) {
            best = dist;
            found = TSegment{a.bX, a.bY, b.bX, b.bY, static_cast<int32_t>(k + 1)};
        }
    }
    return found;
}

} // namespace kvt::editing
