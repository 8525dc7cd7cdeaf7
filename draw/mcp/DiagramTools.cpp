// The tools that replace the drawing with a chart laid out from text: Gantt charts and the
// diagram languages of the diagram reader.

#include "core/diagrams/DiagramImport.h"
#include "core/document/Document.h"
#include "draw/factory/Factory.h"
#include "draw/mcp/MCPDefaultTools.h"
#include "draw/mcp/ToolFramework.h"

namespace kvt::mcptools {

namespace {

const char* SeverityName(TKVTDiagramDiagnosticSeverity aSeverity) {
    switch (aSeverity) {
    case dsWarning: return "warning";
    case dsError: return "error";
    default: return "info";
    }
}

} // namespace

TJson LoadGantt(TMCPToolCallContext& c) {
    const QString code = ArgStr(c.Args, "code", QString());
    if (code.isEmpty())
        return ToolTextResult(QStringLiteral("code parameter is required with Gantt chart data"),
                              true);
    if (!TVLRFactory::LoadGantt(c.Doc, code))
        return ToolTextResult(QStringLiteral("Failed to parse Gantt data"), true);
    return ToolTextResult(
        QStringLiteral("Gantt chart loaded. %1 items created.").arg(c.Doc.ItemsCount()), false);
}

TJson LoadDiagram(TMCPToolCallContext& c) {
    const QString code = ArgStr(c.Args, "code", QString());
    if (code.isEmpty())
        return ToolTextResult(
            QStringLiteral("code parameter is required with the diagram source text"), true);
    const QString word = ArgStr(c.Args, "format", QStringLiteral("auto")).toLower();
    const TKVTDiagramFormat format = word == QLatin1String("mermaid")    ? dgMermaid
                                     : word == QLatin1String("plantuml") ? dgPlantUML
                                                                         : dgAuto;
    const bool strict = ArgBool(c.Args, "strict", false);

    // A first parse only for the diagnostics: a strict parse that meets a warning stops here,
    // before the drawing is touched.
    TJson diagnostics = TJson::array();
    try {
        const std::unique_ptr<TVLRDiagramModel> model = KVTParseDiagram(code, format, strict);
        for (const TKVTDiagramDiagnostic& d : model->Diagnostics()) {
            TJson entry = TJson::object();
            AddPair(entry, "severity", SeverityName(d.Severity));
            AddPair(entry, "line", d.Line);
            AddPair(entry, "code", d.Code);
            AddPair(entry, "message", d.MessageText);
            if (!d.SourceText.isEmpty()) AddPair(entry, "source", d.SourceText);
            diagnostics.push_back(std::move(entry));
        }
    } catch (const Exception& e) {
        return ToolTextResult(e.Message(), true);
    }

    const bool loaded = TVLRFactory::LoadDiagram(c.Doc, code, format);
    const int32_t count = c.Doc.ItemsCount();
    TJson result =
        loaded ? ToolTextResult(QStringLiteral("Diagram loaded. %1 items created; %2 diagnostics.")
                                    .arg(count)
                                    .arg(diagnostics.size()),
                                false)
               : ToolTextResult(QStringLiteral("Could not parse the diagram text"), true);
    TJson structured = TJson::object();
    AddPair(structured, "loaded", loaded);
    AddPair(structured, "items_created", count);
    AddPair(structured, "diagnostics", std::move(diagnostics));
    AddPair(result, "structuredContent", std::move(structured));
    return result;
}

} // namespace kvt::mcptools
