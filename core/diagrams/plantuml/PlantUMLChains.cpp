// Chains for the flow layout: the widget texts of a salt wireframe, the lines of a grammar,
// the box texts of a ditaa drawing, the state changes of a timing diagram (one chain per
// participant) and the events of a chronology.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/plantuml/PlantUMLCommon.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"

#include <QHash>
#include <array>

namespace kvt {

void TVLRPlantUMLParser::ParseSalt(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression blockStart = DiagramRegex(QStringLiteral(R"(^\{[+#^!])"), true);
    const QString widgetMarks = QStringLiteral("[]\"'{}#+^!");

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdTopDown);

    QString previous;
    int64_t counter = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty() || t == u"{" || t == u"}" || blockStart.match(QStringView(t)).hasMatch())
            continue;
        const QStringList cells = t.split(u'|');
        for (const QString& cell : cells) {
            // The marks go from both ends; blanks inside them stay ("John " in quotes).
            const QString text = StripDiagramEnds(TrimDiagramLine(cell), widgetMarks);
            if (text.isEmpty() || text == u".") continue;
            const QString id = DiagramNumberedID("salt_", ++counter);
            aModel.AddNode(id, text, ftManualInput, true);
            if (!previous.isEmpty())
                aModel.AddEdge(previous, id, QString(), true, TKVTDiagEdgeArrow::eaNone);
            previous = id;
        }
    }
}

void TVLRPlantUMLParser::ParseGrammar(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression rule =
        DiagramRegex(QStringLiteral(R"(^([A-Za-z_][\w.-]*)\s*(?:::?=|=)\s*(.*?);?$)"), false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdTopDown);

    QString previous;
    int64_t counter = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty()) continue;
        QString name;
        QString body = t;
        if (const QRegularExpressionMatch m = rule.match(t); m.hasMatch()) {
            name = m.captured(1);
            body = m.captured(2);
        }
        const QString id = DiagramNumberedID("grammar_", ++counter);
        aModel.AddNode(id, name.isEmpty() ? body : name + DiagramCrLf() + body, ftPredefined, true);
        if (!previous.isEmpty())
            aModel.AddEdge(previous, id, QString(), false, TKVTDiagEdgeArrow::eaArrow);
        previous = id;
    }
}

namespace {

bool HasLetterOrDigit(QStringView aText) {
    for (const QChar c : aText) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
            return true;
    }
    return false;
}

TKVTFlowType DitaaShape(const QString& aCell) {
    struct TTag {
        QLatin1String Tag;
        TKVTFlowType Shape;
    };
    static const std::array<TTag, 7> tags = {{
        {QLatin1String("{c}"), ftDecision},
        {QLatin1String("{d}"), ftDocument},
        {QLatin1String("{io}"), ftData},
        {QLatin1String("{mo}"), ftManualOperation},
        {QLatin1String("{tr}"), ftManualOperation},
        {QLatin1String("{o}"), ftEllipse},
        {QLatin1String("{s}"), ftDatabase},
    }};
    if (!aCell.contains(u'{')) return ftProcess;
    const QString low = aCell.toLower();
    for (const TTag& tag : tags) {
        if (low.contains(tag.Tag)) return tag.Shape;
    }
    return ftProcess;
}

// The box text without its shape tag, colour code and arrow marks. Colour codes ("cRED",
// "c1AB") and arrow runs ("-->", "+", "v") are removed only where they stand alone, so that
// words such as "Server" and "Code" keep all their letters.
QString DitaaText(const QString& aCell) {
    static const QRegularExpression shapeTag =
        DiagramRegex(QStringLiteral(R"(\{(?:c|d|io|mo|o|s|tr)\})"), true);
    static const QRegularExpression colourCode =
        DiagramRegex(QStringLiteral(R"((?<!\S)c[A-Z0-9]{3}(?!\S))"), false);
    static const QRegularExpression arrowRun =
        DiagramRegex(QStringLiteral(R"((?<!\S)[-+<>^v]+(?!\S))"), false);
    QString c = aCell;
    if (c.contains(u'{')) c.remove(shapeTag);
    c.remove(colourCode);
    c.replace(arrowRun, QStringLiteral(" "));
    return TrimDiagramLine(c);
}

} // namespace

