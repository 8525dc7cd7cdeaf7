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

// Notes, on one line ("note left: text", "note "text" as N1") or over several lines up to
// "end note", which no flowchart model holds: the readers pass their lines over knowingly.
class TPumlNoteSkipper {
public:
    // True when the trimmed line belongs to a note: it opens one, stands inside one opened
    // before, or closes it.
    bool Skips(const QString& aTrimmed) {
        static const QRegularExpression start =
            DiagramRegex(QStringLiteral(R"(^(?:floating\s+)?[hr]?note\b)"), true);
        static const QRegularExpression end =
            DiagramRegex(QStringLiteral(R"(^end\s*[hr]?note$)"), true);
        // A note whose text is written in quotes ("note "text" as N1") is whole on its line.
        static const QRegularExpression quoted =
            DiagramRegex(QStringLiteral(R"(^(?:floating\s+)?[hr]?note\s+")"), true);
        if (fOpen) {
            fOpen = !end.match(QStringView(aTrimmed)).hasMatch();
            return true;
        }
        if (!start.match(QStringView(aTrimmed)).hasMatch()) return false;
        fOpen = !aTrimmed.contains(u':') && !quoted.match(QStringView(aTrimmed)).hasMatch();
        return true;
    }
    // True inside a note of several lines (before its end).
    bool Open() const { return fOpen; }

private:
    bool fOpen = false;
};

// A content line (entry aIndex of the list Parse hands over, which keeps the text's line
// positions) that was not understood; the trimmed line is reported.
inline void ReportUnreadPumlLine(TVLRDiagramModel& aModel, qsizetype aIndex, const QString& aLine) {
    ReportUnreadDiagramLine(aModel, DiagramLineNumber(aIndex),
                            QStringLiteral("PLANTUML_UNRECOGNIZED_LINE"), TrimDiagramLine(aLine));
}

// A statement the reader knows but the model cannot hold (a sequence's activations and frames,
// an activity's forks and repeat loops): reported with its number, never passed over in silence.
inline void ReportUnheldPumlLine(TVLRDiagramModel& aModel, qsizetype aIndex, const QString& aLine) {
    aModel.AddDiagnostic(
        dsWarning, DiagramLineNumber(aIndex), QStringLiteral("PLANTUML_UNSUPPORTED_STATEMENT"),
        QStringLiteral("The statement is recognized but is not rendered."), TrimDiagramLine(aLine));
}

} // namespace kvt
