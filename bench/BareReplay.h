#pragma once

// The baseline the drawing benchmarks compare with: the primitives of one pass, captured as the
// items made them, replayed with QPainter alone (same shapes, pens, brushes and matrices, no
// item logic and no face in between). Captions take the screen face's glyph road, the way the
// editor draws letters: each glyph drawn once into a picture kept for the next.

#include "draw/canvas/Draw.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/RecordingFaces.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <functional>
#include <vector>

namespace kvt::bench {

struct TPrimitive {
    char Kind; // L line, R rect, Q rounded rect, O oval, A arc, P path, T text
    QRectF Rect;
    std::vector<double> Args;
    QString Text;
    QPainterPath Path;
    TVLRPaint Paint;
    TVLRFont Font;
    QTransform Matrix;
};

class TPrimitiveCapture : public TVLRRecordingCanvas {
public:
    std::vector<TPrimitive> Prims;

    void DrawLine(float x1, float y1, float x2, float y2, const TVLRPaint& p) override {
        Add('L', {}, {x1, y1, x2, y2}, p);
    }
    void DrawRect(const QRectF& r, const TVLRPaint& p) override { Add('R', r, {}, p); }
    void DrawRoundRect(const QRectF& r, float rx, float ry, const TVLRPaint& p) override {
        Add('Q', r, {rx, ry}, p);
    }
    void DrawOval(const QRectF& r, const TVLRPaint& p) override { Add('O', r, {}, p); }
    void DrawArc(const QRectF& r, float s, float w, bool, const TVLRPaint& p) override {
        Add('A', r, {s, w}, p);
    }
    void DrawPath(const QPainterPath& path, const TVLRPaint& p) override {
        Add('P', {}, {}, p, path);
    }
    void DrawText(const QString& t, float x, float y, const TVLRFont& f,
                  const TVLRPaint& p) override {
        Add('T', {}, {x, y}, p, {}, t, f);
    }

private:
    void Add(char k, const QRectF& r, std::vector<double> a, const TVLRPaint& p,
             const QPainterPath& path = {}, const QString& t = {}, const TVLRFont& f = {}) {
        Prims.push_back({k, r, std::move(a), t, path, p, f, TotalMatrix()});
    }
};

// The primitives of one pass: aPrepare sets the renderer state up, aPass draws into it.
inline std::vector<TPrimitive> CapturePrimitives(const std::function<void(TVLRDraw&)>& aPrepare,
                                                 const std::function<void(TVLRDraw&)>& aPass) {
    TPrimitiveCapture capture;
    TVLRPaint paint;
    TVLRDraw draw;
    aPrepare(draw);
    draw.kC = &capture;
    draw.kP = &paint;
    aPass(draw);
    return std::move(capture.Prims);
}

// The pen a replay strokes a paint with. aPenDetails: caps and dashes as the paint gives them;
// without, flat solid pens (the diagram baseline, whose connector dashes the face draws in its
// own units). aJoins: the paint's joins and miter limit as the screen face sets them; without,
// Qt's default bevel joins.
inline QPen ReplayPen(const TVLRPaint& paint, bool aPenDetails, bool aJoins) {
    QPen pen(QColor::fromRgba(paint.Color()));
    pen.setWidthF(paint.StrokeWidth());
    pen.setCapStyle(aPenDetails && paint.StrokeCap() == scRound ? Qt::RoundCap : Qt::FlatCap);
    if (aJoins) {
        pen.setJoinStyle(paint.StrokeJoin() == sjRound   ? Qt::RoundJoin
                         : paint.StrokeJoin() == sjBevel ? Qt::BevelJoin
                                                         : Qt::SvgMiterJoin);
        pen.setMiterLimit(paint.StrokeMiter() / 2.0);
    }
    if (aPenDetails && !paint.Dash().empty() && paint.StrokeWidth() > 0) {
        QList<qreal> dash;
        for (float d : paint.Dash())
            dash << d / paint.StrokeWidth();
        pen.setDashPattern(dash);
        pen.setDashOffset(paint.DashPhase() / paint.StrokeWidth());
    }
    return pen;
}

// aMatrices: each primitive under the matrix it was captured under (a pass that zooms and
// scrolls its canvas); without, only captions are.
inline void ReplayPrimitives(QPainter& p, const std::vector<TPrimitive>& aPrims,
                             bool aPenDetails = true, bool aMatrices = false, bool aJoins = false) {
    for (const TPrimitive& prim : aPrims) {
        if (aMatrices) p.setTransform(prim.Matrix);
        const TVLRPaint& paint = prim.Paint;
        p.setRenderHint(QPainter::Antialiasing, paint.AntiAlias());
        if (paint.Style() == psFill) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(paint.Color()));
        } else {
            p.setPen(ReplayPen(paint, aPenDetails, aJoins));
            p.setBrush(paint.Style() == psStrokeAndFill ? QBrush(QColor::fromRgba(paint.Color()))
                                                        : QBrush());
        }
        const auto& a = prim.Args;
        switch (prim.Kind) {
        case 'L': p.drawLine(QPointF(a[0], a[1]), QPointF(a[2], a[3])); break;
        case 'R': p.drawRect(prim.Rect); break;
        case 'Q': p.drawRoundedRect(prim.Rect, a[0], a[1]); break;
        case 'O': p.drawEllipse(prim.Rect); break;
        case 'A': p.drawArc(prim.Rect, int(-a[0] * 16), int(-a[1] * 16)); break;
        case 'P': p.drawPath(prim.Path); break;
        default: {
            // Captions as the screen face draws them, on the same glyph road: each glyph drawn
            // once, filled and outlined with the face's pen, and its picture laid where it goes.
            p.save();
            if (!aMatrices) p.setTransform(prim.Matrix, true);
            TVLRPainterCanvas face(&p);
            face.DrawText(prim.Text, float(a[0]), float(a[1]), prim.Font, paint);
            p.restore();
        }
        }
    }
}

} // namespace kvt::bench
