// The text kinds as the editor and a pass use them. Goals: one keystroke on a 100 KB rich text
// (5,000 tags, a box that holds all of it): SetText + CalcValues <= 16 ms; 200 KB <= 2.5x
// 100 KB; five formats in turn <= 1.5x one format. Its Draw into one 1920 x 1080 screen
// <= 8 ms. 1,000 texts and 1,000 three-line paragraphs into a QImage (the screen pass,
// BM_TextsImage) <= 1.2x a bare QPainter::drawText loop of the same strings and fonts
// (BM_TextsDrawText), its glyph pictures within their budget (the counter glyph_MB).

#include "bench/DrawBenchMain.h"
#include "core/tests/document/TestLabel.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/FontFace.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/RecordingFaces.h"
#include "draw/items/ItemKinds.h"
#include "draw/items/Paragraph.h"
#include "draw/items/RichText.h"
#include "draw/items/Text.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kvt;

namespace {

constexpr int32_t kDpi = 92;

class TBenchLabel : public test::TTestLabel {
public:
    TBenchLabel() { SetItemFactory(std::make_unique<TVLRItemKinds>()); }
};

void Prepare(TVLRDraw& draw) {
    draw.SetDpix(kDpi);
    draw.SetDpiy(kDpi);
    draw.SetMMyToPto(static_cast<float>(kDpi / 25.4));
    draw.SetDashUnits();
    draw.SetState(dsPreview);
}

// About aKB kilobytes of tagged text with 50 tags a kilobyte, the tags cycling through
// aFormats kinds.
QString TaggedText(int aKB, int aFormats) {
    static const char* const open[] = {"<B>", "<I>", "<FS:8>", "<FC:#FF2040>", "<FN:Courier New>"};
    static const char* const close[] = {"</B>", "</I>", "</FS>", "</FC>", "</FN>"};
    QString text;
    text.reserve(aKB * 1024 + 64);
    int i = 0;
    while (text.size() < aKB * 1024) {
        const int f = i % aFormats;
        text += QStringLiteral("plain words around ");
        text += QLatin1String(open[f]);
        text += QStringLiteral("tagged%1").arg(i % 97);
        text += QLatin1String(close[f]);
        text += (i % 40 == 39) ? QStringLiteral("<BR>") : QStringLiteral(" ");
        ++i;
    }
    return text;
}

TVLRRichText* RichItem(TBenchLabel& doc, const QString& text) {
    auto* r = doc.NewItem<TVLRRichText>(false);
    r->AssignPoints({{0, 0}, {400000, 20000000}});
    r->SetText(text);
    r->CalcValues(2);
    return r;
}

void Keystrokes(benchmark::State& state, int aKB, int aFormats) {
    TBenchLabel doc;
    const QString text = TaggedText(aKB, aFormats);
    TVLRRichText* r = RichItem(doc, text);
    bool odd = false;
    for (auto _ : state) {
        r->SetText(odd ? text : text + QLatin1Char('x'));
        r->CalcValues(2);
        odd = !odd;
        benchmark::DoNotOptimize(r->GetDrawSegments().data());
    }
}

void BM_RichKeystroke100KB(benchmark::State& state) {
    Keystrokes(state, 100, 1);
}
BENCHMARK(BM_RichKeystroke100KB)->Unit(benchmark::kMillisecond);

void BM_RichKeystroke200KB(benchmark::State& state) {
    Keystrokes(state, 200, 1);
}
BENCHMARK(BM_RichKeystroke200KB)->Unit(benchmark::kMillisecond);

void BM_RichKeystroke100KBFiveFormats(benchmark::State& state) {
    Keystrokes(state, 100, 5);
}
BENCHMARK(BM_RichKeystroke100KBFiveFormats)->Unit(benchmark::kMillisecond);

void BM_RichDrawOneScreen(benchmark::State& state) {
    TBenchLabel doc;
    TVLRRichText* r = RichItem(doc, TaggedText(100, 5));
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TVLRPaint paint;
        TVLRDraw draw;
        Prepare(draw);
        draw.SetPageX(1920);
        draw.SetPageY(1080);
        draw.kC = &canvas;
        draw.kP = &paint;
        canvas.ClipRect(QRectF(0, 0, 1920, 1080));
        r->Draw(draw);
    }
}
BENCHMARK(BM_RichDrawOneScreen)->Unit(benchmark::kMillisecond);

