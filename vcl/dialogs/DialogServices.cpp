#include "vcl/dialogs/DialogServices.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace kvt {

namespace {

IDialogServices*& Installed() {
    static IDialogServices* services = nullptr;
    return services;
}

} // namespace

std::optional<QColor> TDialogServices::PickColor(const QColor& aInitial, QWidget* aParent) {
    const QColor c = QColorDialog::getColor(aInitial, aParent);
    if (!c.isValid()) return std::nullopt;
    return c;
}

std::optional<QString> TDialogServices::OpenPicture(const QString& aFolder, QWidget* aParent) {
    const QString name = QFileDialog::getOpenFileName(
        aParent, QString(), aFolder,
        QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.svg *.tif *.tiff);;All (*)"));
    if (name.isEmpty()) return std::nullopt;
    return name;
}

QString TDialogServices::InputBox(const QString& aCaption, const QString& aPrompt,
                                  const QString& aDefault, QWidget* aParent) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(aParent, aCaption, aPrompt, QLineEdit::Normal, aDefault, &ok);
    return ok ? text : aDefault;
}

void TDialogServices::MessageBox(const QString& aText, QWidget* aParent) {
    QMessageBox::information(aParent, QString(), aText);
}

int TDialogServices::ExecModal(QDialog& aDialog) {
    return aDialog.exec();
}

bool TDialogServices::SelectMap(TVLRBaseLabel&, QWidget*) {
    return false;
}

IDialogServices& DialogServices() {
    static TDialogServices platform;
    IDialogServices* s = Installed();
    return s ? *s : platform;
}

IDialogServices* SetDialogServices(IDialogServices* aServices) {
    return std::exchange(Installed(), aServices);
}

} // namespace kvt
