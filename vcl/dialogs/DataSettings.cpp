#include "vcl/dialogs/DataSettings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

namespace kvt {

TVLRDataSettingsDialog::TVLRDataSettingsDialog(QWidget* aParent) : QDialog(aParent) {
    setWindowTitle(QStringLiteral("Vellora 3.0 DATA SETTINGS"));
    setFixedSize(722, 394);
    Pages = new QTabWidget(this);
    auto* master = new QWidget;
    auto* detail = new QWidget;
    Pages->addTab(master, QStringLiteral("Data"));
    Pages->addTab(detail, QStringLiteral("Detail"));
    DBDatasets = NewGrid(master, QStringLiteral("   DATASET   ALIAS"), QStringLiteral("DATASET"));
    DBFields = NewGrid(master, QStringLiteral("    FIELD   ALIAS"), QStringLiteral("FIELDS"));
    DBDetails = NewGrid(detail, QStringLiteral(" DETAIL DATASET ALIAS"), QStringLiteral("DATASET"));
    DBFieldsDetail = NewGrid(detail, QStringLiteral("    FIELD   ALIAS"), QStringLiteral("FIELDS"));
    for (auto [page, left, right] : {std::tuple{master, DBDatasets, DBFields},
                                     std::tuple{detail, DBDetails, DBFieldsDetail}}) {
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        left->setFixedWidth(356);
        row->addWidget(left);
        row->addWidget(right, 1);
    }
    btnOkBtn = new QPushButton(QStringLiteral("OK"), this);
    btnOkBtn->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("CANCEL"), this);
    connect(btnOkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOkBtn);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addLayout(buttons);

    connect(DBDatasets, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* aItem) { SourceChanged(aItem, false); });
    connect(DBDetails, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* aItem) { SourceChanged(aItem, true); });
    connect(DBFields, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* aItem) { FieldChanged(aItem, false); });
    connect(DBFieldsDetail, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* aItem) { FieldChanged(aItem, true); });
    connect(DBDatasets, &QTableWidget::currentCellChanged, this,
            [this](int aRow) { FillFields(DBFields, false, aRow); });
    connect(DBDetails, &QTableWidget::currentCellChanged, this,
            [this](int aRow) { FillFields(DBFieldsDetail, true, aRow); });
}

TVLRDataSettingsDialog::~TVLRDataSettingsDialog() = default;

QTableWidget* TVLRDataSettingsDialog::NewGrid(QWidget* aParent, const QString& aAliasTitle,
                                              const QString& aNameTitle) {
    auto* grid = new QTableWidget(0, 3, aParent);
    grid->setHorizontalHeaderLabels({QStringLiteral("ADD"), aAliasTitle, aNameTitle});
    grid->setColumnWidth(colInclude, 32);
    grid->setColumnWidth(colAlias, 140);
    grid->setColumnWidth(colName, 150);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

void TVLRDataSettingsDialog::IniDialog(const TVLRDatasets& aBindings,
                                       std::vector<TDataCandidate> aCandidates) {
    fModel = std::make_unique<TDataSettingsModel>(aBindings, std::move(aCandidates));
    FillSources(DBDatasets, false);
    FillSources(DBDetails, true);
}

void TVLRDataSettingsDialog::SetRow(QTableWidget* aGrid, int aRow,
                                    const TDataSettingsModel::TRow& aValue, bool aAliasEditable) {
    auto* check = new QTableWidgetItem;
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    check->setCheckState(aValue.Include ? Qt::Checked : Qt::Unchecked);
    aGrid->setItem(aRow, colInclude, check);
    auto* alias = new QTableWidgetItem(aValue.Alias);
    if (!aAliasEditable) alias->setFlags(alias->flags() & ~Qt::ItemIsEditable);
    aGrid->setItem(aRow, colAlias, alias);
    auto* name = new QTableWidgetItem(aValue.Name);
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    aGrid->setItem(aRow, colName, name);
}

void TVLRDataSettingsDialog::FillSources(QTableWidget* aGrid, bool aDetails) {
    fBusy = true;
    const int count = aDetails ? fModel->DetailCount() : fModel->DatasetCount();
    aGrid->setRowCount(count);
    for (int r = 0; r < count; ++r) {
        const bool editable = aDetails ? true : fModel->DatasetAliasEditable(r);
        SetRow(aGrid, r, aDetails ? fModel->Detail(r) : fModel->Dataset(r), editable);
    }
    fBusy = false;
    if (count > 0)
        aGrid->setCurrentCell(0, colAlias);
    else
        FillFields(aDetails ? DBFieldsDetail : DBFields, aDetails, -1);
}

void TVLRDataSettingsDialog::FillFields(QTableWidget* aGrid, bool aDetails, int aRow) {
    fBusy = true;
    aGrid->setRowCount(0);
    aGrid->setProperty("source", aRow);
    if (fModel && aRow >= 0) {
        const auto& source = aDetails ? fModel->Detail(aRow) : fModel->Dataset(aRow);
        aGrid->setRowCount(static_cast<int>(source.Fields.size()));
        for (int f = 0; f < aGrid->rowCount(); ++f)
            SetRow(aGrid, f, source.Fields[static_cast<size_t>(f)], true);
    }
    fBusy = false;
}

void TVLRDataSettingsDialog::SourceChanged(QTableWidgetItem* aItem, bool aDetails) {
    if (fBusy || !fModel) return;
    const int row = aItem->row();
    if (aItem->column() == colInclude) {
        const bool on = aItem->checkState() == Qt::Checked;
        aDetails ? fModel->SetDetailInclude(row, on) : fModel->SetDatasetInclude(row, on);
    } else if (aItem->column() == colAlias) {
        aDetails ? fModel->SetDetailAlias(row, aItem->text())
                 : fModel->SetDatasetAlias(row, aItem->text());
        // The model may refuse: the cell shows what it keeps.
        const QString kept = aDetails ? fModel->Detail(row).Alias : fModel->Dataset(row).Alias;
        if (aItem->text() != kept) {
            fBusy = true;
            aItem->setText(kept);
            fBusy = false;
        }
    }
}

void TVLRDataSettingsDialog::FieldChanged(QTableWidgetItem* aItem, bool aDetails) {
    QTableWidget* grid = aItem->tableWidget();
    const int source = grid->property("source").toInt();
    if (fBusy || !fModel || source < 0) return;
    const int field = aItem->row();
    if (aItem->column() == colInclude) {
        const bool on = aItem->checkState() == Qt::Checked;
        aDetails ? fModel->SetDetailFieldInclude(source, field, on)
                 : fModel->SetFieldInclude(source, field, on);
    } else if (aItem->column() == colAlias) {
        aDetails ? fModel->SetDetailFieldAlias(source, field, aItem->text())
                 : fModel->SetFieldAlias(source, field, aItem->text());
        const auto& src = aDetails ? fModel->Detail(source) : fModel->Dataset(source);
        const QString kept = src.Fields[static_cast<size_t>(field)].Alias;
        if (aItem->text() != kept) {
            fBusy = true;
            aItem->setText(kept);
            fBusy = false;
        }
    }
}

} // namespace kvt
