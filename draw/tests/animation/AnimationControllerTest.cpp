// The symbol animation controller on a real interactive document, stepped through Update and
// through timer ticks of a fake clock.

#include "draw/animation/AnimationController.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "core/symbols/SymbolDefinition.h"
#include "core/tests/document/TestLabel.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"
#include "draw/items/Symbol.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

constexpr int64_t KSecond = 1000000000;

struct TAnim {
    TAnim() : Doc(std::make_unique<TVLRShared>()) {
        Doc->SetEditorMode(emInteractive);
        std::unique_ptr<TVLRLibSymbol> def =
            TVLRLibSymbol::AddSymbol(QStringLiteral("Dot"), QString(), QString(), unMM, 0, 0);
        def->Circle(0, 0, 1);
        Doc->AddSymbol(std::move(def), true);
        C.SetClock([this] { return Now; });
    }
    TVLRSymbol* Symbol(float x = 0, float y = 0) {
        return dynamic_cast<TVLRSymbol*>(TVLRFactory::AddSymbol(*Doc, x, y));
    }
    // A line in millimetres.
    TVLRBaseItem* Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        return TVLRFactory::AddBaseLine(*Doc, x1 * 1000, y1 * 1000, x2 * 1000, y2 * 1000);
    }
    TVLRBaseItem* Polyline(std::initializer_list<int64_t> aMM) {
        std::vector<int64_t> base;
        for (int64_t v : aMM)
            base.push_back(v * 1000);
        return TVLRFactory::AddBasePolyLine(*Doc, base);
    }
    int32_t OnLine(TVLRSymbol* s, double aSeconds, int32_t aRepeat) {
        return C.AddSymbolOnItem(s, Line(0, 0, 30, 0), aSeconds, aRepeat);
    }
    // Advances the fake clock and lets the timer tick once.
    void Tick(double aSeconds) {
        Now += static_cast<int64_t>(aSeconds * KSecond);
        C.TimerTick();
    }

    std::unique_ptr<TVLRShared> Doc;
    TAnimationController C;
    int64_t Now = KSecond;
};

