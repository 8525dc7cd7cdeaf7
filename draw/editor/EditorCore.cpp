#include "draw/editor/EditorCore.h"

#include "core/document/items/Item.h"
#include "core/document/items/LibSymbol.h"
#include "core/editing/DrawingTools.h"
#include "core/foundation/Act.h"
#include "core/foundation/Units.h"
#include "core/items/RichText.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/DocumentDialogs.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorSettingsApply.h"
#include "draw/editor/RichToolbar.h"
#include "draw/editor/ZoomModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyleHints>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

TShiftState EventShift(Qt::KeyboardModifiers aMods, Qt::MouseButtons aButtons = {}) {
    TShiftState s;
    if (aMods & Qt::ShiftModifier) s.Include(ssShift);
    if (aMods & Qt::ControlModifier) s.Include(ssCtrl);
    if (aMods & Qt::AltModifier) s.Include(ssAlt);
    if (aButtons & Qt::LeftButton) s.Include(ssLeft);
    if (aButtons & Qt::RightButton) s.Include(ssRight);
    if (aButtons & Qt::MiddleButton) s.Include(ssMiddle);
    return s;
}

TShiftState EventShift(const QSinglePointEvent& aEvent) {
    return EventShift(aEvent.modifiers(), aEvent.buttons());
}

TMouseButton EventButton(const QSinglePointEvent& aEvent) {
    switch (aEvent.button()) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

QPoint EventPixel(const QSinglePointEvent& aEvent) {
    const QPointF p = aEvent.position();
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

} // namespace

TEditorCore::TEditorCore(IEditorPort& aPort, TMouseFilterClock aClock)
    : fPort(aPort), fInput(fState, fSurface, fSurface, fText, std::move(aClock)) {
    UseDrawingTools();
    TAct::Reset();
    fOverlays.SetTextEditor(&fText);
    fState.Drw().aDrawLinkPto = fState.Options().Contains(eoDrawLinkPoints);
    DrawLinkPointColor();
}

TEditorCore::~TEditorCore() {
    fState.Geometry().Scroll().fReady = false;
    Watch(nullptr);
}

void TEditorCore::UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) {
    fControl.UpdateCtrl(aChange, aValue);
}

// --- Document ---

void TEditorCore::SetLabel(TVLRShared* aValue) {
    if (aValue == Vellora()) return;
    fState.SetDocument(aValue);
    // Watch detaches from the old document and attaches to the new one, which at once reports
    // its label size.
    Watch(aValue);
    if (aValue != nullptr) {
        aValue->SetShowDispWidthHandle(fState.Options().Contains(eoResizeDataText));
        ShowUnits();
        ShowZoom();
    } else {
        DrawEditor();
    }
}

void TEditorCore::DocumentGone() {
    fState.SetDocument(nullptr);
    ShowUnits();
    DrawEditor();
}

int64_t TEditorCore::DrawScale() const {
    return fState.DrawScale();
}

TKVTUnits TEditorCore::Units() const {
    return fState.Units();
}

void TEditorCore::DrawLinkPointColor() {
    fState.Drw().aLinkPoint = ColorToARGB(fState.SelColors().LinkPoint());
}

// --- Settings ---

void TEditorCore::SetGap(int32_t aValue) {
    if (aValue == fState.Gap()) return;
    fState.SetGap(std::clamp(aValue, 0, 30));
    fState.Geometry().SetGap(fState.Gap());
    fPort.Show(TEditorShow::Settings);
}

void TEditorCore::SetSizeRef(int32_t aValue) {
    if (aValue == fState.SizeRef()) return;
    fState.SetSizeRef(std::clamp(aValue, 2, 24));
    fPort.Show(TEditorShow::Settings);
}

void TEditorCore::SetSizePoint(int32_t aValue) {
    if (aValue != fState.SizePoint()) fState.SetSizePoint(std::clamp(aValue, 1, 24));
}

void TEditorCore::SetMargin(int32_t aValue) {
    if (aValue == fState.Margin()) return;
    fState.SetMargin(std::clamp(aValue, 0, 100));
    Relayout();
    fPort.Show(TEditorShow::Settings);
}

