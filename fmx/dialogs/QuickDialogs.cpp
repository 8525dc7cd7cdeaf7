#include "fmx/dialogs/QuickDialogs.h"

#include "core/document/items/Layer.h"
#include "core/document/items/LibSymbol.h"
#include "core/document/merge/Data.h"
#include "draw/dialogs/FontList.h"
#include "draw/document/Shared.h"
#include "draw/editor/RichToolbar.h"
#include "fmx/dialogs/AnswersQuick.h"
#include "fmx/dialogs/BackMarginsQuick.h"
#include "fmx/dialogs/DimStlsQuick.h"
#include "fmx/dialogs/DrawingQuick.h"
#include "fmx/dialogs/EdPolyQuick.h"
#include "fmx/dialogs/EdTableQuick.h"
#include "fmx/dialogs/JsonDataQuick.h"
#include "fmx/dialogs/LabellingQuick.h"
#include "fmx/dialogs/LayersQuick.h"
#include "fmx/dialogs/MemQuick.h"
#include "fmx/dialogs/QuickDialogHost.h"
#include "fmx/dialogs/SelColorQuick.h"
#include "fmx/dialogs/SelMapQuick.h"
#include "fmx/dialogs/SelSymbolQuick.h"
#include "fmx/dialogs/SettingsQuick.h"
#include "fmx/dialogs/ToolbarPickerQuick.h"
#include "fmx/document/VelloraFMX.h"

#include <QGuiApplication>
#include <QQuickWindow>

