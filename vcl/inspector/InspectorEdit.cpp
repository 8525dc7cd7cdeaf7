// The inspector's editors: which editor a cell opens, the in-place and list editors, the
// dialogs, and the one sequence that applies a value to the selection.

#include "core/foundation/JSONUtils.h"
#include "core/foundation/ValueLists.h"
#include "core/items/RichText.h"
#include "core/rtl/Rounding.h"
#include "vcl/controls/FontList.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/EdPolyText.h"
#include "vcl/dialogs/EdTable.h"
#include "vcl/dialogs/Mem.h"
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

bool OwnerDrawn(TKVListProp aList);

// Clears a process-wide form variable however the dialog ends.
template <class T> class TFormVariable {
public:
    TFormVariable(T*& aVariable, T* aForm) : fVariable(aVariable) { fVariable = aForm; }
    ~TFormVariable() { fVariable = nullptr; }
    TFormVariable(const TFormVariable&) = delete;
    TFormVariable& operator=(const TFormVariable&) = delete;

private:
    T*& fVariable;
};

// Draws the list editor's entries the way the cells show them; plain lists as the style does.
// The list kind is the combo's "Tag".
class TComboDelegate : public QStyledItemDelegate {
public:
    TComboDelegate(TVLRBaseInspector& aOwner, QComboBox* aCombo)
        : QStyledItemDelegate(aCombo), fOwner(aOwner), fCombo(aCombo) {}

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        const auto list = static_cast<TKVListProp>(fCombo->property("Tag").toInt());
        if (!OwnerDrawn(list)) {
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

bool OwnerDrawn(TKVListProp aList) {
    switch (aList) {
    case lpTerm:
    case lpField:
    case lpFieldImg:
    case lpFieldInt:
    case lpFieldNum:
    case lpFieldTxt:
    case lpMasterDetail: return true;
    default: return false;
    }
}

} // namespace

void TVLRBaseInspector::ResetValue() {
    fJsonV["txt"] = "";
    fJsonV["int"] = 0;
    fJsonV["ext"] = 0.0;
    fJsonV["i64"] = 0;
    fJsonV["txt"] = "";
}

TJson TVLRBaseInspector::TApply::ApplyEdit(const char* aKey, const TJson& aValue) {
    return fOwner.ApplyCell(fOwner.fEdit.fApos, fOwner.fEdit.fAnum, aKey, aValue);
}

TJson TVLRBaseInspector::ApplyCell(int32_t aRow, int32_t aCell, const char* aKey,
                                   const TJson& aValue, bool aKeepGiven) {
    TVLRBaseLabel* doc = Document();
    if (doc == nullptr || aRow < 0 || aRow >= fRows.RowCount()) return TJson();
    fJsonV[aKey] = aValue;
    const TJson& row = fRows.Row(aRow);
    const auto prop = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", aCell)));
    const int32_t kind = JsonInt32(row, "Kind");
    const int32_t type = JsonInt32(row, "Type");
    const int32_t pos = JsonInt32(row, CellKey("P", aCell));
    // The result is owned here and freed on every way out.
    const std::unique_ptr<TJson> result = doc->UpdateProp(prop, kind, type, pos, fJsonV);
    if (!result) return TJson();
    const TJson* stored = JsonFind(*result, aKey);
    const TJson value = stored ? *stored : aValue;
    // The chPropItem notice rebuilt the rows: the row is fetched again by its index.
    if (aRow < fRows.RowCount()) {
        TJson& now = fRows.Rows()[static_cast<size_t>(aRow)];
        now[CellKey("Value", aCell)] = aKeepGiven ? aValue : value;
    }
    UpdateLinkedProp(*result);
    return value;
}

void TVLRBaseInspector::PropEditor(int32_t aRow, int32_t aCell) {
    if (fRows.RowCount() == 0 || aRow < 0 || aRow >= fRows.RowCount()) return;
    const TJson& row = fRows.Row(aRow);
    const auto kind = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", aCell)));
    switch (kind) {
    case ipText:
    case ipFloat:
    case ipInt:
    case ipAlpha:
    case ipCode:
        fEdit.Reset();
        Edit(aRow, aCell);
        break;
    case ipList: Edit(aRow, aCell); break;
    case ipColor: EditColor(aRow, aCell); break;
    case ipBool: {
        const bool now = JsonBool(row, CellKey("Value", aCell));
        const TJson stored = ApplyCell(aRow, aCell, "bol", TJson(!now));
        if (!stored.is_null()) Draw(aRow, aCell);
        break;
    }
    case ipImage: EditImage(aRow, aCell); break;
    case ipMemo: EditMemo(aRow, aCell); break;
    case ipTable: {
        auto form = std::make_unique<TfEdTable>(this);
        const TFormVariable<TfEdTable> variable(fEdTable, form.get());
        form->Ini(Document());
        DialogServices().Exec(*form, Document());
        break;
    }
    case ipPolyText: {
        auto form = std::make_unique<TfEdPoly>(this);
        const TFormVariable<TfEdPoly> variable(fEdPoly, form.get());
        form->Ini(Document());
        DialogServices().Exec(*form, Document());
        break;
    }
    default: break;
    }
}

void TVLRBaseInspector::EditColor(int32_t aRow, int32_t aCell) {
    const TJson& row = fRows.Row(aRow);
    aC = static_cast<TAlphaColor>(JsonInt64(row, CellKey("Value", aCell)));
    TModalEditGuard hold(Document());
    const std::optional<QColor> chosen =
        DialogServices().PickColor(QColor::fromRgb(aC & 0xFFFFFFu), this);
    if (!chosen) return;
    // The dialog knows no alpha: the cell keeps its own.
    const TAlphaColor value = (aC & 0xFF000000u) | (chosen->rgb() & 0xFFFFFFu);
    const TJson given(static_cast<int64_t>(value));
    const TJson before = row;
    fRows.Rows()[static_cast<size_t>(aRow)][CellKey("Value", aCell)] = given;
    Draw(aRow, aCell);
    if (ApplyCell(aRow, aCell, "i64", given, true).is_null()) {
        // Nothing applied: the row stays as it was.
        if (aRow < fRows.RowCount()) fRows.Rows()[static_cast<size_t>(aRow)] = before;
    }
    Draw(aRow, aCell);
}

void TVLRBaseInspector::EditImage(int32_t aRow, int32_t aCell) {
    TVLRBaseLabel* doc = Document();
    if (doc == nullptr) return;
    TModalEditGuard hold(doc);
    QString file;
    if (fImgMap) {
        if (!DialogServices().SelectMap(*doc, 0, 0, nullptr, this) || doc->Mapping() == nullptr)
            return;
        file = doc->Mapping()->FileName();
    } else {
        const std::optional<QString> chosen =
            DialogServices().OpenPicture(doc->OpenImgFolder(), this);
        if (!chosen) return;
        file = *chosen;
    }
    if (!ApplyCell(aRow, aCell, "txt", JsonFromQString(file)).is_null()) Draw(aRow, aCell);
}

void TVLRBaseInspector::EditMemo(int32_t aRow, int32_t aCell) {
    TVLRBaseLabel* doc = Document();
    if (doc == nullptr) return;
    const QString before = JsonString(fRows.Row(aRow), CellKey("Value", aCell));
    auto form = std::make_unique<TfMem>(this);
    const TFormVariable<TfMem> variable(fMem, form.get());
    form->Ini(before, dynamic_cast<TVLRBaseRichText*>(doc->Select()) != nullptr);
    if (DialogServices().Exec(*form, Document()) != QDialog::Accepted) return;
    const QString text = form->Text();
    if (text == before) return;
    if (!ApplyCell(aRow, aCell, "txt", JsonFromQString(text)).is_null()) Draw(aRow, aCell);
}

void TVLRBaseInspector::Edit(int32_t aRow, int32_t aCell) {
    fBackEdit = QImage();
    fEdit.Reset();
    fEdit.fEditing = false;
    if (aRow < fRows.fTopIndex || aRow >= fRows.RowCount()) return;
    int32_t y = 0;
    for (int32_t i = std::max(0, fRows.fTopIndex); i < aRow; ++i)
        y += JsonInt32(fRows.Row(i), "H");
    const TJson& row = fRows.Row(aRow);
    if (aCell < 1 || aCell > JsonInt32(row, "N")) return;
    const auto col = static_cast<TKVTInsCol>(JsonInt32(row, CellKey("C", aCell)));
    const auto kind = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", aCell)));
    const int32_t top = y + JsonInt32(row, CellKey("TV", aCell));
    switch (kind) {
    case ipText:
    case ipCode:
    case ipFloat:
    case ipInt:
    case ipAlpha: {
        const QRect r(static_cast<int>(Round(XPosCtrl(col, kind, fRows.fSize24))), top,
                      static_cast<int>(Round(WidthCtrl(col, kind, fRows.fSize24))),
                      static_cast<int>(Round(HeightCtrl(kind, fRows.fDPIY))));
        fEditor.SetFormatSettings(TFormatSettings::FromLocale(locale()));
        fEditor.SetBarType(FirstBarType());
        fEditor.Begin(row, aRow, aCell, r);
        break;
    }
    case ipList:
        ShowList(row, aRow, aCell, top);
        fEdit.fApos = aRow;
        fEdit.fAnum = aCell;
        break;
    default: break;
    }
    if (fEdit.fEditing) DrawEdit();
}

void TVLRBaseInspector::ShowList(const TJson& aRowData, int32_t aRow, int32_t aCell, int32_t aY) {
    (void)aRow;
    QComboBox* combo = fComboList;
    combo->hide();
    combo->disconnect(this);
    if (combo->lineEdit()) combo->lineEdit()->disconnect(this);
    if (dynamic_cast<TComboDelegate*>(combo->itemDelegate()) == nullptr)
        combo->setItemDelegate(new TComboDelegate(*this, combo));
    combo->setEditable(true);
    combo->clear();
    const auto list = static_cast<TKVListProp>(JsonInt32(aRowData, CellKey("List", aCell)));
    const TJson* valuePtr = JsonFind(aRowData, CellKey("Value", aCell));
    fComboValue = valuePtr ? *valuePtr : TJson();
    fComboKind = list;
    const QString valueText = fComboValue.is_string() ? JsonToQString(fComboValue) : QString();
    TVLRBaseLabel* doc = Document();
    QStringList items;
    enum { byIndex, byText } select = byIndex;
    void (TVLRBaseInspector::*handler)() = &TVLRBaseInspector::OnComboChange;
    switch (list) {
    case lpLayer:
        if (doc) doc->GetLayersNames(items);
        break;
    case lpDimStyle:
        if (doc) doc->GetDimStylesNames(items);
        break;
    case lpFont:
        items = DocumentFontList(doc, this);
        select = byText;
        handler = &TVLRBaseInspector::OnComboTextChange;
        break;
    case lpField:
        if (doc) doc->GetDataFields(items, valueText, true);
        select = byText;
        handler = &TVLRBaseInspector::OnComboDrawTextChange;
        break;
    case lpFieldImg:
        if (doc) doc->GetImgFields(items, valueText, true);
        select = byText;
        handler = &TVLRBaseInspector::OnComboDrawTextChange;
        break;
    case lpFieldInt:
        if (doc) doc->GetIntFields(items, valueText, true, true);
        select = byText;
        handler = &TVLRBaseInspector::OnComboDrawTextChange;
        break;
    case lpFieldNum:
        if (doc) doc->GetNumFields(items, valueText, true, true);
        select = byText;
        handler = &TVLRBaseInspector::OnComboDrawTextChange;
        break;
    case lpFieldTxt:
        if (doc) doc->GetTxtFields(items, valueText, true);
        select = byText;
        handler = &TVLRBaseInspector::OnComboDrawTextChange;
        break;
    case lpMasterDetail:
        if (doc) doc->GetDataDetails(items, valueText, true);
        select = byText;
        handler = &TVLRBaseInspector::OnComboDrawTextChange;
        break;
    case lpDetail:
        if (doc) doc->GetDetails(items, false);
        select = byText;
        handler = &TVLRBaseInspector::OnComboTextChange;
        break;
    default: FillList(list, items); break;
    }
    combo->addItems(items);
    combo->setProperty("Tag", int(list));
    if (OwnerDrawn(list)) combo->setEditable(false);
    if (select == byIndex) {
        const int32_t index = fComboValue.is_number() ? JsonToInt32(fComboValue) : -1;
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    } else {
        combo->setCurrentIndex(combo->findText(valueText, Qt::MatchExactly));
    }
    if (combo->currentIndex() < 0 && combo->isEditable()) combo->setEditText(QString());
    // Attached after filling: only the user's changes apply.
    connect(combo, &QComboBox::activated, this, handler);
    if (combo->isEditable()) connect(combo->lineEdit(), &QLineEdit::textEdited, this, handler);
    const auto col = static_cast<TKVTInsCol>(JsonInt32(aRowData, CellKey("C", aCell)));
    combo->setGeometry(static_cast<int>(Round(XPosCtrl(col, ipList, fRows.fSize24))), aY,
                       static_cast<int>(Round(WidthCtrl(col, ipList, fRows.fSize24))),
                       static_cast<int>(Round(HeightCtrl(ipList, fRows.fDPIY))));
    combo->show();
    combo->setFocus(Qt::OtherFocusReason);
}

void TVLRBaseInspector::ListChanged(const char* aKey, const TJson& aValue, bool aSame,
                                    bool aDrawOnStop) {
    fComboList->hide();
    TVLRBaseLabel* doc = Document();
    // With several items selected an unchanged entry still applies, so that all take it.
    if (aSame && (doc == nullptr || doc->GetSelectionCount() < 2)) {
        if (aDrawOnStop) DrawEdit();
        return;
    }
    if (!ApplyCell(fEdit.fApos, fEdit.fAnum, aKey, aValue).is_null()) DrawEdit();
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
    const bool same = fComboValue.is_number() && JsonToInt32(fComboValue) == index;
    ListChanged("int", TJson(index), same, false);
}

void TVLRBaseInspector::OnComboTextChange() {
    const int index = ComboIndex(fComboList);
    if (index < 0) return;
    const QString text = fComboList->itemText(index);
    const bool same = fComboValue.is_string() && JsonToQString(fComboValue) == text;
    ListChanged("txt", JsonFromQString(text), same, false);
}

void TVLRBaseInspector::OnComboDrawTextChange() {
    const int index = ComboIndex(fComboList);
    if (index < 0) return;
    const QString text = fComboList->itemText(index);
    const bool same = fComboValue.is_string() && JsonToQString(fComboValue) == text;
    ListChanged("txt", JsonFromQString(text), same, true);
}

void TVLRBaseInspector::ExitControl() {
    if (fComboList->isVisible()) fComboList->hide();
    if (fEdit.fEditing) {
        fEdit.fEditing = false;
        Draw(fEdit.fApos, fEdit.fAnum);
    }
    fEdit.Reset();
    fBackEdit = QImage();
}

std::optional<TKVTBarType> TVLRBaseInspector::FirstBarType() const {
    const TVLRBaseLabel* doc = Document();
    const auto* code = doc ? dynamic_cast<const IKVTBarcode*>(doc->Select()) : nullptr;
    if (code == nullptr) return std::nullopt;
    return code->GetBarType();
}

bool TVLRBaseInspector::KeyBarcodeValid(QChar aKey) const {
    const std::optional<TKVTBarType> type = FirstBarType();
    return type && kvt::KeyBarcodeValid(*type, aKey);
}

} // namespace kvt