void TEditorCore::SetMarginColor(TColor aValue) {
    if (aValue == fState.MarginColor()) return;
    fState.SetMarginColor(aValue);
    DrawEditor();
    fPort.Show(TEditorShow::Settings);
}

void TEditorCore::SetLabelPos(TMLVelloraPos aValue) {
    if (aValue == fState.LabelPos()) return;
    fState.SetLabelPos(aValue);
    Relayout();
    fPort.Show(TEditorShow::Settings);
}

void TEditorCore::SetEditorOptions(TKVTEditorOptions aValue) {
    if (aValue == fState.Options()) return;
    fState.SetOptions(aValue);
    fState.Drw().aDrawLinkPto = fState.Options().Contains(eoDrawLinkPoints);
    if (TVLRShared* doc = Vellora())
        doc->SetShowDispWidthHandle(fState.Options().Contains(eoResizeDataText));
    fPort.Show(TEditorShow::Options);
}

void TEditorCore::SetSnap(TKVTSnapOptions aValue) {
    if (aValue == fState.Snap()) return;
    fState.SetSnap(aValue);
    fPort.Show(TEditorShow::Snap);
}

void TEditorCore::SetOrtoLines(bool aValue) {
    if (aValue == fState.OrtoLines()) return;
    fState.SetOrtoLines(aValue);
    fPort.Show(TEditorShow::Orto);
}

void TEditorCore::SetShowRefLines(bool aValue) {
    if (aValue == fState.ShowRefLines()) return;
    fState.SetShowRefLines(aValue);
    fPort.Show(TEditorShow::Settings);
}

float TEditorCore::MinMoveValue() const {
    return Vellora() != nullptr ? TEditorSteps::Min(DrawScale(), Units()) : 0.0f;
}

float TEditorCore::MaxMoveValue() const {
    return Vellora() != nullptr ? TEditorSteps::Max(DrawScale(), Units()) : 0.0f;
}

void TEditorCore::SetEnabledMouseFilter(bool aValue) {
    if (aValue == EnabledMouseFilter()) return;
    fInput.SetEnabledMouseFilter(aValue);
    fPort.Show(TEditorShow::Settings);
}

void TEditorCore::Assign(const TEditorCore& aSource) {
    SetLabel(aSource.Vellora());
    fState.Rulers().Assign(aSource.fState.Rulers());
    fState.SetBackColor(aSource.fState.BackColor());
    fState.SetLabelPos(aSource.fState.LabelPos());
    fState.Grid().Assign(aSource.fState.Grid());
    fState.SetSnap(aSource.fState.Snap());
    fState.SetGap(aSource.fState.Gap());
    fState.Geometry().SetGap(fState.Gap());
    fState.SetSizeRef(aSource.fState.SizeRef());
    fState.SetZoom(aSource.fState.Zoom());
    fState.SetZScale(aSource.fState.ZScale());
    fState.SetMarginColor(aSource.fState.MarginColor());
    fState.SetOptions(aSource.fState.Options());
    fState.Drw().aDrawLinkPto = fState.Options().Contains(eoDrawLinkPoints);
    fState.SetShowRefLines(aSource.fState.ShowRefLines());
    SetEnabledMouseFilter(aSource.EnabledMouseFilter());
    // The copy shows the zoom it copied: its level with its factor.
    Relayout();
}

TEditorSettingsModel TEditorCore::SettingsModel() {
    return ReadEditorSettings(*this);
}

void TEditorCore::ApplySettings(const TEditorSettingsModel& aModel) {
    WriteEditorSettings(*this, aModel);
}

void TEditorCore::ApplySettingsBatch(const TEditorSettingsModel& aModel) {
    BeginUpdate();
    struct TEnd {
        TEditorCore* Editor;
        ~TEnd() { Editor->EndUpdate(); }
    } end{this};
    ApplySettings(aModel);
}

// --- Zoom and units ---

