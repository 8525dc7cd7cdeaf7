#include "draw/document/Jobs.h"

#include "core/document/merge/PrintInfo.h"
#include "draw/document/JobFile.h"
#include "draw/document/JobPass.h"
#include "draw/document/JobSnapshot.h"
#include "draw/document/Shared.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace kvt {

struct TVLRJob::TState {
    // Touched on the starting thread only.
    QPointer<TVLRShared> Doc;
    QString Action;
    bool PrintEvents = false;
    bool Delivered = false;
    QThread* Starter = nullptr;

    // A standard thread, not a QThread: its join is a synchronisation the race detector sees,
    // so whatever the worker last touched is seen as finished when Join returns.
    std::thread Worker;
    std::mutex JoinLock;
    std::atomic<bool> CancelAsked{false};
    std::atomic<int32_t> LabelsDone{0};
    std::atomic<int32_t> LabelsTotal{0};
    std::atomic<int32_t> PagesDone{0};
    std::atomic<int32_t> PagesTotal{0};

    mutable std::mutex Lock;
    std::condition_variable Ended;
    bool Finished = false;
    TVLRJobResult Result;
};

TVLRJob::TVLRJob() : fState(std::make_unique<TState>()) {
    static const int registered = qRegisterMetaType<kvt::TVLRJobResult>();
    (void)registered;
    fState->Starter = QThread::currentThread();
}

TVLRJob::~TVLRJob() {
    Join();
}

void TVLRJob::Join() {
    Cancel();
    JoinWorker();
}

void TVLRJob::JoinWorker() {
    std::lock_guard lock(fState->JoinLock);
    if (fState->Worker.joinable()) fState->Worker.join();
}

void TVLRJob::Cancel() {
    fState->CancelAsked = true;
}

bool TVLRJob::Wait(int32_t aMilliseconds) {
    {
        std::unique_lock lock(fState->Lock);
        const auto ended = [this] { return fState->Finished; };
        if (aMilliseconds < 0)
            fState->Ended.wait(lock, ended);
        else if (!fState->Ended.wait_for(lock, std::chrono::milliseconds(aMilliseconds), ended))
            return false;
    }
    JoinWorker();
    // On the starting thread the notices already posted are delivered here, so a caller that
    // blocks without an event loop finds the document as the job left it.
    if (QThread::currentThread() == fState->Starter)
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return true;
}

bool TVLRJob::IsFinished() const {
    std::lock_guard lock(fState->Lock);
    return fState->Finished;
}

bool TVLRJob::IsSettled() const {
    return IsFinished() && fState->Delivered;
}

TVLRJobProgress TVLRJob::Progress() const {
    return {fState->LabelsDone.load(), fState->LabelsTotal.load(), fState->PagesDone.load(),
            fState->PagesTotal.load()};
}

TVLRJobResult TVLRJob::Result() const {
    std::lock_guard lock(fState->Lock);
    return fState->Result;
}

void TVLRJob::Bind(TVLRShared& aDoc, const QString& aAction) {
    fState->Doc = &aDoc;
    fState->Action = aAction;
}

void TVLRJob::SetPrintEvents(bool aValue) {
    fState->PrintEvents = aValue;
}

void TVLRJob::Post(std::function<void()> aCall) {
    QMetaObject::invokeMethod(this, std::move(aCall), Qt::QueuedConnection);
}

void TVLRJob::Launch(std::function<TVLRJobResult()> aWork) {
    fState->Worker = std::thread([this, work = std::move(aWork)] {
        // Past a file-size limit the kernel would end the whole program with SIGXFSZ; blocked
        // on this thread, the write fails with EFBIG and the job reports it. The signal left
        // pending goes with the thread.
        sigset_t fileSize;
        sigemptyset(&fileSize);
        sigaddset(&fileSize, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &fileSize, nullptr);
        TVLRJobResult result;
        try {
            result = work();
        } catch (const std::exception& e) {
            result.Outcome = TVLRJobOutcome::Failed;
            result.Error = JobErrorText(e);
        } catch (...) {
            result.Outcome = TVLRJobOutcome::Failed;
            result.Error = QStringLiteral("The job failed for an unknown reason");
        }
        if (result.Outcome == TVLRJobOutcome::Running) result.Outcome = TVLRJobOutcome::Done;
        Complete(std::move(result));
    });
}

void TVLRJob::Refuse(const QString& aError, bool aReport) {
    TVLRJobResult result;
    result.Outcome = TVLRJobOutcome::Failed;
    result.Error = aError;
    if (!aReport) fState->Action.clear();
    Complete(std::move(result));
}

bool TVLRJob::RefuseTarget(const QString& aTarget) {
    const QString why = TVLRJobFile::TargetError(aTarget);
    if (why.isEmpty()) return false;
    Refuse(why, true);
    return true;
}

bool TVLRJob::RefuseSheet(TVLRShared& aDoc) {
    const QString why = SheetRefusal(aDoc);
    if (why.isEmpty()) return false;
    Refuse(why, true);
    return true;
}

bool TVLRJob::CancelRequested() const {
    return fState->CancelAsked.load(std::memory_order_relaxed);
}

void TVLRJob::SetPagesTotal(int32_t aPages) {
    fState->PagesTotal = aPages;
}

void TVLRJob::SetTotal(int32_t aLabels) {
    fState->LabelsTotal = aLabels;
}

void TVLRJob::LabelDone() {
    fState->LabelsDone.fetch_add(1, std::memory_order_relaxed);
}

void TVLRJob::PageDone() {
    fState->PagesDone.fetch_add(1);
    const int32_t done = fState->LabelsDone.load();
    const int32_t total = fState->LabelsTotal.load();
    Post([this, done, total] { emit Progressed(done, total); });
}

void TVLRJob::Complete(TVLRJobResult aResult) {
    // The notice is posted before Wait can return, so Wait on the starting thread delivers it.
    Post([this] { DeliverFinish(); });
    {
        std::lock_guard lock(fState->Lock);
        fState->Result = std::move(aResult);
        fState->Finished = true;
    }
    fState->Ended.notify_all();
}

void TVLRJob::DeliverFinish() {
    if (fState->Delivered) return;
    {
        // The notice is posted just before the worker stores its result: a busy event loop
        // may run it first, and must not report a job still running as ended.
        std::unique_lock lock(fState->Lock);
        fState->Ended.wait(lock, [this] { return fState->Finished; });
    }
    fState->Delivered = true;
    const TVLRJobResult result = Result();
    if (TVLRShared* doc = fState->Doc) {
        if (result.Outcome == TVLRJobOutcome::Failed && !fState->Action.isEmpty() && doc->OnInfoMsg)
            doc->OnInfoMsg(doc, fState->Action, result.Error);
        if (fState->PrintEvents) {
            doc->RemoveState(lsPrint);
            if (doc->OnAfterPrint) doc->OnAfterPrint(doc);
        }
    }
    emit Finished(result);
}

} // namespace kvt
