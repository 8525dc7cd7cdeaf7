#include "vcl/module/Startup.h"

#include "draw/canvas/DrawStartup.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/DocumentDialogsVCL.h"
#include "vcl/dialogs/Settings.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/editor/Editor.h"
#include "vcl/preview/PreviewForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <mutex>

namespace kvt {

void KVTVclStartup() {
    static std::once_flag once;
    std::call_once(once, [] {
        KVTDrawStartup();
        // The document's dialogs, and the preview window they open, live above the document.
        TVelloraVCL::SetDialogsFactory([](TVelloraVCL& aDoc) {
            return std::unique_ptr<IVLRDocumentDialogs>(std::make_unique<TVLRDocumentDialogsVCL>(
                &aDoc, [](TVLRShared& aDocument) { ShowPreview(aDocument); }));
        });
    });
}

void InstallSettingsDialog(TVLRBaseEditor& aEditor) {
    aEditor.SettingsDialog = [&aEditor](TEditorSettingsModel& aModel) {
        TfSettings form(&aEditor);
        form.Ini(aModel, aEditor.Vellora());
        if (DialogServices().Exec(form, aEditor.Vellora()) != QDialog::Accepted) return false;
        aModel = form.Model();
        return true;
    };
}

} // namespace kvt

namespace {

// A program that makes its QApplication after loading this library gets the wiring without a
// call of its own, as forms laid out in Designer expect.
void StartWithTheApplication() {
    kvt::KVTVclStartup();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWithTheApplication)
