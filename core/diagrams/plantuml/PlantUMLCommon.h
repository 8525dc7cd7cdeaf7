#pragma once

// Small rules that several PlantUML readers share.

#include "core/diagrams/DiagramReaderCommon.h"
#include "core/diagrams/DiagramText.h"

#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace kvt {

// The position of aNeedle (ASCII, lower case) in aText compared in lower case, -1 when absent.
// Only ASCII letters are lowered, so positions stay those of aText.
inline qsizetype PumlIndexOfLower(QStringView aText, QLatin1String aNeedle) {
    const qsizetype n = aNeedle.size();
    for (qsizetype i = 0; i + n <= aText.size(); ++i) {
        qsizetype k = 0;
        while (k < n) {
            char16_t c = aText[i + k].unicode();
            if (c >= u'A' && c <= u'Z') c = char16_t(c + (u'a' - u'A'));
            if (c != aNeedle[k].unicode()) break;
            ++k;
        }
        if (k == n) return i;
    }
    return -1;
}

// A content line (entry aIndex of the list Parse hands over, which keeps the text's line
// positions) that was not understood; the trimmed line is reported.
inline void ReportUnreadPumlLine(TVLRDiagramModel& aModel, qsizetype aIndex,
                                 const QString& aLine) {
    ReportUnreadDiagramLine(aModel, DiagramLineNumber(aIndex),
                            QStringLiteral("PLANTUML_UNRECOGNIZED_LINE"), TrimDiagramLine(aLine));
}

} // namespace kvt
