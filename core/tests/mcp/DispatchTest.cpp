// JSON-RPC dispatch and the protocol-version rules, through the HTTP endpoint.

#include "McpTestSupport.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <regex>

namespace kvt::test {
namespace {

const std::vector<std::string> kModernHeaders = {"MCP-Protocol-Version: 2026-07-28",
                                                 "Accept: application/json, text/event-stream"};

std::string ModernBody(const std::string& aMethod, const std::string& aParams = "",
                       const std::string& aId = "1") {
    std::string params = R"({"_meta":{"io.modelcontextprotocol/protocolVersion":"2026-07-28",)"
                         R"("io.modelcontextprotocol/clientCapabilities":{}})";
    if (!aParams.empty()) params += "," + aParams;
    params += "}";
    return R"({"jsonrpc":"2.0","id":)" + aId + R"(,"method":")" + aMethod + R"(","params":)" +
           params + "}";
}

std::vector<std::string> ModernHeaders(const std::string& aMethod, const std::string& aName = "") {
    std::vector<std::string> h = kModernHeaders;
    h.push_back("Mcp-Method: " + aMethod);
    if (!aName.empty()) h.push_back("Mcp-Name: " + aName);
    return h;
}

struct TMessageCase {
    const char* Name;
    std::string Body;
    std::vector<std::string> Headers;
    int Status;
    std::string Reply; // exact; empty for no reply
};

TEST(McpDispatch, MessagesByTable) {
    const std::vector<TMessageCase> cases = {
        {"wrong jsonrpc version",
         R"({"jsonrpc":"1.0","method":"ping"})",
         {},
         200,
         R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid or missing jsonrpc version"}})"},
        {"jsonrpc missing, with id",
         R"({"id":4,"method":"ping"})",
         {},
         200,
         R"({"jsonrpc":"2.0","id":4,"error":{"code":-32600,"message":"Invalid or missing jsonrpc version"}})"},
        {"no method, no id", R"({"jsonrpc":"2.0"})", {}, 202, ""},
        {"no method, with id",
         R"({"jsonrpc":"2.0","id":"a"})",
         {},
         200,
         R"({"jsonrpc":"2.0","id":"a","error":{"code":-32600,"message":"Missing method"}})"},
        {"method in other case",
         R"({"jsonrpc":"2.0","id":1,"method":"Ping"})",
         {},
         200,
         R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"Method not found: Ping"}})"},
        {"unknown method without id", R"({"jsonrpc":"2.0","method":"foo"})", {}, 202, ""},
        {"other notification",
         R"({"jsonrpc":"2.0","method":"notifications/cancelled"})",
         {},
         202,
         ""},
        // With an id the sender waits for an answer: it gets one.
        {"notification with an id",
         R"({"jsonrpc":"2.0","method":"notifications/cancelled","id":9})",
         {},
         200,
         R"({"jsonrpc":"2.0","id":9,"error":{"code":-32600,"message":"Invalid Request: a notification has no id"}})"},
        {"initialized with an id",
         R"({"jsonrpc":"2.0","id":5,"method":"notifications/initialized"})",
         {},
         200,
         R"({"jsonrpc":"2.0","id":5,"error":{"code":-32600,"message":"Invalid Request: a notification has no id"}})"},
        {"served method without id gets no reply",
         R"({"jsonrpc":"2.0","method":"tools/list"})",
         {},
         202,
         ""},
        {"served method with null id gets no reply",
         R"({"jsonrpc":"2.0","id":null,"method":"ping"})",
         {},
         202,
         ""},
        {"object id refused",
         R"({"jsonrpc":"2.0","id":{"a":[1,{"b":2}]},"method":"ping"})",
         {},
         400,
         R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid Request: id must be a string or an integer"}})"},
        {"resources/list",
         R"({"jsonrpc":"2.0","id":1,"method":"resources/list"})",
         {},
         200,
         R"({"jsonrpc":"2.0","id":1,"result":{"resources":[]}})"},
        {"resources/templates/list",
         R"({"jsonrpc":"2.0","id":1,"method":"resources/templates/list"})",
         {},
         200,
         R"({"jsonrpc":"2.0","id":1,"result":{"resourceTemplates":[]}})"},
        {"prompts/list",
         R"({"jsonrpc":"2.0","id":1,"method":"prompts/list"})",
         {},
         200,
         R"({"jsonrpc":"2.0","id":1,"result":{"prompts":[]}})"},
        {"server/discover in a legacy batch",
         R"([{"jsonrpc":"2.0","id":1,"method":"server/discover"}])",
         {},
         200,
         R"([{"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"Method not found: server/discover"}}])"},
        {"modern initialize", ModernBody("initialize"), ModernHeaders("initialize"), 404,
         R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"Method not found: initialize"}})"},
        {"modern ping", ModernBody("ping"), ModernHeaders("ping"), 404,
         R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"Method not found: ping"}})"},
        {"modern prompts/list decorated", ModernBody("prompts/list"), ModernHeaders("prompts/list"),
         200,
         R"({"jsonrpc":"2.0","id":1,"result":{"prompts":[],"resultType":"complete","_meta":{"io.modelcontextprotocol/serverInfo":{"name":"Vellora-mcp","version":"1.0.0"}},"ttlMs":300000,"cacheScope":"private"}})"},
        {"modern notification",
         std::regex_replace(ModernBody("notifications/initialized"), std::regex(R"("id":1,)"), ""),
         ModernHeaders("notifications/initialized"), 202, ""},
        {"modern notification with an id", ModernBody("notifications/initialized"),
         ModernHeaders("notifications/initialized"), 200,
         R"({"jsonrpc":"2.0","id":1,"error":{"code":-32600,"message":"Invalid Request: a notification has no id"}})"},
    };
    TServerFixture f;
    for (const TMessageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THttpReply reply;
        RunClient([&] { reply = Post(f.Port(), c.Body, c.Headers); });
        EXPECT_EQ(reply.Status, c.Status);
        EXPECT_EQ(reply.Body, c.Reply);
    }
    EXPECT_FALSE(f.Server->Initialized()); // the modern notification sets nothing
}

