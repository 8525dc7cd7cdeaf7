// tools/list and tools/call: descriptions, hints, schemas, the hand-over to the UI thread and
// the end of the update batch after tools that change the drawing.

#include "McpTestSupport.h"
#include "core/foundation/Types.h"
#include "core/rtl/Exception.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>

namespace kvt::test {
namespace {

std::string CallBody(const std::string& aParams) {
    return R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":)" + aParams + "}";
}

TJson CallTool(TServerFixture& f, const std::string& aParams) {
    THttpReply reply;
    RunClient([&] { reply = Post(f.Port(), CallBody(aParams)); });
    EXPECT_EQ(reply.Status, 200);
    return TServerFixture::BodyOf(reply);
}

TEST(McpTools, ToolTitle) {
    const std::pair<const char*, const char*> cases[] = {
        {"add_dim_linear", "Add Dim Linear"},
        {"add_pdf417", "Add Pdf417"},
        {"a__b", "A  B"},
        {"get-item.x", "Get Item X"},
        {"éa_b", "éa B"},
        {"", ""},
        {"list_ITEMS", "List ITEMS"},
    };
    for (const auto& [name, title] : cases)
        EXPECT_EQ(TVLRMCPServer::ToolTitle(QString::fromUtf8(name)), QString::fromUtf8(title))
            << name;
}

TEST(McpTools, AnnotationsOfTheDefaultTools) {
    // readOnly, destructive, idempotent, openWorld
    struct {
        const char* Name;
        bool R, D, I, O;
    } const cases[] = {
        {"get_drawing_info", true, false, true, false},
        {"list_items", true, false, true, false},
        {"get_item", true, false, true, false},
        {"list_layers", true, false, true, false},
        {"render_preview", true, false, true, false},
        {"clear_drawing", false, true, false, false},
        {"delete_item", false, true, false, false},
        {"load_gantt", false, true, false, false},
        {"load_diagram", false, true, false, false},
        {"load_drawing", false, true, false, true},
        {"set_paper", false, false, true, false},
        {"set_map_background", false, false, true, true},
        {"set_image_folder", false, false, true, false},
        {"set_active_layer", false, false, true, false},
        {"modify_item", false, false, true, false},
        {"modify_layer", false, false, true, false},
        {"begin_update", false, false, true, false},
        {"end_update", false, false, true, false},
        {"add_image", false, false, false, true},
        {"save_drawing", false, true, false, true},
        {"export_document", false, true, false, true},
        {"load_symbol_library", false, false, false, true},
        {"save_symbol_library", false, true, false, true},
        {"create_symbol_library_from_image", false, true, false, true},
        {"create_symbol", false, true, false, true},
        {"add_rectangle", false, false, false, false},
        {"export_svg", false, true, false, true},
        {"LIST_ITEMS", true, false, true, false},
        {"SET_PAPER", false, false, false, false},
    };
    for (const auto& c : cases) {
        const TJson a = TVLRMCPServer::BuildToolAnnotations(QString::fromLatin1(c.Name));
        const std::string expected =
            std::string(R"({"title":")") +
            TVLRMCPServer::ToolTitle(QString::fromLatin1(c.Name)).toStdString() +
            R"(","readOnlyHint":)" + (c.R ? "true" : "false") + R"(,"destructiveHint":)" +
            (c.D ? "true" : "false") + R"(,"idempotentHint":)" + (c.I ? "true" : "false") +
            R"(,"openWorldHint":)" + (c.O ? "true" : "false") + "}";
        EXPECT_EQ(JsonToString(a).toStdString(), expected) << c.Name;
    }
}

TEST(McpTools, OutputSchemas) {
    const std::pair<const char*, const char*> cases[] = {
        {"get_item", R"({"type":"object"})"},
        {"get_drawing_info",
         R"({"type":"object","properties":{"units":{"type":"string"},"editor_mode":{"type":"string"},"items_count":{"type":"integer"},)"
         R"("layers_count":{"type":"integer"},"selection_count":{"type":"integer"},"paper":{"type":"object"}},)"
         R"("required":["units","editor_mode","items_count","layers_count","selection_count","paper"]})"},
        {"LIST_ITEMS",
         R"({"type":"object","properties":{"items":{"type":"array","items":{"type":"object"}}},"required":["items"]})"},
        {"list_layers",
         R"({"type":"object","properties":{"layers":{"type":"array","items":{"type":"object"}}},"required":["layers"]})"},
        {"render_preview",
         R"({"type":"object","properties":{"format":{"type":"string"},"scale":{"type":"number"},"item_count":{"type":"integer"},)"
         R"("byte_size":{"type":"integer"}},"required":["format","scale","item_count","byte_size"]})"},
        {"load_diagram",
         R"({"type":"object","properties":{"loaded":{"type":"boolean"},"items_created":{"type":"integer"},)"
         R"("diagnostics":{"type":"array","items":{"type":"object"}}},"required":["loaded","items_created","diagnostics"]})"},
        {"add_rectangle", ""},
    };
    for (const auto& [name, schema] : cases) {
        const std::optional<TJson> s =
            TVLRMCPServer::BuildToolOutputSchema(QString::fromLatin1(name));
        EXPECT_EQ(s ? JsonToString(*s).toStdString() : std::string(), schema) << name;
    }
}

TEST(McpTools, ToolChangesDrawing) {
    for (const char* name :
         {"add_rectangle", "ADD_X", "set_paper", "set_map_background", "set_active_layer",
          "modify_item", "modify_layer", "delete_item", "clear_drawing", "setup_drawing",
          "load_symbol_library", "load_gantt", "load_diagram", "load_drawing", "create_symbol",
          "create_symbol_library_from_image"})
        EXPECT_TRUE(TVLRMCPServer::ToolChangesDrawing(QString::fromLatin1(name))) << name;
    for (const char* name :
         {"begin_update", "end_update", "get_drawing_info", "list_items", "get_item", "list_layers",
          "set_image_folder", "SET_IMAGE_FOLDER", "save_symbol_library", "save_drawing",
          "export_svg", "render_preview", "export_document", "setup_drawing_x"})
        EXPECT_FALSE(TVLRMCPServer::ToolChangesDrawing(QString::fromLatin1(name))) << name;
}

TEST(McpTools, ListDescribesEveryToolInOrder) {
    TServerFixture f;
    THttpReply reply;
    RunClient([&] { reply = Post(f.Port(), R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})"); });
    const TJson tools = TServerFixture::BodyOf(reply)["result"]["tools"];
    ASSERT_EQ(tools.size(), f.Server->Tools().size());
    EXPECT_EQ(tools[0]["name"], "list_items");
    EXPECT_EQ(
        JsonToString(tools[0]),
        R"({"name":"list_items","title":"List Items","description":"Lists the items.",)"
        R"("inputSchema":{"type":"object","properties":{}},)"
        R"("annotations":{"title":"List Items","readOnlyHint":true,"destructiveHint":false,"idempotentHint":true,"openWorldHint":false},)"
        R"("outputSchema":{"type":"object","properties":{"items":{"type":"array","items":{"type":"object"}}},"required":["items"]}})");
    const TJson& last = tools.back();
    EXPECT_EQ(
        JsonToString(last),
        R"({"name":"no_schema","title":"No Schema","description":"Has no schema.","inputSchema":{"type":"object"},)"
        R"("annotations":{"title":"No Schema","readOnlyHint":false,"destructiveHint":false,"idempotentHint":false,"openWorldHint":false}})");
}

// The listing is written once per catalogue: a tool registered later is in the next reply,
// and every reply carries its own id, as ProcessJsonRpc's listing does.
TEST(McpTools, ListFollowsTheCatalogue) {
    TServerFixture f;
    const auto list = [&](const std::string& aId) {
        THttpReply reply;
        RunClient([&] {
            reply =
                Post(f.Port(), R"({"jsonrpc":"2.0","id":)" + aId + R"(,"method":"tools/list"})");
        });
        return reply.Body;
    };
    const std::string first = list("1");
    EXPECT_EQ(
        list(R"("result")"),
        R"({"jsonrpc":"2.0","id":"result","result":{"tools":)" +
            JsonToString(TServerFixture::BodyOf(THttpReply{200, {}, first})["result"]["tools"])
                .toStdString() +
            "}}");
    const std::optional<TJson> direct = f.Server->ProcessJsonRpc(
        ParseJson(QByteArray(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})")), false);
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(JsonToString(*direct).toStdString(), first);
    // One tool, then a catalogue of two: the listing follows both, in their order.
    const auto none = [](TVLRBaseLabel*, const TJson&) { return TJson::object(); };
    f.Server->RegisterTool(QStringLiteral("late_tool"), QStringLiteral("Came late."), TJson(),
                           none);
    std::vector<TMCPToolDef> catalogue;
    catalogue.push_back({QStringLiteral("later_a"), QStringLiteral("A."), TJson(), none, {}});
    catalogue.push_back({QStringLiteral("later_b"), QStringLiteral("B."), TJson(), none, {}});
    f.Server->RegisterTools(std::move(catalogue));
    const TJson tools = TServerFixture::BodyOf(THttpReply{200, {}, list("2")})["result"]["tools"];
    ASSERT_EQ(tools.size(), f.Server->Tools().size());
    ASSERT_GE(tools.size(), 3u);
    EXPECT_EQ(tools[tools.size() - 3]["name"], "late_tool");
    EXPECT_EQ(tools[tools.size() - 2]["name"], "later_a");
    EXPECT_EQ(tools.back()["name"], "later_b");
}

TEST(McpTools, ListWithoutToolsIsEmpty) {
    EnsureApp();
    TVLRMCPServer server;
    server.SetPort(0);
    server.Start();
    THttpReply reply;
    RunClient([&] {
        reply = Post(server.ListeningPort(), R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
    });
    EXPECT_EQ(reply.Body, R"({"jsonrpc":"2.0","id":1,"result":{"tools":[]}})");
}

TEST(McpTools, CallRunsOnTheUiThreadAndEndsTheBatch) {
    TServerFixture f;
    TRecordingObserver painter(duPreview);
    f.Doc->Attach(&painter);
    // The name in capitals finds add_rectangle; the batch it opened is closed and painted.
    const TJson reply = CallTool(f, R"({"name":"ADD_RECTANGLE","arguments":{"x":1}})");
    EXPECT_EQ(
        JsonToString(reply),
        R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"Rectangle added"}]}})");
    EXPECT_EQ(f.Probe->Calls, 1);
    EXPECT_TRUE(f.Probe->RanOnUiThread);
    EXPECT_EQ(JsonToString(f.Probe->LastArguments), R"({"x":1})");
    EXPECT_FALSE(f.Doc->States().Contains(lsUpdating));
    const auto changes = painter.Changes();
    EXPECT_NE(std::find(changes.begin(), changes.end(), chPaint), changes.end());

