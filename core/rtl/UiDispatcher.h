#pragma once

// The one way work gets onto the user-interface thread. A call from another thread is queued
// to the application object's thread and the caller waits for it; on the UI thread itself, or
// when there is no application object (plain tests, tools), the call runs at once.

#include "core/rtl/Exception.h"

#include <functional>
#include <stop_token>

namespace kvt {

// Raised by UiInvoke once the dispatcher is shut down (the application is closing).
class EUiDispatchRefused : public Exception {
public:
    using Exception::Exception;
};

// Runs aWork on the UI thread and waits for it. An exception aWork raises is raised again on
// the caller. Returns false when aStop was requested (or the dispatcher shut down) before the
// work finished: work that has not started yet is then skipped, and whatever it does later is
// dropped. aWork must own what it touches (capture by value), since a released caller no
// longer waits for it.
bool UiInvoke(std::function<void()> aWork, std::stop_token aStop = {});

// Refuses every later call and releases the callers still waiting (their calls return false).
// For the application's shutdown, before the UI thread stops running its event loop.
void UiDispatchShutdown();
// Accepts calls again (a new application object, or the next test).
void UiDispatchReopen();

} // namespace kvt
