// The inspector's pointer and keyboard: which cell a click or the pointer is over, what a
// click opens, the pointer shape, the value repeat and the keys of the in-place editor.

#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "vcl/inspector/Inspector.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace kvt {

void TVLRBaseInspector::IniTimer(TTimerType aDirection) {
    fTimer->stop();
    fTypeTimer = aDirection;
    fTimer->setInterval(100);
    fTimer->start();
}

void TVLRBaseInspector::OnTimer() {
    fEditor.Step(fTypeTimer);
}

void TVLRBaseInspector::PasteFromClipBoard() {
    const QString text = InspectorClipboardText();
    if (!text.isEmpty()) fEditor.PasteFromClipBoard(text);
}

void TVLRBaseInspector::mousePressEvent(QMouseEvent* aEvent) {
    const QPoint p = aEvent->position().toPoint();
    MouseDown(p.x(), p.y());
}

void TVLRBaseInspector::MouseDown(int32_t aX, int32_t aY) {
    fTimer->stop();
    if (!InspectorTakesPress(fRows, Document())) return;
    if (fComboList->isVisible()) fComboList->hide();
    setFocus(Qt::MouseFocusReason);
    TInspectorPress press;
    LeavingInspectorEditor(fEditor, fEdit, [&] {
        press = InspectorPress(fRows, fEdit, aX, aY, viewport()->width(), viewport()->height(),
                               fOptions.Contains(ioSelMapImage));
    });
    switch (press.Action) {
    case TInspectorPress::paDialog:
        if (press.Kind == ipImage) fImgMap = press.ImgMap;
        PropEditor(press.Row, press.Cell);
        break;
    case TInspectorPress::paPropEditor: PropEditor(press.Row, press.Cell); break;
    case TInspectorPress::paEdit:
        if (press.Closed.Row >= 0) Draw(press.Closed.Row, press.Closed.Cell);
        Edit(press.Row, press.Cell);
        break;
    case TInspectorPress::paStepUp:
        IncValue();
        IniTimer(ttNumUp);
        break;
    case TInspectorPress::paStepDown:
        DecValue();
        IniTimer(ttNumDown);
        break;
    case TInspectorPress::paAlign: ClickAlign(press.Row, press.Cell, press.Button); break;
    case TInspectorPress::paNone: break;
    }
}

void TVLRBaseInspector::ClickAlign(int32_t aRow, int32_t aCell, int32_t aButton) {
    std::vector<TInspectorCell> linked;
    if (ApplyInspectorAlign(Document(), fRows, fJsonV, aRow, aCell, aButton, &linked)) {
        for (const TInspectorCell& cell : linked)
            Draw(cell.Row, cell.Cell);
        Draw(aRow, aCell);
    }
}

void TVLRBaseInspector::mouseMoveEvent(QMouseEvent* aEvent) {
    const QPoint p = aEvent->position().toPoint();
    switch (InspectorCursorAt(fRows, p.x(), p.y(), viewport()->height(),
                              fOptions.Contains(ioSelMapImage))) {
    case icHand: viewport()->setCursor(Qt::PointingHandCursor); break;
    case icDefault: viewport()->setCursor(Qt::ArrowCursor); break;
    case icKeep: break;
    }
}

void TVLRBaseInspector::mouseReleaseEvent(QMouseEvent*) {
    fTimer->stop();
}

void TVLRBaseInspector::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    // The second press of a double click is a click too.
    const QPoint p = aEvent->position().toPoint();
    MouseDown(p.x(), p.y());
    fEditor.SelectAll();
}

void TVLRBaseInspector::keyPressEvent(QKeyEvent* aEvent) {
    if (!InspectorKeyDown(fEditor, fEdit, aEvent->key(), aEvent->modifiers(), aEvent->text())) {
        QAbstractScrollArea::keyPressEvent(aEvent);
        return;
    }
    aEvent->accept();
}

void TVLRBaseInspector::keyReleaseEvent(QKeyEvent* aEvent) {
    fEditor.KeyUp(aEvent->key(), aEvent->modifiers());
    QAbstractScrollArea::keyReleaseEvent(aEvent);
}

void TVLRBaseInspector::focusOutEvent(QFocusEvent* aEvent) {
    QAbstractScrollArea::focusOutEvent(aEvent);
    // The list editor takes the focus from the inspector while it is open.
    if (fComboList->isVisible() &&
        (fComboList->hasFocus() || fComboList->isAncestorOf(QApplication::focusWidget())))
        return;
    ExitControl();
}

} // namespace kvt
