#pragma once

// The page painter of the print preview: the label cells of the page the document's print
// information names, each with the background images of its cell and every printable item
// (bound items showing that cell's record). Both front ends' preview controls render with it.

#include "draw/canvas/Draw.h"

#include <cstdint>

namespace kvt {

class TVLRBaseLabel;
class TVLRShared;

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

// Paints the page onto aCanvas, whose origin is the paper's corner; the canvas is scaled by
// ZScale here. aDraw is prepared for the pass (preview state, resolutions, scale). A renderer
// that fails costs its item only, named among aDraw's warnings.
void PaintPreviewPage(TVLRShared& aDocument, TVLRDraw& aDraw, TVLRCanvas& aCanvas,
                      TVLRTextCanvas* aText, TVLRPaint& aPaint, const TPreviewPaintState& aState);

} // namespace kvt
