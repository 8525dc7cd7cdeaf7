#pragma once

// The Widgets platform's own dialogs beneath the document's dialogs (TVLRDocumentDialogsVCL)
// and the forms: files, printer, input box, message boxes and questions, the font list, and the
// modal run of a prepared form (through which the document's dialogs run their forms). One
// process-wide instance, replaceable, so tests answer in place of a user. Whatever opens a modal
// window for a document holds the document's modal-edit guard while the window is open, so that no
// tool call edits the document under the dialog.

#include "draw/document/PrintQueue.h"
#include "vcl/dialogs/PrintSetup.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class QDialog;
class QMessageBox;
class QWidget;

namespace kvt {

class TVLRBaseLabel;

enum class TMsgKind { Information, Warning, Error, Confirmation };

// Message-box buttons, also the answer (the button pressed; mbCancel when closed).
enum TMsgButton : unsigned { mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8 };

class IDialogServices {
public:
    virtual ~IDialogServices() = default;

    // The chosen picture file with its path (filter in Qt's form), or nothing when cancelled.
    virtual std::optional<QString> OpenPicture(const QString& aFolder, const QString& aFilter,
                                               QWidget* aParent) = 0;
    // A file to read or to write (filter in Qt's form, e.g. "PDF (*.pdf)"), or nothing.
    virtual std::optional<QString> OpenFile(const QString& aCaption, const QString& aFolder,
                                            const QString& aFilter, QWidget* aParent) = 0;
    // aSuffix (without the dot) is appended when the name typed has none.
    virtual std::optional<QString> SaveFile(const QString& aCaption, const QString& aFolder,
                                            const QString& aFilter, const QString& aSuffix,
                                            QWidget* aParent) = 0;
    // The printer chosen by name, or nothing when cancelled (or when there is no printer,
    // which the platform's services say).
    virtual std::optional<QString> ChoosePrinter(const QString& aCurrent, QWidget* aParent) = 0;
    // The print dialog for a run of aPages pages (aCurrentPage > 0: the page shown is offered
    // too), opening on aChoice; false when cancelled (or when there is no printer, which the
    // platform's services say). Services without a dialog of their own ask for the printer.
    virtual bool ChoosePrint(TVLRPrintOptions& aChoice, int32_t aPages, int32_t aCurrentPage,
                             QWidget* aParent) {
        (void)aPages;
        (void)aCurrentPage;
        const std::optional<QString> printer = ChoosePrinter(aChoice.PrinterName, aParent);
        if (!printer) return false;
        aChoice.PrinterName = *printer;
        return true;
    }
    // The text entered; the default when cancelled.
    virtual QString InputBox(const QString& aCaption, const QString& aPrompt,
                             const QString& aDefault, QWidget* aParent) = 0;
    // The text entered, or nothing when cancelled: for questions asked one after another,
    // where Cancel ends the row.
    virtual std::optional<QString> InputQuery(const QString& aCaption, const QString& aPrompt,
                                              const QString& aDefault, QWidget* aParent) = 0;
    virtual void MessageBox(const QString& aText, QWidget* aParent) = 0;
    // A message of its kind with the buttons of aButtons (TMsgButton values or-ed); the
    // button pressed.
    virtual TMsgButton Message(TMsgKind aKind, const QString& aText, unsigned aButtons,
                               QWidget* aParent) = 0;
    // The font families a font list offers for the document (its event's, else the system's).
    virtual QStringList FontFamilies(const TVLRBaseLabel* aDocument) = 0;
    virtual void Beep() = 0;
    // Runs a prepared form modally, holding aDocument's modal-edit guard (none: no guard);
    // the form's result.
    virtual int Exec(QDialog& aDialog, TVLRBaseLabel* aDocument) = 0;
};

// The platform's dialogs.
class TDialogServices : public IDialogServices {
public:
    std::optional<QString> OpenPicture(const QString& aFolder, const QString& aFilter,
                                       QWidget* aParent) override;
    std::optional<QString> OpenFile(const QString& aCaption, const QString& aFolder,
                                    const QString& aFilter, QWidget* aParent) override;
    std::optional<QString> SaveFile(const QString& aCaption, const QString& aFolder,
                                    const QString& aFilter, const QString& aSuffix,
                                    QWidget* aParent) override;
    std::optional<QString> ChoosePrinter(const QString& aCurrent, QWidget* aParent) override;
    // TfPrintSetup over the print system's printers.
    bool ChoosePrint(TVLRPrintOptions& aChoice, int32_t aPages, int32_t aCurrentPage,
                     QWidget* aParent) override;
    QString InputBox(const QString& aCaption, const QString& aPrompt, const QString& aDefault,
                     QWidget* aParent) override;
    std::optional<QString> InputQuery(const QString& aCaption, const QString& aPrompt,
                                      const QString& aDefault, QWidget* aParent) override;
    void MessageBox(const QString& aText, QWidget* aParent) override;
    TMsgButton Message(TMsgKind aKind, const QString& aText, unsigned aButtons,
                       QWidget* aParent) override;
    QStringList FontFamilies(const TVLRBaseLabel* aDocument) override;
    void Beep() override;
    int Exec(QDialog& aDialog, TVLRBaseLabel* aDocument) override;
};

// A filter of the system's form ("JSON file|*.json|All|*.*", patterns separated by ";") in
// Qt's form ("JSON file (*.json);;All (*.*)").
QString QtFileFilter(const QString& aFilter);

// The installed services (the platform's unless replaced).
IDialogServices& DialogServices();
// The printer chosen from the printers aOffer holds through aChoose; without printers, says why
// through the installed services' message (NoPrinterText, naming aCurrent) and answers nothing.
std::optional<QString>
ChoosePrinterFrom(const TVLRPrinterOffer& aOffer, const QString& aCurrent, QWidget* aParent,
                  const std::function<std::optional<QString>(const QStringList&)>& aChoose);

// Makes aBox a message box of this program: captioned with the program's name, and at least
// as wide as the title bar needs to show that caption whole.
void CaptionMessageBox(QMessageBox& aBox);
// At least as wide as the title bar needs to show aDialog's caption whole, with the program's
// name the window system adds after it ("MCP server — Vellora Designer").
void FitCaption(QDialog& aDialog);

// Installs aServices (nullptr: the platform's again); answers the one replaced.
IDialogServices* SetDialogServices(IDialogServices* aServices);

// Installs services for one scope.
class TDialogServicesScope {
public:
    explicit TDialogServicesScope(IDialogServices& aServices)
        : fSaved(SetDialogServices(&aServices)) {}
    ~TDialogServicesScope() { SetDialogServices(fSaved); }
    TDialogServicesScope(const TDialogServicesScope&) = delete;
    TDialogServicesScope& operator=(const TDialogServicesScope&) = delete;

private:
    IDialogServices* fSaved;
};

} // namespace kvt
