// Fill rectangles joined into runs, and runs written on the grid of a code's modules.

#include "draw/canvas/ModuleRuns.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace kvt {

std::vector<QRectF> KVTJoinedRuns(const std::vector<QRectF>& rects) {
    std::vector<QRectF> runs;
    runs.reserve(rects.size());
    for (const QRectF& raw : rects) {
        const QRectF r = raw.normalized();
        if (!runs.empty()) {
            QRectF& run = runs.back();
            if (r.top() == run.top() && r.bottom() == run.bottom() &&
                std::abs(r.left() - run.right()) < 1e-4) {
                run.setRight(r.right());
                continue;
            }
        }
        runs.push_back(r);
    }
    // The open run of each horizontal extent, by its bottom edge.
    struct TKey {
        double Left, Right, Bottom;
        bool operator==(const TKey&) const = default;
    };
    struct THash {
        size_t operator()(const TKey& k) const { return qHashMulti(0, k.Left, k.Right, k.Bottom); }
    };
    std::unordered_map<TKey, size_t, THash> open;
    std::vector<QRectF> joined;
    joined.reserve(runs.size());
    for (const QRectF& r : runs) {
        const auto above = open.find(TKey{r.left(), r.right(), r.top()});
        if (above != open.end()) {
            const size_t i = above->second;
            open.erase(above);
            joined[i].setBottom(r.bottom());
            open[TKey{r.left(), r.right(), r.bottom()}] = i;
            continue;
        }
        open[TKey{r.left(), r.right(), r.bottom()}] = joined.size();
        joined.push_back(r);
    }
    return joined;
}

namespace {

// How far, in device pixels, a run's edge may lie from the grid it is written on.
constexpr double kRunGridTolerance = 1e-3;

// The origin and step of a grid every one of the edges lies on (within the tolerance), when
// there is one: the columns or rows of a code's modules. The narrowest run gives the step
// (a code has runs of one module); edges off that grid leave the runs as they are.
bool RunGridAxis(const std::vector<double>& edges, double narrowest, double& origin, double& step) {
    if (edges.empty() || !(narrowest > kRunGridTolerance)) return false;
    const auto [low, high] = std::minmax_element(edges.begin(), edges.end());
    origin = *low;
    // The step from the farthest edge: the narrowest run carries the rounding of its edges.
    const double span = *high - origin;
    const double cells = std::round(span / narrowest);
    if (!(cells >= 1 && cells <= 1e6)) return false;
    step = span / cells;
    for (const double e : edges)
        if (std::abs(origin + std::round((e - origin) / step) * step - e) > kRunGridTolerance)
            return false;
    return true;
}

} // namespace

bool KVTRunsInCells(const std::vector<QRectF>& runs, std::vector<QRectF>& cells,
                    QTransform& toRuns) {
    std::vector<double> xs, ys;
    xs.reserve(runs.size() * 2);
    ys.reserve(runs.size() * 2);
    double narrowest = std::numeric_limits<double>::infinity(), lowest = narrowest;
    for (const QRectF& r : runs) {
        xs.insert(xs.end(), {r.left(), r.right()});
        ys.insert(ys.end(), {r.top(), r.bottom()});
        narrowest = std::min(narrowest, r.width());
        lowest = std::min(lowest, r.height());
    }
    double x0 = 0, y0 = 0, u = 0, v = 0;
    if (!RunGridAxis(xs, narrowest, x0, u) || !RunGridAxis(ys, lowest, y0, v)) return false;
    cells.clear();
    cells.reserve(runs.size());
    for (const QRectF& r : runs) {
        const double l = std::round((r.left() - x0) / u), t = std::round((r.top() - y0) / v);
        cells.emplace_back(QPointF(l, t), QPointF(std::round((r.right() - x0) / u),
                                                  std::round((r.bottom() - y0) / v)));
    }
    toRuns = QTransform(u, 0, 0, v, x0, y0);
    return true;
}

QPainterPath KVTJoinedRects(const std::vector<QRectF>& rects) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QRectF& r : KVTJoinedRuns(rects))
        path.addRect(r);
    return path;
}

} // namespace kvt
