#include "draw/inspector/InspectorController.h"

#include "core/document/commands/ItemRecordCmd.h"
#include "core/document/face/Document.h"
#include "core/document/settings/Mapping.h"
#include "core/editing/PropEdit.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/items/RichText.h"
#include "core/rtl/Rounding.h"
#include "draw/document/DocumentDialogs.h"
#include "draw/document/Shared.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

namespace kvt {

namespace {

bool IsInPlaceKind(TKVTInsProp aKind) {
    switch (aKind) {
    case ipText:
    case ipFloat:
    case ipInt:
    case ipAlpha:
    case ipCode: return true;
    default: return false;
    }
}

bool Outside(const TDataEdit& aEdit, int32_t aX, int32_t aY) {
    return aX < aEdit.fX || aX > aEdit.fX + aEdit.fW || aY < aEdit.fY || aY > aEdit.fY + aEdit.fH;
}

// A press on a text or number cell: a closed editor or a press beside it opens the editor
// on the cell; inside an open number editor the rightmost 12 pixels are its spin arrows. Any
// other press inside the open editor does nothing: the mouse does not move the caret.
TInspectorPress PressInPlace(TDataEdit& aEdit, TInspectorPress aPress, int32_t aX, int32_t aY) {
    if (!aEdit.fEditing || Outside(aEdit, aX, aY)) {
        if (aEdit.fEditing) aPress.Closed = {aEdit.fApos, aEdit.fAnum};
        aEdit.Reset();
        aPress.Action = TInspectorPress::paEdit;
        return aPress;
    }
    const bool number = aEdit.fType == intFloat || aEdit.fType == intInt;
    if (number && aX >= aEdit.fX + aEdit.fW - 12)
        aPress.Action =
            aY < aEdit.fY + aEdit.fH / 2 ? TInspectorPress::paStepUp : TInspectorPress::paStepDown;
    return aPress;
}

} // namespace

TKVTInpectorBaseTypes InspectorAllBaseGroups() {
    return AllInspectorBaseGroups();
}

TKVTInpectorTypes InspectorItemGroupsWithout(TKVTInsType aFirst, TKVTInsType aSecond) {
    return AllInspectorItemGroups() - aFirst - aSecond;
}

void ResetInspectorValue(TJson& aJsonV) {
    aJsonV["txt"] = "";
    aJsonV["int"] = 0;
    aJsonV["ext"] = 0.0;
    aJsonV["i64"] = 0;
}

TInspectorNotice InspectorNotice(TInspectorRows& aRows, TVLRBaseLabel* aDoc, TKVChange aChange,
                                 const TKVChangeValue& aValue, TKVTInpectorBaseTypes aPropsBase,
                                 TKVTInpectorTypes aProps, TKVInspectorOptions aOptions) {
    switch (aChange) {
    case chPropItem:
    case chText:
        // An edit or a text change keeps the scroll position.
        aRows.Rebuild(aDoc, aPropsBase, aProps);
        return {TInspectorNotice::naFill, {}};
    case chSelect:
    case chInspect:
    case chChText:
        aRows.Rebuild(aDoc, aPropsBase, aProps);
        return {TInspectorNotice::naFillFromTop, {}};
    case chInspectPoint:
        // Nothing selected: there is no item to take the point rows from.
        if (aPropsBase.Contains(iyPoint) && aRows.RefreshPoint(aDoc, aPropsBase))
            return {TInspectorNotice::naFill, {}};
        return {};
    case chEditInspect: {
        if (!aOptions.Contains(ioEditTextOnCreate) || !aValue.fBool || aRows.RowCount() == 0)
            return {};
        const TInspectorCell cell =
            aRows.FindCell(static_cast<int32_t>(aValue.fInt1 & 0xFF), aValue.fInt2);
        if (cell.Row < 0) return {};
        return {TInspectorNotice::naOpenCell, cell};
    }
    default: return {};
    }
}

void FillInspectorRows(TInspectorRows& aRows, TDataEdit& aEdit, bool aReset,
                       int32_t aClientHeight) {
    if (aReset) aEdit.fEditing = false;
    aRows.fEditing = aEdit.fEditing;
    aRows.Fill(aReset, aClientHeight);
    aEdit.fEditing = aRows.fEditing;
}

TInspectorOpening OpenInspectorEditor(const TInspectorRows& aRows, TDataEdit& aEdit,
                                      TInPlaceEditor& aEditor, int32_t aRow, int32_t aCell,
                                      const TFormatSettings& aFormat,
                                      std::optional<TKVTBarType> aBarType) {
    aEdit.Reset();
    if (aRow < aRows.fTopIndex || aRow >= aRows.RowCount()) return {};
    int32_t y = 0;
    for (int32_t i = std::max(0, aRows.fTopIndex); i < aRow; ++i)
        y += JsonInt32(aRows.Row(i), "H");
    const TJson& row = aRows.Row(aRow);
    if (aCell < 1 || aCell > JsonInt32(row, "N")) return {};
    const auto col = static_cast<TKVTInsCol>(JsonInt32(row, CellKey("C", aCell)));
    const auto kind = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", aCell)));
    const int32_t top = y + JsonInt32(row, CellKey("TV", aCell));
    const auto box = [&](TKVTInsProp aKind) {
        return QRect(static_cast<int>(Round(XPosCtrl(col, aKind, aRows.fSize24))), top,
                     static_cast<int>(Round(WidthCtrl(col, aKind, aRows.fSize24))),
                     static_cast<int>(Round(HeightCtrl(aKind, aRows.fDPIY))));
    };
    if (IsInPlaceKind(kind)) {
        aEditor.SetFormatSettings(aFormat);
        aEditor.SetBarType(aBarType);
        aEditor.Begin(row, aRow, aCell, box(kind));
        return {aEdit.fEditing ? TInspectorOpening::owInPlace : TInspectorOpening::owNone, {}};
    }
    if (kind == ipList) {
        aEdit.fApos = aRow;
        aEdit.fAnum = aCell;
        return {TInspectorOpening::owList, box(ipList)};
    }
    return {};
}

TInspectorOpenedOn InspectorOpenedOn(const TVLRBaseLabel* aDoc, const TInspectorRows& aRows,
                                     int32_t aRow, int32_t aCell) {
    TInspectorOpenedOn on;
    if (aDoc == nullptr || aRow < 0 || aRow >= aRows.RowCount()) return on;
    for (int32_t i = 1; i <= aDoc->GetSelectionCount(); ++i)
        on.Items.push_back(aDoc->GetSelection(i));
    const TJson& row = aRows.Row(aRow);
    on.Kind = JsonInt32(row, "Kind");
    on.Type = JsonInt32(row, "Type");
    on.P = JsonInt32(row, CellKey("P", aCell));
    return on;
}

bool InspectorTakesPress(const TInspectorRows& aRows, const TVLRBaseLabel* aDoc) {
    return aRows.RowCount() > 0 && aDoc != nullptr && aDoc->GetEditable();
}

TInspectorPress InspectorPress(const TInspectorRows& aRows, TDataEdit& aEdit, int32_t aX,
                               int32_t aY, int32_t aClientWidth, int32_t aClientHeight,
                               bool aSelMapImage, bool aScaledRows) {
    const TInspectorHit hit =
        HitCell(aRows, aX, aY, aClientHeight, false, aSelMapImage, aScaledRows);
    if (hit.Row < 0) return {};
    TInspectorPress press;
    press.Row = hit.Row;
    press.Cell = hit.Cell;
    press.Kind = static_cast<TKVTInsProp>(JsonInt32(aRows.Row(hit.Row), CellKey("Prop", hit.Cell)));
    switch (press.Kind) {
    case ipBool:
    case ipList: press.Action = TInspectorPress::paPropEditor; break;
    case ipColor:
    case ipMemo:
    case ipTable:
    case ipPolyText: press.Action = TInspectorPress::paDialog; break;
    case ipImage: {
        const TInspectorImageButton button =
            ImageButtonAt(aClientWidth, aX, aRows.fDPIX, aSelMapImage);
        if (button == ibNone) return press;
        press.ImgMap = button == ibMap;
        press.Action = TInspectorPress::paDialog;
        break;
    }
    case ipText:
    case ipFloat:
    case ipInt:
    case ipAlpha:
    case ipCode: return PressInPlace(aEdit, press, aX, aY);
    case ipAlignHorz:
    case ipAlignHorzVert:
        press.Button = AlignButtonAt(aRows, press.Kind, aX);
        press.Action = TInspectorPress::paAlign;
        break;
    default: return press;
    }
    if (aEdit.fEditing) press.Closed = {aEdit.fApos, aEdit.fAnum};
    aEdit.Reset();
    return press;
}

bool InspectorEditorTakesKey(const TInPlaceEditor& aEditor, const TDataEdit& aEdit, int aKey,
                             Qt::KeyboardModifiers aShift) {
    if (!aEdit.fEditing) return false;
    if (aEditor.ActionOf(aKey, aShift) != TLineAction::None) return true;
    // A line edit's key that the editor gives nothing to do stays with it all the same: it
    // does nothing, rather than a shortcut of the window acting while a cell is typed.
    if (LineActionOf(aKey, aShift) != TLineAction::None) return true;
    const Qt::KeyboardModifiers mods = aShift & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::AltModifier)
        return aEdit.fType == intText && aShift.testFlag(Qt::KeypadModifier);
    // Function keys stay the window's.
    return mods == Qt::NoModifier && !(aKey >= Qt::Key_F1 && aKey <= Qt::Key_F35);
}

