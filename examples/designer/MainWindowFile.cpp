// The designer window's file roads: saving (never over a change made on disk meanwhile without
// asking), the recent files, the messages of a failed road, the printer a print opens on and
// the questions before the document or the window goes.

#include "core/document/commands/SheetCmd.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Exception.h"
#include "draw/document/Jobs.h"
#include "draw/document/PrintQueue.h"
#include "examples/designer/MainWindow.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/document/VelloraVCL.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

namespace kvt {

namespace {

constexpr int kRecentFiles = 8;

} // namespace

void TMainWindow::Save() {
    if (fFileName.isEmpty())
        SaveAs();
    else
        SaveFile(fFileName);
}

void TMainWindow::SaveAs() {
    SaveUnderName();
}

bool TMainWindow::SaveUnderName() {
    const auto file = DialogServices().SaveFile(tr("Save as"), LastFolder(),
                                                QStringLiteral("Document (*.eti);;JSON (*.json)"),
                                                QStringLiteral("eti"), this);
    return file && SaveFile(*file);
}

bool TMainWindow::SaveFile(const QString& aFileName) {
    // What another window or program wrote to the file since this window read or saved it is
    // replaced only when the user says so.
    if (fFile.SaveReplacesChange(aFileName)) {
        switch (DialogServices().Message(TMsgKind::Confirmation, SaveOverChangeText(aFileName),
                                         mbYes | mbNo | mbCancel, this)) {
        case mbYes: break;
        case mbNo: return SaveUnderName();
        default: return false;
        }
    }
    if (!MaySaveTypedRecords()) return false;
    try {
        fDoc->SaveDocument(aFileName);
    } catch (const Exception& e) {
        Failed(tr("Cannot save"), aFileName, e.Message());
        return false;
    }
    fFileName = aFileName;
    fFile.Take(aFileName);
    Remember(aFileName);
    UpdateTitle();
    return true;
}

bool TMainWindow::MaySaveTypedRecords() {
    TVLRData& data = *fDoc->Data();
    // The document keeps typed records only when it is set to ("Save Json" on the label
    // sheet's data page); a user who chose to drop them is not asked again for the same text.
    if (data.Json().isEmpty() || data.SaveJson() || data.Json() == fDroppedRecords) return true;
    switch (DialogServices().Message(
        TMsgKind::Confirmation,
        tr("The records typed in Data source are not kept in the file: \"%1\" is off on the "
           "label sheet's data page. Keep them in the file?")
            .arg(TVLRMsg::GetPropValue(QStringLiteral("SaveJson"))),
        mbYes | mbNo | mbCancel, this)) {
    case mbYes: {
        auto before = std::make_unique<TVLRSheetSnapshot>(*fDoc);
        data.SetSaveJson(true);
        TVLRSheetCmd::AddCommand(*fDoc, std::move(before));
        return true;
    }
    case mbNo: fDroppedRecords = data.Json(); return true;
    default: return false;
    }
}

void TMainWindow::FillRecent() {
    fRecent->clear();
    const QStringList files = QSettings().value(QStringLiteral("recentFiles")).toStringList();
    for (const QString& f : files) {
        QAction* a = fRecent->addAction(QDir::toNativeSeparators(f));
        connect(a, &QAction::triggered, this, [this, f] {
            // A file that is gone leaves the list once the user was told.
            if (MaySwitchDocument() && !OpenFile(f) && !QFileInfo::exists(f)) Forget(f);
        });
    }
    fRecent->setEnabled(true);
    if (files.isEmpty()) fRecent->addAction(tr("(none)"))->setEnabled(false);
}

void TMainWindow::Failed(const QString& aWhat, const QString& aFile, const QString& aReason) {
    // A reason that names the file already ("Cannot write F: ...") gives only what follows.
    QString reason = aReason;
    for (const QString& name : {aFile, QDir::toNativeSeparators(aFile)}) {
        const qsizetype at = aFile.isEmpty() ? -1 : reason.indexOf(name + QStringLiteral(": "));
        if (at >= 0) reason = reason.mid(at + name.size() + 2);
    }
    const QString text =
        aFile.isEmpty()
            ? aWhat + QStringLiteral(": ") + reason
            : QStringLiteral("%1 %2: %3").arg(aWhat, QDir::toNativeSeparators(aFile), reason);
    DialogServices().Message(TMsgKind::Error, text, mbOK, this);
}

void TMainWindow::Remember(const QString& aFileName) {
    const QString path = QFileInfo(aFileName).absoluteFilePath();
    QSettings settings;
    QStringList files = settings.value(QStringLiteral("recentFiles")).toStringList();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFiles)
        files.removeLast();
    settings.setValue(QStringLiteral("recentFiles"), files);
    settings.setValue(QStringLiteral("lastFolder"), QFileInfo(path).absolutePath());
}

