#pragma once

// The QPainter back ends of the two faces, on any paint device (QImage, QPdfWriter, QPrinter,
// the XPS device). The painter is the caller's; the faces never begin or end it.

#include "draw/canvas/PaperFace.h"
#include "draw/canvas/ScreenFace.h"

#include <QPainter>
#include <optional>
#include <vector>

namespace kvt {

// The image through a colour matrix, per pixel on straight (not premultiplied) ARGB, each
// channel saturating at 0 and 255.
QImage KVTApplyColorMatrix(const QImage& image, const TVLRColorMatrix& m);

class TVLRPainterCanvas : public TVLRCanvas {
public:
    explicit TVLRPainterCanvas(QPainter* painter);

    void Save() override;
    void Restore() override;
    void Translate(float dx, float dy) override;
    void Scale(float sx, float sy) override;
    void Rotate(float degrees) override;
    void Concat(const QTransform& m) override;
    void SetMatrix(const QTransform& m) override;
    void ResetMatrix() override;
    QTransform TotalMatrix() const override;
    void ClipRect(const QRectF& r, bool antiAlias = false) override;
    void ClipPath(const QPainterPath& p, bool antiAlias = false) override;

    void Clear(TAlphaColor color) override;
    void DrawLine(float x1, float y1, float x2, float y2, const TVLRPaint& paint) override;
    void DrawPoints(TVLRPointMode mode, const std::vector<QPointF>& points,
                    const TVLRPaint& paint) override;
    void DrawRect(const QRectF& r, const TVLRPaint& paint) override;
    void DrawRects(const std::vector<QRectF>& rects, const TVLRPaint& paint) override;
    void DrawRoundRect(const QRectF& r, float rx, float ry, const TVLRPaint& paint) override;
    void DrawOval(const QRectF& r, const TVLRPaint& paint) override;
    void DrawCircle(float cx, float cy, float radius, const TVLRPaint& paint) override;
    void DrawArc(const QRectF& r, float startAngle, float sweepAngle, bool useCenter,
                 const TVLRPaint& paint) override;
    void DrawPath(const QPainterPath& path, const TVLRPaint& paint) override;
    void DrawText(const QString& text, float x, float y, const TVLRFont& font,
                  const TVLRPaint& paint) override;
    void DrawImageRect(const QImage& image, const QRectF& src, const QRectF& dst,
                       const TVLRPaint& paint, const TVLRColorMatrix* matrix = nullptr) override;

private:
    // Sets the painter's pen and brush for the paint drawn as stroke, fill or both.
    void Apply(const TVLRPaint& paint, TVLRPaintStyle style);
    void Shape(const QPainterPath& path, const TVLRPaint& paint);
    static QPen StrokePen(const TVLRPaint& paint);
    // Whether the rectangle's edges lie on pixel edges of a raster device.
    bool OnPixelEdges(const QRectF& r) const;
    // A smooth fill of a large rectangle on a raster without turns: the whole pixels inside
    // filled without smoothing, the edge strips smooth. False when it does not apply.
    bool FillLargeRect(const QRectF& r);
    // Before the clip changes: the painter's own save for the innermost kept state.
    void SaveForClip();

    // A kept state: what the face's drawing calls change on the painter. The painter's own
    // save (which copies the whole engine state, and after whose restore the engine prepares
    // its pen and brush anew) is made only once the clip changes under it.
    struct TKept {
        QTransform World;
        QPen Pen;
        QBrush Brush;
        QPainter::RenderHints Hints;
        bool PainterSaved = false;
    };
    QPainter* fPainter;
    QTransform fBase;
    std::vector<TKept> fKept;
    // The last stroking pen made from a paint, with what it was made from: items drawn with
    // one paint set the same pen without building it again (a width of -1 matches none).
    struct TPenKey {
        uint32_t Color = 0;
        float Width = -1, Miter = 0, Phase = 0;
        TVLRStrokeCap Cap = scButt;
        TVLRStrokeJoin Join = sjMiter;
        std::vector<float> Dash;
        bool Holds(const TVLRPaint& paint) const;
    };
    TPenKey fPenKey;
    QPen fPen;
    // The same for the last fill's brush.
    uint32_t fBrushColor = 0;
    bool fBrushKnown = false;
    QBrush fBrush;
};

class TVLRPainterGraphics : public TVLRGraphics {
public:
    explicit TVLRPainterGraphics(QPainter* painter);

    int Save() override;
    void Restore(int state) override;
    void TranslateTransform(float dx, float dy) override;
    void ScaleTransform(float sx, float sy) override;
    void RotateTransform(float degrees) override;
    void SetTransform(const QTransform& m) override;
    void ResetTransform() override;
    QTransform Transform() const override;
    void SetClip(const QRectF& r) override;
    void SetClip(const QPainterPath& p) override;
    void ResetClip() override;
    void SetSmoothing(bool antiAlias) override;
    bool Smoothing() const override;

    void DrawLine(const TVLRPen& pen, float x1, float y1, float x2, float y2) override;
    void DrawLines(const TVLRPen& pen, const std::vector<QPointF>& points) override;
    void DrawRectangle(const TVLRPen& pen, const QRectF& r) override;
    void FillRectangle(const TVLRBrush& brush, const QRectF& r) override;
    void FillRectangles(const TVLRBrush& brush, const std::vector<QRectF>& rects) override;
    void DrawEllipse(const TVLRPen& pen, const QRectF& r) override;
    void FillEllipse(const TVLRBrush& brush, const QRectF& r) override;
    void DrawArc(const TVLRPen& pen, const QRectF& r, float startAngle, float sweepAngle) override;
    void DrawPie(const TVLRPen& pen, const QRectF& r, float startAngle, float sweepAngle) override;
    void FillPie(const TVLRBrush& brush, const QRectF& r, float startAngle,
                 float sweepAngle) override;
    void DrawPolygon(const TVLRPen& pen, const std::vector<QPointF>& points) override;
    void FillPolygon(const TVLRBrush& brush, const std::vector<QPointF>& points,
                     bool winding = false) override;
    void DrawBeziers(const TVLRPen& pen, const std::vector<QPointF>& points) override;
    void DrawPath(const TVLRPen& pen, const QPainterPath& path) override;
    void FillPath(const TVLRBrush& brush, const QPainterPath& path) override;
    void DrawImage(const QImage& image, const QRectF& dst, const QRectF& src,
                   const TVLRColorMatrix* matrix = nullptr) override;

private:
    struct TState {
        QTransform transform;
        std::optional<QPainterPath> clip;
        bool smoothing;
    };
    void Begin();
    void End();
    // Strokes path; closed figures of an inset pen are stroked inside their outline.
    void Stroke(const TVLRPen& pen, const QPainterPath& path, bool closed);
    void Fill(const TVLRBrush& brush, const QPainterPath& path);

    QPainter* fPainter;
    QTransform fBase;
    TState fState;
    std::vector<TState> fSaved;
};

class TVLRPainterTextCanvas : public TVLRTextCanvas {
public:
    explicit TVLRPainterTextCanvas(QPainter* painter);

    void SetWorldTransform(const TKVTXForm& m) override;
    TKVTXForm WorldTransform() const override;
    void TextOut(float x, float y, const QString& text) override;

private:
    QPainter* fPainter;
    QTransform fBase;
    TKVTXForm fWorld;
};

} // namespace kvt
