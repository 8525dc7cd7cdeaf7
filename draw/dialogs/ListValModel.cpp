#include "draw/dialogs/ListValModel.h"

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"

namespace kvt {

void TListValModel::Ini() {
    fNames.clear();
    fKept.clear();
    for (int32_t i = 1; i <= fData.NumListVal(); ++i) {
        fNames << fData.ListVal(i)->Name();
        fKept.push_back(*fData.ListVal(i));
    }
    fIndex = -1;
    Show(fNames.isEmpty() ? -1 : 0);
}

void TListValModel::Restore() {
    fData.ClearListVal();
    for (const TKVValList& list : fKept)
        *fData.CreateListVal() = list;
    Ini();
}

void TListValModel::Show(int aIndex) {
    fIndex = aIndex;
    fRows.clear();
    if (const TKVValList* list = fData.ListVal(aIndex + 1)) fRows = list->Values();
    fPlaceholder = fRows.isEmpty();
    if (fPlaceholder) fRows << QString();
    fRow = 0;
    fModified = false;
}

void TListValModel::Save() {
    if (!fModified) return;
    TKVValList* list = fData.ListVal(fIndex + 1);
    if (!list) return;
    // The grid's placeholder row is the place of a first value, not a value.
    if (fPlaceholder)
        list->AssignValues(QStringList());
    else
        list->AssignValues(fRows);
    fModified = false;
}

void TListValModel::Choose(int aIndex) {
    Save();
    Show(aIndex >= 0 && aIndex < fNames.size() ? aIndex : -1);
}

void TListValModel::SetValue(int aRow, const QString& aText) {
    if (aRow < 0 || aRow >= fRows.size()) return;
    fRows[aRow] = aText;
    fPlaceholder = false;
    fModified = true;
}

TAddNameAnswer TListValModel::AddList(const QString& aName) {
    if (aName.isEmpty()) return anNone;
    if (fData.NameListExists(aName)) return anSameName;
    if (!fData.AddListVal(aName)) return anNone;
    Save();
    fNames << aName;
    Show(static_cast<int>(fNames.size()) - 1);
    return anAdded;
}

bool TListValModel::DeleteList() {
    if (fIndex < 0 || fIndex >= fNames.size()) return false;
    if (!fData.DeleteList(fIndex + 1)) return false;
    const int gone = fIndex;
    fNames.removeAt(gone);
    // The grid belonged to the list just deleted: nothing may save it into its neighbour.
    fIndex = -2;
    fModified = false;
    if (fNames.isEmpty()) {
        fRows = QStringList{QString()};
        fRow = 0;
        fPlaceholder = true;
        return true;
    }
    Choose(gone > 0 ? gone - 1 : 0);
    return true;
}

bool TListValModel::AddValue() {
    if (fIndex < 0) return false;
    if (!fPlaceholder) fRows << QString();
    fPlaceholder = false;
    fRow = static_cast<int>(fRows.size()) - 1;
    fModified = true;
    return true;
}

void TListValModel::DeleteValue() {
    if (fRow < 0 || fRow >= fRows.size()) return;
    if (fRows.size() == 1) {
        fRows[0].clear();
        fPlaceholder = true;
    } else
        fRows.removeAt(fRow);
    if (fRow >= fRows.size()) fRow = static_cast<int>(fRows.size()) - 1;
    fModified = true;
}

} // namespace kvt