void TEditorCore::SetZoom(TKVTZoom aValue) {
    if (aValue == fState.Zoom() || aValue > zmFitAll) return;
    fState.SetZoom(aValue);
    if (const auto factor = TZoomModel::Factor(aValue)) fState.SetZScale(*factor);
    ShowZoom(); // a fit level computes its factor first
    Relayout();
    fPort.Show(TEditorShow::ZoomSet);
}

void TEditorCore::IncZoom() {
    if (const auto next = TZoomModel::Step(fState.ZScale(), true)) SetZoom(*next);
}

void TEditorCore::DecZoom() {
    if (const auto previous = TZoomModel::Step(fState.ZScale(), false)) SetZoom(*previous);
}

void TEditorCore::ShowZoom() {
    if (fState.Zoom() >= zmWidth) {
        // The fit levels: the room the view leaves for the label.
        const TEditorFrame frame = fPort.Frame();
        const auto& s = fState.Geometry().Scroll();
        TZoomFitInput in;
        in.ClientWidth = frame.ClientWidth;
        in.ClientHeight = frame.ClientHeight;
        in.Margin = fState.Margin();
        in.BarExtent = frame.BarExtent;
        const auto rulers = fState.Rulers().Visible();
        const int32_t rx = ScalePos(fState.Rulers().Size(), fState.Geometry().DpiX());
        const int32_t ry = ScalePos(fState.Rulers().Size(), fState.Geometry().DpiY());
        in.RulersWidth = (rulers.Contains(rvLeft) ? rx : 0) + (rulers.Contains(rvRight) ? rx : 0);
        in.RulersHeight = (rulers.Contains(rvTop) ? ry : 0) + (rulers.Contains(rvBottom) ? ry : 0);
        in.LabelWidth = s.wLab;
        in.LabelHeight = s.hLab;
        fState.SetZScale(TZoomModel::Fit(fState.Zoom(), in, fState.ZScale()).Scale);
    }
    fPort.Show(TEditorShow::Zoom);
}

void TEditorCore::ShowUnits() {
    fState.SetUnitsCaption(SymUnit(Units(), false));
    fPort.Show(TEditorShow::Units);
}

void TEditorCore::ClickUnits() {
    TVLRShared* doc = Vellora();
    if (doc == nullptr) return;
    const TKVTUnits next = NextEditorUnit(doc->EditorMode(), doc->Units());
    if (next != doc->Units()) doc->SetUnits(next);
}

void TEditorCore::Rotate(bool aRight) {
    TVLRShared* doc = Vellora();
    if (doc == nullptr) return;
    if (aRight)
        doc->RotateRight();
    else
        doc->RotateLeft();
}

// --- Operations ---

void TEditorCore::BeginUpdate() {
    fState.SetUpdating(true);
    fControl.BeginUpdate();
}

void TEditorCore::EndUpdate() {
    fState.SetUpdating(false);
    fControl.EndUpdate();
}

void TEditorCore::ScrollToItem(TVLRBaseItem* aItem) {
    if (aItem != nullptr) ScrollToPoint(aItem->CenterPoint());
}

void TEditorCore::ScrollToPoint(const TKVTBase& aPoint) {
    const TEditorFrame frame = fPort.Frame();
    const auto target = fState.Geometry().EnsureVisibleTarget(
        aPoint.X, aPoint.Y, frame.SurfaceWidth, frame.SurfaceHeight, frame.Horz, frame.Vert);
    if (target.Y) fPort.ScrollTo(false, *target.Y);
    if (target.X) fPort.ScrollTo(true, *target.X);
}

float TEditorCore::SizeSelection(int16_t aKind) const {
    TVLRShared* doc = Vellora();
    return doc != nullptr ? doc->SizeSelection(aKind) : -1.0f;
}

void TEditorCore::KeyEvent(const QKeyEvent& aEvent) {
    const Qt::KeyboardModifiers mods = aEvent.modifiers() & ~Qt::KeypadModifier;
    InputKeyDown(aEvent.key(), EventShift(mods));
    if (mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier))
        KeyPress(aEvent.text());
    // The caret a key moved stays in view.
    fText.FollowCaret();
}

