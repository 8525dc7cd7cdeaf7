// Software-architecture texts: the C4 model macros (also read for PlantUML C4) and Mermaid
// architecture diagrams. Both are drawn as flowcharts; node IDs are the aliases of the text.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidCommon.h"
#include "core/diagrams/mermaid/MermaidParser.h"

namespace kvt {

namespace {

using Arrow = TKVTDiagEdgeArrow;

TKVTFlowType C4Shape(const QString& aMacro) {
    const QString macro = aMacro.toLower();
    if (macro.startsWith(u"person")) return ftEllipse;
    if (macro.contains(u"db")) return ftDatabase;
    if (macro.startsWith(u"deployment")) return ftPredefined;
    return ftProcess;
}

TKVTFlowType ServiceShape(const QString& aIcon) {
    if (aIcon.contains(u"database") || aIcon.contains(u"disk")) return ftDatabase;
    if (aIcon.contains(u"internet") || aIcon.contains(u"cloud")) return ftEllipse;
    return ftProcess;
}

} // namespace

void TVLRMermaidParser::ParseC4(const QStringList& aLines, TVLRDiagramModel& aModel) {
    ReadC4Macros(aLines, aModel, QStringLiteral("MERMAID_UNRECOGNIZED_LINE"));
}

void ReadC4Macros(const QStringList& aLines, TVLRDiagramModel& aModel, const QString& aUnreadCode) {
    static const QRegularExpression header = DiagramRegex(
        QStringLiteral(R"(^C4(?:Context|Container|Component|Dynamic|Deployment))"), true);
    static const QRegularExpression title = DiagramRegex(QStringLiteral(R"(^title\s+(.*)$)"), true);
    static const QRegularExpression element = DiagramRegex(
        QStringLiteral(R"(^(Person|Person_Ext|System|System_Ext|SystemDb|SystemDb_Ext|)"
                       R"(Container|Container_Ext|ContainerDb|ContainerDb_Ext|Component|)"
                       R"(Component_Ext|ComponentDb|ComponentDb_Ext|Deployment_Node))"
                       R"~(\s*\((?=[^,])\s*+([^,]*+),\s*+(?:"([^"]+)"|([^\s",()][^",()]*+)))~"),
        true);
    // Any suffix of an underscore and letters: Rel_Back, Rel_D, Rel_Neighbor, ... The fields
    // take their leading blanks whole (possessive), so that a field padded with a long run of
    // blanks is not split at every blank when the line does not match.
    static const QRegularExpression relation = DiagramRegex(
        QStringLiteral(
            R"~(^Rel(?:_[A-Za-z]+)?\s*\((?=[^,])\s*+([^,]*+),(?=[^,])\s*+([^,]*+),\s*"([^"]*)")~"),
        true);

    static const QRegularExpression undrawn = DiagramRegex(
        QStringLiteral(R"(^(?:\w*Boundary|BiRel\w*|Lay_\w+|Update\w+|Add\w*Tag|SHOW_\w+|)"
                       R"(HIDE_\w+|LAYOUT_\w+|Deployment_Node_[LR]|Node(?:_[LR])?|)"
                       R"(RoundedBoxShape|EightSidedShape|DashedLine|DottedLine|BoldLine)\b)"),
        false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkipped(line) || line == u"{" || line == u"}" || header.match(line).hasMatch())
            continue;

        if (const QRegularExpressionMatch m = title.match(line); m.hasMatch()) {
            aModel.SetTitle(CleanDiagramLabel(m.captured(1)));
            continue;
        }
        if (const QRegularExpressionMatch m = element.match(line); m.hasMatch()) {
            // The label is quoted as a rule; the macros also take it bare ("Person(c, Customer)").
            const QString text = m.hasCaptured(3) ? m.captured(3) : TrimDiagramLine(m.captured(4));
            aModel.AddNode(TrimDiagramLine(m.captured(2)), text, C4Shape(m.captured(1)), true);
            continue;
        }
        if (const QRegularExpressionMatch m = relation.match(line); m.hasMatch()) {
            const QString from = TrimDiagramLine(m.captured(1));
            const QString to = TrimDiagramLine(m.captured(2));
            // Placeholders: an element line before or after completes them.
            aModel.AddNode(from, QString(), ftProcess, false);
            aModel.AddNode(to, QString(), ftProcess, false);
            aModel.AddEdge(from, to, m.captured(3), false, Arrow::eaArrow);
            continue;
        }
        // Boundaries, BiRel, layout and style macros are not drawn: skipped knowingly.
        if (!undrawn.match(line).hasMatch() && !IsMermaidAccessibilityLine(line))
            ReportUnreadDiagramLine(aModel, DiagramLineNumber(lineIndex), aUnreadCode, line);
    }
}

void TVLRMermaidParser::ParseArchitecture(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression align = DiagramRegex(QStringLiteral(R"(^align\s+)"), true);
    static const QRegularExpression groupOrService =
        DiagramRegex(QStringLiteral(R"(^(group|service)\s+([\w.-]+)(?:\(([^)]*)\))?\[([^\]]+)\])"
                                    R"((?:\s+in\s+([\w.-]+))?$)"),
                     true);
    static const QRegularExpression junction =
        DiagramRegex(QStringLiteral(R"(^junction\s+([\w.-]+)(?:\s+in\s+([\w.-]+))?$)"), true);
    static const QRegularExpression connection = DiagramRegex(
        QStringLiteral(R"(^([\w.-]+)(?:\{group\})?:[TBLR]\s*(?:<)?--(?:>)?\s*[TBLR]:([\w.-]+))"
                       R"((?:\{group\})?$)"),
        true);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkippedOrHeader(line, {u"architecture-beta"}) || align.match(line).hasMatch())
            continue;

        if (const QRegularExpressionMatch m = groupOrService.match(line); m.hasMatch()) {
            const bool isGroup = m.captured(1).compare(u"group", Qt::CaseInsensitive) == 0;
            const QString id = m.captured(2);
            const TKVTFlowType shape =
                isGroup ? ftPredefined : ServiceShape(m.captured(3).toLower());
            aModel.AddNode(id, m.captured(4), shape, true);
            const QString parent = m.captured(5);
            if (!parent.isEmpty()) {
                // The group's own line, before or after, gives it its shape and label.
                aModel.AddNode(parent, parent, ftPredefined, false);
                aModel.AddEdge(parent, id, QStringLiteral("contains"), true, Arrow::eaNone);
            }
            continue;
        }
        if (const QRegularExpressionMatch m = junction.match(line); m.hasMatch()) {
            aModel.AddNode(m.captured(1), QString(), ftStart, true);
            continue;
        }
        if (const QRegularExpressionMatch m = connection.match(line); m.hasMatch()) {
            const QString from = m.captured(1);
            const QString to = m.captured(2);
            aModel.AddNode(from, QString(), ftProcess, false);
            aModel.AddNode(to, QString(), ftProcess, false);
            // Only a head at the target end is drawn.
            aModel.AddEdge(from, to, QString(), false,
                           line.contains(u'>') ? Arrow::eaArrow : Arrow::eaNone);
        } else if (!IsMermaidStyling(line)) {
            ReportUnreadMermaidLine(aModel, lineIndex, line);
        }
    }
}

} // namespace kvt
