#pragma once

// The label-sheet set-up dialog: label and sheet geometry with a preview whose click picks the
// first label to print, the print run and the document's counters, and the print-merge data
// source. The sheet values are handed back by GetValues on OK; counters, CSV settings, field
// types, JSON, value lists and questions change the document at once and stay on Cancel. The
// rules are TLabellingModel's.

#include "draw/dialogs/LabellingModel.h"
#include "vcl/dialogs/FieldEdits.h"

#include <QDialog>
#include <QImage>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace kvt {

class TVLRBaseLabel;
class TVLRCounter;
class TVLRSpinEditFloat;

class TfLabelling : public QDialog {
    Q_OBJECT
public:
    explicit TfLabelling(QWidget* aParent = nullptr);
    ~TfLabelling() override;

    void Ini(TVLRBaseLabel& aDocument);
    void FillLanguage();
    // What OK hands to the document.
    TVLRLabellingValues GetValues() const;
    // The preview as last drawn.
    const QImage& PreviewImage() const { return fPreview; }
    const TLabellingModel* Model() const { return fModel.get(); }

    // OK: a sheet whose labels do not fit the paper is refused, the reason shown in
    // labSheetFit, and the dialog stays open.
    void accept() override;

    void AddCounterClick();
    void SaveCounterClick();
    void DeleteCounterClick();
    void CheckCsvClick();
    void BrowseCsvClick();
    void JsonClick();

    QTabWidget* pcPages = nullptr;
    QCheckBox* cbContinousPaper = nullptr;
    QPushButton* butOK = nullptr;
    QPushButton* butCancel = nullptr;
    // Why the sheet cannot be taken as it stands; hidden while it can.
    QLabel* labSheetFit = nullptr;
    // Dimensions page.
    QLineEdit* edName = nullptr;
    TVLRSpinEditFloat* seWidth = nullptr;
    TVLRSpinEditFloat* seHeight = nullptr;
    TVLRSpinEditFloat* seGapX = nullptr;
    TVLRSpinEditFloat* seGapY = nullptr;
    TVLRSpinEditFloat* seMargLeft = nullptr;
    TVLRSpinEditFloat* seMargTop = nullptr;
    TVLRSpinEditFloat* seRows = nullptr;
    TVLRSpinEditFloat* seColumns = nullptr;
    QComboBox* cbPapers = nullptr;
    TVLRSpinEditFloat* sePaperWidth = nullptr;
    TVLRSpinEditFloat* sePaperHeight = nullptr;
    QRadioButton* RaBuVer = nullptr;
    QRadioButton* RaBuHor = nullptr;
    QWidget* paintLab = nullptr;
    // Printing page.
    TVLRSpinEditFloat* edFirstRow = nullptr;
    TVLRSpinEditFloat* edFirstCol = nullptr;
    TVLRSpinEditFloat* edNumLabs = nullptr;
    TVLRSpinEditFloat* edRepetition = nullptr;
    QListWidget* ListBoxCounters = nullptr;
    QPushButton* butAddCounter = nullptr;
    QPushButton* butSaveCounter = nullptr;
    QPushButton* butDeleteCounter = nullptr;
    QLineEdit* EdCounterName = nullptr;
    QLineEdit* edTextBefore = nullptr;
    QLineEdit* edTextAfter = nullptr;
    QLineEdit* edFormat = nullptr;
    TVLRSpinEditFloat* seNumFrom = nullptr;
    TVLRSpinEditFloat* seNumTo = nullptr;
    TVLRSpinEditFloat* seCounterStep = nullptr;
    // Data page.
    QComboBox* cbData = nullptr;
    QComboBox* cbFieldRepeat = nullptr;
    QPushButton* butJson = nullptr;
    QCheckBox* ckLinkData = nullptr;
    QCheckBox* ckSaveJson = nullptr;
    QTableWidget* sgFields = nullptr;
    QLineEdit* butEdCsvFile = nullptr;
    QToolButton* butBrowseCsv = nullptr;
    QComboBox* cbSeparator = nullptr;
    QComboBox* cbQuotes = nullptr;
    QCheckBox* ckHeader = nullptr;
    QPushButton* butCheckCsv = nullptr;
    QComboBox* cbFieldTypes = nullptr;
    QPushButton* butListVal = nullptr;
    QPushButton* butAskList = nullptr;

    void done(int aResult) override;

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    class TPaintBox;
    void BuildDimensions(QWidget* aPage);
    void BuildPrinting(QWidget* aPage);
    void BuildData(QWidget* aPage);
    // The model's sheet values into the fields that differ, under the filling flag.
    void ShowSheet();
    void Draw();
    void PreviewClick(QPoint aPoint);
    void PreviewMove(QPoint aPoint);
    // Counters.
    void FillCounters(int aSelect);
    // The shown counter into the model's edited counter, and that into the fields.
    void ShowCounter();
    void ShowCounterFields();
    void CounterEdited();
    void SettleCounter();
    void ShowRepeatedName();
    TVLRCounter* ShownCounter() const;
    // Data page.
    void FillDataPage();
    void FillRepeatFields();
    void FillCsvGrid();
    void ChooseTypeCell(int aRow, int aCol);
    void TypePicked(int aIndex);
    void LeaveTypeCombo();
    void ShowError(const std::exception_ptr& aError);

    TVLRBaseLabel* fDocument = nullptr;
    std::unique_ptr<TLabellingModel> fModel;
    TFieldEdits fEdits;
    TFieldEdits fCounterEdits;
    TFieldEdits fDataEdits;
    bool fFilling = false;
    // The counters behind the list's entries.
    std::vector<TVLRCounter*> fCounters;
    int fShownCounter = -1;
    int fTypeRow = -1;
    TLabelSheetPreview fGeometry;
    QImage fPreview;
};

// The open label-sheet dialog, while one is open.
inline TfLabelling* fLabelling = nullptr;

} // namespace kvt
