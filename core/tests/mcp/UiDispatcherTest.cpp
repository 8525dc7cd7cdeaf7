// The one hand-over onto the user-interface thread, under a real event loop.

#include "core/rtl/UiDispatcher.h"

#include "McpTestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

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

} // namespace
} // namespace kvt::test
