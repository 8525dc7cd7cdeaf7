// The PlantUML dispatcher: the filter of content lines, the title, the kind markers and the
// content probes that choose a kind reader.

#include "core/diagrams/plantuml/PlantUMLParser.h"

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/plantuml/PlantUMLKindProbes.h"

#include <array>
#include <vector>

namespace kvt {

namespace {

using TPumlReader = void (*)(const QStringList& aLines, TVLRDiagramModel& aModel);

// The reader of each kind, indexed by TPumlKind; an undecided text is read as a sequence.
constexpr std::array<TPumlReader, TVLRPlantUMLParser::pkGantt + 1> kReaders = {
    &TVLRPlantUMLParser::ParseSequence,   &TVLRPlantUMLParser::ParseSequence,
    &TVLRPlantUMLParser::ParseActivity,   &TVLRPlantUMLParser::ParseState,
    &TVLRPlantUMLParser::ParseMindMap,    &TVLRPlantUMLParser::ParseArchimate,
    &TVLRPlantUMLParser::ParseStructure,  &TVLRPlantUMLParser::ParseC4,
    &TVLRPlantUMLParser::ParseTiming,     &TVLRPlantUMLParser::ParseNetwork,
    &TVLRPlantUMLParser::ParseChronology, &TVLRPlantUMLParser::ParseData,
    &TVLRPlantUMLParser::ParseSalt,       &TVLRPlantUMLParser::ParseGrammar,
    &TVLRPlantUMLParser::ParseFiles,      &TVLRPlantUMLParser::ParseDitaa,
    &TVLRPlantUMLParser::ParseChen,       &TVLRPlantUMLParser::ParseGantt};

// True when the trimmed line carries no diagram content: comments, start and end markers,
// preprocessor lines and presentation commands.
bool IsDroppedLine(const QString& t) {
    static const QRegularExpression marker =
        DiagramRegex(QStringLiteral(R"(^@(?:start|end))"), true);
    // The command word must end at a word boundary: "showcase" is content.
    static const QRegularExpression command = DiagramRegex(
        QStringLiteral(R"(^(skinparam|hide|show|scale|autonumber|header|footer|caption)\b)"), true);
    if (t.isEmpty() || t.front() == u'\'' || t.front() == u'!') return true;
    return marker.match(QStringView(t)).hasMatch() || command.match(QStringView(t)).hasMatch();
}

} // namespace

// The order of the list decides, not the position in the text.
TVLRPlantUMLParser::TPumlKind TVLRPlantUMLParser::MarkerKind(const QString& aText) {
    using P = TVLRPlantUMLParser;
    struct TMarker {
        QRegularExpression Pattern;
        P::TPumlKind Kind;
    };
    static const std::array<TMarker, 9> markers = {{
        {DiagramRegex(QStringLiteral(R"(@start(?:mindmap|wbs)\b)"), true), P::pkMindMap},
        {DiagramRegex(QStringLiteral(R"(@startchronology\b)"), true), P::pkChronology},
        {DiagramRegex(QStringLiteral(R"(@start(?:json|yaml)\b)"), true), P::pkData},
        {DiagramRegex(QStringLiteral(R"(@startsalt\b)"), true), P::pkSalt},
        {DiagramRegex(QStringLiteral(R"(@start(?:ebnf|regex)\b)"), true), P::pkGrammar},
        {DiagramRegex(QStringLiteral(R"(@startfiles\b)"), true), P::pkFiles},
        {DiagramRegex(QStringLiteral(R"(@startditaa\b)"), true), P::pkDitaa},
        {DiagramRegex(QStringLiteral(R"(@startchen\b)"), true), P::pkChen},
        {DiagramRegex(QStringLiteral(R"(@startgantt\b)"), true), P::pkGantt},
    }};
    // Every marker starts with "@start"; most texts hold only the UML one.
    if (!aText.contains(QLatin1String("@start"), Qt::CaseInsensitive)) return P::pkUnknown;
    for (const TMarker& marker : markers) {
        if (marker.Pattern.match(aText).hasMatch()) return marker.Kind;
    }
    return P::pkUnknown;
}

QStringList TVLRPlantUMLParser::ContentLines(const QString& aText, TVLRDiagramModel& aModel) {
    QStringList kept = PositionedContentLines(aText, aModel);
    kept.removeIf([](const QString& aLine) { return aLine.isEmpty(); });
    return kept;
}

// The content lines at the positions of the text's lines; every other line is blank, so that
// a reader numbers its lines as the text does.
QStringList TVLRPlantUMLParser::PositionedContentLines(const QString& aText,
                                                       TVLRDiagramModel& aModel) {
    static const QRegularExpression titleLine =
        DiagramRegex(QStringLiteral(R"(^title\s+(.*)$)"), true);

    QStringList lines = SplitDiagramLines(aText);
    // A byte order mark decoded into the text is no part of its first line: "@startuml"
    // behind it is still the start marker.
    if (!lines.isEmpty() && lines.front().startsWith(QChar(0xFEFF))) lines.front().remove(0, 1);
    QStringList kept;
    kept.reserve(lines.size());
    bool inComment = false;
    qsizetype skinparamDepth = 0;
    for (const QString& source : lines) {
        QString line = source;
        QString t = TrimDiagramLine(line);
        // A block comment starts with "/'" at the start of a line and ends with the next "'/",
        // on the same line or a later one; text after its end is content.
        while (inComment || t.startsWith(QLatin1String("/'"))) {
            const qsizetype from = inComment ? 0 : 2;
            const qsizetype close = t.indexOf(QLatin1String("'/"), from);
            inComment = close < 0;
            if (inComment) break;
            line = TrimDiagramLine(t.mid(close + 2));
            t = line;
        }
        // The settings of a "skinparam name {" block are presentation like the line itself.
        if (skinparamDepth > 0) {
            skinparamDepth += t.count(u'{') - t.count(u'}');
            kept.append(QString());
            continue;
        }
        if (inComment || IsDroppedLine(t)) {
            if (!inComment && t.endsWith(u'{') &&
                t.startsWith(QLatin1String("skinparam"), Qt::CaseInsensitive))
                skinparamDepth = 1;
            kept.append(QString());
            continue;
        }
        if (const QRegularExpressionMatch m = titleLine.match(t); m.hasMatch()) {
            aModel.SetTitle(CleanDiagramLabel(m.captured(1)));
            kept.append(QString());
            continue;
        }
        kept.append(line);
    }
    return kept;
}

namespace {

// Blanks the lines of "<style>" blocks: how the diagram looks, which only the mind map reader
// takes (for its colours); every other reader would report them as not understood.
void BlankStyleBlocks(QStringList& aLines) {
    bool inStyle = false;
    for (QString& line : aLines) {
        const QString t = TrimDiagramLine(line);
        const bool opens = t.startsWith(QLatin1String("<style>"), Qt::CaseInsensitive);
        if (!inStyle && !opens) continue;
        inStyle = !t.endsWith(QLatin1String("</style>"), Qt::CaseInsensitive);
        line.clear();
    }
}

} // namespace

void TVLRPlantUMLParser::Parse(const QString& aText, TVLRDiagramModel& aModel) {
    QStringList kept = PositionedContentLines(aText, aModel);
    TPumlKind kind = MarkerKind(aText);
    if (kind == pkUnknown) kind = DetectKind(kept);
    if (kind != pkMindMap) BlankStyleBlocks(kept);
    if (kind == pkUnknown)
        aModel.AddDiagnostic(
            dsWarning, 0, QStringLiteral("PLANTUML_KIND_FALLBACK"),
            QStringLiteral("Diagram kind was not detected; sequence parsing was used as fallback."),
            QString());
    kReaders[kind](kept, aModel);
}

TVLRPlantUMLParser::TPumlKind TVLRPlantUMLParser::DetectKind(const QStringList& aLines) {
    struct TCompiledProbe {
        QRegularExpression Pattern; // empty when the probe's test decides
    };
    static const std::vector<TCompiledProbe> compiled = [] {
        std::vector<TCompiledProbe> probes;
        for (const TPumlKindProbe& probe : PumlKindProbes())
            probes.push_back(
                {probe.Pattern ? DiagramRegex(QString::fromLatin1(probe.Pattern), probe.IgnoreCase)
                               : QRegularExpression()});
        return probes;
    }();
    static const QRegularExpression sequenceNoteEnd =
        DiagramRegex(QStringLiteral(R"(^end\s*[hr]?note$)"), true);

    const std::span<const TPumlKindProbe> probes = PumlKindProbes();
    bool sawSequence = false;
    bool inNote = false;
    for (const QString& line : aLines) {
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty()) continue;
        if (inNote) {
            inNote = !sequenceNoteEnd.match(QStringView(t)).hasMatch();
            continue;
        }
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const TPumlKindProbe& probe = probes[i];
            const bool inSequence =
                probe.Step == psSkipInSequence || probe.Step == psNoteInSequence;
            if (inSequence && !sawSequence) continue;
            const bool hit = probe.Pattern ? compiled[i].Pattern.match(QStringView(t)).hasMatch()
                                           : probe.Test(t);
            if (!hit) continue;
            if (probe.Step == psDecide) return probe.Kind;
            if (probe.Step == psSequence) sawSequence = true;
            if (probe.Step == psNoteInSequence) inNote = !t.contains(u':');
            break;
        }
    }
    return sawSequence ? pkSequence : pkUnknown;
}

} // namespace kvt
