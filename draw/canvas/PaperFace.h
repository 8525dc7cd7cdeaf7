#pragma once

// The paper face of the drawing context: graphics (aG) with its one pen (aP) and brush (aB),
// and a text canvas (aC) with a font and a world transform (xM). Lengths are device pixels;
// angles are degrees, clockwise positive on the y-down page. Pen dashes count in pen widths.

#include "core/foundation/Types.h"
#include "draw/canvas/ScreenFace.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <vector>

namespace kvt {

// A text world transform: x' = eM11 x + eM21 y + eDx, y' = eM12 x + eM22 y + eDy.
struct TKVTXForm {
    float eM11 = 1.0f;
    float eM12 = 0.0f;
    float eM21 = 0.0f;
    float eM22 = 1.0f;
    float eDx = 0.0f;
    float eDy = 0.0f;

    QTransform ToTransform() const { return QTransform(eM11, eM12, eM21, eM22, eDx, eDy); }
    bool IsIdentity() const {
        return eM11 == 1.0f && eM12 == 0.0f && eM21 == 0.0f && eM22 == 1.0f && eDx == 0.0f &&
               eDy == 0.0f;
    }
    bool operator==(const TKVTXForm&) const = default;
};

enum TVLRDashStyle : uint8_t { gdsSolid, gdsDash, gdsDot, gdsDashDot, gdsDashDotDot, gdsCustom };
enum TVLRLineCap : uint8_t { lcFlat, lcSquare, lcRound, lcTriangle };
enum TVLRLineJoin : uint8_t { ljMiter, ljBevel, ljRound };
enum TVLRPenAlignment : uint8_t { paCenter, paInset };

// The one pen of a print pass. Starts black, width 1, solid, flat caps, miter joins with
// limit 10, centred.
class TVLRPen {
public:
    uint32_t Color() const { return fColor; }
    void SetColor(uint32_t v) { fColor = v; }
    float Width() const { return fWidth; }
    void SetWidth(float v) { fWidth = v; }
    TVLRDashStyle DashStyle() const { return fDashStyle; }
    void SetDashStyle(TVLRDashStyle v) { fDashStyle = v; }
    // Custom dash lengths in pen widths (on, off, ...); setting them selects gdsCustom.
    const std::vector<float>& DashPattern() const { return fDashPattern; }
    void SetDashPattern(std::vector<float> v) {
        fDashPattern = std::move(v);
        fDashStyle = gdsCustom;
    }
    float DashOffset() const { return fDashOffset; }
    void SetDashOffset(float v) { fDashOffset = v; }
    TVLRLineCap StartCap() const { return fStartCap; }
    void SetStartCap(TVLRLineCap v) { fStartCap = v; }
    TVLRLineCap EndCap() const { return fEndCap; }
    void SetEndCap(TVLRLineCap v) { fEndCap = v; }
    TVLRLineJoin LineJoin() const { return fJoin; }
    void SetLineJoin(TVLRLineJoin v) { fJoin = v; }
    float MiterLimit() const { return fMiter; }
    void SetMiterLimit(float v) { fMiter = v; }
    TVLRPenAlignment Alignment() const { return fAlignment; }
    void SetAlignment(TVLRPenAlignment v) { fAlignment = v; }

    // The dash in pen widths that the style stands for; empty when solid.
    std::vector<float> EffectiveDash() const;
    QString Describe() const;

private:
    uint32_t fColor = 0xFF000000u;
    float fWidth = 1.0f;
    TVLRDashStyle fDashStyle = gdsSolid;
    std::vector<float> fDashPattern;
    float fDashOffset = 0.0f;
    TVLRLineCap fStartCap = lcFlat;
    TVLRLineCap fEndCap = lcFlat;
    TVLRLineJoin fJoin = ljMiter;
    float fMiter = 10.0f;
    TVLRPenAlignment fAlignment = paCenter;
};

// The one solid brush of a print pass.
class TVLRBrush {
public:
    uint32_t Color() const { return fColor; }
    void SetColor(uint32_t v) { fColor = v; }
    QString Describe() const;

private:
    uint32_t fColor = 0xFF000000u;
};

// The paper graphics. Back ends: QPainter on any paint device, and a recorder.
class TVLRGraphics {
public:
    virtual ~TVLRGraphics() = default;

