// Chart texts: pie, sankey, packet, quadrant, XY, radar and venn charts. No chart is drawn; each
// becomes a small graph of labelled boxes so that every value stays visible and editable.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidCommon.h"
#include "core/diagrams/mermaid/MermaidParser.h"

namespace kvt {

namespace {

using Arrow = TKVTDiagEdgeArrow;

// The root node that a chart's entries hang from; it keeps the text it was made with.
void EnsureRoot(TVLRDiagramModel& aModel, const QString& aID, const QString& aText) {
    if (aModel.NodeIndexOf(aID) < 0) aModel.AddNode(aID, aText, ftEllipse, true);
}

// One CSV row. A double quote opens or closes a quoted part and is dropped; inside quotes a
// doubled quote stands for one quote character, as in any CSV file. Each field is cleaned.
QStringList SplitCsvRow(const QString& aLine) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < aLine.size(); ++i) {
        const QChar c = aLine[i];
        if (c == u'"') {
            if (quoted && i + 1 < aLine.size() && aLine[i + 1] == u'"') {
                field += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u',' && !quoted) {
            fields.append(CleanDiagramLabel(field));
            field.clear();
        } else {
            field += c;
        }
    }
    fields.append(CleanDiagramLabel(field));
    return fields;
}

QString WithoutBlanks(const QString& aText) {
    QString out;
    out.reserve(aText.size());
    for (const QChar c : aText)
        if (!c.isSpace()) out += c;
    return out;
}

} // namespace

void TVLRMermaidParser::ParsePie(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression header =
        DiagramRegex(QStringLiteral(R"(^pie(?:\s+showData)?(?:\s+title\s+(.+))?$)"), true);
    static const QRegularExpression slice =
        DiagramRegex(QStringLiteral(R"~(^"([^"]+)"\s*:\s*([0-9]+(?:[.,][0-9]+)?)$)~"), false);
    const QString root = QStringLiteral("pie_root");

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    int64_t slices = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkipped(line)) continue;

        if (const QRegularExpressionMatch m = header.match(line); m.hasMatch()) {
            const bool titled = m.hasCaptured(1);
            const QString title = titled ? CleanDiagramLabel(m.captured(1)) : QString();
            aModel.SetTitle(title.isEmpty() ? QStringLiteral("Pie chart") : title);
            if (titled) EnsureRoot(aModel, root, aModel.Title());
            continue;
        }
        if (QString title; ReadMermaidLabelTitle(line, title)) {
            aModel.SetTitle(title);
            EnsureRoot(aModel, root, title);
            continue;
        }
        if (const QRegularExpressionMatch m = slice.match(line); m.hasMatch()) {
            // The value is shown as written, decimal comma included.
            const QString value = m.captured(2);
            EnsureRoot(aModel, root, aModel.Title());
            const QString id = DiagramNumberedID("pie_slice_", ++slices);
            aModel.AddNode(id, m.captured(1) + DiagramCrLf() + value, ftPreparation, true);
            aModel.AddEdge(root, id, value, false, Arrow::eaNone);
        } else {
            ReportUnreadMermaidLine(aModel, lineIndex, line);
        }
    }
}

void TVLRMermaidParser::ParseSankey(const QStringList& aLines, TVLRDiagramModel& aModel) {
    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkippedOrHeader(line, {u"sankey", u"sankey-beta"})) continue;

        const QStringList fields = SplitCsvRow(line);
        if (fields.size() != 3 || fields[0].isEmpty() || fields[1].isEmpty()) {
            ReportUnreadMermaidLine(aModel, lineIndex, line);
            continue;
        }
        const QString& source = fields[0];
        const QString& target = fields[1];
        const QString sourceId = QStringLiteral("sankey_") + source;
        const QString targetId = QStringLiteral("sankey_") + target;
        aModel.AddNode(sourceId, source, ftProcess, true);
        aModel.AddNode(targetId, target, ftProcess, true);
        aModel.AddEdge(sourceId, targetId, fields[2], false, Arrow::eaArrow);
    }
}