// A request sent as a notification (no id, or a null one) is not run: the sender would never
// learn what it did. Answered 202 with no body, alone or in a batch; nothing changes.
TEST(McpDispatch, RequestsSentAsNotificationsDoNothing) {
    const std::vector<std::string> bodies = {
        R"({"jsonrpc":"2.0","method":"tools/call","params":{"name":"add_rectangle"}})",
        R"({"jsonrpc":"2.0","id":null,"method":"tools/call","params":{"name":"add_rectangle"}})",
        R"([{"jsonrpc":"2.0","method":"tools/call","params":{"name":"echo"}},)"
        R"({"jsonrpc":"2.0","id":null,"method":"tools/call","params":{"name":"set_paper"}}])",
        R"({"jsonrpc":"2.0","method":"initialize","params":{"protocolVersion":"2024-11-05"}})",
        R"({"jsonrpc":"2.0","id":null,"method":"initialize","params":{"protocolVersion":"2025-03-26"}})",
    };
    TServerFixture f;
    const QString session = f.Server->SessionId();
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        THttpReply reply;
        RunClient([&] { reply = Post(f.Port(), body); });
        EXPECT_EQ(reply.Status, 202);
        EXPECT_EQ(reply.Body, "");
        EXPECT_FALSE(reply.HasHeader("Content-Type"));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Probe->Calls, 0);
    EXPECT_EQ(f.Server->SessionId(), session);
    EXPECT_EQ(f.Server->ProtocolVersion(), QStringLiteral("2025-11-25"));
    // A modern one, passing every check, runs nothing either.
    THttpReply reply;
    RunClient([&] {
        reply = Post(
            f.Port(),
            R"({"jsonrpc":"2.0","method":"tools/call","params":{"name":"add_rectangle","_meta":)"
            R"({"io.modelcontextprotocol/protocolVersion":"2026-07-28",)"
            R"("io.modelcontextprotocol/clientCapabilities":{}}}})",
            ModernHeaders("tools/call", "add_rectangle"));
    });
    EXPECT_EQ(reply.Status, 202);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Probe->Calls, 0);
}