TBenchLabel& Texts() {
    static TBenchLabel* doc = [] {
        auto* d = new TBenchLabel;
        for (int i = 0; i < 1000; ++i) {
            const int64_t x = 3000 + (i * 7919) % 480000, y = 3000 + (i * 104729) % 270000;
            auto* t = d->NewItem<TVLRText>(false);
            t->SetBase(1, x, y);
            t->SetText(QStringLiteral("Text %1").arg(i));
            t->SetFontHeight(4.0f);
            auto* p = d->NewItem<TVLRParagraph>(false);
            p->AssignPoints({{x, y + 6000}, {x + 30000, y + 20000}});
            p->SetFontHeight(3.5f);
            p->SetText(QStringLiteral("Line one %1\nline two\nline three").arg(i));
        }
        d->CalcPending();
        for (int32_t i = 1; i <= d->ItemsCount(); ++i)
            d->GetItem(i)->CalcValues(2);
        return d;
    }();
    return *doc;
}

void TextsPass(TVLRDraw& draw) {
    TBenchLabel& doc = Texts();
    for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
        doc.GetItem(i)->Draw(draw);
}

void BM_TextsImage(benchmark::State& state) {
    Texts();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TVLRPaint paint;
        TVLRDraw draw;
        Prepare(draw);
        draw.kC = &canvas;
        draw.kP = &paint;
        TextsPass(draw);
    }
    state.counters["glyph_MB"] = double(KVTGlyphPictureBytes()) / (1 << 20);
}
BENCHMARK(BM_TextsImage)->Unit(benchmark::kMillisecond);

// The runs of one pass, replayed with QPainter alone.
struct TRun {
    QString Text;
    QPointF At;
    TVLRFont Font;
    QColor Color;
    TVLRPaintStyle Style;
    float Width;
    QTransform Matrix;
};

class TCapture : public TVLRRecordingCanvas {
public:
    std::vector<TRun> Runs;
    void DrawText(const QString& t, float x, float y, const TVLRFont& f,
                  const TVLRPaint& p) override {
        Runs.push_back({t, QPointF(x, y), f, QColor::fromRgba(p.Color()), p.Style(),
                        p.StrokeWidth(), TotalMatrix()});
    }
};

void BM_TextsBare(benchmark::State& state) {
    TCapture capture;
    {
        TVLRPaint paint;
        TVLRDraw draw;
        Prepare(draw);
        draw.kC = &capture;
        draw.kP = &paint;
        TextsPass(draw);
    }
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        for (const TRun& run : capture.Runs) {
            p.save();
            p.setTransform(run.Matrix, true);
            p.translate(run.At);
            const auto face = KVTFontFace(run.Font.Family, run.Font.Bold, run.Font.Italic);
            if (run.Style == psFill) {
                p.setPen(run.Color);
                face->DrawText(p, run.Text, run.Font.Size, run.Font.ScaleX);
            } else {
                // Stroked and filled outlines, as the items ask for their text.
                QPen pen(run.Color);
                pen.setWidthF(run.Width);
                p.setPen(pen);
                p.setBrush(run.Color);
                p.drawPath(face->TextPath(run.Text, run.Font.Size, run.Font.ScaleX));
            }
            p.restore();
        }
    }
}
BENCHMARK(BM_TextsBare)->Unit(benchmark::kMillisecond);

// What a user compares the screen pass with: QPainter::drawText of the same strings in the same
// fonts, each run under its matrix, with Qt's own glyph cache.
void BM_TextsDrawText(benchmark::State& state) {
    TCapture capture;
    {
        TVLRPaint paint;
        TVLRDraw draw;
        Prepare(draw);
        draw.kC = &capture;
        draw.kP = &paint;
        TextsPass(draw);
    }
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    std::vector<QFont> fonts;
    for (const TRun& run : capture.Runs) {
        QFont f(run.Font.Family);
        f.setBold(run.Font.Bold);
        f.setItalic(run.Font.Italic);
        f.setPointSizeF(run.Font.Size * 72.0 / image.logicalDpiY());
        fonts.push_back(f);
    }
    for (auto _ : state) {
        QPainter p(&image);
        for (size_t i = 0; i < capture.Runs.size(); ++i) {
            const TRun& run = capture.Runs[i];
            p.setTransform(run.Matrix);
            p.setFont(fonts[i]);
            p.setPen(run.Color);
            p.drawText(run.At, run.Text);
        }
    }
}
BENCHMARK(BM_TextsDrawText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
