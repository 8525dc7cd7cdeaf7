#include "draw/dialogs/SymbolPaint.h"

#include "core/document/items/LibSymbol.h"
#include "core/foundation/Msg.h"
#include "core/symbols/SymbolLibrary.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/dialogs/SymbolGrid.h"
#include "draw/items/Symbol.h"

#include <QFileInfo>
#include <QPainter>
#include <cmath>

namespace kvt {

void LoadViewSymbols(TVLRLibrary& aLibrary, TVLRBaseLabel* aDocument, const QString& aFileName,
                     const QString& aCategory) {
    if (aFileName.compare(TVLRMsg::GetDialogsValue(QStringLiteral("CurDrawing")),
                          Qt::CaseInsensitive) == 0) {
        if (aDocument) aLibrary.AssignLib(aDocument);
    } else if (QFileInfo(aFileName).isFile()) {
        aLibrary.LoadFromFile(aFileName, aCategory);
    }
}

void PrepareSymbolDraw(TVLRDraw& aDraw, TVLRCanvas& aCanvas, TVLRTextCanvas* aText,
                       TVLRPaint& aPaint, int32_t aDpix, int32_t aDpiy) {
    TVLRDraw& d = aDraw;
    d.SetState(dsSymbol);
    d.aC = aText;
    d.kC = &aCanvas;
    d.kP = &aPaint;
    d.SetFX(0.0f);
    d.SetFY(0.0f);
    d.SetDX(0);
    d.SetDY(0);
    d.SetDpix(aDpix);
    d.SetDpiy(aDpiy);
    d.SetBDpix(aDpix / 25400.0);
    d.SetBDpiy(aDpiy / 25400.0);
    d.SetSC(1.0f);
    d.SetDrawScale(1);
    d.SetMMyToPto(static_cast<float>(aDpiy) / 25.4f);
    d.SetDashUnits();
    d.aConf.Reset();
}

void PaintSymbolCellFrame(TVLRCanvas& aCanvas, TVLRPaint& aPaint, const QRectF& aCell,
                          bool aSelected, uint32_t aFrame, uint32_t aSelection, bool aGround) {
    aPaint.SetAntiAlias(false);
    if (aGround) {
        aPaint.SetStyle(psFill);
        aPaint.SetColor(0xFFFFFFFFu);
        aCanvas.DrawRect(aCell, aPaint);
    }
    aPaint.SetStrokeWidth(aSelected ? 2.0f : 1.0f);
    aPaint.SetColor(aSelected ? aSelection : aFrame);
    aPaint.SetStyle(psStroke);
    aCanvas.DrawRect(aCell, aPaint);
}

void PaintSymbolFitted(TVLRDraw& aDraw, TVLRCanvas& aCanvas, TVLRPaint& aPaint,
                       const TVLRBaseLibSymbol& aSymbol, float x, float y, int32_t aCellWidth,
                       int32_t aCellHeight) {
    const TKVTRect& b = aSymbol.Bounds();
    const TSymbolFit fit =
        SymbolFit(b.Right - b.Left, b.Bottom - b.Top, aSymbol.BTX(), aSymbol.BTY(), aCellWidth,
                  aCellHeight, aDraw.BDpix(), aDraw.BDpiy());
    aCanvas.Save();
    aCanvas.Translate(x + fit.OffsetX - fit.Tx, y + fit.OffsetY - fit.Ty);
    aCanvas.Scale(fit.Scale, fit.Scale);
    aPaint.SetAntiAlias(true);
    aDraw.aConf.Reset();
    try {
        TVLRSymbol::DrawSymbol(aDraw, &aSymbol, 1.0f);
    } catch (...) {
    }
    aCanvas.Restore();
}

QImage SymbolThumbnail(const TVLRBaseLibSymbol& aSymbol, int32_t aCellWidth, int32_t aCellHeight,
                       int32_t aDpix, int32_t aDpiy, qreal aRatio) {
    const qreal ratio = aRatio > 0 ? aRatio : 1.0;
    const QSize size(static_cast<int>(std::ceil(aCellWidth * ratio)),
                     static_cast<int>(std::ceil(aCellHeight * ratio)));
    if (size.isEmpty()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    TVLRPainterCanvas canvas(&painter);
    TVLRPainterTextCanvas text(&painter);
    TVLRPaint paint;
    paint.SetAntiAlias(true);
    TVLRDraw d;
    PrepareSymbolDraw(d, canvas, &text, paint, aDpix, aDpiy);
    PaintSymbolFitted(d, canvas, paint, aSymbol, 0.0f, 0.0f, aCellWidth, aCellHeight);
    return image;
}

} // namespace kvt
