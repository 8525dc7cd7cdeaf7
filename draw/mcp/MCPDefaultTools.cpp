// The default tool set: the catalogue of 59 tools in registration order, gathered from its
// groups, and its registration on a server.

#include "draw/mcp/MCPDefaultTools.h"

#include "core/document/commands/Cmd.h"
#include "core/document/face/Document.h"
#include "core/rtl/UiDispatcher.h"
#include "draw/mcp/ToolCatalogue.h"
#include "draw/mcp/ToolFramework.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace kvt {

namespace {

using mcpcatalogue::TCatalogueEntry;

// The groups one after the other: the order tools are listed and registered in.
const std::vector<TCatalogueEntry>& Catalogue() {
    static const std::vector<TCatalogueEntry> all = [] {
        std::vector<TCatalogueEntry> list;
        for (const auto group :
             {mcpcatalogue::DocumentTools(), mcpcatalogue::ShapeTools(), mcpcatalogue::TextTools(),
              mcpcatalogue::SpecialTools(), mcpcatalogue::SymbolTools(),
              mcpcatalogue::DimensionTools(), mcpcatalogue::FileTools()})
            list.insert(list.end(), group.begin(), group.end());
        return list;
    }();
    return all;
}

// The tools that split their work, with their preparations.
struct TSplitTool {
    const char* Name;
    TMCPDefaultPrepare Prepare;
};
constexpr TSplitTool kSplitTools[] = {
    {"list_items", mcptools::PrepareListItems},
    {"load_gantt", mcptools::PrepareLoadGantt},
    {"load_diagram", mcptools::PrepareLoadDiagram},
    {"create_symbol_library_from_image", mcptools::PrepareSymbolLibraryFromImage},
    {"set_map_background", mcptools::PrepareSetMapBackground},
    {"render_preview", mcptools::PrepareRenderPreview},
    {"export_document", mcptools::PrepareExportDocument},
    {"save_drawing", mcptools::PrepareSaveDrawing},
    {"load_drawing", mcptools::PrepareLoadDrawing},
};

// modify_item judges its words itself and names every one at fault in one answer.
bool ChecksItsWords(const QString& aName) {
    return aName == QLatin1String("modify_item");
}

// begin_update and end_update open and close the agent's batch, whose calls are one undo step
// together; they change nothing themselves.
bool DrivesTheBatch(const QString& aName) {
    return aName == QLatin1String("begin_update") || aName == QLatin1String("end_update");
}

// What one call changes is one undo step. The call holds an undo group open, so that a first
// change that merges into the step before continues that step with the rest of the call, as a
// batch does; and the commands it pushed end in the group of its last one, also where an
// update batch of its own (or a layer handing its defaults to its items) moved the group on
// midway. Within an agent's batch the batch's group holds them all.
class TCallStep {
public:
    explicit TCallStep(TVLRBaseLabel& aDoc) : fDoc(aDoc), fGroup(aDoc), fCount(aDoc.UndoCount()) {
        if (const TVLRCmd* top = aDoc.UndoCommand(fCount)) fSerial = top->Serial();
    }
    ~TCallStep() {
        const int32_t top = fDoc.UndoCount();
        if (top <= fCount + 1) return;
        // Nothing is joined when the stack below is no longer the one taken.
        const TVLRCmd* base = fDoc.UndoCommand(fCount);
        if (fCount > 0 && (base == nullptr || base->Serial() != fSerial)) return;
        const int32_t group = fDoc.UndoCommand(top)->UndRedID();
        for (int32_t i = fCount + 1; i < top; ++i)
            fDoc.UndoCommand(i)->SetUndRedID(group);
    }
    TCallStep(const TCallStep&) = delete;
    TCallStep& operator=(const TCallStep&) = delete;

private:
    TVLRBaseLabel& fDoc;
    const TVLRBaseLabel::TUndoGroup fGroup;
    const int32_t fCount;
    uint64_t fSerial = 0;
};

// aChecked: the arguments were checked already, on the worker.
TJson RunTool(const QPointer<TVLRMCPServer>& aServer, const QString& aName, const TJson& aSchema,
              TMCPDefaultTool aHandler, TVLRBaseLabel* aDoc, const TJson& aArgs,
              bool aChecked = false) {
    if (aHandler == nullptr)
        return ToolTextResult(QStringLiteral("Tool \"%1\" is not available yet").arg(aName), true);
    // Every argument is checked before the tool changes anything.
    try {
        if (!aChecked) CheckToolArguments(aSchema, aArgs, !ChecksItsWords(aName));
        TMCPToolCallContext call{aServer, *aDoc, aArgs};
        if (DrivesTheBatch(aName)) return aHandler(call);
        const TCallStep step(*aDoc);
        return aHandler(call);
    } catch (const EMCPToolArgument& e) {
        return ToolTextResult(e.Message(), true);
    }
}

// The preparation of a split tool: the checked arguments go to it off the user-interface
// thread; a refusal becomes a step that only answers.
TMCPToolApply PrepareTool(const QPointer<TVLRMCPServer>& aServer, const TJson& aSchema,
                          TMCPDefaultPrepare aPrepare, const TJson& aArgs, std::stop_token aStop) {
    TMCPDefaultApply apply;
    try {
        CheckToolArguments(aSchema, aArgs);
        TMCPToolPrepareContext prepare{aServer, aArgs, std::move(aStop)};
        apply = aPrepare(prepare);
    } catch (const EMCPToolArgument& e) {
        return TMCPAnswered{ToolTextResult(e.Message(), true)};
    }
    // An answer the preparation came to without the document goes back from the worker.
    if (TMCPAnswered* answer = apply.target<TMCPAnswered>()) return std::move(*answer);
    return [aServer, aArgs, apply = std::move(apply)](TVLRBaseLabel* aDoc) {
        try {
            TMCPToolCallContext call{aServer, *aDoc, aArgs};
            const TCallStep step(*aDoc);
            return apply(call);
        } catch (const EMCPToolArgument& e) {
            return ToolTextResult(e.Message(), true);
        }
    };
}

} // namespace

