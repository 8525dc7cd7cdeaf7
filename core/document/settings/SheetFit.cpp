#include "core/document/settings/SheetFit.h"

#include "core/document/settings/Measure.h"

#include <algorithm>

namespace kvt {

namespace {


QString SheetMm(int64_t aMicrometres) {
    QString text = QString::number(static_cast<double>(aMicrometres) / 1000.0, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text + QStringLiteral(" mm");
}

// Where the far edge of the last of aCount labels lies.
int64_t SheetReach(int64_t aMargin, int64_t aSize, int64_t aGap, int32_t aCount) {
    return aMargin + aCount * aSize + (aCount - 1) * aGap;
}

QString SheetOverflow(int32_t aCount, const char* aOne, const char* aMany, int64_t aSize,
                      const char* aSide, int64_t aReach, int64_t aPaper, const char* aPaperSide) {
    return QStringLiteral("The labels do not fit the paper: %1 %2 of labels %3 %4, with the "
                          "margin and the gaps, reach %5, and the paper is %6 %7")
        .arg(aCount)
        .arg(QString::fromLatin1(aCount == 1 ? aOne : aMany), SheetMm(aSize),
             QString::fromLatin1(aSide), SheetMm(aReach), SheetMm(aPaper),
             QString::fromLatin1(aPaperSide));
}

} // namespace

QString SheetBoundError(const TSheetLayout& aSheet) {
    // One label a page is cloned once, whatever its size: a drawing laid out on a label may
    // be as large as it is.
    const bool several = !aSheet.Roll && (aSheet.Rows > 1 || aSheet.Columns > 1);
    if (several && aSheet.PaperWidth > KMaxPaperSide)
        return QStringLiteral("The paper is too large to print: it is %1 wide, and a side is at "
                              "most %2")
            .arg(SheetMm(aSheet.PaperWidth), SheetMm(KMaxPaperSide));
    if (several && aSheet.PaperHeight > KMaxPaperSide)
        return QStringLiteral("The paper is too large to print: it is %1 high, and a side is at "
                              "most %2")
            .arg(SheetMm(aSheet.PaperHeight), SheetMm(KMaxPaperSide));
    if (std::min(aSheet.LabelWidth, aSheet.LabelHeight) < KMinLabelSide)
        return QStringLiteral("The labels are too small to print: they are %1 wide and %2 high, "
                              "and a side is at least %3")
            .arg(SheetMm(aSheet.LabelWidth), SheetMm(aSheet.LabelHeight), SheetMm(KMinLabelSide));
    return {};
}

QString SheetFitError(const TSheetLayout& aSheet) {
    const QString bound = SheetBoundError(aSheet);
    if (!bound.isEmpty()) return bound;
    TSheetLayout s = aSheet;
    if (s.Roll) {
        s.MarginLeft = s.MarginTop = s.GapAcross = s.GapDown = 0;
        s.Rows = s.Columns = 1;
    }
    if (s.MarginLeft < 0)
        return QStringLiteral("The labels do not fit the paper: the left margin of %1 puts the "
                              "first column off the paper")
            .arg(SheetMm(s.MarginLeft));
    if (s.MarginTop < 0)
        return QStringLiteral("The labels do not fit the paper: the top margin of %1 puts the "
                              "first row off the paper")
            .arg(SheetMm(s.MarginTop));
    const int32_t columns = std::max(s.Columns, 1);
    const int32_t rows = std::max(s.Rows, 1);
    const int64_t across = SheetReach(s.MarginLeft, s.LabelWidth, s.GapAcross, columns);
    if (across > s.PaperWidth + KSheetFitTolerance)
        return SheetOverflow(columns, "column", "columns", s.LabelWidth, "wide", across,
                             s.PaperWidth, "wide");
    const int64_t down = SheetReach(s.MarginTop, s.LabelHeight, s.GapDown, rows);
    if (down > s.PaperHeight + KSheetFitTolerance)
        return SheetOverflow(rows, "row", "rows", s.LabelHeight, "high", down, s.PaperHeight,
                             "high");
    return {};
}

TSheetLayout SheetLayoutOf(const TVLRMeasure& m) {
    TSheetLayout s;
    s.PaperWidth = m.GetSize(mtPaperWidth, false);
    s.PaperHeight = m.GetSize(mtPaperHeight, false);
    s.LabelWidth = m.GetSize(mtLabelWidth, false);
    s.LabelHeight = m.GetSize(mtLabelHeight, false);
    s.MarginLeft = m.GetSize(mtMarginLeft, false);
    s.MarginTop = m.GetSize(mtMarginTop, false);
    // The print places the columns of a row apart by the row gap, and the rows by the column
    // gap (TVLRMeasure::LabelPosition).
    s.GapAcross = m.GetSize(mtGapHorz, false);
    s.GapDown = m.GetSize(mtGapVert, false);
    s.Rows = m.Rows();
    s.Columns = m.Columns();
    s.Roll = m.ContinousPaper();
    return s;
}

int32_t SheetCountLimit(int64_t aPaperSide) {
    return static_cast<int32_t>(std::clamp<int64_t>(aPaperSide / KMinLabelSide, 1, KMaxSheetCount));
}

QString TVLRMeasure::SheetFitError() const {
    // Drawings and flowcharts are one label the size of their paper.
    if (Mode() != emLabelling) return {};
    if (fContinousPaper && (fRows != 1 || fColumns != 1 || fMarginLeft != 0 || fMarginTop != 0 ||
                            fGapRows != 0 || fGapColumns != 0))
        return QStringLiteral("A roll of paper holds one label a page: one row and one column, "
                              "without margins or gaps");
    return kvt::SheetFitError(SheetLayoutOf(*this));
}

void TVLRMeasure::TurnInto(TVLRMeasure& aTarget, bool aLeft) const {
    aTarget.CopyState(*this);
    aTarget.fPaperWidth = fPaperHeight;
    aTarget.fPaperHeight = fPaperWidth;
    aTarget.fWidth = fHeight;
    aTarget.fHeight = fWidth;
    aTarget.fRows = fColumns;
    aTarget.fColumns = fRows;
    // The row gap parts the columns of a row, the column gap the rows of a column.
    aTarget.fGapRows = fGapColumns;
    aTarget.fGapColumns = fGapRows;
    // The room past the last label, never below nothing: a block that fills the paper to the
    // rounding of its parts starts at the edge.
    const auto room = [](int64_t aPaper, int64_t aMargin, int64_t aSize, int64_t aGap,
                         int32_t aCount) {
        const int64_t reach = SheetReach(aMargin, aSize, aGap, std::max(aCount, 1));
        return static_cast<int32_t>(std::clamp<int64_t>(aPaper - reach, 0, INT32_MAX));
    };
    if (aLeft) {
        aTarget.fMarginLeft = fMarginTop;
        aTarget.fMarginTop = room(fPaperWidth, fMarginLeft, fWidth, fGapRows, fColumns);
    } else {
        aTarget.fMarginTop = fMarginLeft;
        aTarget.fMarginLeft = room(fPaperHeight, fMarginTop, fHeight, fGapColumns, fRows);
    }
}

QString TVLRMeasure::TurnedSheetError(bool aLeft) const {
    TVLRMeasure turned(fOwner);
    TurnInto(turned, aLeft);
    return turned.SheetFitError();
}

void TVLRMeasure::TurnSheet(bool aLeft) {
    TChange change(*this);
    TVLRMeasure turned(nullptr);
    TurnInto(turned, aLeft);
    CopyState(turned);
    Changed(true);
    change.Commit();
}

} // namespace kvt
