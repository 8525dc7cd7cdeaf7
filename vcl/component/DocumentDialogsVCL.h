#pragma once

// The Widgets front end's answers to the document's dialog calls: each builds its form, runs
// it through the dialog services (which hold the document's modal-edit guard while it is open)
// and reads it on OK.

#include "draw/document/DocumentDialogs.h"

namespace kvt {

class TVLRShared;

class TVLRDocumentDialogsVCL : public IVLRDocumentDialogs {
public:
    // aDocument: the document the dialogs are for; it owns this object.
    explicit TVLRDocumentDialogsVCL(TVLRShared& aDocument) : fDocument(aDocument) {}

    std::optional<TVLRLabellingValues> Labelling(TVLRShared& aDocument) override;
    std::optional<TVLRDrawingValues> Drawing(TVLRShared& aDocument) override;
    bool Layers(TVLRShared& aDocument) override;
    bool DimStyles(TVLRShared& aDocument) override;
    void Preview(TVLRShared& aDocument) override;
    std::optional<QString> JsonText(const QString& aText) override;
    void ErrorMessage(const QString& aText) override;
    bool Map(TVLRShared& aDocument, int32_t aWidth, int32_t aHeight) override;
    std::optional<QString> PictureFile(const QString& aFolder, const QString& aFilter) override;
    std::optional<QString> ListValue(TVLRShared& aDocument, const TKVValList& aList) override;
    std::optional<QString> TextAnswer(const QString& aCaption, const QString& aPrompt,
                                      const QString& aDefault) override;
    std::optional<TVLRAnswer> Answer(const TKVAskField& aField) override;

private:
    TVLRShared& fDocument;
};

} // namespace kvt
