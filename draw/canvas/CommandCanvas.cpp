#include "draw/canvas/CommandCanvas.h"

#include "draw/canvas/PainterFaces.h"

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

// A copy of the path with data of its own, the same elements in the same order.
QPainterPath OwnCopy(const QPainterPath& aPath) {
    QPainterPath copy(aPath);
    if (copy.elementCount() > 0) {
        const QPainterPath::Element e = copy.elementAt(0);
        copy.setElementPositionAt(0, e.x, e.y);
    }
    return copy;
}

QRectF RectOf(const double* v) {
    return QRectF(v[0], v[1], v[2], v[3]);
}

} // namespace

void TVLRCommandCanvas::Reset(const QTransform& aWorld, const QTransform& aBase,
                              const QTransform& aDevice) {
    fCommands.clear();
    fPaints.clear();
    fMatrices.clear();
    fPaths.clear();
    fPoints.clear();
    fRects.clear();
    fTexts.clear();
    fImages.clear();
    fSaved.clear();
    fWorld = aWorld;
    fBase = aBase;
    fDevice = aDevice;
    fClipExact = true;
    fReach = QRectF();
}

QRectF TVLRCommandCanvas::Anywhere() {
    return QRectF(-1e9, -1e9, 2e9, 2e9);
}

QRectF TVLRCommandCanvas::TakeReach() {
    const QRectF r = fReach;
    fReach = QRectF();
    return r;
}

void TVLRCommandCanvas::Reach(const QRectF& aBounds, const TVLRPaint& aPaint, bool aStroked) {
    QRectF r = aBounds.normalized();
    bool hairline = false;
    if (aStroked) {
        // Half the pen each side, more at a mitred corner or a square end.
        const double w = std::abs(double(aPaint.StrokeWidth()));
        hairline = w == 0;
        const double grow = w / 2 * std::max(double(aPaint.StrokeMiter()), 1.5);
        r.adjust(-grow, -grow, grow, grow);
    }
    QRectF device = (fWorld * fDevice).mapRect(r);
    // Smoothing, and the pixel of a hairline.
    const double edge = hairline ? 3 : 2;
    device.adjust(-edge, -edge, edge, edge);
    if (!std::isfinite(device.left() + device.top() + device.width() + device.height()))
        device = Anywhere();
    // Not QRectF::united, which passes over rectangles without area.
    fReach = fReach.isNull() ? device
                             : QRectF(QPointF(std::min(fReach.left(), device.left()),
                                              std::min(fReach.top(), device.top())),
                                      QPointF(std::max(fReach.right(), device.right()),
                                              std::max(fReach.bottom(), device.bottom())));
}

TVLRCommandCanvas::TCommand& TVLRCommandCanvas::Add(TOp aOp) {
    fCommands.push_back(TCommand{aOp});
    return fCommands.back();
}

TVLRCommandCanvas::TCommand& TVLRCommandCanvas::Add(TOp aOp, const TVLRPaint& aPaint) {
    if (fPaints.empty() || !(fPaints.back() == aPaint)) fPaints.push_back(aPaint);
    TCommand& c = Add(aOp);
    c.Paint = uint32_t(fPaints.size() - 1);
    return c;
}

TVLRCommandCanvas::TCommand& TVLRCommandCanvas::AddRect(TOp aOp, const QRectF& aRect,
                                                        const TVLRPaint& aPaint) {
    Reach(aRect, aPaint, aPaint.Style() != psFill);
    TCommand& c = Add(aOp, aPaint);
    c.V[0] = aRect.x();
    c.V[1] = aRect.y();
    c.V[2] = aRect.width();
    c.V[3] = aRect.height();
    return c;
}

// The transform follows the calls as QPainter's world transform follows the painter canvas's.

