#include "core/editing/EditingEngine.h"

#include "core/document/items/Layer.h"
#include "core/editing/DrawingTools.h"

#include <unordered_set>

namespace kvt {

TVLREditingEngine::~TVLREditingEngine() = default;

void TVLREditingEngine::Attach(const TVLREditedParts& aParts) {
    fSelection = &aParts.Selection;
    fHistory = &aParts.History;
}

void TVLREditingEngine::CheckIntersetions(D& d) {
    if (fComputActive) {
        // Edits made during a pass get their crossings from the next one.
        fNeedsComput = true;
        return;
    }
    StartPass(d);
}

void TVLREditingEngine::StartPass(D& d) {
    fComputActive = true;
    fTerminando = false;
    fNeedsComput = false;
    // The shapes are copied here, on the user-interface thread: the worker reads only them.
    std::vector<TVLRCrossShape> shapes;
    const int32_t count = d.GetItemsCount();
    shapes.reserve(static_cast<size_t>(count));
    for (int32_t i = 1; i <= count; ++i) {
        const TVLRBaseItem* it = d.GetItem(i);
        if (it == nullptr) continue;
        const TVLRLayer* layer = it->Layer();
        if (!it->Options().Contains(lopVisible) || !layer || !layer->Options().Contains(lopVisible))
            continue;
        shapes.push_back(it->CrossShape());
    }
    fPass = std::make_unique<TIntersectionPass>(
        std::move(shapes),
        [this, &d](std::vector<TIntSecPoint> aFound) { PassFinished(d, std::move(aFound)); });
}

void TVLREditingEngine::PassFinished(D& d, std::vector<TIntSecPoint> aFound) {
    // Items deleted while the pass ran take their crossings with them.
    std::unordered_set<int32_t> live;
    const int32_t count = d.GetItemsCount();
    for (int32_t i = 1; i <= count; ++i)
        if (const TVLRBaseItem* it = d.GetItem(i)) live.insert(it->InID());
    std::erase_if(aFound, [&](const TIntSecPoint& p) {
        return live.count(p.fID1) == 0 || live.count(p.fID2) == 0;
    });
    d.SetIntersections(std::move(aFound));
    if (!fTerminando) fComputActive = false;
    if (fNeedsComput && !fTerminando) StartPass(d);
}

void TVLREditingEngine::TerminarThread(D&) {
    if (fPass) {
        fTerminando = true;
        fPass->Stop(3000);
        fPass.reset();
    }
    fComputActive = false;
    fNeedsComput = false;
}

void TVLREditingEngine::UpdateEditing(D& d, bool aRefresh) {
    d.ChangeValue(chPropItem);
    if (aRefresh) FillSelPoints(d);
}

void InstallEditingEngine(TVLRBaseLabel& aDocument) {
    UseDrawingTools();
    aDocument.SetEditingEngine(std::make_unique<TVLREditingEngine>());
}

} // namespace kvt
