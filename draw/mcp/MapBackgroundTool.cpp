// set_map_background as an agent calls it: the composition starts on the user-interface
// thread, this worker waits for it to end, and the answer says how it ended: the map on its
// layer, or the composer's reason. Every other client's call runs meanwhile.

#include "core/document/face/Document.h"
#include "draw/document/MapComposer.h"
#include "draw/mcp/MCPDefaultTools.h"
#include "draw/mcp/ToolFramework.h"

#include <QDeadlineTimer>
#include <chrono>
#include <memory>
#include <thread>

namespace kvt::mcptools {

namespace {

// What the steps on the user-interface thread found; the outcome is taken when the
// composition ends, before another call can start one.
struct TMapState {
    std::optional<TJson> Answer;
    bool Composing = false;
    QString Failure;
};

TMCPDefaultApply Answer(TJson aResult) {
    return [result = std::move(aResult)](TMCPToolCallContext&) { return result; };
}

// Whether the document's composer still composes; once it ended, why it failed (empty when it
// made its picture).
void LookAtComposer(TMapState& aState, const TVLRBaseLabel& aDoc) {
    const auto* composer = dynamic_cast<const TVLRMapComposer*>(aDoc.MapComposer());
    aState.Composing = composer != nullptr && composer->Composing();
    if (!aState.Composing && composer != nullptr) aState.Failure = composer->LastFailure();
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
        if (!state->Answer) LookAtComposer(*state, aCall.Doc);
    };
    if (std::optional<TJson> refusal = OnDocument(c.Server, c.Args, c.Stop, start))
        return Answer(std::move(*refusal));
    if (state->Answer) return Answer(std::move(*state->Answer));
    // The composition ended at once (a refusal) or a composer of another kind answers through
    // the document's events only.
    if (!state->Composing && state->Failure.isEmpty())
        return [](TMCPToolCallContext& aCall) { return SetMapBackgroundStarted(aCall); };

    // The tiles come in on the user-interface thread; this worker only looks now and then.
    const QDeadlineTimer deadline(MCPMapCompositionDeadlineMs);
    const auto look = [state](TMCPToolCallContext& aCall) { LookAtComposer(*state, aCall.Doc); };
    while (state->Composing && !deadline.hasExpired() && !c.Stop.stop_requested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (std::optional<TJson> refusal = OnDocument(c.Server, c.Args, c.Stop, look))
            return Answer(std::move(*refusal));
    }
    if (state->Composing)
        return Answer(ToolTextResult(QStringLiteral("The map was not composed within %1 ms")
                                         .arg(MCPMapCompositionDeadlineMs),
                                     true));
    if (!state->Failure.isEmpty())
        return Answer(
            ToolTextResult(QStringLiteral("Map composition failed: ") + state->Failure, true));
    return [](TMCPToolCallContext& aCall) { return AttachMapBackground(aCall); };
}

} // namespace kvt::mcptools
