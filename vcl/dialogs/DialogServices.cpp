#include "vcl/dialogs/DialogServices.h"

#include "core/document/face/Document.h"
#include "draw/document/PrintQueue.h"
#include "draw/document/Shared.h"
#include "draw/dialogs/FontList.h"
#include "vcl/controls/Beep.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>

namespace kvt {

namespace {

IDialogServices*& Installed() {
    static IDialogServices* services = nullptr;
    return services;
}

} // namespace

std::optional<QString> TDialogServices::OpenPicture(const QString& aFolder, const QString& aFilter,
                                                    QWidget* aParent) {
    return OpenFile(QString(), aFolder, aFilter, aParent);
}

std::optional<QString> TDialogServices::OpenFile(const QString& aCaption, const QString& aFolder,
                                                 const QString& aFilter, QWidget* aParent) {
    const QString name = QFileDialog::getOpenFileName(aParent, aCaption, aFolder, aFilter);
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> TDialogServices::SaveFile(const QString& aCaption, const QString& aFolder,
                                                 const QString& aFilter, const QString& aSuffix,
                                                 QWidget* aParent) {
    QFileDialog dialog(aParent, aCaption, aFolder, aFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(aSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString>
ChoosePrinterFrom(const TVLRPrinterOffer& aOffer, const QString& aCurrent, QWidget* aParent,
                  const std::function<std::optional<QString>(const QStringList&)>& aChoose) {
    if (aOffer.Printers.isEmpty()) {
        // A print system that gives no answer is said as such, never as a machine without
        // printers.
        DialogServices().Message(TMsgKind::Error, NoPrinterText(aOffer, aCurrent), mbOK, aParent);
        return std::nullopt;
    }
    return aChoose(aOffer.Printers);
}

std::optional<QString> TDialogServices::ChoosePrinter(const QString& aCurrent, QWidget* aParent) {
    return ChoosePrinterFrom(TVLRPrintQueue::System().Offer(), aCurrent, aParent,
                             [&](const QStringList& aPrinters) -> std::optional<QString> {
                                 bool ok = false;
                                 const QString name = QInputDialog::getItem(
                                     aParent, QString(), QString(), aPrinters,
                                     std::max<qsizetype>(0, aPrinters.indexOf(aCurrent)), false,
                                     &ok);
                                 if (!ok) return std::nullopt;
                                 return name;
                             });
}

bool TDialogServices::ChoosePrint(TVLRPrintOptions& aChoice, int32_t aPages, int32_t aCurrentPage,
                                  QWidget* aParent) {
    const TVLRPrinterOffer offer = TVLRPrintQueue::System().Offer();
    const std::optional<QString> printer =
        ChoosePrinterFrom(offer, aChoice.PrinterName, aParent,
                          [&](const QStringList& aPrinters) -> std::optional<QString> {
                              TfPrintSetup dialog(aParent);
                              dialog.Ini(aPrinters, aChoice, aPages, aCurrentPage, offer.Default);
                              if (dialog.exec() != QDialog::Accepted) return std::nullopt;
                              aChoice = dialog.Choice();
                              return aChoice.PrinterName;
                          });
    return printer.has_value();
}

QString TDialogServices::InputBox(const QString& aCaption, const QString& aPrompt,
                                  const QString& aDefault, QWidget* aParent) {
    return InputQuery(aCaption, aPrompt, aDefault, aParent).value_or(aDefault);
}

std::optional<QString> TDialogServices::InputQuery(const QString& aCaption, const QString& aPrompt,
                                                   const QString& aDefault, QWidget* aParent) {
    QInputDialog dialog(aParent);
    dialog.setWindowTitle(aCaption);
    dialog.setLabelText(aPrompt);
    dialog.setTextValue(aDefault);
    FitCaption(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

void FitCaption(QDialog& aDialog) {
    QString title = aDialog.windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && title != program) title += QStringLiteral(" \u2014 ") + program;
    // The title bar holds the caption in a larger font beside its buttons.
    const QFontMetrics metrics(QApplication::font(&aDialog));
    const int width = metrics.horizontalAdvance(title) * 5 / 4 + 3 * 32 + 48;
    // A dialog that lays itself out when asked its size (QInputDialog) holds its size to its
    // layout's: the width goes into the layout.
    (void)aDialog.sizeHint();
    if (QLayout* layout = aDialog.layout())
        layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    else
        aDialog.setMinimumWidth(std::max(aDialog.minimumWidth(), width));
}

void CaptionMessageBox(QMessageBox& aBox) {
    const QString title = QGuiApplication::applicationDisplayName();
    aBox.setWindowTitle(title);
    // The title bar holds the caption in a larger font beside its buttons.
    const QFontMetrics metrics(QApplication::font(&aBox));
    const int width = metrics.horizontalAdvance(title) * 5 / 4 + 3 * 32 + 48;
    if (auto* grid = qobject_cast<QGridLayout*>(aBox.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void TDialogServices::MessageBox(const QString& aText, QWidget* aParent) {
    QMessageBox box(QMessageBox::Information, QString(), aText, QMessageBox::Ok, aParent);
    CaptionMessageBox(box);
    box.exec();
}

TMsgButton TDialogServices::Message(TMsgKind aKind, const QString& aText, unsigned aButtons,
                                    QWidget* aParent) {
    static constexpr std::pair<TMsgButton, QMessageBox::StandardButton> kButtons[] = {
        {mbOK, QMessageBox::Ok},
        {mbCancel, QMessageBox::Cancel},
        {mbYes, QMessageBox::Yes},
        {mbNo, QMessageBox::No}};
    QMessageBox::StandardButtons buttons;
    for (const auto& [ours, qt] : kButtons)
        if (aButtons & ours) buttons |= qt;
    if (buttons == QMessageBox::NoButton) buttons = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (aKind) {
    case TMsgKind::Information: icon = QMessageBox::Information; break;
    case TMsgKind::Warning: icon = QMessageBox::Warning; break;
    case TMsgKind::Error: icon = QMessageBox::Critical; break;
    case TMsgKind::Confirmation: icon = QMessageBox::Question; break;
    }
    QMessageBox box(icon, QString(), aText, buttons, aParent);
    CaptionMessageBox(box);
    const int pressed = box.exec();
    for (const auto& [ours, qt] : kButtons)
        if (pressed == qt) return ours;
    return mbCancel;
}

QStringList TDialogServices::FontFamilies(const TVLRBaseLabel* aDocument) {
    return DocumentFontList(aDocument, nullptr);
}

void TDialogServices::Beep() {
    KVTBeep();
}

int TDialogServices::Exec(QDialog& aDialog, TVLRBaseLabel* aDocument) {
    const TModalEditGuard hold(aDocument);
    return aDialog.exec();
}

QString QtFileFilter(const QString& aFilter) {
    const QStringList parts = aFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts.at(i) + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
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
