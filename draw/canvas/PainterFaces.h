#pragma once

// The QPainter back ends of the two faces, on any paint device (QImage, QPdfWriter, QPrinter,
// the XPS device). The painter is the caller's; the faces never begin or end it.

#include "draw/canvas/PaperFace.h"
#include "draw/canvas/ScreenFace.h"

#include <QPainter>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kvt {

class TVLRFontFace;

// Whether the transform keeps the page's axes on the device's. Qt fills what is turned
// otherwise (rectangles, pictures) by a shortcut whose edges depend on how far the clip reaches.
bool KVTAxisAligned(const QTransform& m);

// The image through a colour matrix, per pixel on straight (not premultiplied) ARGB, each
// channel saturating at 0 and 255.
QImage KVTApplyColorMatrix(const QImage& image, const TVLRColorMatrix& m);

class TVLRPainterCanvas : public TVLRCanvas {
public:
    explicit TVLRPainterCanvas(QPainter* painter);

    QPainter* Painter() const { return fPainter; }
    // The painter's transform when the canvas was made, where TotalMatrix starts.
    const QTransform& Base() const { return fBase; }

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
    // Qt draws a wide line with flat or square ends by a shortcut that first cuts the line at
    // the clip, so that its edges shift with the clip; such lines are filled as their outline,
    // which has the same pixels under any clip, and a picture drawn in bands is the picture
    // drawn whole.
    void Line(const QPointF& a, const QPointF& b, const TVLRPaint& paint);
    bool WideCutLine(const TVLRPaint& paint) const;
    // A text from pictures of its glyphs kept on this thread, stroked with aPen (canvas units);
    // false when it is not drawn so.
    bool DrawGlyphPictures(const TVLRFontFace& face,
                           const std::shared_ptr<const TVLRFontFace>& keep, const QString& text,
                           const TVLRFont& font, const TVLRPaint& paint, double aPen);
    void StrokeOutline(const QPainterPath& path);
    // A stroke that Qt would draw by filling its outline, drawn from the outline kept on this
    // thread for the same points, pen and flattening of curves; false when it is not drawn so.
    bool KeptStroke(const QPainterPath& path, const TVLRPaint& paint);
    // The same for the outline of an oval, the way Qt strokes one.
    bool KeptOval(const QRectF& r, const TVLRPaint& paint);
    // The same for the outline of a rectangle, the way Qt strokes one.
    bool KeptStroke(const QRectF& r, const TVLRPaint& paint);
    // The paint is stroked by filling its outline: a solid pen wider than a device pixel,
    // under a transform that only moves and scales, on pixels.
    bool WideStroke(const TVLRPaint& paint) const;
    // Fills the outline of the painter's pen round the points of this thread's probe key,
    // stroking aPath once for them, its curves followed as closely as Qt's engine follows them.
    void FillKeptOutline(const std::function<QPainterPath()>& aPath);
    // Makes the saves still owed to the painter before its transform or clip changes.
    void Settle();

    QPainter* fPainter;
    QTransform fBase;
    // Saves not made on the painter yet, each with the render hints it keeps: until the
    // transform or the clip changes, a restore has only the hints to put back, for every
    // drawing call sets the pen, brush and font it draws with. An item that only draws costs
    // no copy of the painter's state.
    std::vector<QPainter::RenderHints> fOwed;
    // The last solid pen and brush made, kept while the paint asks for the same: the painter
    // then sees the very pen it has and looks no further.
    QPen fPen;
    TAlphaColor fPenColour = 0;
    float fPenWidth = -1, fPenMiter = 0;
    TVLRStrokeCap fPenCap = scButt;
    TVLRStrokeJoin fPenJoin = sjMiter;
    QBrush fBrush;
};

// The bytes of this thread's glyph pictures, for tests and benchmarks.
qsizetype KVTGlyphPictureBytes();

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