void TMainWindow::Forget(const QString& aFileName) {
    QSettings settings;
    QStringList files = settings.value(QStringLiteral("recentFiles")).toStringList();
    files.removeAll(aFileName);
    settings.setValue(QStringLiteral("recentFiles"), files);
}

QString TMainWindow::LastFolder() const {
    return QSettings().value(QStringLiteral("lastFolder"), QDir::homePath()).toString();
}

bool TMainWindow::MaySwitchDocument() {
    if (!fDoc->ChangedSinceSave()) return true;
    const QString name = fFileName.isEmpty() ? tr("the new document") : ShortFileName(fFileName);
    switch (DialogServices().Message(TMsgKind::Confirmation,
                                     tr("Save the changes to %1?").arg(name),
                                     mbYes | mbNo | mbCancel, this)) {
    case mbYes: Save(); return !fDoc->ChangedSinceSave();
    case mbNo: return true;
    default: return false;
    }
}

bool TMainWindow::JobsRunning() const {
    for (const TPdfRun& r : fPdfRuns)
        if (!r.Job->IsSettled()) return true;
    for (const QPointer<TVLRJob>& j : fJobs)
        if (j && !j->IsSettled()) return true;
    const TVLRJob* last = fDoc->LastJob();
    return last && !last->IsSettled();
}

void TMainWindow::closeEvent(QCloseEvent* aEvent) {
    if (!MaySwitchDocument()) {
        aEvent->ignore();
        return;
    }
    // A print or an export still writing stops when the window goes: asked first. The
    // question follows the jobs: once none runs it closes itself, and the window goes.
    if (JobsRunning()) {
        const QString question = tr("A print or an export is still running. Stop it and quit?");
        QTimer follow;
        connect(&follow, &QTimer::timeout, this, [this, question] {
            if (JobsRunning()) return;
            for (QMessageBox* box : findChildren<QMessageBox*>())
                if (box->text() == question) box->done(QMessageBox::Yes);
        });
        follow.start(100);
        const TMsgButton answer =
            DialogServices().Message(TMsgKind::Confirmation, question, mbYes | mbCancel, this);
        follow.stop();
        if (answer != mbYes) {
            aEvent->ignore();
            return;
        }
    }
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("window/state"), saveState());
    aEvent->accept();
}

bool TMainWindow::ChoosePrinter(TVLRPrintOptions& aChoice) {
    const QString stored = fDoc->PrintInfo()->PrinterName();
    const TVLRPrinterOffer offer = TVLRPrintQueue::System().Offer();
    if (const QString unreachable = UnreachableText(offer, stored); !unreachable.isEmpty()) {
        DialogServices().Message(TMsgKind::Error, unreachable, mbOK, this);
        return false;
    }
    // The document's printer gone: said, and the system's default offered in its place.
    if (const QString missing = MissingPrinterText(offer, stored); !missing.isEmpty())
        DialogServices().Message(TMsgKind::Warning, missing, mbOK, this);
    const int32_t row = PreselectedPrinter(offer, stored);
    aChoice.PrinterName = row >= 0 ? offer.Printers.at(row) : QString();
    return true;
}

void TMainWindow::changeEvent(QEvent* aEvent) {
    QMainWindow::changeEvent(aEvent);
    // A change of the file on disk while the window was not in use is told when it is next.
    if (aEvent->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (const QString change = fFile.TakeNewChange(); !change.isEmpty())
        statusBar()->showMessage(change);
}

} // namespace kvt