bool TEditorCore::TakesShortcut(const QKeyEvent& aEvent) const {
    const Qt::KeyboardModifiers mods = aEvent.modifiers() & ~Qt::KeypadModifier;
    return fKeys.OwnsShortcut(aEvent.key(), EventShift(mods));
}

void TEditorCore::KeyPress(const QString& aText) {
    for (const QChar c : aText) {
        if (fInput.Inserting() && fState.Options().Contains(eoInput)) {
            fKeys.KeyPress(c);
            continue;
        }
        if (fText.KeyPress(c) == TInPlaceTextEditor::TTyped::Refused) fPort.Beep();
    }
    fText.FollowCaret();
}

void TEditorCore::PasteFromClipBoard() {
    if (TAct::fDrawType != dtText) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return;
    fText.Paste(data->text());
    fText.FollowCaret();
}

bool TEditorCore::SelectSymbol() {
    TVLRShared* doc = Vellora();
    if (doc == nullptr) return false;
    QString category = fLastCat;
    std::unique_ptr<IVLRDocumentDialogs> own;
    IVLRDocumentDialogs* dialogs = fPort.Dialogs(own);
    auto picked = dialogs != nullptr ? dialogs->PickSymbol(*doc, category) : std::nullopt;
    // OK without a chosen symbol is no success: the action ends as on Cancel.
    if (!picked || !*picked) {
        doc->ResetAction();
        return false;
    }
    fLastCat = category;
    doc->AddSymbol(std::move(*picked), true);
    return true;
}

// --- Drawing surface ---

void TEditorCore::DrawEditor() {
    if (!fState.Geometry().Scroll().fReady) return;
    ++fRepaints;
    // Whatever asked for it may have changed what the items show without telling the
    // document's watchers.
    fLayer.Invalidate();
    fPort.Repaint({});
    fState.SetChanges({});
}

void TEditorCore::DrawRulers() {
    if (!fState.Geometry().Scroll().fReady) return;
    ++fRepaints;
    fPort.Repaint(RulerRegion());
    fState.SetChanges({});
}

void TEditorCore::SurfaceResized() {
    ShowZoom();
    Relayout();
}

void TEditorCore::SetDpi(int32_t aX, int32_t aY) {
    fState.Geometry().SetDpi(aX, aY);
    fState.Drw().SetDpix(fState.Geometry().DpiX());
    fState.Drw().SetDpiy(fState.Geometry().DpiY());
}

QRegion TEditorCore::RulerRegion() const {
    const TKVTShowRulers vis = fState.Rulers().Visible();
    const TKVTDimScroll& s = fState.Geometry().Scroll();
    const TEditorFrame frame = fPort.Frame();
    const int w = frame.SurfaceWidth;
    const int h = frame.SurfaceHeight;
    QRegion r;
    if (vis.Contains(rvLeft)) r += QRect(0, 0, s.lRuler, h);
    if (vis.Contains(rvRight)) r += QRect(w - s.rRuler, 0, s.rRuler, h);
    if (vis.Contains(rvTop)) r += QRect(0, 0, w, s.tRuler);
    if (vis.Contains(rvBottom)) r += QRect(0, h - s.bRuler, w, s.bRuler);
    return r;
}

TEditorLayoutInput TEditorCore::LayoutInput() const {
    const TEditorFrame frame = fPort.Frame();
    TEditorLayoutInput in;
    in.ClientWidth = frame.ClientWidth;
    in.ClientHeight = frame.ClientHeight;
    in.SurfaceWidth = frame.SurfaceWidth;
    in.SurfaceHeight = frame.SurfaceHeight;
    in.Margin = fState.Margin();
    in.LabelPos = fState.LabelPos();
    in.Rulers = fState.Rulers().Visible();
    in.RulerSize = fState.Rulers().Size();
    in.BarExtent = frame.BarExtent;
    in.ThumbMin = frame.ThumbMin;
    return in;
}

