// State diagrams: state declarations and transitions, with "[*]" as the one shared start and
// the one shared end; composite states are flattened.

#include "core/diagrams/DiagramReaderCommon.h"
#include "core/diagrams/DiagramText.h"
#include "core/diagrams/plantuml/PlantUMLCommon.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"

namespace kvt {

void TVLRPlantUMLParser::ParseState(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression declaration = DiagramRegex(
        QStringLiteral(R"(^state\s+("[^"]+"|[\w.]+)(?:\s+as\s+([\w.]+))?\s*+(\{)?\s*$)"), true);
    static const QRegularExpression transition = DiagramRegex(
        QStringLiteral(R"(^(\[\*\]|[\w.]+)\s*-{1,2}>\s*(\[\*\]|[\w.]+)\s*(?::\s*(.*))?$)"), false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdTopDown);
    TPumlNoteSkipper notes;

    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty()) continue;
        if (notes.Open() && notes.Skips(t)) continue;

        if (const QRegularExpressionMatch m = declaration.match(t); m.hasMatch()) {
            const QString alias = m.captured(2);
            if (!alias.isEmpty())
                aModel.AddNode(alias, CleanDiagramLabel(m.captured(1)), ftProcess, true);
            else
                aModel.AddNode(CleanDiagramLabel(m.captured(1)), QString(), ftProcess, false);
            continue;
        }

        if (const QRegularExpressionMatch m = transition.match(t); m.hasMatch()) {
            // Every "[*]" shares the one start node and the one end node.
            const QString source = AddStateTransitionEnd(aModel, m.captured(1), true);
            const QString target = AddStateTransitionEnd(aModel, m.captured(2), false);
            aModel.AddEdge(source, target, CleanDiagramLabel(m.captured(3)), false,
                           TKVTDiagEdgeArrow::eaArrow);
            continue;
        }
        // The end of a composite state and the separators of its regions hold nothing the
        // flattened model keeps; a note's lines are passed over up to its end.
        if (t == u"}" || t == u"--" || t == u"||") continue;
        if (notes.Skips(t)) continue;
        ReportUnreadPumlLine(aModel, lineIndex, t);
    }
}

} // namespace kvt
