#include "fmx/editor/BackEditorFMX.h"

#include "core/foundation/Act.h"
#include "core/items/RichText.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/editing/EditorPaint.h"
#include "draw/editing/RichToolbar.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/editor/EditorFMX.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStyleHints>
#include <QWheelEvent>
#include <cmath>

namespace kvt {

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers aMods, Qt::MouseButtons aButtons = {}) {
    TShiftState s;
    if (aMods & Qt::ShiftModifier) s.Include(ssShift);
    if (aMods & Qt::ControlModifier) s.Include(ssCtrl);
    if (aMods & Qt::AltModifier) s.Include(ssAlt);
    if (aButtons & Qt::LeftButton) s.Include(ssLeft);
    if (aButtons & Qt::RightButton) s.Include(ssRight);
    if (aButtons & Qt::MiddleButton) s.Include(ssMiddle);
    return s;
}

TMouseButton ButtonOf(Qt::MouseButton aButton) {
    switch (aButton) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

int ModifiersOf(TShiftState aShift) {
    int m = 0;
    if (aShift.Contains(ssShift)) m |= Qt::ShiftModifier;
    if (aShift.Contains(ssCtrl)) m |= Qt::ControlModifier;
    if (aShift.Contains(ssAlt)) m |= Qt::AltModifier;
    return m;
}

int ButtonValue(TMouseButton aButton) {
    switch (aButton) {
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// The Quick editor's cursors: the arrow, the cross and the pointing hand; the sizing shapes of
// the grips as the platform has them.
Qt::CursorShape CursorShape(int32_t aNumber) {
    switch (aNumber) {
    case 0: return Qt::ArrowCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case 7:
    case 40: return Qt::PointingHandCursor;
    default: return Qt::CrossCursor;
    }
}

QPoint PointOf(const QPointF& aPos) {
    return {static_cast<int>(std::floor(aPos.x())), static_cast<int>(std::floor(aPos.y()))};
}

} // namespace

// --- Owner ---

TVLRShared* TFMXSurfaceOwner::Document() const {
    return fEditor->Vellora();
}
TEditorGeometry& TFMXSurfaceOwner::Geometry() {
    return fSurface->Geometry();
}
TVLRRulers& TFMXSurfaceOwner::Rulers() {
    return fEditor->Rulers();
}
TVLREditorGrid& TFMXSurfaceOwner::Grid() {
    return fEditor->Grid();
}
const TVLRSelColors& TFMXSurfaceOwner::SelColors() const {
    return fEditor->SelectionColors();
}
TVLRDraw& TFMXSurfaceOwner::Drw() {
    return fSurface->Drw();
}
TKVTSnapOptions TFMXSurfaceOwner::Snap() const {
    return fEditor->Snap();
}
void TFMXSurfaceOwner::SetSnap(TKVTSnapOptions aValue) {
    fEditor->SetSnap(aValue);
}
bool TFMXSurfaceOwner::OrtoLines() const {
    return fEditor->OrtoLines();
}
void TFMXSurfaceOwner::SetOrtoLines(bool aValue) {
    fEditor->SetOrtoLines(aValue);
}
TKVTEditorOptions TFMXSurfaceOwner::Options() const {
    return fEditor->Options();
}
bool TFMXSurfaceOwner::ShowRefLines() const {
    return fEditor->ShowRefLines();
}
int32_t TFMXSurfaceOwner::SizeRef() const {
    return fEditor->SizeRef();
}
int32_t TFMXSurfaceOwner::SizePoint() const {
    return fEditor->SizePoint();
}
float TFMXSurfaceOwner::MoveX() {
    return fEditor->MoveX();
}
float TFMXSurfaceOwner::MoveY() {
    return fEditor->MoveY();
}
int32_t TFMXSurfaceOwner::SurfaceWidth() const {
    return static_cast<int32_t>(std::lround(fSurface->width()));
}
int32_t TFMXSurfaceOwner::SurfaceHeight() const {
    return static_cast<int32_t>(std::lround(fSurface->height()));
}
void TFMXSurfaceOwner::DrawShape() {
    fSurface->DrawShape();
}
void TFMXSurfaceOwner::DrawEditor() {
    fSurface->DrawEditor();
}
void TFMXSurfaceOwner::Invalidate() {
    fSurface->update();
}
void TFMXSurfaceOwner::TakeFocus() {
    fSurface->forceActiveFocus();
}
void TFMXSurfaceOwner::SetCursor(int32_t aNumber) {
    fSurface->SetCursorNumber(aNumber);
}
void TFMXSurfaceOwner::MouseEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift,
                                  float aX, float aY) {
    switch (aKind) {
    case TSurfaceEvent::Down:
        emit fEditor->mouseDown(ButtonValue(aButton), ModifiersOf(aShift), aX, aY);
        break;
    case TSurfaceEvent::Move: emit fEditor->mouseMove(ModifiersOf(aShift), aX, aY); break;
    case TSurfaceEvent::Up:
        emit fEditor->mouseUp(ButtonValue(aButton), ModifiersOf(aShift), aX, aY);
        break;
    }
}
void TFMXSurfaceOwner::ScrollBy(bool aHorizontal, int32_t aDelta) {
    if (aHorizontal) {
        if (fEditor->HorzBar().Enabled)
            fEditor->ChangeScrollHorz(fEditor->HorzBar().Position + aDelta);
    } else if (fEditor->VertBar().Enabled) {
        fEditor->ChangeScrollVert(fEditor->VertBar().Position + aDelta);
    }
}
void TFMXSurfaceOwner::IncZoom() {
    fEditor->IncZoom();
}
void TFMXSurfaceOwner::DecZoom() {
    fEditor->DecZoom();
}
int32_t TFMXSurfaceOwner::WheelLines() const {
    return QGuiApplication::styleHints()->wheelScrollLines();
}
bool TFMXSurfaceOwner::HandleToolbarClick(int32_t aX, int32_t aY) {
    return fSurface->HandleToolbarClick(aX, aY);
}
int32_t TFMXSurfaceOwner::CalcRichTextCursorPosFromClick(int32_t aX, int32_t aY) {
    return fSurface->TextEditor().CalcRichTextCursorPosFromClick(aX, aY);
}
int32_t TFMXSurfaceOwner::CalcCursorPosFromClick(int32_t aX) {
    return fSurface->TextEditor().CalcCursorPosFromClick(aX);
}
void TFMXSurfaceOwner::PasteFromClipBoard() {
    fEditor->PasteFromClipBoard();
}
void TFMXSurfaceOwner::ValidateImputText(bool aReset) {
    fEditor->ValidateImputText(aReset);
}
void TFMXSurfaceOwner::TextKey(int aKey, TShiftState aShift) {
    fSurface->TextEditor().TextKey(aKey, aShift);
}
void TFMXSurfaceOwner::SelectWordAt(int32_t aX, int32_t aY) {
    fSurface->TextEditor().SelectWordAt(aX, aY);
}

// --- Surface ---

TVLRBackEditorFMX::TVLRBackEditorFMX(TVLREditorFMX* aEditor)
    : QQuickPaintedItem(nullptr), fEditor(aEditor) {
    setFlag(ItemIsFocusScope, false);
    setFlag(ItemAcceptsInputMethod, true);
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    setAcceptHoverEvents(true);
    setOpaquePainting(true);
    fOverlays.SetTextEditor(&fText);
    fGeom.SetDpi(kDpi, kDpi);
    fDrw.SetDpix(kDpi);
    fDrw.SetDpiy(kDpi);
    // The geometry of an editor without a document: a label of 200 × 200 pixels.
    fGeom.SetLabel(200, 200, 200000, 200000);
    fGeom.Scroll().gapScroll = 10;
}

void TVLRBackEditorFMX::SetCursorNumber(int32_t aNumber) {
    fCursor = aNumber;
    setCursor(QCursor(CursorShape(aNumber)));
}

void TVLRBackEditorFMX::DrawEditor() {
    if (!fGeom.Scroll().fReady) return;
    ++fRepaints;
    // Whatever asked for it may have changed what the items show without a notice.
    fLayer.Invalidate();
    update();
    fChanges = {};
}

void TVLRBackEditorFMX::DrawShape() {
    update();
}

void TVLRBackEditorFMX::DrawLinkPointColor() {
    fDrw.aLinkPoint = ColorToARGB(fEditor->SelectionColors().LinkPoint());
}

void TVLRBackEditorFMX::Relayout() {
    fGeom.SetZoom(fEditor->ZScale());
    fGeom.SetDrawScale(fEditor->DrawScale());
    fGeom.SetUnits(fEditor->Units());
    TEditorScrollBar horz = fEditor->HorzBar();
    TEditorScrollBar vert = fEditor->VertBar();
    horz.Maximum = vert.Maximum = 0;
    horz.Minimum = vert.Minimum = 0;
    if (!fGeom.Resize(fEditor->LayoutInput(), horz, vert, fEditor->Gap())) return;
    ++fRelayouts;
    fEditor->SetBars(horz, vert);
    fChanges = {ceLeftRightRuler, ceTopBottomRuler};
    // Inside a batch the geometry stays not ready: its end repaints once.
    if (fEditor->Updating()) {
        fGeom.Scroll().fReady = false;
        return;
    }
    DrawEditor();
}

void TVLRBackEditorFMX::geometryChange(const QRectF& aNew, const QRectF& aOld) {
    QQuickPaintedItem::geometryChange(aNew, aOld);
    if (aNew.size() == aOld.size()) return;
    fEditor->ShowZoom();
    Relayout();
}

void TVLRBackEditorFMX::PaintOn(QPainter& aPainter) {
    ++fPaints;
    TEditorPaintState state = fEditor->PaintState();
    state.DeviceScale = 1.0f;
    // What the grid and the reference lines draw with: the kept layer follows them.
    const TVLREditorGrid& grid = fOwner.Grid();
    state.GridStepColor = grid.StepColor();
    state.GridUnitsColor = grid.UnitsColor();
    state.GridIncX = grid.BaseIncX();
    state.GridIncY = grid.BaseIncY();
    state.RefLineColor = fOwner.SelColors().RefLine;
    state.RulersLook =
        RulersLook(fOwner.Rulers(), fOwner.SelColors(), fOwner.Document(), fEditor->Units());
    fDrw.aWarnings.clear();
    TEditorPaint::PaintCached(aPainter, QRectF(0, 0, width(), height()), fDrw, fPaint, state,
                              &fOverlays, fLayer);
}

void TVLRBackEditorFMX::paint(QPainter* aPainter) {
    PaintOn(*aPainter);
}

void TVLRBackEditorFMX::Render(QImage& aImage) {
    QPainter p(&aImage);
    PaintOn(p);
}

// --- Pointer ---

void TVLRBackEditorFMX::mousePressEvent(QMouseEvent* e) {
    forceActiveFocus(Qt::MouseFocusReason);
    const QPoint p = PointOf(e->position());
    fInput.MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    e->accept();
}

void TVLRBackEditorFMX::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = PointOf(e->position());
    fInput.MouseMove(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TVLRBackEditorFMX::hoverMoveEvent(QHoverEvent* e) {
    const QPoint p = PointOf(e->position());
    fInput.MouseMove(ShiftOf(e->modifiers()), p.x(), p.y());
}

// A release outside the surface ends the drag at the nearest point of the surface.
void TVLRBackEditorFMX::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = PointOf(e->position());
    const int32_t x = std::clamp(p.x(), 0, std::max(0, fOwner.SurfaceWidth() - 1));
    const int32_t y = std::clamp(p.y(), 0, std::max(0, fOwner.SurfaceHeight() - 1));
    fInput.MouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), x, y);
}

