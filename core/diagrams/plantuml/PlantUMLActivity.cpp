// Activity diagrams in the newer syntax: actions, start and stop, if/else/endif and while
// loops, turned into a top-down flowchart.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/plantuml/PlantUMLCommon.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"

#include <vector>

namespace kvt {

namespace {

// An arrow that starts at FromID and waits for the next node to end at.
struct TPendingEdge {
    QString FromID;
    QString Text;
};

enum TCtxKind : uint8_t { ckIf, ckWhile };

// An open if block or while loop.
struct TCtx {
    TCtxKind Kind = ckIf;
    QString DecisionID;
    std::vector<TPendingEdge> MergeEnds; // the pending arrows at the end of the then-branch
    bool HasElse = false;
};

class TActivityReader {
public:
    explicit TActivityReader(TVLRDiagramModel& aModel) : fModel(aModel) {}

    // False when the line is no statement the reader knows.
    bool Read(const QString& t);

private:
    QString NewActivityId() { return DiagramNumberedID("n", ++fCounter); }

    void FlushPendingEdges(const QString& aTargetID) {
        for (const TPendingEdge& edge : fPending)
            fModel.AddEdge(edge.FromID, aTargetID, edge.Text, false, TKVTDiagEdgeArrow::eaArrow);
        fPending.clear();
    }

    void AddPendingEdge(const QString& aFromID, const QString& aText) {
        fPending.push_back({aFromID, aText});
    }

    QString AddActivityNode(const QString& aText, TKVTFlowType aShape) {
        const QString id = NewActivityId();
        fModel.AddNode(id, aText, aShape, true, 0, 0, false);
        return id;
    }

    TVLRDiagramModel& fModel;
    int64_t fCounter = 0;
    std::vector<TPendingEdge> fPending;
    std::vector<TCtx> fStack;
};

bool TActivityReader::Read(const QString& t) {
    static const QRegularExpression startLine = DiagramRegex(QStringLiteral(R"(^start\s*$)"), true);
    static const QRegularExpression stopLine =
        DiagramRegex(QStringLiteral(R"(^(stop|end)\s*$)"), true);
    static const QRegularExpression actionLine =
        DiagramRegex(QStringLiteral(R"(^:(.*)[;\]\|]\s*$)"), false);
    static const QRegularExpression ifLine =
        DiagramRegex(QStringLiteral(R"(^if\s*\((.*?)\)\s*then\s*+(?:\((.*?)\))?\s*$)"), true);
    static const QRegularExpression elseLine =
        DiagramRegex(QStringLiteral(R"(^else\s*+(?:\((.*?)\))?\s*$)"), true);
    static const QRegularExpression endifLine = DiagramRegex(QStringLiteral(R"(^endif\s*$)"), true);
    static const QRegularExpression whileLine =
        DiagramRegex(QStringLiteral(R"(^while\s*\((.*?)\)\s*+(?:is\s*\((.*?)\))?\s*$)"), true);
    static const QRegularExpression endwhileLine =
        DiagramRegex(QStringLiteral(R"(^endwhile\s*+(?:\((.*?)\))?\s*$)"), true);

    const QStringView view(t);
    if (startLine.match(view).hasMatch()) {
        const QString id = AddActivityNode(QString(), ftStart);
        // A new start begins a flow of its own: nothing from before joins it.
        fPending.clear();
        AddPendingEdge(id, QString());
        return true;
    }
    if (stopLine.match(view).hasMatch()) {
        FlushPendingEdges(AddActivityNode(QString(), ftEnd));
        return true;
    }
    if (const QRegularExpressionMatch m = actionLine.match(view); m.hasMatch()) {
        const QString id = AddActivityNode(CleanDiagramLabel(m.captured(1)), ftProcess);
        FlushPendingEdges(id);
        AddPendingEdge(id, QString());
        return true;
    }
    if (const QRegularExpressionMatch m = ifLine.match(view); m.hasMatch()) {
        const QString id = AddActivityNode(CleanDiagramLabel(m.captured(1)), ftDecision);
        FlushPendingEdges(id);
        fStack.push_back({ckIf, id, {}, false});
        AddPendingEdge(id, CleanDiagramLabel(m.captured(2)));
        return true;
    }
    if (!fStack.empty() && fStack.back().Kind == ckIf) {
        if (const QRegularExpressionMatch m = elseLine.match(view); m.hasMatch()) {
            TCtx& top = fStack.back();
            top.MergeEnds = fPending;
            top.HasElse = true;
            fPending.clear();
            AddPendingEdge(top.DecisionID, CleanDiagramLabel(m.captured(1)));
            return true;
        }
        if (endifLine.match(view).hasMatch()) {
            TCtx top = std::move(fStack.back());
            fStack.pop_back();
            fPending.insert(fPending.end(), top.MergeEnds.begin(), top.MergeEnds.end());
            // Without else, the way around the then-branch is an unlabelled arrow.
            if (!top.HasElse) AddPendingEdge(top.DecisionID, QString());
            return true;
        }
    }
    if (const QRegularExpressionMatch m = whileLine.match(view); m.hasMatch()) {
        const QString id = AddActivityNode(CleanDiagramLabel(m.captured(1)), ftDecision);
        FlushPendingEdges(id);
        fStack.push_back({ckWhile, id, {}, false});
        AddPendingEdge(id, CleanDiagramLabel(m.captured(2)));
        return true;
    }
    if (!fStack.empty() && fStack.back().Kind == ckWhile) {
        if (const QRegularExpressionMatch m = endwhileLine.match(view); m.hasMatch()) {
            const QString decision = fStack.back().DecisionID;
            fStack.pop_back();
            // The end of the body loops back to the condition; the exit leaves from it.
            FlushPendingEdges(decision);
            AddPendingEdge(decision, CleanDiagramLabel(m.captured(1)));
            return true;
        }
    }
    return false;
}

} // namespace

void TVLRPlantUMLParser::ParseActivity(const QStringList& aLines, TVLRDiagramModel& aModel) {
    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdTopDown);
    // Swim lanes ("|Lane|", "|#colour|Lane|") and notes, on one line or up to "end note", are
    // not held by the model: they are passed over knowingly.
    static const QRegularExpression lane = DiagramRegex(QStringLiteral(R"(^\|.*\|$)"), false);
    // Forks, splits, repeat loops, else-if and the ends of a flow the flowchart has no shape
    // for: known statements, reported as not drawn.
    static const QRegularExpression unheld = DiagramRegex(
        QStringLiteral(
            R"(^(?:fork|split|repeat|backward|elseif|detach|kill|end\s*(?:fork|split|merge))\b)"),
        true);

    TActivityReader reader(aModel);
    TPumlNoteSkipper notes;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty()) continue;
        if (notes.Open() && notes.Skips(t)) continue;
        if (reader.Read(t) || lane.match(QStringView(t)).hasMatch()) continue;
        if (notes.Skips(t)) continue;
        if (unheld.match(QStringView(t)).hasMatch())
            ReportUnheldPumlLine(aModel, lineIndex, t);
        else
            ReportUnreadPumlLine(aModel, lineIndex, t);
    }
}

} // namespace kvt
