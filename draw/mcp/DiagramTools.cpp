// The tools that replace the drawing with a chart laid out from text: Gantt charts and the
// diagram languages of the diagram reader.

#include "core/diagrams/DiagramImport.h"
#include "core/document/commands/ReplaceCmd.h"
#include "core/document/face/Document.h"
#include "draw/factory/Factory.h"
#include "draw/factory/Gantt.h"
#include "draw/mcp/MCPDefaultTools.h"
#include "draw/mcp/ToolFramework.h"

#include <QRegularExpression>
#include <memory>

namespace kvt::mcptools {

namespace {

const char* SeverityName(TKVTDiagramDiagnosticSeverity aSeverity) {
    switch (aSeverity) {
    case dsWarning: return "warning";
    case dsError: return "error";
    default: return "info";
    }
}

TJson DiagnosticsOf(const TVLRDiagramModel& aModel) {
    TJson diagnostics = TJson::array();
    for (const TKVTDiagramDiagnostic& d : aModel.Diagnostics()) {
        TJson entry = TJson::object();
        AddPair(entry, "severity", SeverityName(d.Severity));
        AddPair(entry, "line", d.Line);
        AddPair(entry, "code", d.Code);
        AddPair(entry, "message", d.MessageText);
        if (!d.SourceText.isEmpty()) AddPair(entry, "source", d.SourceText);
        diagnostics.push_back(std::move(entry));
    }
    return diagnostics;
}

bool IsGanttText(const QString& aText) {
    static const QRegularExpression kPlantGantt(QStringLiteral("@startgantt\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kMermaidGantt(QStringLiteral("^\\s*gantt\\b"),
                                                  QRegularExpression::CaseInsensitiveOption |
                                                      QRegularExpression::MultilineOption);
    return kPlantGantt.match(aText).hasMatch() || kMermaidGantt.match(aText).hasMatch();
}

TJson LoadedResult(bool aLoaded, int32_t aCount, TJson aDiagnostics) {
    TJson result =
        aLoaded ? ToolTextResult(QStringLiteral("Diagram loaded. %1 items created; %2 diagnostics.")
                                     .arg(aCount)
                                     .arg(aDiagnostics.size()),
                                 false)
                : ToolTextResult(QStringLiteral("Could not parse the diagram text"), true);
    TJson structured = TJson::object();
    AddPair(structured, "loaded", aLoaded);
    AddPair(structured, "items_created", aCount);
    AddPair(structured, "diagnostics", std::move(aDiagnostics));
    AddPair(result, "structuredContent", std::move(structured));
    return result;
}

} // namespace

// Gantt text read off the user-interface thread into its tasks, and held to MCPMaxGanttTasks;
// the step that lays the chart out and replaces the drawing makes aResult's reply.
TMCPDefaultApply PreparedGantt(const QString& aCode,
                               std::function<TJson(TMCPToolCallContext&, bool)> aResult) {
    auto chart = std::make_shared<TGanttParser>();
    chart->Parse(aCode);
    const size_t tasks = chart->Elements().size();
    if (tasks > MCPMaxGanttTasks)
        return TMCPAnswered{ToolTextResult(QStringLiteral("The Gantt chart has %1 tasks; at most "
                                                          "%2 are drawn in one call")
                                               .arg(tasks)
                                               .arg(MCPMaxGanttTasks),
                                           true)};
    return [chart, result = std::move(aResult)](TMCPToolCallContext& call) {
        // The chart takes the drawing's place as one undo step, as the diagrams below do.
        const bool loaded =
            TVLRReplaceCmd::Replace(call.Doc, [&] { return TVLRFactory::LoadGantt(call.Doc, *chart); });
        return result(call, loaded);
    };
}

TMCPDefaultApply PrepareLoadGantt(TMCPToolPrepareContext& c) {
    const QString code = ArgStr(c.Args, "code", QString());
    if (code.isEmpty())
        return TMCPAnswered{ToolTextResult(
            QStringLiteral("code parameter is required with Gantt chart data"), true)};
    return PreparedGantt(code, [](TMCPToolCallContext& call, bool aLoaded) {
        if (!aLoaded) return ToolTextResult(QStringLiteral("Failed to parse Gantt data"), true);
        return ToolTextResult(
            QStringLiteral("Gantt chart loaded. %1 items created.").arg(call.Doc.ItemsCount()),
            false);
    });
}

TJson LoadGantt(TMCPToolCallContext& c) {
    TMCPToolPrepareContext prepare{c.Server, c.Args, {}};
    return PrepareLoadGantt(prepare)(c);
}

// The diagram text is read and checked off the user-interface thread; drawing the model and
// replacing the document is the one step on it.
TMCPDefaultApply PrepareLoadDiagram(TMCPToolPrepareContext& c) {
    const QString code = ArgStr(c.Args, "code", QString());
    if (code.isEmpty())
        return TMCPAnswered{ToolTextResult(
            QStringLiteral("code parameter is required with the diagram source text"), true)};
    const QString word = ArgStr(c.Args, "format", QStringLiteral("auto")).trimmed().toLower();
    const TKVTDiagramFormat format = word == QLatin1String("mermaid")    ? dgMermaid
                                     : word == QLatin1String("plantuml") ? dgPlantUML
                                                                         : dgAuto;
    const bool strict = ArgBool(c.Args, "strict", false);

    // The strict parse stops at the first warning, before the drawing is touched; the lenient
    // one is the model drawn.
    TJson diagnostics = TJson::array();
    std::shared_ptr<TVLRDiagramModel> model;
    try {
        model = KVTParseDiagram(code, format, strict);
        diagnostics = DiagnosticsOf(*model);
        // Gantt text goes to the chart layout, read here into its tasks as well.
        if (IsGanttText(code))
            return PreparedGantt(code, [diagnostics](TMCPToolCallContext& call, bool aLoaded) {
                return LoadedResult(aLoaded, call.Doc.ItemsCount(), diagnostics);
            });
        if (strict) model = KVTParseDiagram(code, format, false);
    } catch (const Exception& e) {
        return TMCPAnswered{ToolTextResult(e.Message(), true)};
    }
    const qsizetype elements = model->Kind() == dkSequence
                                   ? model->Participants().size() + model->SeqEvents().size()
                                   : model->Nodes().size() + model->Edges().size();
    if (elements > qsizetype(MCPMaxDiagramElements))
        return TMCPAnswered{ToolTextResult(QStringLiteral("The diagram has %1 nodes and links; at "
                                                          "most %2 are drawn in one call")
                                               .arg(elements)
                                               .arg(MCPMaxDiagramElements),
                                           true)};
    return [model, diagnostics](TMCPToolCallContext& call) {
        const bool loaded = TVLRReplaceCmd::Replace(
            call.Doc, [&] { return TVLRFactory::LoadDiagramModel(call.Doc, *model); });
        return LoadedResult(loaded, call.Doc.ItemsCount(), diagnostics);
    };
}

TJson LoadDiagram(TMCPToolCallContext& c) {
    TMCPToolPrepareContext prepare{c.Server, c.Args, {}};
    return PrepareLoadDiagram(prepare)(c);
}

} // namespace kvt::mcptools
