// The inspector's editors: the in-place and list editors over a cell; which editor a cell
// opens and what its dialog applies is decided in the shared inspector controller.

#include "core/foundation/ValueLists.h"
#include "vcl/dialogs/DocumentDialogsVCL.h"
#include "vcl/inspector/Inspector.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <memory>

namespace kvt {

namespace {

// Draws the list editor's entries the way the cells show them; plain lists as the style does.
// The list kind is the combo's "Tag".
class TComboDelegate : public QStyledItemDelegate {
public:
    TComboDelegate(TVLRBaseInspector& aOwner, QComboBox* aCombo)
        : QStyledItemDelegate(aCombo), fOwner(aOwner), fCombo(aCombo) {}

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        const auto list = static_cast<TKVListProp>(fCombo->property("Tag").toInt());
        if (!InspectorListOwnerDrawn(list)) {
            QStyledItemDelegate::paint(aPainter, aOption, aIndex);
            return;
        }
        const bool selected = aOption.state.testFlag(QStyle::State_Selected) ||
                              aOption.state.testFlag(QStyle::State_HasFocus);
        const TPaintOps ops = TInspectorPainter::ComboDrawItem(
            list, aIndex.row(), aIndex.data().toString(), aOption.rect, selected,
            fOwner.PaintColors(), 0xFF000000u, 0xFFFFFFFFu);
        aPainter->save();
        TInspectorPainter::Replay(*aPainter, ops, fOwner.ValueFont(), fOwner.CaptionFont(),
                                  fOwner.ValueFont());
        aPainter->restore();
    }

private:
    TVLRBaseInspector& fOwner;
    QComboBox* fCombo;
};

} // namespace

void TVLRBaseInspector::ResetValue() {
    ResetInspectorValue(fJsonV);
}

TJson TVLRBaseInspector::TApply::ApplyEdit(const char* aKey, const TJson& aValue) {
    return fOwner.ApplyCell(fOwner.fEdit.fApos, fOwner.fEdit.fAnum, aKey, aValue);
}

TJson TVLRBaseInspector::ApplyCell(int32_t aRow, int32_t aCell, const char* aKey,
                                   const TJson& aValue, bool aKeepGiven) {
    std::vector<TInspectorCell> linked;
    const TJson value = ApplyInspectorCell(Document(), fRows, fJsonV, aRow, aCell, aKey, aValue,
                                           aKeepGiven, &linked);
    for (const TInspectorCell& cell : linked)
        Draw(cell.Row, cell.Cell);
    return value;
}

void TVLRBaseInspector::PropEditor(int32_t aRow, int32_t aCell) {
    std::unique_ptr<IVLRDocumentDialogs> own;
    IVLRDocumentDialogs& dialogs = DocumentDialogsOf(Document(), own);
    std::vector<TInspectorCell> linked;
    switch (InspectorPropEditor({Document(), &dialogs, fRows, fJsonV, fEdit, fImgMap}, aRow, aCell,
                                &linked)) {
    case peEdit: Edit(aRow, aCell); break;
    case peRepaint:
        for (const TInspectorCell& cell : linked)
            Draw(cell.Row, cell.Cell);
        Draw(aRow, aCell);
        break;
    case peNone: break;
    }
}

void TVLRBaseInspector::Edit(int32_t aRow, int32_t aCell) {
    fBackEdit = QImage();
    const TInspectorOpening opening =
        OpenInspectorEditor(fRows, fEdit, fEditor, aRow, aCell,
                            TFormatSettings::FromLocale(locale()), InspectorBarType(Document()));
    if (opening.What == TInspectorOpening::owList)
        ShowList(fRows.Row(aRow), aCell, opening.ListBox);
    if (fEdit.fEditing) DrawEdit();
}

void TVLRBaseInspector::ShowList(const TJson& aRowData, int32_t aCell, const QRect& aBox) {
    QComboBox* combo = fComboList;
    combo->hide();
    combo->disconnect(this);
    if (combo->lineEdit()) combo->lineEdit()->disconnect(this);
    if (dynamic_cast<TComboDelegate*>(combo->itemDelegate()) == nullptr)
        combo->setItemDelegate(new TComboDelegate(*this, combo));
    combo->setEditable(true);
    combo->clear();
    fComboList_ = InspectorListEntries(Document(), aRowData, aCell, this);
    const TKVListProp list = fComboList_.List;
    void (TVLRBaseInspector::*handler)() =
        fComboList_.Choice == TInspectorList::byIndex  ? &TVLRBaseInspector::OnComboChange
        : fComboList_.Choice == TInspectorList::byText ? &TVLRBaseInspector::OnComboTextChange
                                                       : &TVLRBaseInspector::OnComboDrawTextChange;
    combo->addItems(fComboList_.Items);
    combo->setProperty("Tag", int(list));
    if (InspectorListOwnerDrawn(list)) combo->setEditable(false);
    combo->setCurrentIndex(fComboList_.Current);
    if (combo->currentIndex() < 0 && combo->isEditable()) combo->setEditText(QString());
    // Attached after filling: only the user's changes apply.
    connect(combo, &QComboBox::activated, this, handler);
    if (combo->isEditable()) connect(combo->lineEdit(), &QLineEdit::textEdited, this, handler);
    combo->setGeometry(aBox);
    combo->show();
    combo->setFocus(Qt::OtherFocusReason);
}

void TVLRBaseInspector::ListChanged(const TInspectorChoice& aChoice, bool aDrawOnStop) {
    fComboList->hide();
    // With several items selected an unchanged entry still applies, so that all take it.
    if (!InspectorChoiceSends(aChoice, Document())) {
        if (aDrawOnStop) DrawEdit();
        return;
    }
    if (!ApplyCell(fEdit.fApos, fEdit.fAnum, aChoice.Key, aChoice.Value).is_null()) DrawEdit();
}

namespace {

// The entry the user chose or typed; -1 when a typed text matches none.
int ComboIndex(QComboBox* aCombo) {
    if (!aCombo->isEditable()) return aCombo->currentIndex();
    return aCombo->findText(aCombo->currentText(), Qt::MatchExactly);
}

} // namespace

void TVLRBaseInspector::OnComboChange() {
    const int index = ComboIndex(fComboList);
    // A typed text that names no entry is no option value.
    if (index < 0) return;
    ListChanged(InspectorListChoice(fComboList_, index), false);
}

void TVLRBaseInspector::OnComboTextChange() {
    OnComboChange();
}

void TVLRBaseInspector::OnComboDrawTextChange() {
    const int index = ComboIndex(fComboList);
    if (index < 0) return;
    ListChanged(InspectorListChoice(fComboList_, index), true);
}

void TVLRBaseInspector::ExitControl() {
    if (fComboList->isVisible()) fComboList->hide();
    // Leaving the inspector applies what was typed into the cell.
    fEditor.Commit();
    if (fEdit.fEditing) {
        fEdit.fEditing = false;
        Draw(fEdit.fApos, fEdit.fAnum);
    }
    fEdit.Reset();
    fBackEdit = QImage();
}

bool TVLRBaseInspector::KeyBarcodeValid(QChar aKey) const {
    const std::optional<TKVTBarType> type = InspectorBarType(Document());
    return type && kvt::KeyBarcodeValid(*type, aKey);
}

} // namespace kvt
