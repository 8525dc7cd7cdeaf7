#pragma once

// The Quick document's print and export tests: the document's last job waited for, PDF pages
// read by pdfinfo, and the label cells of a rendered page that carry ink.

#include "draw/tests/document/JobsFixture.h"
#include "fmx/document/VelloraFMX.h"

#include <set>
#include <utility>

namespace kvt::test {

// Waits for the job the document started last and delivers its notices.
inline TVLRJobResult FinishLast(TVelloraFMX& aDoc) {
    TVLRJob* job = aDoc.LastJob();
    if (!job) {
        ADD_FAILURE() << "no job was started";
        return {};
    }
    return Finish(*job);
}

// Page count and size in points, by pdfinfo.
struct TPdfPages {
    int Pages = 0;
    double W = 0;
    double H = 0;
};

inline TPdfPages ReadPdf(const QString& aPath) {
    const QHash<QString, QString> info = PdfInfo(aPath);
    TPdfPages p;
    p.Pages = info.value(QStringLiteral("Pages")).toInt();
    const QStringList size = info.value(QStringLiteral("Page size")).split(u' ');
    p.W = size.value(0).toDouble();
    p.H = size.value(2).toDouble();
    return p;
}

// The (row, column) cells of a sheet page rendered at aDpi whose middle carries ink.
inline std::set<std::pair<int, int>> InkedCells(const QImage& aGrey, const TSheet& s, int aDpi) {
    std::set<std::pair<int, int>> cells;
    const double px = aDpi / 25.4;
    for (int row = 1; row <= s.Rows; ++row)
        for (int column = 1; column <= s.Columns; ++column) {
            const double x = (s.MarginLeft + (column - 1) * (s.LabelW + s.Gap)) * px;
            const double y = (s.MarginTop + (row - 1) * (s.LabelH + s.Gap)) * px;
            if (CellInked(aGrey, x, y, s.LabelW * px, s.LabelH * px)) cells.insert({row, column});
        }
    return cells;
}

// aCount cells from (aRow, aCol) on, row by row.
inline std::set<std::pair<int, int>> Cells(int aRow, int aCol, int aColumns, int aCount) {
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < aCount; ++i) {
        cells.insert({aRow, aCol});
        if (++aCol > aColumns) {
            aCol = 1;
            ++aRow;
        }
    }
    return cells;
}

} // namespace kvt::test
