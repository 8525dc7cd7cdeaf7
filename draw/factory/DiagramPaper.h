#pragma once

// The paper of a laid-out drawing.

#include "core/document/Document.h"
#include "core/document/Measure.h"

namespace kvt {

// Sizes the paper to the drawing (millimetres), which brings its own margin: the page's margins
// go to 0, so that print and export put the drawing where its coordinates (and the SVG export)
// do, not shifted by the label's margins off the paper's bottom edge.
inline void SetDiagramPaper(TVLRBaseLabel& aDoc, float aWidthMM, float aHeightMM) {
    TVLRMeasure& m = *aDoc.Measure();
    m.SetBaseMarginLeft(0);
    m.SetBaseMarginTop(0);
    m.SetPaperSizeMM(aWidthMM, aHeightMM);
}

} // namespace kvt
