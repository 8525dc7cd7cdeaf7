#pragma once

// The preview tests' documents: an A4 sheet of labels with a filled block in each label, a
// run of a given number of labels, and a control or window sized to a client area.

#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "draw/document/Shared.h"
#include "draw/items/Rectangle.h"
#include "draw/items/Text.h"

#include <QStyle>
#include <QWidget>

namespace kvt::test {

constexpr int64_t kPreviewMM = 1000;

// A4, aRows x aCols labels of 60 x 50 mm from 10 mm margins, gaps 5 mm across and 8 mm down,
// a black block of 20 x 10 mm at (5, 5) mm in each label and a run of aLabels labels.
inline void MakePreviewSheet(TVLRShared& aDoc, int32_t aRows, int32_t aCols, int32_t aLabels) {
    TVLRMeasure& m = *aDoc.Measure();
    m.SetBasePaperWidth(210 * kPreviewMM);
    m.SetBasePaperHeight(297 * kPreviewMM);
    m.SetBaseWidth(60 * kPreviewMM);
    m.SetBaseHeight(50 * kPreviewMM);
    m.SetRows(aRows);
    m.SetColumns(aCols);
    m.SetBaseMarginLeft(10 * kPreviewMM);
    m.SetBaseMarginTop(10 * kPreviewMM);
    m.SetBaseGapRows(5 * kPreviewMM);    // the gap between columns
    m.SetBaseGapColumns(8 * kPreviewMM); // between rows
    auto* block = dynamic_cast<TVLRRectangle*>(
        aDoc.AddBaseRectangle(5 * kPreviewMM, 5 * kPreviewMM, 20 * kPreviewMM, 10 * kPreviewMM));
    block->SetFilled(true);
    block->SetBackColor(0xFF000000u);
    block->SetColor(0xFF000000u);
    aDoc.CalcPending();
    aDoc.PrintInfo()->SetNumLabs(aLabels);
}

// The thickness of a scroll bar of aWidget's style.
inline int BarExtent(const QWidget& aWidget) {
    return aWidget.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &aWidget);
}

} // namespace kvt::test
