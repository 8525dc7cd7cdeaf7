#include "core/document/Document.h"

#include "core/document/Cmd.h"
#include "core/document/DocumentErrors.h"
#include "core/document/KindServices.h"
#include "core/foundation/Act.h"
#include "core/foundation/DiagramFormat.h"
#include "core/foundation/Msg.h"
#include "core/rtl/TextFile.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <unordered_set>

namespace kvt {

// --- Diagram loader slot -------------------------------------------------------------------

namespace {

TKVTDiagramLoader& DiagramLoader() {
    static TKVTDiagramLoader loader;
    return loader;
}

template <class T> T* AtIndex(const std::vector<std::unique_ptr<T>>& aList, int32_t Index) {
    if (Index < 1 || static_cast<size_t>(Index) > aList.size()) return nullptr;
    return aList[static_cast<size_t>(Index - 1)].get();
}

// The public list accessors: nothing for 0 and above the count, the list's range error for a
// negative index.
template <class T> T* ListAt(const std::vector<std::unique_ptr<T>>& aList, int32_t Index) {
    if (Index < 0) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return AtIndex(aList, Index);
}

} // namespace

void KVTSetDiagramLoader(TKVTDiagramLoader aLoader) {
    DiagramLoader() = std::move(aLoader);
}

// --- Construction and destruction ----------------------------------------------------------

TVLRBaseLabel::TVLRBaseLabel(QObject* AOwner) : QObject(AOwner) {
    fConEditors = false;
    fEditorMode = emLabelling;
    fOptions = {loUniqueID, loUndoRedo};
    fStates.Clear();
    fEditable = true;
    fReadedVer = 0;
    fMaxID = 1;
    fIncUnReID = true;
    fUnReID = 0;
    fNeedReadImg = false;
    fIdxBack = -1;

    fPrintInfo = std::make_unique<TVLRBasePrintInfo>(this);
    fData = std::make_unique<TVLRData>(this);
    fMeasure = std::make_unique<TVLRMeasure>(this);
    fMapping = std::make_unique<TVLRMapping>(this);
    fAngle = ag0;
    fBackSurf = std::make_unique<TVLRBackSurf>(this);
    fSettings = std::make_unique<TVLRSettings>(this);
    CreateDefaults();
    fActiveLayer = 0;
    fLayerZOrder = false;
    fActiveDimStyle = 0;
    fUnits = unMM;
}

void TVLRBaseLabel::CreateDefaults() {
    const QString name = TVLRMsg::GetPropValue(QStringLiteral("Default"));
    if (fLayers.empty()) TVLRLayer::Create(this, name, 0xFF000000u, 0xFFFFFFFFu);
    if (fDimStyles.empty()) TVLRDimStyle::Create(this, name, 0xFF808080u, 0xFF808080u, true, false);
}

TVLRBaseLabel::~TVLRBaseLabel() {
    fDestroying = true;
    TerminarThread();
    fMemCopy.clear();
    // The observers are not told; those that track their document forget this one.
    for (IKVObserver* o : fObservers)
        if (auto* tracked = dynamic_cast<TVLRObserver*>(o)) tracked->fDocument = nullptr;
    fObservers.clear();
    fConEditors = false;
    Clear({cleAll, cleBaseLayer, cleBaseStyle}, false);
    fSelPoint.clear();
}

// --- Component life-cycle ------------------------------------------------------------------

void TVLRBaseLabel::Loaded() {
    fLoading = false;
    fMeasure->Loaded();
    if (fDesigning) return;
    if (!fLngFileName.isEmpty()) TVLRMsg::LoadResources(fLngFileName);
    StoreInfo(TAct::Reset());
    // Loading reports the reset texts whether or not an editor is attached yet.
    FireInfoEvent(false);
    if (!fData->Json().isEmpty()) fData->CheckJsonAfterRead();
}

void TVLRBaseLabel::Assign(const TVLRBaseLabel& Source) {
    if (&Source == this) return;
    SetOptions(Source.Options());
    SetData(Source.Data());
    SetBackSurf(Source.BackSurf());
    SetMeasure(Source.Measure());
    fImageFolder = Source.fImageFolder;
    fOpenImgFolder = Source.fOpenImgFolder;
    fLibraryFolder = Source.fLibraryFolder;
}

// --- Properties ----------------------------------------------------------------------------

void TVLRBaseLabel::SetMeasure(const TVLRMeasure* aValue) {
    if (aValue) fMeasure->Assign(*aValue);
}

void TVLRBaseLabel::SetMapping(const TVLRMapping* aValue) {
    if (aValue) fMapping->Assign(*aValue);
}

void TVLRBaseLabel::SetBackSurf(const TVLRBackSurf* aValue) {
    if (aValue) fBackSurf->Assign(*aValue);
}

void TVLRBaseLabel::SetSettings(const TVLRSettings* aValue) {
    if (aValue) fSettings->Assign(*aValue);
}

void TVLRBaseLabel::SetData(const TVLRData* aData) {
    // Only a data source is copied; nothing else changes anything.
    if (aData) fData->Assign(*aData);
}

bool TVLRBaseLabel::GetEditable() const {
    return fEditable && fEditorMode != emInteractive;
}

void TVLRBaseLabel::SetLngFileName(const QString& aValue) {
    if (aValue == fLngFileName) return;
    fLngFileName = aValue;
    if (!aValue.isEmpty()) TVLRMsg::LoadResources(aValue);
}

void TVLRBaseLabel::SetLayerZOrder(bool aValue) {
    if (aValue == fLayerZOrder) return;
    fLayerZOrder = aValue;
    SortItemsZLayer();
}

void TVLRBaseLabel::SetEditorMode(TKVTEditorMode aValue) {
    if (aValue == fEditorMode) return;
    fEditorMode = aValue;
    const bool quiet = fLoading || fStates.Contains(lsReading);
    if (!quiet)
        fMeasure->SetLabelName(TVLRMsg::GetInfoValue(
            aValue == emLabelling ? QStringLiteral("LabelName") : QStringLiteral("DrawingName")));
    if (aValue == emLabelling || aValue == emFlowChart) fMeasure->ResetDrawScale();
    if (aValue != emLabelling) fMeasure->SetContinousPaper(true);
    if (!quiet) {
        ChangeValue(chMeasure);
        ChangeValue(chUnits);
    }
}

void TVLRBaseLabel::SetUnits(TKVTUnits aValue) {
    if (aValue == fUnits) return;
    fUnits = aValue;
    if (fLoading || fStates.Contains(lsReading)) return;
    const bool large = aValue == unDM || aValue == unM || aValue == unFt || aValue == unYd;
    if ((fEditorMode == emLabelling || fEditorMode == emFlowChart) && large) fUnits = unMM;
    ChangeValue(chUnits);
    if (CheckNeedDrawUnits()) {
        fUpdate = true;
        ChangeValue(chPaint);
    }
}

bool TVLRBaseLabel::CheckNeedDrawUnits() {
    bool any = false;
    for (size_t i = 0; i < fItems.size(); ++i) {
        TVLRBaseItem* item = fItems[i].get();
        if (item->ItemType() != itArrowLine) continue;
        auto* line = dynamic_cast<IVLRArrowLineItem*>(item);
        if (line && line->TextMeasure()) {
            item->CalcValues(1);
            any = true;
        }
    }
    return any;
}

// --- List accessors ------------------------------------------------------------------------

TVLRBaseItem* TVLRBaseLabel::GetItem(int32_t Index) const {
    return ListAt(fItems, Index);
}

TVLRBaseItem* TVLRBaseLabel::GetPreview(int32_t Index) const {
    return AtIndex(fPreview, Index);
}

TVLRDimStyle* TVLRBaseLabel::GetDimStyle(int32_t Index) const {
    return ListAt(fDimStyles, Index);
}

TVLRCounter* TVLRBaseLabel::GetCounter(int32_t Index) const {
    return ListAt(fCounters, Index);
}

TVLRBaseLibSymbol* TVLRBaseLabel::GetSymbol(int32_t Index) const {
    return ListAt(fSymbols, Index);
}

TVLRLayer* TVLRBaseLabel::GetLayer(int32_t Index) const {
    if (TVLRLayer* layer = ListAt(fLayers, Index)) return layer;
    return fLayers.empty() ? nullptr : fLayers.front().get();
}

TVLRBaseItem* TVLRBaseLabel::GetSelection(int32_t Index) const {
    if (Index < 1 || static_cast<size_t>(Index) > fSelection.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return fSelection[static_cast<size_t>(Index - 1)];
}

TVLRBaseLabel::TKVSelectionValue TVLRBaseLabel::GetSelPoint(int32_t Index) const {
    if (Index < 1 || static_cast<size_t>(Index) > fSelPoint.size()) return TKVSelectionValue();
    return fSelPoint[static_cast<size_t>(Index - 1)];
}

TKVTRefLine TVLRBaseLabel::GetRefLine(int32_t Index) const {
    if (Index < 1 || Index > 4) return TKVTRefLine();
    return fRefLines[static_cast<size_t>(Index - 1)];
}

void TVLRBaseLabel::GetLayersNames(QStringList& List) const {
    List.clear();
    for (const auto& layer : fLayers)
        List.append(layer->Name());
}

void TVLRBaseLabel::GetDimStylesNames(QStringList& List) const {
    List.clear();
    for (const auto& style : fDimStyles)
        List.append(style->Name());
}

// --- Owned lists ---------------------------------------------------------------------------

TVLRLayer* TVLRBaseLabel::AdoptLayer(std::unique_ptr<TVLRLayer> aLayer) {
    fLayers.push_back(std::move(aLayer));
    return fLayers.back().get();
}

TVLRDimStyle* TVLRBaseLabel::AdoptDimStyle(std::unique_ptr<TVLRDimStyle> aStyle) {
    fDimStyles.push_back(std::move(aStyle));
    return fDimStyles.back().get();
}

TVLRCounter* TVLRBaseLabel::AdoptCounter(std::unique_ptr<TVLRCounter> aCounter) {
    fCounters.push_back(std::move(aCounter));
    return fCounters.back().get();
}

TVLRBaseLabel::TBirthMark TVLRBaseLabel::MarkBirth() const {
    return {fUndo.size(), fRedo.size(), fCalcs.size(), fSelection.size()};
}

void TVLRBaseLabel::UndoBirth(const TBirthMark& aMark) {
    // Whatever the failed constructor recorded refers to an object that no longer exists.
    if (fUndo.size() > aMark.Undo) fUndo.resize(aMark.Undo);
    if (fRedo.size() > aMark.Redo) fRedo.resize(aMark.Redo);
    if (fCalcs.size() > aMark.Calcs) fCalcs.resize(aMark.Calcs);
    if (fSelection.size() > aMark.Selection) fSelection.resize(aMark.Selection);
}

TVLRBaseLabel::TReadMark TVLRBaseLabel::MarkRead() const {
    return {MarkBirth(), fItems.size(), fPreview.size()};
}

void TVLRBaseLabel::DropReadSince(const TReadMark& aMark) {
    UndoBirth(aMark.Birth);
    std::vector<TVLRBaseItem*> added;
    for (size_t i = aMark.Items; i < fItems.size(); ++i)
        added.push_back(fItems[i].get());
    for (size_t i = aMark.Preview; i < fPreview.size(); ++i)
        ForgetItem(fPreview[i].get());
    if (fPreview.size() > aMark.Preview) fPreview.resize(aMark.Preview);
    FreeItems(added);
}

void TVLRBaseLabel::CalcReadSince(const TReadMark& aMark) {
    // By index: a recalculation may queue more meanwhile.
    for (size_t i = aMark.Birth.Calcs; i < fCalcs.size(); ++i)
        fCalcs[i]->CalcValues(2);
    if (fCalcs.size() > aMark.Birth.Calcs) fCalcs.resize(aMark.Birth.Calcs);
}

void TVLRBaseLabel::EnterItem(std::unique_ptr<TVLRBaseItem> aItem) {
    TVLRBaseItem* raw = aItem.get();
    if (raw->FromPreview()) {
        // A preview clone is made for printing, not by the user: undoing its creation would
        // free or re-create an item outside the item list.
        fPreview.push_back(std::move(aItem));
        return;
    }
    fItems.push_back(std::move(aItem));
    raw->EnterIDIndex();
    // A new item is measured with the next pending calculations (the end of the batch, a save),
    // as a read one is: a code's size or a text's extent never stays at its class defaults.
    fCalcs.Add(raw);
    fStates.Include(lsCalc);
    fModified = true;
    if (fStates.Contains(lsPaste)) fPasted.push_back(raw);
    TVLRCreateCmd::AddCommand(raw);
}

void TVLRBaseLabel::DropFromLists(const std::function<bool(const TVLRBaseItem*)>& aGoing) {
    const auto drop = [&aGoing](std::vector<TVLRBaseItem*>& list) {
        std::erase_if(list, [&aGoing](const TVLRBaseItem* item) { return aGoing(item); });
    };
    drop(fSelection);
    drop(fLinks);
    fCalcs.EraseIf(aGoing);
    drop(fPasted);
    std::erase_if(fSelPoint, [&aGoing](const TKVSelectionValue& g) { return aGoing(g.Item); });
    // Connectors hold their end items: they let go of those that are freed.
    for (const auto& item : fItems)
        if (auto* link = dynamic_cast<IVLRConnectorItem*>(item.get())) link->ForgetEnds(aGoing);
}

void TVLRBaseLabel::ForgetItems(const std::function<bool(const TVLRBaseItem*)>& aGoing) {
    DropFromLists(aGoing);
    ForgetTargets(aGoing);
}

void TVLRBaseLabel::ForgetItem(const TVLRBaseItem* aItem) {
    DropFromLists([aItem](const TVLRBaseItem* item) { return item == aItem; });
    ForgetTargets(aItem);
}

void TVLRBaseLabel::FreeItems(const std::vector<TVLRBaseItem*>& aItems) {
    const std::unordered_set<const TVLRBaseItem*> going(aItems.begin(), aItems.end());
    const auto isGoing = [&going](const TVLRBaseItem* item) { return going.count(item) != 0; };
    ForgetItems(isGoing);
    std::erase_if(fItems, [&isGoing](const auto& item) { return isGoing(item.get()); });
}

void TVLRBaseLabel::RehomeItems(const TVLRLayer* aLayer) {
    TVLRLayer* base = nullptr;
    for (const auto& layer : fLayers)
        if (layer.get() != aLayer) {
            base = layer.get();
            break;
        }
    for (auto* list : {&fItems, &fPreview})
        for (auto& item : *list)
            if (item->Layer() == aLayer) item->RehomeLayer(base);
    if (fGMLImport.MapLayer == aLayer) fGMLImport.MapLayer = nullptr;
    if (fGMLImport.ParcelLayer == aLayer) fGMLImport.ParcelLayer = nullptr;
}

// --- Layers --------------------------------------------------------------------------------

TVLRLayer* TVLRBaseLabel::AddLayer() {
    TVLRLayer* layer = TVLRLayer::Create(this);
    layer->SetName(TVLRMsg::GetInfoValue(QStringLiteral("NewLayer")));
    return layer;
}

bool TVLRBaseLabel::ExchangeLayers(int32_t aIdx1, int32_t aIdx2) {
    const int32_t n = GetLayersCount();
    if (aIdx1 < 2 || aIdx2 < 2 || aIdx1 > n || aIdx2 > n) return false;
    std::swap(fLayers[static_cast<size_t>(aIdx1 - 1)], fLayers[static_cast<size_t>(aIdx2 - 1)]);
    SortItemsZLayer();
    CheckBackLayer();
    return true;
}

int16_t TVLRBaseLabel::LayerIdx(const TVLRLayer* aLayer) const {
    for (size_t i = 0; i < fLayers.size(); ++i)
        if (fLayers[i].get() == aLayer) return static_cast<int16_t>(i);
    return -1;
}

bool TVLRBaseLabel::SetActiveLayer(int16_t aIdx) {
    if (aIdx < 1 || aIdx > GetLayersCount() || aIdx - 1 == fActiveLayer) return false;
    fActiveLayer = aIdx - 1;
    return true;
}

TVLRLayer* TVLRBaseLabel::GetActiveLayer() const {
    // A clear or a read may leave the stored index past the layers: layer 1 stands in.
    if (fActiveLayer >= 0 && static_cast<size_t>(fActiveLayer) < fLayers.size())
        return fLayers[static_cast<size_t>(fActiveLayer)].get();
    return GetLayer(1);
}

// --- Dimension styles ----------------------------------------------------------------------

TVLRDimStyle* TVLRBaseLabel::GetDimStyleById(int16_t aID) const {
    for (const auto& style : fDimStyles)
        if (style->ID() == aID) return style.get();
    return nullptr;
}

int16_t TVLRBaseLabel::DimIdx(const TVLRDimStyle* aDimStyle) const {
    for (size_t i = 0; i < fDimStyles.size(); ++i)
        if (fDimStyles[i].get() == aDimStyle) return static_cast<int16_t>(i);
    return -1;
}

bool TVLRBaseLabel::SetActiveDimStyle(int16_t aIdx) {
    if (aIdx == fActiveDimStyle || aIdx < 0 || aIdx >= GetDimStylesCount()) return false;
    fActiveDimStyle = aIdx;
    return true;
}

bool TVLRBaseLabel::SetActiveDimStyle(const QString& aName) {
    for (size_t i = 0; i < fDimStyles.size(); ++i) {
        if (static_cast<int32_t>(i) == fActiveDimStyle) continue;
        if (fDimStyles[i]->Name().compare(aName, Qt::CaseInsensitive) == 0) {
            fActiveDimStyle = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

TVLRDimStyle* TVLRBaseLabel::GetActiveDimStyle() const {
    if (fActiveDimStyle >= 0 && static_cast<size_t>(fActiveDimStyle) < fDimStyles.size())
        return fDimStyles[static_cast<size_t>(fActiveDimStyle)].get();
    return fDimStyles.empty() ? nullptr : fDimStyles.front().get();
}

void TVLRBaseLabel::ResetDimStyles() {
    for (auto& style : fDimStyles)
        style->ResetChanged();
}

// --- IDs -----------------------------------------------------------------------------------

int32_t TVLRBaseLabel::NextID() {
    const int32_t id = fMaxID;
    // IDs stop at the largest Int32 rather than wrap into negative numbers.
    if (fMaxID < INT32_MAX) ++fMaxID;
    return id;
}

bool TVLRBaseLabel::RepeatID(const QString& aID, const TVLRBaseItem* aItem) const {
    const QString key = aID.toCaseFolded();
    int32_t count = fIDCount.value(key, 0);
    if (const auto own = fIDKey.constFind(aItem); own != fIDKey.constEnd() && *own == key) --count;
    return count > 0;
}

void TVLRBaseLabel::NoteItemID(const TVLRBaseItem* aItem) {
    ForgetItemID(aItem);
    const QString key = aItem->ID().toCaseFolded();
    fIDKey.insert(aItem, key);
    ++fIDCount[key];
}

void TVLRBaseLabel::ForgetItemID(const TVLRBaseItem* aItem) {
    const auto it = fIDKey.find(aItem);
    if (it == fIDKey.end()) return;
    const auto count = fIDCount.find(*it);
    if (count != fIDCount.end() && --*count <= 0) fIDCount.erase(count);
    fIDKey.erase(it);
}

// --- Library symbols -----------------------------------------------------------------------

std::unique_ptr<TVLRBaseLibSymbol>
TVLRBaseLabel::AddSymbol(std::unique_ptr<TVLRBaseLibSymbol> aSymbol, bool aDeleteIfExists) {
    if (!aSymbol) return nullptr;
    if (SymbolByGuid(aSymbol->Guid())) {
        if (aDeleteIfExists) return nullptr;
        return aSymbol;
    }
    TVLRBaseLibSymbol* raw = aSymbol.get();
    fSymbols.push_back(std::move(aSymbol));
    fCurrentLibSym = raw;
    raw->UpdateBounds();
    raw->AdjustTranslate();
    return nullptr;
}

bool TVLRBaseLabel::SymbolByGuid(const QString& aGuid) {
    bool found = false;
    for (const auto& symbol : fSymbols)
        if (symbol->Guid().compare(aGuid, Qt::CaseInsensitive) == 0) {
            SetCurrentLibSym(symbol.get());
            found = true;
        }
    return found;
}

bool TVLRBaseLabel::FindSymbolByGuid(const QString& aGuid) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (const auto& symbol : fSymbols)
        if (collator.compare(symbol->Guid(), aGuid) == 0) {
            SetCurrentLibSym(symbol.get());
            return true;
        }
    return false;
}

void TVLRBaseLabel::SetCurrentLibSym(TVLRBaseLibSymbol* aSym) {
    if (aSym == fCurrentLibSym) return;
    fCurrentLibSym = aSym;
    if (aSym) {
        aSym->UpdateBounds();
        aSym->AdjustTranslate();
    }
}

std::unique_ptr<TVLRBaseLibrary> TVLRBaseLabel::NewLibrary() {
    return nullptr;
}

std::unique_ptr<TVLRBaseLibSymbol> TVLRBaseLabel::NewLibSymbol() {
    return nullptr;
}

bool TVLRBaseLabel::LoadSymbolByGuid(const QString& aFile, const QString& aGuid) {
    if (!QFileInfo::exists(aFile)) return false;
    std::unique_ptr<TVLRBaseLibrary> library = NewLibrary();
    return library && library->LoadSymGuidFromFile(aFile, aGuid, this);
}

bool TVLRBaseLabel::LoadSymbolByName(const QString& aFile, const QString& aName) {
    if (!QFileInfo::exists(aFile)) return false;
    std::unique_ptr<TVLRBaseLibrary> library = NewLibrary();
    return library && library->LoadSymNameFromFile(aFile, aName, this);
}

void TVLRBaseLabel::AssignSymbolAndFlowLinks() {
    for (size_t i = 0; i < fItems.size(); ++i) {
        TVLRBaseItem* item = fItems[i].get();
        switch (item->ItemType()) {
        case itLink:
            if (auto* link = dynamic_cast<IVLRConnectorItem*>(item)) {
                link->SetFromID(link->FromID());
                link->SetToID(link->ToID());
                item->UpdateBounds();
            }
            break;
        case itSymbol:
            if (auto* symbol = dynamic_cast<IVLRSymbolItem*>(item))
                if (FindSymbolByGuid(symbol->Guid())) symbol->SetSymbol(fCurrentLibSym);
            break;
        case itDim:
            if (auto* dim = dynamic_cast<IVLRDimItem*>(item)) {
                // A style that the document no longer holds gives the first style, as when a
                // style is deleted: a dimension always has one.
                TVLRDimStyle* style = GetDimStyleById(dim->DimStyleID());
                dim->SetDimStyle(style ? style : GetDimStyle(1));
                item->UpdateBounds();
            }
            break;
        default: break;
        }
    }
}

// --- Counters ------------------------------------------------------------------------------

TVLRCounter* TVLRBaseLabel::FindCounter(const QString& coName) const {
    for (const auto& counter : fCounters)
        if (counter->Name().compare(coName, Qt::CaseInsensitive) == 0) return counter.get();
    return nullptr;
}

bool TVLRBaseLabel::CounterName(const QString& coName, const TVLRCounter* aCounter) const {
    for (const auto& counter : fCounters)
        if (counter.get() != aCounter && counter->Name().compare(coName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TVLRBaseLabel::CounterValue(const QString& coName) const {
    const TVLRCounter* counter = FindCounter(coName);
    return counter ? counter->Value() : QString();
}

bool TVLRBaseLabel::RemoveCounter(TVLRCounter* aCounter) {
    const auto it = std::find_if(fCounters.begin(), fCounters.end(),
                                 [aCounter](const auto& c) { return c.get() == aCounter; });
    if (!aCounter || it == fCounters.end()) return false;
    for (size_t i = 0; i < fItems.size(); ++i) {
        auto* data = dynamic_cast<IKVTData*>(fItems[i].get());
        if (data && data->FillType() == ftCounter && data->FillName() == aCounter->Name())
            data->SetData(ftNone, QString(), QString());
    }
    fCounters.erase(it);
    return true;
}

// --- Editing action ------------------------------------------------------------------------

TKVTEdAction TVLRBaseLabel::GetAction() const {
    return TAct::fCurAction;
}

TKVTEdState TVLRBaseLabel::GetState() const {
    return TAct::fCurState;
}

void TVLRBaseLabel::SetAction(TKVTEdAction a) {
    if (a != eaMove && a != eaMoveText) ResetMultiDragState();
    if (a == eaEdText) {
        const TVLRBaseItem* first = fSelection.empty() ? nullptr : fSelection.front();
        if (!first || (first->ItemType() != itText && first->ItemType() != itRichText)) {
            StoreInfo(TAct::Reset());
            FireInfoEvent(true);
            return;
        }
    }
    if (a == eaSymbol) {
        if (a != TAct::fCurAction) {
            StoreInfo(TAct::SetCurAction(a));
            FireInfoEvent(true);
        }
        ChangeValue(chSelSymbol);
        return;
    }
    if (a != TAct::fCurAction) {
        StoreInfo(TAct::SetCurAction(a));
        ChangeValue(chCursor);
        FireInfoEvent(true);
    }
}

void TVLRBaseLabel::ResetAction() {
    StoreInfo(TAct::Reset());
    ClearSelection(false);
    ChangeValue(chSelCur);
    FireInfoEvent(true);
}

void TVLRBaseLabel::LastAction() {
    StoreInfo(TAct::SetLastAction());
    ClearSelection(true);
    if (TAct::fCurAction == eaSymbol && !fCurrentLibSym) ChangeValue(chSelSymbol);
}

IKVTText* TVLRBaseLabel::GetTextObject() const {
    if (fSelection.empty()) return nullptr;
    TVLRBaseItem* first = fSelection.front();
    if (first->ItemType() != itText && first->ItemType() != itRichText) return nullptr;
    return dynamic_cast<IKVTText*>(first);
}

// --- Diagram text --------------------------------------------------------------------------

bool TVLRBaseLabel::LoadFromDiagramText(const QString& aText, TKVTDiagramFormat aFormat) {
    const TKVTDiagramLoader& loader = DiagramLoader();
    if (!loader) return false;
    return loader(this, aText, aFormat);
}

bool TVLRBaseLabel::LoadFromDiagram(const QString& aFilename, TKVTDiagramFormat aFormat) {
    QFile file(aFilename);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return false;
    const QString text = DecodeUtf8OrWin1252(file.readAll());
    if (aFormat == dgAuto) aFormat = KVTDiagramFormatFromExt(aFilename);
    return LoadFromDiagramText(text, aFormat);
}

// --- Units and background ------------------------------------------------------------------

float TVLRBaseLabel::GetValMM(int64_t aValue) const {
    const int64_t scale = fMeasure->DrawScale() == 0 ? 1 : fMeasure->DrawScale();
    return static_cast<float>(static_cast<double>(aValue) / (static_cast<double>(scale) * 1000.0));
}

int32_t TVLRBaseLabel::BaseMoveInc() const {
    return ClampInt32(i64::Mul(2000, fMeasure->DrawScale()));
}

void TVLRBaseLabel::CheckBackLayer() {
    fIdxBack = -1;
    for (size_t i = fLayers.size(); i-- > 0;) {
        const TKVLayerOpts o = fLayers[i]->Options();
        if (o.Contains(lopVisible) && (o.Contains(lopImage) || o.Contains(lopMap))) {
            fIdxBack = static_cast<int32_t>(i) + 1;
            fNeedReadImg = true;
            return;
        }
    }
}

// --- Front-end operations with a core body -------------------------------------------------

void TVLRBaseLabel::ComposeImage(const QString& aLatitude, const QString& aLongitude, int32_t aZoom,
                                 int32_t aWidth, int32_t aHeight) {
    if (fMapComposer) {
        fMapComposer->ComposeImage(*this, aLatitude, aLongitude, aZoom, aWidth, aHeight);
        return;
    }
    throw ENotSupportedException(
        QStringLiteral("Map composition is not implemented by this Vellora class"));
}

bool TVLRBaseLabel::LoadFromGML(const QString& aFilename, int32_t aZoom, TKVTMapProvider aProvider,
                                TKVTGMLMapTarget aMapTarget) {
    if (!fGeoImporter)
        throw ENotSupportedException(
            QStringLiteral("Geodata import is not installed on this Vellora document"));
    return fGeoImporter->LoadFromGML(*this, aFilename, aZoom, aProvider, aMapTarget);
}

bool TVLRBaseLabel::LoadFromGPX(const QString& aFilename, int32_t aZoom, TKVTMapProvider aProvider,
                                TKVTGMLMapTarget aMapTarget) {
    if (!fGeoImporter)
        throw ENotSupportedException(
            QStringLiteral("Geodata import is not installed on this Vellora document"));
    return fGeoImporter->LoadFromGPX(*this, aFilename, aZoom, aProvider, aMapTarget);
}

void TVLRBaseLabel::GMLMapImageReady() {
    if (fGeoImporter) fGeoImporter->GMLMapImageReady(*this);
}

void TVLRBaseLabel::GMLMapImageFailed() {
    if (fGeoImporter)
        fGeoImporter->GMLMapImageFailed(*this);
    else
        fMapping->SetLoading(false);
}

// --- Undo history --------------------------------------------------------------------------

TVLRCmd* TVLRBaseLabel::UndoCommand(int32_t Index) const {
    return AtIndex(fUndo, Index);
}

TVLRCmd* TVLRBaseLabel::RedoCommand(int32_t Index) const {
    return AtIndex(fRedo, Index);
}

int32_t TVLRBaseLabel::UnReID() {
    if (fUndoing || fRedoing) return fUnReRef;
    const int32_t id = fUnReID;
    if (fIncUnReID) fUnReID = static_cast<int32_t>(static_cast<uint32_t>(fUnReID) + 1u);
    return id;
}

// --- Observer that tracks its document ------------------------------------------------------

TVLRObserver::~TVLRObserver() {
    if (fDocument) fDocument->Detach(this);
}

void TVLRObserver::Watch(TVLRBaseLabel* aDocument) {
    if (aDocument == fDocument) return;
    if (fDocument) fDocument->Detach(this);
    if (aDocument) aDocument->Attach(this);
}

} // namespace kvt