void TVLRPlantUMLParser::ParseDitaa(const QStringList& aLines, TVLRDiagramModel& aModel) {
    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);

    QHash<QString, QString> boxes; // box text to node ID
    QString previous;
    int64_t counter = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (!t.contains(u'|')) {
            // Borders and arrows are the drawing; text outside a box is not read.
            if (HasLetterOrDigit(DitaaText(t))) ReportUnreadPumlLine(aModel, lineIndex, t);
            continue;
        }
        const QStringList cells = t.split(u'|');
        for (const QString& cell : cells) {
            const QString c = TrimDiagramLine(cell);
            if (!HasLetterOrDigit(c)) continue;
            const TKVTFlowType shape = DitaaShape(c);
            const QString text = DitaaText(c);
            if (text.isEmpty() || boxes.contains(text)) continue;
            const QString id = DiagramNumberedID("ditaa_", ++counter);
            boxes.insert(text, id);
            aModel.AddNode(id, text, shape, true);
            if (!previous.isEmpty())
                aModel.AddEdge(previous, id, QString(), false, TKVTDiagEdgeArrow::eaArrow);
            previous = id;
        }
    }
}

void TVLRPlantUMLParser::ParseTiming(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression declaration =
        DiagramRegex(QStringLiteral(R"(^(robust|concise|clock|binary|analog|digital)\s+)"
                                    R"re((?:"([^"]+)"|([\w.-]+))(?:\s+as\s+([\w.-]+))?)re"),
                     true);
    static const QRegularExpression stateChange =
        DiagramRegex(QStringLiteral(R"(^([\w.-]+)\s+is\s+(.+)$)"), true);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);

    QHash<QString, QString> captions;
    QHash<QString, QString> lastStates;
    int64_t counter = 0;
    QString currentTime;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty()) continue;

        if (t.front() == u'@') {
            currentTime = t.mid(1);
            continue;
        }
        if (const QRegularExpressionMatch m = declaration.match(t); m.hasMatch()) {
            const QString quoted = m.captured(2);
            QString id = m.captured(4);
            if (id.isEmpty()) id = m.captured(3);
            if (id.isEmpty()) id = quoted;
            captions.insert(id, quoted.isEmpty() ? id : quoted);
            continue;
        }
        if (const QRegularExpressionMatch m = stateChange.match(t); m.hasMatch()) {
            const QString who = m.captured(1);
            QString state = CleanDiagramLabel(m.captured(2));
            if (state.size() >= 2 && state.front() == u'{' && state.back() == u'}')
                state = state.mid(1, state.size() - 2);
            const QString caption = captions.value(who, who);
            const QString id = DiagramNumberedID("timing_", ++counter);
            aModel.AddNode(id, caption + DiagramCrLf() + state, ftProcess, true);
            if (const auto last = lastStates.constFind(who); last != lastStates.constEnd())
                aModel.AddEdge(last.value(), id, currentTime, false, TKVTDiagEdgeArrow::eaArrow);
            lastStates.insert(who, id);
            continue;
        }
        ReportUnreadPumlLine(aModel, lineIndex, t);
    }
}

void TVLRPlantUMLParser::ParseChronology(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression eventLine =
        DiagramRegex(QStringLiteral(R"(^\[([^\]]+)\]\s+happens\s+on\s+(.+)$)"), true);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);

    QString previous;
    int64_t counter = 0;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty()) continue;
        const QRegularExpressionMatch m = eventLine.match(t);
        if (!m.hasMatch()) {
            ReportUnreadPumlLine(aModel, lineIndex, t);
            continue;
        }
        const QString name = CleanDiagramLabel(m.captured(1));
        const QString date = CleanDiagramLabel(m.captured(2));
        const QString id = DiagramNumberedID("chronology_", ++counter);
        aModel.AddNode(id, date + DiagramCrLf() + name, ftPredefined, true);
        if (!previous.isEmpty())
            aModel.AddEdge(previous, id, QString(), false, TKVTDiagEdgeArrow::eaArrow);
        previous = id;
    }
}

} // namespace kvt
