#pragma once

// The baseline the drawing benchmarks compare with: the primitives of one pass, captured as the
// items made them, replayed with QPainter alone (same shapes, pens, brushes and matrices, no
// item logic and no face in between).

#include "draw/canvas/Draw.h"
#include "draw/canvas/RecordingFaces.h"

#include <QFont>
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

// aPenDetails: caps and dashes as the paint gives them; without, flat solid pens (the diagram
// baseline, whose connector dashes the face draws in its own units). aMatrices: each primitive
// under the matrix it was captured under (a pass that zooms and scrolls its canvas); without,
// only captions are. aJoins: the paint's joins and miter limit as the screen face sets them;
// without, Qt's default bevel joins.
inline void ReplayPrimitives(QPainter& p, const std::vector<TPrimitive>& aPrims,
                             bool aPenDetails = true, bool aMatrices = false, bool aJoins = false) {
    for (const TPrimitive& prim : aPrims) {
        if (aMatrices) p.setTransform(prim.Matrix);
        const TVLRPaint& paint = prim.Paint;
        const QColor c = QColor::fromRgba(paint.Color());
        p.setRenderHint(QPainter::Antialiasing, paint.AntiAlias());
        if (paint.Style() == psFill) {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
        } else {
            QPen pen(c);
            pen.setWidthF(paint.StrokeWidth());
            pen.setCapStyle(aPenDetails && paint.StrokeCap() == scRound ? Qt::RoundCap
                                                                        : Qt::FlatCap);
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
            p.setPen(pen);
            p.setBrush(paint.Style() == psStrokeAndFill ? QBrush(c) : QBrush());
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
            // Captions are stroked and filled outlines, as the face draws them.
            p.save();
            if (!aMatrices) p.setTransform(prim.Matrix, true);
            QFont font(prim.Font.Family);
            font.setPixelSize(std::max(1, int(prim.Font.Size)));
            QPainterPath text;
            text.addText(QPointF(a[0], a[1]), font, prim.Text);
            p.drawPath(text);
            p.restore();
        }
        }
    }
}

} // namespace kvt::bench