    // set_image_folder changes nothing of the drawing: its batch stays open.
    painter.Reset();
    CallTool(f, R"({"name":"set_image_folder"})");
    EXPECT_TRUE(f.Doc->States().Contains(lsUpdating));
    EXPECT_TRUE(painter.Changes().empty());
    CallTool(f, R"({"name":"set_paper"})");
    EXPECT_FALSE(f.Doc->States().Contains(lsUpdating));
    f.Doc->Detach(&painter);
}

// A JSON-RPC batch takes one turn on the UI thread per call: another client's call comes in
// between and is answered while the batch still runs.
TEST(McpTools, ABatchLetsOtherClientsIn) {
    TServerFixture f;
    constexpr int kCalls = 500;
    auto paused = std::make_shared<std::atomic<int>>(0);
    f.Server->RegisterTool(QStringLiteral("pause"), QStringLiteral("Takes a millisecond."),
                           TJson{{"type", "object"}, {"properties", TJson::object()}},
                           [paused](TVLRBaseLabel*, const TJson&) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(1));
                               ++*paused;
                               return MakeTextContent(QStringLiteral("ok"), false);
                           });
    std::string batch = "[";
    for (int i = 0; i < kCalls; ++i)
        batch += (i > 0 ? "," : "") + std::string(R"({"jsonrpc":"2.0","id":)") +
                 std::to_string(i + 1) + R"(,"method":"tools/call","params":{"name":"pause"}})";
    batch += "]";
    THttpReply whole, single;
    int pausedAtAnswer = -1;
    RunClient([&] {
        std::thread other([&] {
            // Once the batch runs (at most 5 s of looking).
            for (int i = 0; i < 5000 && *paused == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            single = Post(f.Port(), CallBody(R"({"name":"list_items"})"));
            pausedAtAnswer = *paused;
        });
        whole = Post(f.Port(), batch);
        other.join();
    });
    EXPECT_EQ(whole.Status, 200);
    EXPECT_EQ(*paused, kCalls);
    EXPECT_EQ(single.Status, 200);
    EXPECT_NE(single.Body.find("1 item"), std::string::npos) << single.Body;
    EXPECT_GT(pausedAtAnswer, 0);
    EXPECT_LT(pausedAtAnswer, kCalls);
}

