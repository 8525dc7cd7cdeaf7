#include "core/document/face/Document.h"
#include "core/rtl/Exception.h"
#include "draw/factory/Capability.h"
#include "draw/factory/DiagramPaper.h"
#include "draw/factory/Factory.h"
#include "draw/factory/Gantt.h"

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

constexpr int64_t kMM = 1000;

int64_t WholeDays(TDateTime a, TDateTime b) {
    return static_cast<int64_t>(std::trunc(std::abs(b - a) + 1e-9));
}

} // namespace

bool TVLRFactory::LoadGantt(TVLRBaseLabel& aDoc, const QString& aText) {
    // Parsed before the document is touched: a text without tasks, or one that raises,
    // leaves the drawing and its history as they were.
    TGanttParser parser;
    parser.Parse(aText);
    return LoadGantt(aDoc, parser);
}

bool TVLRFactory::LoadGantt(TVLRBaseLabel& aDoc, const TGanttParser& parser) {
    if (parser.Elements().empty()) return false;

    aDoc.BeginUpdate(true);
    try {
        aDoc.SetUnits(unMM);
        aDoc.Clear(TKVTClearOpts{cleAll}, true);
        // After the clear: only the first layer is left, and the chart is drawn on it.
        TVLRLayer& layer = *aDoc.GetActiveLayer();
        layer.SetColor(0xFF000000u);
        layer.SetPenWidth(0.1f);
        layer.SetFontName(QStringLiteral("Verdana"));
        layer.SetFontColor(0xFF000000u);

        TVLRBaseItem* title = AddBaseText(aDoc, 4 * kMM, 4 * kMM);
        As<IKVTFont>(title).SetFontName(layer.FontName());
        As<IKVTFont>(title).SetFontHeight(8.0f);
        As<IKVTText>(title).SetText(parser.Title());

        layer.SetFontHeight(4.0f);
        int64_t y = 12 * kMM, right = 0;
        const TDateTime origin = parser.GetMinStartDate();
        for (const auto& e : parser.Elements()) {
            const int64_t x = 4 * kMM + 10 * kMM * WholeDays(origin, e->StartDate());
            const int64_t width =
                e->IsMilestone() ? 4 * kMM : 10 * kMM * std::max<int64_t>(1, e->Duration());
            right = std::max(right, x + width);
            TVLRBaseItem* bar = AddBaseParagraph(aDoc, x, y, width, 5 * kMM);
            As<IKVTAlign>(bar).SetHorzAlign(haLeft);
            As<IKVTAlign>(bar).SetVertAlign(vaCenter);
            if (e->Color() != 0) As<IKVTBack>(bar).SetBackColor(e->Color());
            QString text = e->Name();
            if (e->Progress() > 0) text += QStringLiteral(" (%1%)").arg(e->Progress());
            As<IKVTText>(bar).SetText(text);
            y += 5 * kMM;
        }
        y += 5 * kMM;
        SetDiagramPaper(aDoc,
                        static_cast<float>(std::max<int64_t>(120 * kMM, right + 4 * kMM)) / 1000.0f,
                        static_cast<float>(y) / 1000.0f);
        aDoc.Clear(TKVTClearOpts{cleUndoRedo}, false);
    } catch (...) {
        aDoc.EndUpdate();
        throw;
    }
    aDoc.EndUpdate();
    return true;
}

} // namespace kvt
