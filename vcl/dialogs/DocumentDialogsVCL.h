#pragma once

// The Widgets front end's answers to the document's dialog calls: each builds its form (the
// colour dialog, the map and symbol pickers and the editor's settings included), runs it through
// the platform's dialog services (which hold the document's modal-edit guard while it is open)
// and reads it on OK. The Widgets forms ask their own questions (a colour, a name,
// a notice, an error) through the same calls; a question asked while a form is open sits over
// that form.

#include "draw/document/DocumentDialogs.h"
#include "vcl/dialogs/FormDialogs.h"

#include <functional>
#include <memory>

namespace kvt {

class TVLRBaseLabel;
class TVLRShared;

class TVLRDocumentDialogsVCL : public IVLRDocumentDialogs {
public:
    // aDocument: the document the dialogs are for and whose modal-edit guard they hold (none:
    // no guard); it owns this object. The preview window lives in a higher layer: aPreview
    // shows it (no preview without it).
    explicit TVLRDocumentDialogsVCL(TVLRBaseLabel* aDocument,
                                    std::function<void(TVLRShared&)> aPreview = {})
        : fDocument(aDocument), fPreview(std::move(aPreview)) {}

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
    // A library file that cannot be read is reported, and the picker does not open.
    std::optional<std::unique_ptr<TVLRBaseLibSymbol>> PickSymbol(TVLRShared& aDocument,
                                                                 QString& aCategory) override;
    bool EditorSettings(TVLRShared& aDocument, TEditorSettingsModel& aModel) override;
    std::optional<QString> PictureFile(const QString& aFolder, const QString& aFilter) override;
    std::optional<QString> ListValue(TVLRShared& aDocument, const TKVValList& aList) override;
    std::optional<QString> TextAnswer(const QString& aCaption, const QString& aPrompt,
                                      const QString& aDefault) override;
    std::optional<TVLRAnswer> Answer(const TKVAskField& aField) override;
    void MessageBox(const QString& aText) override;
    // The platform's colour dialog knows no alpha: aColor's is kept.
    std::optional<TAlphaColor> PickColor(TAlphaColor aColor) override;
    // The font list and the size menu open at the pointer.
    std::optional<QString> ToolbarFont(TVLRShared& aDocument, const QRectF& aButton) override;
    std::optional<int32_t> ToolbarSize(const QRectF& aButton) override;
    std::optional<QString> MemoText(const QString& aText, bool aRich) override;
    bool EditTable(TVLRShared& aDocument) override;
    bool EditPolyText(TVLRShared& aDocument) override;

private:
    // The map form over aDocument; the assign-scale box's state on OK.
    std::optional<bool> RunMap(TVLRShared& aDocument, bool aForLayer, int32_t aWidth,
                               int32_t aHeight);

    TVLRBaseLabel* fDocument;
    std::function<void(TVLRShared&)> fPreview;
};

} // namespace kvt