TEST(AnimationController, PathFromItems) {
    TAnim a;
    const auto path = [](const TVLRBaseItem* aItem, TPathType& aType) {
        std::vector<TPathSegment> s;
        const bool ok = TAnimationController::PathFromItem(aItem, aType, s);
        QStringList out;
        for (const TPathSegment& g : s)
            out << QStringLiteral("%1,%2-%3,%4 r%5/%6")
                       .arg(g.StartPoint.X)
                       .arg(g.StartPoint.Y)
                       .arg(g.EndPoint.X)
                       .arg(g.EndPoint.Y)
                       .arg(g.Radius)
                       .arg(g.RadiusY);
        EXPECT_EQ(ok, !s.empty());
        return out.join(u' ');
    };
    const std::vector<int64_t> bez4 = {0, 0, 10000, 0, 20000, 10000, 30000, 0};
    const std::vector<int64_t> bez5 = {0, 0, 10000, 0, 20000, 10000, 30000, 0, 40000, 0};
    const std::vector<int64_t> bez7 = {0, 0,     10000, 0,     20000, 10000, 30000,
                                       0, 40000, 0,     50000, 5000,  60000, 0};
    const struct {
        const char* Name;
        TVLRBaseItem* Item;
        TPathType Type;
        const char* Segments;
    } cases[] = {
        {"line", a.Line(1, 2, 3, 4), ptLine, "1,2-3,4 r0/0"},
        {"arrow line", TVLRFactory::AddBaseArrowLine(*a.Doc, 0, 0, 5000, 0), ptLine,
         "0,0-5,0 r0/0"},
        {"polyline", a.Polyline({0, 0, 10, 0, 10, 5}), ptPolyline, "0,0-10,0 r0/0 10,0-10,5 r0/0"},
        {"polygon",
         TVLRFactory::AddBasePolygon(*a.Doc, std::vector<int64_t>{0, 0, 10000, 0, 0, 5000}),
         ptPolyline, "0,0-10,0 r0/0 10,0-0,5 r0/0 0,5-0,0 r0/0"},
        {"rectangle", TVLRFactory::AddBaseRectangle(*a.Doc, 10000, 10000, 40000, 20000), ptPolyline,
         "10,10-50,10 r0/0 50,10-50,30 r0/0 50,30-10,30 r0/0 10,30-10,10 r0/0"},
        {"circle", TVLRFactory::AddBaseCircle(*a.Doc, 20000, 20000, 5000), ptCircle,
         "20,20-0,0 r5/5"},
        {"ellipse", TVLRFactory::AddBaseEllipse(*a.Doc, 20000, 20000, 6000, 3000), ptEllipse,
         "20,20-0,0 r6/3"},
        {"bezier of 4", TVLRFactory::AddBaseBezier(*a.Doc, bez4), ptBezier, "0,0-30,0 r0/0"},
        {"bezier of 7", TVLRFactory::AddBaseBezier(*a.Doc, bez7), ptBezier,
         "0,0-30,0 r0/0 30,0-60,0 r0/0"},
        {"bezier of 5", TVLRFactory::AddBaseBezier(*a.Doc, bez5), ptLine, ""},
        {"arc", TVLRFactory::AddBaseArc(*a.Doc, 0, 0, 5000, 0.0f, 90.0f), ptLine, ""},
        {"point", TVLRFactory::AddBasePoint(*a.Doc, 0, 0), ptLine, ""},
        {"nothing", nullptr, ptLine, ""},
    };
    for (const auto& c : cases) {
        TPathType type = ptArc;
        EXPECT_EQ(path(c.Item, type), QString::fromLatin1(c.Segments)) << c.Name;
        EXPECT_EQ(type, c.Type) << c.Name;
    }
    EXPECT_THROW(a.C.AddSymbolOnItem(a.Symbol(), cases[10].Item, 1, 1), EInvalidOperation);
    EXPECT_EQ(a.C.SymbolCount(), 0);
}

// Runs aCall; the class and text of what it raised.
template <class E, class Call> QString Raised(Call aCall) {
    try {
        aCall();
    } catch (const E& e) {
        return e.Message();
    } catch (const Exception& e) {
        return QStringLiteral("wrong class: ") + e.Message();
    }
    return QStringLiteral("nothing raised");
}

