#include "vcl/editor/EditorInput.h"

#include "core/document/LibSymbol.h"
#include "core/foundation/Act.h"
#include "core/items/RichText.h"
#include "draw/document/Shared.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/editor/Editor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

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
bool TEditorSurfaceOwner::HandleToolbarClick(int32_t aX, int32_t aY) {
    return fSurface->HandleToolbarClick(aX, aY);
}
int32_t TEditorSurfaceOwner::CalcRichTextCursorPosFromClick(int32_t aX, int32_t aY) {
    return fSurface->TextEditor().CalcRichTextCursorPosFromClick(aX, aY);
}
int32_t TEditorSurfaceOwner::CalcCursorPosFromClick(int32_t aX) {
    return fSurface->TextEditor().CalcCursorPosFromClick(aX);
}
void TEditorSurfaceOwner::PasteFromClipBoard() {
    fEditor->PasteFromClipBoard();
}
void TEditorSurfaceOwner::ValidateImputText(bool aReset) {
    fEditor->ValidateImputText(aReset);
}
void TEditorSurfaceOwner::TextKey(int aKey, TShiftState aShift) {
    fSurface->TextEditor().TextKey(aKey, aShift);
}
void TEditorSurfaceOwner::SelectWordAt(int32_t aX, int32_t aY) {
    fSurface->TextEditor().SelectWordAt(aX, aY);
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
    // Ctrl and Ctrl+Shift are commands, whatever text the platform gives them; Ctrl+Alt (AltGr)
    // types.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier))
        KeyPress(e->text());
    e->accept();
}

void TVLRBackEditor::inputMethodEvent(QInputMethodEvent* e) {
    KeyPress(e->commitString());
    e->accept();
}

void TVLRBackEditor::KeyPress(const QString& aText) {
    for (const QChar c : aText) {
        if (fInput.Inserting() && fEditor->Options().Contains(eoInput)) {
            fKeys.KeyPress(c);
            continue;
        }
        if (fText.KeyPress(c) == TInPlaceTextEditor::TTyped::Refused) DialogServices().Beep();
    }
}

// --- Rich-text toolbar ---

bool TVLRBackEditor::HandleToolbarClick(int32_t aX, int32_t aY) {
    const std::optional<TInPlaceTextEditor::TToolbarRequest> request =
        fText.HandleToolbarClick(aX, aY);
    if (!request) return false;
    switch (*request) {
    case TInPlaceTextEditor::TToolbarRequest::FontList: ShowFontCombo(); break;
    case TInPlaceTextEditor::TToolbarRequest::SizeMenu:
        CreateToolbarPopups();
        HoldPopupItem();
        fSizePopup->popup(QCursor::pos());
        break;
    case TInPlaceTextEditor::TToolbarRequest::Color: PickToolbarColor(); break;
    case TInPlaceTextEditor::TToolbarRequest::None: break;
    }
    return true;
}

void TVLRBackEditor::HoldPopupItem() {
    const TVLRBaseRichText* item = fText.RichItem();
    fPopupItem = item;
    fPopupItemID = item != nullptr ? item->GetID() : QString();
}

// A tool or the document may have removed or replaced the item while the popup was open.
bool TVLRBackEditor::SamePopupItem() const {
    const TVLRBaseRichText* item = fText.RichItem();
    return item != nullptr && item == fPopupItem && item->GetID() == fPopupItemID;
}

void TVLRBackEditor::CreateToolbarPopups() {
    if (fSizePopup != nullptr) return;
    fSizePopup = new QMenu(this);
    for (int mm = TRichToolbarModel::kFirstSize; mm <= TRichToolbarModel::kLastSize; ++mm) {
        QAction* a = fSizePopup->addAction(TRichToolbarModel::SizeCaption(mm));
        a->setData(mm);
        connect(a, &QAction::triggered, this, [this, mm] { OnSizeMenuClick(mm); });
    }
}

void TVLRBackEditor::OnSizeMenuClick(int aMillimetres) {
    if (SamePopupItem()) fText.ApplySizeToSelection(aMillimetres);
}

void TVLRBackEditor::ShowFontCombo() {
    if (fFontComboForm == nullptr) {
        // A window of its own that closes on a click outside it.
        fFontComboForm = new QFrame(this, Qt::Popup);
        auto* layout = new QHBoxLayout(fFontComboForm);
        layout->setContentsMargins(4, 4, 4, 4);
        fFontCombo = new QComboBox(fFontComboForm);
        fFontCombo->setFixedWidth(200);
        layout->addWidget(fFontCombo);
        fFontCombo->installEventFilter(this);
        connect(fFontCombo, &QComboBox::activated, this, [this](int) { FontComboChanged(); });
    }
    HoldPopupItem();
    const QStringList names = DialogServices().FontFamilies(fEditor->Vellora());
    fFontCombo->clear();
    fFontCombo->addItems(names);
    if (fFontCombo->count() > 0) fFontCombo->setCurrentIndex(0);
    fFontComboForm->adjustSize();
    // At the pointer, kept inside the screen's available area.
    QPoint at = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(at);
    if (screen == nullptr) screen = this->screen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        const QSize size = fFontComboForm->size();
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
    }
    fFontComboForm->move(at);
    fFontComboForm->show();
    fFontCombo->setFocus();
    fFontCombo->showPopup();
}

void TVLRBackEditor::FontComboChanged() {
    const QString name = fFontCombo->currentText();
    fFontComboForm->hide();
    if (!name.isEmpty() && SamePopupItem()) fText.ApplyFontNameToSelection(name);
}

bool TVLRBackEditor::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == fFontCombo && aEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Escape) {
        fFontComboForm->hide();
        return true;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void TVLRBackEditor::PickToolbarColor() {
    HoldPopupItem();
    const TAlphaColor initial = fText.SelectionColor();
    std::optional<QColor> chosen;
    {
        const TModalEditGuard hold(fEditor->Vellora());
        chosen = DialogServices().PickColor(QColor(QRgb(initial)), this);
    }
    if (!chosen || !SamePopupItem()) return;
    fText.ApplyColorToSelection(TAlphaColor(chosen->rgb()) | 0xFF000000u);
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

void TVLRBaseEditor::ValidateImputText(bool aReset) {
    fBackEdit->TextEditor().ValidateImputText(aReset);
}

void TVLRBaseEditor::PasteFromClipBoard() {
    if (TAct::fDrawType != dtText) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return;
    fBackEdit->TextEditor().Paste(data->text());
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
    // OK without a chosen symbol is no success: the action ends as on Cancel.
    if (!picked || !*picked) {
        doc->ResetAction();
        return false;
    }
    fLastCat = category;
    doc->AddSymbol(std::move(*picked), true);
    return true;
}

} // namespace kvt
