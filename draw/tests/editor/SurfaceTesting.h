#pragma once

// A drawing surface without a window for the input and overlay tests: a real document whose
// editing engine logs the pointer-editing calls in order before doing them, a laid-out
// geometry (96 dpi, 15 px margins, 18 px rulers), the editor object over it, and a log of what
// the editor asked of its window (repaints, cursors, scrolling, events).

#include "core/document/settings/Measure.h"
#include "core/editing/EditingEngine.h"
#include "core/foundation/Act.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/Draw.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorCore.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {

class TLoggingEngine : public TVLREditingEngine {
public:
    explicit TLoggingEngine(QStringList& aLog) : Log(aLog) {}
    QStringList& Log;

    void PickEditor(D& d, int64_t bx, int64_t by, int32_t gap, TShiftState s, bool r) override {
        Log << QStringLiteral("Pick %1 %2 %3").arg(bx).arg(by).arg(gap);
        TVLREditingEngine::PickEditor(d, bx, by, gap, s, r);
    }
    void PickEditor(D& d, int32_t b, TShiftState s, bool r) override {
        Log << QStringLiteral("PickValue %1").arg(b);
        TVLREditingEngine::PickEditor(d, b, s, r);
    }
    void MoveEditor(D& d, int64_t bx, int64_t by, int64_t gx, int64_t gy, bool r, bool k) override {
        Log << QStringLiteral("Move %1 %2 %3 %4%5")
                   .arg(bx)
                   .arg(by)
                   .arg(gx)
                   .arg(gy)
                   .arg(k ? QStringLiteral(" key") : QString());
        TVLREditingEngine::MoveEditor(d, bx, by, gx, gy, r, k);
    }
    bool MoveGridEditor(D& d, int64_t bx, int64_t by, int64_t gx, int64_t gy, bool r) override {
        Log << QStringLiteral("MoveGrid %1 %2 %3 %4").arg(bx).arg(by).arg(gx).arg(gy);
        return TVLREditingEngine::MoveGridEditor(d, bx, by, gx, gy, r);
    }
    void UpEditor(D& d, int64_t bx, int64_t by) override {
        Log << QStringLiteral("Up %1 %2").arg(bx).arg(by);
        TVLREditingEngine::UpEditor(d, bx, by);
    }
    void RightButton(D& d, int64_t bx, int64_t by, int64_t gap, TShiftState s) override {
        Log << QStringLiteral("Right %1 %2 %3").arg(bx).arg(by).arg(gap);
        TVLREditingEngine::RightButton(d, bx, by, gap, s);
    }
    // With LogSearch, each snap kind asked for, as its number.
    bool LogSearch = false;
    bool SearchPoint(D& d, int64_t ax, int64_t ay, int32_t gap, TKVTSnap k, TKVTRef& ref,
                     bool e) override {
        if (LogSearch) Log << QStringLiteral("Search %1").arg(int(k));
        return TVLREditingEngine::SearchPoint(d, ax, ay, gap, k, ref, e);
    }
    bool MoveSelection(D& d, float ax, float ay, bool r, bool c) override {
        Log << QStringLiteral("MoveSelection %1 %2").arg(ax).arg(ay);
        return TVLREditingEngine::MoveSelection(d, ax, ay, r, c);
    }
    bool MoveSize(D& d, float v, TKVTMoveOpt o, bool r, bool c) override {
        Log << QStringLiteral("MoveSize %1 %2").arg(v).arg(int(o));
        return TVLREditingEngine::MoveSize(d, v, o, r, c);
    }
};

// The editor object with the document's notices and the settings' relayout requests held
// back, so that a test sees only what it drives and lays the surface out itself; Notice hands
// one notice to the reactions.
class TQuietEditor : public TEditorCore {
public:
    using TEditorCore::TEditorCore;
    void UpdateCtrl(TKVChange, const TKVChangeValue&) override {}
    void UpdateRulers(bool) override {}
    void Notice(TKVChange aChange, const TKVChangeValue& aValue) {
        TEditorCore::UpdateCtrl(aChange, aValue);
    }
};

class TTestSurface : public IEditorPort {
public:
    // A label of aW x aH millimetres on a surface of 600 x 500 pixels.
    explicit TTestSurface(float aW = 100, float aH = 80, TMouseFilterClock aClock = {})
        : core(*this, std::move(aClock)), geom(core.Geometry()), rulers(core.Rulers()),
          grid(core.Grid()), colors(core.SelectionColors()), drw(core.Drw()), input(core.Input()),
          keys(core.Keys()), overlays(core.Overlays()) {
        TAct::ClearState();
        TAct::Reset();
        auto engine = std::make_unique<TLoggingEngine>(log);
        engine_ = engine.get();
        doc.SetEditingEngine(std::move(engine));
        core.SetLabel(&doc);
        core.SetEditorOptions({eoInput, eoMouseWheel, eoEditOnDblClick});
        SetLabel(aW, aH);
        window.clear();
    }
    ~TTestSurface() override { TAct::ClearState(); }

