#include "vcl/dialogs/ListVal.h"

#include "core/document/face/Document.h"
#include "core/foundation/Msg.h"
#include "vcl/dialogs/DialogParts.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/FormDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace kvt {

TfListVal::TfListVal(QWidget* aParent) : QDialog(aParent) {
    cbListVal = new QComboBox(this);
    butAdd = new QPushButton(this);
    butDelete = new QPushButton(this);
    sgValues = new QTableWidget(1, 1, this);
    sgValues->horizontalHeader()->setVisible(false);
    sgValues->horizontalHeader()->setStretchLastSection(true);
    sgValues->verticalHeader()->setVisible(false);
    sgValues->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgValues->setSelectionMode(QAbstractItemView::SingleSelection);
    butAddVal = new QPushButton(this);
    butDeleteVal = new QPushButton(this);
    for (QPushButton* b : {butAdd, butDelete, butAddVal, butDeleteVal})
        b->setAutoDefault(false);

    connect(cbListVal, &QComboBox::activated, this, [this](int aIndex) {
        if (fFilling || !fModel) return;
        CommitEdit();
        fModel->Choose(aIndex);
        ShowModel();
    });
    connect(butAdd, &QPushButton::clicked, this, &TfListVal::AddClick);
    connect(butDelete, &QPushButton::clicked, this, &TfListVal::DeleteClick);
    connect(butAddVal, &QPushButton::clicked, this, &TfListVal::AddValClick);
    connect(butDeleteVal, &QPushButton::clicked, this, &TfListVal::DeleteValClick);
    connect(sgValues, &QTableWidget::cellChanged, this, [this](int aRow, int) {
        if (fFilling || !fModel) return;
        const QTableWidgetItem* item = sgValues->item(aRow, 0);
        fModel->SetValue(aRow, item ? item->text() : QString());
    });
    connect(sgValues, &QTableWidget::currentCellChanged, this, [this](int aRow) {
        if (!fFilling && fModel) fModel->SetRow(aRow);
    });

    // The grid is saved on closing; Cancel then puts the lists back as they were.
    labName = new QLabel(this);
    labName->setBuddy(cbListVal);
    labValues = new QLabel(this);
    labValues->setBuddy(sgValues);
    QDialogButtonBox* buttons = OkCancel(this, butOK);

    auto* layout = new QGridLayout(this);
    layout->addWidget(labName, 0, 0, 1, 3);
    layout->addWidget(cbListVal, 1, 0);
    layout->addWidget(butAdd, 1, 1);
    layout->addWidget(butDelete, 1, 2);
    layout->addWidget(labValues, 2, 0, 1, 3);
    layout->addWidget(sgValues, 3, 0, 3, 1);
    layout->addWidget(butAddVal, 3, 1, 1, 2);
    layout->addWidget(butDeleteVal, 4, 1, 1, 2);
    layout->addWidget(buttons, 6, 0, 1, 3);
    layout->setRowStretch(5, 1);
    layout->setColumnStretch(0, 1);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    resize(420, 320);
}

TfListVal::~TfListVal() = default;

void TfListVal::Ini(TVLRBaseLabel& aDocument) {
    fDocument = &aDocument;
    FillLanguage();
    fModel = std::make_unique<TListValModel>(*aDocument.Data());
    fModel->Ini();
    ShowModel();
}

void TfListVal::FillLanguage() {
    setWindowTitle(TVLRMsg::GetDialogsValue(QStringLiteral("ValList")));
    const QString add = TVLRMsg::GetDialogsValue(QStringLiteral("Add"));
    butAdd->setText(add + QStringLiteral(" (Ctrl + Ins)"));
    butAddVal->setText(add + QStringLiteral(" (Ins)"));
    butDelete->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Delete")));
    labName->setText(TVLRMsg::GetDialogsValue(QStringLiteral("NameList")));
    labValues->setText(TVLRMsg::GetPropValue(QStringLiteral("Value")));
    butDeleteVal->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Delete")));
}

void TfListVal::ShowModel() {
    fFilling = true;
    cbListVal->clear();
    cbListVal->addItems(fModel->Names());
    cbListVal->setCurrentIndex(fModel->Index() >= 0 ? fModel->Index() : -1);
    const QStringList& rows = fModel->Rows();
    sgValues->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        sgValues->setItem(r, 0, new QTableWidgetItem(rows.at(r)));
    // Without a list the grid holds no value: its one row is neither chosen nor typed into.
    const bool shown = fModel->Index() >= 0;
    sgValues->setEditTriggers(shown ? QAbstractItemView::AllEditTriggers
                                    : QAbstractItemView::NoEditTriggers);
    if (shown)
        sgValues->setCurrentCell(fModel->Row(), 0);
    else
        sgValues->setCurrentCell(-1, -1);
    for (QPushButton* b : {butDelete, butAddVal, butDeleteVal})
        b->setEnabled(shown);
    fFilling = false;
}

void TfListVal::CommitEdit() {
    // An open cell editor hands its text over when it loses the focus.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != sgValues && sgValues->isAncestorOf(focus)) focus->clearFocus();
}

void TfListVal::AddClick() {
    if (!fModel) return;
    CommitEdit();
    const QString name =
        FormDialogs(fDocument)
            .TextAnswer(TVLRMsg::GetDialogsValue(QStringLiteral("NameList")),
                        TVLRMsg::GetPropValue(QStringLiteral("Name")) + QLatin1Char(':'), QString())
            .value_or(QString());
    switch (fModel->AddList(name)) {
    case anSameName:
        FormDialogs(fDocument).ErrorMessage(TVLRMsg::GetErrorValue(QStringLiteral("SameName")));
        return;
    case anAdded:
        ShowModel();
        sgValues->setFocus();
        return;
    case anNone: return;
    }
}

void TfListVal::DeleteClick() {
    if (!fModel || fModel->Index() < 0) return;
    if (DialogServices().Message(TMsgKind::Confirmation,
                                 TVLRMsg::GetActionsValue(QStringLiteral("DeleteList")),
                                 mbYes | mbCancel, this) != mbYes)
        return;
    if (fModel->DeleteList()) ShowModel();
}

void TfListVal::AddValClick() {
    if (!fModel) return;
    CommitEdit();
    if (!fModel->AddValue()) return;
    ShowModel();
    sgValues->setFocus();
}

void TfListVal::DeleteValClick() {
    if (!fModel || fModel->Index() < 0) return;
    CommitEdit();
    fModel->DeleteValue();
    ShowModel();
}

void TfListVal::Restore() {
    if (fModel) fModel->Restore();
}

void TfListVal::FormClose() {
    if (!fModel) return;
    CommitEdit();
    fModel->Close();
}

void TfListVal::done(int aResult) {
    FormClose();
    QDialog::done(aResult);
}

bool TfListVal::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        if (key->key() == Qt::Key_Insert) {
            if (key->modifiers() & Qt::ControlModifier)
                AddClick();
            else
                AddValClick();
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void ShowListVal(TVLRBaseLabel& aDocument, QWidget* aParent) {
    TfListVal form(aParent);
    fListVal = &form;
    try {
        form.Ini(aDocument);
        const int result = DialogServices().Exec(form, &aDocument);
        form.FormClose();
        if (result != QDialog::Accepted) form.Restore();
    } catch (...) {
        fListVal = nullptr;
        throw;
    }
    fListVal = nullptr;
}

} // namespace kvt
