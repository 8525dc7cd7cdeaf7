#include "vcl/module/Startup.h"

#include "draw/canvas/DrawStartup.h"
#include "vcl/dialogs/DocumentDialogsVCL.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/preview/PreviewForm.h"

#include <QCoreApplication>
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

} // namespace kvt

namespace {

// A program that makes its QApplication after loading this library gets the wiring without a
// call of its own, as forms laid out in Designer expect.
void StartWithTheApplication() {
    kvt::KVTVclStartup();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWithTheApplication)
