// set_map_background as an agent calls it: the composition starts on the user-interface
// thread, this worker waits for it to end, and the answer says how it ended: the map on its
// layer, or the composer's reason. Every other client's call runs meanwhile.

#include "core/rtl/UiDispatcher.h"
#include "draw/document/MapComposer.h"
#include "draw/mcp/MCPDefaultTools.h"
#include "draw/mcp/ToolFramework.h"

#include <QDeadlineTimer>
#include <chrono>
#include <memory>
#include <thread>

namespace kvt::mcptools {

namespace {

// Runs aStep on the user-interface thread against the server's document. The step owns what
// it touches: a stopping server no longer waits for it.
bool OnDocument(const QPointer<TVLRMCPServer>& aServer, const TJson& aArgs,
                const std::stop_token& aStop, std::function<void(TMCPToolCallContext&)> aStep) {
    return UiInvoke(
        [aServer, aArgs, step = std::move(aStep)] {
            TVLRBaseLabel* doc = aServer ? aServer->DrawLabel() : nullptr;
            if (doc == nullptr) return;
            TMCPToolCallContext call{aServer, *doc, aArgs};
            step(call);
        },
        aStop);
}

// What the steps on the user-interface thread found.
struct TMapState {
    std::optional<TJson> Answer;
    bool Composing = false;
};

TMCPDefaultApply Answer(TJson aResult) {
    return [result = std::move(aResult)](TMCPToolCallContext&) { return result; };
}

} // namespace

TMCPDefaultApply PrepareSetMapBackground(TMCPToolPrepareContext& c) {
    const auto state = std::make_shared<TMapState>();
    const auto start = [state](TMCPToolCallContext& aCall) {
        try {
            state->Answer = StartMapBackground(aCall);
        } catch (const EMCPToolArgument& e) {
            state->Answer = ToolTextResult(e.Message(), true);
        } catch (const Exception& e) {
            state->Answer = ToolTextResult(QStringLiteral("Error: ") + e.Message(), true);
        }
        const auto* composer = dynamic_cast<const TVLRMapComposer*>(aCall.Doc.MapComposer());
        state->Composing = !state->Answer && composer != nullptr && composer->Composing();
    };
    if (!OnDocument(c.Server, c.Args, c.Stop, start))
        return Answer(ToolTextResult(QStringLiteral("Error: MCP server stopping"), true));
    if (state->Answer) return Answer(std::move(*state->Answer));
    // A composer of another kind answers through the document's events only.
    if (!state->Composing)
        return [](TMCPToolCallContext& aCall) { return SetMapBackgroundStarted(aCall); };

    // The tiles come in on the user-interface thread; this worker only looks now and then.
    const QDeadlineTimer deadline(MCPMapCompositionDeadlineMs);
    const auto look = [state](TMCPToolCallContext& aCall) {
        const auto* composer = dynamic_cast<const TVLRMapComposer*>(aCall.Doc.MapComposer());
        state->Composing = composer != nullptr && composer->Composing();
    };
    while (state->Composing && !deadline.hasExpired() && !c.Stop.stop_requested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!OnDocument(c.Server, c.Args, c.Stop, look))
            return Answer(ToolTextResult(QStringLiteral("Error: MCP server stopping"), true));
    }
    if (state->Composing)
        return Answer(ToolTextResult(QStringLiteral("The map was not composed within %1 ms")
                                         .arg(MCPMapCompositionDeadlineMs),
                                     true));
    return [](TMCPToolCallContext& aCall) {
        const auto* composer = dynamic_cast<const TVLRMapComposer*>(aCall.Doc.MapComposer());
        if (composer != nullptr && !composer->LastFailure().isEmpty())
            return ToolTextResult(
                QStringLiteral("Map composition failed: ") + composer->LastFailure(), true);
        return AttachMapBackground(aCall);
    };
}

} // namespace kvt::mcptools
