// Outlines nested by indentation: kanban boards, treemaps, tree views, and cause-and-effect
// outlines drawn as a fishbone.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidCommon.h"
#include "core/diagrams/mermaid/MermaidParser.h"

namespace kvt {

namespace {

using Arrow = TKVTDiagEdgeArrow;

// The text of an outline line: colons and blanks at both ends go, then the label is cleaned.
QString OutlineText(const QString& aTrimmed) {
    return CleanDiagramLabel(StripDiagramEnds(aTrimmed, u": "));
}

} // namespace

void TVLRMermaidParser::ParseKanban(const QStringList& aLines, TVLRDiagramModel& aModel) {
    // The metadata is what lies between "@{" and the last "}", blanks around it excluded. It is
    // written as "((?:.*\S)?)\s*" rather than "(.*?)\s*", which means the same but would rescan
    // a run of blanks at every step and take quadratic time on a long line.
    static const QRegularExpression titled = DiagramRegex(
        QStringLiteral(R"(^(?:([\w.-]+))?\[([^\]]+)\](?:@\{\s*((?:.*\S)?)\s*\})?$)"), false);
    static const QRegularExpression bare =
        DiagramRegex(QStringLiteral(R"(^([\w.-]+)(?:@\{\s*((?:.*\S)?)\s*\})?$)"), false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    QString column;
    qsizetype columnWeight = -1;
    int64_t items = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkippedOrHeader(line, {u"kanban"})) continue;

        const qsizetype weight = DiagramIndentWeight(raw);
        QString id;
        QString text;
        QString metadata;
        if (const QRegularExpressionMatch m = titled.match(line); m.hasMatch()) {
            id = m.captured(1);
            text = m.captured(2);
            metadata = m.captured(3);
        } else if (const QRegularExpressionMatch b = bare.match(line); b.hasMatch()) {
            id = b.captured(1);
            text = id;
            metadata = b.captured(2);
        } else {
            ReportUnreadMermaidLine(aModel, lineIndex, line);
            continue;
        }
        ++items;
        if (id.isEmpty()) id = DiagramNumberedID("kanban_", items);
        if (text.isEmpty()) text = id;
        // Each metadata entry ("ticket: T-7, priority: 'High'") is a line of its own.
        if (!metadata.isEmpty()) {
            QStringList entries = metadata.split(u',');
            for (QString& entry : entries)
                entry = TrimDiagramLine(entry);
            text += DiagramCrLf() + entries.join(DiagramCrLf());
        }

        if (column.isEmpty() || weight <= columnWeight) {
            column = id;
            columnWeight = weight;
            aModel.AddNode(id, text, ftPredefined, true);
        } else {
            aModel.AddNode(id, text, ftProcess, true);
            aModel.AddEdge(column, id, QString(), false, Arrow::eaNone);
        }
    }
}

void TVLRMermaidParser::ParseTreemap(const QStringList& aLines, TVLRDiagramModel& aModel) {
    // A quoted name, an optional value after one colon, an optional style class (":::" and a
    // name). A value never starts with the class's colons, so "Name":::class has no value; the
    // class is tried only after a character that is no blank, so that a long run of blanks is
    // not rescanned at every step of the value.
    static const QRegularExpression item = DiagramRegex(
        QStringLiteral(R"~(^"([^"]+)"(?:\s*:(?!::)\s*(.+?))?(?:(?<!\s)\s*:::\S+)?$)~"), false);

    aModel.SetKind(dkMindMap);
    aModel.SetDirection(fdLeftRight);
    TDiagramOpenTree open;
    int64_t items = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkippedOrHeader(line, {u"treemap", u"treemap-beta"})) continue;

        // Lines without a quoted name (class definitions, say) neither add nor close anything.
        const QRegularExpressionMatch m = item.match(line);
        if (!m.hasMatch()) {
            if (!IsMermaidStyling(line)) ReportUnreadMermaidLine(aModel, lineIndex, line);
            continue;
        }
        QString text = m.captured(1);
        if (const QString value = TrimDiagramLine(m.captured(2)); !value.isEmpty())
            text += DiagramCrLf() + value;

        const qsizetype weight = DiagramIndentWeight(raw);
        const QString parent = open.ParentFor(weight);
        const QString id = DiagramNumberedID("treemap_", ++items);
        aModel.AddNode(id, text, parent.isEmpty() ? ftPredefined : ftProcess, true);
        if (!parent.isEmpty()) aModel.AddEdge(parent, id, QString(), false, Arrow::eaNone);
        open.Push(weight, id);
    }
}

void TVLRMermaidParser::ParseTreeView(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression title = DiagramRegex(QStringLiteral(R"(^title\s+)"), true);
    static const QRegularExpression connectors =
        DiagramRegex(QStringLiteral(R"(^[\x{2500}-\x{257F}\s]+)"), false);

    aModel.SetKind(dkMindMap);
    aModel.SetDirection(fdLeftRight);
    TDiagramOpenTree open;
    int64_t items = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkippedOrHeader(line, {u"treeView-beta"})) continue;

        if (title.match(line).hasMatch()) {
            aModel.SetTitle(CleanDiagramLabel(line.mid(5)));
            continue;
        }
        const qsizetype weight = DiagramIndentWeight(raw, true);
        QString text = line;
        text.remove(connectors);
        // Names may be written in double quotes ("my docs/"); the quotes are not part of them.
        if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
            text = text.mid(1, text.size() - 2);
        if (text.isEmpty()) continue;

        const QString parent = open.ParentFor(weight);
        const QString id = DiagramNumberedID("treeview_", ++items);
        const bool folder = text.endsWith(u'/');
        while (text.endsWith(u'/'))
            text.chop(1);
        aModel.AddNode(id, text, folder ? ftPredefined : ftDocument, true);
        if (!parent.isEmpty()) aModel.AddEdge(parent, id, QString(), false, Arrow::eaNone);
        open.Push(weight, id);
    }
}

void TVLRMermaidParser::ParseIshikawa(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression title = DiagramRegex(QStringLiteral(R"(^title\s+)"), true);
    const QString head = QStringLiteral("ishikawa_1");

    aModel.SetKind(dkIshikawa);
    aModel.SetDirection(fdLeftRight);
    TDiagramOpenTree open;
    int64_t counter = 0;
    int64_t bones = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkippedOrHeader(line, {u"ishikawa-beta"})) continue;
        if (title.match(line).hasMatch()) {
            aModel.SetTitle(CleanDiagramLabel(line.mid(5)));
            continue;
        }

        const qsizetype weight = DiagramIndentWeight(raw);
        const QString text = OutlineText(line);
        const QString id = DiagramNumberedID("ishikawa_", ++counter);
        // A line no deeper than the head is still a bone of the head.
        QString parent = open.ParentFor(weight);
        if (parent.isEmpty()) parent = head;

        if (counter == 1) {
            aModel.AddNode(id, text, ftDecision, true);
        } else {
            int8_t side = 0;
            if (parent == head) {
                side = ++bones % 2 == 1 ? -1 : 1; // bones alternate, the first on side -1
            } else if (const int32_t p = aModel.NodeIndexOf(parent); p >= 0) {
                side = aModel.Nodes()[p].Side; // causes stay on their bone's side
            }
            aModel.AddNode(id, text, ftProcess, true, side);
            aModel.AddEdge(parent, id, QString(), false, Arrow::eaNone);
        }
        open.Push(weight, id);
    }
}

} // namespace kvt
