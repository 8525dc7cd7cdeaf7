// Chen entity-relationship diagrams: entities, relationships and attributes, and the
// cardinality lines between them.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/plantuml/PlantUMLCommon.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"

namespace kvt {

void TVLRPlantUMLParser::ParseChen(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression declaration = DiagramRegex(
        QStringLiteral(R"re(^(entity|relationship|attribute)\s+(?:"([^"]+)"|([\w.-]+)))re"), true);
    static const QRegularExpression relation = DiagramRegex(
        QStringLiteral(R"re(^(?:"([^"]+)"|([\w.-]+))\s+-([^\s-]+)-\s+(?:"([^"]+)"|([\w.-]+))$)re"),
        false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);

    QString parent; // the entity or relationship whose block is open
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty() || t.front() == u'\'') continue;

        if (t == u"}") {
            parent.clear();
            continue;
        }
        if (const QRegularExpressionMatch m = declaration.match(t); m.hasMatch()) {
            const QString kind = m.captured(1).toLower();
            QString name = m.captured(2);
            if (name.isEmpty()) name = m.captured(3);
            const TKVTFlowType shape = kind == u"entity"         ? ftDatabase
                                       : kind == u"relationship" ? ftDecision
                                                                 : ftEllipse;
            aModel.AddNode(name, name, shape, true);
            if (shape == ftEllipse) {
                if (!parent.isEmpty())
                    aModel.AddEdge(parent, name, QString(), false, TKVTDiagEdgeArrow::eaNone);
            } else if (t.contains(u'{')) {
                parent = name;
            }
            continue;
        }
        if (const QRegularExpressionMatch m = relation.match(t); m.hasMatch()) {
            QString left = m.captured(1);
            if (left.isEmpty()) left = m.captured(2);
            QString right = m.captured(4);
            if (right.isEmpty()) right = m.captured(5);
            // A relationship declared before keeps its shape.
            aModel.AddNode(left, left, ftDatabase, true);
            aModel.AddNode(right, right, ftDatabase, true);
            aModel.AddEdge(left, right, m.captured(3), false, TKVTDiagEdgeArrow::eaNone);
            continue;
        }
        ReportUnreadPumlLine(aModel, lineIndex, t);
    }
}

} // namespace kvt