// Ids JSON-RPC forbids are answered -32600 Invalid Request, and the tool never runs.
TEST(McpDispatch, ForbiddenIdsRunNothing) {
    TServerFixture f;
    // Numbers past 64 bits cannot be sent back as they came.
    for (const char* id :
         {"{}", "[]", "true", "false", "1.5", "-0.25", R"({"a":1})", "18446744073709551617",
          "123456789012345678901234567890", "-9223372036854775809"}) {
        SCOPED_TRACE(id);
        const std::string call =
            std::string(R"({"jsonrpc":"2.0","id":)") + id +
            R"(,"method":"tools/call","params":{"name":"add_rectangle","arguments":{}}})";
        THttpReply single, batch, modern;
        RunClient([&] {
            single = Post(f.Port(), call);
            batch = Post(f.Port(), "[" + call + "]");
            modern = Post(f.Port(),
                          std::string(R"({"jsonrpc":"2.0","id":)") + id +
                              R"(,"method":"tools/call","params":{"name":"add_rectangle","_meta":)"
                              R"({"io.modelcontextprotocol/protocolVersion":"2026-07-28",)"
                              R"("io.modelcontextprotocol/clientCapabilities":{}}}})",
                          ModernHeaders("tools/call", "add_rectangle"));
        });
        const std::string refusal =
            R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid Request: id must be a string or an integer"}})";
        EXPECT_EQ(single.Status, 400);
        EXPECT_EQ(single.Body, refusal);
        EXPECT_EQ(batch.Body, "[" + refusal + "]");
        EXPECT_EQ(modern.Status, 400);
        EXPECT_EQ(modern.Body, refusal);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Probe->Calls, 0);
    EXPECT_EQ(f.Doc->ItemsCount(), 0);
}

// Ids come back as they were sent, to the last digit of a 64-bit number.
TEST(McpDispatch, IdsAreEchoedExactly) {
    TServerFixture f;
    for (const char* id : {"18446744073709551615", "-9223372036854775808", "0", "\"abc\""}) {
        SCOPED_TRACE(id);
        THttpReply reply;
        RunClient([&] {
            reply = Post(f.Port(),
                         std::string(R"({"jsonrpc":"2.0","id":)") + id + R"(,"method":"ping"})");
        });
        EXPECT_EQ(reply.Body, std::string(R"({"jsonrpc":"2.0","id":)") + id + R"(,"result":{}})");
    }
}

// A name an error repeats is cut: a megabyte-long method or tool name is not sent back whole.
TEST(McpDispatch, LongNamesAreCutInErrors) {
    TServerFixture f;
    const std::string name(1 << 20, 'm');
    const std::string cut = std::string(100, 'm') + "...";
    THttpReply method, tool;
    RunClient([&] {
        method = Post(f.Port(), R"({"jsonrpc":"2.0","id":1,"method":")" + name + R"("})");
        tool =
            Post(f.Port(), R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":")" +
                               name + R"("}})");
    });
    EXPECT_EQ(method.Body,
              R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"Method not found: )" +
                  cut + R"("}})");
    EXPECT_EQ(tool.Body,
              R"({"jsonrpc":"2.0","id":1,"error":{"code":-32602,"message":"Unknown tool: )" + cut +
                  R"("}})");
}

