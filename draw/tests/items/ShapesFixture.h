#pragma once

// What the closed-shape tests share: the operations of a name and the points of a recorded
// path.

#include "draw/tests/items/ItemsFixture.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kvt::test {

inline std::vector<const TVLROp*> OpsNamed(const TVLROpLog& aLog, const QString& aName) {
    std::vector<const TVLROp*> ops;
    for (const TVLROp& op : aLog.Ops)
        if (op.Name == aName) ops.push_back(&op);
    return ops;
}

inline QStringList OpNames(const TVLROpLog& aLog) {
    QStringList names;
    for (const TVLROp& op : aLog.Ops)
        names << op.Name;
    return names;
}

// The points of the path a DrawPath or FillPath recorded, in order (curve control points too).
inline std::vector<QPointF> PathPoints(const TVLROp& aOp) {
    static const QRegularExpression re(QStringLiteral("path=\\[([^\\]]*)\\]"));
    std::vector<QPointF> points;
    const QRegularExpressionMatch m = re.match(aOp.State);
    if (!m.hasMatch()) return points;
    for (const QString& word : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Moves and lines carry a letter; the data points of a curve none.
        const QString coords = word.front().isLetter() ? word.mid(1) : word;
        const QStringList xy = coords.split(QLatin1Char(','));
        if (xy.size() == 2) points.emplace_back(xy[0].toDouble(), xy[1].toDouble());
    }
    return points;
}

inline QRectF PointsBounds(const std::vector<QPointF>& aPoints) {
    if (aPoints.empty()) return {};
    double l = aPoints[0].x(), t = aPoints[0].y(), r = l, b = t;
    for (const QPointF& p : aPoints) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    return QRectF(QPointF(l, t), QPointF(r, b));
}

inline bool HasPointNear(const std::vector<QPointF>& aPoints, QPointF aWant, double aTol) {
    for (const QPointF& p : aPoints)
        if (std::abs(p.x() - aWant.x()) <= aTol && std::abs(p.y() - aWant.y()) <= aTol) return true;
    return false;
}

// Red, green and blue of a pixel of an ARGB image.
inline QRgb Pixel(const QImage& aImage, double x, double y) {
    return aImage.pixel(int(std::lround(x)), int(std::lround(y)));
}

} // namespace kvt::test