TEST(McpTools, CallResultsAndErrorsByTable) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(null)",
         R"({"jsonrpc":"2.0","id":1,"error":{"code":-32602,"message":"Missing params"}})"},
        {R"({"arguments":{}})",
         R"({"jsonrpc":"2.0","id":1,"error":{"code":-32602,"message":"Missing tool name"}})"},
        {R"({"name":""})",
         R"({"jsonrpc":"2.0","id":1,"error":{"code":-32602,"message":"Missing tool name"}})"},
        {R"({"name":"nope"})",
         R"({"jsonrpc":"2.0","id":1,"error":{"code":-32602,"message":"Unknown tool: nope"}})"},
        {R"({"name":"fail_tool"})",
         R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"Error: boom"}],"isError":true}})"},
        {R"({"name":"error_result"})",
         R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"Error: nothing selected"}],"isError":true}})"},
        {R"({"name":"echo","arguments":"text"})",
         R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"{}"}]}})"},
        {R"({"name":"echo","arguments":[1]})",
         R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"{}"}]}})"},
        {R"({"name":"echo"})",
         R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"{}"}]}})"},
    };
    TServerFixture f;
    for (const auto& [params, expected] : cases)
        EXPECT_EQ(JsonToString(CallTool(f, params)).toStdString(), std::string(expected)) << params;
    EXPECT_TRUE(f.Probe->RanOnUiThread);
}

