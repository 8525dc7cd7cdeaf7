#pragma once

// Whether the labels of a sheet lie on its paper: the one rule every road that makes a sheet
// calls (the label-sheet dialog's OK, the print and export jobs before they write anything,
// and, for the row and column counts, the document readers).

#include <QString>
#include <cstdint>

namespace kvt {

class TVLRMeasure;

// A label sheet in micrometres, laid as it prints: the paper already turned for landscape,
// column c starting at MarginLeft + (c - 1) x (LabelWidth + GapAcross) and row r at
// MarginTop + (r - 1) x (LabelHeight + GapDown).
struct TSheetLayout {
    int64_t PaperWidth = 0;
    int64_t PaperHeight = 0;
    int64_t LabelWidth = 0;
    int64_t LabelHeight = 0;
    int64_t MarginLeft = 0;
    int64_t MarginTop = 0;
    int64_t GapAcross = 0; // between the columns of a row
    int64_t GapDown = 0;   // between the rows of a column
    int32_t Rows = 1;
    int32_t Columns = 1;
    // Labels on a roll: one label a page, without margins or gaps, whatever the counts say.
    bool Roll = false;
};

// The smallest label side the measure keeps.
constexpr int64_t KMinLabelSide = 5000;
// What rounding each length to micrometres may add to a sum of them: a label block may pass
// its paper by this much and still fit.
constexpr int64_t KSheetFitTolerance = 10;
// The most rows or columns a sheet can number: label positions are 16-bit.
constexpr int32_t KMaxSheetCount = 32767;
// The longest paper side of a sheet of several labels: 1.2 m, an A0 sheet's long side (1189 mm)
// with room for a margin, which wide-format printers take. With the smallest labels it bounds
// the labels of a page to 240 x 240 before any job makes one. One label a page (a roll, or a
// drawing laid out as one label) is made once and has no such bound.
constexpr int64_t KMaxPaperSide = 1200000;

// Empty when every label lies on the paper, no paper side of a sheet of several labels passes
// KMaxPaperSide and no label side is below KMinLabelSide; otherwise the reason, in plain words, naming what
// does not fit. A label block that exactly fills the paper fits; the sum may pass the paper by
// the hundredth of a millimetre that rounding the parts to micrometres can add.
QString SheetFitError(const TSheetLayout& aSheet);

// The part of SheetFitError no sheet passes whatever its margins and counts: a paper side of a
// sheet of several labels beyond KMaxPaperSide, a label side below KMinLabelSide. Empty when
// neither.
QString SheetBoundError(const TSheetLayout& aSheet);

// The measure's sheet as print and export lay it.
TSheetLayout SheetLayoutOf(const TVLRMeasure& aMeasure);

// The most rows (columns) any sheet can hold on a paper side of aPaperSide: labels are at
// least KMinLabelSide, and never more than KMaxSheetCount. At least 1.
int32_t SheetCountLimit(int64_t aPaperSide);

} // namespace kvt
