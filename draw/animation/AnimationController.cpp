#include "draw/animation/AnimationController.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "draw/items/Symbol.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace kvt {

namespace {

const QString& InteractiveText() {
    static const QString text =
        QStringLiteral("Symbol animation requires EditorMode = emInteractive");
    return text;
}

TPathSegment Segment() {
    TPathSegment s;
    s.SpeedFactor = 1.0;
    return s;
}

TPoint2D PointOf(const TVLRBaseItem& aItem, int32_t aIndex) {
    return {aItem.GetPointX(aIndex), aItem.GetPointY(aIndex)};
}

bool SameID(const TVLRBaseItem& aItem, const QString& aID) {
    return aItem.ID().compare(aID, Qt::CaseInsensitive) == 0;
}

TVLRBaseItem* ItemByID(const TVLRBaseLabel& aDoc, const QString& aID) {
    for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i)
        if (SameID(*aDoc.GetItem(i), aID)) return aDoc.GetItem(i);
    return nullptr;
}

} // namespace

// What one step collects: the callbacks to run after it, the item maps of the documents it
// looked into, and the documents whose symbols moved.
struct TAnimationController::TStep {
    std::vector<std::function<void()>> Deferred;
    std::unordered_map<const TVLRBaseLabel*, std::unordered_map<int32_t, TVLRBaseItem*>> Items;
    std::vector<QPointer<TVLRBaseLabel>> Moved;

    TVLRBaseItem* Lookup(TVLRBaseLabel& aDoc, int32_t aInID) {
        auto [it, created] = Items.try_emplace(&aDoc);
        if (created) {
            it->second.reserve(static_cast<size_t>(aDoc.ItemsCount()));
            for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i) {
                TVLRBaseItem* item = aDoc.GetItem(i);
                it->second.try_emplace(item->InID(), item);
            }
        }
        const auto found = it->second.find(aInID);
        return found == it->second.end() ? nullptr : found->second;
    }
    void MarkMoved(TVLRBaseLabel* aDoc) {
        for (const QPointer<TVLRBaseLabel>& d : Moved)
            if (d == aDoc) return;
        Moved.emplace_back(aDoc);
    }
};

TAnimationController::TAnimationController(QObject* aOwner)
    : QObject(aOwner), fUpdateTimer(new QTimer(this)) {
    auto watch = std::make_shared<QElapsedTimer>();
    watch->start();
    // Never 0: a last tick of 0 means "no tick yet".
    fClock = [watch] { return watch->nsecsElapsed() + 1; };
    fUpdateTimer->setInterval(fUpdateInterval);
    connect(fUpdateTimer, &QTimer::timeout, this, [this] { TimerTick(); });
}

TAnimationController::~TAnimationController() {
    fUpdateTimer->stop();
}

void TAnimationController::SetClock(TClock aClock) {
    fClock = std::move(aClock);
}

// --- Records -------------------------------------------------------------------------------

TSymbolData* TAnimationController::Find(int32_t aSymbolID) {
    const auto it = fSymbols.find(aSymbolID);
    return it == fSymbols.end() ? nullptr : &it->second;
}

const TSymbolData* TAnimationController::Find(int32_t aSymbolID) const {
    const auto it = fSymbols.find(aSymbolID);
    return it == fSymbols.end() ? nullptr : &it->second;
}

const TSymbolData* TAnimationController::Symbol(int32_t aSymbolID) const {
    return Find(aSymbolID);
}

void TAnimationController::CheckInteractive(const TVLRSymbol* aSymbol) const {
    if (aSymbol != nullptr) {
        const TVLRBaseLabel* doc = aSymbol->KVLab();
        if (doc == nullptr || doc->EditorMode() != emInteractive)
            throw EInvalidOperation(InteractiveText());
        return;
    }
    // A record whose document is gone waits for its removal; it blocks no other start.
    for (const auto& [id, r] : fSymbols) {
        if (r.State == msMissing) continue;
        if (r.SymbolOwner.isNull() || r.SymbolOwner->EditorMode() != emInteractive)
            throw EInvalidOperation(InteractiveText());
    }
}

