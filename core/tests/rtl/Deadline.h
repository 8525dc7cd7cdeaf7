#pragma once

// Waiting with a deadline of its own: a test that waits for a window, a document, a job or a
// server fails when what it waits for does not come, with a message naming it, instead of
// waiting for ever.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace kvt::test {

// How long a test waits before it fails: long beyond what a sanitized build on a loaded
// machine takes, short beside the run's own time limit.
inline constexpr int kDeadlineMs = 60000;

// A deadline over code that runs event loops of its own (a dialog's, a page's, a nested
// script): when it passes while the object lives, the test fails with a message naming aWhat,
// aGiveUp runs (closing what was left open), and every event loop of the thread is told to end,
// so that the code returns rather than wait for ever; loops started after that end at once.
// Once the object goes the thread's event loops run as before.
class TDeadline {
public:
    explicit TDeadline(std::string aWhat, int aMs = kDeadlineMs, std::function<void()> aGiveUp = {})
        : fState(std::make_shared<TState>()) {
        fState->What = std::move(aWhat);
        fState->GiveUp = std::move(aGiveUp);
        fTimer.setSingleShot(true);
        QObject::connect(&fTimer, &QTimer::timeout, [state = fState, aMs] {
            state->Passed = true;
            ADD_FAILURE() << "waited " << aMs << " ms in vain for " << state->What;
            if (state->GiveUp) state->GiveUp();
            QCoreApplication::exit(1);
        });
        fTimer.start(aMs);
    }
    TDeadline(const TDeadline&) = delete;
    TDeadline& operator=(const TDeadline&) = delete;
    ~TDeadline() {
        fTimer.stop();
        // The application's own loop clears the order to end every loop when it returns.
        if (fState->Passed && QCoreApplication::instance() != nullptr) {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
    }
    // Whether the deadline passed.
    bool Passed() const { return fState->Passed; }

private:
    struct TState {
        std::string What;
        std::function<void()> GiveUp;
        bool Passed = false;
    };
    std::shared_ptr<TState> fState;
    QTimer fTimer;
};

// Runs this thread's events until aDone holds and answers true; when aMs pass first, the
// test fails with a message naming aWhat and the answer is false, even where an event handled
// meanwhile runs an event loop of its own (a dialog opened by a posted call): the deadline
// ends it as TDeadline does, aGiveUp run first. Between two looks it waits for events (a few
// milliseconds at most), never for a fixed time.
inline bool WaitUntil(const std::function<bool()>& aDone, const std::string& aWhat,
                      int aMs = kDeadlineMs, std::function<void()> aGiveUp = {}) {
    const TDeadline deadline(aWhat, aMs, std::move(aGiveUp));
    while (!aDone()) {
        if (deadline.Passed()) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace kvt::test
