// The editor surface's frame measured through the Quick editor's own paint: 1,000 and 10,000
// mixed items on an A4 label at the fit-all zoom, on a surface of about 1920 x 1080 with its
// rulers. A whole frame (the items drawn) and a frame in which only the overlays changed (the
// kept item layer copied). Goals as for the Widgets surface: <= 8 ms and <= 50 ms whole, <= 3 ms
// for the overlay frame at 10,000 items.

#include "bench/DrawBenchMain.h"
#include "bench/MixedItems.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/editor/BackEditorFMX.h"
#include "fmx/editor/EditorFMX.h"

#include <QImage>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace kvt;

namespace {

struct TQuickScene {
    explicit TQuickScene(int aItems) {
        bench::AddMixedItems(doc, aItems);
        editor = std::make_unique<TVLREditorFMX>(window.contentItem());
        editor->setSize(QSizeF(1960, 1120));
        editor->SetLabel(&doc);
        editor->SetZoom(zmFitAll);
        surface = editor->Surface();
        image = QImage(int(surface->width()), int(surface->height()),
                       QImage::Format_ARGB32_Premultiplied);
    }
    TVelloraFMX doc;
    QQuickWindow window;
    std::unique_ptr<TVLREditorFMX> editor;
    TVLRBackEditorFMX* surface = nullptr;
    QImage image;
};

// Never freed: the items must not outlive the application at exit.
TQuickScene& Scene(int aItems) {
    static std::map<int, TQuickScene*> scenes;
    TQuickScene*& s = scenes[aItems];
    if (s == nullptr) s = new TQuickScene(aItems);
    return *s;
}

void BM_QuickWholeFrame(benchmark::State& state) {
    TQuickScene& s = Scene(int(state.range(0)));
    for (auto _ : state) {
        s.editor->DrawEditor(); // a repaint after a change: the items are drawn again
        s.surface->Render(s.image);
    }
    state.counters["width"] = s.image.width();
    state.counters["height"] = s.image.height();
    state.counters["builds"] = s.editor->LayerCache().Builds();
}
// Real time: the items are drawn on every core.
BENCHMARK(BM_QuickWholeFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Second argument 0: without rulers, whose numbers are most of such a frame.
void BM_QuickOverlayFrame(benchmark::State& state) {
    TQuickScene& s = Scene(int(state.range(0)));
    const TKVTShowRulers rulers = s.editor->Rulers().Visible();
    if (state.range(1) == 0) s.editor->Rulers().SetVisible({});
    s.surface->Render(s.image);
    const int32_t builds = s.editor->LayerCache().Builds();
    for (auto _ : state) {
        s.editor->DrawShape(); // the outline of an action moved
        s.surface->Render(s.image);
    }
    state.counters["rebuilt"] = s.editor->LayerCache().Builds() - builds;
    s.editor->Rulers().SetVisible(rulers);
}
BENCHMARK(BM_QuickOverlayFrame)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
