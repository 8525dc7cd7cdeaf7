// Entity-relationship and requirement diagrams, both drawn as flowcharts.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidCommon.h"
#include "core/diagrams/mermaid/MermaidParser.h"

namespace kvt {

namespace {
using Arrow = TKVTDiagEdgeArrow;
} // namespace

void TVLRMermaidParser::ParseER(const QStringList& aLines, TVLRDiagramModel& aModel) {
    // The symbol is the whole run of non-blanks after the first name, holding "--" or "..";
    // the look-ahead and the possessive run say so without trying every split of a long run.
    static const QRegularExpression relationship = DiagramRegex(
        QStringLiteral(R"(^([\w.-]+)\s+((?=\S*(?:--|\.\.))\S++)\s+([\w.-]+)\s*(?::\s*(.*))?$)"),
        false);
    // An alias in brackets ("p[Person] {") is shown instead of the name.
    static const QRegularExpression entityBlock =
        DiagramRegex(QStringLiteral(R"(^([\w.-]+)\s*(?:\[([^\]]*)\])?\s*\{$)"), false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    bool inBlock = false;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = StripMermaidComment(TrimDiagramLine(raw));
        if (line == u"}") {
            inBlock = false;
            continue;
        }
        if (IsMermaidSkippedOrHeader(line, {u"erDiagram"})) continue;
        if (ReadMermaidTitle(line, aModel)) continue;

        if (const QRegularExpressionMatch m = relationship.match(line); m.hasMatch()) {
            const QString first = m.captured(1);
            const QString symbol = m.captured(2);
            const QString second = m.captured(3);
            QString label = CleanDiagramLabel(m.captured(4));
            // The cardinality markers are shown in the label, not drawn as terminators.
            label = label.isEmpty() ? symbol : label + QStringLiteral("  [") + symbol + u']';
            aModel.AddNode(first, first, ftDatabase, true);
            aModel.AddNode(second, second, ftDatabase, true);
            aModel.AddEdge(first, second, label, symbol.contains(u".."), Arrow::eaNone);
            continue;
        }

        if (const QRegularExpressionMatch m = entityBlock.match(line); m.hasMatch()) {
            const QString alias = CleanDiagramLabel(m.captured(2));
            aModel.AddNode(m.captured(1), alias.isEmpty() ? m.captured(1) : alias, ftDatabase,
                           true);
            inBlock = true;
            continue;
        }
        // The attributes of an entity block are not held by the model.
        if (!inBlock && !IsMermaidStyling(line) && !IsMermaidAccessibilityLine(line) &&
            !line.startsWith(u"direction ", Qt::CaseInsensitive))
            ReportUnreadMermaidLine(aModel, lineIndex, line);
    }
}

void TVLRMermaidParser::ParseRequirements(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression blockHeader = DiagramRegex(
        QStringLiteral(R"(^(requirement|functionalRequirement|interfaceRequirement|)"
                       R"(performanceRequirement|physicalRequirement|designConstraint|element))"
                       R"(\s+([\w.-]+)(?::::\S+)?\s*\{$)"),
        true);
    static const QRegularExpression relation = DiagramRegex(
        QStringLiteral(R"(^([\w.-]+)\s*-\s*(contains|copies|derives|satisfies|verifies|)"
                       R"(refines|traces)\s*->\s*([\w.-]+)$)"),
        true);
    // The same relation written from the target: "target <- satisfies - source".
    static const QRegularExpression reverseRelation = DiagramRegex(
        QStringLiteral(R"(^([\w.-]+)\s*<-\s*(contains|copies|derives|satisfies|verifies|)"
                       R"(refines|traces)\s*-\s*([\w.-]+)$)"),
        true);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    QString block;
    TKVTFlowType blockShape = ftDocument;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = StripMermaidComment(TrimDiagramLine(raw));
        if (IsMermaidSkippedOrHeader(line, {u"requirementDiagram"})) continue;
        if (ReadMermaidTitle(line, aModel)) continue;

        if (line == u"}") {
            block.clear();
            continue;
        }
        if (const QRegularExpressionMatch m = blockHeader.match(line); m.hasMatch()) {
            const QString kind = m.captured(1).toLower();
            block = m.captured(2);
            blockShape = kind == u"element"            ? ftProcess
                         : kind == u"designconstraint" ? ftDecision
                                                       : ftDocument;
            aModel.AddNode(block, block, blockShape, true);
            continue;
        }
        if (block.isEmpty()) {
            QRegularExpressionMatch m = relation.match(line);
            const bool reverse = !m.hasMatch();
            if (reverse) m = reverseRelation.match(line);
            if (m.hasMatch()) {
                const QString kind = m.captured(2).toLower();
                const QString source = m.captured(reverse ? 3 : 1);
                const QString target = m.captured(reverse ? 1 : 3);
                // Placeholders: a block declared before or after decides their shape.
                aModel.AddNode(source, QString(), ftProcess, false);
                aModel.AddNode(target, QString(), ftDocument, false);
                const bool dotted = kind == u"traces" || kind == u"refines";
                aModel.AddEdge(source, target, kind, dotted, Arrow::eaArrow);
            } else if (!IsMermaidStyling(line) && !IsMermaidAccessibilityLine(line) &&
                       !line.startsWith(u"direction ", Qt::CaseInsensitive)) {
                ReportUnreadMermaidLine(aModel, lineIndex, line);
            }
            continue;
        }
        // The other fields of a block (id, risk, verifymethod, type, docref) are not held.
        if (line.startsWith(u"text:", Qt::CaseInsensitive))
            aModel.AddNode(block, CleanDiagramLabel(TrimDiagramLine(line.mid(5))), blockShape,
                           true);
    }
}

} // namespace kvt
