#include "vcl/editor/EditorInput.h"

#include "core/document/LibSymbol.h"
#include "draw/document/Shared.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/editor/Editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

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

bool SurfaceKey(int aKey) {
    return aKey == Qt::Key_Tab || aKey == Qt::Key_Backtab || aKey == Qt::Key_Left ||
           aKey == Qt::Key_Right || aKey == Qt::Key_Up || aKey == Qt::Key_Down;
}

} // namespace

// --- Owner ---

TVLRShared* TEditorSurfaceOwner::Document() const {
    return fEditor->Vellora();
}
TEditorGeometry& TEditorSurfaceOwner::Geometry() {
    return fSurface->Geometry();
}
TVLRRulers& TEditorSurfaceOwner::Rulers() {
    return fEditor->Rulers();
}
TVLREditorGrid& TEditorSurfaceOwner::Grid() {
    return fEditor->Grid();
}
const TVLRSelColors& TEditorSurfaceOwner::SelColors() const {
    return fEditor->SelectionColors();
}
TVLRDraw& TEditorSurfaceOwner::Drw() {
    return fSurface->Drw();
}
TKVTSnapOptions TEditorSurfaceOwner::Snap() const {
    return fEditor->Snap();
}
void TEditorSurfaceOwner::SetSnap(TKVTSnapOptions aValue) {
    fEditor->SetSnap(aValue);
}
bool TEditorSurfaceOwner::OrtoLines() const {
    return fEditor->OrtoLines();
}
void TEditorSurfaceOwner::SetOrtoLines(bool aValue) {
    fEditor->SetOrtoLines(aValue);
}
TKVTEditorOptions TEditorSurfaceOwner::Options() const {
    return fEditor->Options();
}
bool TEditorSurfaceOwner::ShowRefLines() const {
    return fEditor->ShowRefLines();
}
int32_t TEditorSurfaceOwner::SizeRef() const {
    return fEditor->SizeRef();
}
int32_t TEditorSurfaceOwner::SizePoint() const {
    return fEditor->SizePoint();
}
float TEditorSurfaceOwner::MoveX() {
    return fEditor->MoveX();
}
float TEditorSurfaceOwner::MoveY() {
    return fEditor->MoveY();
}
int32_t TEditorSurfaceOwner::SurfaceWidth() const {
    return fSurface->width();
}
int32_t TEditorSurfaceOwner::SurfaceHeight() const {
    return fSurface->height();
}
void TEditorSurfaceOwner::DrawShape() {
    fSurface->DrawShape();
}
void TEditorSurfaceOwner::DrawEditor() {
    fSurface->DrawEditor();
}
void TEditorSurfaceOwner::Invalidate() {
    fSurface->update();
}
void TEditorSurfaceOwner::TakeFocus() {
    fSurface->setFocus();
}
void TEditorSurfaceOwner::SetCursor(int32_t aNumber) {
    fSurface->SetCursorNumber(aNumber);
}
void TEditorSurfaceOwner::MouseEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift,
                                     float aX, float aY) {
    switch (aKind) {
    case TSurfaceEvent::Down:
        if (fEditor->OnMouseDown) fEditor->OnMouseDown(fSurface, aButton, aShift, aX, aY);
        break;
    case TSurfaceEvent::Move:
        if (fEditor->OnMouseMove) fEditor->OnMouseMove(fSurface, aShift, aX, aY);
        break;
    case TSurfaceEvent::Up:
        if (fEditor->OnMouseUp) fEditor->OnMouseUp(fSurface, aButton, aShift, aX, aY);
        break;
    }
}
void TEditorSurfaceOwner::ScrollBy(bool aHorizontal, int32_t aDelta) {
    QScrollBar* bar = aHorizontal ? fEditor->HorzScroll() : fEditor->VertScroll();
    if (bar->isEnabled()) bar->setValue(bar->value() + aDelta);
}
void TEditorSurfaceOwner::IncZoom() {
    fEditor->IncZoom();
}
void TEditorSurfaceOwner::DecZoom() {
    fEditor->DecZoom();
}
int32_t TEditorSurfaceOwner::WheelLines() const {
    return QApplication::wheelScrollLines();
}

// --- Surface events ---

void TVLRBackEditor::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    fInput.MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TVLRBackEditor::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    fInput.MouseMove(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TVLRBackEditor::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    fInput.MouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

// Qt sends this in place of the second press: that press is ignored, as a double-click press
// is, and the double-click runs at the event's position.
void TVLRBackEditor::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    fInput.DblClick(p.x(), p.y());
}

void TVLRBackEditor::wheelEvent(QWheelEvent* e) {
    // Shift+wheel may arrive turned horizontal: the component that moved is the turn.
    const QPoint d = e->angleDelta();
    const int32_t delta = d.y() != 0 ? d.y() : d.x();
    if (delta != 0) fInput.Wheel(delta, ShiftOf(e->modifiers(), e->buttons()));
    e->accept();
}

void TVLRBackEditor::keyPressEvent(QKeyEvent* e) {
    const TShiftState shift = ShiftOf(e->modifiers() & ~Qt::KeypadModifier);
    fEditor->InputKeyDown(e->key(), shift);
    const QString text = e->text();
    if (text.size() == 1 && text[0].isPrint()) fKeys.KeyPress(text[0]);
    e->accept();
}

bool TVLRBackEditor::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && SurfaceKey(static_cast<QKeyEvent*>(e)->key())) {
        e->accept();
        return true;
    }
    if (e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab ||
                                          static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backtab)) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QWidget::event(e);
}

// --- Editor ---

void TVLRBaseEditor::InputKeyDown(int aKey, TShiftState aShift) {
    fBackEdit->Keys().KeyDown(aKey, aShift);
}

void TVLRBaseEditor::ResetInputText(bool aRedraw) {
    fBackEdit->Input().ResetInputText(aRedraw);
}

void TVLRBaseEditor::ValidateImputText(bool /*aReset*/) {
    // Ending single-line text editing comes with the rich-text editor.
}

void TVLRBaseEditor::PasteFromClipBoard() {
    // Pasting into the edited text comes with the rich-text editor.
}

void TVLRBaseEditor::AlignSelectedLeft() {
    fBackEdit->Keys().AlignSelectedLeft();
}

void TVLRBaseEditor::AlignSelectedRight() {
    fBackEdit->Keys().AlignSelectedRight();
}

void TVLRBaseEditor::AlignSelectedTop() {
    fBackEdit->Keys().AlignSelectedTop();
}

void TVLRBaseEditor::AlignSelectedBottom() {
    fBackEdit->Keys().AlignSelectedBottom();
}

bool TVLRBaseEditor::EnabledMouseFilter() const {
    return fBackEdit->Input().EnabledMouseFilter();
}

void TVLRBaseEditor::SetEnabledMouseFilter(bool aValue) {
    fBackEdit->Input().SetEnabledMouseFilter(aValue);
}

bool TVLRBaseEditor::SelectSymbol() {
    TVLRShared* doc = Vellora();
    if (doc == nullptr) return false;
    QString category = fLastCat;
    auto picked = DialogServices().PickSymbol(*doc, doc->LibraryFolder(), category, this);
    if (!picked) {
        doc->ResetAction();
        return false;
    }
    fLastCat = category;
    if (*picked) doc->AddSymbol(std::move(*picked), true);
    return true;
}

} // namespace kvt