// A tool that opens a batch and then fails must not leave painting suspended.
TEST(McpTools, FailingDrawingToolStillEndsTheBatch) {
    TServerFixture f;
    const TJson reply = CallTool(f, R"({"name":"add_failing"})");
    EXPECT_EQ(JsonToString(reply["result"]),
              R"({"content":[{"type":"text","text":"Error: half done"}],"isError":true})");
    EXPECT_FALSE(f.Doc->States().Contains(lsUpdating));
}

// While the agent batches its calls the drawing tools leave the update batch open, also when
// one fails; clearing the batch, a new document, Stop and the idle time each end it.
TEST(McpTools, ToolBatchKeepsTheUpdateBatchOpen) {
    enum TEnd { endClear, endNewDocument, endStop, endIdle };
    for (TEnd end : {endClear, endNewDocument, endStop, endIdle}) {
        SCOPED_TRACE(static_cast<int>(end));
        TServerFixture f;
        f.Server->SetToolBatch(true);
        CallTool(f, R"({"name":"add_rectangle"})");
        EXPECT_TRUE(f.Doc->States().Contains(lsUpdating));
        CallTool(f, R"({"name":"add_failing"})");
        EXPECT_TRUE(f.Doc->States().Contains(lsUpdating));
        EXPECT_TRUE(f.Server->ToolBatch());
        TTestLabel other;
        switch (end) {
        case endClear:
            f.Server->SetToolBatch(false);
            CallTool(f, R"({"name":"add_rectangle"})");
            break;
        case endNewDocument: f.Server->SetDrawLabel(&other); break;
        case endStop: f.Server->Stop(); break;
        case endIdle:
            f.Server->SetToolBatchTimeout(1);
            for (int i = 0; i < 1000 && f.Server->ToolBatch(); ++i) {
                QThread::msleep(2);
                QCoreApplication::processEvents();
            }
            break;
        }
        EXPECT_FALSE(f.Server->ToolBatch());
        EXPECT_FALSE(f.Doc->States().Contains(lsUpdating));
    }
}

