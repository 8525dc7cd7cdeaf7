#include "fmx/module/Startup.h"

#include "draw/canvas/DrawStartup.h"
#include "draw/editing/FontList.h"
#include "fmx/dialogs/QuickDialogs.h"
#include "fmx/dialogs/SelSymbolQuick.h"
#include "fmx/dialogs/SettingsQuick.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/editor/EditorFMX.h"
#include "fmx/preview/PreviewFormFMX.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <mutex>

namespace kvt {

namespace {

// The upper layers' dialogs, each reached through the hook of the layer that asks for it.
void WireDialogs() {
    TVelloraFMX::SetQuickDialogsFactory([](TVelloraFMX& aDoc, QQmlEngine& aEngine) {
        return std::unique_ptr<IVLRDocumentDialogs>(
            std::make_unique<TVLRQuickDialogs>(aDoc, aEngine));
    });
    TVLRQuickDialogs::SetPreviewHook([](TVLRShared& aDoc, QQmlEngine&) {
        if (auto* doc = qobject_cast<TVelloraFMX*>(&aDoc)) ShowPreviewWindowFMX(*doc);
    });

    TEditorFMXHooks& editor = EditorFMXHooks();
    editor.PickSymbol =
        [](TVLRShared& aDoc,
           QString& aCategory) -> std::optional<std::unique_ptr<TVLRBaseLibSymbol>> {
        auto* doc = qobject_cast<TVelloraFMX*>(&aDoc);
        if (doc == nullptr) return std::nullopt;
        // The picker's OK needs a chosen symbol: no symbol is a cancel.
        std::unique_ptr<TVLRBaseLibSymbol> symbol = SelectSymbolFMX(*doc, aCategory);
        if (!symbol) return std::nullopt;
        return symbol;
    };
    editor.PickColor = [](QQuickItem& aFrom, const QColor& aInitial,
                          std::function<void(std::optional<QColor>)> aDone) {
        QQmlEngine* engine = QuickEngineNear(aFrom);
        const std::optional<TAlphaColor> chosen =
            engine != nullptr ? QuickPickColor(*engine, TAlphaColor(aInitial.rgba()))
                              : std::nullopt;
        aDone(chosen ? std::optional<QColor>(QColor::fromRgba(*chosen)) : std::nullopt);
    };
    editor.FontFamilies = [](const TVLRShared* aDoc) { return DocumentFontList(aDoc, nullptr); };
    editor.EditSettings = QuickEditSettings;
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
