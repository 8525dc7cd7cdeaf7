#include "draw/preview/PreviewPaint.h"

#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/Exception.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/JobPass.h"
#include "draw/document/Shared.h"
#include "draw/preview/PreviewLayout.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kvt {

float PreviewUnitScale(const TVLRBaseLabel* aDocument, int32_t aDpi, float aZScale) {
    const float px = static_cast<float>(aDpi) * aZScale;
    if (aDocument && aDocument->Units() == unINCH) return px;
    if (aDocument && aDocument->Units() == unCM) return px / 2.54f;
    return px / 25.4f;
}

void PreparePreviewRun(TVLRShared& aDocument) {
    if (aDocument.PrintInfo()->CurrentPage() >= 1) return;
    aDocument.CheckPrintData();
    aDocument.GoToPage(1, true, true);
}

std::optional<int32_t> ReturnToPreviewPage(TVLRShared& aDocument, int32_t aPage) {
    aDocument.CheckPrintData();
    const int32_t pages = aDocument.PrintInfo()->PagesToPrint();
    if (pages < 1) return std::nullopt;
    const int32_t page = std::clamp(aPage, 1, pages);
    aDocument.GoToPage(page, true, false);
    return page;
}

QString PageRecordRefusal(TVLRShared& aDocument) {
    TVLRData& data = *aDocument.Data();
    TVLRBasePrintInfo& info = *aDocument.PrintInfo();
    const int32_t page = info.CurrentPage();
    if (!data.LinkData() || page < 1) return {};
    QString refusal;
    data.SetStrictValues(true);
    info.SetLastPageFill(0);
    try {
        // Each label's data is read as the label is drawn: the walk reads them all.
        aDocument.GoToPage(page, true, false);
        aDocument.VisitPageLabels([](int32_t, int32_t) {});
    } catch (const std::exception& e) {
        refusal = QString::fromUtf8(e.what());
    }
    data.SetStrictValues(false);
    // The page as the preview shows it: every label filled, leniently.
    info.SetLastPageFill(0);
    aDocument.GoToPage(page, true, false);
    return refusal;
}

void KeepPrinterChoice(TVLRShared& aDocument, const QStringList& aPrinters,
                       const QString& aPrinter) {
    TVLRBasePrintInfo& info = *aDocument.PrintInfo();
    info.SetPrinterIndex(static_cast<int32_t>(aPrinters.indexOf(aPrinter)));
    // By name: a queue added or removed later moves the rows, not the choice.
    info.SetPrinterName(aPrinter);
}

bool PreviewOffersFit(TVLRShared& aDocument) {
    return aDocument.PrintInfo()->FillType() == ftNone && !aDocument.Data()->HasList() &&
           !aDocument.Data()->HasQuest();
}

TPreviewLayoutInput PreviewLayoutInputOf(const TVLRShared& aDocument, int32_t aWidth,
                                         int32_t aHeight, int32_t aMargin, TKVTViewType aViewType,
                                         int32_t aDpix, int32_t aDpiy) {
    const TVLRMeasure& m = *aDocument.Measure();
    TPreviewLayoutInput in;
    in.ClientWidth = aWidth;
    in.ClientHeight = aHeight;
    in.Margin = aMargin;
    in.PaperWidth = aDocument.GetDrawValue(m.PaperWidth(), aDpix);
    in.PaperHeight = aDocument.GetDrawValue(m.PaperHeight(), aDpiy);
    in.ViewType = aViewType;
    return in;
}

void RenderPreviewPage(TVLRShared& aDocument, const TPreviewLayout& aLayout,
                       const TPreviewRender& aRender, QImage& aPage) {
    const QSize size(static_cast<int>(std::ceil(aLayout.cw * aRender.Ratio)),
                     static_cast<int>(std::ceil(aLayout.ch * aRender.Ratio)));
    if (aPage.size() != size) {
        aPage = QImage(size, QImage::Format_ARGB32_Premultiplied);
        aPage.setDevicePixelRatio(aRender.Ratio);
    }
    aPage.fill(QColor::fromRgba(aDocument.BackSurf()->Color()));
    QPainter painter(&aPage);
    TVLRPainterCanvas canvas(&painter);
    TVLRPainterTextCanvas text(&painter);
    TVLRPaint paint;
    paint.SetAntiAlias(true);
    if (aRender.RoundStrokes) {
        paint.SetStrokeCap(scRound);
        paint.SetStrokeJoin(sjRound);
    }
    TVLRDraw d;
    try {
        PaintPreviewPage(aDocument, d, canvas, &text, paint,
                         {aLayout.ZScale, aRender.DpiX, aRender.DpiY});
    } catch (...) {
    }
}

