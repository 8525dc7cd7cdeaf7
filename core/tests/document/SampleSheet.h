#pragma once

// The bundled sample's label sheet, for tests of the sheet on paper: 8 x 3 labels of
// 70 x 37 mm on A4 in millimetres, 0.5 mm from the top, no gaps. The three columns fill the
// paper's width exactly.

#include "core/document/face/Document.h"
#include "core/document/settings/Measure.h"

namespace kvt::test {

inline void SetSampleSheet(TVLRBaseLabel& aDoc) {
    aDoc.SetEditorMode(emLabelling);
    aDoc.SetUnits(unMM);
    TVLRMeasure& m = *aDoc.Measure();
    // One change: the sheet fits once all of it is in.
    TVLRMeasure::TChange sheet(m);
    m.SetPaperName(QStringLiteral("A4"));
    m.SetWidth(70);
    m.SetHeight(37);
    m.SetMarginLeft(0);
    m.SetMarginTop(0.5f);
    m.SetGapRows(0);
    m.SetGapColumns(0);
    m.SetRows(8);
    m.SetColumns(3);
    sheet.Commit();
}

} // namespace kvt::test
