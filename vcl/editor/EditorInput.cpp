#include "core/items/RichText.h"
#include "draw/document/Shared.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/editor/Editor.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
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

// --- Surface events ---

void TVLRBackEditor::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Input().MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TVLRBackEditor::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Input().MouseMove(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TVLRBackEditor::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Input().MouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

// Qt sends this in place of the second press: that press is ignored, as a double-click press
// is, and the double-click runs at the event's position.
void TVLRBackEditor::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Input().DblClick(p.x(), p.y());
}

void TVLRBackEditor::wheelEvent(QWheelEvent* e) {
    // Shift+wheel may arrive turned horizontal: the component that moved is the turn.
    const QPoint d = e->angleDelta();
    const int32_t delta = d.y() != 0 ? d.y() : d.x();
    if (delta != 0) Input().Wheel(delta, ShiftOf(e->modifiers(), e->buttons()));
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

// --- Rich-text toolbar ---

void TVLRBackEditor::ShowToolbarPicker(TInPlaceTextEditor::TToolbarRequest aRequest) {
    switch (aRequest) {
    case TInPlaceTextEditor::TToolbarRequest::FontList: ShowFontCombo(); break;
    case TInPlaceTextEditor::TToolbarRequest::SizeMenu:
        CreateToolbarPopups();
        fSizePopup->popup(QCursor::pos());
        break;
    case TInPlaceTextEditor::TToolbarRequest::Color: PickToolbarColor(); break;
    case TInPlaceTextEditor::TToolbarRequest::None: break;
    }
}

void TVLRBackEditor::CreateToolbarPopups() {
    if (fSizePopup != nullptr) return;
    fSizePopup = new QMenu(this);
    for (int mm = TRichToolbarModel::kFirstSize; mm <= TRichToolbarModel::kLastSize; ++mm) {
        QAction* a = fSizePopup->addAction(TRichToolbarModel::SizeCaption(mm));
        a->setData(mm);
        connect(a, &QAction::triggered, this, [this, mm] {
            if (fEditor->SamePopupItem()) TextEditor().ApplySizeToSelection(mm);
        });
    }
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
    fEditor->HoldPopupItem();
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
    if (!name.isEmpty() && fEditor->SamePopupItem()) TextEditor().ApplyFontNameToSelection(name);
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
    const TAlphaColor initial = TextEditor().SelectionColor();
    std::optional<QColor> chosen;
    {
        const TModalEditGuard hold(fEditor->Vellora());
        chosen = DialogServices().PickColor(QColor(QRgb(initial)), this);
    }
    if (!chosen || !fEditor->SamePopupItem()) return;
    TextEditor().ApplyColorToSelection(TAlphaColor(chosen->rgb()) | 0xFF000000u);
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

} // namespace kvt
