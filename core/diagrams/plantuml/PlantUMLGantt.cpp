// Gantt texts as a flowchart: sections, tasks and the starts-at dependencies between tasks,
// and the project start or end. Dates and durations are not computed.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/plantuml/PlantUMLCommon.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"

#include <QHash>

namespace kvt {

namespace {

// The white space of the readers' patterns (\s with Unicode properties).
bool IsPatternSpace(QChar c) {
    return c.isSpace() || c == u'\u180E';
}

// The title of a section line "-- title --": the text between the two hyphen pairs without
// the white space at its ends (one blank when there is nothing else). The same as the pattern
// ^--\s*(.+?)\s*--$, read in one pass: the pattern takes time by the square of the length of
// a line with a long run of blanks inside.
bool SectionTitle(const QString& t, QString& aTitle) {
    if (t.size() < 5 || !t.startsWith(QLatin1String("--")) || !t.endsWith(QLatin1String("--")))
        return false;
    const QStringView inner = QStringView(t).sliced(2, t.size() - 4);
    qsizetype first = 0;
    qsizetype last = inner.size();
    while (first < last && IsPatternSpace(inner[first]))
        ++first;
    if (first == last) {
        aTitle = inner.last(1).toString();
        return true;
    }
    while (IsPatternSpace(inner[last - 1]))
        --last;
    aTitle = inner.sliced(first, last - first).toString();
    return true;
}

class TGanttReader {
public:
    explicit TGanttReader(TVLRDiagramModel& aModel) : fModel(aModel) {}

    // False when the line is no statement the reader knows.
    bool Read(const QString& t);

private:
    // The node of a task, created under the current section when it is new.
    QString Task(const QString& aName, const QString& aText) {
        if (const auto found = fTasks.constFind(aName); found != fTasks.constEnd())
            return found.value();
        const QString id = DiagramNumberedID("puml_gantt_task_", ++fTaskCounter);
        fTasks.insert(aName, id);
        fModel.AddNode(id, aText, ftProcess, true);
        if (!fSection.isEmpty())
            fModel.AddEdge(fSection, id, QString(), false, TKVTDiagEdgeArrow::eaNone);
        return id;
    }

    TVLRDiagramModel& fModel;
    QHash<QString, QString> fTasks; // task name as written to node ID
    int64_t fSectionCounter = 0;
    int64_t fTaskCounter = 0;
    QString fSection;
};

bool TGanttReader::Read(const QString& t) {
    static const QRegularExpression dependency =
        DiagramRegex(QStringLiteral(R"(^\[([^\]]+)\]\s+starts\s+(?:at|after)\s+\[([^\]]+)\])"
                                    R"((?:'s\s+(start|end))?)"),
                     true);
    static const QRegularExpression task =
        DiagramRegex(QStringLiteral(R"(^\[([^\]]+)\]\s+(.+)$)"), false);
    static const QRegularExpression project =
        DiagramRegex(QStringLiteral(R"(^Project\s+(starts|ends)\s+(.+)$)"), true);

    if (QString title; SectionTitle(t, title)) {
        fSection = DiagramNumberedID("puml_gantt_section_", ++fSectionCounter);
        fModel.AddNode(fSection, CleanDiagramLabel(title), ftPredefined, true);
        return true;
    }
    if (const QRegularExpressionMatch m = dependency.match(t); m.hasMatch()) {
        const QString a = m.captured(1);
        const QString b = m.captured(2);
        const QString rest = TrimDiagramLine(t.mid(t.indexOf(u']') + 1));
        const QString dependent = Task(a, a + DiagramCrLf() + rest);
        const QString before = Task(b, b);
        const QString label =
            !m.capturedView(3).isEmpty() ? m.captured(3) : QStringLiteral("dependency");
        fModel.AddEdge(before, dependent, label, false, TKVTDiagEdgeArrow::eaArrow);
        return true;
    }
    if (const QRegularExpressionMatch m = task.match(t); m.hasMatch()) {
        Task(m.captured(1), m.captured(1) + DiagramCrLf() + m.captured(2));
        return true;
    }
    if (const QRegularExpressionMatch m = project.match(t); m.hasMatch()) {
        // The first project line wins: a later one leaves the node as it is.
        fModel.AddNode(QStringLiteral("puml_gantt_project"),
                       QStringLiteral("Project") + DiagramCrLf() + m.captured(1).toLower() + u' ' +
                           m.captured(2),
                       ftTerminator, true);
        return true;
    }
    return false;
}

} // namespace

void TVLRPlantUMLParser::ParseGantt(const QStringList& aLines, TVLRDiagramModel& aModel) {
    // Closed and open days, colours of days and the print scale: dates are not computed, so
    // the calendar is passed over knowingly.
    static const QRegularExpression calendar = DiagramRegex(
        QStringLiteral(
            R"(^(?:[^\[].*\b(?:is|are)\s+(?:closed|opened|open|colou?red)\b|printscale\b))"),
        true);
    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    TGanttReader reader(aModel);
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty() || t.front() == u'\'' || calendar.match(QStringView(t)).hasMatch())
            continue;
        if (!reader.Read(t)) ReportUnreadPumlLine(aModel, lineIndex, t);
    }
}

} // namespace kvt