    void SetLabel(float aW, float aH, int64_t aScale = 1) {
        doc.Measure()->SetDrawScale(aScale);
        doc.Measure()->SetLabelSizeMM(aW, aH);
        geom.SetDpi(96, 96);
        geom.SetDrawScale(aScale);
        geom.SetUnits(doc.Units());
        const auto w = static_cast<int64_t>(aW * 1000);
        const auto h = static_cast<int64_t>(aH * 1000);
        geom.SetLabel(static_cast<int32_t>(Round(w * 96.0 / 25400)),
                      static_cast<int32_t>(Round(h * 96.0 / 25400)), w, h);
        Relayout();
    }
    void Relayout() {
        TEditorLayoutInput in;
        in.ClientWidth = 640;
        in.ClientHeight = 540;
        in.SurfaceWidth = width;
        in.SurfaceHeight = height;
        in.Rulers = rulers.Visible();
        TEditorScrollBar h, v;
        geom.Resize(in, h, v, 8);
    }
    // The pixel of a base point.
    QPoint Px(int64_t aX, int64_t aY) const { return {geom.ScreenMMX(aX), geom.ScreenMMY(aY)}; }
    void Click(QPoint p, TShiftState s = {}) {
        input.MouseDown(mbLeft, s, p.x(), p.y());
        input.MouseUp(mbLeft, s, p.x(), p.y());
    }
    void Drag(QPoint from, QPoint to) {
        input.MouseDown(mbLeft, {}, from.x(), from.y());
        input.MouseMove({ssLeft}, to.x(), to.y());
        input.MouseUp(mbLeft, {}, to.x(), to.y());
    }
    // Starts a drawing action as the editor does on the document's notice.
    void Start(TKVTEdAction a) {
        doc.SetAction(a);
        input.SetInserting(true);
        input.ResetPoints(true);
    }
    // A line from (x1, y1) to (x2, y2) mm drawn by two clicks; back in selection afterwards.
    TVLRBaseItem* Line(double x1, double y1, double x2, double y2) {
        Start(eaLine);
        Click(Px(Round(x1 * 1000), Round(y1 * 1000)));
        Click(Px(Round(x2 * 1000), Round(y2 * 1000)));
        doc.SetAction(eaSelection);
        input.SetInserting(false);
        return doc.GetItem(doc.GetItemsCount());
    }
    QStringList Take() {
        QStringList l = log;
        log.clear();
        return l;
    }

    // --- IEditorPort ---
    TEditorFrame Frame() const override {
        TEditorFrame f;
        f.ClientWidth = 640;
        f.ClientHeight = 540;
        f.SurfaceWidth = width;
        f.SurfaceHeight = height;
        f.Horz.Enabled = f.Vert.Enabled = true;
        return f;
    }
    void Repaint(const QRegion&) override { ++shapes; }
    void ShowCursor(int32_t n) override { cursor = n; }
    void Focus() override {}
    void SetBars(const TEditorScrollBar&, const TEditorScrollBar&) override {}
    void ScrollTo(bool h, int32_t v) override {
        window << QStringLiteral("%1%2").arg(h ? QStringLiteral("h") : QStringLiteral("v")).arg(v);
    }
    void CentreOn(const TKVTBase&) override {}
    void Show(TEditorShow aWhat) override {
        if (aWhat == TEditorShow::ZoomSet)
            window << (core.ZScale() > 1 ? QStringLiteral("zoom+") : QStringLiteral("zoom-"));
    }
    void PointerEvent(TSurfaceEvent e, TMouseButton, TShiftState, float x, float y) override {
        events << QStringLiteral("%1 %2 %3").arg(int(e)).arg(x, 0, 'f', 2).arg(y, 0, 'f', 2);
    }
    IVLRDocumentDialogs* Dialogs(std::unique_ptr<IVLRDocumentDialogs>&) override { return nullptr; }
    void Beep() override {}

    QStringList log;
    TLoggingEngine* engine_ = nullptr;
    TVLRShared doc;
    int32_t width = 600;
    int32_t height = 500;
    int32_t shapes = 0;
    int32_t cursor = -100;
    QStringList events;
    QStringList window;
    TQuietEditor core;
    TEditorGeometry& geom;
    TVLRRulers& rulers;
    TVLREditorGrid& grid;
    TVLRSelColors& colors;
    TVLRDraw& drw;
    TSurfaceInput& input;
    TKeyCommands& keys;
    TSurfaceOverlays& overlays;
};

} // namespace kvt::test
