#include "draw/canvas/Bands.h"

#include "draw/canvas/PainterFaces.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEngine>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kvt {

namespace {

// Bands lower than this cost more in what the items do before painting than they save.
constexpr int kLeastRows = 32;

// What a band's painter takes over from the painter it stands for. Pen, brush and font are
// left out: every drawing call of the screen canvas sets the ones it draws with.
struct TPainterState {
    QPainter::RenderHints Hints;
    QTransform World;
    bool ViewEnabled = false;
    QRect Window;
    QRect Viewport;
    qreal Opacity = 1.0;
    QPainter::CompositionMode Composition = QPainter::CompositionMode_SourceOver;
    QPoint BrushOrigin;
    Qt::LayoutDirection Direction = Qt::LeftToRight;
    Qt::BGMode BackgroundMode = Qt::TransparentMode;
    QColor Background;

    explicit TPainterState(const QPainter& p)
        : Hints(p.renderHints()), World(p.worldTransform()), ViewEnabled(p.viewTransformEnabled()),
          Window(p.window()), Viewport(p.viewport()), Opacity(p.opacity()),
          Composition(p.compositionMode()), BrushOrigin(p.brushOrigin()),
          Direction(p.layoutDirection()), BackgroundMode(p.backgroundMode()),
          Background(p.background().color()) {}

    void ApplyTo(QPainter& p) const {
        p.setRenderHints(p.renderHints(), false);
        p.setRenderHints(Hints);
        p.setWindow(Window);
        p.setViewport(Viewport);
        p.setViewTransformEnabled(ViewEnabled);
        p.setOpacity(Opacity);
        p.setCompositionMode(Composition);
        p.setBrushOrigin(BrushOrigin);
        p.setLayoutDirection(Direction);
        p.setBackgroundMode(BackgroundMode);
        p.setBackground(Background);
    }
};

// The parts still to do and those done, shared with the band threads: a thread that starts
// after the last band was taken finds nothing to do and touches nothing else.
struct TJob {
    explicit TJob(int aCount) : Count(aCount) {}
    const int Count;
    std::atomic<int> Next{0};
    std::mutex Lock;
    std::condition_variable Finished;
    int Drawn = 0;
    std::exception_ptr Error;
};

// The threads that draw bands besides the one that asks: started when first needed, one fewer
// than the cores, kept for the fonts and glyphs each has loaded, and stopped with the
// application, as Qt stops its own pool's threads.
class TBandWorkers {
public:
    static TBandWorkers& Instance() {
        static TBandWorkers* workers = new TBandWorkers; // stopped, never destroyed
        return *workers;
    }
    static int Most() { return std::max(1, QThread::idealThreadCount()); }

    // aWork once on each of up to aCount threads.
    void Start(int aCount, const std::function<void()>& aWork) {
        std::lock_guard lock(fLock);
        if (fThreads.empty() && QCoreApplication::instance() != nullptr)
            qAddPostRoutine([] { Instance().Stop(); });
        while (int(fThreads.size()) < std::min(aCount, Most() - 1))
            fThreads.emplace_back([this] { Loop(); });
        for (int i = 0; i < aCount; ++i)
            fQueue.push_back(aWork);
        fWake.notify_all();
    }

private:
    void Loop() {
        std::unique_lock lock(fLock);
        for (;;) {
            fWake.wait(lock, [&] { return fStop || !fQueue.empty(); });
            if (fStop) return;
            const std::function<void()> work = std::move(fQueue.front());
            fQueue.pop_front();
            lock.unlock();
            work();
            lock.lock();
        }
    }
    void Stop() {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(fLock);
            fStop = true;
            fQueue.clear();
            threads.swap(fThreads);
        }
        fWake.notify_all();
        for (std::thread& t : threads)
            t.join();
        std::lock_guard lock(fLock);
        fStop = false;
    }

    std::mutex fLock;
    std::condition_variable fWake;
    std::deque<std::function<void()>> fQueue;
    std::vector<std::thread> fThreads;
    bool fStop = false;
};

// aWork(i) for every i in [0, aCount), spread over the band threads and this one; returns when
// all are done, raising the first exception one raised.
void OnBandThreads(int aCount, const std::function<void(int)>& aWork) {
    if (aCount <= 0) return;
    auto job = std::make_shared<TJob>(aCount);
    const auto work = [job, &aWork] {
        for (int i = job->Next.fetch_add(1); i < job->Count; i = job->Next.fetch_add(1)) {
            std::exception_ptr error;
            try {
                aWork(i);
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard lock(job->Lock);
            if (error && !job->Error) job->Error = error;
            if (++job->Drawn == job->Count) job->Finished.notify_all();
        }
    };
    if (aCount > 1) TBandWorkers::Instance().Start(aCount - 1, work);
    work();
    std::unique_lock lock(job->Lock);
    job->Finished.wait(lock, [&] { return job->Drawn == job->Count; });
    if (job->Error) std::rethrow_exception(job->Error);
}

} // namespace

