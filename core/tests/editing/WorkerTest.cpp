// The background crossing pass: one worker at a time, a request made meanwhile runs one more
// pass, deleted items leave no crossings behind, and a document that goes mid-pass neither
// crashes nor gets a completion afterwards.

#include "EditingFixture.h"
#include "core/document/items/Layer.h"
#include "core/rtl/UiDispatcher.h"
#include "core/tests/rtl/Deadline.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace kvt;
using namespace kvt::test;

namespace {

// The user-interface thread of these tests: the completion is queued to it and runs while the
// test waits.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "editing-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                : new QCoreApplication(argc, argv);
    return *app;
}

// The threads of this process, the workers among them.
int ThreadCount() {
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Waits (running queued calls) until at most aCount threads are left; false when they are not
// within ten seconds.
bool WaitThreads(int aCount) {
    QElapsedTimer t;
    t.start();
    while (ThreadCount() > aCount && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::yield();
    }
    return ThreadCount() <= aCount;
}

// A pair function for the worker: counts the pairs, may hold each pair at a gate until the
// test opens it, and may fail on one pair after it has found a crossing.
struct TPairProbe {
    std::atomic<int> Pairs{0};
    std::atomic<bool> Slow{false};
    std::mutex Lock;
    std::condition_variable Opened;
    bool Closed = false;
    int32_t FailFirst = 0, FailSecond = 0;

    void operator()(const TVLRCrossShape& a, const TVLRCrossShape& b,
                    std::vector<TIntSecPoint>& aList) {
        ++Pairs;
        {
            std::unique_lock lock(Lock);
            Opened.wait(lock, [&] { return !Closed; });
        }
        if (Slow) std::this_thread::sleep_for(std::chrono::microseconds(200));
        IntersectsWith(a, b, aList);
        if (a.InID == FailFirst && b.InID == FailSecond)
            throw std::runtime_error("a pair that cannot be crossed");
    }
    void Close() {
        std::lock_guard lock(Lock);
        Closed = true;
    }
    void Open() {
        {
            std::lock_guard lock(Lock);
            Closed = false;
        }
        Opened.notify_all();
    }
};

class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        // The first thread a process starts can bring a thread of the runtime's with it (the
        // thread sanitizer's own): one started here first keeps it out of the counts below,
        // whichever test runs first.
        std::thread([] {}).join();
        TAct::ClearState();
        InstallEditingEngine(doc);
        engine = static_cast<TVLREditingEngine*>(doc.EditingEngine());
    }
    void TearDown() override {
        // A worker still at the gate must be able to end.
        probe->Open();
        SetCrossPairForTesting(nullptr);
        TAct::ClearState();
    }

    // Puts the probe in place of the pair crossing for the passes started from now on.
    void UseProbe() {
        SetCrossPairForTesting([p = probe](const TVLRCrossShape& a, const TVLRCrossShape& b,
                                           std::vector<TIntSecPoint>& l) { (*p)(a, b, l); });
    }

    // Runs the queued completions until no pass is active.
    bool WaitIdle() {
        QElapsedTimer t;
        t.start();
        while (engine->ComputActive() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return !engine->ComputActive();
    }

    std::shared_ptr<TPairProbe> probe = std::make_shared<TPairProbe>();
    TTestLabel doc;
    TVLREditingEngine* engine = nullptr;
};

TEST_F(WorkerTest, CrossingsOfVisibleItemsOnly) {
    TVLRBaseItem* a = doc.Make(itLine, {0, 0, 1000, 1000});
    TVLRBaseItem* b = doc.Make(itLine, {0, 1000, 1000, 0});
    TVLRBaseItem* hidden = doc.Make(itLine, {0, 500, 1000, 500});
    TKVLayerOpts o = hidden->Options();
    o.Exclude(lopVisible);
    hidden->SetOptions(o);
    doc.CheckIntersetions();
    ASSERT_TRUE(WaitIdle());
    const auto found = doc.Intersections();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].fPoint.bX, 500);
    EXPECT_EQ(found[0].fID1, a->InID());
    EXPECT_EQ(found[0].fID2, b->InID());

    // On a hidden layer: none.
    TVLRLayer* layer = doc.AddLayer();
    TKVLayerOpts lo = layer->Options();
    lo.Exclude(lopVisible);
    layer->SetOptions(lo);
    b->SetLayer(layer);
    doc.CheckIntersetions();
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(doc.Intersections().empty());
}

