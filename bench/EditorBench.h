#pragma once

// The editor object over a 1920 x 1080 surface without a window for the editor benchmarks:
// a port that only counts repaints, and the document's notices not reacted to, so that only
// the work under test is timed.

#include "draw/document/Shared.h"
#include "draw/editor/EditorCore.h"

namespace kvt::bench {

class TQuietEditor : public TEditorCore {
public:
    using TEditorCore::TEditorCore;
    void UpdateCtrl(TKVChange, const TKVChangeValue&) override {}
};

class TEditorBenchPort : public IEditorPort {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    TEditorFrame Frame() const override {
        TEditorFrame f;
        f.ClientWidth = kWidth + 20;
        f.ClientHeight = kHeight + 20;
        f.SurfaceWidth = kWidth;
        f.SurfaceHeight = kHeight;
        return f;
    }
    void Repaint(const QRegion&) override { ++repaints; }
    void ShowCursor(int32_t) override {}
    void Focus() override {}
    void SetBars(const TEditorScrollBar&, const TEditorScrollBar&) override {}
    void ScrollTo(bool, int32_t) override {}
    void CentreOn(const TKVTBase&) override {}
    void Show(TEditorShow) override {}
    void PointerEvent(TSurfaceEvent, TMouseButton, TShiftState, float, float) override {}
    IVLRDocumentDialogs* Dialogs(std::unique_ptr<IVLRDocumentDialogs>&) override { return nullptr; }
    void Beep() override {}

    int64_t repaints = 0;
};

} // namespace kvt::bench
