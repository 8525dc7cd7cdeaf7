// A label sheet of 24 labels (3 x 8 on A4), each with a Code 128 and a QR Code of version 5.
// Goals: the screen pass into a 1920 x 1080 QImage <= 5 ms; the paper pass into one PDF page
// <= 10 ms.

#include "bench/DrawBenchMain.h"
#include "core/tests/document/TestLabel.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/items/Barcode.h"
#include "draw/items/Codes2D.h"
#include "draw/items/ItemKinds.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kvt;

namespace {

// A4 (297 mm high) fitted to 1080 pixels.
constexpr int32_t kScreenDpi = 92;
constexpr int32_t kPaperDpi = 600;

class TBenchLabel : public test::TTestLabel {
public:
    TBenchLabel() { SetItemFactory(std::make_unique<TVLRItemKinds>()); }
};

TBenchLabel& Sheet() {
    static TBenchLabel* doc = [] {
        auto* d = new TBenchLabel;
        for (int i = 0; i < 24; ++i) {
            const int64_t x = 5000 + (i % 3) * 70000, y = 5000 + (i / 3) * 36000;
            auto* bar = d->NewItem<TVLRBarcode>(false);
            bar->AssignPoints({{x, y}});
            bar->SetCodeType(btCODE128B);
            bar->SetCode(QStringLiteral("VEL-%1-2026").arg(i, 4, 10, QLatin1Char('0')));
            auto* qr = d->NewItem<TVLRQRCode>(false);
            qr->AssignPoints({{x + 40000, y}});
            // 70 bytes: version 5 at the default level.
            qr->SetCode(QStringLiteral("https://labels.example.org/item/%1?batch=2026-12&lot=A7")
                            .arg(i, 12, 10, QLatin1Char('0')));
        }
        d->CalcPending();
        return d;
    }();
    return *doc;
}

void Prepare(TVLRDraw& draw, int32_t dpi) {
    draw.SetDpix(dpi);
    draw.SetDpiy(dpi);
    draw.SetMMyToPto(static_cast<float>(dpi / 25.4));
    draw.SetDashUnits();
}

void BM_SheetScreen(benchmark::State& state) {
    TBenchLabel& doc = Sheet();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TVLRPaint paint;
        TVLRDraw draw;
        Prepare(draw, kScreenDpi);
        draw.SetState(dsPreview);
        draw.kC = &canvas;
        draw.kP = &paint;
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            doc.GetItem(i)->Draw(draw);
    }
}
BENCHMARK(BM_SheetScreen)->Unit(benchmark::kMillisecond);

// One document, a page an iteration: the writer's set-up and its closing (font subsets, the
// cross-reference table) are once per job, not per page.
void BM_SheetPdfPage(benchmark::State& state) {
    TBenchLabel& doc = Sheet();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setResolution(kPaperDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    TVLRPainterGraphics graphics(&p);
    TVLRPainterTextCanvas text(&p);
    TVLRPen pen;
    TVLRBrush brush;
    TVLRDraw draw;
    Prepare(draw, kPaperDpi);
    draw.aG = &graphics;
    draw.aC = &text;
    draw.aP = &pen;
    draw.aB = &brush;
    for (auto _ : state) {
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            doc.GetItem(i)->Print(draw);
        writer.newPage();
    }
    p.end();
    benchmark::DoNotOptimize(out.data().size());
}
BENCHMARK(BM_SheetPdfPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