TEST(McpDispatch, InitializeNegotiatesAndRenewsTheSession) {
    struct {
        const char* Params;
        const char* Agreed;
    } const cases[] = {
        {R"({"protocolVersion":"2025-03-26"})", "2025-03-26"},
        {R"({"protocolVersion":"2024-11-05"})", "2024-11-05"},
        {R"({"protocolVersion":"2026-07-28"})", "2025-11-25"},
        {R"({"protocolVersion":"2030-01-01"})", "2025-11-25"},
        {R"({})", "2025-11-25"},
    };
    TServerFixture f;
    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Params);
        const QString before = f.Server->SessionId();
        THttpReply reply;
        RunClient([&] {
            reply = Post(f.Port(),
                         std::string(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":)") +
                             c.Params + "}");
        });
        const TJson body = TServerFixture::BodyOf(reply);
        const TJson& result = body["result"];
        EXPECT_EQ(result["protocolVersion"], c.Agreed);
        EXPECT_EQ(f.Server->ProtocolVersion().toStdString(), c.Agreed);
        EXPECT_NE(f.Server->SessionId(), before);
        EXPECT_TRUE(guid.match(f.Server->SessionId()).hasMatch())
            << f.Server->SessionId().toStdString();
        std::vector<std::string> keys;
        for (auto it = result.begin(); it != result.end(); ++it)
            keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"protocolVersion", "serverInfo", "capabilities",
                                                  "instructions"}));
        EXPECT_EQ(JsonToString(result["serverInfo"]),
                  R"({"name":"Vellora-mcp","version":"1.0.0"})");
        EXPECT_EQ(JsonToString(result["capabilities"]), R"({"tools":{"listChanged":false}})");
        EXPECT_EQ(result["instructions"], TVLRMCPServer::DefaultInstructions().toStdString());
    }
    RunClient([&] { Post(f.Port(), R"({"jsonrpc":"2.0","method":"notifications/initialized"})"); });
    EXPECT_TRUE(f.Server->Initialized());
    f.Server->Stop();
    EXPECT_FALSE(f.Server->Initialized());
}

TEST(McpDispatch, ServerDiscover) {
    TServerFixture f;
    f.Server->SetInstructions(QStringLiteral("  Draw nicely. "));
    THttpReply reply;
    RunClient([&] {
        reply = Post(f.Port(), ModernBody("server/discover"), ModernHeaders("server/discover"));
    });
    EXPECT_EQ(reply.Status, 200);
    EXPECT_EQ(
        reply.Body,
        R"({"jsonrpc":"2.0","id":1,"result":{"supportedVersions":["2026-07-28","2025-11-25","2025-06-18","2025-03-26","2024-11-05"],)"
        R"("capabilities":{"tools":{"listChanged":false}},"instructions":"  Draw nicely. ","resultType":"complete",)"
        R"("_meta":{"io.modelcontextprotocol/serverInfo":{"name":"Vellora-mcp","version":"1.0.0"}},"ttlMs":300000,"cacheScope":"private"}})");
}

