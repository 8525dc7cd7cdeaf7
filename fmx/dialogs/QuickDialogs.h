#pragma once

// The Quick front end's answers to the document's dialog calls: each opens its dialog in one
// QML engine (the document's, or the engine of the control that shows a document made in
// code) and waits for it (the document's calls are synchronous). Each dialog opens through the
// free function of its own header (QuickPickColor in SelColorQuick.h, QuickEditMargins in
// BackMarginsQuick.h, QuickEditMemo in MemQuick.h, ...), over an engine.

#include "core/foundation/Colors.h"
#include "draw/document/DocumentDialogs.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <functional>
#include <memory>
#include <optional>

namespace kvt {

class TVLRBaseLabel;
class TVelloraFMX;

class TVLRQuickDialogs : public IVLRDocumentDialogs {
public:
    // aDocument: the document whose modal-edit guard the dialogs hold.
    TVLRQuickDialogs(TVLRBaseLabel& aDocument, QQmlEngine& aEngine);

    std::optional<TVLRLabellingValues> Labelling(TVLRShared& aDocument) override;
    std::optional<TVLRDrawingValues> Drawing(TVLRShared& aDocument) override;
    bool Layers(TVLRShared& aDocument) override;
    bool DimStyles(TVLRShared& aDocument) override;
    void Preview(TVLRShared& aDocument) override;
    std::optional<QString> JsonText(const QString& aText) override;
    void ErrorMessage(const QString& aText) override;
    bool Map(TVLRShared& aDocument, int32_t aWidth, int32_t aHeight) override;
    std::optional<bool> BackgroundMap(TVLRShared& aDocument, int32_t aWidth,
                                      int32_t aHeight) override;
    bool BackgroundMargins(TVLRShared& aDocument, int32_t aLayer) override;
    // OK without a chosen symbol is a Cancel.
    std::optional<std::unique_ptr<TVLRBaseLibSymbol>> PickSymbol(TVLRShared& aDocument,
                                                                 QString& aCategory) override;
    bool EditorSettings(TVLRShared& aDocument, TEditorSettingsModel& aModel) override;
    std::optional<QString> PictureFile(const QString& aFolder, const QString& aFilter) override;
    std::optional<QString> ListValue(TVLRShared& aDocument, const TKVValList& aList) override;
    std::optional<QString> TextAnswer(const QString& aCaption, const QString& aPrompt,
                                      const QString& aDefault) override;
    std::optional<TVLRAnswer> Answer(const TKVAskField& aField) override;
    void MessageBox(const QString& aText) override;
    std::optional<TAlphaColor> PickColor(TAlphaColor aColor) override;
    // The font list and the size menu are popups over the focused item (the editor's surface),
    // under the button.
    std::optional<QString> ToolbarFont(TVLRShared& aDocument, const QRectF& aButton) override;
    std::optional<int32_t> ToolbarSize(const QRectF& aButton) override;
    std::optional<QString> MemoText(const QString& aText, bool aRich) override;
    bool EditTable(TVLRShared& aDocument) override;
    bool EditPolyText(TVLRShared& aDocument) override;

    // The preview window lives in another layer: whoever owns it sets this (no preview
    // without it).
    static void SetPreviewHook(std::function<void(TVLRShared&, QQmlEngine&)> aHook);

private:
    QQmlEngine& Engine() const;

    TVLRBaseLabel& fDocument;
    QPointer<QQmlEngine> fEngine;
};

// The dialogs a control aFrom showing aDocument asks the user through: the document's, else
// ones made in aOwn in the control's engine for a document made in code; null when there are
// none.
IVLRDocumentDialogs* QuickDialogsOf(TVelloraFMX* aDocument, QQuickItem& aFrom,
                                    std::unique_ptr<IVLRDocumentDialogs>& aOwn);
// The engine a dialog of aFrom opens in: the control's own (a control made in C++ inside a
// QML scene finds it on an ancestor), else the engine of the document it shows.
QQmlEngine* QuickEngineNear(QQuickItem& aFrom);

} // namespace kvt