// While a modal editor holds the document no handler runs: it could free the item the
// editor works on. The refusal ends with the last holder.
TEST(McpTools, ModalEditorRefusesCalls) {
    TServerFixture f;
    const char* busy =
        R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"Error: Document busy: a dialog is open"}],"isError":true}})";
    {
        TModalEditGuard outer(f.Doc.get());
        {
            TModalEditGuard inner(f.Doc.get());
            EXPECT_EQ(f.Doc->ModalEditCount(), 2);
            EXPECT_EQ(JsonToString(CallTool(f, R"({"name":"add_rectangle"})")).toStdString(),
                      std::string(busy));
        }
        EXPECT_EQ(JsonToString(CallTool(f, R"({"name":"echo"})")).toStdString(), std::string(busy));
        EXPECT_EQ(f.Probe->Calls, 0);
        // A tool that changes the drawing was refused before it could open a batch.
        EXPECT_FALSE(f.Doc->States().Contains(lsUpdating));
    }
    EXPECT_EQ(f.Doc->ModalEditCount(), 0);
    f.Doc->EndModalEdit(); // unbalanced: stays at 0
    EXPECT_EQ(f.Doc->ModalEditCount(), 0);
    CallTool(f, R"({"name":"add_rectangle"})");
    EXPECT_EQ(f.Probe->Calls, 1);
}

TEST(McpTools, NoDocument) {
    TServerFixture f;
    f.Doc.reset(); // the document goes: the server forgets it
    EXPECT_EQ(f.Server->DrawLabel(), nullptr);
    const char* expected =
        R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"Error: No DrawLabel assigned to MCP server"}],"isError":true}})";
    EXPECT_EQ(JsonToString(CallTool(f, R"({"name":"not_registered"})")).toStdString(),
              std::string(expected));
    EXPECT_EQ(JsonToString(CallTool(f, R"({"name":"echo"})")).toStdString(), std::string(expected));
    EXPECT_EQ(f.Probe->Calls, 0);
}

// A tool split into a preparation and an apply step: the preparation runs on the worker while
// other clients' calls go on, the apply step on the UI thread; failures of either part and a
// stopping server answer like a plain tool's.
struct TSplitProbe {
    std::atomic<bool> Preparing{false};
    std::atomic<bool> Release{false};
    std::atomic<bool> PreparedOffUi{false};
    std::atomic<bool> AppliedOnUi{false};
    std::atomic<bool> SawStop{false};
};

void RegisterSplitTool(TVLRMCPServer& aServer, const std::shared_ptr<TSplitProbe>& aProbe) {
    const auto onUi = [] {
        return QThread::currentThread() == QCoreApplication::instance()->thread();
    };
    TMCPToolDef tool{QStringLiteral("split"),
                     QStringLiteral("Prepares, then applies."),
                     TJson(),
                     [](TVLRBaseLabel*, const TJson&) { return TJson(); },
                     {}};
    tool.Prepare = [aProbe, onUi](const TJson& aArgs, std::stop_token aStop) -> TMCPToolApply {
        aProbe->PreparedOffUi = !onUi();
        const QString mode = JsonToQString(aArgs.value("mode", TJson("")));
        if (mode == QLatin1String("throw")) throw Exception(QStringLiteral("cannot prepare"));
        aProbe->Preparing = true;
        // Bounded: a test that never releases still ends.
        for (int i = 0; i < 2000 && !aProbe->Release && !aStop.stop_requested(); ++i)
            QThread::msleep(5);
        aProbe->SawStop = aStop.stop_requested();
        if (mode == QLatin1String("apply_throws"))
            return [](TVLRBaseLabel*) -> TJson { throw Exception(QStringLiteral("cannot apply")); };
        return [aProbe, onUi](TVLRBaseLabel* aDoc) {
            aProbe->AppliedOnUi = onUi() && aDoc != nullptr;
            return MakeTextContent(QStringLiteral("applied"), false);
        };
    };
    std::vector<TMCPToolDef> tools;
    tools.push_back(std::move(tool));
    aServer.RegisterTools(std::move(tools));
}

