#pragma once

// A screen canvas that keeps the calls made on it to make them again on other canvases. The
// editor records its items once and replays them on the bands of its picture on several
// threads (Bands.h): the items' own code runs once, on the thread that owns the document, and
// only painters run in parallel.

#include "draw/canvas/ScreenFace.h"

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <vector>

namespace kvt {

class TVLRCommandCanvas : public TVLRCanvas {
public:
    // Forgets what was recorded (keeping the memory for the next recording). The transform the
    // canvas reports starts at aWorld on a painter canvas whose starting transform was aBase,
    // and follows every call as a painter's would: TotalMatrix answers what the painter canvas
    // would answer at the same point.
    // aDevice maps the painter's world to device pixels (QPainter's view and pixel ratio).
    void Reset(const QTransform& aWorld = {}, const QTransform& aBase = {},
               const QTransform& aDevice = {});
    // The number of calls kept.
    size_t Size() const { return fCommands.size(); }
    // False once a call was kept whose pixels depend on how far the clip reaches: a picture
    // drawn turned, which Qt cuts at the clip before filling it. Such a record is replayed
    // whole.
    bool ClipExact() const { return fClipExact; }
    // The device pixels the drawing calls kept since the last call may reach, from their own
    // geometry, pens and fonts; Anywhere() after a call without bounds (Clear).
    QRectF TakeReach();
    static QRectF Anywhere();
    // Makes calls [aFrom, aTo) again on aTarget. Painters keep what they derive from a path in
    // the path's shared data, so replays running at once on several threads ask for their own
    // copies of the paths (aOwnPaths).
    void Replay(TVLRCanvas& aTarget, size_t aFrom, size_t aTo, bool aOwnPaths = false) const;
    // Whether calls [aFrom, aTo) leave the transform and the clip as they found them: they only
    // draw, or change them between a save and its restore.
    bool KeepsState(size_t aFrom, size_t aTo) const;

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
    enum class TOp : uint8_t {
        Save,
        Restore,
        Translate,
        Scale,
        Rotate,
        Concat,
        SetMatrix,
        ResetMatrix,
        ClipRect,
        ClipPath,
        Clear,
        Line,
        Points,
        Rect,
        Rects,
        RoundRect,
        Oval,
        Circle,
        Arc,
        Path,
        Text,
        Image,
    };
    // One call: its numbers, a flag (anti-aliasing, the pie's centre, the point mode), the
    // paint it was made with and the index of what it keeps on the side (a matrix, path,
    // point or rectangle list, text or image).
    struct TCommand {
        TOp Op;
        uint8_t Flag = 0;
        uint32_t Paint = 0;
        uint32_t Side = 0;
        double V[6] = {};
    };
    struct TText {
        QString Text;
        TVLRFont Font;
    };
    struct TImage {
        QImage Image;
        QRectF Source;
        QRectF Target;
        std::optional<TVLRColorMatrix> Matrix;
    };

    TCommand& Add(TOp aOp);
    TCommand& Add(TOp aOp, const TVLRPaint& aPaint);
    TCommand& AddRect(TOp aOp, const QRectF& aRect, const TVLRPaint& aPaint);
    // Adds to the reach a shape's bounds in world units, stroked with aPaint's pen when aStroked.
    void Reach(const QRectF& aBounds, const TVLRPaint& aPaint, bool aStroked);

    std::vector<TCommand> fCommands;
    // Consecutive calls with the same paint share one entry.
    std::vector<TVLRPaint> fPaints;
    std::vector<QTransform> fMatrices;
    std::vector<QPainterPath> fPaths;
    std::vector<std::vector<QPointF>> fPoints;
    std::vector<std::vector<QRectF>> fRects;
    std::vector<TText> fTexts;
    std::vector<TImage> fImages;
    QTransform fBase;
    QTransform fWorld;
    QTransform fDevice;
    bool fClipExact = true;
    QRectF fReach;
    std::vector<QTransform> fSaved;
};

} // namespace kvt
