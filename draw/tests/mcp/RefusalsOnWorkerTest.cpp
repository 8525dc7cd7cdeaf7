// A call refused before its tool runs is answered by the worker that serves it: it never waits
// for the user-interface thread, which may be busy with other clients' calls or the user.

#include "McpToolsFixture.h"

#include <QCoreApplication>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace kvt::test {
namespace {

TJson ToolCall(const char* aTool, TJson aArgs) {
    return TJson{{"jsonrpc", "2.0"},
                 {"id", 7},
                 {"method", "tools/call"},
                 {"params", TJson{{"name", aTool}, {"arguments", std::move(aArgs)}}}};
}

// The words of the refusal, wherever the reply carries them.
std::string ReplyText(const TJson& aReply) {
    return JsonToUtf8(aReply).toStdString();
}

TEST(McpRefusals, AnsweredWhileTheUiThreadIsBusy) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    TToolsFixture f;
    const std::string longText(MCPMaxTextChars + 1, 'x');
    std::string chain = "graph TD\n";
    for (size_t i = 0; i <= MCPMaxDiagramElements; ++i)
        chain += "  n" + std::to_string(i) + " --> n" + std::to_string(i + 1) + "\n";
    const struct {
        const char* Name;
        TJson Request;
        const char* Says;
    } cases[] = {
        {"text past its bound", ToolCall("add_text", TJson{{"x", 1}, {"y", 1}, {"text", longText}}),
         "at most"},
        {"wrong type",
         ToolCall("add_rectangle", TJson{{"x", "left"}, {"y", 1}, {"width", 2}, {"height", 2}}),
         "\\\"x\\\""},
        {"undeclared argument", ToolCall("list_items", TJson{{"colour", "red"}}), "colour"},
        {"unknown tool", ToolCall("no_such_tool", TJson::object()), "Unknown tool"},
        {"diagram past its bound", ToolCall("load_diagram", TJson{{"code", chain}}),
         "at most 3000"},
        {"load without a file name", ToolCall("load_drawing", TJson{{"filename", ""}}), "filename"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::promise<std::optional<TJson>> reply;
        std::future<std::optional<TJson>> answer = reply.get_future();
        std::thread worker([&] { reply.set_value(f.Server->ProcessJsonRpc(c.Request, false)); });
        // This (the user-interface) thread runs no event loop meanwhile: it is busy.
        const bool answeredBusy =
            answer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        // Let a call that waits for the thread run, so that the worker ends either way.
        for (int i = 0; i < 1000 &&
                        answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready;
             ++i)
            QCoreApplication::processEvents();
        worker.join();
        EXPECT_TRUE(answeredBusy) << "the refusal waited for the user-interface thread";
        const std::optional<TJson> got = answer.get();
        ASSERT_TRUE(got.has_value());
        EXPECT_NE(ReplyText(*got).find(c.Says), std::string::npos) << ReplyText(*got);
        EXPECT_EQ(f.Doc->ItemsCount(), 0);
    }
}

} // namespace
} // namespace kvt::test