// Qt sends this in place of the second press of a double click: that press never reaches the
// document's pick; the double click runs at the event's position.
void TVLRBackEditorFMX::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint p = PointOf(e->position());
    fInput.DblClick(p.x(), p.y());
    e->accept();
}

void TVLRBackEditorFMX::wheelEvent(QWheelEvent* e) {
    if (!fEditor->Options().Contains(eoMouseWheel)) {
        e->ignore();
        return;
    }
    // Shift+wheel may arrive turned horizontal: the component that moved is the turn. One
    // notch is 120; a finer wheel's parts add up to notches.
    const QPoint d = e->angleDelta();
    fWheelRest += d.y() != 0 ? d.y() : d.x();
    const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
    constexpr int32_t kNotch = 120;
    while (fWheelRest >= kNotch || fWheelRest <= -kNotch) {
        const int32_t notch = fWheelRest > 0 ? kNotch : -kNotch;
        fWheelRest -= notch;
        fInput.Wheel(notch, shift);
    }
    e->accept();
}

// --- Keys ---

void TVLRBackEditorFMX::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    fEditor->InputKeyDown(e->key(), ShiftOf(mods));
    // Ctrl and Ctrl+Shift are commands, whatever text the platform gives them; Ctrl+Alt (AltGr)
    // types.
    if (mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier))
        KeyPress(e->text());
    // Tab and Backtab cycle the selection: the focus stays here.
    e->accept();
}