TEST_F(WorkerTest, RequestDuringPassRunsOneMoreAndDropsDeletedItems) {
    for (int i = 0; i < 200; ++i)
        doc.Make(itLine, {0, i * 10, 10000, 10000 - i * 10});
    doc.CheckIntersetions();
    // Made while the pass runs: a new crossing and a deleted item.
    TVLRBaseItem* extra = doc.Make(itLine, {0, 5000, 10000, 5005});
    TVLRBaseItem* gone = doc.GetItem(1);
    const int32_t goneID = gone->InID();
    doc.DeleteItem(gone, false);
    doc.CheckIntersetions(); // queued, not a second worker
    ASSERT_TRUE(WaitIdle());
    const auto found = doc.Intersections();
    EXPECT_TRUE(std::none_of(found.begin(), found.end(), [&](const TIntSecPoint& p) {
        return p.fID1 == goneID || p.fID2 == goneID;
    }));
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const TIntSecPoint& p) {
        return p.fID1 == extra->InID() || p.fID2 == extra->InID();
    }));
}

TEST_F(WorkerTest, DeleteRemovesBothSidesOfACrossing) {
    TVLRBaseItem* a = doc.Make(itLine, {0, 0, 1000, 1000});
    TVLRBaseItem* b = doc.Make(itLine, {0, 1000, 1000, 0});
    TVLRBaseItem* c = doc.Make(itLine, {0, 400, 1000, 400});
    (void)a;
    (void)c;
    doc.CheckIntersetions();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(doc.Intersections().size(), 3u);
    doc.DeleteItem(b, false); // b is the second item of (a, b) and the first of (b, c)
    EXPECT_EQ(doc.Intersections().size(), 1u);
}

// The engine of a document that goes mid-pass. It outlives the document, which holds only a
// forwarder to it, so that a completion still reaching it is counted instead of touching the
// freed document.
class TCountingPassEngine : public TVLREditingEngine {
public:
    void PassFinished(D& d, std::vector<TIntSecPoint> aFound) override {
        ++Completions;
        if (!DocumentGone) TVLREditingEngine::PassFinished(d, std::move(aFound));
    }
    int Completions = 0;
    bool DocumentGone = false;
};

class TForwardingEngine : public IVLREditingEngine {
public:
    explicit TForwardingEngine(std::shared_ptr<TCountingPassEngine> aEngine)
        : fEngine(std::move(aEngine)) {}
    void Attach(const TVLREditedParts& aParts) override { fEngine->Attach(aParts); }
    void FillSelPoints(D& d) override { fEngine->FillSelPoints(d); }
    void CheckIntersetions(D& d) override { fEngine->CheckIntersetions(d); }
    void TerminarThread(D& d) override { fEngine->TerminarThread(d); }
    void CalcDimValues(D& d) override { fEngine->CalcDimValues(d); }

private:
    std::shared_ptr<TCountingPassEngine> fEngine;
};

