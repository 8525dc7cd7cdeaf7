// The background crossing pass: one worker at a time, a request made meanwhile runs one more
// pass, deleted items leave no crossings behind, and a document that goes mid-pass neither
// crashes nor gets a completion afterwards.

#include "EditingFixture.h"
#include "core/document/Layer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        TAct::ClearState();
        InstallEditingEngine(doc);
        engine = static_cast<TVLREditingEngine*>(doc.EditingEngine());
    }
    void TearDown() override { TAct::ClearState(); }

    // Runs the queued completions until no pass is active.
    bool WaitIdle() {
        QElapsedTimer t;
        t.start();
        while (engine->ComputActive() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return !engine->ComputActive();
    }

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

TEST_F(WorkerTest, DocumentDestroyedMidPass) {
    for (int run = 0; run < 5; ++run) {
        auto other = std::make_unique<TTestLabel>();
        InstallEditingEngine(*other);
        for (int i = 0; i < 300; ++i)
            other->Make(itLine, {0, i * 10, 10000, 10000 - i * 10});
        other->CheckIntersetions();
        other.reset(); // the destructor stops the worker before it frees anything
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    SUCCEED();
}

TEST(CrossingPairsTest, FewerThanTwoShapesGiveNothing) {
    EXPECT_TRUE(ComputeCrossings({}).empty());
    EXPECT_TRUE(ComputeCrossings({CircleShape(1, 0, 0, 100)}).empty());
    const auto two = ComputeCrossings({CircleShape(1, 0, 0, 100), CircleShape(2, 150, 0, 100)});
    EXPECT_EQ(two.size(), 2u);
}

} // namespace
