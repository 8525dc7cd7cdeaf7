#include "fmx/module/Startup.h"

#include "draw/canvas/DrawStartup.h"
#include "fmx/dialogs/QuickDialogs.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/editor/EditorFMX.h"
#include "fmx/preview/PreviewFormFMX.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <mutex>

namespace kvt {

namespace {

// The upper layers' dialogs: every document's dialogs, the preview they open, and the editor's
// platform calls.
void WireDialogs() {
    TVelloraFMX::SetQuickDialogsFactory([](TVelloraFMX& aDoc, QQmlEngine& aEngine) {
        return std::unique_ptr<IVLRDocumentDialogs>(
            std::make_unique<TVLRQuickDialogs>(aDoc, aEngine));
    });
    TVLRQuickDialogs::SetPreviewHook([](TVLRShared& aDoc, QQmlEngine&) {
        if (auto* doc = qobject_cast<TVelloraFMX*>(&aDoc)) ShowPreviewWindowFMX(*doc);
    });
}

} // namespace

void KVTFmxStartup() {
    static std::once_flag once;
    std::call_once(once, [] {
        KVTDrawStartup();
        WireDialogs();
    });
}

} // namespace kvt

namespace {

// A QML engine that imports the module loads this library: the start-up then runs as soon as
// the application object exists.
void StartWithTheApplication() {
    kvt::KVTFmxStartup();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWithTheApplication)
