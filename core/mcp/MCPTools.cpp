// tools/list and tools/call: tool descriptions with titles, hints and output schemas, and the
// hand-over of every tool call to the user-interface thread.

#include "core/document/face/Document.h"
#include "core/mcp/MCPServer.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Json.h"
#include "core/rtl/UiDispatcher.h"

#include <memory>

namespace kvt {

namespace {

bool NameIn(const QString& aLower, std::initializer_list<const char*> aNames) {
    for (const char* n : aNames)
        if (aLower == QLatin1String(n)) return true;
    return false;
}

TJson TypeSchema(const char* aType) {
    TJson t = TJson::object();
    AddPair(t, "type", aType);
    return t;
}

TJson ArrayOfObjects() {
    TJson a = TypeSchema("array");
    AddPair(a, "items", TypeSchema("object"));
    return a;
}

TJson ObjectSchema(std::initializer_list<std::pair<const char*, TJson>> aProperties) {
    TJson properties = TJson::object();
    TJson required = TJson::array();
    for (const auto& [name, schema] : aProperties) {
        AddPair(properties, name, schema);
        required.push_back(name);
    }
    TJson s = TypeSchema("object");
    AddPair(s, "properties", std::move(properties));
    AddPair(s, "required", std::move(required));
    return s;
}

} // namespace

QString TVLRMCPServer::ToolTitle(const QString& aName) {
    QString title;
    title.reserve(aName.size());
    bool upper = true;
    for (QChar c : aName) {
        if (c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            title += QLatin1Char(' ');
            upper = true;
            continue;
        }
        if (upper && c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = c.toUpper();
        title += c;
        upper = false;
    }
    return title;
}

TJson TVLRMCPServer::BuildToolAnnotations(const QString& aName) {
    const QString n = aName.toLower();
    const bool readOnly =
        NameIn(n, {"get_drawing_info", "list_items", "get_item", "list_layers", "render_preview"});
    // Tools that write files may replace one, and reach beyond the document.
    const bool writesFiles =
        NameIn(n, {"save_drawing", "export_document", "export_svg", "save_symbol_library",
                   "create_symbol", "create_symbol_library_from_image"});
    const bool destructive =
        writesFiles ||
        NameIn(n, {"clear_drawing", "delete_item", "load_drawing", "load_diagram", "load_gantt"});
    // The "set_" prefix is matched with its case, unlike the names.
    const bool idempotent =
        readOnly || aName.startsWith(QLatin1String("set_")) ||
        NameIn(n, {"modify_item", "modify_layer", "begin_update", "end_update"});
    const bool openWorld = writesFiles || NameIn(n, {"add_image", "load_drawing",
                                                     "load_symbol_library", "set_map_background"});
    TJson a = TJson::object();
    AddPair(a, "title", ToolTitle(aName));
    AddPair(a, "readOnlyHint", readOnly);
    AddPair(a, "destructiveHint", destructive);
    AddPair(a, "idempotentHint", idempotent);
    AddPair(a, "openWorldHint", openWorld);
    return a;
}

std::optional<TJson> TVLRMCPServer::BuildToolOutputSchema(const QString& aName) {
    const QString n = aName.toLower();
    if (n == QLatin1String("get_item")) return TypeSchema("object");
    if (n == QLatin1String("get_drawing_info"))
        return ObjectSchema({{"units", TypeSchema("string")},
                             {"editor_mode", TypeSchema("string")},
                             {"items_count", TypeSchema("integer")},
                             {"layers_count", TypeSchema("integer")},
                             {"selection_count", TypeSchema("integer")},
                             {"paper", TypeSchema("object")}});
    if (n == QLatin1String("list_items")) return ObjectSchema({{"items", ArrayOfObjects()}});
    if (n == QLatin1String("list_layers")) return ObjectSchema({{"layers", ArrayOfObjects()}});
    if (n == QLatin1String("render_preview"))
        return ObjectSchema({{"format", TypeSchema("string")},
                             {"scale", TypeSchema("number")},
                             {"item_count", TypeSchema("integer")},
                             {"byte_size", TypeSchema("integer")}});
    if (n == QLatin1String("load_diagram"))
        return ObjectSchema({{"loaded", TypeSchema("boolean")},
                             {"items_created", TypeSchema("integer")},
                             {"diagnostics", ArrayOfObjects()}});
    return std::nullopt;
}

bool TVLRMCPServer::ToolChangesDrawing(const QString& aName) {
    const QString n = aName.toLower();
    if (n == QLatin1String("set_image_folder")) return false;
    for (const char* prefix : {"add_", "set_", "modify_", "delete_", "clear_", "load_", "create_"})
        if (n.startsWith(QLatin1String(prefix))) return true;
    return n == QLatin1String("setup_drawing");
}

TJson TVLRMCPServer::BuildToolsArray() const {
    std::shared_ptr<const std::vector<TMCPToolDef>> tools;
    {
        std::lock_guard lock(fLock);
        tools = fTools;
    }
    return BuildToolsArray(*tools);
}

TJson TVLRMCPServer::BuildToolsArray(const std::vector<TMCPToolDef>& aTools) {
    TJson list = TJson::array();
    for (const TMCPToolDef& tool : aTools) {
        TJson d = TJson::object();
        AddPair(d, "name", tool.Name);
        AddPair(d, "title", ToolTitle(tool.Name));
        AddPair(d, "description", tool.Description);
        AddPair(d, "inputSchema",
                tool.InputSchema.is_object() ? tool.InputSchema : TypeSchema("object"));
        AddPair(d, "annotations", BuildToolAnnotations(tool.Name));
        if (std::optional<TJson> output = BuildToolOutputSchema(tool.Name))
            AddPair(d, "outputSchema", std::move(*output));
        list.push_back(std::move(d));
    }
    return list;
}

std::shared_ptr<const std::string> TVLRMCPServer::ToolsListText() const {
    {
        std::lock_guard lock(fLock);
        if (fToolsListText) return fToolsListText;
    }
    // Built outside the lock; a catalogue changed meanwhile makes the next request build again.
    std::shared_ptr<const std::vector<TMCPToolDef>> tools;
    {
        std::lock_guard lock(fLock);
        tools = fTools;
    }
    const QByteArray utf8 = JsonToUtf8(BuildToolsArray(*tools));
    auto text =
        std::make_shared<const std::string>(utf8.constData(), static_cast<size_t>(utf8.size()));
    std::lock_guard lock(fLock);
    if (fTools == tools) fToolsListText = text;
    return text;
}

TJson TVLRMCPServer::HandleToolsList(const TJson& aId, bool aPlaceholder) const {
    TJson result = TJson::object();
    AddPair(result, "tools", aPlaceholder ? TJson(0) : BuildToolsArray());
    return MakeResult(aId, std::move(result));
}

QByteArray TVLRMCPServer::ReplyText(const TJson& aReply, const TReplyPart& aPart) const {
    QByteArray text = JsonToUtf8(aReply);
    if (!aPart.Result.isEmpty()) {
        // The result object's members go before what the reply added to it ("result":{} or
        // "result":{"resultType":...}), as they would stand had the result been in the reply.
        static const QByteArray marker = QByteArrayLiteral("\"result\":{");
        const qsizetype at = text.indexOf(marker);
        if (at < 0) {
            TJson full = aReply;
            full["result"] = ParseJson(aPart.Result);
            return JsonToUtf8(full);
        }
        const qsizetype added = at + marker.size();
        QByteArray members = aPart.Result.chopped(1);
        if (aPart.Result.size() > 2 && text[added] != '}') members += ',';
        text.replace(added - 1, 1, members);
        return text;
    }
    if (!aPart.Tools) return text;
    // Outside strings JSON is unambiguous, and a raw quote cannot stand inside one: the first
    // match is the reply's own member.
    static const QByteArray marker = QByteArrayLiteral("\"result\":{\"tools\":0");
    const qsizetype at = text.indexOf(marker);
    if (at < 0) {
        TJson full = aReply;
        full["result"]["tools"] = BuildToolsArray();
        return JsonToUtf8(full);
    }
    const std::shared_ptr<const std::string> tools = ToolsListText();
    text.replace(at + marker.size() - 1, 1,
                 QByteArray::fromRawData(tools->data(), static_cast<qsizetype>(tools->size())));
    return text;
}

namespace {

// The reply to a tool whose result came written: with aWritten the text is left there for the
// reply's writer; otherwise, or when what the reply adds to a result could not simply follow
// it, the text is read back.
TJson WrittenResult(const TJson& aId, QByteArray aText, QByteArray* aWritten) {
    if (aWritten != nullptr && aText.startsWith('{') && aText.endsWith('}') &&
        !aText.contains("\"resultType\"")) {
        *aWritten = std::move(aText);
        return MakeResult(aId, TJson::object());
    }
    return MakeResult(aId, ParseJson(aText));
}

} // namespace

TJson TVLRMCPServer::HandleToolsCall(const TJson& aId, const TJson* aParams,
                                     QByteArray* aWritten) {
    if (aParams == nullptr) return MakeError(aId, -32602, QStringLiteral("Missing params"));
    const TJson* nameMember = JsonFind(*aParams, "name");
    const QString name = nameMember && (nameMember->is_string() || nameMember->is_number() ||
                                        nameMember->is_boolean())
                             ? JsonToQString(*nameMember)
                             : QString();
    if (name.isEmpty()) return MakeError(aId, -32602, QStringLiteral("Missing tool name"));
    const TJson* arguments = JsonFind(*aParams, "arguments");

    std::shared_ptr<const std::vector<TMCPToolDef>> tools;
    bool hasDocument = false;
    {
        std::lock_guard lock(fLock);
        tools = fTools;
        hasDocument = fDrawLabel != nullptr;
    }
    const auto noDocument = [] {
        return MakeTextContent(QStringLiteral("Error: No DrawLabel assigned to MCP server"), true);
    };
    if (!hasDocument) return MakeResult(aId, noDocument());
    const TMCPToolDef* tool = nullptr;
    for (const TMCPToolDef& t : *tools)
        if (t.Name.compare(name, Qt::CaseInsensitive) == 0) {
            tool = &t;
            break;
        }
    if (tool == nullptr)
        return MakeError(aId, -32602, QStringLiteral("Unknown tool: ") + MCPEchoName(name));

    const auto stopping = [] {
        return MakeTextContent(QStringLiteral("Error: MCP server stopping"), true);
    };
    const std::stop_token stop = fStopping.get_token();
    if (stop.stop_requested()) return MakeResult(aId, stopping());

    // The work owns copies of what it touches: a stopping server stops waiting for it.
    struct TCall {
        TMCPToolCall Handler;
        TJson Arguments;
        bool ChangesDrawing = false;
        TJson Result;
        // The result as text, written on the user-interface thread, which made the result's
        // many small blocks and so frees them itself: blocks freed on the worker would make
        // every worker contend for the allocator with the user-interface thread.
        QByteArray Text;
    };
    auto call = std::make_shared<TCall>();
    call->Handler = tool->Handler;
    call->Arguments = arguments && arguments->is_object() ? *arguments : TJson::object();
    call->ChangesDrawing = ToolChangesDrawing(name);

    // A split tool prepares here, on this worker, while other calls take their turns; only
    // the step that applies the result waits for the user-interface thread.
    if (tool->Prepare) {
        TMCPToolApply apply;
        try {
            apply = tool->Prepare(call->Arguments, stop);
        } catch (...) {
            return MakeResult(aId, MakeTextContent(QStringLiteral("Error: ") +
                                                       ExceptionText(std::current_exception()),
                                                   true));
        }
        if (stop.stop_requested()) return MakeResult(aId, stopping());
        if (!apply)
            return MakeResult(aId,
                              MakeTextContent(QStringLiteral("Error: Tool has no handler"), true));
        // Refused before the tool ran: answered here, the user-interface thread never sees it.
        if (TMCPAnswered* answer = apply.target<TMCPAnswered>())
            return answer->Text.isEmpty() ? MakeResult(aId, std::move(answer->Result))
                                          : WrittenResult(aId, std::move(answer->Text), aWritten);
        call->Handler = [apply = std::move(apply)](TVLRBaseLabel* aDoc, const TJson&) {
            return apply(aDoc);
        };
    }

    try {
        const bool finished = UiInvoke(
            [this, call, noDocument] {
                TVLRBaseLabel* doc = DrawLabel();
                if (doc == nullptr) {
                    call->Result = noDocument();
                    return;
                }
                // A modal editor works on the selection: a tool could free what it edits.
                if (doc->ModalEditCount() > 0) {
                    call->Result = MakeTextContent(
                        QStringLiteral("Error: Document busy: a dialog is open"), true);
                    return;
                }
                if (!call->Handler) throw Exception(QStringLiteral("Tool has no handler"));
                // A batch the tool opened is closed and painting resumed even when it fails,
                // unless the agent batches its calls (begin_update ... end_update).
                const auto finish = [this, doc, &call] {
                    if (fToolBatch)
                        SetToolBatch(true); // one more call: the idle time starts again
                    else if (call->ChangesDrawing) {
                        doc->EndUpdate();
                        doc->Refresh();
                    }
                };
                try {
                    call->Result = call->Handler(doc, call->Arguments);
                    call->Text = JsonToUtf8(call->Result);
                    call->Result = TJson();
                } catch (...) {
                    finish();
                    throw;
                }
                finish();
            },
            stop);
        if (!finished) return MakeResult(aId, stopping());
    } catch (const EUiDispatchRefused&) {
        return MakeResult(aId, stopping());
    } catch (...) {
        return MakeResult(aId, MakeTextContent(QStringLiteral("Error: ") +
                                                   ExceptionText(std::current_exception()),
                                               true));
    }
    if (!call->Text.isEmpty()) return WrittenResult(aId, std::move(call->Text), aWritten);
    return MakeResult(aId, std::move(call->Result));
}

} // namespace kvt
