// State diagrams and class diagrams, both drawn as flowcharts.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidCommon.h"
#include "core/diagrams/mermaid/MermaidParser.h"

namespace kvt {

namespace {

using Arrow = TKVTDiagEdgeArrow;

// The trimmed line without a comment at its end.
QString StatementOf(const QString& aRaw) {
    return StripMermaidComment(TrimDiagramLine(aRaw));
}

// The end head written right after a relation token that has none of its own, removed from
// the text: "|>" or ">" an arrow, "*" a filled rhombus, an "o" standing apart a rhombus.
Arrow RelationHeadAfter(QString& aRest) {
    const QString head = UmlRelationHeadAt(aRest);
    if (head.isEmpty()) return Arrow::eaNone;
    aRest.remove(0, head.size());
    return head == u"*" ? Arrow::eaFillRhombus : head == u"o" ? Arrow::eaRhombus : Arrow::eaArrow;
}

} // namespace

void TVLRMermaidParser::ParseState(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression header =
        DiagramRegex(QStringLiteral(R"(^stateDiagram(?:-v2)?\s*$)"), true);
    static const QRegularExpression directionLR =
        DiagramRegex(QStringLiteral(R"(^direction\s+LR\s*$)"), true);
    static const QRegularExpression directionTB =
        DiagramRegex(QStringLiteral(R"(^direction\s+(TB|TD|BT|RL)\s*$)"), true);
    static const QRegularExpression declaration = DiagramRegex(
        QStringLiteral(R"re(^state\s+(?:"([^"]+)"\s+as\s+)?([\w.-]+)\s*(?:\{)?$)re"), true);
    static const QRegularExpression description =
        DiagramRegex(QStringLiteral(R"(^([\w.-]+)\s*:\s*(.+)$)"), false);
    // A style class given to a state ("Moving:::slow"), which would otherwise read as a label.
    static const QRegularExpression classSuffix =
        DiagramRegex(QStringLiteral(R"(:::[\w-]+)"), false);
    // A note written over several lines ends with "end note"; its text may hold anything.
    static const QRegularExpression noteStart =
        DiagramRegex(QStringLiteral(R"(^note\s+(?:left|right)\s+of\s+[\w.-]+$)"), true);
    static const QRegularExpression noteEnd = DiagramRegex(QStringLiteral(R"(^end\s+note$)"), true);
    // The kind of a pseudo-state ("state c <<choice>>", fork, join) is not held; its
    // transitions make the node.
    static const QRegularExpression pseudoState =
        DiagramRegex(QStringLiteral(R"(^state\s+[\w.-]+\s*<<\w+>>$)"), true);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdTopDown);
    bool inNote = false;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        QString line = StatementOf(raw);
        if (inNote) {
            inNote = !noteEnd.match(line).hasMatch();
            continue;
        }
        if (noteStart.match(line).hasMatch()) {
            inNote = true;
            continue;
        }
        if (IsMermaidSkipped(line) || header.match(line).hasMatch() ||
            IsMermaidAccessibilityLine(line))
            continue;
        if (line.contains(QStringLiteral(":::"))) line = TrimDiagramLine(line.remove(classSuffix));
        if (directionLR.match(line).hasMatch()) {
            aModel.SetDirection(fdLeftRight);
            continue;
        }
        if (directionTB.match(line).hasMatch()) {
            aModel.SetDirection(fdTopDown);
            continue;
        }
        if (const QRegularExpressionMatch m = declaration.match(line); m.hasMatch()) {
            const QString id = m.captured(2);
            const QString text = m.captured(1);
            aModel.AddNode(id, text.isEmpty() ? id : text, ftProcess, true);
            continue;
        }

        qsizetype arrow = line.indexOf(u"-->");
        qsizetype arrowLength = 3;
        if (arrow < 0) {
            arrow = line.indexOf(u"->");
            arrowLength = 2;
        }
        if (arrow >= 0) {
            QString left = TrimDiagramLine(line.left(arrow));
            QString right = TrimDiagramLine(line.mid(arrow + arrowLength));
            QString label;
            SplitDiagramLabel(right, label);
            if (left.isEmpty() || right.isEmpty()) {
                ReportUnreadMermaidLine(aModel, lineIndex, line);
                continue;
            }
            // Every "[*]" shares the one start node and the one end node.
            left = AddStateTransitionEnd(aModel, left, true);
            right = AddStateTransitionEnd(aModel, right, false);
            aModel.AddEdge(left, right, label, false, Arrow::eaArrow);
            continue;
        }

        if (const QRegularExpressionMatch m = description.match(line); m.hasMatch())
            aModel.AddNode(m.captured(1), CleanDiagramLabel(m.captured(2)), ftProcess, true);
        // "}" closes a composite state and "--" separates its regions, neither of which the
        // model holds.
        else if (!IsMermaidStyling(line) && line != u"}" && line != u"--" &&
                 !pseudoState.match(line).hasMatch())
            ReportUnreadMermaidLine(aModel, lineIndex, line);
    }
}

void TVLRMermaidParser::ParseClass(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression header =
        DiagramRegex(QStringLiteral(R"(^classDiagram(?:-v2)?\s*$)"), true);
    static const QRegularExpression directionTB =
        DiagramRegex(QStringLiteral(R"(^direction\s+(TB|TD|BT)\s*$)"), true);
    static const QRegularExpression directionLR =
        DiagramRegex(QStringLiteral(R"(^direction\s+(LR|RL)\s*$)"), true);
    // A label in brackets after the name (class Animal["A label"]) is shown instead of the
    // name; in quotes it may hold brackets of its own.
    static const QRegularExpression declaration = DiagramRegex(
        QStringLiteral(
            R"~(^(class|interface|enum|annotation)\s+([\w.-]+)(?:~[^~]*~)?\s*(?:\[("[^"]*"|[^\]]*)\])?)~"),
        true);
    // Multiplicities written in quotes next to the names: Customer "1" --> "*" Order.
    static const QRegularExpression leftMultiplicity =
        DiagramRegex(QStringLiteral(R"(\s*"[^"]*"$)"), false);
    static const QRegularExpression namespaceStart =
        DiagramRegex(QStringLiteral(R"(^namespace\s+[\w.-]+\s*\{$)"), true);
    static const QRegularExpression rightMultiplicity =
        DiagramRegex(QStringLiteral(R"(^"[^"]*"\s*)"), false);
    // A member written outside the class body ("Animal : +int age") and an annotation given
    // to a class on a line of its own ("<<interface>> Shape") describe a class, not a node or
    // an edge of the drawing.
    static const QRegularExpression memberLine =
        DiagramRegex(QStringLiteral(R"(^[\w.-]+(?:~[^~]*~)?\s*:)"), false);
    static const QRegularExpression annotationLine =
        DiagramRegex(QStringLiteral(R"(^<<[^<>]+>>\s*[\w.-]+$)"), false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    // Inside a class body ("class Duck {" to "}") every line is a member, even one that holds
    // "--" or ".." ("+log(String... parts)").
    bool inBody = false;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = StatementOf(raw);
        if (inBody) {
            inBody = line != u"}";
            continue;
        }
        if (IsMermaidSkipped(line) || line == u"}" || header.match(line).hasMatch() ||
            IsMermaidAccessibilityLine(line))
            continue;
        if (directionTB.match(line).hasMatch()) {
            aModel.SetDirection(fdTopDown);
            continue;
        }
        if (directionLR.match(line).hasMatch()) {
            aModel.SetDirection(fdLeftRight);
            continue;
        }

        // Before the relations: a member may hold what looks like a token ("+range 0..9").
        if (memberLine.match(line).hasMatch()) continue;

        // Quoted multiplicities ("0..*") hold what looks like a relation token.
        QString token;
        int32_t position = 0;
        if (FindUmlRelationToken(MaskDiagramQuotes(line), token, position)) {
            const qsizetype at = position - 1;
            QString left = TrimDiagramLine(line.left(at));
            QString right = line.mid(at + token.size());
            // A relation with a head at both ends ("<|--|>", "*--*", "<-->") and the circle of a
            // lollipop interface ("()--", "--()") are written on against the token.
            Arrow secondHead = Arrow::eaNone;
            if (right.startsWith(u"()")) {
                right.remove(0, 2);
            } else if (token.endsWith(u'-') || token.endsWith(u'.')) {
                secondHead = RelationHeadAfter(right);
            }
            if (left.endsWith(u"()")) left = TrimDiagramLine(left.chopped(2));
            right = TrimDiagramLine(right);
            QString label;
            SplitDiagramLabel(right, label);
            left = TrimDiagramLine(QString(left).remove(leftMultiplicity));
            right = TrimDiagramLine(QString(right).remove(rightMultiplicity));
            if (left.isEmpty() || right.isEmpty()) {
                ReportUnreadMermaidLine(aModel, lineIndex, line);
                continue;
            }
            aModel.AddNode(left, QString(), ftProcess, false);
            aModel.AddNode(right, QString(), ftProcess, false);
            Arrow fromHead;
            Arrow toHead;
            UmlRelationEnds(token, fromHead, toHead);
            if (secondHead != Arrow::eaNone) toHead = secondHead;
            aModel.AddEdge(left, right, label, token.contains(u'.'), toHead, fromHead);
            continue;
        }

        if (const QRegularExpressionMatch m = declaration.match(line); m.hasMatch()) {
            const QString keyword = m.captured(1).toLower();
            const TKVTFlowType shape = keyword == u"interface" ? ftEllipse
                                       : keyword == u"enum"    ? ftData
                                                               : ftProcess;
            const QString label = CleanDiagramLabel(m.captured(3));
            aModel.AddNode(m.captured(2), label.isEmpty() ? m.captured(2) : label, shape, true);
            inBody = line.endsWith(u'{');
        } else if (!IsMermaidStyling(line) && !namespaceStart.match(line).hasMatch() &&
                   !annotationLine.match(line).hasMatch()) {
            // A namespace groups classes, which the model does not hold; its "}" is skipped.
            ReportUnreadMermaidLine(aModel, lineIndex, line);
        }
    }
}

} // namespace kvt
