// Block diagrams: blocks in the flowchart's node and link syntax, several on a line.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidCommon.h"
#include "core/diagrams/mermaid/MermaidParser.h"

#include <array>

namespace kvt {

namespace {

// The blocks of a line written side by side ("a b c", a["x y"] b): the line is cut at the
// blanks outside shape brackets and quotes. A line with a link outside them ("a --> b",
// "a -.- b", "a & b --> c") is one flowchart statement and stays whole.
QStringList SplitBlocks(const QString& aLine) {
    QStringList blocks;
    QString outside; // the characters outside brackets and quotes, where a link is written
    int32_t depth = 0;
    bool quoted = false;
    qsizetype start = -1;
    for (qsizetype i = 0; i < aLine.size(); ++i) {
        const QChar c = aLine[i];
        if (!quoted && depth == 0 && c.unicode() <= 32) {
            if (start >= 0) blocks.append(aLine.mid(start, i - start));
            start = -1;
            outside += u' ';
            continue;
        }
        if (start < 0) start = i;
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'[' || c == u'(' || c == u'{' ||
                   // the asymmetric shape id>text]
                   (c == u'>' && depth == 0 && i > 0 && IsDiagramNameChar(aLine[i - 1]))) {
            if (depth < INT32_MAX) ++depth;
        } else if ((c == u']' || c == u')' || c == u'}') && depth > 0) {
            --depth;
        } else if (depth == 0) {
            outside += c;
        }
    }
    if (start >= 0) blocks.append(aLine.mid(start));

    static const std::array<QLatin1String, 5> links = {QLatin1String("--"), QLatin1String("=="),
                                                       QLatin1String("-."), QLatin1String("~~"),
                                                       QLatin1String("&")};
    if (blocks.size() < 2) return {aLine};
    for (const QLatin1String link : links) {
        if (outside.contains(link)) return {aLine};
    }
    return blocks;
}

} // namespace

void TVLRMermaidParser::ParseBlock(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression header =
        DiagramRegex(QStringLiteral(R"(^block(?:-beta)?$)"), true);
    // The opener of a composite block, "block:ID" or "block:ID:width"; its inner lines and
    // its "end" follow on lines of their own.
    static const QRegularExpression composite = DiagramRegex(QStringLiteral(R"(^block:)"), true);
    static const QRegularExpression layout =
        DiagramRegex(QStringLiteral(R"(^(columns|space)(?::|\s))"), true);
    // Styling ("style b fill:#969", "classDef blue fill:#66f", "class a blue") draws no block;
    // read as blocks, the keyword and each word of the style would become nodes.
    static const QRegularExpression styling =
        DiagramRegex(QStringLiteral(R"(^(?:style|classDef|class)\s)"), false);
    static const QRegularExpression width = DiagramRegex(QStringLiteral(R"(^:\d+;?$)"), false);
    const auto isStatement = [](const QString& aText) {
        return !(aText == u"end" || header.match(aText).hasMatch() ||
                 composite.match(aText).hasMatch() || layout.match(aText).hasMatch());
    };

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (IsMermaidSkipped(line) || !isStatement(line) || styling.match(line).hasMatch())
            continue;
        // Blocks use the flowchart's node and link syntax; blocks written side by side on one
        // line are read one by one.
        // A block's width (":2") is layout, which the model does not hold.
        bool unread = false;
        for (const QString& block : SplitBlocks(line)) {
            if (!isStatement(block)) continue;
            const uint64_t before = aModel.Revision();
            const qsizetype stop =
                ReadMermaidFlowStatement(block, 0, QStringView(block).isValidUtf16(), aModel);
            const QString rest = TrimDiagramLine(block.mid(stop));
            if (aModel.Revision() == before ||
                !(rest.isEmpty() || rest == u";" || width.match(rest).hasMatch()))
                unread = true;
        }
        if (unread) ReportUnreadMermaidLine(aModel, lineIndex, line);
    }
}

} // namespace kvt