bool InspectorKeyDown(TInPlaceEditor& aEditor, const TDataEdit& aEdit, int aKey,
                      Qt::KeyboardModifiers aShift, const QString& aText) {
    if (!aEdit.fEditing) return false;
    const bool paste = aEditor.ActionOf(aKey, aShift) == TLineAction::Paste;
    if (aEditor.KeyDown(aKey, aShift, paste ? InspectorClipboardText() : QString())) return true;
    if (!aShift.testFlag(Qt::ControlModifier) && !aShift.testFlag(Qt::AltModifier))
        InspectorTypeText(aEditor, aText);
    return true;
}

void InspectorTypeText(TInPlaceEditor& aEditor, const QString& aText) {
    for (const QChar c : aText)
        if (!c.isNull() && c.isPrint()) aEditor.KeyPress(c);
}

QString InspectorClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data == nullptr || !data->hasText()) return QString();
    return data->text();
}

std::optional<TKVTBarType> InspectorBarType(const TVLRBaseLabel* aDoc) {
    if (aDoc == nullptr) return std::nullopt;
    const auto* code = dynamic_cast<const IKVTBarcode*>(aDoc->Select());
    if (code == nullptr) return std::nullopt;
    return code->GetBarType();
}

TInspectorListKey InspectorListKey(int aKey, Qt::KeyboardModifiers aShift) {
    const Qt::KeyboardModifiers held = aShift & ~Qt::KeypadModifier;
    if (held != Qt::NoModifier) return lkShow;
    switch (aKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return lkChoose;
    case Qt::Key_Escape: return lkCancel;
    default: return lkShow;
    }
}

