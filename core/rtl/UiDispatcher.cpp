#include "core/rtl/UiDispatcher.h"

#include <QCoreApplication>
#include <QThread>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <set>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* aAddr);
extern "C" void __tsan_release(void* aAddr);
#endif

namespace kvt {

namespace {

// Qt's event queue synchronises through primitives a race detector does not see; these mark
// the hand-off of a ticket through it, so everything written before the call is queued is
// seen as ordered before the queued call runs.
void HandOver([[maybe_unused]] void* aTicket) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(aTicket);
#endif
}

void TakeOver([[maybe_unused]] void* aTicket) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(aTicket);
#endif
}

// One queued call. Shared by the waiting caller and the queued functor, so that either may
// go first without the other touching freed memory.
struct TUiTicket {
    std::mutex Lock;
    std::condition_variable_any Done;
    std::function<void()> Work;
    std::exception_ptr Error;
    bool Finished = false;
    bool Abandoned = false;
};

std::mutex gLock;
bool gClosed = false;
std::set<std::shared_ptr<TUiTicket>> gPending;

void Forget(const std::shared_ptr<TUiTicket>& aTicket) {
    std::lock_guard lock(gLock);
    gPending.erase(aTicket);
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
    {
        // Handed over under the lock that the queued call takes before it runs the work.
        std::lock_guard lock(ticket->Lock);
        ticket->Work = std::move(aWork);
    }
    {
        std::lock_guard lock(gLock);
        gPending.insert(ticket);
    }
    HandOver(ticket.get());
    QMetaObject::invokeMethod(
        app,
        [ticket] {
            TakeOver(ticket.get());
            {
                std::lock_guard lock(ticket->Lock);
                if (ticket->Abandoned) return;
            }
            std::exception_ptr error;
            try {
                ticket->Work();
            } catch (...) {
                error = std::current_exception();
            }
            {
                std::lock_guard lock(ticket->Lock);
                ticket->Error = error;
                ticket->Finished = true;
            }
            ticket->Done.notify_all();
        },
        Qt::QueuedConnection);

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
    std::set<std::shared_ptr<TUiTicket>> pending;
    {
        std::lock_guard lock(gLock);
        gClosed = true;
        pending.swap(gPending);
    }
    for (const auto& ticket : pending) {
        {
            std::lock_guard lock(ticket->Lock);
            ticket->Abandoned = true;
        }
        ticket->Done.notify_all();
    }
}

void UiDispatchReopen() {
    std::lock_guard lock(gLock);
    gClosed = false;
}

} // namespace kvt