void TVLRMermaidParser::ParsePacket(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression field =
        DiagramRegex(QStringLiteral(R"~(^(\+\d+|\d+(?:\s*-\s*\d+)?)\s*:\s*"([^"]+)")~"), false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    QString previous;
    int64_t fields = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkippedOrHeader(line, {u"packet", u"packet-beta"})) continue;

        if (QString title; ReadMermaidLabelTitle(line, title)) {
            aModel.SetTitle(title);
            continue;
        }
        if (const QRegularExpressionMatch m = field.match(line); m.hasMatch()) {
            const QString id = DiagramNumberedID("packet_field_", ++fields);
            aModel.AddNode(id, WithoutBlanks(m.captured(1)) + DiagramCrLf() + m.captured(2), ftData,
                           true);
            // One chain in line order, whatever the bit ranges say.
            if (!previous.isEmpty()) aModel.AddEdge(previous, id, QString(), false, Arrow::eaNone);
            previous = id;
        } else {
            ReportUnreadMermaidLine(aModel, lineIndex, line);
        }
    }
}

void TVLRMermaidParser::ParseQuadrant(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression quadrant =
        DiagramRegex(QStringLiteral(R"(^quadrant-([1-4])\s+(.+)$)"), true);
    static const QRegularExpression axis =
        DiagramRegex(QStringLiteral(R"(^(x-axis|y-axis)\s+(.+)$)"), true);
    // A point may carry a style class behind its name ("Name:::class: [x, y]") and styling
    // behind its coordinates ("[x, y] radius: 12"); neither is part of the point, and a point
    // written with them still lands in its quadrant.
    static const QRegularExpression point =
        DiagramRegex(QStringLiteral(R"(^(.+?)(?::::[\w-]+)?:\s*\[\s*([0-9]+(?:\.[0-9]+)?)\s*,)"
                                    R"(\s*([0-9]+(?:\.[0-9]+)?)\s*\](?:\s.*)?$)"),
                     false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    int64_t points = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkippedOrHeader(line, {u"quadrantChart"})) continue;

        if (QString title; ReadMermaidLabelTitle(line, title)) {
            aModel.SetTitle(title);
            continue;
        }
        if (const QRegularExpressionMatch m = quadrant.match(line); m.hasMatch()) {
            aModel.AddNode(QStringLiteral("quadrant_") + m.captured(1),
                           CleanDiagramLabel(m.captured(2)), ftPredefined, true);
            continue;
        }
        if (const QRegularExpressionMatch m = axis.match(line); m.hasMatch()) {
            aModel.AddNode(QStringLiteral("quadrant_") + m.captured(1).toLower(),
                           CleanDiagramLabel(m.captured(2)), ftData, true);
            continue;
        }
        if (const QRegularExpressionMatch m = point.match(line); m.hasMatch()) {
            // Read with "." as decimal point whatever the user's locale; the pattern admits
            // only digits, so the conversion cannot fail (an overlong number is infinite).
            const QString xText = m.captured(2);
            const QString yText = m.captured(3);
            const double x = xText.toDouble();
            const double y = yText.toDouble();
            const int number = y >= 0.5 ? (x >= 0.5 ? 1 : 2) : (x < 0.5 ? 3 : 4);
            const QString quadrantId = DiagramNumberedID("quadrant_", number);
            aModel.AddNode(quadrantId, QString(), ftPredefined, false);
            const QString id = DiagramNumberedID("quadrant_point_", ++points);
            aModel.AddNode(id,
                           CleanDiagramLabel(m.captured(1)) + DiagramCrLf() + u'[' + xText +
                               QStringLiteral(", ") + yText + u']',
                           ftEllipse, true);
            aModel.AddEdge(quadrantId, id, QString(), false, Arrow::eaNone);
        } else if (!IsMermaidStyling(line)) {
            ReportUnreadMermaidLine(aModel, lineIndex, line);
        }
    }
    // A quadrant that got points but no label line is named by its number.
    for (int number = 1; number <= 4; ++number) {
        const QString id = DiagramNumberedID("quadrant_", number);
        if (aModel.NodeIndexOf(id) >= 0)
            aModel.AddNode(id, QStringLiteral("Quadrant ") + QString::number(number), ftPredefined,
                           true);
    }
}

void TVLRMermaidParser::ParseXYChart(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression header =
        DiagramRegex(QStringLiteral(R"(^xychart(?:-beta)?(?:\s+horizontal)?$)"), true);
    static const QRegularExpression axis =
        DiagramRegex(QStringLiteral(R"(^(x-axis|y-axis)\s+(.+)$)"), true);
    static const QRegularExpression series =
        DiagramRegex(QStringLiteral(R"~(^(bar|line)\s*(?:"([^"]+)"\s*)?\[([^\]]+)\]$)~"), true);
    const QString root = QStringLiteral("xy_root");

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    QString title = QStringLiteral("XY chart");
    int64_t seriesCount = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkipped(line) || header.match(line).hasMatch()) continue;

        if (ReadMermaidLabelTitle(line, title)) {
            aModel.SetTitle(title);
            continue;
        }
        if (const QRegularExpressionMatch m = axis.match(line); m.hasMatch()) {
            EnsureRoot(aModel, root, title);
            const QString word = m.captured(1).toLower();
            const QString id = QStringLiteral("xy_") + word;
            aModel.AddNode(id, word + DiagramCrLf() + CleanDiagramLabel(m.captured(2)), ftData,
                           true);
            aModel.AddEdge(root, id, QString(), false, Arrow::eaNone);
            continue;
        }
        if (const QRegularExpressionMatch m = series.match(line); m.hasMatch()) {
            EnsureRoot(aModel, root, title);
            const QString kind = m.captured(1).toLower();
            const QString name = m.capturedLength(2) > 0 ? m.captured(2) : kind;
            const QString id = DiagramNumberedID("xy_series_", ++seriesCount);
            aModel.AddNode(id, name + DiagramCrLf() + u'[' + TrimDiagramLine(m.captured(3)) + u']',
                           ftProcess, true);
            aModel.AddEdge(root, id, kind, false, Arrow::eaArrow);
        } else {
            ReportUnreadMermaidLine(aModel, lineIndex, line);
        }
    }
}

