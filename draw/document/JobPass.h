#pragma once

// What the print and export passes share: the test of what a pass draws, the warnings as the
// result reports them, and the marker of a cancelled pass.

#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/rtl/Exception.h"
#include "draw/canvas/Draw.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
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
    // Never throws: a label left by an exception (memory that could not be had, a cancel)
    // restores what it can, and a restore that fails leaves the painter to the job, which
    // drops the page it was drawing.
    ~TVLRLabelClip() {
        try {
            if (fPainter) fPainter->restore();
            if (fCanvas) fCanvas->Restore();
        } catch (...) {
        }
    }
    TVLRLabelClip(const TVLRLabelClip&) = delete;
    TVLRLabelClip& operator=(const TVLRLabelClip&) = delete;

private:
    QPainter* fPainter = nullptr;
    TVLRCanvas* fCanvas = nullptr;
};

// A PDF writer whose page in hand can be dropped. Ending the painter makes the PDF engine build,
// compress and write the whole page it holds, which takes about as long as drawing it did: a job
// that stops (a cancel, memory that cannot be had) drops the page instead, and its file,
// which is never committed, goes.
class TVLRPdfPageWriter : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    // Ends aPainter, begun on this writer, without ending its engine: nothing more is written,
    // and what the engine holds goes with the writer.
    void Drop(QPainter& aPainter) noexcept {
        if (!aPainter.isActive()) return;
        if (QPaintEngine* engine = aPainter.paintEngine()) engine->setActive(false);
        try {
            aPainter.end();
        } catch (...) {
        }
        painters = 0;
    }
};

// The most drawing one vector page may hold: the PDF engine keeps a page's content in memory
// until the page ends (and takes about as long again to write it), in a buffer that may grow to
// twice what it holds, so a page whose labels would make more is refused before it is drawn.
// With the program, a page is drawn within about 1.2 GB, as a picture of the largest size is.
constexpr int64_t KMaxPageContent = int64_t(512) << 20;

// Refuses a page of aLabels labels of aLabelBytes of drawing each (its first label drawn on
// its own: the labels of a run differ in their data, not in what they hold) when together they
// pass KMaxPageContent, giving the figures.
inline void RefusePageContent(int64_t aLabelBytes, int64_t aLabels) {
    aLabels = std::max<int64_t>(1, aLabels);
    const int64_t bytes = aLabelBytes * aLabels;
    if (bytes <= KMaxPageContent) return;
    const int64_t mb = int64_t(1) << 20;
    throw Exception(QStringLiteral("The page is too large to draw: its %1 %2 of %3 bytes of "
                                   "drawing each make %4 MB, and a page holds at most %5 MB")
                        .arg(aLabels)
                        .arg(aLabels == 1 ? QStringLiteral("label") : QStringLiteral("labels"))
                        .arg(aLabelBytes)
                        .arg((bytes + mb - 1) / mb)
                        .arg(KMaxPageContent / mb));
}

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
