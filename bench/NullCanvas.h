#pragma once

// The floor of the recording benchmarks: a screen canvas that follows the transform as the
// recording canvas does (items may ask for it) and keeps nothing, so a pass through it costs
// the items' own work alone.

#include "draw/canvas/ScreenFace.h"

#include <QTransform>
#include <vector>

namespace kvt::bench {

class TNullCanvas : public TVLRCanvas {
public:
    void Save() override { fSaved.push_back(fMatrix); }
    void Restore() override {
        if (!fSaved.empty()) {
            fMatrix = fSaved.back();
            fSaved.pop_back();
        }
    }
    void Translate(float dx, float dy) override {
        fMatrix = QTransform::fromTranslate(dx, dy) * fMatrix;
    }
    void Scale(float sx, float sy) override { fMatrix = QTransform::fromScale(sx, sy) * fMatrix; }
    void Rotate(float degrees) override { fMatrix = QTransform().rotate(degrees) * fMatrix; }
    void Concat(const QTransform& m) override { fMatrix = m * fMatrix; }
    void SetMatrix(const QTransform& m) override { fMatrix = m; }
    void ResetMatrix() override { fMatrix = QTransform(); }
    QTransform TotalMatrix() const override { return fMatrix; }
    void ClipRect(const QRectF&, bool) override {}
    void ClipPath(const QPainterPath&, bool) override {}
    void Clear(TAlphaColor) override {}
    void DrawLine(float, float, float, float, const TVLRPaint&) override {}
    void DrawPoints(TVLRPointMode, const std::vector<QPointF>&, const TVLRPaint&) override {}
    void DrawRect(const QRectF&, const TVLRPaint&) override {}
    void DrawRoundRect(const QRectF&, float, float, const TVLRPaint&) override {}
    void DrawOval(const QRectF&, const TVLRPaint&) override {}
    void DrawCircle(float, float, float, const TVLRPaint&) override {}
    void DrawArc(const QRectF&, float, float, bool, const TVLRPaint&) override {}
    void DrawPath(const QPainterPath&, const TVLRPaint&) override {}
    void DrawText(const QString&, float, float, const TVLRFont&, const TVLRPaint&) override {}
    void DrawImageRect(const QImage&, const QRectF&, const QRectF&, const TVLRPaint&,
                       const TVLRColorMatrix*) override {}

private:
    QTransform fMatrix;
    std::vector<QTransform> fSaved;
};

} // namespace kvt::bench
