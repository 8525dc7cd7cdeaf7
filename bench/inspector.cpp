// The inspector's hot paths: the rows of a large mixed selection, a full paint of many rows
// into an image, and one scroll step with the repaint it causes; the Quick inspector beside
// the Widgets one.

#include "vcl/inspector/Inspector.h"

#include "core/editing/EditingEngine.h"
#include "core/foundation/JSONUtils.h"
#include "core/tests/items/ItemsTestLabel.h"
#include "draw/document/Shared.h"
#include "draw/inspector/InspectorPainter.h"
#include "draw/inspector/InspectorRows.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/inspector/InspectorFMX.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace kvt;
using namespace kvt::test;

namespace {

// Fonts need the application object; benchmark_main owns main().
void EnsureApp() {
    static int argc = 1;
    static char name[] = "bench_inspector";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
    TJSONUtils::DPI = 96;
}

TInspectorColors Colors() {
    TInspectorColors c;
    c.Back = Qt::white;
    c.Title = c.CapBut = c.CapButPres = c.CheckLine = Qt::black;
    c.Value = Qt::blue;
    c.Edit = Qt::white;
    c.Sel = c.SelBut = c.ButPres = QColor(0, 0, 128);
    c.SelText = Qt::white;
    c.Arrow = c.CheckBorder = Qt::gray;
    c.But = QColor(192, 192, 192);
    return c;
}

const TKVTInpectorBaseTypes kAllBase = TKVTInpectorBaseTypes::FromMask(0x3FFFFF);
const TKVTInpectorTypes kAll = TKVTInpectorTypes::FromMask(0x3FFFF);

// The rows of a selection of every kind the test front end makes, repeated.
TJson ManyRows(int aCount) {
    TItemsTestLabel doc;
    InstallEditingEngine(doc);
    const TKVTItemType kinds[] = {itRectangle, itText, itLine, itEllipse, itImage, itTable};
    TJson all = TJson::array();
    for (TKVTItemType kind : kinds) {
        TVLRBaseItem* item = doc.CreateItemOfKind(kind, false);
        item->CalcValues(0);
        doc.AddToSelection(item, false);
        TInspectorRows rows;
        rows.Rebuild(&doc, kAllBase, kAll);
        for (const TJson& row : rows.Rows())
            all.push_back(row);
        doc.ClearSelection(false);
    }
    TJson result = TJson::array();
    while (static_cast<int>(result.size()) < aCount)
        result.push_back(all[result.size() % all.size()]);
    return result;
}

void BM_RowsOfMixedSelection(benchmark::State& state) {
    EnsureApp();
    TItemsTestLabel doc;
    InstallEditingEngine(doc);
    const TKVTItemType kinds[] = {itRectangle, itEllipse, itLine, itCircle, itPolyLine};
    for (int i = 0; i < 1000; ++i) {
        TVLRBaseItem* item = doc.CreateItemOfKind(kinds[i % 5], false);
        if (TVLRBaseItem::HasVariablePoints(kinds[i % 5]))
            item->AssignPoints({TKVTPto{0, 0}, TKVTPto{1000, 1000}, TKVTPto{2000, 0}});
        item->CalcValues(0);
        doc.AddToSelection(item, false);
    }
    TInspectorRows rows;
    for (auto _ : state) {
        rows.Rebuild(&doc, kAllBase, kAll);
        rows.Fill(true, 600);
        benchmark::DoNotOptimize(rows.RowCount());
    }
}
BENCHMARK(BM_RowsOfMixedSelection)->Unit(benchmark::kMillisecond);

void BM_FullPaintOf200Rows(benchmark::State& state) {
    EnsureApp();
    TInspectorRows rows;
    rows.Rows() = ManyRows(200);
    rows.SetDPI(96, 96);
    rows.Fill(true, 1 << 20);
    const TInspectorColors colors = Colors();
    const TFormatSettings format = TFormatSettings::FromLocale(QLocale());
    const QSize size(240, rows.fContentHeight);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QFont ft = InspectorValueFont(96), ftb = InspectorCaptionFont(96);
    for (auto _ : state) {
        TInspectorPainter painter(rows, colors, {ioSelMapImage}, nullptr, size, format);
        QPainter p(&image);
        TInspectorPainter::Replay(p, painter.Paint(), ft, ftb);
    }
}
BENCHMARK(BM_FullPaintOf200Rows)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state) {
    EnsureApp();
    TInspectorRows rows;
    rows.Rows() = ManyRows(200);
    rows.fScrollBarsize = 17;
    rows.SetDPI(96, 96);
    rows.Fill(true, 600);
    rows.UpdateScrollBars();
    const TInspectorColors colors = Colors();
    const TFormatSettings format = TFormatSettings::FromLocale(QLocale());
    QImage image(223, 600, QImage::Format_ARGB32_Premultiplied);
    const QFont ft = InspectorValueFont(96), ftb = InspectorCaptionFont(96);
    bool down = true;
    for (auto _ : state) {
        if (!rows.Scroll(down ? SB_LINEDOWN : SB_LINEUP)) down = !down;
        TInspectorPainter painter(rows, colors, {}, nullptr, image.size(), format);
        QPainter p(&image);
        TInspectorPainter::Replay(p, painter.Paint(), ft, ftb);
    }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

// A number cell that a selection of mixed kinds shares, open in the in-place editor of an
// inspector watching the document.
struct TEditBench {
    explicit TEditBench(int aCount) {
        insp.resize(240, 1600);
        insp.SetVellora(&doc);
        for (int i = 0; i < aCount; ++i) {
            const int64_t x = 10000 + (i % 20) * 3000, y = 10000 + (i / 20) * 3000;
            TVLRBaseItem* item = nullptr;
            switch (i % 4) {
            case 0: item = doc.AddBaseRectangle(x, y, 2000, 2000); break;
            case 1: item = doc.AddBaseEllipse(x, y, 1000, 800); break;
            case 2: item = doc.AddBaseCircle(x, y, 900); break;
            default:
                item = doc.AddBasePolygon(std::vector<int64_t>{x, y, x + 2000, y, x, y + 2000});
                break;
            }
            doc.AddToSelection(item, false);
        }
        doc.ChangeValue(chSelect);
        const TInspectorRows& rows = insp.Rows();
        for (int32_t r = 0; r < rows.RowCount() && cell.Row < 0; ++r)
            for (int32_t k = 1; k <= JsonInt32(rows.Row(r), "N"); ++k)
                if (JsonInt32(rows.Row(r), CellKey("Prop", k)) == ipFloat) {
                    cell = {r, k};
                    break;
                }
        if (cell.Row >= 0) insp.PropEditor(cell.Row, cell.Cell);
    }
    TVLRShared doc;
    TVLRInspector insp;
    TInspectorCell cell;
};

// One keystroke in a number cell: applied to every selected item, the rows rebuilt by the
// notice, the editor repainted.
void BM_NumberKeystroke(benchmark::State& state) {
    EnsureApp();
    TEditBench b(static_cast<int>(state.range(0)));
    if (b.cell.Row < 0) {
        state.SkipWithError("no shared number cell");
        return;
    }
    bool up = true;
    for (auto _ : state) {
        b.insp.InPlaceEditor().KeyDown(up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        up = !up;
    }
}
BENCHMARK(BM_NumberKeystroke)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One tick of the value repeat.
void BM_ValueRepeatTick(benchmark::State& state) {
    EnsureApp();
    TEditBench b(100);
    if (b.cell.Row < 0) {
        state.SkipWithError("no shared number cell");
        return;
    }
    b.insp.IniTimer(ttNumUp);
    b.insp.Timer().stop();
    int n = 0;
    for (auto _ : state) {
        b.insp.IniTimer(++n % 2 ? ttNumUp : ttNumDown);
        b.insp.Timer().stop();
        b.insp.OnTimer();
    }
}
BENCHMARK(BM_ValueRepeatTick)->Unit(benchmark::kMillisecond);

// The Quick inspector's paint, reachable from here.
class TBenchInspectorFMX : public TVLRInspectorFMX {
public:
    using TVLRInspectorFMX::paint;
};

// The rows of 1,000 selected items, rebuilt by the selection notice.
void BM_QuickRowsOf1000Items(benchmark::State& state) {
    EnsureApp();
    TVelloraFMX doc;
    TBenchInspectorFMX insp;
    insp.setHeight(600);
    for (int i = 0; i < 1000; ++i)
        doc.AddToSelection(
            doc.AddBaseRectangle(10000 + (i % 20) * 3000, 10000 + (i / 20) * 3000, 2000, 2000),
            false);
    insp.setVellora(&doc);
    for (auto _ : state) {
        doc.ChangeValue(chSelect);
        benchmark::DoNotOptimize(insp.Rows().RowCount());
    }
}
BENCHMARK(BM_QuickRowsOf1000Items)->Unit(benchmark::kMillisecond);

// A full paint of 200 rows by the Quick item, to set beside BM_FullPaintOf200Rows.
void BM_QuickFullPaintOf200Rows(benchmark::State& state) {
    EnsureApp();
    TBenchInspectorFMX insp;
    insp.setOptions(insp.options() | (1u << ioSelMapImage));
    insp.Rows().Rows() = ManyRows(200);
    insp.setHeight(1 << 20);
    insp.FillInspector(true);
    insp.setHeight(insp.Rows().fContentHeight);
    QImage image(240, insp.Rows().fContentHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        insp.paint(&p);
    }
}
BENCHMARK(BM_QuickFullPaintOf200Rows)->Unit(benchmark::kMillisecond);

// One Up or Down key in a number cell of the Quick inspector with 100 items selected.
void BM_QuickNumberKeystroke(benchmark::State& state) {
    EnsureApp();
    TVelloraFMX doc;
    TBenchInspectorFMX insp;
    insp.setHeight(1600);
    for (int i = 0; i < 100; ++i)
        doc.AddToSelection(
            doc.AddBaseRectangle(10000 + (i % 20) * 3000, 10000 + (i / 20) * 3000, 2000, 2000),
            false);
    insp.setVellora(&doc);
    doc.ChangeValue(chSelect);
    TInspectorCell cell;
    const TInspectorRows& rows = insp.Rows();
    for (int32_t r = 0; r < rows.RowCount() && cell.Row < 0; ++r)
        for (int32_t k = 1; k <= JsonInt32(rows.Row(r), "N"); ++k)
            if (JsonInt32(rows.Row(r), CellKey("Prop", k)) == ipFloat) {
                cell = {r, k};
                break;
            }
    if (cell.Row < 0) {
        state.SkipWithError("no shared number cell");
        return;
    }
    insp.Edit(cell.Row, cell.Cell);
    bool up = true;
    for (auto _ : state) {
        insp.InPlaceEditor().KeyDown(up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        up = !up;
    }
}
BENCHMARK(BM_QuickNumberKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
