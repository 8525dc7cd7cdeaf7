// Editing a 2,000-word rich text with mixed formats in place at 100 %: one typed character
// (tag edit, the new tagged text, layout and the repaint of the frame; goal <= 16 ms), the
// caret under a click (<= 1 ms), and bold toggled from the toolbar on a 200-word selection
// (<= 16 ms).

#include "bench/DrawBenchMain.h"
#include "bench/EditorBench.h"
#include "core/foundation/Act.h"
#include "core/items/RichText.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorPaint.h"
#include "draw/factory/Factory.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace kvt;

namespace {

class TBenchSurface : public bench::TEditorBenchPort {
public:
    TBenchSurface()
        : core(*this), geom(core.Geometry()), drw(core.Drw()), input(core.Input()),
          overlays(core.Overlays()), text(core.TextEditor()) {
        core.SetLabel(&doc);
        core.SetEditorOptions({eoInput, eoRichToolbar});
        geom.SetDpi(96, 96);
        const int64_t w = 400000, h = 300000;
        geom.SetLabel(int32_t(Round(w * 96.0 / 25400)), int32_t(Round(h * 96.0 / 25400)), w, h);
        TEditorLayoutInput in;
        in.ClientWidth = kWidth + 20;
        in.ClientHeight = kHeight + 20;
        in.SurfaceWidth = kWidth;
        in.SurfaceHeight = kHeight;
        TEditorScrollBar hb, vb;
        geom.Resize(in, hb, vb, 8);
        doc.Measure()->SetLabelSizeMM(400, 300);
    }

    // The frame as the surface paints it.
    void PaintFrame() {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TEditorPaintState state;
        state.Document = &doc;
        state.Geometry = &geom;
        state.Focused = true;
        TEditorPaint::Paint(canvas, QRectF(0, 0, kWidth, kHeight), drw, paint, state, &overlays);
    }

    TVLRShared doc;
    bench::TQuietEditor core;
    TEditorGeometry& geom;
    TVLRDraw& drw;
    TSurfaceInput& input;
    TSurfaceOverlays& overlays;
    TInPlaceTextEditor& text;
    TVLRPaint paint;
    QImage image{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
};

// 2,000 words: every seventh bold, every eleventh italic, coloured and sized runs, a paragraph
// break every 150 words.
QString Words() {
    static const char* const kWords[] = {"garden", "tools", "spring", "sale", "half",
                                         "price",  "until", "sunday", "all",  "seeds"};
    QString text;
    for (int i = 0; i < 2000; ++i) {
        QString w = QString::fromLatin1(kWords[i % 10]);
        if (i % 7 == 0) w = QStringLiteral("<B>") + w + QStringLiteral("</B>");
        if (i % 11 == 0) w = QStringLiteral("<I>") + w + QStringLiteral("</I>");
        if (i % 23 == 0) w = QStringLiteral("<FC:C02020>") + w + QStringLiteral("</FC>");
        if (i % 31 == 0) w = QStringLiteral("<FS:5000>") + w + QStringLiteral("</FS>");
        text += w;
        text += i % 150 == 149 ? QStringLiteral("<BR>") : QStringLiteral(" ");
    }
    return text;
}

TVLRBaseRichText* EditedText(TBenchSurface& s) {
    auto* item = dynamic_cast<TVLRBaseRichText*>(TVLRFactory::AddRichText(s.doc, 5, 5, 390, 290));
    item->SetRichFontName(QStringLiteral("Liberation Sans"));
    item->SetFontHeight(3.0f);
    item->SetRichTextValue(Words());
    s.doc.SetSelection(item, isSelected);
    s.doc.EditSelText();
    s.drw.aTxt = item->GetPlainText();
    s.PaintFrame();
    return item;
}

void BM_TypeOneCharacter(benchmark::State& state) {
    TBenchSurface s;
    TVLRBaseRichText* item = EditedText(s);
    s.drw.aPos = 500;
    for (auto _ : state) {
        s.text.KeyPress(u'x');
        s.PaintFrame();
        state.PauseTiming();
        // Back to the same text, so every round types into 2,000 words.
        s.text.TextKey(Qt::Key_Backspace, {});
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(item->GetRichText().size());
    TAct::ClearState();
}
BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMillisecond);

void BM_ClickHitTest(benchmark::State& state) {
    TBenchSurface s;
    EditedText(s);
    int i = 0;
    for (auto _ : state) {
        const int x = 40 + (i * 37) % 1400;
        const int y = 40 + (i * 23) % 1000;
        benchmark::DoNotOptimize(s.text.CalcRichTextCursorPosFromClick(x, y));
        ++i;
    }
    TAct::ClearState();
}
BENCHMARK(BM_ClickHitTest)->Unit(benchmark::kMicrosecond);

void BM_ToolbarBoldOn200Words(benchmark::State& state) {
    TBenchSurface s;
    TVLRBaseRichText* item = EditedText(s);
    // Words are about seven characters apart: 200 words from the 300th on.
    s.drw.aSelStart = 2100;
    s.drw.aSelEnd = 3500;
    s.drw.aPos = 3500;
    const QPoint bold = s.text.Toolbar().Rects()[rbBold].center().toPoint();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.text.HandleToolbarClick(bold.x(), bold.y()));
    benchmark::DoNotOptimize(item->GetRichText().size());
    TAct::ClearState();
}
BENCHMARK(BM_ToolbarBoldOn200Words)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
