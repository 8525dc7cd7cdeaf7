// Diagrams and pictures drawn as a pass draws them.
//  - 10,000 flowchart shapes with two-line captions and 10,000 connectors of mixed routings on
//    an A4 label at the zoom that fits it to a 1080-pixel window. Goals: into the recording
//    faces within 1.5x the same pass into a canvas that records nothing; into a 1920 x 1080
//    QImage <= 1.3x a bare QPainter loop drawing the same primitives.
//  - 1,000 images sharing ten 1-megapixel PNGs, three in ten filtered: a repaint decodes and
//    filters nothing anew (the counters are reported); printing 1,000 labels with one unbound
//    1-megapixel PNG decodes it once and runs >= 20x faster than decoding it per label.

#include "bench/BareReplay.h"
#include "bench/DrawBenchMain.h"
#include "bench/NullCanvas.h"
#include "core/tests/document/TestLabel.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/RecordingFaces.h"
#include "draw/items/Flow.h"
#include "draw/items/Image.h"
#include "draw/items/ItemKinds.h"
#include "draw/items/Link.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kvt;

namespace {

constexpr int kShapes = 10000;
// A4 (297 mm high) fitted to 1080 pixels.
constexpr int32_t kDpi = 92;

class TBenchLabel : public test::TTestLabel {
public:
    TBenchLabel() { SetItemFactory(std::make_unique<TVLRItemKinds>()); }
};

TBenchLabel& Diagram() {
    static TBenchLabel* doc = [] {
        auto* d = new TBenchLabel;
        std::vector<TVLRFlow*> shapes;
        for (int i = 0; i < kShapes; ++i) {
            const int64_t x = 2000 + (i % 100) * 2000, y = 2000 + (i / 100) * 2900;
            auto* f = static_cast<TVLRFlow*>(d->Make(itFlow, {x, y, x + 1500, y + 1000}));
            f->SetFlowType(TKVTFlowType(i % 15));
            f->SetFontHeight(0.3f);
            f->SetText(QStringLiteral("Step %1\nnext").arg(i));
            if (i % 2 == 0) {
                f->SetFilled(true);
                f->SetBackColor(0xFFE0F0FFu);
            }
            shapes.push_back(f);
        }
        const TKVLinkType types[] = {
            ltDirLine, ltLeftRightTopBottom, ltTopBottomLeftRight, ltStepLineTwoPto, ltArc,
            ltCurve,   ltPolyline,           ltRoundCorner};
        for (int i = 0; i < kShapes; ++i) {
            auto* l = static_cast<TVLRLink*>(d->Make(itLink, {}));
            l->SetFromID(shapes[size_t(i)]->InID());
            l->SetToID(shapes[size_t((i + 1) % kShapes)]->InID());
            l->SetFromIndex(7);
            l->SetToIndex(15);
            const TKVLinkType t = types[i % 8];
            l->SetLinkType(t);
            if (t == ltArc) {
                const TKVTPto a = shapes[size_t(i)]->LinkPoint(7);
                l->SetBasePoint(1, a.bX + 250, a.bY - 400, false);
            }
            l->SetToType(ttFillArrow);
            if (i % 3 == 0) l->SetFromType(ttCircle);
        }
        d->CalcPending();
        return d;
    }();
    return *doc;
}

void Prepare(TVLRDraw& draw) {
    draw.SetDpix(kDpi);
    draw.SetDpiy(kDpi);
    draw.SetBDpix(kDpi / 25400.0);
    draw.SetBDpiy(kDpi / 25400.0);
    draw.SetMMyToPto(static_cast<float>(kDpi / 25.4));
    draw.SetDashUnits();
    draw.SetState(dsPreview);
}

// Out of line, so that a profile counts the passes.
[[gnu::noinline]] void Pass(TVLRDraw& draw) {
    TBenchLabel& doc = Diagram();
    for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
        doc.GetItem(i)->Draw(draw);
}

void BM_DiagramRecording(benchmark::State& state) {
    Diagram();
    TVLROpLog log;
    TVLRRecordingCanvas canvas(&log);
    TVLRPaint paint;
    TVLRDraw draw;
    Prepare(draw);
    draw.kC = &canvas;
    draw.kP = &paint;
    for (auto _ : state) {
        log.Clear();
        Pass(draw);
        benchmark::DoNotOptimize(log.Ops.size());
    }
}
BENCHMARK(BM_DiagramRecording)->Unit(benchmark::kMillisecond);

// The items' own share: a canvas that draws nothing.
void BM_DiagramNullCanvas(benchmark::State& state) {
    Diagram();
    bench::TNullCanvas canvas;
    TVLRPaint paint;
    TVLRDraw draw;
    Prepare(draw);
    draw.kC = &canvas;
    draw.kP = &paint;
    for (auto _ : state)
        Pass(draw);
}
BENCHMARK(BM_DiagramNullCanvas)->Unit(benchmark::kMillisecond);

void BM_DiagramImage(benchmark::State& state) {
    Diagram();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TVLRPaint paint;
        TVLRDraw draw;
        Prepare(draw);
        draw.kC = &canvas;
        draw.kP = &paint;
        Pass(draw);
    }
}
BENCHMARK(BM_DiagramImage)->Unit(benchmark::kMillisecond);

