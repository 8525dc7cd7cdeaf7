// The canonical messages and their translation for each AI provider: request builders and
// reply parsers.

#include "core/mcp/AIClient.h"

namespace kvt {

namespace {

QString Text(const TJson* aValue) {
    if (aValue == nullptr || aValue->is_null()) return {};
    if (aValue->is_string()) return QString::fromStdString(aValue->get_ref<const std::string&>());
    return JsonToString(*aValue);
}

QString TypeOf(const TJson& aItem) {
    return aItem.is_object() ? Text(JsonFind(aItem, "type")) : QString();
}

// {"name","description","parameters"}: a tool as OpenAI functions and Gemini declarations
// describe it.
TJson FunctionDeclaration(const TJson& aTool) {
    TJson parameters = TJson{{"type", "object"}, {"properties", TJson::object()}};
    if (const TJson* s = JsonFind(aTool, "input_schema"); s && s->is_object())
        parameters = *s;
    else if (const TJson* s2 = JsonFind(aTool, "inputSchema"); s2 && s2->is_object())
        parameters = *s2;
    TJson d = TJson::object();
    AddPair(d, "name", Text(JsonFind(aTool, "name")));
    AddPair(d, "description", Text(JsonFind(aTool, "description")));
    AddPair(d, "parameters", std::move(parameters));
    return d;
}

// Gemini reads parameters as its own schema subset and refuses the request over a member it
// does not know; "additionalProperties" is the one our tool schemas carry.
void DropAdditionalProperties(TJson& aSchema) {
    if (aSchema.is_array()) {
        for (TJson& s : aSchema)
            DropAdditionalProperties(s);
        return;
    }
    if (!aSchema.is_object()) return;
    aSchema.erase("additionalProperties");
    if (auto p = aSchema.find("properties"); p != aSchema.end() && p->is_object())
        for (auto& [name, s] : p->items())
            DropAdditionalProperties(s);
    for (const char* key : {"items", "anyOf", "oneOf", "allOf"})
        if (auto it = aSchema.find(key); it != aSchema.end()) DropAdditionalProperties(*it);
}

// The Anthropic API knows a tool's schema only as "input_schema": one given as "inputSchema"
// is renamed where it stands.
TJson AnthropicTools(const TJson& aTools) {
    TJson out = TJson::array();
    for (const TJson& tool : aTools) {
        if (!tool.is_object() || tool.contains("input_schema") || !tool.contains("inputSchema")) {
            out.push_back(tool);
            continue;
        }
        TJson renamed = TJson::object();
        for (const auto& [name, value] : tool.items())
            renamed[name == "inputSchema" ? std::string("input_schema") : name] = value;
        out.push_back(std::move(renamed));
    }
    return out;
}

bool HasTools(const TJson* aTools) {
    return aTools != nullptr && aTools->is_array() && !aTools->empty();
}

TJson TextItem(const QString& aText) {
    TJson item = TJson::object();
    AddPair(item, "type", "text");
    AddPair(item, "text", aText);
    return item;
}

// Members the Anthropic API refuses as unknown: ours for the other providers.
TJson AnthropicMessages(const TJson& aMessages) {
    TJson out = aMessages.is_array() ? aMessages : TJson::array();
    for (TJson& message : out) {
        if (!message.is_object()) continue;
        message.erase("reasoning_details");
        auto content = message.find("content");
        if (content == message.end() || !content->is_array()) continue;
        for (TJson& item : *content) {
            if (!item.is_object()) continue;
            if (TypeOf(item) == QLatin1String("tool_result")) item.erase("tool_name");
            if (TypeOf(item) == QLatin1String("tool_use")) item.erase("thought_signature");
        }
    }
    return out;
}

TJson OpenAIMessage(const TJson& aMessage, bool aOpenRouter, bool& aKeep) {
    aKeep = true;
    const QString role = Text(JsonFind(aMessage, "role"));
    const TJson* content = JsonFind(aMessage, "content");
    TJson out = TJson::object();
    if (aOpenRouter && role == QLatin1String("assistant"))
        if (const TJson* details = JsonFind(aMessage, "reasoning_details");
            details && details->is_array())
            AddPair(out, "reasoning_details", *details);
    if (content == nullptr || !content->is_array()) {
        AddPair(out, "role", role);
        AddPair(out, "content", content == nullptr || content->is_null() ? TJson("") : *content);
        return out;
    }
    if (content->empty()) {
        aKeep = false;
        return out;
    }
    const TJson& first = (*content)[0];
    if (TypeOf(first) == QLatin1String("tool_result")) {
        AddPair(out, "role", "tool");
        AddPair(out, "tool_call_id", Text(JsonFind(first, "tool_use_id")));
        AddPair(out, "content", Text(JsonFind(first, "content")));
        return out;
    }
    bool hasToolUse = false;
    for (const TJson& item : *content)
        hasToolUse |= TypeOf(item) == QLatin1String("tool_use");
    if (hasToolUse) {
        AddPair(out, "role", "assistant");
        for (const TJson& item : *content)
            if (TypeOf(item) == QLatin1String("text")) {
                AddPair(out, "content", Text(JsonFind(item, "text")));
                break;
            }
        TJson calls = TJson::array();
        for (const TJson& item : *content) {
            if (TypeOf(item) != QLatin1String("tool_use")) continue;
            const TJson* input = JsonFind(item, "input");
            TJson function = TJson::object();
            AddPair(function, "name", Text(JsonFind(item, "name")));
            AddPair(function, "arguments",
                    input && input->is_object() ? JsonToString(*input) : QStringLiteral("{}"));
            TJson call = TJson::object();
            AddPair(call, "id", Text(JsonFind(item, "id")));
            AddPair(call, "type", "function");
            AddPair(call, "function", std::move(function));
            calls.push_back(std::move(call));
        }
        AddPair(out, "tool_calls", std::move(calls));
        return out;
    }
    TJson parts = TJson::array();
    for (const TJson& item : *content) {
        const QString type = TypeOf(item);
        if (type == QLatin1String("text")) {
            parts.push_back(TextItem(Text(JsonFind(item, "text"))));
        } else if (type == QLatin1String("image")) {
            const TJson* source = JsonFind(item, "source");
            if (source == nullptr || !source->is_object()) continue;
            QString media = Text(JsonFind(*source, "media_type"));
            if (media.isEmpty()) media = QStringLiteral("image/png");
            TJson url = TJson::object();
            AddPair(url, "url",
                    QStringLiteral("data:") + media + QStringLiteral(";base64,") +
                        Text(JsonFind(*source, "data")));
            TJson part = TJson::object();
            AddPair(part, "type", "image_url");
            AddPair(part, "image_url", std::move(url));
            parts.push_back(std::move(part));
        }
    }
    AddPair(out, "role", role);
    AddPair(out, "content", std::move(parts));
    return out;
}

TJson GeminiContent(const TJson& aMessage) {
    const TJson* content = JsonFind(aMessage, "content");
    TJson out = TJson::object();
    if (content && content->is_array() && !content->empty() &&
        TypeOf((*content)[0]) == QLatin1String("tool_result")) {
        const TJson& first = (*content)[0];
        TJson response = TJson::object();
        AddPair(response, "content",
                JsonFind(first, "content") ? *JsonFind(first, "content") : TJson());
        TJson fr = TJson::object();
        AddPair(fr, "name", Text(JsonFind(first, "tool_name")));
        AddPair(fr, "id", Text(JsonFind(first, "tool_use_id")));
        AddPair(fr, "response", std::move(response));
        AddPair(out, "role", "user");
        AddPair(out, "parts", TJson::array({TJson{{"functionResponse", std::move(fr)}}}));
        return out;
    }
    const bool model = Text(JsonFind(aMessage, "role")) == QLatin1String("assistant");
    TJson parts = TJson::array();
    if (content && content->is_string()) {
        parts.push_back(TJson{{"text", *content}});
    } else if (content == nullptr || !content->is_array()) {
        parts.push_back(TJson{{"text", ""}});
    } else {
        for (const TJson& item : *content) {
            const QString type = TypeOf(item);
            if (type == QLatin1String("text")) {
                parts.push_back(TJson{{"text", JsonFromQString(Text(JsonFind(item, "text")))}});
            } else if (type == QLatin1String("image")) {
                const TJson* source = JsonFind(item, "source");
                if (source == nullptr || !source->is_object()) continue;
                TJson inline_ = TJson::object();
                AddPair(inline_, "mimeType", Text(JsonFind(*source, "media_type")));
                AddPair(inline_, "data", Text(JsonFind(*source, "data")));
                parts.push_back(TJson{{"inlineData", std::move(inline_)}});
            } else if (type == QLatin1String("tool_use")) {
                const TJson* input = JsonFind(item, "input");
                TJson call = TJson::object();
                AddPair(call, "name", Text(JsonFind(item, "name")));
                AddPair(call, "args", input && input->is_object() ? *input : TJson::object());
                TJson part = TJson::object();
                AddPair(part, "functionCall", std::move(call));
                if (const TJson* sig = JsonFind(item, "thought_signature"); sig && sig->is_string())
                    AddPair(part, "thoughtSignature", *sig);
                parts.push_back(std::move(part));
            }
        }
    }
    AddPair(out, "role", model ? "model" : "user");
    AddPair(out, "parts", std::move(parts));
    return out;
}

TJson ArgumentsFrom(const TJson* aValue) {
    if (aValue && aValue->is_object()) return *aValue;
    QString text = Text(aValue);
    if (text.isEmpty()) text = QStringLiteral("{}");
    std::optional<TJson> parsed = JsonParseObject(text);
    return parsed ? std::move(*parsed) : TJson::object();
}

} // namespace

// --- Canonical messages ------------------------------------------------------------------------

TJson TMCPAIClient::MakeUserMessage(const QString& aText) {
    TJson m = TJson::object();
    AddPair(m, "role", "user");
    AddPair(m, "content", aText);
    return m;
}

TJson TMCPAIClient::MakeUserImageMessage(const QString& aText, const QString& aBase64,
                                         const QString& aMediaType) {
    QString data = aBase64;
    data.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    TJson source = TJson::object();
    AddPair(source, "type", "base64");
    AddPair(source, "media_type", aMediaType);
    AddPair(source, "data", data);
    TJson image = TJson::object();
    AddPair(image, "type", "image");
    AddPair(image, "source", std::move(source));
    TJson content = TJson::array({std::move(image)});
    if (!aText.isEmpty()) content.push_back(TextItem(aText));
    TJson m = TJson::object();
    AddPair(m, "role", "user");
    AddPair(m, "content", std::move(content));
    return m;
}

TJson TMCPAIClient::MakeAssistantMessage(const QString& aText, const TJson* aReasoningDetails) {
    TJson m = TJson::object();
    AddPair(m, "role", "assistant");
    AddPair(m, "content", aText);
    if (aReasoningDetails) AddPair(m, "reasoning_details", *aReasoningDetails);
    return m;
}

TJson TMCPAIClient::MakeAssistantToolUses(const QString& aText,
                                          const std::vector<TAIToolCall>& aCalls,
                                          const TJson* aReasoningDetails) {
    TJson m = TJson::object();
    AddPair(m, "role", "assistant");
    if (aReasoningDetails) AddPair(m, "reasoning_details", *aReasoningDetails);
    TJson content = TJson::array();
    if (!aText.isEmpty()) content.push_back(TextItem(aText));
    for (const TAIToolCall& call : aCalls) {
        TJson use = TJson::object();
        AddPair(use, "type", "tool_use");
        AddPair(use, "id", call.Id);
        AddPair(use, "name", call.Name);
        if (!call.ThoughtSignature.isEmpty())
            AddPair(use, "thought_signature", call.ThoughtSignature);
        AddPair(use, "input", call.Arguments.is_object() ? call.Arguments : TJson::object());
        content.push_back(std::move(use));
    }
    AddPair(m, "content", std::move(content));
    return m;
}

TJson TMCPAIClient::MakeAssistantToolUse(const QString& aText, const QString& aId,
                                         const QString& aName, const QString& aArgumentsJson,
                                         const QString& aThoughtSignature,
                                         const TJson* aReasoningDetails) {
    TAIToolCall call{aId, aName, aThoughtSignature, ArgumentsFrom(nullptr)};
    if (std::optional<TJson> parsed = JsonParseObject(aArgumentsJson))
        call.Arguments = std::move(*parsed);
    return MakeAssistantToolUses(aText, {call}, aReasoningDetails);
}

TJson TMCPAIClient::MakeToolResult(const QString& aToolUseId, const QString& aToolName,
                                   const QString& aContent) {
    TJson result = TJson::object();
    AddPair(result, "type", "tool_result");
    AddPair(result, "tool_use_id", aToolUseId);
    AddPair(result, "tool_name", aToolName);
    AddPair(result, "content", aContent);
    TJson m = TJson::object();
    AddPair(m, "role", "user");
    AddPair(m, "content", TJson::array({std::move(result)}));
    return m;
}

// --- Requests ------------------------------------------------------------------------------------

std::optional<TAIRequest> TMCPAIClient::BuildRequest(TMCPAIProvider aProvider,
                                                     const QString& aModel, int32_t aMaxTokens,
                                                     const QString& aApiKey, const TJson& aMessages,
                                                     const QString& aSystemPrompt,
                                                     const TJson* aTools) {
    TAIRequest r;
    const QByteArray key = aApiKey.toUtf8();
    const TJson messages = aMessages.is_array() ? aMessages : TJson::array();
    switch (aProvider) {
    case aiAnthropic: {
        r.Path = QStringLiteral("/v1/messages");
        r.Headers = {{"x-api-key", key},
                     {"anthropic-version", "2023-06-01"},
                     {"content-type", "application/json"}};
        AddPair(r.Body, "model", aModel);
        AddPair(r.Body, "max_tokens", aMaxTokens);
        if (!aSystemPrompt.isEmpty()) AddPair(r.Body, "system", aSystemPrompt);
        AddPair(r.Body, "messages", AnthropicMessages(messages));
        if (HasTools(aTools)) AddPair(r.Body, "tools", AnthropicTools(*aTools));
        return r;
    }
    case aiOpenAI:
    case aiOpenRouter: {
        const bool router = aProvider == aiOpenRouter;
        r.Path = router ? QStringLiteral("/api/v1/chat/completions")
                        : QStringLiteral("/v1/chat/completions");
        r.Headers = {{"Authorization", "Bearer " + key}, {"content-type", "application/json"}};
        AddPair(r.Body, "model", aModel);
        AddPair(r.Body, "max_tokens", aMaxTokens);
        if (router) AddPair(r.Body, "reasoning", TJson{{"enabled", true}});
        TJson out = TJson::array();
        if (!aSystemPrompt.isEmpty())
            out.push_back(TJson{{"role", "system"}, {"content", JsonFromQString(aSystemPrompt)}});
        for (const TJson& message : messages) {
            if (!message.is_object()) continue;
            bool keep = true;
            TJson translated = OpenAIMessage(message, router, keep);
            if (keep) out.push_back(std::move(translated));
        }
        AddPair(r.Body, "messages", std::move(out));
        if (HasTools(aTools)) {
            TJson tools = TJson::array();
            for (const TJson& tool : *aTools)
                tools.push_back(
                    TJson{{"type", "function"}, {"function", FunctionDeclaration(tool)}});
            AddPair(r.Body, "tools", std::move(tools));
        }
        return r;
    }
    case aiGemini: {
        r.Path = QStringLiteral("/v1beta/models/") + aModel + QStringLiteral(":generateContent");
        r.Headers = {{"x-goog-api-key", key}, {"content-type", "application/json"}};
        r.Body = TJson::object();
        if (!aSystemPrompt.isEmpty())
            AddPair(
                r.Body, "systemInstruction",
                TJson{{"parts", TJson::array({TJson{{"text", JsonFromQString(aSystemPrompt)}}})}});
        TJson contents = TJson::array();
        for (const TJson& message : messages)
            if (message.is_object()) contents.push_back(GeminiContent(message));
        AddPair(r.Body, "contents", std::move(contents));
        if (HasTools(aTools)) {
            TJson declarations = TJson::array();
            for (const TJson& tool : *aTools) {
                TJson declaration = FunctionDeclaration(tool);
                DropAdditionalProperties(declaration["parameters"]);
                declarations.push_back(std::move(declaration));
            }
            AddPair(r.Body, "tools",
                    TJson::array({TJson{{"functionDeclarations", std::move(declarations)}}}));
        }
        AddPair(r.Body, "generationConfig", TJson{{"maxOutputTokens", aMaxTokens}});
        return r;
    }
    }
    return std::nullopt;
}

// --- Replies -------------------------------------------------------------------------------------

void TMCPAIClient::ParseAnthropicReply(const TJson& aReply, TAIResponse& aResponse) {
    aResponse.StopReason = Text(JsonFind(aReply, "stop_reason"));
    if (aResponse.StopReason.isEmpty()) aResponse.StopReason = QStringLiteral("end_turn");
    aResponse.HasToolUse = aResponse.StopReason == QLatin1String("tool_use");
    const TJson* content = JsonFind(aReply, "content");
    if (content == nullptr || !content->is_array()) return;
    for (const TJson& item : *content) {
        const QString type = TypeOf(item);
        if (type == QLatin1String("text")) {
            aResponse.Text += Text(JsonFind(item, "text"));
        } else if (type == QLatin1String("tool_use")) {
            const TJson* input = JsonFind(item, "input");
            aResponse.ToolCalls.push_back({Text(JsonFind(item, "id")), Text(JsonFind(item, "name")),
                                           QString(),
                                           input && input->is_object() ? *input : TJson::object()});
        }
    }
}

void TMCPAIClient::ParseOpenAIReply(const TJson& aReply, TAIResponse& aResponse) {
    aResponse.StopReason = QStringLiteral("end_turn");
    const TJson* choices = JsonFind(aReply, "choices");
    if (choices == nullptr || !choices->is_array() || choices->empty()) return;
    const TJson& choice = (*choices)[0];
    QString finish = Text(JsonFind(choice, "finish_reason"));
    if (finish.isEmpty()) finish = QStringLiteral("stop");
    aResponse.HasToolUse = finish == QLatin1String("tool_calls");
    aResponse.StopReason =
        aResponse.HasToolUse ? QStringLiteral("tool_use") : QStringLiteral("end_turn");
    const TJson* message = JsonFind(choice, "message");
    if (message == nullptr || !message->is_object()) return;
    aResponse.Text = Text(JsonFind(*message, "content"));
    if (const TJson* details = JsonFind(*message, "reasoning_details");
        details && details->is_array())
        aResponse.ReasoningDetails = *details;
    const TJson* calls = JsonFind(*message, "tool_calls");
    if (calls == nullptr || !calls->is_array()) return;
    for (const TJson& call : *calls) {
        const TJson* function = JsonFind(call, "function");
        if (function == nullptr || !function->is_object()) continue;
        aResponse.ToolCalls.push_back({Text(JsonFind(call, "id")),
                                       Text(JsonFind(*function, "name")), QString(),
                                       ArgumentsFrom(JsonFind(*function, "arguments"))});
    }
    aResponse.HasToolUse = !aResponse.ToolCalls.empty();
    if (aResponse.HasToolUse) aResponse.StopReason = QStringLiteral("tool_use");
}

void TMCPAIClient::ParseGeminiReply(const TJson& aReply, TAIResponse& aResponse) {
    aResponse.StopReason = QStringLiteral("end_turn");
    const TJson* candidates = JsonFind(aReply, "candidates");
    if (candidates == nullptr || !candidates->is_array() || candidates->empty()) return;
    const TJson* content = JsonFind((*candidates)[0], "content");
    const TJson* parts = content ? JsonFind(*content, "parts") : nullptr;
    if (parts == nullptr || !parts->is_array()) return;
    for (const TJson& part : *parts) {
        if (const TJson* text = JsonFind(part, "text")) aResponse.Text += Text(text);
        const TJson* call = JsonFind(part, "functionCall");
        if (call == nullptr || !call->is_object()) continue;
        QString id = Text(JsonFind(*call, "id"));
        if (id.isEmpty()) id = QStringLiteral("gemini_%1").arg(aResponse.ToolCalls.size());
        const TJson* args = JsonFind(*call, "args");
        aResponse.ToolCalls.push_back({id, Text(JsonFind(*call, "name")),
                                       Text(JsonFind(part, "thoughtSignature")),
                                       args && args->is_object() ? *args : TJson::object()});
    }
    aResponse.HasToolUse = !aResponse.ToolCalls.empty();
    if (aResponse.HasToolUse) aResponse.StopReason = QStringLiteral("tool_use");
}

} // namespace kvt
