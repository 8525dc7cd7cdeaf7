// Sequence diagram statements: participants and actors, messages and notes.

#include "core/diagrams/DiagramReaderCommon.h"
#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidParser.h"

namespace kvt {

void TVLRMermaidParser::ParseSequenceLine(const QString& aLine, TVLRDiagramModel& aModel) {
    // "create" declares a participant at the message that creates it; it is read like any
    // other declaration.
    static const QRegularExpression participant =
        DiagramRegex(QStringLiteral(R"(^\s*(?:create\s+)?(?:participant|actor)\s+("[^"]+"|[\w.-]+))"
                                    R"((?:\s+as\s+(.+))?\s*$)"),
                     true);
    // An activation mark ("+" or "-") in front of the receiver, blanks around it or not, is
    // accepted and not drawn.
    static const QRegularExpression message = DiagramRegex(
        QStringLiteral(
            R"(^\s*(\w+(?:[-.]\w+)*?)\s*(--?)(>>|>|x|\))\s*+(?:[+-]\s*+)?(\w+(?:[-.]\w+)*)\s*:\s*(.*)$)"),
        false);
    static const QRegularExpression note = DiagramRegex(
        QStringLiteral(
            R"(^\s*Note\s+(right of|left of|over)\s+([\w.-]+)\s*(?:,\s*([\w.-]+)\s*)?:\s*(.*)$)"),
        true);

    if (const QRegularExpressionMatch m = participant.match(aLine); m.hasMatch()) {
        const QString id = CleanDiagramLabel(m.captured(1));
        const QString alias = m.captured(2);
        aModel.AddParticipant(id, alias.isEmpty() ? QString() : CleanDiagramLabel(alias));
        return;
    }

    if (const QRegularExpressionMatch m = message.match(aLine); m.hasMatch()) {
        const QStringView head = m.capturedView(3);
        AddSeqMessage(aModel, m.captured(1), m.captured(4), CleanDiagramLabel(m.captured(5)),
                      m.capturedView(2) == u"--",
                      head == u">>"  ? saFilled
                      : head == u"x" ? saCross
                                     : saOpen);
        return;
    }

    if (const QRegularExpressionMatch m = note.match(aLine); m.hasMatch()) {
        AddSeqNote(aModel, m.captured(1).toLower(), m.captured(2), m.captured(3),
                   CleanDiagramLabel(m.captured(4)));
    }
}

} // namespace kvt