void TEditorCore::Relayout() {
    fState.Geometry().SetZoom(fState.ZScale());
    fState.Geometry().SetDrawScale(DrawScale());
    fState.Geometry().SetUnits(Units());
    const TEditorFrame frame = fPort.Frame();
    // The layout reads only the bars' positions.
    TEditorScrollBar horz;
    TEditorScrollBar vert;
    horz.Position = frame.Horz.Position;
    vert.Position = frame.Vert.Position;
    if (!fState.Geometry().Resize(LayoutInput(), horz, vert, fState.Gap())) return;
    ++fRelayouts;
    fState.SetChanges({ceLeftRightRuler, ceTopBottomRuler});
    fPort.SetBars(horz, vert);
    // Inside a batch the geometry stays not ready: its end repaints once.
    if (fState.Updating()) {
        fState.Geometry().Scroll().fReady = false;
        return;
    }
    DrawEditor();
}

void TEditorCore::ScrollMoved(bool aHorizontal, int32_t aValue) {
    auto& s = fState.Geometry().Scroll();
    if (!s.fReady) return;
    // A drag in progress stays anchored to the drawing.
    if (aHorizontal) {
        const int32_t v = std::clamp(aValue, 0, std::max(0, s.sMaxW));
        fInput.MoveScrollPoint(s.sPosX - v, 0);
        s.sPosX = v;
        fState.SetChanges({ceTopBottomRuler});
    } else {
        const int32_t v = std::clamp(aValue, 0, std::max(0, s.sMaxH));
        fInput.MoveScrollPoint(0, s.sPosY - v);
        s.sPosY = v;
        fState.SetChanges({ceLeftRightRuler});
    }
    DrawEditor();
}

void TEditorCore::ScrollBy(bool aHorizontal, int32_t aDelta) {
    const TEditorFrame frame = fPort.Frame();
    const TEditorScrollBar& bar = aHorizontal ? frame.Horz : frame.Vert;
    if (bar.Enabled) fPort.ScrollTo(aHorizontal, bar.Position + aDelta);
}

void TEditorCore::SetCursor(int32_t aNumber) {
    fState.SetCursorNumber(aNumber);
    fPort.ShowCursor(aNumber);
}

int32_t TEditorCore::WheelLines() const {
    return QGuiApplication::styleHints()->wheelScrollLines();
}

void TEditorCore::PointerPress(const QSinglePointEvent& aEvent) {
    const QPoint p = EventPixel(aEvent);
    fInput.MouseDown(EventButton(aEvent), EventShift(aEvent), p.x(), p.y());
}

void TEditorCore::PointerMove(const QSinglePointEvent& aEvent) {
    const QPoint p = EventPixel(aEvent);
    fInput.MouseMove(EventShift(aEvent), p.x(), p.y());
}

void TEditorCore::PointerRelease(const QSinglePointEvent& aEvent) {
    const QPoint p = EventPixel(aEvent);
    fInput.MouseUp(EventButton(aEvent), EventShift(aEvent), p.x(), p.y());
}

void TEditorCore::PointerDoubleClick(const QSinglePointEvent& aEvent) {
    const QPoint p = EventPixel(aEvent);
    fInput.DblClick(p.x(), p.y());
}

bool TEditorCore::WheelEvent(const QWheelEvent& aEvent) {
    if (!fState.Options().Contains(eoMouseWheel)) return false;
    const QPoint d = aEvent.angleDelta();
    fWheelRest += d.y() != 0 ? d.y() : d.x();
    const TShiftState shift = EventShift(aEvent);
    constexpr int32_t kNotch = 120;
    while (fWheelRest >= kNotch || fWheelRest <= -kNotch) {
        const int32_t notch = fWheelRest > 0 ? kNotch : -kNotch;
        fWheelRest -= notch;
        fInput.Wheel(notch, shift);
    }
    return true;
}

bool TEditorCore::HandleToolbarClick(int32_t aX, int32_t aY) {
    const std::optional<TInPlaceTextEditor::TToolbarRequest> request =
        fText.HandleToolbarClick(aX, aY);
    if (!request) return false;
    if (*request != TInPlaceTextEditor::TToolbarRequest::None) {
        HoldPopupItem();
        ToolbarRequested(*request);
    }
    return true;
}

