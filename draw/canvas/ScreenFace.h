#pragma once

// The screen face of the drawing context: a canvas (kC) and the pass's one paint (kP), in the
// forms the screen renderers are written in. Angles are degrees, clockwise positive on the
// y-down page; lengths and dashes are device pixels. The paint is passed to every operation and
// keeps its state between calls, as the renderers rely on.

#include "core/foundation/Types.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <array>
#include <vector>

namespace kvt {

enum TVLRPaintStyle : uint8_t { psFill, psStroke, psStrokeAndFill };
enum TVLRStrokeCap : uint8_t { scButt, scRound, scSquare };
enum TVLRStrokeJoin : uint8_t { sjMiter, sjRound, sjBevel };
enum TVLRFillRule : uint8_t { frWinding, frEvenOdd };
enum TVLRPointMode : uint8_t { pmPoints, pmLines, pmPolygon };

// The one paint of a screen pass. Starts as black fill, width 0 (a one-pixel hairline), butt
// caps, miter joins with limit 4, no dash, no anti-aliasing, winding fill.
class TVLRPaint {
public:
    TAlphaColor Color() const { return fColor; }
    void SetColor(TAlphaColor v) { fColor = v; }
    TVLRPaintStyle Style() const { return fStyle; }
    void SetStyle(TVLRPaintStyle v) { fStyle = v; }
    float StrokeWidth() const { return fStrokeWidth; }
    void SetStrokeWidth(float v) { fStrokeWidth = v; }
    TVLRStrokeCap StrokeCap() const { return fCap; }
    void SetStrokeCap(TVLRStrokeCap v) { fCap = v; }
    TVLRStrokeJoin StrokeJoin() const { return fJoin; }
    void SetStrokeJoin(TVLRStrokeJoin v) { fJoin = v; }
    float StrokeMiter() const { return fMiter; }
    void SetStrokeMiter(float v) { fMiter = v; }
    bool AntiAlias() const { return fAntiAlias; }
    void SetAntiAlias(bool v) { fAntiAlias = v; }
    TVLRFillRule FillRule() const { return fFillRule; }
    void SetFillRule(TVLRFillRule v) { fFillRule = v; }

    // Dash intervals in pixels (on, off, on, ...) and the phase into them; empty = solid.
    const std::vector<float>& Dash() const { return fDash; }
    float DashPhase() const { return fDashPhase; }
    void SetDash(std::vector<float> intervals, float phase = 0.0f) {
        fDash = std::move(intervals);
        fDashPhase = phase;
    }
    void ClearDash() {
        fDash.clear();
        fDashPhase = 0.0f;
    }

    // One-line text of the whole state, for recorded operations.
    QString Describe() const;

    bool operator==(const TVLRPaint&) const = default;

private:
    TAlphaColor fColor = 0xFF000000u;
    TVLRPaintStyle fStyle = psFill;
    float fStrokeWidth = 0.0f;
    TVLRStrokeCap fCap = scButt;
    TVLRStrokeJoin fJoin = sjMiter;
    float fMiter = 4.0f;
    bool fAntiAlias = false;
    TVLRFillRule fFillRule = frWinding;
    std::vector<float> fDash;
    float fDashPhase = 0.0f;
};

// A screen font: family, em size in pixels, weight, slant and horizontal scale.
struct TVLRFont {
    QString Family = QStringLiteral("Arial");
    float Size = 12.0f;
    bool Bold = false;
    bool Italic = false;
    float ScaleX = 1.0f;

    // Advance width of text in pixels, measured as the faces draw it.
    float MeasureText(const QString& text) const;
    // Ascent and descent (positive, below the baseline) of the face in pixels.
    float Ascent() const;
    float Descent() const;
    QString Describe() const;
};

// A 4 x 5 colour matrix in row order, applied to non-premultiplied RGBA in 0..1:
// R' = m[0]R + m[1]G + m[2]B + m[3]A + m[4], and so on for G', B', A'.
using TVLRColorMatrix = std::array<float, 20>;
TVLRColorMatrix IdentityColorMatrix();

// The screen canvas. Back ends: QPainter on any paint device, and a recorder.
class TVLRCanvas {
public:
    virtual ~TVLRCanvas() = default;

    // Transform and clip, saved and restored together (the paint is not saved).
    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void Translate(float dx, float dy) = 0;
    virtual void Scale(float sx, float sy) = 0;
    virtual void Rotate(float degrees) = 0;
    virtual void Concat(const QTransform& m) = 0;
    virtual void SetMatrix(const QTransform& m) = 0;
    virtual void ResetMatrix() = 0;
    virtual QTransform TotalMatrix() const = 0;
    virtual void ClipRect(const QRectF& r, bool antiAlias = false) = 0;
    virtual void ClipPath(const QPainterPath& p, bool antiAlias = false) = 0;

    virtual void Clear(TAlphaColor color) = 0;
    // DrawLine strokes whatever the paint's style.
    virtual void DrawLine(float x1, float y1, float x2, float y2, const TVLRPaint& paint) = 0;
    virtual void DrawPoints(TVLRPointMode mode, const std::vector<QPointF>& points,
                            const TVLRPaint& paint) = 0;
    // Rectangles are sorted first (left <= right, top <= bottom).
    virtual void DrawRect(const QRectF& r, const TVLRPaint& paint) = 0;
    // Rectangles of one paint that touch, like the modules of a code. A back end may join the
    // touching ones of a row and fill them all as one shape (one operation, no seams between
    // neighbours); this one draws each.
    virtual void DrawRects(const std::vector<QRectF>& rects, const TVLRPaint& paint) {
        for (const QRectF& r : rects)
            DrawRect(r, paint);
    }
    // Radii larger than the rectangle are scaled down together; rx or ry <= 0 is a plain rect.
    virtual void DrawRoundRect(const QRectF& r, float rx, float ry, const TVLRPaint& paint) = 0;
    virtual void DrawOval(const QRectF& r, const TVLRPaint& paint) = 0;
    virtual void DrawCircle(float cx, float cy, float radius, const TVLRPaint& paint) = 0;
    // An arc of the oval in r; |sweep| >= 360 is the full oval; useCenter draws a pie.
    virtual void DrawArc(const QRectF& r, float startAngle, float sweepAngle, bool useCenter,
                         const TVLRPaint& paint) = 0;
    // The path's fill rule is the paint's.
    virtual void DrawPath(const QPainterPath& path, const TVLRPaint& paint) = 0;
    // Text with its baseline starting at (x, y), in the paint's colour and style.
    virtual void DrawText(const QString& text, float x, float y, const TVLRFont& font,
                          const TVLRPaint& paint) = 0;
    // The src part of image into dst, optionally through a colour matrix.
    virtual void DrawImageRect(const QImage& image, const QRectF& src, const QRectF& dst,
                               const TVLRPaint& paint, const TVLRColorMatrix* matrix = nullptr) = 0;
};

} // namespace kvt