bool InspectorChoiceSends(const TInspectorChoice& aChoice, const TVLRBaseLabel* aDoc) {
    return !aChoice.Same || (aDoc != nullptr && aDoc->GetSelectionCount() >= 2);
}

TJson ApplyInspectorColor(TVLRBaseLabel* aDoc, TInspectorRows& aRows, TJson& aJsonV, int32_t aRow,
                          int32_t aCell, TAlphaColor aColor, std::vector<TInspectorCell>* aLinked) {
    if (aRow < 0 || aRow >= aRows.RowCount()) return TJson();
    const TJson before = aRows.Row(aRow);
    const TJson given(static_cast<int64_t>(aColor));
    aRows.Rows()[static_cast<size_t>(aRow)][CellKey("Value", aCell)] = given;
    const TJson stored =
        ApplyInspectorCell(aDoc, aRows, aJsonV, aRow, aCell, "i64", given, true, aLinked);
    // Nothing applied: the row shows what the items still hold.
    if (stored.is_null() && aRow < aRows.RowCount())
        aRows.Rows()[static_cast<size_t>(aRow)] = before;
    return stored;
}

TInspectorCellEditor InspectorCellEditor(TKVTInsProp aKind) {
    switch (aKind) {
    case ipText:
    case ipFloat:
    case ipInt:
    case ipAlpha:
    case ipCode: return ceInPlace;
    case ipList: return ceList;
    case ipBool: return ceToggle;
    case ipColor: return ceColor;
    case ipImage: return ceImage;
    case ipMemo: return ceMemo;
    case ipTable: return ceTable;
    case ipPolyText: return cePolyText;
    default: return ceNone;
    }
}

