// The closed shapes drawn as a pass draws them: 10,000 rectangles, polygons, circles, ellipses,
// sectors, level gauges and packages (half filled, a quarter rounded or dashed) on an A4 label
// at the zoom that fits it to a 1080-pixel window. Goals: into the recording faces within 1.5x
// the same pass into a canvas that records nothing (the items' own work); into a 1920 x 1080
// QImage <= 1.3x a bare QPainter loop drawing the same primitives.
// And a bound package (20 holes, 10 slots) printed over 10,000 records into the recording
// paper face: <= 0.2 ms a label, its description parsed once a label.

#include "bench/BareReplay.h"
#include "bench/DrawBenchMain.h"
#include "bench/NullCanvas.h"
#include "core/document/merge/Data.h"
#include "core/rtl/Format.h"
#include "core/tests/document/TestLabel.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/RecordingFaces.h"
#include "draw/items/Circle.h"
#include "draw/items/ItemKinds.h"
#include "draw/items/Level.h"
#include "draw/items/Package.h"
#include "draw/items/Polygon.h"
#include "draw/items/Rectangle.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kvt;

namespace {

constexpr int kItems = 10000;
// A4 (297 mm high) fitted to 1080 pixels.
constexpr int32_t kDpi = 92;

class TBenchLabel : public test::TTestLabel {
public:
    TBenchLabel() { SetItemFactory(std::make_unique<TVLRItemKinds>()); }
};

TBenchLabel& Document() {
    static TBenchLabel* doc = [] {
        auto* d = new TBenchLabel;
        for (int i = 0; i < kItems; ++i) {
            const int64_t x = 5000 + (i * 7919) % 190000, y = 5000 + (i * 104729) % 280000;
            const std::vector<TKVTPto> box = {{x, y}, {x + 9000, y + 9000}};
            TVLR2DItem* item = nullptr;
            switch (i % 7) {
            case 0: {
                auto* r = d->NewItem<TVLRRectangle>(false);
                r->AssignPoints(box);
                r->UpdateBounds();
                if (i % 4 == 1) r->SetBaseRadio(1500);
                item = r;
                break;
            }
            case 1: {
                auto* p = d->NewItem<TVLRPolygon>(5, false);
                p->AssignPoints({{x, y},
                                 {x + 5000, y + 2000},
                                 {x + 9000, y},
                                 {x + 7000, y + 8000},
                                 {x + 1000, y + 6000}});
                p->Update();
                item = p;
                break;
            }
            case 2: item = d->NewItem<TVLRCircle>(false); break;
            case 3: item = d->NewItem<TVLREllipse>(false); break;
            case 4: {
                auto* s = d->NewItem<TVLRSector>(false);
                s->SetAngleStart(20);
                s->SetAngleGap(250);
                item = s;
                break;
            }
            case 5: {
                auto* l = d->NewItem<TVLRLevel>(false);
                l->SetValue(float(i % 100));
                l->SetLevelType(TKVTLevelType(i % 4));
                item = l;
                break;
            }
            default: {
                auto* p = d->NewItem<TVLRPackage>(false);
                p->SetSizeHeight(i % 2 == 0 ? 0.0f : 20.0f);
                item = p;
            }
            }
            // The kinds kept as their box (the ellipse a flatter one).
            if (i % 7 >= 2) {
                item->AssignPoints(i % 7 == 3 ? std::vector<TKVTPto>{{x, y}, {x + 9000, y + 5000}}
                                              : box);
                item->UpdateBounds();
            }
            item->SetFilled(i % 2 == 0);
            item->SetBackColor(0xFF80C0FFu);
            item->SetPenWidth(0.3f);
            if (auto* style = dynamic_cast<IKVTStyle*>(item); style && i % 4 == 3)
                style->SetLineType(ii42);
        }
        d->CalcPending();
        return d;
    }();
    return *doc;
}

void Prepare(TVLRDraw& draw) {
    draw.SetDpix(kDpi);
    draw.SetDpiy(kDpi);
    draw.SetMMyToPto(static_cast<float>(kDpi / 25.4));
    draw.SetDashUnits();
    draw.SetState(dsPreview);
}

// Out of line, so that a profile counts the passes.
[[gnu::noinline]] void Pass(TVLRDraw& draw) {
    TBenchLabel& doc = Document();
    for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
        doc.GetItem(i)->Draw(draw);
}

void BM_ItemsRecording(benchmark::State& state) {
    Document();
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
BENCHMARK(BM_ItemsRecording)->Unit(benchmark::kMillisecond);

// The renderers' own share: a canvas that draws nothing.
void BM_ItemsNullCanvas(benchmark::State& state) {
    Document();
    bench::TNullCanvas canvas;
    TVLRPaint paint;
    TVLRDraw draw;
    Prepare(draw);
    draw.kC = &canvas;
    draw.kP = &paint;
    for (auto _ : state)
        Pass(draw);
}
BENCHMARK(BM_ItemsNullCanvas)->Unit(benchmark::kMillisecond);

void BM_ItemsImage(benchmark::State& state) {
    Document();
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
BENCHMARK(BM_ItemsImage)->Unit(benchmark::kMillisecond);

void BM_BareImage(benchmark::State& state) {
    static const std::vector<bench::TPrimitive> prims = bench::CapturePrimitives(Prepare, Pass);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        bench::ReplayPrimitives(p, prims);
    }
}
BENCHMARK(BM_BareImage)->Unit(benchmark::kMillisecond);

// One package bound to a description per record, printed label after label.
void BM_BoundPackagePrint(benchmark::State& state) {
    TBenchLabel doc;
    QString rows;
    for (int r = 0; r < kItems; ++r) {
        QString text = QStringLiteral("w:%1\\nl:400").arg(600 + r % 50);
        for (int h = 0; h < 20; ++h)
            text += QStringLiteral("\\nd:%1,%2,8,10").arg(20 + h * 25).arg(30 + (h % 5) * 70);
        for (int s = 0; s < 10; ++s)
            text += QStringLiteral("\\ns:%1,350,%2,350,6,8").arg(30 + s * 50).arg(50 + s * 50);
        rows += (r ? QStringLiteral(",") : QString()) + QStringLiteral("{\"d\":\"%1\"}").arg(text);
    }
    TVLRData& data = *doc.Data();
    data.SetFormatSettings(DefaultFormatSettings());
    data.SetJson(QStringLiteral("{\"rows\":[") + rows + QStringLiteral("]}"));
    data.SetDataSel(QStringLiteral("rows"));
    data.SetLinkData(true);
    data.Reset();
    auto* p = doc.NewItem<TVLRPackage>(false);
    p->AssignPoints({{0, 0}, {100000, 70000}});
    p->UpdateBounds();
    p->SetStyle(poPartDrillDim);
    p->SetData(ftNone, QStringLiteral("{d"), QString());
    doc.CalcPending();

    TVLROpLog log;
    TVLRRecordingGraphics graphics(&log);
    TVLRRecordingTextCanvas text(&log);
    TVLRPen pen;
    TVLRBrush brush;
    TVLRDraw draw;
    draw.SetDpix(600);
    draw.SetDpiy(600);
    draw.SetMMyToPto(float(600 / 25.4));
    draw.aG = &graphics;
    draw.aC = &text;
    draw.aP = &pen;
    draw.aB = &brush;
    int64_t labels = 0;
    for (auto _ : state) {
        data.Reset();
        for (int r = 0; r < kItems; ++r) {
            log.Clear();
            p->Print(draw);
            data.Next();
        }
        labels += kItems;
    }
    state.counters["per_label_us"] = benchmark::Counter(
        double(labels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoundPackagePrint)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