void TAnimationController::Watch(TVLRBaseLabel* aDoc) {
    fWatched.erase(std::remove_if(fWatched.begin(), fWatched.end(),
                                  [](const QPointer<TVLRBaseLabel>& d) { return d.isNull(); }),
                   fWatched.end());
    for (const QPointer<TVLRBaseLabel>& d : fWatched)
        if (d == aDoc) return;
    fWatched.emplace_back(aDoc);
    connect(aDoc, &QObject::destroyed, this, [this] { OwnerDestroyed(); });
}

void TAnimationController::OwnerDestroyed() {
    // The guarded pointers of the records of the document being destroyed are already null.
    for (auto& [id, r] : fSymbols)
        if (r.SymbolOwner.isNull() && r.State != msMissing) {
            r.Symbol = nullptr;
            r.Active = false;
            r.State = msMissing;
        }
}

int32_t TAnimationController::AddSymbol(TVLRSymbol* aSymbol, TPathType aPathType,
                                        const std::vector<TPathSegment>& aSegments,
                                        double aTotalTime, bool aLoop,
                                        TSymbolCompleteEvent aOnComplete) {
    if (aSymbol == nullptr) throw EArgumentNilException(QStringLiteral("Symbol"));
    CheckInteractive(aSymbol);
    if (aSegments.empty()) throw EArgumentException(QStringLiteral("Path has no segments"));
    if (!(aTotalTime > 0))
        throw EArgumentOutOfRangeException(QStringLiteral("TotalTime must be greater than zero"));
    auto path = std::make_unique<TPathAnimator>();
    path->SetPath(aPathType, aSegments);
    path->SetTiming(aTotalTime, fGlobalTimeScale);

    int32_t id = 0;
    while (fSymbols.contains(id))
        ++id;
    TSymbolData r;
    r.ID = id;
    r.Symbol = aSymbol;
    r.SymbolOwner = aSymbol->KVLab();
    r.SymbolInID = aSymbol->InID();
    r.Path = std::move(path);
    r.Loop = aLoop;
    r.RepeatCount = aLoop ? 0 : 1;
    r.OnComplete = std::move(aOnComplete);
    Watch(aSymbol->KVLab());
    fSymbols.emplace(id, std::move(r));
    return id;
}

int32_t TAnimationController::AddSymbolRepeated(TVLRSymbol* aSymbol, TPathType aPathType,
                                                const std::vector<TPathSegment>& aSegments,
                                                double aSimulatedDuration, int32_t aRepeatCount,
                                                TSymbolCompleteEvent aOnComplete) {
    if (aRepeatCount < 0)
        throw EArgumentOutOfRangeException(QStringLiteral("RepeatCount must be zero or greater"));
    const int32_t id = AddSymbol(aSymbol, aPathType, aSegments, aSimulatedDuration,
                                 aRepeatCount == 0, std::move(aOnComplete));
    Find(id)->RepeatCount = aRepeatCount;
    return id;
}

