#include "vcl/dialogs/JsonData.h"

#include "core/foundation/Msg.h"
#include "draw/dialogs/JsonDataModel.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/FormDialogs.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace kvt {

TfJsonData::TfJsonData(QWidget* aParent) : QDialog(aParent) {
    setWindowTitle(QStringLiteral("JSON Data"));
    MemJson = new QPlainTextEdit(this);
    MemJson->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemJson->setLineWrapMode(QPlainTextEdit::NoWrap);
    butOK = new QPushButton(this);
    butCancel = new QPushButton(this);
    butFormat = new QPushButton(this);
    butLoad = new QPushButton(this);
    butOK->setDefault(true);
    connect(butOK, &QPushButton::clicked, this, &TfJsonData::OkClick);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(butFormat, &QPushButton::clicked, this, &TfJsonData::FormatClick);
    connect(butLoad, &QPushButton::clicked, this, &TfJsonData::LoadClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(butLoad);
    buttons->addWidget(butFormat);
    buttons->addStretch(1);
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MemJson, 1);
    layout->addLayout(buttons);
    resize(520, 460);
}

void TfJsonData::IniDialog(const QString& aText, TVLRBaseLabel* aDocument) {
    fDocument = aDocument;
    FillLanguage();
    if (TJsonDataModel::IsValid(aText)) SetText(TJsonDataModel::Indented(aText));
}

void TfJsonData::FillLanguage() {
    butOK->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Ok")));
    butCancel->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Cancel")));
    butLoad->setText(QStringLiteral("  ") + TVLRMsg::GetDialogsValue(QStringLiteral("LoadJson")));
    butFormat->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Format")));
}

QString TfJsonData::GetJson() const {
    return TJsonDataModel::Compact(Text());
}

QString TfJsonData::Text() const {
    QString text = MemJson->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TfJsonData::SetText(const QString& aText) {
    QString text = aText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MemJson->setPlainText(text);
}

void TfJsonData::OkClick() {
    switch (TJsonDataModel::Ok(Text())) {
    case TJsonDataModel::okAccept: accept(); break;
    case TJsonDataModel::okCancel: reject(); break;
    case TJsonDataModel::okInvalid:
        FormDialogs(fDocument).MessageBox(TJsonDataModel::InvalidMessage(Text()));
        break;
    }
}

void TfJsonData::FormatClick() {
    const QString text = Text();
    if (TJsonDataModel::IsValid(text))
        SetText(TJsonDataModel::Indented(text));
    else
        FormDialogs(fDocument).MessageBox(TJsonDataModel::InvalidMessage(text));
}

void TfJsonData::LoadClick() {
    const auto name = DialogServices().OpenFile(
        QString(), QString(), QtFileFilter(TVLRMsg::GetDialogsValue(QStringLiteral("FilterJson"))),
        this);
    if (!name) return;
    QFile file(*name);
    if (!file.open(QIODevice::ReadOnly)) {
        FormDialogs(fDocument).ErrorMessage(file.errorString());
        return;
    }
    // Loaded as it stands: OK and Format check it.
    QStringDecoder utf8(QStringDecoder::Utf8); // a byte-order mark is skipped
    SetText(utf8(file.readAll()));
}

} // namespace kvt
