// Requests per second of the MCP server on loopback, each client on one kept-alive connection:
// tools/list from 8 parallel clients; real tools run through the user-interface thread
// (list_items of a small drawing and add_rectangle, 8 clients each) and a no-op tool answered
// on the HTTP worker, each beside the bare floor of the HTTP library measured in the same run;
// list_items from a bystander beside each kind of hostile peer, and the memory of an idle
// connection;
// the spread of three runs of 8 clients' no-op calls, each run the median of its windows taken
// in turn with the others'; the real tools from one client, for the latency of one call. The
// UI thread is this program's main thread, running its event loop while the benchmarks run
// beside it. Set VELLORA_MCP_BENCH_URL (for example http://127.0.0.1:3099/mcp) to measure
// another server with the same client load on the no-op rows, such as the TypeScript SDK's
// server in core/tests/mcp/interop/sdk_server.cjs.
#include "EventLoopBench.h"
#include "core/mcp/MCPServer.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"
#include "draw/mcp/MCPDefaultTools.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <barrier>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <httplib.h>
#include <limits>
#include <malloc.h>
#include <memory>
#include <netinet/in.h>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace kvt;

namespace {

struct TTarget {
    std::string Host = "127.0.0.1";
    int Port = 0;
    std::string Path = "/mcp";
};

const TTarget& Target() {
    static const TTarget target = [] {
        TTarget t;
        if (const char* url = std::getenv("VELLORA_MCP_BENCH_URL")) {
            const std::string u = url; // http://host:port/path
            const size_t hostStart = u.find("://") + 3;
            const size_t colon = u.find(':', hostStart);
            const size_t slash = u.find('/', colon);
            t.Host = u.substr(hostStart, colon - hostStart);
            t.Port = std::stoi(u.substr(colon + 1, slash - colon - 1));
            t.Path = u.substr(slash);
            return t;
        }
        static TVLRMCPServer server;
        static QObject document; // never dereferenced by the no-op tool
        server.SetPort(0);
        server.SetDrawLabel(reinterpret_cast<TVLRBaseLabel*>(&document));
        // Answered by its preparation on the worker, as a refused call is: the transport and
        // the dispatch without the UI thread.
        TMCPToolDef noop{QStringLiteral("noop"), QStringLiteral("Does nothing."), TJson(),
                         [](TVLRBaseLabel*, const TJson&) {
                             return MakeTextContent(QStringLiteral("ok"), false);
                         },
                         [](const TJson&, std::stop_token) -> TMCPToolApply {
                             return TMCPAnswered{MakeTextContent(QStringLiteral("ok"), false)};
                         }};
        std::vector<TMCPToolDef> tools;
        tools.push_back(std::move(noop));
        server.RegisterTools(std::move(tools));
        server.Start();
        t.Port = server.ListeningPort();
        return t;
    }();
    return target;
}

// The user-interface thread's CPU clock, for the CPU a call takes there.
clockid_t gUiClock = CLOCK_THREAD_CPUTIME_ID;

double CpuSeconds(clockid_t aClock) {
    timespec t{};
    clock_gettime(aClock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Besides the time, the CPU a call takes on the user-interface thread and in the whole program
// (clients included), in microseconds, as the counters ui_cpu_us and cpu_us: figures a loaded
// machine moves far less than the time. Counted by the first client, divided by every client's
// calls.
class TCpuPerCall {
public:
    explicit TCpuPerCall(benchmark::State& aState)
        : fState(aState), fUi(CpuSeconds(gUiClock)), fAll(CpuSeconds(CLOCK_PROCESS_CPUTIME_ID)) {}
    ~TCpuPerCall() {
        const bool first = fState.thread_index() == 0;
        const double ui = first ? CpuSeconds(gUiClock) - fUi : 0;
        const double all = first ? CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - fAll : 0;
        fState.counters["ui_cpu_us"] =
            benchmark::Counter(ui * 1e6, benchmark::Counter::kAvgIterations);
        fState.counters["cpu_us"] =
            benchmark::Counter(all * 1e6, benchmark::Counter::kAvgIterations);
    }
    TCpuPerCall(const TCpuPerCall&) = delete;
    TCpuPerCall& operator=(const TCpuPerCall&) = delete;

private:
    benchmark::State& fState;
    const double fUi;
    const double fAll;
};

const httplib::Headers kHeaders = {{"Accept", "application/json, text/event-stream"},
                                   {"MCP-Protocol-Version", "2025-11-25"}};

void Exchange(benchmark::State& state, const std::string& body) {
    const TTarget& t = Target();
    httplib::Client client(t.Host, t.Port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const TCpuPerCall cpu(state);
    for (auto _ : state) {
        auto res = client.Post(t.Path, kHeaders, body, "application/json");
        if (!res || res->status != 200) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(res->body.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ToolsList(benchmark::State& state) {
    Exchange(state, R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
}
BENCHMARK(BM_ToolsList)->Threads(8)->UseRealTime();

void BM_ToolCall(benchmark::State& state) {
    Exchange(
        state,
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"noop","arguments":{}}})");
}
BENCHMARK(BM_ToolCall)->Iterations(1000)->UseRealTime();

// No-op tool calls from 8 clients at once, run three times: the spread of the three rates,
// (fastest - slowest) / slowest in percent, reported as the counter spread_percent. Goal: 20.
// Each run opens its own connections and starts with a window that is not counted (connections
// made, workers started); its rate is the median of its counted windows, in each of which all
// its clients make the same number of calls. The runs take their windows in turn, one run's
// clients calling at a time, so that a short stall of the machine moves one window of one run
// and a change of its load falls on the three runs alike.
void BM_ToolCall8ClientsSpread(benchmark::State& state) {
    const TTarget& t = Target();
    const std::string body =
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"noop","arguments":{}}})";
    constexpr int kClients = 8, kRuns = 3, kWindows = 15, kCallsPerWindow = 400;
    for (auto _ : state) {
        std::atomic<int> failed{0};
        // Each run's clients and this thread meet before and after each of the run's windows.
        std::vector<std::unique_ptr<std::barrier<>>> meet;
        std::vector<std::thread> clients;
        for (int run = 0; run < kRuns; ++run) {
            meet.push_back(std::make_unique<std::barrier<>>(kClients + 1));
            for (int c = 0; c < kClients; ++c)
                clients.emplace_back([&, gate = meet.back().get()] {
                    httplib::Client client(t.Host, t.Port);
                    client.set_keep_alive(true);
                    client.set_tcp_nodelay(true);
                    for (int w = 0; w <= kWindows; ++w) {
                        gate->arrive_and_wait();
                        for (int i = 0; i < kCallsPerWindow; ++i) {
                            auto res = client.Post(t.Path, kHeaders, body, "application/json");
                            if (!res || res->status != 200) ++failed;
                        }
                        gate->arrive_and_wait();
                    }
                });
        }
        std::vector<std::vector<double>> windows(kRuns);
        for (int w = 0; w <= kWindows; ++w)
            for (int run = 0; run < kRuns; ++run) {
                meet[run]->arrive_and_wait();
                const auto start = std::chrono::steady_clock::now();
                meet[run]->arrive_and_wait();
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (w > 0) windows[run].push_back(kClients * kCallsPerWindow / seconds);
            }
        for (std::thread& c : clients)
            c.join();
        std::vector<double> rates;
        for (std::vector<double>& runWindows : windows) {
            std::nth_element(runWindows.begin(), runWindows.begin() + kWindows / 2,
                             runWindows.end());
            rates.push_back(runWindows[kWindows / 2]);
        }
        if (failed > 0) state.SkipWithError("request failed");
        const auto [low, high] = std::minmax_element(rates.begin(), rates.end());
        state.counters["slowest_per_s"] = *low;
        state.counters["fastest_per_s"] = *high;
        state.counters["spread_percent"] = (*high - *low) / *low * 100;
    }
}
BENCHMARK(BM_ToolCall8ClientsSpread)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A server with the default tools on a document of the UI thread, made there before the
// benchmarks start.
struct TServed {
    std::unique_ptr<TVLRShared> Doc;
    std::unique_ptr<TVLRMCPServer> Server;
};
TServed* gListed = nullptr;
TServed* gAdded = nullptr;

std::unique_ptr<TServed> Serve(int aItems) {
    auto s = std::make_unique<TServed>();
    s->Doc = std::make_unique<TVLRShared>();
    for (int i = 0; i < aItems; ++i)
        TVLRFactory::AddBaseRectangle(*s->Doc, (i % 10) * 2000, (i / 10) * 2000, 1500, 1500);
    s->Server = std::make_unique<TVLRMCPServer>();
    s->Server->SetPort(0);
    s->Server->SetDrawLabel(s->Doc.get());
    s->Server->Start();
    return s;
}

void RealCalls(benchmark::State& state, const TServed* aServed, const std::string& aBody) {
    httplib::Client client("127.0.0.1", aServed->Server->ListeningPort());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const TCpuPerCall cpu(state);
    for (auto _ : state) {
        auto res = client.Post("/mcp", kHeaders, aBody, "application/json");
        if (!res || res->status != 200 || res->body.find("\"isError\"") != std::string::npos) {
            state.SkipWithError("tool call failed");
            break;
        }
        benchmark::DoNotOptimize(res->body.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// list_items of a 20-item drawing from 8 clients, through the UI thread. Goal: at least half
// the bare floor's rate on a quiet machine (a third with the machine loaded by a build).
void BM_ListItems8Clients(benchmark::State& state) {
    RealCalls(state, gListed,
              R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_items",)"
              R"("arguments":{}}})");
}
BENCHMARK(BM_ListItems8Clients)->Threads(8)->UseRealTime();

// add_rectangle from 8 clients, through the UI thread, each call one undo step. Goal as above.
void BM_AddRectangle8Clients(benchmark::State& state) {
    RealCalls(state, gAdded,
              R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"add_rectangle",)"
              R"("arguments":{"x":10,"y":10,"width":20,"height":10}}})");
}
BENCHMARK(BM_AddRectangle8Clients)->Threads(8)->UseRealTime();

// The same calls from one client: the latency of one call through the UI thread.
void BM_ListItems1Client(benchmark::State& state) {
    BM_ListItems8Clients(state);
}
BENCHMARK(BM_ListItems1Client)->UseRealTime();
void BM_AddRectangle1Client(benchmark::State& state) {
    BM_AddRectangle8Clients(state);
}
BENCHMARK(BM_AddRectangle1Client)->UseRealTime();

// No-op tool calls from 8 clients, answered on the worker: the transport and the dispatch
// alone, compared with the bare floor below. Goal: at least half the floor's rate.
void BM_ToolCall8Clients(benchmark::State& state) {
    Exchange(
        state,
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"noop","arguments":{}}})");
}
BENCHMARK(BM_ToolCall8Clients)->Threads(8)->UseRealTime();

// The floor of the transport: the same HTTP library answering a fixed reply to the same
// requests on the same kind of connections (one worker per connection, no cap on requests per
// connection), with nothing of ours between.
void BM_BareFloor8Clients(benchmark::State& state) {
    // Left running until the program ends.
    static const int port = [] {
        auto* bare = new httplib::Server;
        bare->new_task_queue = [] { return new httplib::ThreadPool(64); };
        bare->set_keep_alive_max_count(std::numeric_limits<int>::max());
        bare->set_tcp_nodelay(true);
        bare->Post("/mcp", [](const httplib::Request&, httplib::Response& aRes) {
            aRes.set_content(R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text",)"
                             R"("text":"ok"}]}})",
                             "application/json");
        });
        const int bound = bare->bind_to_any_port("127.0.0.1");
        std::thread([bare] { bare->listen_after_bind(); }).detach();
        while (!bare->is_running())
            std::this_thread::yield();
        return bound;
    }();
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string body =
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"noop","arguments":{}}})";
    const TCpuPerCall cpu(state);
    for (auto _ : state) {
        auto res = client.Post("/mcp", kHeaders, body, "application/json");
        if (!res || res->status != 200) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(res->body.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareFloor8Clients)->Threads(8)->UseRealTime();

// --- Hostile peers beside a bystander ----------------------------------------------------------

// A socket from aSource (127.0.0.x) to the server, non-blocking once connected; -1 when it
// cannot connect.
int HostileSocket(const std::string& aSource, uint16_t aPort) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, aSource.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(aPort);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

std::string HostileSource(int aIndex) {
    return "127.0.0." + std::to_string(2 + aIndex % 249);
}

// Hostile connections: sends to each, drops what the server says.
struct THostiles {
    std::vector<int> Fds;
    void Open(uint16_t aPort, int aCount, int aAddresses, const std::string& aFirst) {
        for (int i = 0; i < aCount; ++i) {
            const int fd = HostileSocket(HostileSource(i % aAddresses), aPort);
            if (fd < 0) continue;
            (void)::send(fd, aFirst.data(), aFirst.size(), MSG_NOSIGNAL);
            Fds.push_back(fd);
        }
    }
    void SendEach(const std::string& aText) {
        char sink[4096];
        for (const int fd : Fds) {
            (void)::send(fd, aText.data(), aText.size(), MSG_NOSIGNAL);
            while (::recv(fd, sink, sizeof sink, 0) > 0) {
            }
        }
    }
    ~THostiles() {
        for (const int fd : Fds)
            ::close(fd);
    }
};

// The 99th percentile of list_items calls through the UI thread, one after another on a
// kept-alive connection for two seconds, while aStep runs every 100 ms beside them.
double BystanderP99(benchmark::State& state, uint16_t aPort,
                    const std::function<void(int aStep)>& aStep) {
    std::atomic<bool> done{false};
    std::thread attacker([&] {
        for (int step = 0; !done; ++step) {
            if (aStep) aStep(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    httplib::Client client("127.0.0.1", aPort);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string call =
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_items",)"
        R"("arguments":{}}})";
    std::vector<double> trips;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        const auto start = std::chrono::steady_clock::now();
        auto res = client.Post("/mcp", kHeaders, call, "application/json");
        if (!res || res->status != 200) {
            state.SkipWithError("the bystander's call failed");
            break;
        }
        trips.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    done = true;
    attacker.join();
    std::sort(trips.begin(), trips.end());
    return trips.empty() ? 0 : trips[std::min(trips.size() - 1, trips.size() * 99 / 100)];
}

// Each attack of a hostile peer while a bystander on 127.0.0.1 calls list_items. Goal: p99 of
// 100 ms. The argument picks the attack.
void BM_BystanderBesideHostilePeers(benchmark::State& state) {
    const uint16_t port = gListed->Server->ListeningPort();
    std::string lines;
    while (lines.size() < 65536)
        lines += "a:b\r\n";
    const std::string head = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                             "application/json\r\n";
    const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    for (auto _ : state) {
        THostiles h;
        std::function<void(int)> step;
        switch (state.range(0)) {
        case 0: // endless short header lines, four addresses
            h.Open(port, 4, 4, "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            step = [&](int) { h.SendEach(lines); };
            break;
        case 1: // 5 x 210 slow heads
            h.Open(port, 1050, 5, "POST /mcp HTTP/1.1\r\nX-Slow: ");
            step = [&](int i) {
                if (i % 3 == 0) h.SendEach("x");
            };
            break;
        case 2: // 249 addresses x 4 slow heads
            h.Open(port, 996, 249, "POST /mcp HTTP/1.1\r\nX-Slow: ");
            step = [&](int i) {
                if (i % 3 == 0) h.SendEach("x");
            };
            break;
        case 3: { // idle connections, as many as the descriptors allow up to 20,000
            // Both ends live in this program, and the server keeps a quarter of its share.
            rlimit files{};
            ::getrlimit(RLIMIT_NOFILE, &files);
            const int room = static_cast<int>(std::min<rlim_t>(files.rlim_cur, 1000000));
            h.Open(port, std::min(20000, (room - 2000) / 2), 249, "");
            break;
        }
        case 4: // chunk-size lines without end
            h.Open(port, 4, 4, head + "Transfer-Encoding: chunked\r\n\r\n1");
            step = [&](int) { h.SendEach(std::string(65536, '0')); };
            break;
        case 5: // sixteen slow large bodies from sixteen addresses
            h.Open(port, 16, 16,
                   head + "Content-Length: 1048576\r\n\r\n" + ping + std::string(100000, ' '));
            break;
        case 6: // bodies at 1,100 bytes a second, 5 x 200
            h.Open(port, 1000, 5, head + "Content-Length: 100000\r\n\r\n");
            step = [&](int) { h.SendEach(std::string(110, ' ')); };
            break;
        case 7: // malformed framing, again and again from 249 addresses
            step = [&](int) {
                THostiles bad;
                bad.Open(port, 249, 249, head + "Transfer-Encoding: gzip, chunked\r\n\r\n0x28\r\n");
            };
            break;
        }
        state.counters["connections"] = static_cast<double>(h.Fds.size());
        state.SetIterationTime(BystanderP99(state, port, step));
    }
}
BENCHMARK(BM_BystanderBesideHostilePeers)
    ->DenseRange(0, 7)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The heap one idle connection costs the server (kept alive after a call), in bytes, as the
// counter bytes_per_connection: 5,000 connections from 50 addresses (the clients' ends hold
// no heap).
void BM_MemoryPerIdleConnection(benchmark::State& state) {
    const uint16_t port = gListed->Server->ListeningPort();
    // The heap in use: resident memory would hide what reuses pages the rows before freed.
    const auto rss = [] { return static_cast<long>(mallinfo2().uordblks); };
    const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    const std::string request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                "application/json\r\nContent-Length: " +
                                std::to_string(ping.size()) + "\r\n\r\n" + ping;
    for (auto _ : state) {
        const long before = rss();
        THostiles h;
        h.Open(port, 5000, 50, request);
        // Each has had its answer.
        char buf[1024];
        for (const int fd : h.Fds)
            for (int tries = 0; tries < 1000 && ::recv(fd, buf, sizeof buf, 0) <= 0; ++tries)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        const long after = rss();
        state.counters["bytes_per_connection"] =
            h.Fds.empty() ? 0 : static_cast<double>(after - before) / h.Fds.size();
    }
}
BENCHMARK(BM_MemoryPerIdleConnection)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    KVTDrawStartup();
    KVTMCPInstallDefaultTools();
    benchmark::Initialize(&argc, argv);
    // Both ends of the hostile rows' connections live in this program.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    std::unique_ptr<TServed> listed = Serve(20);
    std::unique_ptr<TServed> added = Serve(0);
    gListed = listed.get();
    gAdded = added.get();
    pthread_getcpuclockid(pthread_self(), &gUiClock);
    // The tools run on this thread's event loop; the clients run beside it.
    kvt::bench::RunBesideTheEventLoop(app);
    added->Server->Stop();
    listed->Server->Stop();
    benchmark::Shutdown();
    return 0;
}