void TVLRCommandCanvas::Save() {
    fSaved.push_back(fWorld);
    Add(TOp::Save);
}
void TVLRCommandCanvas::Restore() {
    if (!fSaved.empty()) {
        fWorld = fSaved.back();
        fSaved.pop_back();
    }
    Add(TOp::Restore);
}
void TVLRCommandCanvas::Translate(float dx, float dy) {
    fWorld.translate(dx, dy);
    TCommand& c = Add(TOp::Translate);
    c.V[0] = dx;
    c.V[1] = dy;
}
void TVLRCommandCanvas::Scale(float sx, float sy) {
    fWorld.scale(sx, sy);
    TCommand& c = Add(TOp::Scale);
    c.V[0] = sx;
    c.V[1] = sy;
}
void TVLRCommandCanvas::Rotate(float degrees) {
    fWorld.rotate(degrees);
    Add(TOp::Rotate).V[0] = degrees;
}
void TVLRCommandCanvas::Concat(const QTransform& m) {
    fWorld = m * fWorld;
    fMatrices.push_back(m);
    Add(TOp::Concat).Side = uint32_t(fMatrices.size() - 1);
}
void TVLRCommandCanvas::SetMatrix(const QTransform& m) {
    fWorld = m * fBase;
    fMatrices.push_back(m);
    Add(TOp::SetMatrix).Side = uint32_t(fMatrices.size() - 1);
}
void TVLRCommandCanvas::ResetMatrix() {
    fWorld = fBase;
    Add(TOp::ResetMatrix);
}
QTransform TVLRCommandCanvas::TotalMatrix() const {
    return fWorld * fBase.inverted();
}
void TVLRCommandCanvas::ClipRect(const QRectF& r, bool antiAlias) {
    TCommand& c = Add(TOp::ClipRect);
    c.Flag = antiAlias;
    c.V[0] = r.x();
    c.V[1] = r.y();
    c.V[2] = r.width();
    c.V[3] = r.height();
}
void TVLRCommandCanvas::ClipPath(const QPainterPath& p, bool antiAlias) {
    fPaths.push_back(p);
    TCommand& c = Add(TOp::ClipPath);
    c.Flag = antiAlias;
    c.Side = uint32_t(fPaths.size() - 1);
}

void TVLRCommandCanvas::Clear(TAlphaColor color) {
    Add(TOp::Clear).V[0] = double(color);
    fReach = Anywhere();
}
void TVLRCommandCanvas::DrawLine(float x1, float y1, float x2, float y2, const TVLRPaint& paint) {
    Reach(QRectF(QPointF(x1, y1), QPointF(x2, y2)), paint, true);
    TCommand& c = Add(TOp::Line, paint);
    c.V[0] = x1;
    c.V[1] = y1;
    c.V[2] = x2;
    c.V[3] = y2;
}
void TVLRCommandCanvas::DrawPoints(TVLRPointMode mode, const std::vector<QPointF>& points,
                                   const TVLRPaint& paint) {
    if (!points.empty()) {
        QPointF low = points.front(), high = points.front();
        for (const QPointF& p : points) {
            low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
            high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
        }
        Reach(QRectF(low, high), paint, true);
    }
    fPoints.push_back(points);
    TCommand& c = Add(TOp::Points, paint);
    c.Flag = uint8_t(mode);
    c.Side = uint32_t(fPoints.size() - 1);
}
void TVLRCommandCanvas::DrawRect(const QRectF& r, const TVLRPaint& paint) {
    AddRect(TOp::Rect, r, paint);
}
void TVLRCommandCanvas::DrawRects(const std::vector<QRectF>& rects, const TVLRPaint& paint) {
    if (!rects.empty()) {
        QRectF box = rects.front().normalized();
        for (const QRectF& r : rects) {
            const QRectF n = r.normalized();
            box = QRectF(
                QPointF(std::min(box.left(), n.left()), std::min(box.top(), n.top())),
                QPointF(std::max(box.right(), n.right()), std::max(box.bottom(), n.bottom())));
        }
        Reach(box, paint, paint.Style() != psFill);
    }
    fRects.push_back(rects);
    Add(TOp::Rects, paint).Side = uint32_t(fRects.size() - 1);
}
void TVLRCommandCanvas::DrawRoundRect(const QRectF& r, float rx, float ry, const TVLRPaint& paint) {
    TCommand& c = AddRect(TOp::RoundRect, r, paint);
    c.V[4] = rx;
    c.V[5] = ry;
}
void TVLRCommandCanvas::DrawOval(const QRectF& r, const TVLRPaint& paint) {
    AddRect(TOp::Oval, r, paint);
}
void TVLRCommandCanvas::DrawCircle(float cx, float cy, float radius, const TVLRPaint& paint) {
    Reach(QRectF(cx - radius, cy - radius, 2 * radius, 2 * radius), paint, paint.Style() != psFill);
    TCommand& c = Add(TOp::Circle, paint);
    c.V[0] = cx;
    c.V[1] = cy;
    c.V[2] = radius;
}
void TVLRCommandCanvas::DrawArc(const QRectF& r, float startAngle, float sweepAngle, bool useCenter,
                                const TVLRPaint& paint) {
    TCommand& c = AddRect(TOp::Arc, r, paint);
    c.V[4] = startAngle;
    c.V[5] = sweepAngle;
    c.Flag = useCenter;
}
void TVLRCommandCanvas::DrawPath(const QPainterPath& path, const TVLRPaint& paint) {
    Reach(path.controlPointRect(), paint, paint.Style() != psFill);
    fPaths.push_back(path);
    Add(TOp::Path, paint).Side = uint32_t(fPaths.size() - 1);
}
void TVLRCommandCanvas::DrawText(const QString& text, float x, float y, const TVLRFont& font,
                                 const TVLRPaint& paint) {
    // The advance, and an em around it for what glyphs reach beyond their advances.
    const double em = std::abs(double(font.Size));
    const double advance = double(font.MeasureText(text)) * std::max(1.0, double(font.ScaleX));
    Reach(QRectF(QPointF(x - em, y - 2 * em), QPointF(x + advance + em, y + em)), paint,
          paint.Style() != psFill);
    fTexts.push_back(TText{text, font});
    TCommand& c = Add(TOp::Text, paint);
    c.Side = uint32_t(fTexts.size() - 1);
    c.V[0] = x;
    c.V[1] = y;
}
void TVLRCommandCanvas::DrawImageRect(const QImage& image, const QRectF& src, const QRectF& dst,
                                      const TVLRPaint& paint, const TVLRColorMatrix* matrix) {
    Reach(dst, paint, false);
    if (!KVTAxisAligned(fWorld)) fClipExact = false;
    fImages.push_back(
        TImage{image, src, dst, matrix ? std::optional<TVLRColorMatrix>(*matrix) : std::nullopt});
    Add(TOp::Image, paint).Side = uint32_t(fImages.size() - 1);
}

