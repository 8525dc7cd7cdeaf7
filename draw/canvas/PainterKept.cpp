// What the screen canvas keeps beside its painter: the saves it still owes the painter, and the
// outlines of wide strokes, kept on each thread and filled again.

#include "draw/canvas/PainterFaces.h"

#include <QPaintEngine>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

namespace kvt {

namespace {

// Sets exactly aHints on the painter (each change makes the engine look at its state again).
void SetHints(QPainter& aPainter, QPainter::RenderHints aHints) {
    const QPainter::RenderHints now = aPainter.renderHints();
    if (now == aHints) return;
    aPainter.setRenderHints(now & ~aHints, false);
    aPainter.setRenderHints(aHints, true);
}

} // namespace

void TVLRPainterCanvas::Save() {
    fOwed.push_back(fPainter->renderHints());
}
void TVLRPainterCanvas::Restore() {
    if (fOwed.empty()) {
        fPainter->restore();
        return;
    }
    SetHints(*fPainter, fOwed.back());
    fOwed.pop_back();
}
void TVLRPainterCanvas::Settle() {
    if (fOwed.empty()) return;
    const QPainter::RenderHints now = fPainter->renderHints();
    for (QPainter::RenderHints hints : fOwed) {
        SetHints(*fPainter, hints);
        fPainter->save();
    }
    SetHints(*fPainter, now);
    fOwed.clear();
}

namespace {

// The points and pen of a stroke: each element's x, y and type, then the pen's width, miter
// limit, ends and corners.
struct TStrokeKey {
    std::vector<double> Data;
    bool operator==(const TStrokeKey&) const = default;
};

struct TStrokeKeyHash {
    size_t operator()(const TStrokeKey& k) const {
        return qHashRange(k.Data.begin(), k.Data.end());
    }
};

// This thread's stroke outlines; emptied when they hold more elements than this.
constexpr qsizetype kMostOutlineElements = qsizetype(1) << 20;

struct TKeptOutlines {
    std::unordered_map<TStrokeKey, QPainterPath, TStrokeKeyHash> Outlines;
    qsizetype Elements = 0;
    TStrokeKey Probe; // the key looked up, its memory kept
};

TKeptOutlines& KeptOutlines() {
    static thread_local TKeptOutlines kept;
    return kept;
}

} // namespace

bool TVLRPainterCanvas::KeptStroke(const QPainterPath& path, const TVLRPaint& paint) {
    const int n = path.elementCount();
    if (n < 2 || !WideStroke(paint)) return false;
    bool alternating = true;
    std::vector<double>& key = KeptOutlines().Probe.Data;
    key.clear();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        alternating = alternating && e.type == QPainterPath::ElementType(i % 2);
        key.insert(key.end(), {e.x, e.y, double(e.type)});
    }
    // Separate lines Qt draws by its own shortcut (see Line).
    if (alternating) return false;
    FillKeptOutline([&] { return path; });
    return true;
}

bool TVLRPainterCanvas::KeptOval(const QRectF& r, const TVLRPaint& paint) {
    if (r.isEmpty()) return false;
    // The oval's four curves as Qt's engine strokes them, from three o'clock.
    QPainterPath oval;
    oval.addEllipse(r);
    return KeptStroke(oval, paint);
}

bool TVLRPainterCanvas::KeptStroke(const QRectF& r, const TVLRPaint& paint) {
    if (!WideStroke(paint)) return false;
    // The corners as Qt strokes a rectangle, from the top left round and back to it.
    const double left = r.x(), right = r.x() + r.width(), top = r.y(), bottom = r.y() + r.height();
    const double move = QPainterPath::MoveToElement, line = QPainterPath::LineToElement;
    KeptOutlines().Probe.Data = {left, top,  move,   right, top,  line, right, bottom,
                                 line, left, bottom, line,  left, top,  line};
    FillKeptOutline([&] {
        QPainterPath p(QPointF(left, top));
        p.lineTo(right, top);
        p.lineTo(right, bottom);
        p.lineTo(left, bottom);
        p.lineTo(left, top);
        return p;
    });
    return true;
}

bool TVLRPainterCanvas::WideStroke(const TVLRPaint& paint) const {
    if (fPainter->paintEngine() == nullptr ||
        fPainter->paintEngine()->type() != QPaintEngine::Raster || !paint.Dash().empty() ||
        !(paint.StrokeWidth() > 0))
        return false;
    const QTransform& m = fPainter->deviceTransform();
    if (m.type() > QTransform::TxScale) return false;
    // Kept clear of where Qt's own rounding could decide otherwise.
    const double scale = std::max(std::abs(m.m11()), std::abs(m.m22()));
    return paint.StrokeWidth() * scale > 1.0 + 1e-9;
}

void TVLRPainterCanvas::FillKeptOutline(const std::function<QPainterPath()>& aPath) {
    TKeptOutlines& kept = KeptOutlines();
    const QPen& pen = fPainter->pen();
    kept.Probe.Data.insert(
        kept.Probe.Data.end(),
        {pen.widthF(), pen.miterLimit(), double(pen.capStyle()), double(pen.joinStyle())});
    auto it = kept.Outlines.find(kept.Probe);
    if (it == kept.Outlines.end()) {
        if (kept.Elements > kMostOutlineElements) {
            kept.Outlines.clear();
            kept.Elements = 0;
        }
        QPainterPathStroker stroker(pen);
        // The engine offsets the curves of a wide stroke in the page's units to a quarter of a
        // unit whatever the scale (a quarter of a device pixel gives other pixels).
        stroker.setCurveThreshold(0.25);
        it = kept.Outlines.emplace(kept.Probe, stroker.createStroke(aPath())).first;
        kept.Elements += qsizetype(kept.Probe.Data.size()) / 3 + it->second.elementCount();
    }
    fPainter->fillPath(it->second, pen.brush());
}

} // namespace kvt