TEST(AnimationController, FailuresRaiseAndChangeNothing) {
    TAnim a;
    TVLRSymbol* s = a.Symbol();
    const int32_t id = a.OnLine(s, 1, 1);
    const std::vector<TPathSegment> one(1);
    using O = EArgumentOutOfRangeException;
    using I = EInvalidOperation;
    const struct {
        QString Got;
        const char* Text;
    } cases[] = {
        {Raised<EArgumentNilException>([&] { a.C.AddSymbol(nullptr, ptLine, one, 1, false); }),
         "Symbol"},
        {Raised<EArgumentException>([&] { a.C.AddSymbol(s, ptLine, {}, 1, false); }),
         "Path has no segments"},
        {Raised<O>([&] { a.C.AddSymbol(s, ptLine, one, 0, false); }),
         "TotalTime must be greater than zero"},
        {Raised<O>([&] { a.C.AddSymbolRepeated(s, ptLine, one, 1, -1); }),
         "RepeatCount must be zero or greater"},
        {Raised<I>([&] { a.C.AddSymbolOnItem(s, s, 1, 1); }),
         "The item cannot be used as an animation path. Supported shapes: line, arrow line, "
         "polyline, polygon, rectangle, circle, ellipse and bezier."},
        {Raised<EArgumentNilException>(
             [&] { a.C.AnimateItemByID(nullptr, QString(), QString(), 1, true, 0); }),
         "Owner document is required"},
        {Raised<I>([&] { a.C.AnimateItemByID(a.Doc.get(), "nope", "x", 1, true, 0); }),
         "Symbol \"nope\" not found in the document"},
        {Raised<I>([&] { a.C.AnimateItemByID(a.Doc.get(), s->ID(), "nope", 1, true, 0); }),
         "Path item \"nope\" not found in the document"},
        {Raised<O>([&] { a.C.ConfigureSymbol(99, true, 0, -1, false); }),
         "StartDelay must be zero or greater"},
        {Raised<O>([&] { a.C.WaitSymbol(99, -0.5); }), "SimulatedSeconds must be zero or greater"},
        {Raised<O>([&] { a.C.SetSymbolTiming(id, 1, 0); }), "TimeScale must be greater than zero"},
        {Raised<O>([&] { a.C.SetGlobalTimeScale(0); }), "Scale must be greater than zero"},
        {Raised<O>([&] { a.C.SetSimulationScale(0, 1); }),
         "SimulatedSeconds must be greater than zero"},
        {Raised<O>([&] { a.C.SetSimulationScale(1, -1); }),
         "RealSeconds must be greater than zero"},
        {Raised<O>([&] { a.C.SetMaximumDeltaTime(0); }),
         "MaximumDeltaTime must be greater than zero"},
        {Raised<O>([&] { a.C.Update(-0.1); }), "DeltaTime must be zero or greater"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Got, QString::fromUtf8(c.Text));
    EXPECT_EQ(a.C.SymbolCount(), 1);
    EXPECT_EQ(a.C.GlobalTimeScale(), 1.0);
    EXPECT_EQ(a.C.MaximumDeltaTime(), 0.25);
    EXPECT_EQ(a.C.Symbol(id)->LocalTimeScale, 1.0);

    // Only interactive documents animate.
    a.Doc->SetEditorMode(emDrawing);
    const QString interactive =
        QStringLiteral("Symbol animation requires EditorMode = emInteractive");
    EXPECT_EQ(Raised<I>([&] { a.C.AddSymbol(s, ptLine, one, 1, false); }), interactive);
    EXPECT_EQ(Raised<I>([&] { a.C.StartSymbol(id); }), interactive);
    EXPECT_EQ(Raised<I>([&] { a.C.StartAll(); }), interactive);
    EXPECT_EQ(Raised<I>([&] { a.C.StartTimer(); }), interactive);
    EXPECT_FALSE(a.C.Running());
    EXPECT_FALSE(a.C.TimerActive());
    EXPECT_EQ(a.C.GetSymbolState(id), msStopped);

    // Unknown IDs do nothing; queries give their neutral values.
    a.C.StopSymbol(42);
    a.C.SeekSymbol(42, 0.5);
    EXPECT_FALSE(a.C.IsSymbolActive(42));
    EXPECT_EQ(a.C.GetSymbolProgress(42), 0.0);
    EXPECT_EQ(a.C.GetSymbolPathProgress(42), 0.0);
    EXPECT_EQ(a.C.GetSymbolEasing(42), peLinear);
    EXPECT_EQ(a.C.GetSymbolState(42), msMissing);
}

TEST(AnimationController, IdsRepeatsAndCompletion) {
    TAnim a;
    TVLRSymbol* s = a.Symbol();
    EXPECT_EQ(a.OnLine(s, 1, 1), 0);
    EXPECT_EQ(a.OnLine(s, 1, 1), 1);
    a.C.RemoveSymbol(0);
    EXPECT_EQ(a.OnLine(s, 1, 1), 0);
    const std::vector<TPathSegment> one(1);
    const int32_t looped = a.C.AddSymbol(s, ptLine, one, 1, true);
    EXPECT_EQ(a.C.Symbol(looped)->RepeatCount, 0);
    const int32_t endless = a.C.AddSymbolRepeated(s, ptLine, one, 1, 0);
    EXPECT_TRUE(a.C.Symbol(endless)->Loop);

    int completed = 0;
    std::vector<int32_t> cycles;
    const int32_t three = a.C.AddSymbolOnItem(s, a.Line(0, 0, 30, 0), 0.5, 3, [&] { ++completed; });
    a.C.SetSymbolEvents(
        three, [&](int32_t, int32_t n) { cycles.push_back(n); }, nullptr);
    a.C.StartSymbol(three);
    EXPECT_TRUE(a.C.Running());
    for (int i = 0; i < 10; ++i)
        a.C.Update(0.2);
    EXPECT_EQ(cycles, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(a.C.GetSymbolState(three), msCompleted);
    EXPECT_FALSE(a.C.Running());
    EXPECT_FLOAT_EQ(s->GetPointX(1), 30.0f);

    // A completed symbol starts again from the beginning, with its start delay.
    a.C.ConfigureSymbol(three, false, 0, 0.5, false);
    a.C.StartSymbol(three);
    EXPECT_EQ(a.C.GetSymbolState(three), msScheduled);
    EXPECT_EQ(a.C.GetSymbolProgress(three), 0.0);
    a.C.Update(0.75);
    EXPECT_NEAR(a.C.GetSymbolProgress(three), 0.5, 1e-9);
    // A paused one goes on where it stopped; a stopped one was rewound.
    a.C.PauseSymbol(three);
    EXPECT_EQ(a.C.GetSymbolState(three), msPaused);
    a.C.Update(1);
    a.C.StartSymbol(three);
    EXPECT_EQ(a.C.GetSymbolState(three), msMoving);
    a.C.Update(0.05);
    EXPECT_NEAR(a.C.GetSymbolProgress(three), 0.6, 1e-9);
    a.C.ResetSymbol(three);
    EXPECT_EQ(a.C.GetSymbolState(three), msStopped);
    EXPECT_EQ(a.C.GetSymbolProgress(three), 0.0);
    EXPECT_EQ(a.C.Symbol(three)->RemainingDelay, 0.5);
}

TEST(AnimationController, OneSecondOnAShortPathRunsWholeCycles) {
    // Through Update and through one late tick of the timer.
    for (bool ticks : {false, true}) {
        SCOPED_TRACE(ticks ? "tick" : "update");
        TAnim a;
        TVLRSymbol* s = a.Symbol();
        const int32_t id = a.OnLine(s, 0.3, 0);
        std::vector<QString> calls;
        a.C.SetSymbolEvents(
            id,
            [&](int32_t i, int32_t n) {
                calls.push_back(QStringLiteral("cycle %1 %2").arg(i).arg(n));
            },
            [&](int32_t i, int32_t w, bool r) {
                calls.push_back(QStringLiteral("waypoint %1 %2 %3").arg(i).arg(w).arg(r ? 1 : 0));
            });
        a.C.StartSymbol(id);
        if (ticks) {
            a.C.SetMaximumDeltaTime(5);
            a.C.StartTimer();
            EXPECT_TRUE(a.C.TimerActive());
            a.Tick(1.0);
        } else {
            a.C.Update(1.0);
        }
        EXPECT_EQ(calls, (std::vector<QString>{"waypoint 0 1 0", "cycle 0 1", "waypoint 0 1 0",
                                               "cycle 0 2", "waypoint 0 1 0", "cycle 0 3"}));
        EXPECT_NEAR(a.C.GetSymbolProgress(id), 0.1 / 0.3, 1e-9);
        EXPECT_NEAR(s->GetPointX(1), 10.0, 1e-4);
        EXPECT_EQ(a.C.GetSymbolState(id), msMoving);
        // Update(0) places the symbol again without ending a cycle.
        s->SetPoint(1, TKVTPto{0, 0});
        calls.clear();
        a.C.Update(0);
        EXPECT_NEAR(s->GetPointX(1), 10.0, 1e-4);
        EXPECT_TRUE(calls.empty());
    }
}

TEST(AnimationController, PingPongEndsAtTheStartWithDescendingWaypoints) {
    TAnim a;
    TVLRSymbol* s = a.Symbol();
    const int32_t id = a.C.AddSymbolOnItem(s, a.Polyline({0, 0, 10, 0, 20, 0, 30, 0}), 1, 2);
    a.C.ConfigureSymbol(id, true, 0, 0, true);
    std::vector<QString> calls;
    int completed = 0;
    a.C.SetSymbolEvents(
        id, [&](int32_t, int32_t n) { calls.push_back(QStringLiteral("cycle %1").arg(n)); },
        [&](int32_t, int32_t w, bool r) {
            calls.push_back(QStringLiteral("%1%2").arg(r ? "back " : "").arg(w));
        });
    a.C.StartSymbol(id);
    a.C.Update(0.5);
    EXPECT_NEAR(s->GetAngleDeg(), 0.0, 1e-3);
    a.C.Update(1.0); // the turn happens inside the step
    EXPECT_NEAR(s->GetPointX(1), 15.0, 1e-4);
    // Heading 0 plus 180 in reverse play.
    EXPECT_NEAR(s->GetAngleDeg(), 180.0, 1e-3);
    a.C.Update(2.0);
    EXPECT_EQ(calls, (std::vector<QString>{"1", "2", "3", "cycle 1", "back 2", "back 1", "back 0",
                                           "cycle 2"}));
    EXPECT_EQ(a.C.GetSymbolState(id), msCompleted);
    EXPECT_NEAR(s->GetPointX(1), 0.0, 1e-4);
    (void)completed;
}

TEST(AnimationController, DelaysWaitsAndRotation) {
    TAnim a;
    TVLRSymbol* s = a.Symbol();
    // A start delay of 2 s at global scale 2 ends after 1 real second; the rest moves.
    const int32_t id = a.C.AddSymbolOnItem(s, a.Line(0, 0, 40, 0), 4, 1);
    a.C.SetGlobalTimeScale(2);
    a.C.ConfigureSymbol(id, true, 0, 2, false);
    a.C.StartSymbol(id);
    EXPECT_EQ(a.C.GetSymbolState(id), msScheduled);
    a.C.Update(0.9);
    EXPECT_EQ(a.C.GetSymbolState(id), msScheduled);
    a.C.Update(0.6);
    EXPECT_EQ(a.C.GetSymbolState(id), msMoving);
    EXPECT_NEAR(a.C.GetSymbolProgress(id), 0.25, 1e-9);
    // An imposed wait, in simulated seconds.
    a.C.WaitSymbol(id, 1);
    EXPECT_EQ(a.C.GetSymbolState(id), msWaiting);
    a.C.Update(0.25);
    EXPECT_EQ(a.C.GetSymbolState(id), msWaiting);
    a.C.Update(0.5);
    EXPECT_NEAR(a.C.GetSymbolProgress(id), 0.25 + 0.5 / 4, 1e-9);

    // Heading -90 degrees turns the symbol to 270; the offset adds.
    TVLRSymbol* up = a.Symbol();
    const int32_t u = a.C.AddSymbolOnItem(up, a.Line(0, 30, 0, 0), 1, 1);
    a.C.SeekSymbol(u, 0.5);
    EXPECT_NEAR(up->GetAngleDeg(), 270.0, 1e-3);
    EXPECT_NEAR(up->GetPointY(1), 15.0, 1e-4);
    a.C.ConfigureSymbol(u, true, 100, 0, false);
    a.C.SeekSymbol(u, 0.5);
    EXPECT_NEAR(up->GetAngleDeg(), 10.0, 1e-3);
    EXPECT_FALSE(a.C.IsSymbolActive(u));
    EXPECT_THROW(a.C.SeekSymbol(u, 1.5), Exception);
}

TEST(AnimationController, CallbacksMayRemoveTheirOwnRecord) {
    TAnim a;
    TVLRSymbol* s = a.Symbol();
    const int32_t id = a.OnLine(s, 0.1, 0);
    const int32_t other = a.OnLine(a.Symbol(), 10, 0);
    std::vector<int32_t> seen;
    a.C.SetSymbolEvents(
        id,
        [&](int32_t i, int32_t n) {
            seen.push_back(n);
            a.C.RemoveSymbol(i);
            a.C.StopSymbol(i);
        },
        nullptr);
    a.C.StartAll();
    a.C.Update(0.35);
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(a.C.Symbol(id), nullptr);
    EXPECT_EQ(a.C.SymbolCount(), 1);
    EXPECT_TRUE(a.C.Running());
    a.C.RemoveSymbol(other);
    EXPECT_FALSE(a.C.Running());
    a.C.Update(1);
}

TEST(AnimationController, GoneItemsAndDocuments) {
    TAnim a;
    TVLRSymbol* s1 = a.Symbol();
    TVLRSymbol* s2 = a.Symbol();
    const int32_t first = a.OnLine(s1, 2, 0);
    const int32_t second = a.OnLine(s2, 2, 0);
    a.C.StartAll();
    a.C.Update(0.5);
    a.Doc->DeleteItem(s1, true);
    a.C.Update(0.5);
    EXPECT_EQ(a.C.GetSymbolState(first), msMissing);
    EXPECT_FALSE(a.C.IsSymbolActive(first));
    EXPECT_EQ(a.C.GetSymbolState(second), msMoving);
    EXPECT_NEAR(s2->GetPointX(1), 15.0, 1e-4);

    // A destroyed document: its records turn missing at once, and they block no start.
    auto other = std::make_unique<TVLRShared>();
    other->SetEditorMode(emInteractive);
    std::unique_ptr<TVLRLibSymbol> def =
        TVLRLibSymbol::AddSymbol(QStringLiteral("Sq"), QString(), QString(), unMM, 0, 0);
    def->Rectangle(-1, -1, 1, 1, 0);
    other->AddSymbol(std::move(def), true);
    auto* far = dynamic_cast<TVLRSymbol*>(TVLRFactory::AddSymbol(*other, 0, 0));
    const int32_t gone =
        a.C.AddSymbolOnItem(far, TVLRFactory::AddBaseLine(*other, 0, 0, 10000, 0), 1, 0);
    a.C.StartSymbol(gone);
    other.reset();
    EXPECT_EQ(a.C.GetSymbolState(gone), msMissing);
    EXPECT_EQ(a.C.Symbol(gone)->Symbol, nullptr);
    EXPECT_TRUE(a.C.Symbol(gone)->SymbolOwner.isNull());
    EXPECT_NO_THROW(a.C.StartAll());
    EXPECT_NO_THROW(a.C.StartTimer());
    a.C.Update(0.5);
    EXPECT_NEAR(s2->GetPointX(1), 22.5, 1e-4);
    EXPECT_EQ(a.C.GetSymbolState(gone), msMissing);
}

TEST(AnimationController, MovesLeaveNoUndoAndOnePaintPerStep) {
    TAnim a;
    TVLRSymbol* s1 = a.Symbol();
    TVLRSymbol* s2 = a.Symbol();
    a.C.AddSymbolOnItem(s1, a.Line(0, 0, 30, 0), 2, 0);
    a.C.AddSymbolOnItem(s2, a.Polyline({0, 0, 10, 10, 20, 0}), 3, 0);
    a.Doc->SetModified(false);
    const int32_t undo = a.Doc->UndoCount();
    TRecordingObserver editor(duEditor);
    editor.Watch(a.Doc.get());
    editor.Reset();
    a.C.StartAll();
    a.C.StartTimer();
    const auto paints = [&] {
        int n = 0;
        for (TKVChange c : editor.Changes())
            n += c == chPaint ? 1 : 0;
        return n;
    };
    a.Tick(0.016);
    EXPECT_EQ(paints(), 1);
    // Ten simulated minutes of ticks.
    a.C.SetSimulationScale(60, 1);
    for (int i = 0; i < 625; ++i)
        a.Tick(0.016);
    EXPECT_EQ(paints(), 626);
    EXPECT_EQ(a.Doc->UndoCount(), undo);
    EXPECT_FALSE(a.Doc->Modified());
    editor.Watch(nullptr);
}

TEST(AnimationController, StepLimits) {
    TAnim a;
    a.C.SetUpdateInterval(5);
    EXPECT_EQ(a.C.UpdateInterval(), 10);
    a.C.SetUpdateInterval(5000);
    EXPECT_EQ(a.C.UpdateInterval(), 1000);
    a.C.SetUpdateInterval(16);

    // A late tick moves by MaximumDeltaTime at most.
    TVLRSymbol* s = a.Symbol();
    const int32_t id = a.OnLine(s, 10, 0);
    a.C.StartSymbol(id);
    a.C.StartTimer();
    a.Tick(5.0);
    EXPECT_NEAR(a.C.GetSymbolProgress(id), 0.025, 1e-9);
    a.Tick(0.05);
    EXPECT_NEAR(a.C.GetSymbolProgress(id), 0.03, 1e-9);
    a.C.StopTimer();
    EXPECT_FALSE(a.C.TimerActive());

    // A tiny TotalTime runs at most 1,000 cycles of a record in one step.
    int cycles = 0;
    const int32_t tiny = a.OnLine(a.Symbol(), 1e-9, 0);
    a.C.SetSymbolEvents(
        tiny, [&](int32_t, int32_t) { ++cycles; }, nullptr);
    a.C.StartSymbol(tiny);
    a.C.Update(1);
    EXPECT_EQ(cycles, TAnimationController::KMaxCyclesPerStep);
    EXPECT_EQ(a.C.Symbol(tiny)->CompletedCycles, TAnimationController::KMaxCyclesPerStep);
}

TEST(AnimationController, AnimateItemByIdStartsEverything) {
    TAnim a;
    TVLRSymbol* s = a.Symbol();
    s->SetID(QStringLiteral("Truck"));
    a.Line(0, 0, 0, 20)->SetID(QStringLiteral("Road"));
    const int32_t id = a.C.AnimateItemByID(a.Doc.get(), "truck", "ROAD", 2, false, 90);
    EXPECT_TRUE(a.C.Running());
    EXPECT_TRUE(a.C.TimerActive());
    EXPECT_EQ(a.C.GetSymbolState(id), msMoving);
    EXPECT_EQ(a.C.Symbol(id)->RepeatCount, 1);
    // Sought to the start: heading 90 plus the offset.
    EXPECT_NEAR(s->GetAngleDeg(), 180.0, 1e-3);
    a.Tick(0.25);
    a.Tick(0.25);
    EXPECT_NEAR(s->GetPointY(1), 5.0, 1e-4);
    a.C.SetSymbolEasing(id, peEaseIn);
    EXPECT_EQ(a.C.GetSymbolEasing(id), peEaseIn);
    EXPECT_NEAR(a.C.GetSymbolPathProgress(id), 0.25, 1e-9);
    a.C.PauseAll();
    EXPECT_FALSE(a.C.Running());
    EXPECT_EQ(a.C.GetActiveSymbolCount(), 0);
    int before = 0, after = 0;
    a.C.OnBeforeUpdate = [&](QObject* aSender) { before += aSender == &a.C; };
    a.C.OnAfterUpdate = [&](QObject* aSender) { after += aSender == &a.C; };
    a.C.Update(0.1); // not running: nothing
    EXPECT_EQ(before, 0);
    a.C.StartAll();
    a.C.Update(0.1);
    EXPECT_EQ(before + after, 2);
}

} // namespace
} // namespace kvt::test