bool TVLRCommandCanvas::KeepsState(size_t aFrom, size_t aTo) const {
    int depth = 0;
    for (size_t i = aFrom; i < std::min(aTo, fCommands.size()); ++i) {
        switch (fCommands[i].Op) {
        case TOp::Save: ++depth; break;
        case TOp::Restore:
            if (--depth < 0) return false;
            break;
        case TOp::Translate:
        case TOp::Scale:
        case TOp::Rotate:
        case TOp::Concat:
        case TOp::SetMatrix:
        case TOp::ResetMatrix:
        case TOp::ClipRect:
        case TOp::ClipPath:
            if (depth == 0) return false;
            break;
        default: break;
        }
    }
    return depth == 0;
}

void TVLRCommandCanvas::Replay(TVLRCanvas& aTarget, size_t aFrom, size_t aTo,
                               bool aOwnPaths) const {
    aTo = std::min(aTo, fCommands.size());
    for (size_t i = aFrom; i < aTo; ++i) {
        const TCommand& c = fCommands[i];
        const double* v = c.V;
        // Only calls that draw were made with a paint.
        const auto paint = [&]() -> const TVLRPaint& { return fPaints[c.Paint]; };
        switch (c.Op) {
        case TOp::Save: aTarget.Save(); break;
        case TOp::Restore: aTarget.Restore(); break;
        case TOp::Translate: aTarget.Translate(float(v[0]), float(v[1])); break;
        case TOp::Scale: aTarget.Scale(float(v[0]), float(v[1])); break;
        case TOp::Rotate: aTarget.Rotate(float(v[0])); break;
        case TOp::Concat: aTarget.Concat(fMatrices[c.Side]); break;
        case TOp::SetMatrix: aTarget.SetMatrix(fMatrices[c.Side]); break;
        case TOp::ResetMatrix: aTarget.ResetMatrix(); break;
        case TOp::ClipRect: aTarget.ClipRect(RectOf(v), c.Flag != 0); break;
        case TOp::ClipPath:
            aTarget.ClipPath(aOwnPaths ? OwnCopy(fPaths[c.Side]) : fPaths[c.Side], c.Flag != 0);
            break;
        case TOp::Clear: aTarget.Clear(TAlphaColor(v[0])); break;
        case TOp::Line:
            aTarget.DrawLine(float(v[0]), float(v[1]), float(v[2]), float(v[3]), paint());
            break;
        case TOp::Points:
            aTarget.DrawPoints(TVLRPointMode(c.Flag), fPoints[c.Side], paint());
            break;
        case TOp::Rect: aTarget.DrawRect(RectOf(v), paint()); break;
        case TOp::Rects: aTarget.DrawRects(fRects[c.Side], paint()); break;
        case TOp::RoundRect:
            aTarget.DrawRoundRect(RectOf(v), float(v[4]), float(v[5]), paint());
            break;
        case TOp::Oval: aTarget.DrawOval(RectOf(v), paint()); break;
        case TOp::Circle: aTarget.DrawCircle(float(v[0]), float(v[1]), float(v[2]), paint()); break;
        case TOp::Arc:
            aTarget.DrawArc(RectOf(v), float(v[4]), float(v[5]), c.Flag != 0, paint());
            break;
        case TOp::Path:
            aTarget.DrawPath(aOwnPaths ? OwnCopy(fPaths[c.Side]) : fPaths[c.Side], paint());
            break;
        case TOp::Text: {
            const TText& t = fTexts[c.Side];
            aTarget.DrawText(t.Text, float(v[0]), float(v[1]), t.Font, paint());
            break;
        }
        case TOp::Image: {
            const TImage& m = fImages[c.Side];
            aTarget.DrawImageRect(m.Image, m.Source, m.Target, paint(),
                                  m.Matrix ? &*m.Matrix : nullptr);
            break;
        }
        }
    }
}

} // namespace kvt
