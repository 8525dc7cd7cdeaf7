#pragma once

// The data-settings dialog: which datasets and fields a document's print merge binds, with an
// alias for each, on a "Data" page (master datasets) and a "Detail" page (the bindings'
// details), each a grid of sources beside a grid of the selected source's fields. The rules
// are TDataSettingsModel's; the caller writes Model().Result() back after OK.

#include "draw/dialogs/DataSettingsModel.h"

#include <QDialog>
#include <memory>
#include <vector>

class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace kvt {

class TVLRDataSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TVLRDataSettingsDialog(QWidget* aParent = nullptr);
    ~TVLRDataSettingsDialog() override;

    // A copy of aBindings over the candidate datasets; fills the grids.
    void IniDialog(const TVLRDatasets& aBindings, std::vector<TDataCandidate> aCandidates);
    TDataSettingsModel& Model() { return *fModel; }

    // Grid columns.
    enum { colInclude, colAlias, colName };

    QTabWidget* Pages = nullptr;
    QTableWidget* DBDatasets = nullptr;
    QTableWidget* DBFields = nullptr;
    QTableWidget* DBDetails = nullptr;
    QTableWidget* DBFieldsDetail = nullptr;
    QPushButton* btnOkBtn = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    QTableWidget* NewGrid(QWidget* aParent, const QString& aAliasTitle, const QString& aNameTitle);
    void FillSources(QTableWidget* aGrid, bool aDetails);
    void FillFields(QTableWidget* aGrid, bool aDetails, int aRow);
    static void SetRow(QTableWidget* aGrid, int aRow, const TDataSettingsModel::TRow& aValue,
                       bool aAliasEditable);
    void SourceChanged(QTableWidgetItem* aItem, bool aDetails);
    void FieldChanged(QTableWidgetItem* aItem, bool aDetails);

    std::unique_ptr<TDataSettingsModel> fModel;
    // Set while the grids are filled: their change handlers do nothing.
    bool fBusy = false;
};

} // namespace kvt
