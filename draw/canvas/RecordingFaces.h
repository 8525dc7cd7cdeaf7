#pragma once

// The recording back ends of the two faces: one operation per call, with its numbers, the
// whole paint, pen, brush or font state and the transform, kept in order in a log that tests
// compare with tables of expected operations. Text extents are measured as the painter back
// ends draw.

#include "draw/canvas/PaperFace.h"
#include "draw/canvas/ScreenFace.h"

#include <QString>
#include <QStringList>
#include <QTransform>
#include <vector>

namespace kvt {

struct TVLROp {
    QString Name;
    std::vector<double> Args;
    QString Text;      // the text of a text operation, else empty
    QString State;     // paint, pen, brush or font, as "key=value" words
    QTransform Matrix; // the face's transform when the operation was made

    // "Name a1 a2 ... "text" key=value ... m=m11,m12,m21,m22,dx,dy" on one line.
    QString Line() const;
};

// The operations of a pass; both faces of a context may share one log.
class TVLROpLog {
public:
    std::vector<TVLROp> Ops;

    void Add(TVLROp op) { Ops.push_back(std::move(op)); }
    void Clear() { Ops.clear(); }
    // The lines of the operations named name (all when empty).
    QStringList Lines(const QString& name = {}) const;
};

// Formats a number the way recorded lines do: up to four decimals, no trailing zeros.
QString KVTOpNumber(double v);

class TVLRRecordingCanvas : public TVLRCanvas {
public:
    // Records into log, or into a log of its own when none is given.
    explicit TVLRRecordingCanvas(TVLROpLog* log = nullptr);

    TVLROpLog& Log() { return *fLog; }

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
    void Add(const QString& name, std::vector<double> args, const QString& state,
             const QString& text = {});

    TVLROpLog fOwn;
    TVLROpLog* fLog;
    QTransform fMatrix;
    std::vector<QTransform> fSaved;
};

class TVLRRecordingGraphics : public TVLRGraphics {
public:
    explicit TVLRRecordingGraphics(TVLROpLog* log = nullptr);

    TVLROpLog& Log() { return *fLog; }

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
    void Add(const QString& name, std::vector<double> args, const QString& state);

    TVLROpLog fOwn;
    TVLROpLog* fLog;
    QTransform fMatrix;
    bool fSmoothing = false;
    std::vector<QTransform> fSaved;
};

class TVLRRecordingTextCanvas : public TVLRTextCanvas {
public:
    explicit TVLRRecordingTextCanvas(TVLROpLog* log = nullptr);

    TVLROpLog& Log() { return *fLog; }

    void SetWorldTransform(const TKVTXForm& m) override;
    TKVTXForm WorldTransform() const override;
    void TextOut(float x, float y, const QString& text) override;

private:
    TVLROpLog fOwn;
    TVLROpLog* fLog;
    TKVTXForm fWorld;
};

} // namespace kvt
