#pragma once

// The value-list dialog: adds and deletes the named value lists of a document's print-merge
// data and edits each list's values, one per grid row. It changes the document directly; the
// grid is written back before another list is shown, before a list is added and on closing,
// and Cancel puts the lists back as they were when the dialog opened.

#include "draw/dialogs/ListValModel.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kvt {

class TVLRBaseLabel;

class TfListVal : public QDialog {
    Q_OBJECT
public:
    explicit TfListVal(QWidget* aParent = nullptr);
    ~TfListVal() override;

    void Ini(TVLRBaseLabel& aDocument);
    void FillLanguage();
    const TListValModel* Model() const { return fModel.get(); }

    void AddClick();
    void DeleteClick();
    void AddValClick();
    void DeleteValClick();

    QComboBox* cbListVal = nullptr;
    QPushButton* butAdd = nullptr;
    QPushButton* butDelete = nullptr;
    QTableWidget* sgValues = nullptr;
    QPushButton* butAddVal = nullptr;
    QPushButton* butDeleteVal = nullptr;
    QLabel* labName = nullptr;
    QLabel* labValues = nullptr;
    QPushButton* butOK = nullptr;

    // The form closes: an edit in progress ends and the grid is saved.
    void FormClose();
    void done(int aResult) override;
    // Cancel: the lists as the dialog found them.
    void Restore();

protected:
    // The form sees Ctrl+Insert and Insert before its controls.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void ShowModel();
    // Ends an edit in progress in the grid, so that it reaches the model.
    void CommitEdit();

    std::unique_ptr<TListValModel> fModel;
    TVLRBaseLabel* fDocument = nullptr;
    bool fFilling = false;
};

// The open value-list dialog, while one is open.
inline TfListVal* fListVal = nullptr;

// Opens the value-list dialog on aDocument modally (its modal-edit guard held) and frees it.
void ShowListVal(TVLRBaseLabel& aDocument, QWidget* aParent = nullptr);

} // namespace kvt
