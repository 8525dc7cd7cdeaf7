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

// Paints the page onto aCanvas, whose origin is the paper's corner; the canvas is scaled by
// ZScale here. aDraw is prepared for the pass (preview state, resolutions, scale). A renderer
// that fails costs its item only, named among aDraw's warnings.
void PaintPreviewPage(TVLRShared& aDocument, TVLRDraw& aDraw, TVLRCanvas& aCanvas,
                      TVLRTextCanvas* aText, TVLRPaint& aPaint, const TPreviewPaintState& aState);

} // namespace kvt