void TEditorCore::AskToolbarPicker(TInPlaceTextEditor::TToolbarRequest aRequest) {
    TVLRShared* doc = Vellora();
    if (doc == nullptr || !SamePopupItem()) return;
    std::unique_ptr<IVLRDocumentDialogs> own;
    IVLRDocumentDialogs* dialogs = fPort.Dialogs(own);
    if (dialogs == nullptr) return;
    const TRichToolbarModel& toolbar = fText.Toolbar();
    const auto button = [&](TRichToolbarButton aButton) {
        return toolbar.Visible() ? toolbar.Rects()[size_t(aButton)] : QRectF();
    };
    using enum TInPlaceTextEditor::TToolbarRequest;
    switch (aRequest) {
    case FontList: {
        const std::optional<QString> name = dialogs->ToolbarFont(*doc, button(rbFont));
        if (name && TRichToolbarModel::FontNameFits(*name)) ApplyToolbarFont(*name);
        break;
    }
    case SizeMenu: {
        const std::optional<int32_t> size = dialogs->ToolbarSize(button(rbSize));
        if (size && *size > 0) ApplyToolbarSize(*size);
        break;
    }
    case Color: {
        // The toolbar's colours are opaque.
        const TAlphaColor initial = fText.SelectionColor() | 0xFF000000u;
        if (const std::optional<TAlphaColor> chosen = dialogs->PickColor(initial))
            ApplyToolbarColor(*chosen);
        break;
    }
    case None: break;
    }
}

void TEditorCore::HoldPopupItem() {
    const TVLRBaseRichText* item = fText.RichItem();
    fPopupItem = item;
    fPopupItemID = item != nullptr ? item->GetID() : QString();
}

bool TEditorCore::SamePopupItem() const {
    const TVLRBaseRichText* item = const_cast<TInPlaceTextEditor&>(fText).RichItem();
    return item != nullptr && item == fPopupItem && item->GetID() == fPopupItemID;
}

void TEditorCore::ApplyToolbarFont(const QString& aName) {
    if (SamePopupItem()) fText.ApplyFontNameToSelection(aName);
}

void TEditorCore::ApplyToolbarSize(int32_t aMillimetres) {
    if (SamePopupItem()) fText.ApplySizeToSelection(aMillimetres);
}

void TEditorCore::ApplyToolbarColor(QRgb aColor) {
    if (SamePopupItem()) fText.ApplyColorToSelection(TAlphaColor(aColor) | 0xFF000000u);
}

// --- Paint ---

TEditorPaintState TEditorCore::PaintState() const {
    TEditorPaintState s;
    s.Document = Vellora();
    s.Geometry = &fState.Geometry();
    s.MarginColor = fState.MarginColor();
    s.BackColor = fState.BackColor();
    s.Zoom = fState.ZScale();
    s.Focused = fPort.Frame().Focused;
    s.ShowDispWidthHandle = fState.Options().Contains(eoResizeDataText);
    auto& grid = const_cast<TVLREditorGrid&>(fState.Grid());
    s.GridStyle = grid.Style();
    s.GridStepColor = grid.StepColor();
    s.GridUnitsColor = grid.UnitsColor();
    s.GridIncX = grid.BaseIncX();
    s.GridIncY = grid.BaseIncY();
    s.RefLineColor = fState.SelColors().RefLine;
    s.RulersLook = RulersLook(fState.Rulers(), fState.SelColors(), Vellora(), Units());
    s.Input = const_cast<TSurfaceInput&>(fInput).PaintBox();
    return s;
}

void TEditorCore::Paint(QPainter& aPainter, const QRectF& aDest, float aDeviceScale) {
    ++fPaints;
    TEditorPaintState state = PaintState();
    state.DeviceScale = aDeviceScale;
    fState.Drw().aWarnings.clear();
    TEditorPaint::PaintCached(aPainter, aDest, fState.Drw(), fPaint, state, &fOverlays, fLayer);
}

} // namespace kvt
