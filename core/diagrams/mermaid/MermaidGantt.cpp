// Gantt texts read as task graphs: sections, tasks and the "after" dependencies between them.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidCommon.h"
#include "core/diagrams/mermaid/MermaidParser.h"

#include <QHash>

namespace kvt {

namespace {
using Arrow = TKVTDiagEdgeArrow;
} // namespace

void TVLRMermaidParser::ParseGantt(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression setting = DiagramRegex(
        QStringLiteral(
            R"(^(dateFormat|axisFormat|tickInterval|excludes|includes|todayMarker|weekday)\b)"),
        true);
    // Accessibility text ("accTitle: ...", "accDescr: ...", or a description block
    // "accDescr { ... }" over several lines) describes the chart; it holds no tasks.
    static const QRegularExpression accessibility =
        DiagramRegex(QStringLiteral(R"(^acc(?:Title|Descr)\s*:)"), true);
    static const QRegularExpression descriptionBlock =
        DiagramRegex(QStringLiteral(R"(^accDescr\s*\{)"), true);
    // Interaction ("click a1 href \"https://...\"", "click a1 call f()") is no task, though a
    // link's colon would make it look like one.
    static const QRegularExpression click =
        DiagramRegex(QStringLiteral(R"(^click\s+[\w.-]+\s+(?:href|call)\b)"), false);
    static const QRegularExpression section =
        DiagramRegex(QStringLiteral(R"(^section\s+(.+)$)"), true);
    // A task: the name is the text before the first colon (at least one character, blanks in
    // front of the colon excluded), the metadata what follows it. This matches the same as
    // "^(.+?)\s*:\s*(.+)$", but takes blank runs whole, so a long line costs linear time.
    static const QRegularExpression task =
        DiagramRegex(QStringLiteral(R"(^(.(?:[^:\s]|\s++(?=[^\s:]))*+)\s*:\s*(.+)$)"), false);
    static const QRegularExpression aliasPiece =
        DiagramRegex(QStringLiteral(R"(^[A-Za-z_][\w.-]*$)"), false);
    static const QRegularExpression tag =
        DiagramRegex(QStringLiteral(R"(^(done|active|crit|milestone)$)"), true);
    static const QRegularExpression after =
        DiagramRegex(QStringLiteral(R"(\bafter\s+([\w.-]+))"), true);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    int64_t sections = 0;
    int64_t tasks = 0;
    QString currentSection;
    QHash<QString, QString> aliases; // alias -> task ID
    bool inDescription = false;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (inDescription) {
            inDescription = !line.contains(u'}');
            continue;
        }
        if (IsMermaidSkippedOrHeader(line, {u"gantt"})) continue;

        if (QString title; ReadMermaidLabelTitle(line, title)) {
            aModel.SetTitle(title);
            continue;
        }
        if (setting.match(line).hasMatch() || accessibility.match(line).hasMatch() ||
            click.match(line).hasMatch())
            continue;
        if (const QRegularExpressionMatch m = descriptionBlock.match(line); m.hasMatch()) {
            inDescription = !line.mid(m.capturedEnd()).contains(u'}');
            continue;
        }
        if (const QRegularExpressionMatch m = section.match(line); m.hasMatch()) {
            currentSection = DiagramNumberedID("gantt_section_", ++sections);
            aModel.AddNode(currentSection, CleanDiagramLabel(m.captured(1)), ftPredefined, true);
            continue;
        }
        const QRegularExpressionMatch m = task.match(line);
        if (!m.hasMatch()) {
            ReportUnreadMermaidLine(aModel, lineIndex, line);
            continue;
        }

        const QString name = CleanDiagramLabel(m.captured(1));
        const QString metadata = TrimDiagramLine(m.captured(2));
        const QString id = DiagramNumberedID("gantt_task_", ++tasks);
        // The alias is the first piece that is a name and no tag (dates and durations start
        // with a digit, so they never are).
        for (const QString& piece : metadata.split(u',')) {
            const QString trimmed = TrimDiagramLine(piece);
            if (aliasPiece.match(trimmed).hasMatch() && !tag.match(trimmed).hasMatch()) {
                aliases.insert(trimmed, id);
                break;
            }
        }
        aModel.AddNode(id, name + DiagramCrLf() + metadata, ftProcess, true);
        if (!currentSection.isEmpty())
            aModel.AddEdge(currentSection, id, QString(), false, Arrow::eaNone);
        // Only the first "after" reference counts, and only aliases already met are known.
        if (const QRegularExpressionMatch a = after.match(metadata); a.hasMatch()) {
            const auto it = aliases.constFind(a.captured(1));
            if (it != aliases.constEnd())
                aModel.AddEdge(*it, id, QStringLiteral("after"), false, Arrow::eaArrow);
        }
    }
}

} // namespace kvt