TVLRBands::TVLRBands(QPainter& aPainter, int aMost) : fPainter(aPainter) {
    const QPaintDevice* device = aPainter.device();
    if (!aPainter.isActive() || device == nullptr || device->devType() != QInternal::Image ||
        aPainter.hasClipping() || aPainter.paintEngine() == nullptr ||
        (aPainter.viewTransformEnabled() && aPainter.window() != aPainter.viewport()) ||
        aPainter.paintEngine()->type() != QPaintEngine::Raster)
        return;
    const auto& image = *static_cast<const QImage*>(device);
    // The band clips are whole logical rows, which the pixel ratio maps to whole device rows.
    const double ratio = image.devicePixelRatio();
    fStep = 0;
    for (int rows = 1; rows <= 8 && fStep == 0; ++rows) {
        const double logical = rows / ratio;
        if (logical >= 1 && std::abs(logical - std::round(logical)) < 1e-9) fStep = rows;
    }
    if (fStep == 0) return;
    const int most = aMost > 0 ? aMost : TBandWorkers::Most();
    fCount = std::min(most, image.height() / std::max(kLeastRows, fStep));
    if (fCount < 2) fCount = 0;
}

QRect TVLRBands::Band(int aIndex) const {
    const auto& image = static_cast<const QImage&>(*fPainter.device());
    const auto edge = [&](int i) {
        if (i >= fCount) return image.height();
        const int row = int(int64_t(image.height()) * i / fCount);
        return row / fStep * fStep;
    };
    const int top = edge(aIndex), bottom = edge(aIndex + 1);
    return QRect(0, top, image.width(), bottom - top);
}

void TVLRBands::Run(const QTransform& aBase,
                    const std::function<void(TVLRCanvas&, const QRect&)>& aDraw) const {
    if (fCount == 0) return;
    const auto& image = *static_cast<const QImage*>(fPainter.device());
    // The rows the painter draws on (not a copy: the painter holds the image's only one).
    uchar* const bits = const_cast<uchar*>(image.constBits());
    const TPainterState state(fPainter);
    const double ratio = image.devicePixelRatio();
    const int logicalWidth = int(std::ceil(image.width() / ratio)) + 1;
    const int logicalHeight = int(std::ceil(image.height() / ratio)) + 1;

    std::vector<QRect> bands;
    for (int i = 0; i < fCount; ++i)
        bands.push_back(Band(i));

    const auto drawBand = [&](int aIndex) {
        const QRect& band = bands[size_t(aIndex)];
        QImage rows(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
        rows.setDevicePixelRatio(ratio);
        rows.setDotsPerMeterX(image.dotsPerMeterX());
        rows.setDotsPerMeterY(image.dotsPerMeterY());
        QPainter painter(&rows);
        // The clip in logical rows before any transform: whole rows, mapped to whole device rows.
        const int top = int(std::lround(band.top() / ratio));
        const int bottom = aIndex + 1 == fCount
                               ? logicalHeight
                               : int(std::lround((band.top() + band.height()) / ratio));
        painter.setClipRect(QRect(0, top, logicalWidth, bottom - top));
        state.ApplyTo(painter);
        painter.setWorldTransform(aBase);
        TVLRPainterCanvas canvas(&painter);
        painter.setWorldTransform(state.World);
        aDraw(canvas, band);
    };

    OnBandThreads(fCount, drawBand);
}

TVLRPictureClip::TVLRPictureClip(QPainter* aPainter) {
    if (aPainter == nullptr || !aPainter->isActive() || aPainter->hasClipping() ||
        aPainter->device() == nullptr)
        return;
    fPainter = aPainter;
    const QPaintDevice& device = *aPainter->device();
    const double ratio = device.devicePixelRatio();
    const QTransform world = aPainter->worldTransform();
    aPainter->save();
    aPainter->setWorldTransform(QTransform());
    aPainter->setClipRect(QRect(0, 0, int(std::ceil(device.width() / ratio)) + 1,
                                int(std::ceil(device.height() / ratio)) + 1));
    aPainter->setWorldTransform(world);
}

TVLRPictureClip::~TVLRPictureClip() {
    if (fPainter) fPainter->restore();
}

} // namespace kvt