void BM_DiagramBareImage(benchmark::State& state) {
    static const std::vector<bench::TPrimitive> prims = bench::CapturePrimitives(Prepare, Pass);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        bench::ReplayPrimitives(p, prims, false);
    }
}
BENCHMARK(BM_DiagramBareImage)->Unit(benchmark::kMillisecond);

// --- Pictures -----------------------------------------------------------------------------

QByteArray MegapixelPng(int seed) {
    QImage image(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < 1000; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 1000; ++x)
            line[x] = qRgb((x + seed * 20) & 255, (y * 3 + seed) & 255, ((x ^ y) + seed) & 255);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TBenchLabel& Pictures() {
    static TBenchLabel* doc = [] {
        auto* d = new TBenchLabel;
        std::vector<QByteArray> pngs;
        for (int i = 0; i < 10; ++i)
            pngs.push_back(MegapixelPng(i));
        for (int i = 0; i < 1000; ++i) {
            const int64_t x = 2000 + (i % 40) * 5000, y = 2000 + (i / 40) * 11000;
            auto* image = static_cast<TVLRImage*>(d->Make(itImage, {x, y, x + 4000, y + 4000}));
            image->SetImageBytes(pngs[size_t(i % 10)]);
            image->SetNeedRead(true);
            if (i % 10 < 3) image->SetFilter(i % 2 ? ifBlackWhite : ifGrayScale);
        }
        return d;
    }();
    return *doc;
}

void PicturePass(TVLRDraw& draw) {
    TBenchLabel& doc = Pictures();
    for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
        doc.GetItem(i)->Draw(draw);
}

// A repaint after the first: what it costs, and how much it decoded and filtered.
void BM_PicturesRepaint(benchmark::State& state) {
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TVLRPaint paint;
        TVLRDraw draw;
        Prepare(draw);
        draw.kC = &canvas;
        draw.kP = &paint;
        PicturePass(draw);
    };
    paint();
    const int64_t decodes = ImageWork().Decodes, filters = ImageWork().Filters;
    for (auto _ : state)
        paint();
    state.counters["decodes"] = double(ImageWork().Decodes - decodes);
    state.counters["filters"] = double(ImageWork().Filters - filters);
}
BENCHMARK(BM_PicturesRepaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1,000 labels with one unbound picture, printed into recording faces.
void BM_PrintLabelsShared(benchmark::State& state) {
    TBenchLabel doc;
    auto* image = static_cast<TVLRImage*>(doc.Make(itImage, {0, 0, 40000, 40000}));
    image->SetImageBytes(MegapixelPng(3));
    TVLROpLog log;
    TVLRRecordingGraphics graphics(&log);
    TVLRPen pen;
    TVLRBrush brush;
    TVLRDraw draw;
    Prepare(draw);
    draw.SetState(dsPrint);
    draw.aG = &graphics;
    draw.aP = &pen;
    draw.aB = &brush;
    for (auto _ : state) {
        const int64_t decodes = ImageWork().Decodes;
        for (int label = 0; label < 1000; ++label) {
            log.Clear();
            image->Print(draw);
        }
        state.counters["decodes"] = double(ImageWork().Decodes - decodes);
    }
}
BENCHMARK(BM_PrintLabelsShared)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same labels decoding the picture for each one.
void BM_PrintLabelsDecodingEach(benchmark::State& state) {
    const QByteArray png = MegapixelPng(3);
    for (auto _ : state) {
        for (int label = 0; label < 1000; ++label) {
            QBuffer buffer;
            buffer.setData(png);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            benchmark::DoNotOptimize(reader.read());
        }
    }
}
BENCHMARK(BM_PrintLabelsDecodingEach)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
