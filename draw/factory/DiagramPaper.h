#pragma once

// The paper of a laid-out drawing.

#include "core/document/face/Document.h"
#include "core/document/settings/Measure.h"

namespace kvt {

// Sizes the paper to the drawing (millimetres), which brings its own margin: the page's margins
// go to 0, so that print and export put the drawing where its coordinates (and the SVG export)
// do, not shifted by the label's margins off the paper's bottom edge.
// On a label sheet the drawing is one label as large as the paper: the rows, columns and gaps
// of the sheet laid out before would not fit the new paper, and a document saved so could not
// be read again.
inline void SetDiagramPaper(TVLRBaseLabel& aDoc, float aWidthMM, float aHeightMM) {
    TVLRMeasure& m = *aDoc.Measure();
    // One change of the sheet: it fits once the label is the paper.
    TVLRMeasure::TChange sheet(m);
    m.SetBaseMarginLeft(0);
    m.SetBaseMarginTop(0);
    m.SetRows(1);
    m.SetColumns(1);
    m.SetBaseGapRows(0);
    m.SetBaseGapColumns(0);
    m.SetPaperSizeMM(aWidthMM, aHeightMM);
    if (aDoc.EditorMode() == emLabelling && !m.ContinousPaper())
        m.SetLabelSizeMM(aWidthMM, aHeightMM);
    sheet.Commit();
}

} // namespace kvt
