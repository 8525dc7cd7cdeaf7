// Requests per second of the MCP server on loopback: tools/list from 8 parallel clients and
// sequential trivial tool calls, each client on one kept-alive connection; the spread of three
// runs of 8 clients' tool calls, each run the median of its windows. Without an
// application object the tool runs directly on the worker thread, so this measures the
// transport and the dispatch. Set VELLORA_MCP_BENCH_URL (for example
// http://127.0.0.1:3099/mcp) to measure another server with the same client load, such as
// the TypeScript SDK's server in core/tests/mcp/interop/sdk_server.cjs.
#include "core/mcp/MCPServer.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <httplib.h>
#include <memory>
#include <string>
#include <thread>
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
        static QObject document; // never dereferenced by the trivial tool
        server.SetPort(0);
        server.SetDrawLabel(reinterpret_cast<TVLRBaseLabel*>(&document));
        server.RegisterTool(QStringLiteral("noop"), QStringLiteral("Does nothing."), TJson(),
                            [](TVLRBaseLabel*, const TJson&) {
                                return MakeTextContent(QStringLiteral("ok"), false);
                            });
        server.Start();
        t.Port = server.ListeningPort();
        return t;
    }();
    return target;
}

const httplib::Headers kHeaders = {{"Accept", "application/json, text/event-stream"},
                                   {"MCP-Protocol-Version", "2025-11-25"}};

void Exchange(benchmark::State& state, const std::string& body) {
    const TTarget& t = Target();
    httplib::Client client(t.Host, t.Port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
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

// Trivial tool calls from 8 clients at once, run three times: the spread of the three rates,
// (fastest - slowest) / slowest in percent, reported as if milliseconds. Goal: 20.
// Each run opens its own connections and starts with a window that is not counted (connections
// made, workers started); its rate is the median of its counted windows, in each of which all
// clients make the same number of calls, so that a short stall of the machine moves one window,
// not the run.
void BM_ToolCall8ClientsSpread(benchmark::State& state) {
    const TTarget& t = Target();
    const std::string body =
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"noop","arguments":{}}})";
    constexpr int kClients = 8, kRuns = 3, kWindows = 7, kCallsPerWindow = 500;
    for (auto _ : state) {
        std::vector<double> rates;
        std::atomic<int> failed{0};
        for (int run = 0; run < kRuns; ++run) {
            // The clients and this thread meet before and after every window.
            std::barrier meet(kClients + 1);
            std::vector<std::thread> clients;
            for (int c = 0; c < kClients; ++c)
                clients.emplace_back([&] {
                    httplib::Client client(t.Host, t.Port);
                    client.set_keep_alive(true);
                    client.set_tcp_nodelay(true);
                    for (int w = 0; w <= kWindows; ++w) {
                        meet.arrive_and_wait();
                        for (int i = 0; i < kCallsPerWindow; ++i) {
                            auto res = client.Post(t.Path, kHeaders, body, "application/json");
                            if (!res || res->status != 200) ++failed;
                        }
                        meet.arrive_and_wait();
                    }
                });
            std::vector<double> windows;
            for (int w = 0; w <= kWindows; ++w) {
                meet.arrive_and_wait();
                const auto start = std::chrono::steady_clock::now();
                meet.arrive_and_wait();
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (w > 0) windows.push_back(kClients * kCallsPerWindow / seconds);
            }
            for (std::thread& c : clients)
                c.join();
            std::nth_element(windows.begin(), windows.begin() + kWindows / 2, windows.end());
            rates.push_back(windows[kWindows / 2]);
        }
        if (failed > 0) state.SkipWithError("request failed");
        const auto [low, high] = std::minmax_element(rates.begin(), rates.end());
        state.counters["slowest_per_s"] = *low;
        state.counters["fastest_per_s"] = *high;
        state.SetIterationTime((*high - *low) / *low * 100 / 1000);
    }
}
BENCHMARK(BM_ToolCall8ClientsSpread)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Trivial tool calls from 8 clients, each on one kept-alive connection: compared with the bare
// floor below. Goal: at least half the floor's rate.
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

} // namespace
