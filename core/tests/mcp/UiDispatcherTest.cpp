// The one hand-over onto the user-interface thread, under a real event loop.

#include "core/rtl/UiDispatcher.h"

#include "McpTestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace kvt::test {
namespace {

struct TReopenGuard {
    ~TReopenGuard() { UiDispatchReopen(); }
};

TEST(UiDispatcher, RunsOnTheUiThreadAndCarriesExceptionsBack) {
    EnsureApp();
    QThread* ui = QCoreApplication::instance()->thread();
    QThread* ranOn = nullptr;
    EXPECT_TRUE(UiInvoke([&] { ranOn = QThread::currentThread(); })); // already there: direct
    EXPECT_EQ(ranOn, ui);
    ranOn = nullptr;
    QString caught;
    RunClient([&] {
        EXPECT_TRUE(UiInvoke([&] { ranOn = QThread::currentThread(); }));
        try {
            UiInvoke([] { throw EReadError(QStringLiteral("bad")); });
        } catch (const EReadError& e) {
            caught = e.Message();
        }
    });
    EXPECT_EQ(ranOn, ui);
    EXPECT_EQ(caught, QStringLiteral("bad"));
}

TEST(UiDispatcher, StopReleasesTheCallerAndSkipsTheWork) {
    EnsureApp();
    std::stop_source stop;
    std::atomic<bool> ran{false};
    bool finished = true;
    std::thread caller([&] { finished = UiInvoke([&] { ran = true; }, stop.get_token()); });
    QThread::msleep(50); // no event loop runs here meanwhile
    stop.request_stop();
    caller.join();
    EXPECT_FALSE(finished);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST(UiDispatcher, ShutdownRefusesAndReleases) {
    EnsureApp();
    TReopenGuard guard;
    bool finished = true;
    std::thread caller([&] { finished = UiInvoke([] {}); });
    QThread::msleep(50);
    UiDispatchShutdown();
    caller.join();
    EXPECT_FALSE(finished);
    EXPECT_THROW(UiInvoke([] {}), EUiDispatchRefused);
    QCoreApplication::processEvents();
}

// Counts the wake-ups the dispatcher posts to the application object.
class TWakeUpCounter : public QObject {
public:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aWatched == QCoreApplication::instance() && aEvent->type() == QEvent::MetaCall) ++Count;
        return false;
    }
    int Count = 0;
};

// Calls queued while the UI thread is busy run in one turn of its event loop: one wake-up
// serves them all, not one each.
TEST(UiDispatcher, QueuedCallsRunInOneTurn) {
    EnsureApp();
    QCoreApplication::processEvents();
    TWakeUpCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    constexpr int kCallers = 8;
    std::atomic<int> ran{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i)
        callers.emplace_back([&] { EXPECT_TRUE(UiInvoke([&] { ++ran; })); });
    QThread::msleep(500); // busy: every caller has queued its call meanwhile
    for (int i = 0; i < 500 && ran < kCallers; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    for (std::thread& t : callers)
        t.join();
    QCoreApplication::instance()->removeEventFilter(&counter);
    EXPECT_EQ(ran, kCallers);
    EXPECT_LE(counter.Count, 2) << "one wake-up per call";
}

} // namespace
} // namespace kvt::test
