#include "draw/inspector/InspectorCore.h"

#include "draw/document/DocumentDialogs.h"

#include <QKeyEvent>
#include <QObject>
#include <QPainter>

namespace kvt {

TInspectorCore::TInspectorCore() {
    fEdit.Reset();
    ResetInspectorValue(fJsonV);
    fInsTypesBase = InspectorAllBaseGroups();
    fOptions = {ioEditTextOnCreate, ioMouseWheel};
    fTimer.setInterval(100);
    fTimer.callOnTimeout([this] { OnTimer(); });
}

TInspectorCore::~TInspectorCore() {
    Watch(nullptr);
    fEdit.fEditing = false;
    fRows.Clear();
}

void TInspectorCore::UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) {
    const TInspectorNotice notice =
        InspectorNotice(fRows, Document(), aChange, aValue, fInsTypesBase, fInsTypes, fOptions);
    // Rows built afresh stand for another selection: the open editor or list belonged to the
    // one before and closes, applying nothing.
    if (notice.Action == TInspectorNotice::naFillFromTop) CloseOpened();
    AnswerInspectorNotice(*this, notice);
}

void TInspectorCore::CloseOpened() {
    HideList();
    fTimer.stop();
    if (fEdit.fEditing) {
        fEdit.fEditing = false;
        Draw(fEdit.fApos, fEdit.fAnum);
    }
    fEdit.Reset();
    fBackEdit = QImage();
    fOpenedOn = {};
}

void TInspectorCore::ClearShown() {
    fTimer.stop();
    HideList();
    fEdit.Reset();
    fBackEdit = QImage();
    fRows.Clear();
    FillInspector(true);
}

void TInspectorCore::FillInspector(bool aReset) {
    FillInspectorRows(fRows, fEdit, aReset, ClientSize().height());
    fRows.UpdateScrollBars();
    ShowScrollBar();
    Repaint(QRect());
}

void TInspectorCore::MoveRows(const std::function<void()>& aMove) {
    const int32_t top = fRows.fTopIndex;
    fRows.fEditing = fEdit.fEditing;
    aMove();
    fEdit.fEditing = fRows.fEditing;
    // The list box stands over the cell it was opened on: it closes with the rows' move, as
    // the in-place editor does.
    if (fRows.fTopIndex != top) HideList();
}

bool TInspectorCore::ScrollRows(TInspectorScroll aCode, int32_t aThumb) {
    bool go = false;
    MoveRows([&] { go = fRows.Scroll(aCode, aThumb); });
    return go;
}

bool TInspectorCore::WheelRows(int32_t aDelta, int32_t aLines) {
    // Without the scroll bar every row is shown: nothing to scroll.
    if (aDelta == 0 || !fOptions.Contains(ioMouseWheel) || fRows.fRightGap <= 4) return false;
    MoveRows([&] { fRows.Wheel(aDelta, aLines); });
    return true;
}

TPaintOps TInspectorCore::PaintOps() const {
    const TInspectorColors colors = PaintColors();
    const TFormatSettings format = Format();
    return TInspectorPainter(fRows, colors, fOptions, Document(), ClientSize(), format, fProfile)
        .Paint();
}

void TInspectorCore::Paint(QPainter& aPainter) {
    TInspectorPainter::Replay(aPainter, PaintOps(), fValueFont, fCaptionFont, fEditFont);
    if (fRows.RowCount() == 0)
        HideList();
    else if (fEdit.fEditing && !fBackEdit.isNull())
        aPainter.drawImage(QPointF(fEdit.fX, fEdit.fY), fBackEdit);
}

void TInspectorCore::Draw(int32_t aRow, int32_t aCell) {
    if (aRow < 0) {
        Repaint(QRect());
        return;
    }
    const QRect box = fRows.CellRect(aRow, aCell, ClientSize());
    if (!box.isEmpty()) Repaint(box);
}

