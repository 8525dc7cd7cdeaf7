// Sequential texts drawn as chains: git histories, timelines and user journeys.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidCommon.h"
#include "core/diagrams/mermaid/MermaidParser.h"

#include <QHash>

namespace kvt {

namespace {

using Arrow = TKVTDiagEdgeArrow;

// The trimmed line after a keyword and the blank that follows it.
QString RestAfter(const QString& aLine, qsizetype aKeywordLength) {
    return TrimDiagramLine(aLine.mid(aKeywordLength + 1));
}

// The branch named by a branch, checkout or merge statement. Options written behind the name
// ("order: 2", "id: ...", "tag: ...", "type: ...") are not part of it: a name that kept them
// would never match its branch, and the fork or merge edge would be lost.
QString GitBranchName(const QString& aRest) {
    static const QRegularExpression options =
        DiagramRegex(QStringLiteral(R"(\s+(?:id|tag|type|order)\s*:.*$)"), true);
    QString name = aRest;
    const QRegularExpressionMatch m = options.match(name);
    if (m.hasMatch()) name.truncate(m.capturedStart(0));
    return CleanDiagramLabel(name);
}

// Makes the node text of an item from the text before and after the first colon of its line;
// false when the line holds no item.
using TItemText = bool (*)(const QString& aBefore, const QString& aAfter, QString& aText);

// Timelines and journeys: after the header word, "title" lines and sections that head chains
// of items, one item a line with a colon. Each item hangs from the one before it, the first
// of a section from the section.
void ReadSectionChains(const QStringList& aLines, TVLRDiagramModel& aModel, QStringView aHeader,
                       const char* aSectionPrefix, const char* aItemPrefix, TItemText aItemText) {
    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    QString section;
    QString previous;
    int64_t counter = 0;
    bool inDescription = false; // inside "accDescr { ... }"
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        if (inDescription) {
            inDescription = !line.contains(u'}');
            continue;
        }
        // The header may carry a direction ("timeline TD").
        if (IsMermaidSkipped(line) ||
            QStringView(line).split(u' ').front().compare(aHeader, Qt::CaseInsensitive) == 0)
            continue;

        // Accessibility text describes the diagram; its colon does not make it an item.
        if (IsMermaidAccessibilityLine(line)) {
            inDescription = line.startsWith(QLatin1String("accDescr")) && !line.contains(u':') &&
                            !line.contains(u'}');
        } else if (line.startsWith(u"title ", Qt::CaseInsensitive)) {
            aModel.SetTitle(RestAfter(line, 5));
        } else if (line.startsWith(u"section ", Qt::CaseInsensitive)) {
            section = DiagramNumberedID(aSectionPrefix, ++counter);
            previous.clear();
            aModel.AddNode(section, RestAfter(line, 7), ftPredefined, true);
        } else if (const qsizetype colon = line.indexOf(u':'); colon >= 0) {
            QString text;
            if (!aItemText(line.left(colon), line.mid(colon + 1), text)) {
                ReportUnreadMermaidLine(aModel, lineIndex, line);
                continue;
            }
            const QString id = DiagramNumberedID(aItemPrefix, ++counter);
            aModel.AddNode(id, text, ftProcess, true);
            const QString& from = !previous.isEmpty() ? previous : section;
            if (!from.isEmpty()) aModel.AddEdge(from, id, QString(), false, Arrow::eaArrow);
            previous = id;
        } else {
            ReportUnreadMermaidLine(aModel, lineIndex, line);
        }
    }
}

// "period : event"; further colons stay in the event text, and a line without an event
// holds no item.
bool TimelineEventText(const QString& aBefore, const QString& aAfter, QString& aText) {
    const QString period = TrimDiagramLine(aBefore);
    const QString event = CleanDiagramLabel(aAfter);
    if (event.isEmpty()) return false;
    aText = period.isEmpty() ? event : period + DiagramCrLf() + event;
    return true;
}

// "task : score : actors", shown on lines of their own.
bool JourneyTaskText(const QString& aBefore, const QString& aAfter, QString& aText) {
    aText = TrimDiagramLine(aBefore);
    const QString rest = TrimDiagramLine(aAfter);
    QString score = rest;
    QString actors;
    if (const qsizetype second = rest.indexOf(u':'); second >= 0) {
        score = TrimDiagramLine(rest.left(second));
        actors = TrimDiagramLine(rest.mid(second + 1));
    }
    if (!score.isEmpty()) aText += DiagramCrLf() + QStringLiteral("Score: ") + score;
    if (!actors.isEmpty()) aText += DiagramCrLf() + actors;
    return true;
}

} // namespace

