#include "fmx/module/Startup.h"

#include "draw/canvas/DrawStartup.h"
#include "fmx/dialogs/QuickDialogs.h"
#include "fmx/document/VelloraFMX.h"

#include <QCoreApplication>
#include <mutex>

namespace kvt {

void KVTFmxStartup() {
    static std::once_flag once;
    std::call_once(once, [] {
        KVTDrawStartup();
        TVelloraFMX::SetQuickDialogsFactory([](TVelloraFMX& aDoc, QQmlEngine& aEngine) {
            return std::unique_ptr<IVLRDocumentDialogs>(
                std::make_unique<TVLRQuickDialogs>(aDoc, aEngine));
        });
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
