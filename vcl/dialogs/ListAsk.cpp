#include "vcl/dialogs/ListAsk.h"

#include "core/document/face/Document.h"
#include "core/foundation/Msg.h"
#include "vcl/dialogs/DialogParts.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/FormDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kvt {

TfListAsk::TfListAsk(QWidget* aParent) : QDialog(aParent) {
    cbListAsk = new QComboBox(this);
    butAdd = new QPushButton(this);
    butDelete = new QPushButton(this);
    labQuest = new QLabel(this);
    memQuest = new QPlainTextEdit(this);
    memQuest->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    labType = new QLabel(this);
    cbType = new QComboBox(this);
    for (QPushButton* b : {butAdd, butDelete})
        b->setAutoDefault(false);

    connect(cbListAsk, &QComboBox::activated, this, [this](int aIndex) {
        if (fFilling || !fModel) return;
        fModel->Choose(aIndex);
        ShowModel();
    });
    connect(butAdd, &QPushButton::clicked, this, &TfListAsk::AddClick);
    connect(butDelete, &QPushButton::clicked, this, &TfListAsk::DeleteClick);
    connect(memQuest, &QPlainTextEdit::textChanged, this, [this] {
        if (!fFilling && fModel) fModel->SetText(memQuest->toPlainText());
    });
    connect(cbType, &QComboBox::activated, this, [this](int aIndex) {
        if (!fFilling && fModel) fModel->SetType(aIndex);
    });

    // Every edit takes effect at once; Cancel puts the questions back as they were.
    labName = new QLabel(this);
    labName->setBuddy(cbListAsk);
    QDialogButtonBox* buttons = OkCancel(this, butOK);

    auto* layout = new QGridLayout(this);
    layout->addWidget(labName, 0, 0, 1, 3);
    layout->addWidget(cbListAsk, 1, 0);
    layout->addWidget(butAdd, 1, 1);
    layout->addWidget(butDelete, 1, 2);
    layout->addWidget(labQuest, 2, 0, 1, 3);
    layout->addWidget(memQuest, 3, 0, 1, 3);
    layout->addWidget(labType, 4, 0, 1, 3);
    layout->addWidget(cbType, 5, 0);
    layout->addWidget(buttons, 6, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(3, 1);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    resize(420, 320);
}

TfListAsk::~TfListAsk() = default;

void TfListAsk::Ini(TVLRBaseLabel& aDocument) {
    fDocument = &aDocument;
    FillLanguage();
    fModel = std::make_unique<TListAskModel>(*aDocument.Data());
    fModel->Ini();
    ShowModel();
}

void TfListAsk::FillLanguage() {
    fFilling = true;
    setWindowTitle(TVLRMsg::GetDialogsValue(QStringLiteral("AskList")));
    butAdd->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Add")) + QStringLiteral(" (Ins)"));
    butDelete->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Delete")));
    labName->setText(TVLRMsg::GetDialogsValue(QStringLiteral("NameQuest")));
    labQuest->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Quest")));
    labType->setText(TVLRMsg::GetDialogsValue(QStringLiteral("AnsType")));
    cbType->clear();
    for (const char* key : {"Text", "Integer", "Number", "DateTime"})
        cbType->addItem(TVLRMsg::GetListValue(QString::fromLatin1(key)));
    fFilling = false;
}

void TfListAsk::ShowModel() {
    fFilling = true;
    cbListAsk->clear();
    cbListAsk->addItems(fModel->Names());
    cbListAsk->setCurrentIndex(fModel->Index() >= 0 ? fModel->Index() : -1);
    memQuest->setPlainText(fModel->Text());
    cbType->setCurrentIndex(fModel->Type());
    fFilling = false;
}

void TfListAsk::AddClick() {
    if (!fModel) return;
    const QString name =
        FormDialogs(fDocument)
            .TextAnswer(TVLRMsg::GetDialogsValue(QStringLiteral("NameQuest")),
                        TVLRMsg::GetPropValue(QStringLiteral("Name")) + QLatin1Char(':'), QString())
            .value_or(QString());
    switch (fModel->Add(name)) {
    case anSameName:
        FormDialogs(fDocument).ErrorMessage(TVLRMsg::GetErrorValue(QStringLiteral("SameName")));
        return;
    case anAdded:
        ShowModel();
        memQuest->setFocus();
        return;
    case anNone: return;
    }
}

void TfListAsk::DeleteClick() {
    if (!fModel || fModel->Index() < 0) return;
    if (DialogServices().Message(TMsgKind::Confirmation,
                                 TVLRMsg::GetActionsValue(QStringLiteral("DeleteQuest")),
                                 mbYes | mbCancel, this) != mbYes)
        return;
    if (fModel->Delete()) ShowModel();
}

void TfListAsk::Restore() {
    if (fModel) fModel->Restore();
}

bool TfListAsk::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Insert) {
        AddClick();
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void ShowListAsk(TVLRBaseLabel& aDocument, QWidget* aParent) {
    TfListAsk form(aParent);
    fListAsk = &form;
    try {
        form.Ini(aDocument);
        if (DialogServices().Exec(form, &aDocument) != QDialog::Accepted) form.Restore();
    } catch (...) {
        fListAsk = nullptr;
        throw;
    }
    fListAsk = nullptr;
}

} // namespace kvt
