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

TInspectorHit HitCell(const TInspectorRows& aRows, int32_t aX, int32_t aY, int32_t aClientHeight,
                      bool aForPointer, bool aSelMapImage) {
    int32_t posy = 0;
    for (int32_t i = std::max(0, aRows.fTopIndex); i < aRows.RowCount(); ++i) {
        const TJson& row = aRows.Row(i);
        const int32_t H = JsonInt32(row, "H");
        if (aClientHeight < posy + H) break;
        const bool inRow =
            aForPointer ? (posy <= aY && aY < posy + H) : (posy <= aY && aY <= posy + H);
        if (!inRow) {
            posy += H;
            continue;
        }
        const int32_t n = JsonInt32(row, "N");
        for (int32_t k = 1; k <= n; ++k) {
            const auto col = static_cast<TKVTInsCol>(JsonInt32(row, CellKey("C", k)));
            const auto prop = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", k)));
            const int32_t top = posy + JsonInt32(row, CellKey("TV", k));
            if (top > aY) continue;
            if (!aForPointer &&
                static_cast<float>(aY) > static_cast<float>(top) + HeightCtrl(prop, aRows.fDPIY))
                continue;
            if (!CheckXPos(aX, col, prop, aForPointer, aRows.fSize24, aSelMapImage)) continue;
            return {i, k, posy};
        }
        return {};
    }
    return {};
}

int32_t AlignButtonAt(const TInspectorRows& aRows, TKVTInsProp aKind, int32_t aX) {
    const auto S = [&](int32_t v) { return ScalePos(v, aRows.fDPIX); };
    const auto inside = [&](int32_t left) { return aX > left && aX < left + S(22); };
    if (aKind == ipAlignHorz) {
        const int32_t G = S((174 - aRows.fRightGap) / 4);
        for (int32_t b = 0; b < 3; ++b)
            if (inside(G + b * (S(22) + G))) return b;
        return -1;
    }
    if (aKind == ipAlignHorzVert) {
        const int32_t G = S((108 - aRows.fRightGap) / 8);
        for (int32_t b = 0; b < 3; ++b)
            if (inside(G + b * (S(22) + G))) return b;
        const int32_t x0 = G + 3 * (S(22) + G) + G;
        for (int32_t b = 0; b < 3; ++b)
            if (inside(x0 + b * (S(22) + G))) return 3 + b;
    }
    return -1;
}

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
    const auto S = [&](int32_t v) { return ScalePos(v, fRows.fDPIX); };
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
        const int32_t B = viewport()->width() - S(22) - S(2);
        if (!fOptions.Contains(ioSelMapImage)) {
            if (aX > B) {
                fImgMap = false;
                fEdit.Reset();
                PropEditor(hit.Row, hit.Cell);
            }
        } else {
            const int32_t B2 = B - S(22) - S(2);
            if (aX > B2) {
                fImgMap = aX <= B;
                fEdit.Reset();
                PropEditor(hit.Row, hit.Cell);
            }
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
    const int32_t button = AlignButtonAt(fRows, aKind, aX);
    if (button >= 0) {
        const bool vertical = button >= 3;
        const int32_t b = vertical ? button - 3 : button;
        const char* key = vertical ? "Value2" : "Value1";
        const TJson& row = fRows.Row(aRow);
        TVLRBaseLabel* doc = Document();
        if (JsonInt32(row, key) != b && doc != nullptr) {
            fJsonV["int"] = b;
            const int32_t kind = aKind == ipAlignHorzVert ? 1 : JsonInt32(row, "Kind");
            const int32_t type =
                aKind == ipAlignHorzVert ? int32_t(iyAlignHorzVert) : JsonInt32(row, "Type");
            const std::unique_ptr<TJson> result =
                doc->UpdateProp(aKind, kind, type, vertical ? 2 : 1, fJsonV);
            if (result) {
                const TJson* stored = JsonFind(*result, "int");
                if (aRow < fRows.RowCount())
                    fRows.Rows()[static_cast<size_t>(aRow)][key] = stored ? *stored : TJson(b);
                UpdateLinkedProp(*result);
                Draw(aRow, aCell);
            }
        }
    }
    fEdit.Reset();
}

void TVLRBaseInspector::mouseMoveEvent(QMouseEvent* aEvent) {
    const QPoint p = aEvent->position().toPoint();
    if (fRows.RowCount() == 0) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    const TInspectorHit hit =
        HitCell(fRows, p.x(), p.y(), viewport()->height(), true, fOptions.Contains(ioSelMapImage));
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (hit.Row < 0) {
        // The pointer reach leaves the in-place editors out; over them the pointer stays as
        // it is.
        const TInspectorHit edit = HitCell(fRows, p.x(), p.y(), viewport()->height(), false,
                                           fOptions.Contains(ioSelMapImage));
        if (edit.Row >= 0 && p.y() < edit.PosY + JsonInt32(fRows.Row(edit.Row), "H")) {
            switch (JsonInt32(fRows.Row(edit.Row), CellKey("Prop", edit.Cell))) {
            case ipText:
            case ipFloat:
            case ipInt:
            case ipCode: return;
            default: break;
            }
        }
    }
    if (hit.Row >= 0) {
        const auto kind =
            static_cast<TKVTInsProp>(JsonInt32(fRows.Row(hit.Row), CellKey("Prop", hit.Cell)));
        switch (kind) {
        case ipColor:
        case ipBool:
        case ipImage:
        case ipMemo:
        case ipTable:
        case ipPolyText: shape = Qt::PointingHandCursor; break;
        case ipText:
        case ipFloat:
        case ipInt:
        case ipCode: return;
        case ipAlignHorz:
        case ipAlignHorzVert:
            if (AlignButtonAt(fRows, kind, p.x()) >= 0) shape = Qt::PointingHandCursor;
            break;
        default: break;
        }
    }
    viewport()->setCursor(shape);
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