// The document goes while its worker pairs the shapes, and once the worker has paired them
// all and waits for the user-interface thread: the worker ends with the document and no
// completion runs afterwards.
TEST_F(WorkerTest, DocumentDestroyedMidPass) {
    struct TCase {
        const char* Name;
        int Lines;
        bool Slow; // each pair takes a while: the document goes among the pairs
    };
    const TCase cases[] = {{"among the pairs", 300, true}, {"completion waiting", 3, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        probe = std::make_shared<TPairProbe>();
        probe->Slow = c.Slow;
        UseProbe();
        const int pairs = c.Lines * (c.Lines - 1) / 2;
        const int threads = ThreadCount();
        auto passes = std::make_shared<TCountingPassEngine>();
        auto other = std::make_unique<TTestLabel>();
        other->SetEditingEngine(std::make_unique<TForwardingEngine>(passes));
        for (int i = 0; i < c.Lines; ++i)
            other->Make(itLine, {0, i * 10, 10000, 10000 - i * 10});
        other->CheckIntersetions();
        ASSERT_TRUE(passes->ComputActive());
        // The worker has started pairing (or paired everything).
        const int wanted = c.Slow ? 1 : pairs;
        QElapsedTimer t;
        t.start();
        while (probe->Pairs < wanted && t.elapsed() < 10000)
            std::this_thread::yield();
        ASSERT_GE(probe->Pairs, wanted);
        EXPECT_EQ(ThreadCount(), threads + 1);

        other.reset();
        passes->DocumentGone = true;
        const int pairedBeforeTheEnd = probe->Pairs;
        EXPECT_TRUE(WaitThreads(threads)) << "the worker outlived its document";
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(passes->Completions, 0);
        EXPECT_FALSE(passes->ComputActive());
        if (c.Slow) {
            EXPECT_LT(pairedBeforeTheEnd, pairs);
            EXPECT_LE(probe->Pairs, pairedBeforeTheEnd + 1); // the pair under way at the stop
        }
    }
}

// A pair that fails, even after it found a crossing, loses only its own crossings.
TEST_F(WorkerTest, FailingPairLeavesTheOthersCrossings) {
    TVLRBaseItem* a = doc.Make(itLine, {0, 0, 1000, 1000});
    TVLRBaseItem* b = doc.Make(itLine, {0, 1000, 1000, 0});
    TVLRBaseItem* c = doc.Make(itLine, {0, 400, 1000, 400});
    probe->FailFirst = a->InID();
    probe->FailSecond = b->InID();
    UseProbe();
    doc.CheckIntersetions();
    ASSERT_TRUE(WaitIdle());
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const TIntSecPoint& p : doc.Intersections())
        pairs.emplace_back(p.fID1, p.fID2);
    EXPECT_EQ(pairs, (std::vector<std::pair<int32_t, int32_t>>{{a->InID(), c->InID()},
                                                               {b->InID(), c->InID()}}));
}

// Requests made while the worker is held at its first pair start no second worker; one more
// pass runs after the first ends.
TEST_F(WorkerTest, RequestDuringPassStartsNoSecondWorker) {
    doc.Make(itLine, {0, 0, 1000, 1000});
    doc.Make(itLine, {0, 1000, 1000, 0});
    probe->Close();
    UseProbe();
    const int threads = ThreadCount();
    doc.CheckIntersetions();
    QElapsedTimer t;
    t.start();
    while (probe->Pairs < 1 && t.elapsed() < 10000)
        std::this_thread::yield();
    ASSERT_EQ(probe->Pairs, 1);
    EXPECT_EQ(ThreadCount(), threads + 1);
    doc.CheckIntersetions();
    doc.CheckIntersetions();
    EXPECT_EQ(ThreadCount(), threads + 1);
    EXPECT_EQ(probe->Pairs, 1);

    probe->Open();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(probe->Pairs, 2); // the first pass and the one more
    EXPECT_EQ(doc.Intersections().size(), 1u);
    EXPECT_TRUE(WaitThreads(threads));
}

TEST(CrossingPairsTest, FewerThanTwoShapesGiveNothing) {
    EXPECT_TRUE(ComputeCrossings({}).empty());
    EXPECT_TRUE(ComputeCrossings({CircleShape(1, 0, 0, 100)}).empty());
    const auto two = ComputeCrossings({CircleShape(1, 0, 0, 100), CircleShape(2, 150, 0, 100)});
    EXPECT_EQ(two.size(), 2u);
}

// Not a check of its own: scripts/test runs it under ThreadSanitizer and requires the detector
// to report it, so the race suppressions for Qt's queued calls cannot hide a race inside the
// work a queued call runs (a worker's completion).
TEST(UiDispatchRaceProbe, DISABLED_RaceInsideQueuedWorkIsReported) {
    App();
    int value = 0;
    std::atomic<bool> done{false};
    std::thread other([&] { value = 1; });
    std::thread caller([&] {
        UiInvoke([&] { value = 2; });
        done = true;
    });
    const bool returned = WaitUntil([&] { return done.load(); },
                                    "the call from another thread to return from the UI thread");
    caller.join(); // a call that never returned fails above, and ends the run here
    ASSERT_TRUE(returned);
    other.join();
    EXPECT_NE(value, 0);
}

} // namespace