// Each row breaks the first step it names and, where possible, later steps too: the first
// failing step decides.
TEST(McpDispatch, ModernValidationInOrder) {
    const std::string caps = R"("io.modelcontextprotocol/clientCapabilities":{})";
    const auto body = [&](const std::string& meta, const std::string& method = "tools/list",
                          const std::string& extra = "") {
        return R"({"jsonrpc":"2.0","id":5,"method":")" + method + R"(","params":{"_meta":{)" +
               meta + "}" + extra + "}}";
    };
    const std::string v28 = R"("io.modelcontextprotocol/protocolVersion":"2026-07-28")";
    const std::string v25 = R"("io.modelcontextprotocol/protocolVersion":"2025-11-25")";
    const std::string accept = "Accept: application/json, text/event-stream";
    struct TRow {
        const char* Name;
        std::string Body;
        std::vector<std::string> Headers;
        int Code;
        std::string Message;
    };
    const std::vector<TRow> rows = {
        {"1 no metadata version",
         body(caps),
         {"MCP-Protocol-Version: 2026-07-28"},
         -32020,
         "Header mismatch: protocol version is required in both HTTP header and request _meta"},
        {"1 no header version",
         body(v28 + "," + caps),
         {},
         -32020,
         "Header mismatch: protocol version is required in both HTTP header and request _meta"},
        {"2 versions differ",
         body(R"("io.modelcontextprotocol/protocolVersion":"2025-06-18")"),
         {"MCP-Protocol-Version: 2026-07-28"},
         -32020,
         "Header mismatch: MCP-Protocol-Version does not match request _meta"},
        {"3 not 2026-07-28",
         body(v25),
         {"MCP-Protocol-Version: 2025-11-25"},
         -32022,
         "Unsupported protocol version"},
        {"4 capabilities not an object",
         body(v28 + R"(,"io.modelcontextprotocol/clientCapabilities":[])"),
         {"MCP-Protocol-Version: 2026-07-28"},
         -32021,
         "Missing required client capability metadata"},
        {"5 Mcp-Method missing",
         body(v28 + "," + caps),
         {"MCP-Protocol-Version: 2026-07-28"},
         -32020,
         "Header mismatch: Mcp-Method does not match the JSON-RPC method"},
        {"5 Mcp-Method in other case",
         body(v28 + "," + caps),
         {"MCP-Protocol-Version: 2026-07-28", "Mcp-Method: Tools/List", accept},
         -32020,
         "Header mismatch: Mcp-Method does not match the JSON-RPC method"},
        {"6 Mcp-Name missing",
         body(v28 + "," + caps, "tools/call", R"(,"name":"echo")"),
         {"MCP-Protocol-Version: 2026-07-28", "Mcp-Method: tools/call", accept},
         -32020,
         "Header mismatch: Mcp-Name does not match the tool name"},
        {"6 Mcp-Name in other case",
         body(v28 + "," + caps, "tools/call", R"(,"name":"echo")"),
         {"MCP-Protocol-Version: 2026-07-28", "Mcp-Method: tools/call", "Mcp-Name: ECHO", accept},
         -32020,
         "Header mismatch: Mcp-Name does not match the tool name"},
        {"6 Mcp-Name bad Base64",
         body(v28 + "," + caps, "tools/call", R"(,"name":"echo")"),
         {"MCP-Protocol-Version: 2026-07-28", "Mcp-Method: tools/call",
          "Mcp-Name: =?base64?#?=", accept},
         -32020,
         "Header mismatch: Mcp-Name does not match the tool name"},
        {"7 Accept without event stream",
         body(v28 + "," + caps),
         {"MCP-Protocol-Version: 2026-07-28", "Mcp-Method: tools/list", "Accept: application/json"},
         -32600,
         "Accept must include application/json and text/event-stream"},
    };
    TServerFixture f;
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.Name);
        THttpReply reply;
        RunClient([&] { reply = Post(f.Port(), r.Body, r.Headers); });
        EXPECT_EQ(reply.Status, 400);
        const TJson json = TServerFixture::BodyOf(reply);
        EXPECT_EQ(json["id"], 5);
        EXPECT_EQ(json["error"]["code"], r.Code);
        EXPECT_EQ(json["error"]["message"], r.Message);
        if (r.Code == -32022) {
            EXPECT_EQ(json["error"]["data"]["requested"], "2025-11-25");
        }
    }
}

TEST(McpDispatch, ModernToolCallDecoratedWithoutCacheHints) {
    TServerFixture f;
    // The tool name Base64-encoded in Mcp-Name passes; "echo" is ZWNobw==.
    THttpReply reply;
    RunClient([&] {
        reply = Post(f.Port(), ModernBody("tools/call", R"("name":"echo","arguments":{"x":1})"),
                     ModernHeaders("tools/call", "=?base64?ZWNobw==?="));
    });
    EXPECT_EQ(reply.Status, 200);
    EXPECT_EQ(
        reply.Body,
        R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"{\"x\":1}"}],"resultType":"complete",)"
        R"("_meta":{"io.modelcontextprotocol/serverInfo":{"name":"Vellora-mcp","version":"1.0.0"}}}})");
}

TEST(McpDispatch, ModernDecorationKeepsResultTypeAndReplacesMeta) {
    TServerFixture f;
    f.Server->RegisterTool("meta_tool", "", TJson(), [](TVLRBaseLabel*, const TJson&) {
        return TJson{{"_meta", {{"x", 1}}}, {"resultType", "partial"}, {"content", TJson::array()}};
    });
    THttpReply reply;
    RunClient([&] {
        reply = Post(f.Port(), ModernBody("tools/call", R"("name":"meta_tool")"),
                     ModernHeaders("tools/call", "meta_tool"));
    });
    EXPECT_EQ(
        reply.Body,
        R"({"jsonrpc":"2.0","id":1,"result":{"_meta":{"io.modelcontextprotocol/serverInfo":{"name":"Vellora-mcp","version":"1.0.0"}},)"
        R"("resultType":"partial","content":[]}})");
}

