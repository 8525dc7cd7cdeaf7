// Mind maps and work breakdown structures: depth from the marker characters, the side from
// the marker kind, background colours from brackets after the marker or from a style block.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/plantuml/PlantUMLCommon.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/foundation/Colors.h"

#include <QHash>
#include <limits>
#include <vector>

namespace kvt {

namespace {

// The colours a style block gives: per depth (0 for the roots) and for every node.
struct TMindStyles {
    QHash<int, TAlphaColor> DepthColors;
    TAlphaColor NodeColor = 0;
    bool HasNodeColor = false;
};

bool IsTag(const QString& t, QLatin1String aTag) {
    return t.compare(aTag, Qt::CaseInsensitive) == 0;
}

TMindStyles ReadStyles(const QStringList& aLines) {
    static const QRegularExpression nodeBlock = DiagramRegex(QStringLiteral(R"(^node\s*\{)"), true);
    static const QRegularExpression depthBlock =
        DiagramRegex(QStringLiteral(R"(^:depth\((\d+)\)\s*\{)"), true);
    static const QRegularExpression background =
        DiagramRegex(QStringLiteral(R"(^BackgroundColor\s+(\S+))"), true);

    TMindStyles styles;
    bool inStyle = false;
    bool inNodeBlock = false;
    int depth = -1;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (IsTag(t, QLatin1String("<style>"))) {
            inStyle = true;
        } else if (IsTag(t, QLatin1String("</style>"))) {
            inStyle = false;
            inNodeBlock = false;
            depth = -1;
        } else if (!inStyle) {
            continue;
        } else if (nodeBlock.match(QStringView(t)).hasMatch()) {
            inNodeBlock = true;
            depth = -1;
        } else if (const QRegularExpressionMatch m = depthBlock.match(QStringView(t));
                   m.hasMatch()) {
            inNodeBlock = false;
            bool ok = false;
            depth = m.capturedView(1).toInt(&ok);
            if (!ok || depth < 0) depth = -1;
        } else if (t != u"}") {
            const QRegularExpressionMatch c = background.match(QStringView(t));
            TAlphaColor color = 0;
            if (!c.hasMatch() || !TryParseColor(c.captured(1), color)) continue;
            if (depth >= 0) {
                styles.DepthColors.insert(depth, color);
            } else if (inNodeBlock) {
                styles.NodeColor = color;
                styles.HasNodeColor = true;
            }
        } else {
            inNodeBlock = false;
            depth = -1;
        }
    }
    return styles;
}

// The label as shown: without icon reference, font tags and trailing stereotype.
QString MindNodeText(const QString& aWritten) {
    static const QRegularExpression icon = DiagramRegex(QStringLiteral(R"(^<&[^>]+>)"), false);
    static const QRegularExpression fontTag =
        DiagramRegex(QStringLiteral(R"(</?(?:b|i|u|s)>)"), true);
    static const QRegularExpression stereotype =
        DiagramRegex(QStringLiteral(R"(<<[^>]+>>\s*$)"), false);
    QString text = CleanDiagramLabel(aWritten);
    if (text.contains(u'<')) {
        text.remove(icon);
        text.remove(fontTag);
        text.remove(stereotype);
    }
    return TrimDiagramLine(text);
}

} // namespace

void TVLRPlantUMLParser::ParseMindMap(const QStringList& aLines, TVLRDiagramModel& aModel) {
    // The marker, its colour and the boxless mark are taken whole (possessive), so that a
    // marker with no text after it, such as "**", is no node with the text "*".
    static const QRegularExpression outline =
        DiagramRegex(QStringLiteral(R"(^(\*++|[+-]++)(?:\[([^\]]+)\])?+(_)?+\s*(.+)$)"), false);

    aModel.SetKind(dkMindMap);
    aModel.SetDirection(fdLeftRight);

    const TMindStyles styles = ReadStyles(aLines);

    // The last node seen at each depth, per side; entry 0 is never used.
    std::vector<QString> rightLast(1);
    std::vector<QString> leftLast(1);
    int64_t counter = 0;
    bool inStyle = false;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (IsTag(t, QLatin1String("<style>"))) {
            inStyle = true;
            continue;
        }
        if (IsTag(t, QLatin1String("</style>"))) {
            inStyle = false;
            continue;
        }
        if (inStyle || t.isEmpty() || IsTag(t, QLatin1String("left side")) ||
            IsTag(t, QLatin1String("right side")) ||
            t.endsWith(QLatin1String(" direction"), Qt::CaseInsensitive))
            continue;
        const QRegularExpressionMatch m = outline.match(QStringView(t));
        if (!m.hasMatch()) {
            ReportUnreadPumlLine(aModel, lineIndex, t);
            continue;
        }

        const QStringView marker = m.capturedView(1);
        const qsizetype depth = marker.size();
        const int8_t side = marker.front() == u'-' ? -1 : 1;

        TAlphaColor color = 0;
        bool hasColor = false;
        if (const QString written = m.captured(2);
            !written.isEmpty() && TryParseColor(written, color)) {
            hasColor = true;
        } else if (const auto found = styles.DepthColors.constFind(
                       int(qMin<qsizetype>(depth - 1, std::numeric_limits<int>::max())));
                   found != styles.DepthColors.constEnd()) {
            color = found.value();
            hasColor = true;
        } else if (styles.HasNodeColor) {
            color = styles.NodeColor;
            hasColor = true;
        } else {
            color = 0;
        }

        const QString text = MindNodeText(m.captured(4));
        if (text.isEmpty()) {
            ReportUnreadPumlLine(aModel, lineIndex, t);
            continue;
        }
        const QString id = DiagramNumberedID("mind_", ++counter);
        if (depth == 1)
            aModel.AddNode(id, text, ftEllipse, true, 0, color, hasColor);
        else
            aModel.AddNode(id, text, ftProcess, true, side, color, hasColor);

        const auto size = static_cast<std::size_t>(depth) + 1;
        if (rightLast.size() < size) rightLast.resize(size);
        if (leftLast.size() < size) leftLast.resize(size);

        std::vector<QString>& own = side > 0 ? rightLast : leftLast;
        const std::vector<QString>& other = side > 0 ? leftLast : rightLast;
        QString parent;
        for (qsizetype d = depth - 1; d >= 1 && parent.isEmpty(); --d) {
            if (!own[d].isEmpty())
                parent = own[d];
            else if (d == 1)
                parent = other[1];
        }
        if (!parent.isEmpty())
            aModel.AddEdge(parent, id, QString(), false, TKVTDiagEdgeArrow::eaNone);

        if (depth == 1) {
            rightLast[1] = id;
            leftLast[1] = id;
        } else {
            own[depth] = id;
            // The deeper entries are emptied; the array grows again when a deeper line comes.
            own.resize(size);
        }
    }
}

} // namespace kvt
