#include "core/items/RichText.h"
#include "draw/document/Shared.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/editor/Editor.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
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