void TInspectorCore::DrawCells(const std::vector<TInspectorCell>& aCells) {
    for (const TInspectorCell& cell : aCells)
        Draw(cell.Row, cell.Cell);
}

void TInspectorCore::DrawEdit() {
    if (fEdit.fW <= 0 || fEdit.fH <= 0) return;
    // The image is as sharp as the window it shows in.
    const QSize size(fEdit.fW, fEdit.fH);
    const qreal ratio = EditImageRatio();
    fBackEdit = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    fBackEdit.setDevicePixelRatio(ratio);
    QPainter p(&fBackEdit);
    TInspectorPainter::Replay(
        p,
        TInspectorPainter::DrawEdit(fEdit, size, PaintColors(), fRows.fDPIX, fEditFont, fProfile),
        fValueFont, fCaptionFont, fEditFont);
    p.end();
    Repaint(QRect(QPoint(fEdit.fX, fEdit.fY), size));
}

void TInspectorCore::UpdateLinkedProp(const TJson& aResult) {
    DrawCells(fRows.UpdateLinkedProp(aResult));
}

TJson TInspectorCore::ApplyEdit(const char* aKey, const TJson& aValue) {
    // What is typed or chosen reaches only the items and the cell it was opened on.
    if (fOpenedOn.Items.empty() ||
        InspectorOpenedOn(Document(), fRows, fEdit.fApos, fEdit.fAnum) != fOpenedOn)
        return TJson();
    std::vector<TInspectorCell> linked;
    const TJson value = ApplyInspectorCell(Document(), fRows, fJsonV, fEdit.fApos, fEdit.fAnum,
                                           aKey, aValue, false, &linked);
    DrawCells(linked);
    return value;
}

void TInspectorCore::PropEditor(int32_t aRow, int32_t aCell) {
    std::unique_ptr<IVLRDocumentDialogs> own;
    IVLRDocumentDialogs* dialogs = Dialogs(own);
    std::vector<TInspectorCell> linked;
    switch (InspectorPropEditor({Document(), dialogs, fRows, fJsonV, fEdit, fImgMap}, aRow, aCell,
                                &linked)) {
    case peEdit: Edit(aRow, aCell); break;
    case peRepaint:
        DrawCells(linked);
        Draw(aRow, aCell);
        break;
    case peNone: break;
    }
}

void TInspectorCore::Edit(int32_t aRow, int32_t aCell) {
    fBackEdit = QImage();
    const TInspectorOpening opening = OpenInspectorEditor(fRows, fEdit, fEditor, aRow, aCell,
                                                          Format(), InspectorBarType(Document()));
    if (opening.What == TInspectorOpening::owList) {
        // The control this is part of asks the document for its fonts.
        fComboEntries =
            InspectorListEntries(Document(), fRows.Row(aRow), aCell, dynamic_cast<QObject*>(this));
        ShowList(opening.ListBox);
    }
    fOpenedOn = opening.What == TInspectorOpening::owNone
                    ? TInspectorOpenedOn{}
                    : InspectorOpenedOn(Document(), fRows, aRow, aCell);
    if (fEdit.fEditing) DrawEdit();
}

void TInspectorCore::ComboChosen(int aIndex) {
    if (aIndex < 0 || aIndex >= fComboEntries.Items.size()) return;
    HideList();
    const TInspectorChoice choice = InspectorListChoice(fComboEntries, aIndex);
    // With several items selected an unchanged entry still applies, so that all take it.
    if (!InspectorChoiceSends(choice, Document())) return;
    ApplyEdit(choice.Key, choice.Value);
    // A data source comes back behind its marker ("~url"); the rows name it as the items
    // write it, and show it so until the selection changes.
    if (fComboEntries.Choice == TInspectorList::byDrawText)
        AnswerInspectorNotice(*this, InspectorNotice(fRows, Document(), chPropItem, {},
                                                     fInsTypesBase, fInsTypes, fOptions));
}

