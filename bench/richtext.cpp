// Rich text on a large tagged text: 100 KB with 5,000 tags in 500 distinct formats (and the
// same at 200 KB). Measured: normalising, parsing and word-wrapping the whole text, and one
// keystroke on the rich-text item (SetText with one letter more or less, then the front end's
// recalculation that lays it out). Goals (Release): each under 16 ms (one frame), and 200 KB
// within 2.5x of 100 KB.
#include "core/items/RichTextLayout.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kvt;
using namespace kvt::test;

// Chunks of 40 characters: an opening colour tag, a run, its closing tag and plain words, so
// the text holds one tag per 20 characters; the colours cycle through 500 values.
QString TaggedText(int aKilobytes) {
    static const char* const words[] = {"alpha", "beta", "gamma", "delta", "epsilon",
                                        "zeta",  "eta",  "theta", "iota",  "kappa"};
    const auto run = [&](int aSeed) {
        QString s;
        for (int w = aSeed; s.size() < 12; ++w)
            s += QLatin1String(words[w % 10]) + u' ';
        return s.left(12);
    };
    QString text;
    const qsizetype target = qsizetype(aKilobytes) * 1000;
    text.reserve(target + 64);
    for (int i = 0; text.size() < target; ++i) {
        const uint32_t colour = 0x100000u + uint32_t(i % 500) * 0x2F3u;
        text += QStringLiteral("<FC:%1>").arg(colour, 6, 16, QChar(u'0')).toUpper();
        text += run(i) + QStringLiteral("</FC>") + run(i + 3);
    }
    return text;
}

// Proportional widths by character class, as a stand-in for the front end's font metrics.
int32_t Measure(const QString& aText, const TRichTextFormat& aFormat) {
    int64_t w = 0;
    for (const QChar c : aText)
        w += c == u' ' ? 280 : c.isUpper() ? 720 : 560;
    return static_cast<int32_t>(w * aFormat.FontSize / 1000);
}

TRichTextFormat Default() {
    TRichTextFormat f;
    f.FontName = QStringLiteral("Arial");
    f.FontSize = 4000;
    f.FontColor = 0xFF000000u;
    return f;
}

void BM_NormaliseParseLayout(benchmark::State& state) {
    const QString text = TaggedText(int(state.range(0)));
    std::vector<TRichTextFormat> formats;
    std::vector<TRichTextParsedSegment> segs;
    std::vector<TRichTextDrawSegment> pieces;
    for (auto _ : state) {
        const QString normal = TRichTextLayout::NormalizeRichTags(text);
        TRichTextLayout::ParseRichTextInto(normal, Default(), haLeft, formats, segs, false);
        TRichTextLayout::CalcPrintLayout(segs, formats, pieces, 190000, INT64_MAX / 4, 4000, 1.0f,
                                         haLeft, Measure);
        benchmark::DoNotOptimize(pieces.data());
    }
    state.counters["formats"] = double(formats.size());
    state.counters["pieces"] = double(pieces.size());
}

// The three steps apart, to see which one grows faster than the text.
void BM_NormaliseOnly(benchmark::State& state) {
    const QString text = TaggedText(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TRichTextLayout::NormalizeRichTags(text));
}

void BM_ParseOnly(benchmark::State& state) {
    const QString text = TaggedText(int(state.range(0)));
    std::vector<TRichTextFormat> formats;
    std::vector<TRichTextParsedSegment> segs;
    for (auto _ : state) {
        TRichTextLayout::ParseRichTextInto(text, Default(), haLeft, formats, segs, false);
        benchmark::DoNotOptimize(segs.data());
    }
}

void BM_LayoutOnly(benchmark::State& state) {
    const QString text = TaggedText(int(state.range(0)));
    std::vector<TRichTextFormat> formats;
    std::vector<TRichTextParsedSegment> segs;
    std::vector<TRichTextDrawSegment> pieces;
    TRichTextLayout::ParseRichTextInto(text, Default(), haLeft, formats, segs, false);
    for (auto _ : state) {
        TRichTextLayout::CalcPrintLayout(segs, formats, pieces, 190000, INT64_MAX / 4, 4000, 1.0f,
                                         haLeft, Measure);
        benchmark::DoNotOptimize(pieces.data());
    }
}

void BM_KeystrokeSetText(benchmark::State& state) {
    TItemsTestLabel doc;
    doc.SetOptions({});
    auto* item = static_cast<TRichText*>(doc.AddBaseRichText(0, 0, 190000, 1000000000));
    const QString text = TaggedText(int(state.range(0)));
    item->SetText(text);
    doc.CalcPending();
    // A letter typed into a run in the middle of the text, and deleted again.
    const qsizetype at = text.indexOf(u'>', text.size() / 2) + 1;
    QString typed = text;
    typed.insert(at, u'x');
    bool odd = false;
    for (auto _ : state) {
        item->SetText((odd = !odd) ? typed : text);
        doc.CalcPending();
        benchmark::DoNotOptimize(item->GetDrawSegments().data());
    }
    state.counters["pieces"] = double(item->GetDrawSegments().size());
}

} // namespace

BENCHMARK(BM_NormaliseParseLayout)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormaliseOnly)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutOnly)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeSetText)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