void PaintPreviewPage(TVLRShared& aDocument, TVLRDraw& aDraw, TVLRCanvas& aCanvas,
                      TVLRTextCanvas* aText, TVLRPaint& aPaint, const TPreviewPaintState& aState) {
    TVLRShared& doc = aDocument;
    const TVLRMeasure& m = *doc.Measure();
    aCanvas.Scale(aState.ZScale, aState.ZScale);

    const int64_t scale = std::max<int64_t>(1, m.DrawScale());
    TVLRDraw& d = aDraw;
    d.SetState(dsPreview);
    d.aC = aText;
    d.kC = &aCanvas;
    d.kP = &aPaint;
    d.SetFX(PreviewUnitScale(&doc, aState.DpiX, aState.ZScale));
    d.SetFY(PreviewUnitScale(&doc, aState.DpiY, aState.ZScale));
    d.SetDX(0);
    d.SetDY(0);
    d.SetDpix(aState.DpiX);
    d.SetDpiy(aState.DpiY);
    d.SetBDpix(static_cast<double>(aState.DpiX) / (static_cast<double>(scale) * 25400));
    d.SetBDpiy(static_cast<double>(aState.DpiY) / (static_cast<double>(scale) * 25400));
    d.SetSC(aState.ZScale);
    d.SetDrawScale(m.DrawScale());
    d.SetMMyToPto(static_cast<float>(aState.DpiY) / 25.4f);
    d.SetDashUnits();

    const TVLRBasePrintInfo& info = *doc.PrintInfo();
    TPreviewCellsInput in;
    in.CurrentPage = info.CurrentPage();
    in.CurrentLabel = info.CurrentLabel();
    in.LabelsToPrint = info.LabelsToPrint();
    in.FirstRow = info.FirstRow();
    in.FirstCol = info.FirstCol();
    in.Rows = m.Rows();
    in.Columns = m.Columns();
    in.MarginTop = m.GetSize(mtMarginTop, false);
    in.LabelHeight = m.GetSize(mtLabelHeight, false);
    in.GapVert = m.GetSize(mtGapVert, false);
    in.MarginLeft = m.GetSize(mtMarginLeft, false);
    in.LabelWidth = m.GetSize(mtLabelWidth, false);
    in.GapHorz = m.GetSize(mtGapHorz, false);
    in.Dpix = aState.DpiX;
    in.Dpiy = aState.DpiY;
    // Each label clipped at its edge, as the print and export jobs clip it.
    const bool clipLabels = info.LabelsToPrint() > 1;
    const float labelWidth =
        static_cast<float>(static_cast<double>(in.LabelWidth) * in.Dpix / 25400.0);
    const float labelHeight =
        static_cast<float>(static_cast<double>(in.LabelHeight) * in.Dpiy / 25400.0);
    // The cells in the order the merge draws its labels, each label's data made as it comes.
    const std::vector<TPreviewCell> cells = PreviewCells(in);
    size_t next = 0;
    doc.VisitPageLabels([&](int32_t aRow, int32_t aCol) {
        if (next >= cells.size() || cells[next].aRow != aRow || cells[next].aCol != aCol) return;
        const TPreviewCell& cell = cells[next++];
        d.SetaRow(static_cast<int16_t>(std::min(cell.aRow, 32767)));
        d.SetaCol(static_cast<int16_t>(std::min(cell.aCol, 32767)));
        d.SetDSX(cell.DSX);
        d.SetDSY(cell.DSY);
        const TVLRLabelClip clip(aCanvas, clipLabels,
                                 QRectF(cell.DSX, cell.DSY, labelWidth, labelHeight));
        doc.DrawBackImage(d);
        for (int32_t i = 1; i <= doc.GetItemsCount(); ++i) {
            TVLRBaseItem* item = doc.GetItem(i);
            if (item == nullptr || !JobDraws(*item, {lopPrint})) continue;
            aCanvas.Save();
            try {
                item->DrawElement(d);
            } catch (...) {
                d.AddWarning(item->GetID(), ExceptionText(std::current_exception()));
            }
            aCanvas.Restore();
        }
    });
}

} // namespace kvt
