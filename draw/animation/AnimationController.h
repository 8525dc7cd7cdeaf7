#pragma once

// Moves symbol items of interactive documents along paths over time. Each animated symbol has
// its own path (segments, or the outline of another item), duration, repeat rule, start
// delay, imposed waits, easing, speed, rotation and ping-pong rules and callbacks. A timer
// drives the controller; Update can also be called with a step of its own. Everything runs on
// the user-interface thread.
//
// Symbols move without undo records and without marking the document modified: an animation
// is a view of the drawing, not an edit of it. Each step sends one paint notice per document
// whose symbols moved.

#include "core/rtl/Exception.h"
#include "core/symbols/PathAnimator.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTimer;

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;
class TVLRSymbol;

// A required argument was not given.
class EArgumentNilException : public Exception {
public:
    using Exception::Exception;
};

// An argument the operation cannot use.
class EArgumentException : public Exception {
public:
    using Exception::Exception;
};

enum TSymbolMotionState : uint8_t {
    msStopped,
    msScheduled, // waiting for its start delay
    msMoving,
    msPaused,
    msWaiting, // in an imposed wait
    msCompleted,
    msMissing // its document or its symbol item is gone
};

using TSymbolCycleEvent = std::function<void(int32_t aSymbolID, int32_t aCompletedCycles)>;
using TSymbolWaypointEvent =
    std::function<void(int32_t aSymbolID, int32_t aWaypoint, bool aReverse)>;
using TSymbolCompleteEvent = std::function<void()>;

struct TSymbolData {
    int32_t ID = 0;
    TVLRSymbol* Symbol = nullptr; // looked up again on every step
    QPointer<TVLRBaseLabel> SymbolOwner;
    int32_t SymbolInID = 0;
    std::unique_ptr<TPathAnimator> Path;
    bool Active = false;
    bool Loop = false;
    int32_t RepeatCount = 1; // 0: endless
    int32_t CompletedCycles = 0;
    TSymbolMotionState State = msStopped;
    double StartDelay = 0;
    double RemainingDelay = 0;
    double RemainingWait = 0;
    bool AutoRotate = true;
    double AngleOffset = 0; // degrees
    bool PingPong = false;
    double LocalTimeScale = 1.0;
    TSymbolCompleteEvent OnComplete;
    TSymbolCycleEvent OnCycle;
    TSymbolWaypointEvent OnWaypoint;
};

class TAnimationController : public QObject {
public:
    // A monotonic time stamp in nanoseconds.
    using TClock = std::function<int64_t()>;
    using TNotifyEvent = std::function<void(QObject* aSender)>;

    // Cycles one record may run within one step; a step would otherwise spin through a tiny
    // TotalTime millions of times. The time beyond is dropped.
    static constexpr int32_t KMaxCyclesPerStep = 1000;

    explicit TAnimationController(QObject* aOwner = nullptr);
    ~TAnimationController() override;

    // Replaces the stopwatch (tests step ticks exactly).
    void SetClock(TClock aClock);

    int32_t AddSymbol(TVLRSymbol* aSymbol, TPathType aPathType,
                      const std::vector<TPathSegment>& aSegments, double aTotalTime, bool aLoop,
                      TSymbolCompleteEvent aOnComplete = {});
    int32_t AddSymbolRepeated(TVLRSymbol* aSymbol, TPathType aPathType,
                              const std::vector<TPathSegment>& aSegments, double aSimulatedDuration,
                              int32_t aRepeatCount, TSymbolCompleteEvent aOnComplete = {});
    // The path along a line, arrow line, polyline, polygon, rectangle, circle, ellipse or
    // Bezier item; false, ptLine and no segments for any other item.
    static bool PathFromItem(const TVLRBaseItem* aPathItem, TPathType& aPathType,
                             std::vector<TPathSegment>& aSegments);
    int32_t AddSymbolOnItem(TVLRSymbol* aSymbol, const TVLRBaseItem* aPathItem,
                            double aSimulatedDuration, int32_t aRepeatCount,
                            TSymbolCompleteEvent aOnComplete = {});
    // Adds the symbol of text ID aSymbolID on the path of item aPathID (IDs without regard to
    // case), turned to its direction of travel, and starts it and the timer.
    int32_t AnimateItemByID(TVLRBaseLabel* aOwner, const QString& aSymbolID, const QString& aPathID,
                            double aSimulatedDuration, bool aLoop, double aAngleOffset);