void TVLRBackEditorFMX::inputMethodEvent(QInputMethodEvent* e) {
    KeyPress(e->commitString());
    e->accept();
}

QVariant TVLRBackEditorFMX::inputMethodQuery(Qt::InputMethodQuery aQuery) const {
    if (aQuery == Qt::ImEnabled) return true;
    return QQuickPaintedItem::inputMethodQuery(aQuery);
}

void TVLRBackEditorFMX::KeyPress(const QString& aText) {
    for (const QChar c : aText) {
        if (fInput.Inserting() && fEditor->Options().Contains(eoInput)) {
            fKeys.KeyPress(c);
            continue;
        }
        if (fText.KeyPress(c) == TInPlaceTextEditor::TTyped::Refused && EditorFMXHooks().Beep)
            EditorFMXHooks().Beep();
    }
}

// --- Rich-text toolbar ---

bool TVLRBackEditorFMX::HandleToolbarClick(int32_t aX, int32_t aY) {
    const std::optional<TInPlaceTextEditor::TToolbarRequest> request =
        fText.HandleToolbarClick(aX, aY);
    if (!request) return false;
    // Pickers and the colour dialog open after the press, once the pointer grab is released.
    // They act only on the rich text that was pressed on.
    const auto later = [this](void (TVLRBackEditorFMX::*aShow)()) {
        HoldPopupItem();
        QMetaObject::invokeMethod(
            this, [this, aShow] { (this->*aShow)(); }, Qt::QueuedConnection);
    };
    switch (*request) {
    case TInPlaceTextEditor::TToolbarRequest::FontList:
        later(&TVLRBackEditorFMX::ShowFontPopup);
        break;
    case TInPlaceTextEditor::TToolbarRequest::SizeMenu:
        later(&TVLRBackEditorFMX::ShowSizePopup);
        break;
    case TInPlaceTextEditor::TToolbarRequest::Color:
        later(&TVLRBackEditorFMX::PickToolbarColor);
        break;
    case TInPlaceTextEditor::TToolbarRequest::None: break;
    }
    return true;
}

