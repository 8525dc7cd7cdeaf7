#include "core/rtl/UiDispatcher.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace kvt {

namespace {

// One queued call. Shared by the waiting caller and the queue, so that either may drop it
// first without the other touching freed memory.
struct TUiTicket {
    std::mutex Lock;
    std::condition_variable_any Done;
    std::function<void()> Work;
    std::exception_ptr Error;
    bool Finished = false;
    bool Abandoned = false;
};

// The tickets travel through this queue under gLock, not through Qt's event queue: Qt only
// carries a wake-up without data. So every hand-over goes through a lock the race detector
// sees, and a race inside a call's work is reported like any other.
std::mutex gLock;
bool gClosed = false;
std::deque<std::shared_ptr<TUiTicket>> gPending;

std::shared_ptr<TUiTicket> TakeNext() {
    std::lock_guard lock(gLock);
    if (gPending.empty()) return nullptr;
    auto ticket = std::move(gPending.front());
    gPending.pop_front();
    return ticket;
}

void Forget(const std::shared_ptr<TUiTicket>& aTicket) {
    std::lock_guard lock(gLock);
    auto it = std::find(gPending.begin(), gPending.end(), aTicket);
    if (it != gPending.end()) gPending.erase(it);
}

// A turn runs queued calls one after the other for at most this long, then lets the event loop
// have the thread (painting, input, timers) before the next turn.
constexpr auto kTurnTime = std::chrono::milliseconds(50);
// How long a turn waits for the next call once the queue is empty.
constexpr auto kTurnLinger = std::chrono::microseconds(200);

// Whether a wake-up for the queue is on its way: one wake-up serves every call queued by then.
bool gWakeUpPosted = false;

void RunTurn();

// Under gLock.
void PostWakeUp() {
    if (gWakeUpPosted) return;
    gWakeUpPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { RunTurn(); }, Qt::QueuedConnection);
}

void RunTicket(const std::shared_ptr<TUiTicket>& aTicket) {
    std::function<void()> work;
    {
        std::lock_guard lock(aTicket->Lock);
        if (aTicket->Abandoned) return;
        work = std::move(aTicket->Work);
    }
    std::exception_ptr error;
    try {
        work();
    } catch (...) {
        error = std::current_exception();
    }
    // Notified under the lock: the waiting caller may free the ticket as soon as it sees
    // Finished, so nothing here may touch the ticket after the lock is released.
    std::lock_guard lock(aTicket->Lock);
    aTicket->Error = error;
    aTicket->Finished = true;
    aTicket->Done.notify_all();
}

// Runs the queued calls in their order, in one turn of the event loop; what is left when the
// turn's time is up waits for the next wake-up. Clients that call one after another queue their
// next call within a few tens of microseconds: the turn waits that long for one before it hands
// the thread back, instead of sleeping and being woken again for each. A call's own nested
// event loop may run a turn of its own meanwhile: the wake-up is taken before any call runs.
void RunTurn() {
    {
        std::lock_guard lock(gLock);
        gWakeUpPosted = false;
    }
    using TClock = std::chrono::steady_clock;
    const auto until = TClock::now() + kTurnTime;
    auto idleSince = TClock::now();
    for (;;) {
        if (std::shared_ptr<TUiTicket> ticket = TakeNext()) {
            RunTicket(ticket);
            idleSince = TClock::now();
            if (idleSince < until) continue;
            std::lock_guard lock(gLock);
            if (!gPending.empty()) PostWakeUp();
            return;
        }
        if (TClock::now() - idleSince >= kTurnLinger) return;
        std::this_thread::yield();
    }
}

} // namespace

bool UiInvoke(std::function<void()> aWork, std::stop_token aStop) {
    {
        std::lock_guard lock(gLock);
        if (gClosed)
            throw EUiDispatchRefused(
                QStringLiteral("The user-interface thread accepts no more calls"));
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        aWork();
        return true;
    }

    auto ticket = std::make_shared<TUiTicket>();
    ticket->Work = std::move(aWork);
    {
        std::lock_guard lock(gLock);
        gPending.push_back(ticket);
        PostWakeUp();
    }

    std::unique_lock lock(ticket->Lock);
    ticket->Done.wait(lock, aStop, [&] { return ticket->Finished || ticket->Abandoned; });
    const bool finished = ticket->Finished;
    std::exception_ptr error = ticket->Error;
    if (!finished) ticket->Abandoned = true;
    lock.unlock();
    Forget(ticket);
    if (!finished) return false;
    if (error) std::rethrow_exception(error);
    return true;
}

void UiDispatchShutdown() {
    std::deque<std::shared_ptr<TUiTicket>> pending;
    {
        std::lock_guard lock(gLock);
        gClosed = true;
        gWakeUpPosted = false;
        pending.swap(gPending);
    }
    for (const auto& ticket : pending) {
        std::lock_guard lock(ticket->Lock);
        ticket->Abandoned = true;
        ticket->Done.notify_all();
    }
}

void UiDispatchReopen() {
    std::lock_guard lock(gLock);
    gClosed = false;
    gWakeUpPosted = false;
}

} // namespace kvt
