#include "core/rtl/UiDispatcher.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace kvt {

namespace {

// One queued call. Shared by the waiting caller and the queue, so that either may drop it
// first without the other touching freed memory. Its state changes under its lock and is
// notified after the lock is released: the woken caller does not wait for the lock again.
struct TUiTicket {
    std::mutex Lock;
    std::condition_variable Done;
    std::function<void()> Work; // the UI thread's once queued
    std::exception_ptr Error;
    bool Finished = false;
    bool Abandoned = false;
    // Set with Finished, for a caller that watches for its call's end before it sleeps.
    std::atomic<bool> Ended{false};
};

// The tickets travel through this queue under gLock, not through Qt's event queue: Qt only
// carries a wake-up without data. So every hand-over goes through a lock the race detector
// sees, and a race inside a call's work is reported like any other.
std::mutex gLock;
bool gClosed = false;
std::deque<std::shared_ptr<TUiTicket>> gPending;
// gPending's size, for a turn that watches for the next call without taking the lock.
std::atomic<size_t> gPendingCount{0};

// Under gLock, after every change of gPending.
void CountPending() {
    gPendingCount.store(gPending.size(), std::memory_order_release);
}

void Forget(const std::shared_ptr<TUiTicket>& aTicket) {
    std::lock_guard lock(gLock);
    auto it = std::find(gPending.begin(), gPending.end(), aTicket);
    if (it != gPending.end()) gPending.erase(it);
    CountPending();
}

// A turn runs queued calls one after the other for at most this long, then lets the event loop
// have the thread (painting, input, timers) before the next turn.
constexpr auto kTurnTime = std::chrono::milliseconds(50);
// How long a turn waits for the next call once the queue is empty.
constexpr auto kTurnLinger = std::chrono::microseconds(200);
// A thread put to sleep and woken again costs both sides more than a short call takes, above
// all on a virtual machine. So a turn watches for the next call for the first part of its
// lingering before it sleeps, and a caller watches for its call's end for as long before it
// sleeps: while calls keep coming, neither side is put to sleep, and none is woken. Not on a
// machine with one processor, where a watching thread only keeps the other from running.
constexpr auto kWatchTime = std::chrono::microseconds(100);
const bool gWatch = std::thread::hardware_concurrency() > 1;

// Watches for aDone() for up to kWatchTime, or until aGiveUp(); returns aDone().
template <typename TDone, typename TGiveUp> bool Watch(TDone aDone, TGiveUp aGiveUp) {
    if (!gWatch) return aDone();
    const auto until = std::chrono::steady_clock::now() + kWatchTime;
    for (unsigned spins = 1; !aDone(); ++spins) {
        // The clock is read every few rounds only: it costs more than a round.
        if (spins % 64 == 0 && (std::chrono::steady_clock::now() >= until || aGiveUp()))
            return false;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    return true;
}

// Whether a wake-up for the queue is on its way: one wake-up serves every call queued by then.
bool gWakeUpPosted = false;
// Whether a turn waits for the next call, watching or on gQueued: a call queued meanwhile only
// notifies it, which wakes the thread far more cheaply than a round of its event loop.
bool gLingering = false;
std::condition_variable gQueued;

void RunTurn();

// Under gLock.
void PostWakeUp() {
    if (gWakeUpPosted) return;
    gWakeUpPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { RunTurn(); }, Qt::QueuedConnection);
}

void RunTicket(const std::shared_ptr<TUiTicket>& aTicket) {
    {
        // A caller that gave up before its call started has it skipped.
        std::lock_guard lock(aTicket->Lock);
        if (aTicket->Abandoned) return;
    }
    std::exception_ptr error;
    {
        const std::function<void()> work = std::move(aTicket->Work);
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
    }
    {
        std::lock_guard lock(aTicket->Lock);
        aTicket->Error = std::move(error);
        aTicket->Finished = true;
        aTicket->Ended.store(true, std::memory_order_release);
    }
    // The turn holds the ticket: it outlives a caller that leaves at once. A caller still
    // watching is not asleep, and is not woken.
    aTicket->Done.notify_all();
}

void Abandon(TUiTicket& aTicket) {
    {
        std::lock_guard lock(aTicket.Lock);
        aTicket.Abandoned = true;
    }
    aTicket.Done.notify_all();
}

// Runs the queued calls in their order, in one turn of the event loop; what is left when the
// turn's time is up waits for the next wake-up. Clients that call one after another queue their
// next call soon after their last one was answered: the turn waits that long for one, watching
// and then asleep, before it hands the thread back, instead of being woken through the event loop
// for each. A call's own nested event loop may run a turn of its own meanwhile: the wake-up is
// taken before any call runs, and calls queued while one runs post the next.
void RunTurn() {
    {
        std::lock_guard lock(gLock);
        gWakeUpPosted = false;
    }
    using TClock = std::chrono::steady_clock;
    const auto until = TClock::now() + kTurnTime;
    for (;;) {
        std::shared_ptr<TUiTicket> ticket;
        {
            std::unique_lock lock(gLock);
            if (gPending.empty()) {
                gLingering = true;
                lock.unlock();
                Watch([] { return gPendingCount.load(std::memory_order_acquire) > 0; },
                      [] { return false; });
                lock.lock();
                const bool queued = gQueued.wait_for(lock, kTurnLinger - kWatchTime,
                                                     [] { return !gPending.empty() || gClosed; });
                gLingering = false;
                if (!queued || gPending.empty()) return;
            }
            ticket = std::move(gPending.front());
            gPending.pop_front();
            CountPending();
        }
        RunTicket(ticket);
        if (TClock::now() < until) continue;
        std::lock_guard lock(gLock);
        if (!gPending.empty()) PostWakeUp();
        return;
    }
}

// Under gLock.
void RefuseWhenClosed() {
    if (gClosed)
        throw EUiDispatchRefused(QStringLiteral("The user-interface thread accepts no more calls"));
}

} // namespace

bool UiInvoke(std::function<void()> aWork, std::stop_token aStop) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        {
            std::lock_guard lock(gLock);
            RefuseWhenClosed();
        }
        aWork();
        return true;
    }

    auto ticket = std::make_shared<TUiTicket>();
    ticket->Work = std::move(aWork);
    bool lingering = false;
    {
        std::lock_guard lock(gLock);
        RefuseWhenClosed();
        gPending.push_back(ticket);
        CountPending();
        lingering = gLingering;
        if (!lingering) PostWakeUp();
    }
    // A turn still watching is not asleep, and is not woken.
    if (lingering) gQueued.notify_one();
    Watch([&ticket] { return ticket->Ended.load(std::memory_order_acquire); },
          [&aStop] { return aStop.stop_requested(); });

    bool finished = false;
    std::exception_ptr error;
    {
        // Stopping gives up the wait; a call that has not started yet is then skipped.
        const std::stop_callback giveUp(aStop, [&ticket] { Abandon(*ticket); });
        std::unique_lock lock(ticket->Lock);
        ticket->Done.wait(lock, [&] { return ticket->Finished || ticket->Abandoned; });
        finished = ticket->Finished;
        // Taken, not shared: the exception is the caller's alone, and goes with it.
        error = std::move(ticket->Error);
        if (!finished) ticket->Abandoned = true;
    }
    if (!finished) {
        Forget(ticket);
        return false;
    }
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
        CountPending();
    }
    for (const auto& ticket : pending)
        Abandon(*ticket);
}

void UiDispatchReopen() {
    std::lock_guard lock(gLock);
    gClosed = false;
    gWakeUpPosted = false;
}

} // namespace kvt
