#pragma once

// Shared pieces of the MCP server tests: a real Qt event loop on the test's (UI) thread, raw
// HTTP over loopback, and a registry of small test tools.

#include "TestLabel.h"
#include "core/mcp/MCPServer.h"

#include <QThread>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct inet_diag_msg;

namespace kvt::test {

// The one application object of the test program (created on first use, on the test thread).
void EnsureApp();

// Runs aClient on another thread while this (UI) thread runs the event loop; returns when the
// client is done. Bounded: a client that takes longer than aTimeoutMs fails the test.
void RunClient(const std::function<void()>& aClient, int aTimeoutMs = 30000);

struct THttpReply {
    int Status = 0;
    // Header lines in order as received, names as sent.
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    // The value of the first header of that name (ignoring case); empty when missing.
    std::string Header(const std::string& aName) const;
    bool HasHeader(const std::string& aName) const;
};

// A socket connected to 127.0.0.1:aPort with receive and send time-outs; -1 when it cannot
// connect.
int ConnectLoopback(uint16_t aPort, int aTimeoutMs = 5000);

// A socket from aSource (a loopback address such as 127.0.0.2) to 127.0.0.1:aPort with
// receive and send time-outs; -1 when it cannot connect.
int ConnectFrom(const char* aSource, uint16_t aPort, int aTimeoutMs = 5000);

// Waits until the server has read every byte sent on the client sockets aFds (none in flight
// from them, none waiting unread in the server's sockets); false after aTimeoutMs.
// Asks the kernel's socket diagnostics for the TCP sockets of the server on aPort whose state is
// among aStates (a mask of 1 << TCP_*) and hands each to aEach; false when they cannot be read.
bool EachServerSocket(uint16_t aPort, uint32_t aStates,
                      const std::function<void(const inet_diag_msg&)>& aEach);

bool WaitUntilServerHasRead(uint16_t aPort, const std::vector<int>& aFds, int aTimeoutMs = 10000);

// The local port of a connected socket.
uint16_t LocalPort(int aFd);
// Waits until the server on aPort has closed its end of the connection from aPeerPort; false
// after aTimeoutMs.
bool WaitUntilServerClosed(uint16_t aPort, uint16_t aPeerPort, int aTimeoutMs = 10000);

// Sends aRaw to 127.0.0.1:aPort and reads the whole reply (the request should ask for
// "Connection: close"). Times out after 10 s.
THttpReply SendRaw(uint16_t aPort, const std::string& aRaw);
// Everything the server sends within aMs milliseconds, or until it closes.
std::string SendAndCollect(uint16_t aPort, const std::string& aRaw, int aMs);

// A POST of aBody to aPath with Host 127.0.0.1:port, Content-Type application/json and
// Connection: close, plus aExtra header lines ("Name: value").
THttpReply Post(uint16_t aPort, const std::string& aBody,
                const std::vector<std::string>& aExtra = {}, const std::string& aPath = "/mcp");

// What the test tools saw.
struct TToolProbe {
    std::atomic<int> Calls{0};
    std::atomic<bool> RanOnUiThread{true};
    TJson LastArguments;
    // Released by the test to let a blocking tool return.
    std::atomic<bool> Release{false};
};

// Registers: list_items (structured content of its output schema), add_rectangle (opens an
// update batch, like the real creation tools under begin_update), set_image_folder,
// set_paper, fail_tool (raises "boom"), add_failing (opens a batch then raises),
// error_result (an "isError" result), slow_tool (waits for aProbe.Release), echo (returns its
// arguments as text), list_layers (structured content that breaks its output schema) and
// no_schema (registered without an input schema).
void RegisterTestTools(TVLRMCPServer& aServer, const std::shared_ptr<TToolProbe>& aProbe);

// A server on an ephemeral loopback port with the test tools and a test document.
struct TServerFixture {
    TServerFixture();
    ~TServerFixture();

    uint16_t Port() const { return Server->ListeningPort(); }
    // The JSON body of a reply, parsed.
    static TJson BodyOf(const THttpReply& aReply);

    std::shared_ptr<TToolProbe> Probe = std::make_shared<TToolProbe>();
    std::unique_ptr<TTestLabel> Doc;
    std::unique_ptr<TVLRMCPServer> Server;
    std::vector<QString> LogLines;
    std::mutex LogLock;
};

} // namespace kvt::test