TEST(McpTools, SplitToolPreparesWithoutHoldingOtherClients) {
    TServerFixture f;
    auto probe = std::make_shared<TSplitProbe>();
    RegisterSplitTool(*f.Server, probe);
    THttpReply splitReply, echoReply;
    RunClient([&] {
        std::thread split([&] { splitReply = Post(f.Port(), CallBody(R"({"name":"split"})")); });
        for (int i = 0; i < 2000 && !probe->Preparing; ++i)
            QThread::msleep(1);
        // The other client is answered while the preparation still runs.
        echoReply = Post(f.Port(), CallBody(R"({"name":"echo","arguments":{"a":1}})"));
        EXPECT_FALSE(probe->Release);
        probe->Release = true;
        split.join();
    });
    EXPECT_EQ(
        echoReply.Body,
        R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"{\"a\":1}"}]}})");
    EXPECT_EQ(
        splitReply.Body,
        R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"applied"}]}})");
    EXPECT_TRUE(probe->PreparedOffUi);
    EXPECT_TRUE(probe->AppliedOnUi);
}

TEST(McpTools, SplitToolFailuresByTable) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name":"split","arguments":{"mode":"throw"}})",
         R"({"content":[{"type":"text","text":"Error: cannot prepare"}],"isError":true})"},
        {R"({"name":"split","arguments":{"mode":"apply_throws"}})",
         R"({"content":[{"type":"text","text":"Error: cannot apply"}],"isError":true})"},
    };
    TServerFixture f;
    auto probe = std::make_shared<TSplitProbe>();
    probe->Release = true;
    RegisterSplitTool(*f.Server, probe);
    for (const auto& [params, expected] : cases)
        EXPECT_EQ(JsonToString(CallTool(f, params)["result"]).toStdString(), std::string(expected))
            << params;
}

TEST(McpTools, StopEndsAPreparation) {
    TServerFixture f;
    auto probe = std::make_shared<TSplitProbe>();
    RegisterSplitTool(*f.Server, probe);
    THttpReply reply;
    std::thread client([&] { reply = Post(f.Port(), CallBody(R"({"name":"split"})")); });
    for (int i = 0; i < 2000 && !probe->Preparing; ++i)
        QThread::msleep(1);
    f.Server->Stop();
    client.join();
    EXPECT_TRUE(probe->SawStop);
    EXPECT_EQ(
        reply.Body,
        R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"Error: MCP server stopping"}],"isError":true}})");
    EXPECT_FALSE(probe->AppliedOnUi);
}

// Stop on the UI thread while a worker waits for the UI thread: the worker is answered and
// Stop returns, instead of each waiting for the other.
TEST(McpTools, StopReleasesWaitingCalls) {
    TServerFixture f;
    THttpReply reply;
    std::thread client([&] { reply = Post(f.Port(), CallBody(R"({"name":"echo"})")); });
    // This thread runs no event loop meanwhile, so the call waits in the queue.
    QThread::msleep(150);
    f.Server->Stop();
    client.join();
    EXPECT_EQ(
        reply.Body,
        R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"Error: MCP server stopping"}],"isError":true}})");
    QCoreApplication::processEvents(); // the queued call, now abandoned, runs nothing
    EXPECT_EQ(f.Probe->Calls, 0);
}

// The same when the server goes while a call waits: the destructor stops it first.
TEST(McpTools, DestructorReleasesWaitingCalls) {
    TServerFixture f;
    THttpReply reply;
    // The port is read here: the server goes while the client waits.
    const auto port = f.Port();
    std::thread client([&] { reply = Post(port, CallBody(R"({"name":"echo"})")); });
    QThread::msleep(150);
    f.Server.reset();
    client.join();
    EXPECT_EQ(
        reply.Body,
        R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"Error: MCP server stopping"}],"isError":true}})");
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Probe->Calls, 0);
}

} // namespace
} // namespace kvt::test
