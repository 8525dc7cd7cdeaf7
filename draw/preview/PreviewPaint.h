#pragma once

// The page painter of the print preview: the label cells of the page the document's print
// information names, each with the background images of its cell and every printable item
// (bound items showing that cell's record). Both front ends' preview controls render with it.

#include "core/foundation/Types.h"
#include "draw/canvas/Draw.h"

#include <QImage>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace kvt {

class TVLRBaseLabel;
class TVLRShared;
struct TPreviewLayout;
struct TPreviewLayoutInput;

// Pixels per display unit of aDocument's units at aDpi and zoom aZScale (millimetres without
// a document, and for every unit but inch and centimetre).
float PreviewUnitScale(const TVLRBaseLabel* aDocument, int32_t aDpi, float aZScale);

struct TPreviewPaintState {
    float ZScale = 1.0f; // screen pixels of the page per paper pixel
    int32_t DpiX = 96;   // the screen's resolution
    int32_t DpiY = 96;
};

// Prepares the print run of a document whose run nobody prepared yet (it has no current page)
// and goes to page 1, as the preview window does: a preview control given such a document shows
// the labels of page 1 with their records, not the one label the document itself describes. A
// prepared run keeps the page it is on.
void PreparePreviewRun(TVLRShared& aDocument);

// After a print, whose own merge preparation moved the document's page: the run prepared
// again and page aPage (kept within the run) gone to, without a notice; the page gone to, or
// nothing for a run without pages, which stays where it is.
std::optional<int32_t> ReturnToPreviewPage(TVLRShared& aDocument, int32_t aPage);

// Why the records of the page the document's run is on cannot be printed, in the jobs' own
// words: a label asks its record for a field the record holds no value for (a null, a list),
// the record and the field named, as a print or an export stops on it. Empty when they can. The
// preview reads records leniently; this reads the page's records again as the jobs read them.
QString PageRecordRefusal(TVLRShared& aDocument);

// Stores the printer chosen from aPrinters in the document's print information by its name
// (and its row), so that the print and the ones after it go to that printer and the next print
// dialog opens on it, whatever queues come or go meanwhile.
void KeepPrinterChoice(TVLRShared& aDocument, const QStringList& aPrinters,
                       const QString& aPrinter);

// Whether the preview window offers to fit the export to the label: only a document whose
// run neither fills, nor lists values, nor asks questions.
bool PreviewOffersFit(TVLRShared& aDocument);

// The layout input of a client area of aWidth x aHeight for aDocument's paper at aDpix x aDpiy.
TPreviewLayoutInput PreviewLayoutInputOf(const TVLRShared& aDocument, int32_t aWidth,
                                         int32_t aHeight, int32_t aMargin, TKVTViewType aViewType,
                                         int32_t aDpix, int32_t aDpiy);

struct TPreviewRender {
    int32_t DpiX = 96; // the screen's resolution
    int32_t DpiY = 96;
    qreal Ratio = 1.0;         // device pixels per pixel of the picture
    bool RoundStrokes = false; // round line ends and joins
};

// Renders the page laid out as aLayout into aPage, which is made again only when its size
// changes: the paper's colour, then the page painted. The control raises nothing: a page that
// cannot be painted shows what was drawn.
void RenderPreviewPage(TVLRShared& aDocument, const TPreviewLayout& aLayout,
                       const TPreviewRender& aRender, QImage& aPage);

// Paints the page onto aCanvas, whose origin is the paper's corner; the canvas is scaled by
// ZScale here. aDraw is prepared for the pass (preview state, resolutions, scale). A renderer
// that fails costs its item only, named among aDraw's warnings.
void PaintPreviewPage(TVLRShared& aDocument, TVLRDraw& aDraw, TVLRCanvas& aCanvas,
                      TVLRTextCanvas* aText, TVLRPaint& aPaint, const TPreviewPaintState& aState);

} // namespace kvt