void TVLRBackEditorFMX::HoldPopupItem() {
    const TVLRBaseRichText* item = fText.RichItem();
    fPopupItem = item;
    fPopupItemID = item != nullptr ? item->GetID() : QString();
}

// A tool or the document may have removed or replaced the item while the picker was open.
bool TVLRBackEditorFMX::SamePopupItem() const {
    const TVLRBaseRichText* item = fText.RichItem();
    return item != nullptr && item == fPopupItem && item->GetID() == fPopupItemID;
}

QObject* TVLRBackEditorFMX::MakePopup(const QString& aType) {
    QQmlEngine* engine = fEditor->Engine();
    if (engine == nullptr) return nullptr;
    QQmlComponent component(engine);
    component.setData(QStringLiteral("import Vellora\n%1 {}\n").arg(aType).toUtf8(),
                      QUrl(QStringLiteral("qrc:/Vellora/editor/%1Host.qml").arg(aType)));
    QObject* popup = component.create(qmlContext(fEditor));
    if (popup == nullptr) return nullptr;
    popup->setParent(this);
    popup->setProperty("parent", QVariant::fromValue<QQuickItem*>(this));
    return popup;
}

void TVLRBackEditorFMX::OpenPopup(QObject* aPopup, int aButton) {
    const auto& rects = fText.Toolbar().Rects();
    QPointF at(0, 0);
    if (fText.Toolbar().Visible() && aButton < static_cast<int>(rects.size()))
        at = rects[size_t(aButton)].bottomLeft();
    aPopup->setProperty("x", std::round(at.x()));
    aPopup->setProperty("y", std::round(at.y()));
    QMetaObject::invokeMethod(aPopup, "open");
}