    void ConfigureSymbol(int32_t aSymbolID, bool aAutoRotate, double aAngleOffset,
                         double aStartDelay, bool aPingPong);
    void SetSymbolEvents(int32_t aSymbolID, TSymbolCycleEvent aOnCycle,
                         TSymbolWaypointEvent aOnWaypoint);
    void WaitSymbol(int32_t aSymbolID, double aSimulatedSeconds);
    void RemoveSymbol(int32_t aSymbolID);

    void StartSymbol(int32_t aSymbolID);
    void StartAll();
    void StopSymbol(int32_t aSymbolID);
    void StopAll();
    void ResetSymbol(int32_t aSymbolID) { StopSymbol(aSymbolID); }
    void ResetAll() { StopAll(); }
    void PauseSymbol(int32_t aSymbolID);
    void PauseAll();
    void SeekSymbol(int32_t aSymbolID, double aProgress);
    void SetSymbolTiming(int32_t aSymbolID, double aTotalTime, double aTimeScale);
    void SetSymbolEasing(int32_t aSymbolID, TPathEasing aEasing);
    void SetGlobalTimeScale(double aScale);
    void SetSimulationScale(double aSimulatedSeconds, double aRealSeconds);

    // One step of aDeltaTime real seconds; callbacks run after every record has been advanced.
    void Update(double aDeltaTime);

    bool IsSymbolActive(int32_t aSymbolID) const;
    double GetSymbolProgress(int32_t aSymbolID) const;
    double GetSymbolPathProgress(int32_t aSymbolID) const;
    TPathEasing GetSymbolEasing(int32_t aSymbolID) const;
    int32_t GetActiveSymbolCount() const;
    TSymbolMotionState GetSymbolState(int32_t aSymbolID) const;
    // The record, or nullptr.
    const TSymbolData* Symbol(int32_t aSymbolID) const;
    int32_t SymbolCount() const { return static_cast<int32_t>(fSymbols.size()); }

    void StartTimer();
    void StopTimer();
    bool TimerActive() const;
    // What the timer does on each tick: the step since the last tick, cut to
    // MaximumDeltaTime, goes to Update.
    void TimerTick();

    int32_t UpdateInterval() const { return fUpdateInterval; }
    // Clamped to 10 .. 1000 ms.
    void SetUpdateInterval(int32_t aValue);
    double MaximumDeltaTime() const { return fMaximumDeltaTime; }
    void SetMaximumDeltaTime(double aValue);
    double GlobalTimeScale() const { return fGlobalTimeScale; }
    bool Running() const { return fRunning; }

    TNotifyEvent OnBeforeUpdate;
    TNotifyEvent OnAfterUpdate;

private:
    TSymbolData* Find(int32_t aSymbolID);
    const TSymbolData* Find(int32_t aSymbolID) const;
    void CheckInteractive(const TVLRSymbol* aSymbol) const;
    void Watch(TVLRBaseLabel* aDoc);
    void OwnerDestroyed();
    void Start(TSymbolData& r);
    void Stop(TSymbolData& r);
    bool AnyActive() const;
    // Places the symbol at the path's position and turns it; no undo record, no notice.
    static void Place(TSymbolData& r, TVLRSymbol& aSymbol, double aX, double aY, double aHeading);

    struct TStep;
    void Advance(TSymbolData& r, double aDeltaTime, TStep& aStep);

    std::map<int32_t, TSymbolData> fSymbols;
    bool fRunning = false;
    double fGlobalTimeScale = 1.0;
    QTimer* fUpdateTimer = nullptr;
    int32_t fUpdateInterval = 16;
    double fMaximumDeltaTime = 0.25;
    int64_t fLastTick = 0;
    TClock fClock;
    std::vector<QPointer<TVLRBaseLabel>> fWatched;
};

} // namespace kvt
