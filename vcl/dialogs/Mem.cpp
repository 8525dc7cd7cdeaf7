#include "vcl/dialogs/Mem.h"

#include "core/foundation/Msg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvt {

TfMem::TfMem(QWidget* aParent) : QDialog(aParent) {
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    MemText = new QPlainTextEdit(this);
    MemText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemText->setTabChangesFocus(false);
    butOK = new QPushButton(this);
    butCancel = new QPushButton(this);
    // Neither is the default or cancel button: Enter makes a new line in the memo.
    for (QPushButton* b : {butOK, butCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MemText, 1);
    layout->addLayout(buttons);
    resize(666, 437);
}

void TfMem::Ini(const QString& aText, bool IsRichText) {
    if (!IsRichText) {
        // The compact size is the outer size; the frame is known once the window exists.
        const QSize frame = frameGeometry().size() - geometry().size();
        resize(440 - frame.width(), 340 - frame.height());
    }
    FillLanguage();
    fText.Ini(aText);
    MemText->setPlainText(fText.Plain());
}

void TfMem::FillLanguage() {
    setWindowTitle(TVLRMsg::GetPropValue(QStringLiteral("Text")));
    butOK->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Ok")));
    butCancel->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Cancel")));
}

QString TfMem::Text() const {
    TMemModel text = fText;
    text.SetPlain(MemText->toPlainText());
    return text.Text();
}

void TfMem::showEvent(QShowEvent* aEvent) {
    QDialog::showEvent(aEvent);
    MemText->setFocus(Qt::OtherFocusReason);
}

void TfMem::keyPressEvent(QKeyEvent* aEvent) {
    // Escape does not close the window.
    if (aEvent->key() == Qt::Key_Escape) {
        aEvent->accept();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

} // namespace kvt
