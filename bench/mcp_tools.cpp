// The default MCP tools end to end over loopback: a real server on the UI thread of a
// QGuiApplication, a kept-alive HTTP client on another thread. list_items of 10,000 items, and
// sequential modify_item calls on an empty and on a 10,000-item drawing, with and without an
// agent's begin_update ... end_update around them.
#include "core/document/Item.h"
#include "core/mcp/MCPServer.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"
#include "draw/mcp/MCPDefaultTools.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <memory>
#include <string>
#include <thread>

using namespace kvt;

namespace {

struct TServed {
    std::unique_ptr<TVLRShared> Doc;
    std::unique_ptr<TVLRMCPServer> Server;
};

TServed* gEmpty = nullptr;
TServed* gFull = nullptr;

// Built on the UI thread before the benchmarks start.
std::unique_ptr<TServed> Serve(int aItems) {
    auto s = std::make_unique<TServed>();
    s->Doc = std::make_unique<TVLRShared>();
    s->Doc->BeginUpdate(false);
    for (int i = 0; i < aItems; ++i)
        TVLRFactory::AddBaseRectangle(*s->Doc, (i % 100) * 2000, (i / 100) * 2000, 1500, 1500);
    s->Doc->EndUpdate();
    s->Server = std::make_unique<TVLRMCPServer>();
    s->Server->SetPort(0);
    s->Server->SetDrawLabel(s->Doc.get());
    s->Server->Start();
    return s;
}

const httplib::Headers kHeaders = {{"Accept", "application/json, text/event-stream"},
                                   {"MCP-Protocol-Version", "2025-11-25"}};

std::string Call(const std::string& aTool, const std::string& aArgs) {
    return R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":")" + aTool +
           R"(","arguments":)" + aArgs + "}}";
}

bool Post(httplib::Client& aClient, const std::string& aBody) {
    auto res = aClient.Post("/mcp", kHeaders, aBody, "application/json");
    return res && res->status == 200 && res->body.find("\"isError\"") == std::string::npos;
}

void Calls(benchmark::State& state, TServed* aServed, const std::string& aBody, bool aBatch) {
    httplib::Client client("127.0.0.1", aServed->Server->ListeningPort());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    if (aBatch) Post(client, Call("begin_update", "{}"));
    for (auto _ : state)
        if (!Post(client, aBody)) {
            state.SkipWithError("tool call failed");
            break;
        }
    if (aBatch) Post(client, Call("end_update", "{}"));
    state.SetItemsProcessed(state.iterations());
}

const std::string kModify = Call("modify_item", R"({"index":0,"color":"#336699","pen_width":0.3})");

void BM_ModifyItemEmptyDrawing(benchmark::State& state) {
    Calls(state, gEmpty, kModify, false);
}
BENCHMARK(BM_ModifyItemEmptyDrawing)
    ->Iterations(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_ModifyItem10kItems(benchmark::State& state) {
    Calls(state, gFull, kModify, false);
}
BENCHMARK(BM_ModifyItem10kItems)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ModifyItem10kItemsInBatch(benchmark::State& state) {
    Calls(state, gFull, kModify, true);
}
BENCHMARK(BM_ModifyItem10kItemsInBatch)
    ->Iterations(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_ListItems10k(benchmark::State& state) {
    Calls(state, gFull, Call("list_items", "{}"), false);
}
BENCHMARK(BM_ListItems10k)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// The handler alone, without the transport: what list_items costs on the UI thread.
void BM_ListItems10kHandlerOnly(benchmark::State& state) {
    TMCPToolDef listItems;
    for (const TMCPToolDef& t : gFull->Server->Tools())
        if (t.Name == QLatin1String("list_items")) listItems = t;
    for (auto _ : state) {
        TJson result;
        QMetaObject::invokeMethod(
            qApp, [&] { result = listItems.Handler(gFull->Doc.get(), TJson::object()); },
            Qt::BlockingQueuedConnection);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ListItems10kHandlerOnly)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    KVTDrawStartup();
    KVTMCPInstallDefaultTools();
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<TServed> empty = Serve(1);
    std::unique_ptr<TServed> full = Serve(10000);
    gEmpty = empty.get();
    gFull = full.get();
    // The tools run on this thread's event loop; the client runs beside it.
    std::thread runner([&app] {
        benchmark::RunSpecifiedBenchmarks();
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    runner.join();
    full->Server->Stop();
    empty->Server->Stop();
    benchmark::Shutdown();
    return 0;
}