    // Transform and clip; Save returns a state to hand back to Restore.
    virtual int Save() = 0;
    virtual void Restore(int state) = 0;
    virtual void TranslateTransform(float dx, float dy) = 0;
    virtual void ScaleTransform(float sx, float sy) = 0;
    virtual void RotateTransform(float degrees) = 0;
    virtual void SetTransform(const QTransform& m) = 0;
    virtual void ResetTransform() = 0;
    virtual QTransform Transform() const = 0;
    virtual void SetClip(const QRectF& r) = 0;
    virtual void SetClip(const QPainterPath& p) = 0;
    virtual void ResetClip() = 0;
    // Anti-aliasing of the following operations.
    virtual void SetSmoothing(bool antiAlias) = 0;
    virtual bool Smoothing() const = 0;

    virtual void DrawLine(const TVLRPen& pen, float x1, float y1, float x2, float y2) = 0;
    virtual void DrawLines(const TVLRPen& pen, const std::vector<QPointF>& points) = 0;
    virtual void DrawRectangle(const TVLRPen& pen, const QRectF& r) = 0;
    virtual void FillRectangle(const TVLRBrush& brush, const QRectF& r) = 0;
    // Touching rectangles of one brush, like the modules of a code: as DrawRects of the screen.
    virtual void FillRectangles(const TVLRBrush& brush, const std::vector<QRectF>& rects) {
        for (const QRectF& r : rects)
            FillRectangle(brush, r);
    }
    virtual void DrawEllipse(const TVLRPen& pen, const QRectF& r) = 0;
    virtual void FillEllipse(const TVLRBrush& brush, const QRectF& r) = 0;
    virtual void DrawArc(const TVLRPen& pen, const QRectF& r, float startAngle,
                         float sweepAngle) = 0;
    virtual void DrawPie(const TVLRPen& pen, const QRectF& r, float startAngle,
                         float sweepAngle) = 0;
    virtual void FillPie(const TVLRBrush& brush, const QRectF& r, float startAngle,
                         float sweepAngle) = 0;
    virtual void DrawPolygon(const TVLRPen& pen, const std::vector<QPointF>& points) = 0;
    // Polygons and paths fill by even-odd unless winding is asked for (the path's fill rule).
    virtual void FillPolygon(const TVLRBrush& brush, const std::vector<QPointF>& points,
                             bool winding = false) = 0;
    virtual void DrawBeziers(const TVLRPen& pen, const std::vector<QPointF>& points) = 0;
    virtual void DrawPath(const TVLRPen& pen, const QPainterPath& path) = 0;
    virtual void FillPath(const TVLRBrush& brush, const QPainterPath& path) = 0;
    virtual void DrawImage(const QImage& image, const QRectF& dst, const QRectF& src,
                           const TVLRColorMatrix* matrix = nullptr) = 0;
};

// A font of the paper text canvas. Height < 0: the em height is -Height pixels; Height > 0:
// the cell (ascent + descent) is Height pixels. Escapement in tenths of a degree,
// counter-clockwise. Text takes its colour from the font.
struct TVLRGdiFont {
    QString Name = QStringLiteral("Arial");
    int32_t Height = -12;
    int32_t Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int32_t Escapement = 0;
    TAlphaColor Color = 0xFF000000u;

    bool Bold() const { return Weight >= 600; }
    // The em height in pixels this font asks for.
    double EmHeight() const;
    QString Describe() const;
};

// The paper text canvas. Back ends: QPainter on any paint device, and a recorder.
class TVLRTextCanvas {
public:
    virtual ~TVLRTextCanvas() = default;

    TVLRGdiFont Font;

    // The world transform of the text output (xM of the context).
    virtual void SetWorldTransform(const TKVTXForm& m) = 0;
    virtual TKVTXForm WorldTransform() const = 0;
    // Text whose cell's top left corner is (x, y); the baseline is y + ascent.
    virtual void TextOut(float x, float y, const QString& text) = 0;

    // Extents in pixels with the current font, rounded half to even.
    int32_t TextWidth(const QString& text) const;
    int32_t TextHeight(const QString& text) const;
    QSize TextExtent(const QString& text) const;
};

} // namespace kvt
