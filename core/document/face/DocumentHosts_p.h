#pragma once

// The document as its own classes see it: one private adapter implements every host interface
// the document's parts, operation classes, items, layers, styles, settings, merge and undo
// commands ask through, and forwards each call to the document. The document holds it and hands
// it on; it is no base of the document, so no reference to the document converts to a host, and
// neither this header nor the host headers are installed: outside core/document a host is a
// name without a body. Only core/document's own implementation files include this header.

#include "core/document/face/ChangeNoticesHost.h"
#include "core/document/face/Document.h"
#include "core/document/face/DocumentExtensionsHost.h"
#include "core/document/face/LayersAndStylesHost.h"
#include "core/document/face/RecordsHost.h"
#include "core/document/face/UndoOperationsHost.h"
#include "core/document/face/UnitsAndBackgroundHost.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/MergeHost.h"
#include "core/document/parts/CommandHost.h"

namespace kvt {

class TVLRDocumentHosts final : public IVLRChangeNoticesHost,
                                public IVLRDocumentExtensionsHost,
                                public IVLRLayersAndStylesHost,
                                public IVLRUndoOperationsHost,
                                public IVLRUnitsAndBackgroundHost,
                                public IVLRRecordsHost,
                                public IVLRItemHost,
                                public IVLRMergeHost,
                                public IVLRCommandHost {
public:
    // Keeps aDocument; nothing of it is asked before its constructor has run.
    explicit TVLRDocumentHosts(TVLRBaseLabel& aDocument) : fDoc(aDocument) {}
    TVLRDocumentHosts(const TVLRDocumentHosts&) = delete;
    TVLRDocumentHosts& operator=(const TVLRDocumentHosts&) = delete;

    // What a host's object does with the document itself.
    TVLRBaseLabel* Face() override { return &fDoc; }
    IVLRItemHost* ItemHost() override { return this; }
    IVLRCommandHost& Commands() override { return *this; }

    // --- The parts, writable here alone ---------------------------------------------------------
    TVLRUndoHistory& History() override { return fDoc.fHistory; }
    const TVLRUndoHistory& History() const override { return fDoc.fHistory; }
    TVLRDocumentLayers& LayerState() override { return fDoc.fLayerState; }
    const TVLRDocumentLayers& LayerState() const override { return fDoc.fLayerState; }
    TVLRDocumentUnits& UnitState() override { return fDoc.fUnitState; }
    const TVLRDocumentUnits& UnitState() const override { return fDoc.fUnitState; }
    TVLRMergeState& MergeState() override { return fDoc.fMergeState; }
    const TVLRMergeState& MergeState() const override { return fDoc.fMergeState; }

    // --- Properties and settings objects
    // ----------------------------------------------------------
    QString GetAbsoluteImagePath() const override { return fDoc.GetAbsoluteImagePath(); }
    TVLRMeasure* Measure() override { return fDoc.Measure(); }
    TVLRBackSurf* BackSurf() override { return fDoc.BackSurf(); }
    TVLRSettings* Settings() override { return fDoc.Settings(); }
    TVLRMapping* Mapping() override { return fDoc.Mapping(); }
    const TVLRGMLImportState& GMLImport() const override { return fDoc.GMLImport(); }
    bool Loading() const override { return fDoc.Loading(); }
    TVelloraOptions Options() const override { return fDoc.Options(); }
    void SetOptions(TVelloraOptions aValue) override { fDoc.SetOptions(aValue); }
    bool GetEditable() const override { return fDoc.GetEditable(); }
    QString ImageFolder() const override { return fDoc.ImageFolder(); }
    TKVTEditorMode EditorMode() const override { return fDoc.EditorMode(); }
    TKVTUnits Units() const override { return fDoc.Units(); }
    void SetModified(bool aValue) override { fDoc.SetModified(aValue); }
    void ResetPrinter() override { fDoc.ResetPrinter(); }

    // --- Units ----------------------------------------------------------------------------------
    float GetValMM(int64_t aValue) const override { return fDoc.GetValMM(aValue); }
    float GetVal(int32_t aValue, bool aRestric) const override {
        return fDoc.GetVal(aValue, aRestric);
    }
    TKVTUnits ValUnits(bool aRestric) const override { return fDoc.ValUnits(aRestric); }
    int32_t SetVal(float aValue, bool aRestric) const override {
        return fDoc.SetVal(aValue, aRestric);
    }
    int64_t SetValMM(float aValue) const override { return fDoc.SetValMM(aValue); }
    int32_t BaseMoveInc() const override { return fDoc.BaseMoveInc(); }
    float GetDrawValue(float aValue, int32_t dpi) const override {
        return fDoc.GetDrawValue(aValue, dpi);
    }
    float GetDrawValue(int64_t aBaseValue, int32_t dpi) const override {
        return fDoc.GetDrawValue(aBaseValue, dpi);
    }
    int32_t GetPrintValue(float aValue, int32_t dpi) const override {
        return fDoc.GetPrintValue(aValue, dpi);
    }
    float GetRefX(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                  TKVTVertAlign aVert) const override {
        return fDoc.GetRefX(aRect, aAngle, aHorz, aVert);
    }
    float GetRefY(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                  TKVTVertAlign aVert) const override {
        return fDoc.GetRefY(aRect, aAngle, aHorz, aVert);
    }

    // --- Merge values ---------------------------------------------------------------------------
    TVLRData* Data() override { return fDoc.Data(); }
    QString DataValue(const QString& aField, const QString& aFormat,
                      TKVTFillType aFillType) override {
        return fDoc.DataValue(aField, aFormat, aFillType);
    }
    int32_t DataIntValue(const QString& aField, TKVTFillType aFillType) override {
        return fDoc.DataIntValue(aField, aFillType);
    }
    float DataNumValue(const QString& aField, TKVTFillType aFillType) override {
        return fDoc.DataNumValue(aField, aFillType);
    }
    bool DataGraphic(const QString& aField, QIODevice* aStream) override {
        return fDoc.DataGraphic(aField, aStream);
    }

    // --- Notices
    // ----------------------------------------------------------------------------------
    TVelloraStateOptions States() const override { return fDoc.States(); }
    void ChangeValue(TKVChange ch) override { fDoc.ChangeValue(ch); }
    void BeginUpdate(bool aPaintOnEnd) override { fDoc.BeginUpdate(aPaintOnEnd); }
    void EndUpdate() override { fDoc.EndUpdate(); }
    void ChangeState(TVelloraState aState, TVLRBaseItem* aItem) override {
        fDoc.ChangeState(aState, aItem);
    }
    void AddState(TVelloraState aState) override { fDoc.AddState(aState); }
    void Refresh() override { fDoc.Refresh(); }
    void EditInspect(int64_t aProp, int64_t aNumber) override { fDoc.EditInspect(aProp, aNumber); }
    void UpdateEditing(bool aRefresh) override { fDoc.UpdateEditing(aRefresh); }
    void AsignDimPosition(TVLRBaseItem* aDim, bool aFlag) override {
        fDoc.AsignDimPosition(aDim, aFlag);
    }
    void FireUndoRedoEvent(bool aUndoEmpty, bool aRedoEmpty) override {
        if (fDoc.OnUndoRedoEvent) fDoc.OnUndoRedoEvent(&fDoc, aUndoEmpty, aRedoEmpty);
    }

    // --- Lists and IDs
    // ----------------------------------------------------------------------------
    const std::vector<std::unique_ptr<TVLRBaseItem>>& ItemList() const override {
        return fDoc.ItemList();
    }
    const std::vector<std::unique_ptr<TVLRBaseItem>>& PreviewList() const override {
        return fDoc.PreviewList();
    }
    const std::vector<std::unique_ptr<TVLRBaseLibSymbol>>& SymbolList() const override {
        return fDoc.SymbolList();
    }
    TVLRBaseItem* GetItem(int32_t Index) const override { return fDoc.GetItem(Index); }
    TVLRDimStyle* GetDimStyle(int32_t Index) const override { return fDoc.GetDimStyle(Index); }
    TVLRLayer* GetLayer(int32_t Index) const override { return fDoc.GetLayer(Index); }
    int32_t GetItemsCount() const override { return fDoc.GetItemsCount(); }
    int32_t GetLayersCount() const override { return fDoc.GetLayersCount(); }
    int32_t GetDimStylesCount() const override { return fDoc.GetDimStylesCount(); }
    int32_t GetSelectionCount() const override { return fDoc.GetSelectionCount(); }
    TVLRBaseItem* PreviewClone(int32_t aInID, int16_t aRow, int16_t aCol) const override {
        return fDoc.PreviewClone(aInID, aRow, aCol);
    }
    void PreviewChanged() override { fDoc.PreviewChanged(); }
    int16_t LayerIdx(const TVLRLayer* aLayer) const override { return fDoc.LayerIdx(aLayer); }
    int16_t DimIdx(const TVLRDimStyle* aDimStyle) const override { return fDoc.DimIdx(aDimStyle); }
    TVLRDimStyle* GetDimStyleById(int16_t aID) const override { return fDoc.GetDimStyleById(aID); }
    TVLRDimStyle* GetActiveDimStyle() const override { return fDoc.GetActiveDimStyle(); }
    TVLRLayer* AdoptLayer(std::unique_ptr<TVLRLayer> aLayer) override {
        return fDoc.fLayerState.Adopt(std::move(aLayer));
    }
    TVLRDimStyle* AdoptDimStyle(std::unique_ptr<TVLRDimStyle> aStyle) override {
        return fDoc.fLayerState.AdoptStyle(std::move(aStyle));
    }
    bool SetActiveDimStyle(int16_t aIdx) override { return fDoc.SetActiveDimStyle(aIdx); }
    int32_t NextID() override { return fDoc.NextID(); }
    bool RepeatID(const QString& aID, const TVLRBaseItem* aItem) const override {
        return fDoc.RepeatID(aID, aItem);
    }
    void NoteItemID(const TVLRBaseItem* aItem) override { fDoc.NoteItemID(aItem); }
    void ForgetItemID(const TVLRBaseItem* aItem) override { fDoc.ForgetItemID(aItem); }
    void RaiseMaxID(int32_t aID) override { fDoc.RaiseMaxID(aID); }
    void NotePastedID(int32_t aStoredID, int32_t aNewID) override {
        fDoc.NotePastedID(aStoredID, aNewID);
    }
    int32_t MaxID() const override { return fDoc.MaxID(); }
    void SetMaxID(int32_t aID) override { fDoc.SetMaxID(aID); }
    void MoveToPosition(const TVLRBaseItem* aItem, int32_t aPosition) override {
        fDoc.MoveToPosition(aItem, aPosition);
    }
    int32_t ItemIndex(const TVLRBaseItem* aItem) const override { return fDoc.ItemIndex(aItem); }
    std::unique_ptr<TVLRBaseLibSymbol> AddSymbol(std::unique_ptr<TVLRBaseLibSymbol> aSymbol,
                                                 bool aDeleteIfExists) override {
        return fDoc.AddSymbol(std::move(aSymbol), aDeleteIfExists);
    }

    // --- Whole-document steps
    // ---------------------------------------------------------------------
    void Clear(TKVTClearOpts aValue, bool aPaint) override { fDoc.Clear(aValue, aPaint); }
    void CreateDefaults() override { fDoc.CreateDefaults(); }
    void FreeItems(const std::vector<TVLRBaseItem*>& aItems) override { fDoc.FreeItems(aItems); }
    void CleanLibray() override { fDoc.CleanLibray(); }
    void AssignSymbolAndFlowLinks() override { fDoc.AssignSymbolAndFlowLinks(); }
    void SortItemsZLayer() override { fDoc.SortItemsZLayer(); }
    void CheckBackLayer() override { fDoc.CheckBackLayer(); }
    void CheckIntersetions() override { fDoc.CheckIntersetions(); }
    void FillSelPoints() override { fDoc.FillSelPoints(); }
    void AddToSelection(TVLRBaseItem* aValue, bool aNotify) override {
        fDoc.AddToSelection(aValue, aNotify);
    }
    TVLRBaseItem* CreateItemOfKind(TKVTItemType aKind, bool aPreview) override {
        return fDoc.CreateItemOfKind(aKind, aPreview);
    }

    // --- Undo
    // -------------------------------------------------------------------------------------
    bool ChangedSinceSave() const override { return fDoc.ChangedSinceSave(); }
    void PushCommand(std::unique_ptr<TVLRCmd> aCmd) override { fDoc.PushCommand(std::move(aCmd)); }
    void DropRedo() override { fDoc.DropRedo(); }
    void Recreated(TVLRBaseItem* aItem, int32_t aStoredID, int32_t aPosition) override {
        fDoc.Recreated(aItem, aStoredID, aPosition);
    }
    TVLRBaseItem* CreateElementFromStream(QIODevice* aStream) override {
        return fDoc.CreateElementFromStream(aStream);
    }
    void DeleteItem(TVLRBaseItem* aItem, bool RemoveSelection) override {
        fDoc.DeleteItem(aItem, RemoveSelection);
    }
    void RehomeItems(const TVLRLayer* aLayer) override { fDoc.RehomeItems(aLayer); }
    void ReorderItems(const std::vector<size_t>& aRanks) override { fDoc.ReorderItems(aRanks); }
    void CalcDimValues() override { fDoc.CalcDimValues(); }
    void RotateLeft() override { fDoc.RotateLeft(); }
    void RotateRight() override { fDoc.RotateRight(); }
    void CalcPending() override { fDoc.CalcPending(); }
    void SaveToStream(QIODevice* aStream) override { fDoc.SaveToStream(aStream); }
    void LoadFromStream(QIODevice* aStream) override { fDoc.LoadFromStream(aStream); }
    void ReadKeepingHistory(const std::function<void()>& aRead) override {
        fDoc.ReadKeepingHistory(aRead);
    }

private:
    TVLRBaseLabel& fDoc;
};

// The document's hosts, for core/document's own implementation files.
inline TVLRDocumentHosts& HostsOf(TVLRBaseLabel& aDocument) {
    return *aDocument.fHosts;
}
inline const TVLRDocumentHosts& HostsOf(const TVLRBaseLabel& aDocument) {
    return *aDocument.fHosts;
}

} // namespace kvt