std::optional<TJson> OnDocument(const QPointer<TVLRMCPServer>& aServer, const TJson& aArgs,
                                const std::stop_token& aStop,
                                std::function<void(TMCPToolCallContext&)> aStep) {
    auto refusal = std::make_shared<std::optional<TJson>>();
    const bool ran = UiInvoke(
        [aServer, aArgs, refusal, step = std::move(aStep)] {
            TVLRBaseLabel* doc = aServer ? aServer->DrawLabel() : nullptr;
            if (doc == nullptr) {
                *refusal = ToolTextResult(
                    QStringLiteral("Error: No DrawLabel assigned to MCP server"), true);
                return;
            }
            // A modal editor works on the selection, as for every tool call.
            if (doc->ModalEditCount() > 0) {
                *refusal =
                    ToolTextResult(QStringLiteral("Error: Document busy: a dialog is open"), true);
                return;
            }
            // One more call of an agent's batch: its idle time starts again.
            if (aServer && aServer->ToolBatch()) aServer->SetToolBatch(true);
            TMCPToolCallContext call{aServer, *doc, aArgs};
            step(call);
        },
        aStop);
    if (!ran) return ToolTextResult(QStringLiteral("Error: MCP server stopping"), true);
    return *refusal;
}

TMCPDefaultPrepare MCPDefaultToolPrepare(const QString& aName) {
    for (const TSplitTool& t : kSplitTools)
        if (aName == QLatin1String(t.Name)) return t.Prepare;
    return nullptr;
}

const QStringList& MCPDefaultToolNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const TCatalogueEntry& e : Catalogue())
            list << QString::fromLatin1(e.Name);
        return list;
    }();
    return names;
}

bool MCPDefaultToolImplemented(const QString& aName) {
    for (const TCatalogueEntry& e : Catalogue())
        if (aName == QLatin1String(e.Name)) return e.Handler != nullptr;
    return false;
}

void KVTMCPRegisterDefaultTools(TVLRMCPServer* aServer) {
    if (aServer == nullptr) return;
    const QPointer<TVLRMCPServer> server(aServer);
    std::vector<TMCPToolDef> tools;
    tools.reserve(Catalogue().size());
    for (const TCatalogueEntry& e : Catalogue()) {
        const QString name = QString::fromLatin1(e.Name);
        TJson schema = BoundedSchema(e.Schema());
        const TMCPDefaultTool handler = e.Handler;
        auto call = [server, name, schema, handler](TVLRBaseLabel* aDoc, const TJson& aArgs) {
            return RunTool(server, name, schema, handler, aDoc, aArgs);
        };
        TMCPToolPrepare prepare;
        if (const TMCPDefaultPrepare p = MCPDefaultToolPrepare(name))
            prepare = [server, schema, p](const TJson& aArgs, std::stop_token aStop) {
                return PrepareTool(server, schema, p, aArgs, std::move(aStop));
            };
        else
            // The arguments are judged here first, on the HTTP worker: a call refused for them
            // (a text past its bound, say) never waits for the user-interface thread.
            prepare = [server, schema, name, handler](const TJson& aArgs,
                                                      std::stop_token) -> TMCPToolApply {
                try {
                    CheckToolArguments(schema, aArgs, !ChecksItsWords(name));
                } catch (const EMCPToolArgument& e) {
                    return TMCPAnswered{ToolTextResult(e.Message(), true)};
                }
                // Checked: the step on the user-interface thread only runs the tool.
                return [server, name, handler, aArgs](TVLRBaseLabel* aDoc) {
                    static const TJson kChecked;
                    return RunTool(server, name, kChecked, handler, aDoc, aArgs, true);
                };
            };
        const QString description = e.Describe ? e.Describe() : QString::fromUtf8(e.Description);
        tools.push_back(
            {name, description, std::move(schema), std::move(call), std::move(prepare)});
    }
    aServer->RegisterTools(std::move(tools));
}

void KVTMCPInstallDefaultTools() {
    MCPSetDefaultToolsRegistration(&KVTMCPRegisterDefaultTools);
}

} // namespace kvt
