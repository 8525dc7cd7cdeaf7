#include "core/rtl/UiDispatcher.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>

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

// Runs the oldest queued call on the UI thread. One wake-up is posted per ticket; a ticket
// forgotten by its caller leaves a wake-up that finds the next one, or none.
void RunNext() {
    std::shared_ptr<TUiTicket> ticket = TakeNext();
    if (!ticket) return;
    std::function<void()> work;
    {
        std::lock_guard lock(ticket->Lock);
        if (ticket->Abandoned) return;
        work = std::move(ticket->Work);
    }
    std::exception_ptr error;
    try {
        work();
    } catch (...) {
        error = std::current_exception();
    }
    // Notified under the lock: the waiting caller may free the ticket as soon as it sees
    // Finished, so nothing here may touch the ticket after the lock is released.
    std::lock_guard lock(ticket->Lock);
    ticket->Error = error;
    ticket->Finished = true;
    ticket->Done.notify_all();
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
    }
    QMetaObject::invokeMethod(
        app, [] { RunNext(); }, Qt::QueuedConnection);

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
}

} // namespace kvt