bool TInspectorCore::ListKey(int aKey, Qt::KeyboardModifiers aShift, int aShown) {
    switch (InspectorListKey(aKey, aShift)) {
    case lkChoose:
        // Enter on an entry that names none keeps the list open, as a typed text does.
        if (aShown < 0 || aShown >= fComboEntries.Items.size()) return false;
        ComboChosen(aShown);
        FocusCells();
        return true;
    case lkCancel:
        HideList();
        FocusCells();
        return true;
    case lkShow: break;
    }
    return false;
}

void TInspectorCore::ListMoved(int aShown) {
    if (aShown < 0 || aShown == fComboEntries.Current) return;
    ComboChosen(aShown);
}

void TInspectorCore::ExitControl() {
    CloseOpened();
}

void TInspectorCore::IniTimer(TTimerType aDirection) {
    fTimer.stop();
    fTypeTimer = aDirection;
    fTimer.setInterval(100);
    fTimer.start();
}

void TInspectorCore::OnTimer() {
    fEditor.Step(fTypeTimer);
}

void TInspectorCore::PasteFromClipBoard() {
    const QString text = InspectorClipboardText();
    if (!text.isEmpty()) fEditor.PasteFromClipBoard(text);
}

void TInspectorCore::MouseDown(int32_t aX, int32_t aY) {
    fTimer.stop();
    if (!InspectorTakesPress(fRows, Document())) return;
    HideList();
    FocusCells();
    const QSize client = ClientSize();
    TInspectorPress press;
    press = InspectorPress(fRows, fEdit, aX, aY, client.width(), client.height(),
                           fOptions.Contains(ioSelMapImage), fProfile.ScaledRowTest);
    // The cell of the editor the press closed shows its value again.
    if (press.Closed.Row >= 0) Draw(press.Closed.Row, press.Closed.Cell);
    switch (press.Action) {
    case TInspectorPress::paDialog:
        if (press.Kind == ipImage) fImgMap = press.ImgMap;
        PressDialog(press.Row, press.Cell);
        break;
    case TInspectorPress::paPropEditor: PropEditor(press.Row, press.Cell); break;
    case TInspectorPress::paEdit: Edit(press.Row, press.Cell); break;
    case TInspectorPress::paStepUp:
        fEditor.IncValue();
        IniTimer(ttNumUp);
        break;
    case TInspectorPress::paStepDown:
        fEditor.DecValue();
        IniTimer(ttNumDown);
        break;
    case TInspectorPress::paAlign: {
        std::vector<TInspectorCell> linked;
        if (ApplyInspectorAlign(Document(), fRows, fJsonV, press.Row, press.Cell, press.Button,
                                &linked)) {
            DrawCells(linked);
            Draw(press.Row, press.Cell);
        }
        break;
    }
    case TInspectorPress::paNone: break;
    }
}

void TInspectorCore::MouseUp() {
    fTimer.stop();
}

void TInspectorCore::MouseDoubleClick(int32_t aX, int32_t aY) {
    MouseDown(aX, aY);
    if (fEdit.fEditing) fEditor.SelectAll();
}

bool TInspectorCore::CellKeepsKey(const QKeyEvent&) const {
    return fEdit.fEditing;
}

TInspectorCursor TInspectorCore::CursorAt(int32_t aX, int32_t aY) const {
    return InspectorCursorAt(fRows, aX, aY, ClientSize().height(),
                             fOptions.Contains(ioSelMapImage));
}

bool TInspectorCore::TakesShortcut(QEvent& aEvent) const {
    if (aEvent.type() != QEvent::ShortcutOverride) return false;
    const auto& key = static_cast<const QKeyEvent&>(aEvent);
    if (!InspectorEditorTakesKey(fEditor, fEdit, key.key(), key.modifiers())) return false;
    aEvent.accept();
    return true;
}

} // namespace kvt