namespace kvt {

namespace {

std::function<void(TVLRShared&, QQmlEngine&)>& PreviewHook() {
    static std::function<void(TVLRShared&, QQmlEngine&)> hook;
    return hook;
}

// The item that has the keyboard focus in the focused window: the editor's surface, which a
// press on its toolbar focused.
QQuickItem* FocusedItem() {
    auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
    return window != nullptr ? window->activeFocusItem() : nullptr;
}

} // namespace

TVLRQuickDialogs::TVLRQuickDialogs(TVLRBaseLabel& aDocument, QQmlEngine& aEngine)
    : fDocument(aDocument), fEngine(&aEngine) {}

void TVLRQuickDialogs::SetPreviewHook(std::function<void(TVLRShared&, QQmlEngine&)> aHook) {
    PreviewHook() = std::move(aHook);
}

QQmlEngine& TVLRQuickDialogs::Engine() const {
    if (!fEngine) throw EQuickDialogError(QStringLiteral("The document's QML engine is gone"));
    return *fEngine;
}

std::optional<TVLRLabellingValues> TVLRQuickDialogs::Labelling(TVLRShared& aDocument) {
    TLabellingQuick model(aDocument, this);
    TQuickDialogHost host(Engine(), QStringLiteral("LabellingDialog"), &model);
    if (!host.Exec(&aDocument)) return std::nullopt;
    // The file chosen on the data page is kept with the rest.
    if (model.csvFile() != aDocument.Data()->CsvFileName()) {
        try {
            aDocument.Data()->SetCsvFileName(model.csvFile());
        } catch (const Exception& e) {
            ErrorMessage(e.Message());
        }
    }
    return model.Values();
}

std::optional<TVLRDrawingValues> TVLRQuickDialogs::Drawing(TVLRShared& aDocument) {
    TDrawingQuick model(aDocument);
    TQuickDialogHost host(Engine(), QStringLiteral("DrawingDialog"), &model);
    if (!host.Exec(&aDocument)) return std::nullopt;
    return model.Values();
}

bool TVLRQuickDialogs::Layers(TVLRShared& aDocument) {
    QQmlEngine& engine = Engine();
    TLayersQuick model(aDocument, *this, DialogFontList(&aDocument, &fDocument));
    TQuickDialogHost host(engine, QStringLiteral("LayersDialog"), &model);
    // Every change is made while the window is open: there is nothing to take back on close.
    host.Exec(&aDocument);
    return true;
}

bool TVLRQuickDialogs::DimStyles(TVLRShared& aDocument) {
    QuickEditDimStyles(Engine(), aDocument, *this, DialogFontList(&aDocument, &fDocument));
    return true;
}

void TVLRQuickDialogs::Preview(TVLRShared& aDocument) {
    if (PreviewHook()) PreviewHook()(aDocument, Engine());
}

std::optional<QString> TVLRQuickDialogs::JsonText(const QString& aText) {
    TJsonDataQuick model;
    model.IniDialog(aText);
    TQuickDialogHost host(Engine(), QStringLiteral("JsonDataDialog"), &model);
    if (!host.Exec(&fDocument)) return std::nullopt;
    return model.GetJson();
}

void TVLRQuickDialogs::ErrorMessage(const QString& aText) {
    TQuickDialogHost host(Engine(), QStringLiteral("VelloraMessageBox"), nullptr,
                          {{QStringLiteral("text"), aText}});
    host.Exec(&fDocument);
}

bool TVLRQuickDialogs::Map(TVLRShared& aDocument, int32_t aWidth, int32_t aHeight) {
    return QuickSelectMap(Engine(), *this, aDocument, aWidth, aHeight, nullptr);
}

std::optional<bool> TVLRQuickDialogs::BackgroundMap(TVLRShared& aDocument, int32_t aWidth,
                                                    int32_t aHeight) {
    bool assignScale = false;
    if (!QuickSelectMap(Engine(), *this, aDocument, aWidth, aHeight, &assignScale))
        return std::nullopt;
    return assignScale;
}

bool TVLRQuickDialogs::BackgroundMargins(TVLRShared& aDocument, int32_t aLayer) {
    return QuickEditMargins(Engine(), aDocument, aLayer);
}

std::optional<std::unique_ptr<TVLRBaseLibSymbol>>
TVLRQuickDialogs::PickSymbol(TVLRShared& aDocument, QString& aCategory) {
    auto* doc = qobject_cast<TVelloraFMX*>(&aDocument);
    if (doc == nullptr) return std::nullopt;
    const TModalEditGuard hold(doc);
    std::unique_ptr<TVLRBaseLibSymbol> symbol = SelectSymbolFMX(*doc, aCategory);
    if (!symbol) return std::nullopt;
    return symbol;
}

bool TVLRQuickDialogs::EditorSettings(TVLRShared&, TEditorSettingsModel& aModel) {
    return QuickEditSettings(Engine(), aModel, *this);
}

std::optional<QString> TVLRQuickDialogs::PictureFile(const QString& aFolder,
                                                     const QString& aFilter) {
    return QuickPictureFile(Engine(), aFolder, aFilter);
}

std::optional<QString> TVLRQuickDialogs::ListValue(TVLRShared& aDocument, const TKVValList& aList) {
    return QuickListValue(Engine(), aDocument, aList);
}

std::optional<QString> TVLRQuickDialogs::TextAnswer(const QString& aCaption, const QString& aPrompt,
                                                    const QString& aDefault) {
    return QuickInputBox(Engine(), aCaption, aPrompt, aDefault);
}

std::optional<TVLRAnswer> TVLRQuickDialogs::Answer(const TKVAskField& aField) {
    return QuickAnswer(Engine(), aField);
}

void TVLRQuickDialogs::MessageBox(const QString& aText) {
    QuickMessage(Engine(), aText);
}

std::optional<TAlphaColor> TVLRQuickDialogs::PickColor(TAlphaColor aColor) {
    return QuickPickColor(Engine(), aColor);
}

std::optional<QString> TVLRQuickDialogs::ToolbarFont(TVLRShared& aDocument, const QRectF& aButton) {
    QQuickItem* over = FocusedItem();
    if (over == nullptr) return std::nullopt;
    return TToolbarPickerQuick::Font(
        Engine(), *over, aButton,
        TRichToolbarModel::FontChoices(DocumentFontList(&aDocument, nullptr)));
}

std::optional<int32_t> TVLRQuickDialogs::ToolbarSize(const QRectF& aButton) {
    QQuickItem* over = FocusedItem();
    if (over == nullptr) return std::nullopt;
    return TToolbarPickerQuick::Size(Engine(), *over, aButton);
}

std::optional<QString> TVLRQuickDialogs::MemoText(const QString& aText, bool aRich) {
    return QuickEditMemo(Engine(), aText, aRich);
}

bool TVLRQuickDialogs::EditTable(TVLRShared& aDocument) {
    QuickEditTable(Engine(), aDocument, *this, DialogFontList(&aDocument, &aDocument));
    return true;
}

bool TVLRQuickDialogs::EditPolyText(TVLRShared& aDocument) {
    QuickEditPolyText(Engine(), aDocument, *this, DialogFontList(&aDocument, &aDocument));
    return true;
}

IVLRDocumentDialogs* QuickDialogsOf(TVelloraFMX* aDocument, QQuickItem& aFrom,
                                    std::unique_ptr<IVLRDocumentDialogs>& aOwn) {
    if (aDocument == nullptr) return nullptr;
    if (aDocument->Dialogs() != nullptr || qmlEngine(aDocument) != nullptr)
        return aDocument->Dialogs();
    // A document made in code has no engine of its own: its dialogs open in the control's.
    if (QQmlEngine* engine = QuickEngineNear(aFrom))
        aOwn = std::make_unique<TVLRQuickDialogs>(*aDocument, *engine);
    return aOwn.get();
}

QQmlEngine* QuickEngineNear(QQuickItem& aFrom) {
    QObject* document = nullptr;
    for (QQuickItem* item = &aFrom; item != nullptr; item = item->parentItem()) {
        if (QQmlEngine* engine = qmlEngine(item)) return engine;
        if (document == nullptr) document = item->property("vellora").value<QObject*>();
    }
    return document != nullptr ? qmlEngine(document) : nullptr;
}

} // namespace kvt
