// Sequence diagrams: participant declarations, messages, and notes on one line or spread over
// several lines.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/plantuml/PlantUMLCommon.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"

#include <array>

namespace kvt {

void TVLRPlantUMLParser::ParseSequence(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression participant = DiagramRegex(
        QStringLiteral(R"(^(?:participant|actor|boundary|control|entity|database|collections))"
                       R"(\s+("[^"]+"|[\w.]+)(?:\s+as\s+([\w.]+))?\s*(?:#\w+)?$)"),
        true);
    // A head letter "x" or "o" belongs to the arrow only where no name goes on right after it,
    // so that "A->order : x" is a message to "order", not to "rder". The colon and label may
    // be left out: "A -> B" is a message with an empty text.
    static const QRegularExpression message =
        DiagramRegex(QStringLiteral(R"(^("[^"]+"|[\w.]+)\s*(--?)(>>|>)([xo](?![\w.])|)\s*)"
                                    R"(("[^"]+"|[\w.]+)\s*(?::\s*(.*))?$)"),
                     false);
    // A colour after the participants of a note block, as in "note left of Alice #aqua".
    static const QRegularExpression noteColour = DiagramRegex(QStringLiteral(R"(\s#\w+$)"), false);
    static const QRegularExpression oneLineNote =
        DiagramRegex(QStringLiteral(R"(^note\s+(right of|left of|over)\s+("[^"]+"|[\w.]+)\s*)"
                                    R"((?:,\s*("[^"]+"|[\w.]+)\s*)?:\s*(.*)$)"),
                     true);

    // Activation, frames around messages, dividers, delays and spacing: the model holds none
    // of them, so they are reported as such.
    static const QRegularExpression notHeld = DiagramRegex(
        QStringLiteral(R"(^(?:(?:activate|deactivate|destroy|autoactivate|return|alt|else|opt|)"
                       R"(loop|par|break|critical|group|end|box|ref|newpage)\b|==|\.\.\.|\|\|))"),
        true);

    struct TNoteStart {
        QLatin1String Prefix;
        QLatin1String Position;
    };
    static const std::array<TNoteStart, 3> noteStarts = {{
        {QLatin1String("note right of "), QLatin1String("right of")},
        {QLatin1String("note left of "), QLatin1String("left of")},
        {QLatin1String("note over "), QLatin1String("over")},
    }};

    aModel.SetKind(dkSequence);

    bool inNote = false;
    QString notePosition;
    QString noteFirst;
    QString noteSecond;
    QString noteText;

    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty()) continue;

        if (inNote) {
            if (t.compare(QLatin1String("end note"), Qt::CaseInsensitive) == 0) {
                // A block note is kept as written: its marks are not cleaned.
                AddSeqNote(aModel, notePosition, noteFirst, noteSecond, TrimDiagramLine(noteText));
                inNote = false;
            } else if (noteText.isEmpty()) {
                noteText = t;
            } else {
                noteText += DiagramCrLf() + t;
            }
            continue;
        }

        if (!t.contains(u':')) {
            const QString low = t.toLower();
            bool opened = false;
            for (const TNoteStart& start : noteStarts) {
                if (!low.startsWith(start.Prefix)) continue;
                QString rest = TrimDiagramLine(t.mid(start.Prefix.size()));
                // Like a declaration's, the colour is no part of the names.
                if (rest.contains(u'#')) rest = TrimDiagramLine(rest.remove(noteColour));
                const qsizetype comma = rest.indexOf(u',');
                if (comma >= 0) {
                    noteFirst = CleanDiagramLabel(rest.left(comma));
                    noteSecond = CleanDiagramLabel(rest.mid(comma + 1));
                } else {
                    noteFirst = CleanDiagramLabel(rest);
                    noteSecond.clear();
                }
                notePosition = start.Position;
                noteText.clear();
                inNote = true;
                opened = true;
                break;
            }
            if (opened) continue;
        }

        if (const QRegularExpressionMatch m = participant.match(t); m.hasMatch()) {
            const QString alias = m.captured(2);
            if (!alias.isEmpty())
                aModel.AddParticipant(alias, CleanDiagramLabel(m.captured(1)));
            else
                aModel.AddParticipant(CleanDiagramLabel(m.captured(1)), QString());
            continue;
        }

        if (const QRegularExpressionMatch m = message.match(t); m.hasMatch()) {
            const TKVTSeqArrow head = m.capturedView(4) == u"x"    ? saCross
                                      : m.capturedView(3) == u">>" ? saOpen
                                                                   : saFilled;
            AddSeqMessage(aModel, CleanDiagramLabel(m.captured(1)),
                          CleanDiagramLabel(m.captured(5)), CleanDiagramLabel(m.captured(6)),
                          m.capturedView(2) == u"--", head);
            continue;
        }

        if (const QRegularExpressionMatch m = oneLineNote.match(t); m.hasMatch()) {
            AddSeqNote(aModel, m.captured(1).toLower(), CleanDiagramLabel(m.captured(2)),
                       CleanDiagramLabel(m.captured(3)), CleanDiagramLabel(m.captured(4)));
            continue;
        }
        if (notHeld.match(t).hasMatch())
            ReportUnheldPumlLine(aModel, lineIndex, t);
        else
            ReportUnreadPumlLine(aModel, lineIndex, t);
    }
    // A note still open here never closed: it is dropped.
}

} // namespace kvt
