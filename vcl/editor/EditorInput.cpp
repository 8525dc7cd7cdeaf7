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

bool SurfaceKey(int aKey) {
    return aKey == Qt::Key_Tab || aKey == Qt::Key_Backtab || aKey == Qt::Key_Left ||
           aKey == Qt::Key_Right || aKey == Qt::Key_Up || aKey == Qt::Key_Down;
}

} // namespace

// --- Surface events ---

void TVLRBackEditor::mousePressEvent(QMouseEvent* e) {
    fEditor->PointerPress(*e);
}

void TVLRBackEditor::mouseMoveEvent(QMouseEvent* e) {
    fEditor->PointerMove(*e);
}

void TVLRBackEditor::mouseReleaseEvent(QMouseEvent* e) {
    fEditor->PointerRelease(*e);
}

void TVLRBackEditor::mouseDoubleClickEvent(QMouseEvent* e) {
    fEditor->PointerDoubleClick(*e);
}

void TVLRBackEditor::wheelEvent(QWheelEvent* e) {
    e->setAccepted(fEditor->WheelEvent(*e));
}

void TVLRBackEditor::keyPressEvent(QKeyEvent* e) {
    fEditor->KeyEvent(*e);
    e->accept();
}

void TVLRBackEditor::inputMethodEvent(QInputMethodEvent* e) {
    fEditor->KeyPress(e->commitString());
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
        connect(a, &QAction::triggered, this, [this, mm] { fEditor->ApplyToolbarSize(mm); });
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
    const QStringList names =
        TRichToolbarModel::FontChoices(DialogServices().FontFamilies(fEditor->Vellora()));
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
    fEditor->ApplyToolbarFont(name);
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
    // The toolbar's colours are opaque.
    const TAlphaColor initial = fEditor->TextEditor().SelectionColor() | 0xFF000000u;
    std::unique_ptr<IVLRDocumentDialogs> own;
    const std::optional<TAlphaColor> chosen = fEditor->Dialogs(own)->PickColor(initial);
    if (chosen) fEditor->ApplyToolbarColor(*chosen);
}

bool TVLRBackEditor::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride &&
        (SurfaceKey(static_cast<QKeyEvent*>(e)->key()) ||
         fEditor->TakesShortcut(*static_cast<QKeyEvent*>(e)))) {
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