void TVLRMermaidParser::ParseGitGraph(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression commitId =
        DiagramRegex(QStringLiteral(R"~(\bid\s*:\s*(?:"([^"]+)"|([^\s]+)))~"), true);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);
    // Branch name -> its last commit or merge; empty while the branch has none.
    QHash<QString, QString> branches;
    QString current = QStringLiteral("main");
    branches.insert(current, QString());
    QString head;
    int64_t counter = 0;

    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& raw = aLines[lineIndex];
        const QString line = TrimDiagramLine(raw);
        const QString lower = line.toLower();
        if (IsMermaidSkipped(line) || lower.startsWith(u"gitgraph")) continue;

        if (lower.startsWith(u"title ")) {
            aModel.SetTitle(RestAfter(line, 5));
        } else if (lower.startsWith(u"branch ")) {
            // A new branch forks at the head and is checked out at once: the commits that follow
            // go to it, as in git's "checkout -b".
            const QString name = GitBranchName(RestAfter(line, 6));
            if (!name.isEmpty()) {
                branches.insert(name, head);
                current = name;
            }
        } else if (lower.startsWith(u"checkout ") || lower.startsWith(u"switch ")) {
            const QString name = GitBranchName(RestAfter(line, lower.indexOf(u' ')));
            const auto it = branches.constFind(name);
            if (it != branches.constEnd()) {
                head = *it;
            } else {
                head.clear(); // a branch never declared starts without a parent
                branches.insert(name, QString());
            }
            current = name;
        } else if (lower.startsWith(u"merge ")) {
            const QString name = GitBranchName(RestAfter(line, 5));
            const QString id = DiagramNumberedID("git_merge_", ++counter);
            aModel.AddNode(id, QStringLiteral("Merge ") + name, ftPredefined, true);
            if (!head.isEmpty()) aModel.AddEdge(head, id, current, false, Arrow::eaArrow);
            const QString merged = branches.value(name);
            if (!merged.isEmpty() && merged != head)
                aModel.AddEdge(merged, id, name, false, Arrow::eaArrow);
            head = id;
            branches.insert(current, id);
        } else if (lower.startsWith(u"commit")) {
            const QString id = DiagramNumberedID("git_commit_", ++counter);
            QString label;
            if (const QRegularExpressionMatch m = commitId.match(line); m.hasMatch())
                label = m.capturedLength(1) > 0 ? m.captured(1) : m.captured(2);
            else
                label = QStringLiteral("Commit ") + QString::number(counter);
            aModel.AddNode(id, label, ftProcess, true);
            if (!head.isEmpty()) aModel.AddEdge(head, id, current, false, Arrow::eaArrow);
            head = id;
            branches.insert(current, id);
        } else if (!lower.startsWith(u"cherry-pick") && !IsMermaidAccessibilityLine(line)) {
            // A cherry-pick copies a commit the model already holds.
            ReportUnreadMermaidLine(aModel, lineIndex, line);
        }
    }
}

void TVLRMermaidParser::ParseTimeline(const QStringList& aLines, TVLRDiagramModel& aModel) {
    ReadSectionChains(aLines, aModel, u"timeline", "timeline_section_", "timeline_event_",
                      &TimelineEventText);
}

void TVLRMermaidParser::ParseJourney(const QStringList& aLines, TVLRDiagramModel& aModel) {
    ReadSectionChains(aLines, aModel, u"journey", "journey_section_", "journey_task_",
                      &JourneyTaskText);
}

} // namespace kvt