const QString& InspectorPictureFilter() {
    static const QString filter =
        QStringLiteral("All (*.png;*.jpg;*.jpeg;*.bmp;*.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif|"
                       "Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|"
                       "JPEG Image File (*.jpeg)|*.jpeg|Bitmap Image File (*.bmp)|*.bmp|"
                       "GIF Image File (*.gif)|*.gif");
    return filter;
}

namespace {

TInspectorPropEdit RepaintWhenStored(const TJson& aStored) {
    return aStored.is_null() ? peNone : peRepaint;
}

// The file an image cell's dialog gives: the composed map's or the picture chosen.
std::optional<QString> ImageCellFile(TVLRShared& aDoc, IVLRDocumentDialogs& aDialogs,
                                     bool aImgMap) {
    if (!aImgMap) return aDialogs.PictureFile(aDoc.OpenImgFolder(), InspectorPictureFilter());
    if (!aDialogs.Map(aDoc, 0, 0) || aDoc.Mapping() == nullptr) return std::nullopt;
    return aDoc.Mapping()->FileName();
}

} // namespace

TInspectorPropEdit InspectorPropEditor(const TInspectorCellTarget& aTarget, int32_t aRow,
                                       int32_t aCell, std::vector<TInspectorCell>* aLinked) {
    TInspectorRows& rows = aTarget.Rows;
    if (aRow < 0 || aRow >= rows.RowCount()) return peNone;
    // Copied: a dialog's event loop may rebuild the rows.
    const TJson row = rows.Row(aRow);
    const TJson* value = JsonFind(row, CellKey("Value", aCell));
    const auto apply = [&](const char* aKey, const TJson& aValue) {
        return RepaintWhenStored(ApplyInspectorCell(aTarget.Doc, rows, aTarget.JsonV, aRow, aCell,
                                                    aKey, aValue, false, aLinked));
    };
    IVLRDocumentDialogs* dialogs = aTarget.Dialogs;
    auto* shared = dynamic_cast<TVLRShared*>(aTarget.Doc);
    switch (InspectorCellEditor(static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", aCell))))) {
    case ceInPlace:
        // The document asks for the text of an item it has just made: a fresh edit.
        aTarget.Edit.Reset();
        return peEdit;
    case ceList: return peEdit;
    case ceToggle: return apply("bol", TJson(!(value && JsonToBool(*value))));
    case ceColor: {
        if (dialogs == nullptr || aTarget.Doc == nullptr) return peNone;
        const std::optional<TAlphaColor> chosen =
            dialogs->PickColor(static_cast<TAlphaColor>(value ? JsonToInt64(*value) : 0));
        if (!chosen) return peNone;
        // The row shows the colour chosen even when the document keeps another.
        ApplyInspectorColor(aTarget.Doc, rows, aTarget.JsonV, aRow, aCell, *chosen, aLinked);
        return peRepaint;
    }
    case ceImage: {
        if (dialogs == nullptr || shared == nullptr) return peNone;
        const std::optional<QString> file = ImageCellFile(*shared, *dialogs, aTarget.ImgMap);
        if (!file) return peNone;
        return apply("txt", JsonFromQString(*file));
    }
    case ceMemo: {
        if (dialogs == nullptr || aTarget.Doc == nullptr) return peNone;
        const QString before = value ? JsonToQString(*value) : QString();
        const bool rich = dynamic_cast<TVLRBaseRichText*>(aTarget.Doc->Select()) != nullptr;
        const std::optional<QString> text = dialogs->MemoText(before, rich);
        if (!text || *text == before) return peNone;
        return apply("txt", JsonFromQString(*text));
    }
    // These dialogs write the item themselves as the user edits: nothing is applied here, and
    // what they changed is one undo step of the item.
    case ceTable:
    case cePolyText: {
        TVLRBaseItem* item = shared ? shared->Select() : nullptr;
        if (dialogs == nullptr || item == nullptr) return peNone;
        const TVLRItemRecordCmd::TChange change(*item);
        if (InspectorCellEditor(static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", aCell)))) ==
            ceTable)
            dialogs->EditTable(*shared);
        else
            dialogs->EditPolyText(*shared);
        return peNone;
    }
    case ceNone: return peNone;
    }
    return peNone;
}

} // namespace kvt
