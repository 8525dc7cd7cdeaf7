#pragma once

// The state and rules of the value-list dialog over a document's print-merge data: which list
// is shown, the rows of its values grid and when the grid is written back. The lists change at
// once; Restore puts them back as they were when the dialog opened (its Cancel).

#include "core/document/merge/DataFields.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kvt {

class TVLRData;

// What adding a named list or question came to.
enum TAddNameAnswer { anNone, anSameName, anAdded };

class TListValModel {
public:
    explicit TListValModel(TVLRData& aData) : fData(aData) {}

    // The list names in data order, the first one shown (none when there is none).
    void Ini();
    const QStringList& Names() const { return fNames; }
    // The list shown, 0-based; -1 for none, -2 right after a deletion.
    int Index() const { return fIndex; }
    // The grid: one row per value, at least one row.
    const QStringList& Rows() const { return fRows; }
    int Row() const { return fRow; }
    void SetRow(int aRow) { fRow = aRow; }
    bool Modified() const { return fModified; }

    // Writes the grid into the list shown when it was edited.
    void Save();
    // Saves the list shown and shows list aIndex.
    void Choose(int aIndex);
    // An edit of one cell.
    void SetValue(int aRow, const QString& aText);
    // A new list named aName (an empty name does nothing): saved first, then shown empty.
    TAddNameAnswer AddList(const QString& aName);
    // Deletes the list shown (the caller has asked); shows the previous one, the first when
    // the first went. False when no list is shown.
    bool DeleteList();
    // A row for a new value: the placeholder row of an empty grid is reused. Nothing without a list
    // shown.
    bool AddValue();
    // Removes the selected row; a single row is kept, emptied.
    void DeleteValue();
    // The form closes: the grid is saved.
    void Close() { Save(); }
    // The lists as Ini found them, whatever was added, deleted or edited since.
    void Restore();

private:
    void Show(int aIndex);

    TVLRData& fData;
    std::vector<TKVValList> fKept;
    QStringList fNames;
    int fIndex = -1;
    QStringList fRows{QString()};
    int fRow = 0;
    bool fModified = false;
    // The single empty row a grid shows without values; the next added value takes it.
    bool fPlaceholder = true;
};

} // namespace kvt
