// The default MCP tools end to end over loopback: a real server on the UI thread of a
// QGuiApplication, a kept-alive HTTP client on another thread. list_items of 10,000 items, and
// sequential modify_item calls on an empty and on a 10,000-item drawing, with and without an
// agent's begin_update ... end_update around them; a script cycling through the 31 item-creating
// tools on a 1,000-item drawing; pings beside 200 slow heads and a 4 MB diagram; load_drawing
// of a 20,000-item drawing, its step on the UI thread and another client's wait beside it.
#include "core/document/items/Item.h"
#include "EventLoopBench.h"
#include "core/mcp/MCPServer.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"
#include "draw/mcp/MCPDefaultTools.h"
#include "draw/mcp/ToolFramework.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <httplib.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace kvt;

namespace {

struct TServed {
    std::unique_ptr<TVLRShared> Doc;
    std::unique_ptr<TVLRMCPServer> Server;
};

TServed* gEmpty = nullptr;
TServed* gFull = nullptr;
TServed* gThousand = nullptr;
// A drawing that load_drawing replaces, and the 20,000-item file it loads.
TServed* gLoad = nullptr;
std::string gLoadFile;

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

// One call of each item-creating tool, in catalogue order; the links join two shapes named in
// advance.
const std::vector<std::string>& CreationScript() {
    static const std::vector<std::string> script = {
        Call("add_rectangle", R"({"x":1,"y":2,"width":20,"height":10,"color":"#336699"})"),
        Call("add_circle", R"({"x":30,"y":30,"radius":5,"filled":0})"),
        Call("add_ellipse", R"({"x":60,"y":30,"radius_x":8,"radius_y":4})"),
        Call("add_sector", R"({"x":90,"y":30,"radius":6,"sweep_angle":120})"),
        Call("add_point", R"({"x":5,"y":60})"),
        Call("add_line", R"({"x1":0,"y1":70,"x2":40,"y2":70,"line_type":"dashed"})"),
        Call("add_arrow_line", R"({"x1":0,"y1":80,"x2":40,"y2":80,"to_type":"fillarrow"})"),
        Call("add_polyline", R"({"points":[0,90,10,95,20,90]})"),
        Call("add_polygon", R"({"points":[50,90,60,90,55,98]})"),
        Call("add_arc", R"({"cx":80,"cy":90,"radius":5,"end_angle":270})"),
        Call("add_bezier", R"({"points":[100,90,105,80,110,100,115,90]})"),
        Call("add_text", R"({"x":5,"y":110,"text":"Hello","font_size":4})"),
        Call("add_richtext", R"({"x":40,"y":105,"richtext":"<B>Bold</B> <I>it</I>"})"),
        Call("add_paragraph", R"({"x":90,"y":105,"text":"A paragraph"})"),
        Call("add_barcode", R"({"x":5,"y":120,"code":"12345678","barcode_type":"itf"})"),
        Call("add_qrcode", R"({"x":60,"y":120,"code":"https://example.org/?x=1"})"),
        Call("add_datamatrix", R"({"x":90,"y":120,"code":"ABC-123"})"),
        Call("add_pdf417", R"({"x":120,"y":120,"code":"PDF417 data"})"),
        Call("add_image", R"({"x":150,"y":5,"filename":"bench.png"})"),
        Call("add_table", R"({"x":150,"y":30})"),
        Call("add_polytext", R"({"x":170,"y":70,"text":"ROUND","radius":12})"),
        Call("add_level", R"({"x":150,"y":100,"value":50})"),
        Call("add_rank", R"({"x":150,"y":130,"maximum":5,"position":3})"),
        Call("add_nutriscore", R"({"x":150,"y":140,"value":"B"})"),
        Call("add_package", R"({"x":110,"y":5,"size_width":120})"),
        Call("add_flow", R"({"x":10,"y":130,"flow_type":"decision","text":"Go?"})"),
        Call("add_link", R"({"from_id":"BenchFrom","to_id":"BenchTo","link_type":"step"})"),
        Call("add_dim_linear", R"({"x1":0,"y1":140,"x2":40,"y2":140})"),
        Call("add_dim_angle", R"({"x1":0,"y1":0,"x2":50,"y2":0,"x3":0,"y3":0,"x4":30,"y4":30,
                                  "text_x":20,"text_y":5})"),
        Call("add_dim_radial", R"({"center_x":30,"center_y":30,"radius":5})"),
        Call("add_dim_diameter", R"({"center_x":30,"center_y":30,"radius":12.5,"style":2})"),
    };
    return script;
}

// Target: at least 500 calls a second.
void BM_CreationScript1kItems(benchmark::State& state) {
    httplib::Client client("127.0.0.1", gThousand->Server->ListeningPort());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::vector<std::string>& script = CreationScript();
    size_t next = 0;
    for (auto _ : state) {
        if (!Post(client, script[next])) {
            state.SkipWithError("tool call failed");
            break;
        }
        next = (next + 1) % script.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreationScript1kItems)
    ->Iterations(31 * 10)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// tools/list of the whole catalogue from 8 clients, each on one kept-alive connection. Set
// VELLORA_MCP_BENCH_URL (http://host:port/path) to send the same load to another server, such as
// core/tests/mcp/interop/sdk_server.cjs given this catalogue's listing.
void BM_ToolsListCatalogue8Clients(benchmark::State& state) {
    std::string host = "127.0.0.1", path = "/mcp";
    int port = gEmpty->Server->ListeningPort();
    if (const char* url = std::getenv("VELLORA_MCP_BENCH_URL")) {
        const std::string u = url;
        const size_t hostStart = u.find("://") + 3;
        const size_t colon = u.find(':', hostStart);
        const size_t slash = u.find('/', colon);
        host = u.substr(hostStart, colon - hostStart);
        port = std::stoi(u.substr(colon + 1, slash - colon - 1));
        path = u.substr(slash);
    }
    httplib::Client client(host, port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string body = R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})";
    for (auto _ : state) {
        auto res = client.Post(path, kHeaders, body, "application/json");
        if (!res || res->status != 200 || res->body.find("add_rectangle") == std::string::npos) {
            state.SkipWithError("tools/list failed");
            break;
        }
        benchmark::DoNotOptimize(res->body.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToolsListCatalogue8Clients)->Threads(8)->UseRealTime();

std::string PointList(size_t aPoints) {
    std::string points;
    points.reserve(aPoints * 12);
    for (size_t i = 0; i < aPoints; ++i) {
        if (i > 0) points += ',';
        points += std::to_string(i % 200) + "," + std::to_string((i * 7) % 150);
    }
    return "[" + points + "]";
}

// The longest point list a call takes, end to end (parse, check, item, reply). Target: 1 s for
// 262,144 points on the item alone; see BM_PointListItemOnly.
void BM_AddPolylineAtTheLimit(benchmark::State& state) {
    httplib::Client client("127.0.0.1", gEmpty->Server->ListeningPort());
    client.set_read_timeout(60);
    const std::string body = Call(state.range(0) == 0 ? "add_polyline" : "add_bezier",
                                  R"({"points":)" + PointList(MCPMaxToolPoints) + "}");
    for (auto _ : state)
        if (!Post(client, body)) {
            state.SkipWithError("point list refused");
            break;
        }
}
BENCHMARK(BM_AddPolylineAtTheLimit)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The handler alone on the UI thread, with a point list at the limit: how long it holds every
// other call.
void BM_AddPolylineHandlerOnly(benchmark::State& state) {
    TMCPToolDef tool;
    for (const TMCPToolDef& t : gEmpty->Server->Tools())
        if (t.Name == QLatin1String("add_polyline")) tool = t;
    const TJson args =
        ParseJson(QByteArray::fromStdString(R"({"points":)" + PointList(MCPMaxToolPoints) + "}"));
    for (auto _ : state) {
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                const TJson r = tool.Handler(gEmpty->Doc.get(), args);
                if (r.contains("isError"))
                    state.SkipWithError(JsonToString(r).toStdString().c_str());
            },
            Qt::BlockingQueuedConnection);
    }
}
BENCHMARK(BM_AddPolylineHandlerOnly)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// 262,144 points into one polyline, polygon or Bezier on the document alone.
void BM_PointListItemOnly(benchmark::State& state) {
    std::vector<float> coords;
    for (int i = 0; i < 2 * 262144; ++i)
        coords.push_back(static_cast<float>(i % 173));
    for (auto _ : state) {
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                TVLRShared doc;
                const int kind = static_cast<int>(state.range(0));
                if (kind == 0) TVLRFactory::AddPolyLine(doc, coords);
                if (kind == 1) TVLRFactory::AddPolygon(doc, coords);
                if (kind == 2) TVLRFactory::AddBezier(doc, coords);
            },
            Qt::BlockingQueuedConnection);
    }
}
BENCHMARK(BM_PointListItemOnly)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The longest wait of another client's trivial calls, made one after another on aPort while
// aLong runs on a thread of its own; aLong returns when its call is answered.
double LongestCallBeside(uint16_t aPort, const std::function<void()>& aLong) {
    std::atomic<bool> done{false};
    std::thread longCall([&] {
        aLong();
        done = true;
    });
    httplib::Client other("127.0.0.1", aPort);
    other.set_keep_alive(true);
    double longest = 0;
    while (!done) {
        const auto start = std::chrono::steady_clock::now();
        Post(other, Call("get_drawing_info", "{}"));
        longest = std::max(
            longest,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    longCall.join();
    return longest;
}

// The longest wait of another client's trivial calls, made one after another for as long as a
// point list at the limit is being sent, parsed and added. Target: 100 ms.
void BM_CallBesideTheLongestPointList(benchmark::State& state) {
    const std::string longBody =
        Call("add_polyline", R"({"points":)" + PointList(MCPMaxToolPoints) + "}");
    for (auto _ : state)
        state.SetIterationTime(LongestCallBeside(gEmpty->Server->ListeningPort(), [&] {
            httplib::Client client("127.0.0.1", gEmpty->Server->ListeningPort());
            client.set_read_timeout(60);
            Post(client, longBody);
        }));
}
BENCHMARK(BM_CallBesideTheLongestPointList)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Slow heads: connections that send a request head one byte at a time, as long as they live.
class TSlowHeads {
public:
    TSlowHeads(uint16_t aPort, int aCount) {
        for (int i = 0; i < aCount; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(aPort);
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
                fSockets.push_back(fd);
            else
                ::close(fd);
        }
        fTrickle = std::thread([this] {
            static const std::string head = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
            for (size_t i = 0; !fDone; ++i) {
                for (const int fd : fSockets)
                    (void)::send(fd, head.data() + (i % head.size()), 1,
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
                for (int t = 0; t < 20 && !fDone; ++t)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~TSlowHeads() {
        fDone = true;
        fTrickle.join();
        for (const int fd : fSockets)
            ::close(fd);
    }
    TSlowHeads(const TSlowHeads&) = delete;
    TSlowHeads& operator=(const TSlowHeads&) = delete;

private:
    std::vector<int> fSockets;
    std::atomic<bool> fDone{false};
    std::thread fTrickle;
};

// Mermaid text of aEdges links in a chain: 240,000 of them make about 4 MB.
std::string MermaidChain(int aEdges) {
    std::string text = "flowchart TD\n";
    for (int i = 0; i < aEdges; ++i)
        text += "N" + std::to_string(i) + "-->N" + std::to_string(i + 1) + "\n";
    return text;
}

// The 99th percentile of ping round trips made one after another while aLoad runs on other
// connections; aLoad returns when its work is done.
double PingP99Beside(benchmark::State& state, uint16_t aPort, const std::function<void()>& aLoad) {
    const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    std::atomic<bool> done{false};
    std::thread load([&] {
        aLoad();
        done = true;
    });
    httplib::Client other("127.0.0.1", aPort);
    other.set_keep_alive(true);
    other.set_tcp_nodelay(true);
    std::vector<double> trips;
    while (!done || trips.size() < 100) {
        const auto start = std::chrono::steady_clock::now();
        auto res = other.Post("/mcp", kHeaders, ping, "application/json");
        if (!res || res->status != 200) {
            state.SkipWithError("ping failed");
            break;
        }
        trips.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    load.join();
    std::sort(trips.begin(), trips.end());
    return trips.empty() ? 0 : trips[trips.size() * 99 / 100];
}

// The 99th percentile of ping round trips made one after another while 200 slow-head
// connections trickle and a 4 MB load_diagram is being sent and read. Goal: 100 ms.
void BM_PingBesideSlowHeadsAndALoad(benchmark::State& state) {
    const uint16_t port = gEmpty->Server->ListeningPort();
    TJson args = TJson::object();
    args["code"] = MermaidChain(240000);
    const std::string load = Call("load_diagram", JsonToUtf8(args).toStdString());
    for (auto _ : state) {
        TSlowHeads slow(port, 200);
        state.SetIterationTime(PingP99Beside(state, port, [&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(120);
            client.Post("/mcp", kHeaders, load, "application/json");
        }));
    }
}
BENCHMARK(BM_PingBesideSlowHeadsAndALoad)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);


// Pings beside 64 clients each sending an 8 MB ping body at once (those past the bodies in
// flight are answered 503 at once). Goal: 100 ms.
void BM_PingBeside64LargeBodies(benchmark::State& state) {
    const uint16_t port = gEmpty->Server->ListeningPort();
    const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    const std::string body = ping + std::string(8000000 - ping.size(), ' ');
    for (auto _ : state)
        state.SetIterationTime(PingP99Beside(state, port, [&] {
            std::vector<std::thread> clients;
            for (int i = 0; i < 64; ++i)
                clients.emplace_back([&] {
                    httplib::Client client("127.0.0.1", port);
                    client.set_read_timeout(60);
                    client.set_write_timeout(60);
                    client.Post("/mcp", kHeaders, body, "application/json");
                });
            for (std::thread& t : clients)
                t.join();
        }));
}
BENCHMARK(BM_PingBeside64LargeBodies)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Pings beside a PlantUML Gantt chart of 50,000 tasks given to load_gantt: short task lines keep
// the text within the source bound, so the chart is read whole off the UI thread and refused
// past the task bound. Goal: 100 ms.
void BM_PingBesideAGantt50k(benchmark::State& state) {
    const uint16_t port = gEmpty->Server->ListeningPort();
    std::string code = "@startgantt\n";
    for (int i = 0; i < 50000; ++i)
        code += "[t" + std::to_string(i) + "] 1 day\n";
    TJson args = TJson::object();
    args["code"] = code + "@endgantt\n";
    if (code.size() > MCPMaxCodeChars) std::abort();
    const std::string load = Call("load_gantt", JsonToUtf8(args).toStdString());
    for (auto _ : state)
        state.SetIterationTime(PingP99Beside(state, port, [&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(300);
            client.Post("/mcp", kHeaders, load, "application/json");
        }));
}
BENCHMARK(BM_PingBesideAGantt50k)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Gives the drawing of gLoad back as it was before the last load_drawing (one item), so that
// every run replaces the same small drawing.
void UndoTheLoad() {
    QMetaObject::invokeMethod(
        qApp, [] { gLoad->Doc->Undo(); }, Qt::BlockingQueuedConnection);
}

// load_drawing of a 20,000-item drawing in place of a drawing of one item: the step on the UI
// thread alone, after the file was read on this thread. Goal: 100 ms.
void BM_LoadDrawing20kApply(benchmark::State& state) {
    TMCPToolPrepare prepare;
    for (const TMCPToolDef& def : gLoad->Server->Tools())
        if (def.Name == QLatin1String("load_drawing")) prepare = def.Prepare;
    TJson args = TJson::object();
    args["filename"] = gLoadFile;
    for (auto _ : state) {
        const TMCPToolApply apply = prepare(args, {});
        double seconds = 0;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                const auto start = std::chrono::steady_clock::now();
                const TJson r = apply(gLoad->Doc.get());
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (r.contains("isError")) state.SkipWithError("load_drawing failed");
            },
            Qt::BlockingQueuedConnection);
        state.SetIterationTime(seconds);
        UndoTheLoad();
    }
}
BENCHMARK(BM_LoadDrawing20kApply)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The longest wait of another client's trivial calls, made one after another while a
// load_drawing of 20,000 items runs (in place of a drawing of one item). Goal: 100 ms.
void BM_CallBesideALoadDrawing20k(benchmark::State& state) {
    TJson args = TJson::object();
    args["filename"] = gLoadFile;
    const std::string load = Call("load_drawing", JsonToUtf8(args).toStdString());
    for (auto _ : state) {
        bool loaded = false;
        state.SetIterationTime(LongestCallBeside(gLoad->Server->ListeningPort(), [&] {
            httplib::Client client("127.0.0.1", gLoad->Server->ListeningPort());
            client.set_read_timeout(60);
            loaded = Post(client, load);
        }));
        if (!loaded) state.SkipWithError("load_drawing failed");
        UndoTheLoad();
    }
}
BENCHMARK(BM_CallBesideALoadDrawing20k)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    KVTDrawStartup();
    KVTMCPInstallDefaultTools();
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<TServed> empty = Serve(1);
    std::unique_ptr<TServed> full = Serve(10000);
    std::unique_ptr<TServed> thousand = Serve(1000);
    TVLRFactory::AddFlow(*thousand->Doc, 10, 10, 30, 15, ftProcess)
        ->SetID(QStringLiteral("BenchFrom"));
    TVLRFactory::AddFlow(*thousand->Doc, 60, 40, 30, 15, ftProcess)
        ->SetID(QStringLiteral("BenchTo"));
    // The picture the creation script places, in a folder open to the tools.
    QTemporaryDir pictures;
    QImage(16, 16, QImage::Format_RGB32).save(pictures.filePath(QStringLiteral("bench.png")));
    TMCPToolSettings settings;
    settings.ReadFolders = {QFileInfo(pictures.path()).canonicalFilePath()};
    SetMCPToolSettings(*thousand->Server, settings);
    // The listing for the SDK's server of core/tests/mcp/interop/sdk_server.cjs.
    if (const char* out = std::getenv("VELLORA_MCP_TOOLS_LIST_OUT")) {
        std::thread fetch([&] {
            httplib::Client client("127.0.0.1", empty->Server->ListeningPort());
            auto res =
                client.Post("/mcp", kHeaders, R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})",
                            "application/json");
            QFile file(QString::fromLocal8Bit(out));
            if (res && file.open(QIODevice::WriteOnly))
                file.write(res->body.data(), static_cast<qint64>(res->body.size()));
            QMetaObject::invokeMethod(&app, [] { QCoreApplication::exit(0); });
        });
        app.exec();
        fetch.join();
        return 0;
    }
    std::unique_ptr<TServed> load = Serve(1);
    QTemporaryDir drawings;
    {
        TVLRShared source;
        source.BeginUpdate(false);
        for (int i = 0; i < 20000; ++i)
            TVLRFactory::AddBaseRectangle(source, (i % 100) * 2000, (i / 100) * 2000, 1500, 1500);
        source.EndUpdate();
        const QString path =
            QFileInfo(drawings.path()).canonicalFilePath() + QStringLiteral("/many.eti");
        source.SaveToFile(path, lfBin);
        gLoadFile = path.toStdString();
        TMCPToolSettings readable;
        readable.ReadFolders = {QFileInfo(drawings.path()).canonicalFilePath()};
        SetMCPToolSettings(*load->Server, readable);
    }
    gLoad = load.get();
    gThousand = thousand.get();
    gEmpty = empty.get();
    gFull = full.get();
    // The tools run on this thread's event loop; the clients run beside it.
    kvt::bench::RunBesideTheEventLoop(app);
    thousand->Server->Stop();
    load->Server->Stop();
    full->Server->Stop();
    empty->Server->Stop();
    benchmark::Shutdown();
    return 0;
}
