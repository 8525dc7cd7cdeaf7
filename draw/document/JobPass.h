#pragma once

// What the print and export passes share: the test of what a pass draws, the warnings as the
// result reports them, and the marker of a cancelled pass.

#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "draw/canvas/Draw.h"

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <exception>
#include <initializer_list>
#include <new>

namespace kvt {

// Thrown inside a pass when the job was asked to stop; never leaves the job.
struct TVLRJobCancelled {};

// Why a job failed on aError, as its result says it: memory the system would not give is said
// as such, not as the library's name for it.
inline QString JobErrorText(const std::exception& aError) {
    if (dynamic_cast<const std::bad_alloc*>(&aError))
        return QStringLiteral("Not enough memory for the job");
    return QString::fromUtf8(aError.what());
}

// The item and its layer both carry every option of aNeed.
inline bool JobDraws(const TVLRBaseItem& aItem, std::initializer_list<TKVLayerOp> aNeed) {
    const TVLRLayer* layer = aItem.Layer();
    for (TKVLayerOp o : aNeed)
        if (!aItem.Options().Contains(o) || (layer && !layer->Options().Contains(o))) return false;
    return true;
}

// A label is a piece of paper: while one is drawn, nothing reaches past its edge onto the
// other labels of the job. aCell is the label's rectangle in the painter's (or canvas's)
// coordinates. A job of one label (aOn false) has no other: what it holds beyond the label,
// such as a diagram laid out on the paper, prints where it is. The print and export passes clip
// their painter; the preview clips its canvas, so that the screen shows what the paper gets.
class TVLRLabelClip {
public:
    TVLRLabelClip(QPainter& aPainter, bool aOn, const QRectF& aCell)
        : fPainter(aOn ? &aPainter : nullptr) {
        if (!fPainter) return;
        fPainter->save();
        fPainter->setClipRect(aCell, Qt::IntersectClip);
    }
    TVLRLabelClip(TVLRCanvas& aCanvas, bool aOn, const QRectF& aCell)
        : fCanvas(aOn ? &aCanvas : nullptr) {
        if (!fCanvas) return;
        fCanvas->Save();
        fCanvas->ClipRect(aCell);
    }
    ~TVLRLabelClip() {
        if (fPainter) fPainter->restore();
        if (fCanvas) fCanvas->Restore();
    }
    TVLRLabelClip(const TVLRLabelClip&) = delete;
    TVLRLabelClip& operator=(const TVLRLabelClip&) = delete;

private:
    QPainter* fPainter = nullptr;
    TVLRCanvas* fCanvas = nullptr;
};

// The pass's warnings of one label, as the result lists them; clears them from the context.
inline QStringList TakeJobWarnings(TVLRDraw& aDraw, int32_t aPage) {
    QStringList texts;
    for (const TVLRDrawWarning& w : aDraw.aWarnings)
        texts << QStringLiteral("Page %1, row %2, column %3, item \"%4\": %5")
                     .arg(aPage)
                     .arg(w.aRow)
                     .arg(w.aCol)
                     .arg(w.ItemID, w.Message);
    aDraw.aWarnings.clear();
    return texts;
}

} // namespace kvt