bool TAnimationController::PathFromItem(const TVLRBaseItem* aPathItem, TPathType& aPathType,
                                        std::vector<TPathSegment>& aSegments) {
    aPathType = ptLine;
    aSegments.clear();
    if (aPathItem == nullptr) return false;
    const TVLRBaseItem& it = *aPathItem;
    const int32_t n = it.NumPoints();
    if (n < 2) return false;
    const auto line = [&](TPoint2D a, TPoint2D b) {
        TPathSegment s = Segment();
        s.StartPoint = a;
        s.EndPoint = b;
        aSegments.push_back(s);
    };
    switch (it.ItemType()) {
    case itLine:
    case itArrowLine:
        aPathType = ptLine;
        line(PointOf(it, 1), PointOf(it, 2));
        break;
    case itPolyLine:
        aPathType = ptPolyline;
        for (int32_t i = 1; i < n; ++i)
            line(PointOf(it, i), PointOf(it, i + 1));
        break;
    case itPolygon:
        aPathType = ptPolyline;
        for (int32_t i = 1; i < n; ++i)
            line(PointOf(it, i), PointOf(it, i + 1));
        line(PointOf(it, n), PointOf(it, 1));
        break;
    case itRectangle: {
        aPathType = ptPolyline;
        const TPoint2D p1 = PointOf(it, 1), p2 = PointOf(it, 2);
        line({p1.X, p1.Y}, {p2.X, p1.Y});
        line({p2.X, p1.Y}, {p2.X, p2.Y});
        line({p2.X, p2.Y}, {p1.X, p2.Y});
        line({p1.X, p2.Y}, {p1.X, p1.Y});
        break;
    }
    case itCircle:
    case itEllipse: {
        aPathType = it.ItemType() == itCircle ? ptCircle : ptEllipse;
        const TPoint2D p1 = PointOf(it, 1), p2 = PointOf(it, 2);
        TPathSegment s = Segment();
        s.StartPoint = {(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2};
        s.Radius = std::abs(p2.X - p1.X) / 2;
        s.RadiusY = it.ItemType() == itCircle ? s.Radius : std::abs(p2.Y - p1.Y) / 2;
        aSegments.push_back(s);
        break;
    }
    case itBezier: {
        if ((n - 1) % 3 != 0) return false;
        aPathType = ptBezier;
        for (int32_t k = 0; k < (n - 1) / 3; ++k) {
            TPathSegment s = Segment();
            s.StartPoint = PointOf(it, 3 * k + 1);
            s.ControlPoint1 = PointOf(it, 3 * k + 2);
            s.ControlPoint2 = PointOf(it, 3 * k + 3);
            s.EndPoint = PointOf(it, 3 * k + 4);
            aSegments.push_back(s);
        }
        break;
    }
    default: return false;
    }
    if (aSegments.empty()) {
        aPathType = ptLine;
        return false;
    }
    return true;
}

int32_t TAnimationController::AddSymbolOnItem(TVLRSymbol* aSymbol, const TVLRBaseItem* aPathItem,
                                              double aSimulatedDuration, int32_t aRepeatCount,
                                              TSymbolCompleteEvent aOnComplete) {
    TPathType type = ptLine;
    std::vector<TPathSegment> segments;
    if (!PathFromItem(aPathItem, type, segments))
        throw EInvalidOperation(QStringLiteral(
            "The item cannot be used as an animation path. Supported shapes: line, arrow line, "
            "polyline, polygon, rectangle, circle, ellipse and bezier."));
    return AddSymbolRepeated(aSymbol, type, segments, aSimulatedDuration, aRepeatCount,
                             std::move(aOnComplete));
}

int32_t TAnimationController::AnimateItemByID(TVLRBaseLabel* aOwner, const QString& aSymbolID,
                                              const QString& aPathID, double aSimulatedDuration,
                                              bool aLoop, double aAngleOffset) {
    if (aOwner == nullptr)
        throw EArgumentNilException(QStringLiteral("Owner document is required"));
    auto* symbol = dynamic_cast<TVLRSymbol*>(ItemByID(*aOwner, aSymbolID));
    if (symbol == nullptr)
        throw EInvalidOperation(
            QStringLiteral("Symbol \"%1\" not found in the document").arg(aSymbolID));
    const TVLRBaseItem* path = ItemByID(*aOwner, aPathID);
    if (path == nullptr)
        throw EInvalidOperation(
            QStringLiteral("Path item \"%1\" not found in the document").arg(aPathID));
    const int32_t id = AddSymbolOnItem(symbol, path, aSimulatedDuration, aLoop ? 0 : 1);
    ConfigureSymbol(id, true, aAngleOffset, 0, false);
    SeekSymbol(id, 0);
    StartSymbol(id);
    StartTimer();
    return id;
}

void TAnimationController::ConfigureSymbol(int32_t aSymbolID, bool aAutoRotate, double aAngleOffset,
                                           double aStartDelay, bool aPingPong) {
    if (!(aStartDelay >= 0))
        throw EArgumentOutOfRangeException(QStringLiteral("StartDelay must be zero or greater"));
    TSymbolData* r = Find(aSymbolID);
    if (r == nullptr) return;
    r->AutoRotate = aAutoRotate;
    r->AngleOffset = aAngleOffset;
    r->PingPong = aPingPong;
    r->StartDelay = aStartDelay;
    r->RemainingDelay = aStartDelay;
}

void TAnimationController::SetSymbolEvents(int32_t aSymbolID, TSymbolCycleEvent aOnCycle,
                                           TSymbolWaypointEvent aOnWaypoint) {
    TSymbolData* r = Find(aSymbolID);
    if (r == nullptr) return;
    r->OnCycle = std::move(aOnCycle);
    r->OnWaypoint = std::move(aOnWaypoint);
}

void TAnimationController::WaitSymbol(int32_t aSymbolID, double aSimulatedSeconds) {
    if (!(aSimulatedSeconds >= 0))
        throw EArgumentOutOfRangeException(
            QStringLiteral("SimulatedSeconds must be zero or greater"));
    TSymbolData* r = Find(aSymbolID);
    if (r == nullptr) return;
    r->RemainingWait = aSimulatedSeconds;
    if (aSimulatedSeconds > 0) {
        r->Active = true;
        r->State = msWaiting;
        fRunning = true;
    }
}

void TAnimationController::RemoveSymbol(int32_t aSymbolID) {
    if (fSymbols.erase(aSymbolID) == 0) return;
    if (!AnyActive()) fRunning = false;
}

// --- Start, stop, pause, seek ----------------------------------------------------------------

void TAnimationController::Start(TSymbolData& r) {
    // A record whose document is gone cannot move again; it waits for its removal.
    if (r.SymbolOwner.isNull()) return;
    if (r.State == msCompleted) {
        r.Path->SetReverse(false);
        r.Path->Reset();
        r.CompletedCycles = 0;
        r.RemainingDelay = r.StartDelay;
    }
    r.Active = true;
    r.State = r.RemainingDelay > 0 ? msScheduled : r.RemainingWait > 0 ? msWaiting : msMoving;
}

void TAnimationController::Stop(TSymbolData& r) {
    r.Active = false;
    r.Path->SetReverse(false);
    r.Path->Reset();
    r.CompletedCycles = 0;
    r.RemainingDelay = r.StartDelay;
    r.RemainingWait = 0;
    r.State = msStopped;
}

bool TAnimationController::AnyActive() const {
    for (const auto& [id, r] : fSymbols)
        if (r.Active) return true;
    return false;
}

void TAnimationController::StartSymbol(int32_t aSymbolID) {
    CheckInteractive(nullptr);
    TSymbolData* r = Find(aSymbolID);
    if (r == nullptr) return;
    Start(*r);
    fRunning = true;
}

void TAnimationController::StartAll() {
    CheckInteractive(nullptr);
    for (auto& [id, r] : fSymbols)
        Start(r);
    fRunning = !fSymbols.empty();
}

void TAnimationController::StopSymbol(int32_t aSymbolID) {
    TSymbolData* r = Find(aSymbolID);
    if (r == nullptr) return;
    Stop(*r);
    if (!AnyActive()) fRunning = false;
}

void TAnimationController::StopAll() {
    for (auto& [id, r] : fSymbols)
        Stop(r);
    fRunning = false;
}

void TAnimationController::PauseSymbol(int32_t aSymbolID) {
    TSymbolData* r = Find(aSymbolID);
    if (r == nullptr) return;
    r->Active = false;
    r->State = msPaused;
    if (!AnyActive()) fRunning = false;
}

void TAnimationController::PauseAll() {
    for (auto& [id, r] : fSymbols)
        if (r.Active) {
            r.Active = false;
            r.State = msPaused;
        }
    fRunning = false;
}

void TAnimationController::Place(TSymbolData& r, TVLRSymbol& aSymbol, double aX, double aY,
                                 double aHeading) {
    const TKVTUnits units = aSymbol.KVLab()->Units();
    TKVTPto p = aSymbol.GetPoint(1);
    p.SetX(static_cast<float>(aX), units);
    p.SetY(static_cast<float>(aY), units);
    aSymbol.SetPoint(1, p);
    if (r.AutoRotate) {
        double angle = aHeading * 180.0 / std::numbers::pi + r.AngleOffset +
                       (r.Path->IsReverse() ? 180.0 : 0.0);
        angle = std::fmod(angle, 360.0);
        if (angle < 0) angle += 360.0;
        if (!(angle < 360.0)) angle = 0; // -1e-17 + 360 rounds up to 360
        aSymbol.SetAngleRad(static_cast<float>(angle));
    }
    aSymbol.UpdateBounds();
}

void TAnimationController::SeekSymbol(int32_t aSymbolID, double aProgress) {
    TSymbolData* r = Find(aSymbolID);
    if (r == nullptr || r->SymbolOwner.isNull()) return;
    auto* symbol = dynamic_cast<TVLRSymbol*>(r->SymbolOwner->SearchItem(r->SymbolInID, false));
    if (symbol == nullptr) return;
    double x = 0, y = 0, heading = 0;
    if (!r->Path->Seek(aProgress, x, y, heading)) return;
    r->Symbol = symbol;
    Place(*r, *symbol, x, y, heading);
    r->SymbolOwner->Refresh();
}

void TAnimationController::SetSymbolTiming(int32_t aSymbolID, double aTotalTime,
                                           double aTimeScale) {
    TSymbolData* r = Find(aSymbolID);
    if (r == nullptr) return;
    if (!(aTimeScale > 0))
        throw EArgumentOutOfRangeException(QStringLiteral("TimeScale must be greater than zero"));
    if (!(aTotalTime > 0))
        throw EArgumentOutOfRangeException(QStringLiteral("TotalTime must be greater than zero"));
    r->Path->SetTiming(aTotalTime, aTimeScale * fGlobalTimeScale);
    r->LocalTimeScale = aTimeScale;
}

void TAnimationController::SetSymbolEasing(int32_t aSymbolID, TPathEasing aEasing) {
    if (TSymbolData* r = Find(aSymbolID)) r->Path->SetEasing(aEasing);
}

void TAnimationController::SetGlobalTimeScale(double aScale) {
    if (!(aScale > 0))
        throw EArgumentOutOfRangeException(QStringLiteral("Scale must be greater than zero"));
    fGlobalTimeScale = aScale;
    for (auto& [id, r] : fSymbols)
        r.Path->UpdateTimeScale(aScale * r.LocalTimeScale);
}

void TAnimationController::SetSimulationScale(double aSimulatedSeconds, double aRealSeconds) {
    if (!(aSimulatedSeconds > 0))
        throw EArgumentOutOfRangeException(
            QStringLiteral("SimulatedSeconds must be greater than zero"));
    if (!(aRealSeconds > 0))
        throw EArgumentOutOfRangeException(QStringLiteral("RealSeconds must be greater than zero"));
    SetGlobalTimeScale(aSimulatedSeconds / aRealSeconds);
}

// --- Stepping --------------------------------------------------------------------------------

void TAnimationController::Update(double aDeltaTime) {
    if (!(aDeltaTime >= 0))
        throw EArgumentOutOfRangeException(QStringLiteral("DeltaTime must be zero or greater"));
    if (!fRunning) return;
    if (OnBeforeUpdate) OnBeforeUpdate(this);
    TStep step;
    for (auto& [id, r] : fSymbols)
        Advance(r, aDeltaTime, step);
    for (const QPointer<TVLRBaseLabel>& doc : step.Moved)
        if (!doc.isNull()) doc->Refresh();
    // The callbacks run once every record is stored: they may add, remove, start or stop
    // symbols, their own included.
    for (const std::function<void()>& call : step.Deferred)
        call();
    if (!AnyActive()) fRunning = false;
    if (OnAfterUpdate) OnAfterUpdate(this);
}

void TAnimationController::Advance(TSymbolData& r, double aDeltaTime, TStep& aStep) {
    if (!r.Active) return;
    if (r.SymbolOwner.isNull()) {
        r.Symbol = nullptr;
        r.Active = false;
        r.State = msMissing;
        return;
    }
    auto* symbol = dynamic_cast<TVLRSymbol*>(aStep.Lookup(*r.SymbolOwner, r.SymbolInID));
    if (symbol == nullptr) {
        r.Symbol = nullptr;
        r.Active = false;
        r.State = msMissing;
        return;
    }
    r.Symbol = symbol;
    TPathAnimator& path = *r.Path;
    double dt = aDeltaTime;
    const double s = path.GetTimeScale();
    if (r.RemainingDelay > 0) {
        r.State = msScheduled;
        r.RemainingDelay -= dt * s;
        if (r.RemainingDelay > 0) return;
        dt = -r.RemainingDelay / s;
        r.RemainingDelay = 0;
    }
    if (r.RemainingWait > 0) {
        r.State = msWaiting;
        r.RemainingWait -= dt * s;
        if (r.RemainingWait > 0) return;
        dt = -r.RemainingWait / s;
        r.RemainingWait = 0;
    }
    r.State = msMoving;
    double left = dt;
    const int32_t id = r.ID;
    for (int32_t cycles = 0;;) {
        const double p0 = path.GetProgress();
        const bool reverse = path.IsReverse();
        double x = 0, y = 0, heading = 0, remaining = 0;
        const bool onWay = path.Update(left, x, y, heading, remaining);
        left = onWay ? 0 : remaining;
        const double p1 = path.GetProgress();
        if (r.OnWaypoint)
            for (int32_t w : path.GetCrossedWaypoints(p0, p1))
                aStep.Deferred.push_back(
                    [call = r.OnWaypoint, id, w, reverse] { call(id, w, reverse); });
        Place(r, *symbol, x, y, heading);
        aStep.MarkMoved(r.SymbolOwner.data());
        if (!onWay) {
            ++r.CompletedCycles;
            if (r.OnCycle)
                aStep.Deferred.push_back(
                    [call = r.OnCycle, id, n = r.CompletedCycles] { call(id, n); });
            if (r.RepeatCount != 0 && r.CompletedCycles >= r.RepeatCount) {
                r.Active = false;
                r.State = msCompleted;
                left = 0;
                if (r.OnComplete) aStep.Deferred.push_back([call = r.OnComplete] { call(); });
            } else {
                if (r.PingPong) path.SetReverse(!path.IsReverse());
                path.Reset();
                if (++cycles >= KMaxCyclesPerStep) left = 0;
            }
        }
        if (onWay || !r.Active || !(left > 0)) break;
    }
}

// --- Timer -----------------------------------------------------------------------------------

void TAnimationController::StartTimer() {
    CheckInteractive(nullptr);
    if (fUpdateTimer->isActive()) return;
    fLastTick = fClock();
    fUpdateTimer->setInterval(fUpdateInterval);
    fUpdateTimer->start();
}

void TAnimationController::StopTimer() {
    if (fUpdateTimer->isActive()) fUpdateTimer->stop();
}

bool TAnimationController::TimerActive() const {
    return fUpdateTimer->isActive();
}

void TAnimationController::TimerTick() {
    const int64_t now = fClock();
    double step = fLastTick == 0 ? fUpdateInterval / 1000.0 : (now - fLastTick) / 1e9;
    fLastTick = now;
    step = std::min(std::max(step, 0.0), fMaximumDeltaTime);
    Update(step);
}

void TAnimationController::SetUpdateInterval(int32_t aValue) {
    fUpdateInterval = std::clamp(aValue, 10, 1000);
    fUpdateTimer->setInterval(fUpdateInterval);
}

void TAnimationController::SetMaximumDeltaTime(double aValue) {
    if (!(aValue > 0))
        throw EArgumentOutOfRangeException(
            QStringLiteral("MaximumDeltaTime must be greater than zero"));
    fMaximumDeltaTime = aValue;
}

// --- Queries ---------------------------------------------------------------------------------

bool TAnimationController::IsSymbolActive(int32_t aSymbolID) const {
    const TSymbolData* r = Find(aSymbolID);
    return r != nullptr && r->Active;
}

double TAnimationController::GetSymbolProgress(int32_t aSymbolID) const {
    const TSymbolData* r = Find(aSymbolID);
    return r != nullptr ? r->Path->GetProgress() : 0.0;
}

double TAnimationController::GetSymbolPathProgress(int32_t aSymbolID) const {
    const TSymbolData* r = Find(aSymbolID);
    return r != nullptr ? r->Path->GetPathProgress() : 0.0;
}

TPathEasing TAnimationController::GetSymbolEasing(int32_t aSymbolID) const {
    const TSymbolData* r = Find(aSymbolID);
    return r != nullptr ? r->Path->GetEasing() : peLinear;
}

int32_t TAnimationController::GetActiveSymbolCount() const {
    int32_t n = 0;
    for (const auto& [id, r] : fSymbols)
        if (r.Active) ++n;
    return n;
}

TSymbolMotionState TAnimationController::GetSymbolState(int32_t aSymbolID) const {
    const TSymbolData* r = Find(aSymbolID);
    return r != nullptr ? r->State : msMissing;
}

} // namespace kvt
