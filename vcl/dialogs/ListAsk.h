#pragma once

// The question-list dialog: adds and deletes the questions a document asks at print time and
// edits each one's text and answer type. Every edit reaches the document at once.

#include "draw/dialogs/ListAskModel.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kvt {

class TVLRBaseLabel;

class TfListAsk : public QDialog {
    Q_OBJECT
public:
    explicit TfListAsk(QWidget* aParent = nullptr);
    ~TfListAsk() override;

    void Ini(TVLRBaseLabel& aDocument);
    void FillLanguage();
    const TListAskModel* Model() const { return fModel.get(); }

    void AddClick();
    void DeleteClick();
    // Cancel: the questions as the dialog found them.
    void Restore();

    QComboBox* cbListAsk = nullptr;
    QPushButton* butAdd = nullptr;
    QPushButton* butDelete = nullptr;
    QLabel* labName = nullptr;
    QLabel* labQuest = nullptr;
    QPlainTextEdit* memQuest = nullptr;
    QLabel* labType = nullptr;
    QPushButton* butOK = nullptr;
    QComboBox* cbType = nullptr;

protected:
    // The form sees Insert before its controls.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void ShowModel();

    std::unique_ptr<TListAskModel> fModel;
    TVLRBaseLabel* fDocument = nullptr;
    bool fFilling = false;
};

// The open question-list dialog, while one is open.
inline TfListAsk* fListAsk = nullptr;

// Opens the question-list dialog on aDocument modally (its modal-edit guard held) and frees it.
void ShowListAsk(TVLRBaseLabel& aDocument, QWidget* aParent = nullptr);

} // namespace kvt
