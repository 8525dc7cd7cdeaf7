// State diagrams: state declarations and transitions, with "[*]" as the one shared start and
// the one shared end; composite states are flattened.

#include "core/diagrams/DiagramReaderCommon.h"
#include "core/diagrams/DiagramText.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"

namespace kvt {

void TVLRPlantUMLParser::ParseState(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression declaration = DiagramRegex(
        QStringLiteral(R"(^state\s+("[^"]+"|[\w.]+)(?:\s+as\s+([\w.]+))?\s*+(\{)?\s*$)"), true);
    static const QRegularExpression transition = DiagramRegex(
        QStringLiteral(R"(^(\[\*\]|[\w.]+)\s*-{1,2}>\s*(\[\*\]|[\w.]+)\s*(?::\s*(.*))?$)"), false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdTopDown);

    for (const QString& line : aLines) {
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty()) continue;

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
        }
    }
}

} // namespace kvt