void TVLRBackEditorFMX::ShowFontPopup() {
    if (!SamePopupItem()) return;
    if (fFontPopup == nullptr) {
        fFontPopup = MakePopup(QStringLiteral("EditorFontPopup"));
        if (fFontPopup == nullptr) return;
        connect(fFontPopup, SIGNAL(chosen(QString)), this, SLOT(OnFontChosen(QString)));
    }
    QStringList names = EditorFMXHooks().FontFamilies
                            ? EditorFMXHooks().FontFamilies(fEditor->Vellora())
                            : QStringList();
    // The tag language has no escape: a name with "<" or ">" would break the text's tags.
    names.removeIf([](const QString& aName) {
        return aName.isEmpty() || aName.contains(u'<') || aName.contains(u'>');
    });
    fFontPopup->setProperty("names", names);
    OpenPopup(fFontPopup, 4);
}

void TVLRBackEditorFMX::ShowSizePopup() {
    if (!SamePopupItem()) return;
    if (fSizePopup == nullptr) {
        fSizePopup = MakePopup(QStringLiteral("EditorSizePopup"));
        if (fSizePopup == nullptr) return;
        QVariantList sizes;
        for (int mm = TRichToolbarModel::kFirstSize; mm <= TRichToolbarModel::kLastSize; ++mm)
            sizes << QVariant(QVariantList{TRichToolbarModel::SizeCaption(mm), mm});
        fSizePopup->setProperty("sizes", sizes);
        connect(fSizePopup, SIGNAL(chosen(int)), this, SLOT(OnSizeChosen(int)));
    }
    OpenPopup(fSizePopup, 5);
}

// An empty name or a size of 0 applies nothing and leaves the picker open.
void TVLRBackEditorFMX::FontChosen(const QString& aName) {
    if (aName.isEmpty() || aName.contains(u'<') || aName.contains(u'>')) return;
    QMetaObject::invokeMethod(fFontPopup, "close");
    if (SamePopupItem()) fText.ApplyFontNameToSelection(aName);
}

void TVLRBackEditorFMX::SizeChosen(int aMillimetres) {
    if (aMillimetres <= 0) return;
    QMetaObject::invokeMethod(fSizePopup, "close");
    if (SamePopupItem()) fText.ApplySizeToSelection(aMillimetres);
}

void TVLRBackEditorFMX::PickToolbarColor() {
    if (!SamePopupItem() || !EditorFMXHooks().PickColor) return;
    const QColor initial = QColor(QRgb(fText.SelectionColor()));
    EditorFMXHooks().PickColor(*this, initial, [this](std::optional<QColor> aColor) {
        if (!aColor || !SamePopupItem()) return;
        fText.ApplyColorToSelection(TAlphaColor(aColor->rgb()) | 0xFF000000u);
    });
}

// --- Editor commands that need the platform ---

void TVLREditorFMX::PasteFromClipBoard() {
    if (TAct::fDrawType != dtText) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return;
    fBackEdit->TextEditor().Paste(data->text());
}

} // namespace kvt
