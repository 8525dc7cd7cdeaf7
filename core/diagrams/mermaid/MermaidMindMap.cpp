// Mind maps: one node per line, nested by indentation.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidCommon.h"
#include "core/diagrams/mermaid/MermaidParser.h"

namespace kvt {

void TVLRMermaidParser::ParseMindMap(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression shapedNode =
        DiagramRegex(QStringLiteral(R"(^([\w.-]+)\s*)") + QLatin1String(kMermaidShapeForms) +
                         QStringLiteral(R"(\s*(?:::\S+)?$)"),
                     false);
    static const QRegularExpression classSuffix =
        DiagramRegex(QStringLiteral(R"(\s*:::\S+\s*$)"), false);

    aModel.SetKind(dkMindMap);
    aModel.SetDirection(fdLeftRight);
    TDiagramOpenTree open;
    int counter = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        QString s = TrimDiagramLine(raw);
        if (IsMermaidSkippedOrHeader(s, {u"mindmap"})) continue;
        // A markdown string may run over several lines, whatever their indentation: they are
        // one node, its text lines joined with CR LF, nested by the line that opens it.
        for (qsizetype unclosed = OpenMermaidMarkdownStrings(s);
             unclosed > 0 && lineIndex + 1 < aLines.size();) {
            const QString next = TrimDiagramLine(aLines[++lineIndex]);
            unclosed += OpenMermaidMarkdownStrings(next);
            s += DiagramCrLf() + next;
        }
        if (ReadMermaidTitle(s, aModel)) continue;
        if (s.startsWith(u"::")) // icon and class directives
            continue;

        const qsizetype indent = DiagramIndentWeight(raw);
        const QString parent = open.ParentFor(indent);

        ++counter;
        const QString id = DiagramNumberedID("mind_", counter);
        TKVTFlowType shape = ftProcess;
        QString text = s;
        if (const QRegularExpressionMatch m = shapedNode.match(s); m.hasMatch())
            DecodeShape(m.captured(2), shape, text);
        else
            text.remove(classSuffix);
        if (parent.isEmpty()) shape = ftEllipse; // a root is always drawn as an ellipse
        text = CleanDiagramLabel(text);

        aModel.AddNode(id, text, shape, true);
        if (!parent.isEmpty())
            aModel.AddEdge(parent, id, QString(), false, TKVTDiagEdgeArrow::eaNone);
        open.Push(indent, id);
    }
}

} // namespace kvt