void TVLRMermaidParser::ParseRadar(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression axisLine =
        DiagramRegex(QStringLiteral(R"(^axis\s+(.+)$)"), true);
    static const QRegularExpression axis =
        DiagramRegex(QStringLiteral(R"~(^([\w.-]+)(?:\["([^"]+)"\])?$)~"), false);
    static const QRegularExpression curve = DiagramRegex(
        QStringLiteral(R"~(^curve\s+([\w.-]+)(?:\["([^"]+)"\])?\s*\{([^}]+)\}$)~"), true);
    static const QRegularExpression limit =
        DiagramRegex(QStringLiteral(R"(^(min|max)\s+(.+)$)"), true);
    // How the chart is drawn, which its boxes do not show.
    static const QRegularExpression displayOption =
        DiagramRegex(QStringLiteral(R"(^(?:showLegend|ticks|graticule)\b)"), true);
    const QString root = QStringLiteral("radar_root");

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    QString title = QStringLiteral("Radar chart");
    int64_t limits = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkippedOrHeader(line, {u"radar-beta"})) continue;

        if (ReadMermaidLabelTitle(line, title)) {
            aModel.SetTitle(title);
            continue;
        }
        if (const QRegularExpressionMatch m = axisLine.match(line); m.hasMatch()) {
            EnsureRoot(aModel, root, title);
            for (const QString& piece : m.captured(1).split(u',')) {
                const QRegularExpressionMatch a = axis.match(TrimDiagramLine(piece));
                if (!a.hasMatch()) continue;
                const QString id = QStringLiteral("radar_axis_") + a.captured(1);
                aModel.AddNode(id, a.capturedLength(2) > 0 ? a.captured(2) : a.captured(1), ftData,
                               true);
                aModel.AddEdge(root, id, QString(), false, Arrow::eaNone);
            }
            continue;
        }
        if (const QRegularExpressionMatch m = curve.match(line); m.hasMatch()) {
            EnsureRoot(aModel, root, title);
            const QString name = m.capturedLength(2) > 0 ? m.captured(2) : m.captured(1);
            const QString id = QStringLiteral("radar_curve_") + m.captured(1);
            aModel.AddNode(id, name + DiagramCrLf() + u'{' + TrimDiagramLine(m.captured(3)) + u'}',
                           ftPreparation, true);
            aModel.AddEdge(root, id, QStringLiteral("curve"), false, Arrow::eaArrow);
            continue;
        }
        if (const QRegularExpressionMatch m = limit.match(line); m.hasMatch()) {
            EnsureRoot(aModel, root, title);
            const QString id = DiagramNumberedID("radar_limit_", ++limits);
            aModel.AddNode(
                id, m.captured(1).toLower() + QStringLiteral(": ") + TrimDiagramLine(m.captured(2)),
                ftPredefined, true);
            aModel.AddEdge(root, id, QString(), true, Arrow::eaNone);
        } else if (!displayOption.match(line).hasMatch()) {
            ReportUnreadMermaidLine(aModel, lineIndex, line);
        }
    }
}

void TVLRMermaidParser::ParseVenn(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression set =
        DiagramRegex(QStringLiteral(R"~(^set\s+([\w.-]+)(?:\["([^"]+)"\])?$)~"), true);
    static const QRegularExpression union_ = DiagramRegex(
        QStringLiteral(R"~(^union\s+([\w.-]+(?:\s*,\s*[\w.-]+)+)(?:\["([^"]+)"\])?$)~"), true);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    int64_t unions = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkippedOrHeader(line, {u"venn-beta"})) continue;

        if (QString title; ReadMermaidLabelTitle(line, title)) {
            aModel.SetTitle(title);
        } else if (const QRegularExpressionMatch s = set.match(line); s.hasMatch()) {
            aModel.AddNode(QStringLiteral("venn_set_") + s.captured(1),
                           s.capturedLength(2) > 0 ? s.captured(2) : s.captured(1), ftEllipse,
                           true);
        } else if (const QRegularExpressionMatch u = union_.match(line); u.hasMatch()) {
            const QString id = DiagramNumberedID("venn_union_", ++unions);
            aModel.AddNode(id,
                           u.capturedLength(2) > 0 ? u.captured(2)
                                                   : QStringLiteral("Union ") + u.captured(1),
                           ftPreparation, true);
            // A member never declared as a set becomes one, labelled with its ID.
            for (const QString& piece : u.captured(1).split(u',')) {
                const QString member = TrimDiagramLine(piece);
                const QString setId = QStringLiteral("venn_set_") + member;
                aModel.AddNode(setId, member, ftEllipse, true);
                aModel.AddEdge(setId, id, QString(), false, Arrow::eaNone);
            }
        } else if (!IsMermaidStyling(line)) {
            ReportUnreadMermaidLine(aModel, lineIndex, line);
        }
    }
}

} // namespace kvt