// A result a tool wrote as text goes into the reply as it stands; the reply must be the very
// text of the same reply written whole, with what a modern reply adds to a result after it.
TEST(McpDispatch, WrittenResultsMakeTheReplyWrittenWhole) {
    TServerFixture f;
    // Written as the tools write their results.
    const std::string odd =
        JsonToUtf8(TJson{{"content",
                          TJson::array({{{"type", "text"}, {"text", "caf\xc3\xa9 \"q\" \\\n"}}})},
                         {"structuredContent", {{"items", TJson::array({{{"id", "\x01}"}}})}}}})
            .toStdString();
    const auto written = [](const std::string& aText) {
        return [aText](const TJson&, std::stop_token) -> TMCPToolApply {
            return TMCPAnswered::Written(QByteArray::fromStdString(aText));
        };
    };
    const auto onUiThread = [](const std::string& aText) {
        return [aText](TVLRBaseLabel*, const TJson&) {
            return ParseJson(QByteArray::fromStdString(aText));
        };
    };
    std::vector<TMCPToolDef> tools;
    tools.push_back({"written_odd", "", TJson(), onUiThread(odd), written(odd)});
    tools.push_back({"written_empty", "", TJson(), onUiThread("{}"), written("{}")});
    tools.push_back({"ui_odd", "", TJson(), onUiThread(odd), nullptr});
    tools.push_back({"ui_empty", "", TJson(), onUiThread("{}"), nullptr});
    f.Server->RegisterTools(std::move(tools));

    for (const char* tool : {"written_odd", "written_empty", "ui_odd", "ui_empty"}) {
        for (const bool modern : {false, true}) {
            SCOPED_TRACE(std::string(tool) + (modern ? " modern" : " legacy"));
            const std::string params = std::string(R"("name":")") + tool + "\"";
            const std::string body =
                modern
                    ? ModernBody("tools/call", params, "\"x\\\"result\\\":{\"")
                    : R"({"jsonrpc":"2.0","id":"x\"result\":{","method":"tools/call","params":{)" +
                          params + "}}";
            THttpReply reply;
            RunClient([&] {
                reply = Post(f.Port(), body,
                             modern ? ModernHeaders("tools/call", tool)
                                    : std::vector<std::string>{"Accept: application/json"});
            });
            ASSERT_EQ(reply.Status, 200) << reply.Body;
            const std::optional<TJson> whole =
                f.Server->ProcessJsonRpc(ParseJson(QByteArray::fromStdString(body)), modern);
            ASSERT_TRUE(whole.has_value());
            EXPECT_EQ(reply.Body, JsonToUtf8(*whole).toStdString());
            EXPECT_EQ((*whole)["id"], "x\"result\":{");
            EXPECT_EQ((*whole)["result"].contains("resultType"), modern);
        }
    }
}

TEST(McpDispatch, ModernToolsListHasCacheHints) {
    TServerFixture f;
    f.Server->SetToolListCacheTTL(1234);
    THttpReply reply;
    RunClient(
        [&] { reply = Post(f.Port(), ModernBody("tools/list"), ModernHeaders("tools/list")); });
    const TJson result = TServerFixture::BodyOf(reply)["result"];
    EXPECT_EQ(result["resultType"], "complete");
    EXPECT_EQ(result["ttlMs"], 1234);
    EXPECT_EQ(result["cacheScope"], "private");
    EXPECT_EQ(JsonToString(result["_meta"]),
              R"({"io.modelcontextprotocol/serverInfo":{"name":"Vellora-mcp","version":"1.0.0"}})");
}

} // namespace
} // namespace kvt::test
