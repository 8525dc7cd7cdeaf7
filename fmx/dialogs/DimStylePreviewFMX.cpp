#include "fmx/dialogs/DimStylePreviewFMX.h"

#include "core/foundation/Types.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/Terminators.h"
#include "draw/dialogs/DimStylePreview.h"
#include "fmx/dialogs/DimStlsQuick.h"

#include <QCursor>
#include <QPainter>
#include <QScopeGuard>

namespace kvt {

TDimStylePreviewFMX::TDimStylePreviewFMX(QQuickItem* aParent) : QQuickPaintedItem(aParent) {
    setImplicitSize(TDimStylePreview::Width, TDimStylePreview::Height);
    setCursor(QCursor(Qt::PointingHandCursor));
}

QObject* TDimStylePreviewFMX::styles() const {
    return fStyles;
}

void TDimStylePreviewFMX::setStyles(QObject* aStyles) {
    auto* styles = qobject_cast<TDimStlsQuick*>(aStyles);
    if (styles == fStyles) return;
    if (fStyles) disconnect(fStyles, nullptr, this, nullptr);
    fStyles = styles;
    if (fStyles) connect(fStyles, &TDimStlsQuick::changed, this, [this] { update(); });
    update();
    emit stylesChanged();
}

void TDimStylePreviewFMX::paint(QPainter* aPainter) {
    if (fDrawing) return;
    fDrawing = true;
    const auto done = qScopeGuard([this] { fDrawing = false; });
    aPainter->fillRect(boundingRect(), Qt::white);
    if (!fStyles) return;
    aPainter->save();
    const auto restore = qScopeGuard([aPainter] { aPainter->restore(); });
    TVLRPainterGraphics g(aPainter);
    TVLRPainterTextCanvas c(aPainter);
    TDimStylePreview(fStyles->Model().Active()).Draw(g, c);
}

TTermSampleFMX::TTermSampleFMX(QQuickItem* aParent) : QQuickPaintedItem(aParent) {}

void TTermSampleFMX::setKind(int aKind) {
    if (aKind == fKind) return;
    fKind = aKind;
    update();
    emit sampleChanged();
}

void TTermSampleFMX::setStroke(const QColor& aColor) {
    if (aColor == fStroke) return;
    fStroke = aColor;
    update();
    emit sampleChanged();
}

void TTermSampleFMX::setFill(const QColor& aColor) {
    if (aColor == fFill) return;
    fFill = aColor;
    update();
    emit sampleChanged();
}

void TTermSampleFMX::paint(QPainter* aPainter) {
    if (fKind < 0 || fKind > ttCross) return;
    TVLRPainterCanvas canvas(aPainter);
    TVLRPaint paint;
    paint.SetStrokeWidth(1);
    paint.SetAntiAlias(true);
    DrawTerm(canvas, paint, boundingRect(), static_cast<TKVTTermType>(fKind), fStroke.rgba(),
             fFill.rgba());
}

} // namespace kvt
