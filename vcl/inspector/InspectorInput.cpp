// The inspector's pointer and keyboard: which cell a click or the pointer is over, what a
// click opens, the pointer shape, the value repeat and the keys of the in-place editor.

#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "vcl/inspector/Inspector.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QMimeData>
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
    if (fTypeTimer == ttNumUp)
        IncValue();
    else
        DecValue();
}

void TVLRBaseInspector::PasteFromClipBoard() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return;
    fEditor.PasteFromClipBoard(data->text());
}

void TVLRBaseInspector::mousePressEvent(QMouseEvent* aEvent) {
    const QPoint p = aEvent->position().toPoint();
    MouseDown(p.x(), p.y());
}

void TVLRBaseInspector::MouseDown(int32_t aX, int32_t aY) {
    fTimer->stop();
    TVLRBaseLabel* doc = Document();
    if (fRows.RowCount() == 0 || doc == nullptr || !doc->GetEditable()) return;
    if (fComboList->isVisible()) fComboList->hide();
    setFocus(Qt::MouseFocusReason);
    const TInspectorHit hit =
        HitCell(fRows, aX, aY, viewport()->height(), false, fOptions.Contains(ioSelMapImage));
    if (hit.Row < 0) return;
    const TJson& row = fRows.Row(hit.Row);
    const auto kind = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", hit.Cell)));
    switch (kind) {
    case ipColor:
    case ipBool:
    case ipList:
    case ipMemo:
    case ipTable:
    case ipPolyText:
        fEdit.Reset();
        PropEditor(hit.Row, hit.Cell);
        break;
    case ipImage: {
        const TInspectorImageButton button =
            ImageButtonAt(viewport()->width(), aX, fRows.fDPIX, fOptions.Contains(ioSelMapImage));
        if (button != ibNone) {
            fImgMap = button == ibMap;
            fEdit.Reset();
            PropEditor(hit.Row, hit.Cell);
        }
        break;
    }
    case ipText:
    case ipFloat:
    case ipInt:
    case ipAlpha:
    case ipCode:
        if (!fEdit.fEditing) {
            fEdit.Reset();
            Edit(hit.Row, hit.Cell);
        } else if (aX < fEdit.fX || aX > fEdit.fX + fEdit.fW || aY < fEdit.fY ||
                   aY > fEdit.fY + fEdit.fH) {
            const int32_t row0 = fEdit.fApos, cell0 = fEdit.fAnum;
            fEdit.Reset();
            Draw(row0, cell0);
            Edit(hit.Row, hit.Cell);
        } else if ((fEdit.fType == intFloat || fEdit.fType == intInt) &&
                   aX >= fEdit.fX + fEdit.fW - 12) {
            if (aY < fEdit.fY + fEdit.fH / 2) {
                IncValue();
                IniTimer(ttNumUp);
            } else {
                DecValue();
                IniTimer(ttNumDown);
            }
        }
        break;
    case ipAlignHorz:
    case ipAlignHorzVert: ClickAlign(hit.Row, hit.Cell, kind, aX); break;
    default: break;
    }
}

void TVLRBaseInspector::ClickAlign(int32_t aRow, int32_t aCell, TKVTInsProp aKind, int32_t aX) {
    std::vector<TInspectorCell> linked;
    if (ApplyInspectorAlign(Document(), fRows, fJsonV, aRow, aCell, AlignButtonAt(fRows, aKind, aX),
                            true, &linked)) {
        for (const TInspectorCell& cell : linked)
            Draw(cell.Row, cell.Cell);
        Draw(aRow, aCell);
    }
    fEdit.Reset();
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
    if (!fEdit.fEditing) {
        QAbstractScrollArea::keyPressEvent(aEvent);
        return;
    }
    QString clip;
    if (aEvent->key() == Qt::Key_V && aEvent->modifiers().testFlag(Qt::ControlModifier)) {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        if (data && data->hasText()) clip = data->text();
    }
    if (fEditor.KeyDown(aEvent->key(), aEvent->modifiers(), clip)) {
        aEvent->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = aEvent->modifiers();
    if (!mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier)) {
        for (const QChar c : aEvent->text())
            if (!c.isNull() && c.isPrint()) fEditor.KeyPress(c);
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
