#include "core/document/Document.h"

#include "core/document/Cmd.h"
#include "core/document/DocumentErrors.h"
#include "core/document/KindServices.h"
#include "core/document/ListIndex.h"
#include "core/foundation/Act.h"
#include "core/foundation/DiagramFormat.h"
#include "core/foundation/Msg.h"
#include "core/rtl/TextFile.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_set>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kvt {

// --- Diagram loader slot -------------------------------------------------------------------

namespace {

TKVTDiagramLoader& DiagramLoader() {
    static TKVTDiagramLoader loader;
    return loader;
}

// The folder of the running program's file, also without a QCoreApplication.
QString ExecutableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    if (n > 0 && n < std::size(buffer))
        return QFileInfo(QString::fromWCharArray(buffer, int(n))).absolutePath();
#else
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists()) return QFileInfo(self.symLinkTarget()).absolutePath();
#endif
    return QDir::currentPath();
}

} // namespace

void KVTSetDiagramLoader(TKVTDiagramLoader aLoader) {
    DiagramLoader() = std::move(aLoader);
}

// --- Construction and destruction ----------------------------------------------------------

TVLRBaseLabel::TVLRBaseLabel(QObject* AOwner) : QObject(AOwner) {
    fOptions = {loUniqueID, loUndoRedo};
    fMergeState.Create(this);
    fUnitState.Create(this);
    fMapping = std::make_unique<TVLRMapping>(this);
    fBackSurf = std::make_unique<TVLRBackSurf>(this);
    fSettings = std::make_unique<TVLRSettings>(this);
    CreateDefaults();
}

void TVLRBaseLabel::CreateDefaults() {
    const QString name = TVLRMsg::GetPropValue(QStringLiteral("Default"));
    if (fLayerState.fLayers.empty()) TVLRLayer::Create(this, name, 0xFF000000u, 0xFFFFFFFFu);
    if (fLayerState.fDimStyles.empty())
        TVLRDimStyle::Create(this, name, 0xFF808080u, 0xFF808080u, true, false);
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
    fSelectionState.fGrips.clear();
    // The engine goes before the parts it works on.
    SetEditingEngine(nullptr);
}

// --- Component life-cycle ------------------------------------------------------------------

void TVLRBaseLabel::Loaded() {
    fLoading = false;
    fUnitState.fMeasure->Loaded();
    if (fDesigning) return;
    if (!fLngFileName.isEmpty()) TVLRMsg::LoadResources(fLngFileName);
    StoreInfo(TAct::Reset());
    // Loading reports the reset texts whether or not an editor is attached yet.
    FireInfoEvent(false);
    if (!fMergeState.fData->Json().isEmpty()) fMergeState.fData->CheckJsonAfterRead();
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
    if (aValue) fUnitState.fMeasure->Assign(*aValue);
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
    if (aData) fMergeState.fData->Assign(*aData);
}

bool TVLRBaseLabel::GetEditable() const {
    return fEditable && fUnitState.fEditorMode != emInteractive;
}

void TVLRBaseLabel::SetLngFileName(const QString& aValue) {
    if (aValue == fLngFileName) return;
    fLngFileName = aValue;
    if (!aValue.isEmpty()) TVLRMsg::LoadResources(aValue);
}

void TVLRBaseLabel::SetLayerZOrder(bool aValue) {
    if (aValue == fLayerState.fLayerZOrder) return;
    fLayerState.fLayerZOrder = aValue;
    SortItemsZLayer();
}

void TVLRBaseLabel::SetEditorMode(TKVTEditorMode aValue) {
    if (aValue == fUnitState.fEditorMode) return;
    const TKVTEditorMode before = fUnitState.fEditorMode;
    fUnitState.fEditorMode = aValue;
    const bool quiet = fLoading || fStates.Contains(lsReading);
    // A drawing's paper becomes a label sheet's only when the sheet is whole (its size within
    // what a sheet takes); the readers check the sheet they read themselves.
    if (!quiet && aValue == emLabelling) {
        const QString why = fUnitState.fMeasure->SheetFitError();
        if (!why.isEmpty()) {
            fUnitState.fEditorMode = before;
            throw EInvalidOperation(why);
        }
    }
    if (!quiet)
        fUnitState.fMeasure->SetLabelName(TVLRMsg::GetInfoValue(
            aValue == emLabelling ? QStringLiteral("LabelName") : QStringLiteral("DrawingName")));
    if (aValue == emLabelling || aValue == emFlowChart) fUnitState.fMeasure->ResetDrawScale();
    if (aValue != emLabelling) fUnitState.fMeasure->SetContinousPaper(true);
    if (!quiet) {
        ChangeValue(chMeasure);
        ChangeValue(chUnits);
    }
}

void TVLRBaseLabel::SetUnits(TKVTUnits aValue) {
    if (aValue == fUnitState.fUnits) return;
    fUnitState.fUnits = aValue;
    if (fLoading || fStates.Contains(lsReading)) return;
    const bool large = aValue == unDM || aValue == unM || aValue == unFt || aValue == unYd;
    if ((fUnitState.fEditorMode == emLabelling || fUnitState.fEditorMode == emFlowChart) && large)
        fUnitState.fUnits = unMM;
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

// --- Owned lists ---------------------------------------------------------------------------

TVLRBaseLabel::TBirthMark TVLRBaseLabel::MarkBirth() const {
    return {fHistory.UndoSize(), fHistory.RedoSize(), fCalcs.size(), fSelectionState.fItems.size()};
}

void TVLRBaseLabel::UndoBirth(const TBirthMark& aMark) {
    // Whatever the failed constructor recorded refers to an object that no longer exists.
    fHistory.TruncateTo(aMark.Undo, aMark.Redo);
    if (fCalcs.size() > aMark.Calcs) fCalcs.resize(aMark.Calcs);
    if (fSelectionState.fItems.size() > aMark.Selection)
        fSelectionState.fItems.resize(aMark.Selection);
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
    fHistory.StoreModified(true);
    if (fStates.Contains(lsPaste)) fPasted.push_back(raw);
    TVLRCreateCmd::AddCommand(raw);
}

void TVLRBaseLabel::DropFromLists(const std::function<bool(const TVLRBaseItem*)>& aGoing) {
    const auto drop = [&aGoing](std::vector<TVLRBaseItem*>& list) {
        std::erase_if(list, [&aGoing](const TVLRBaseItem* item) { return aGoing(item); });
    };
    drop(fSelectionState.fItems);
    drop(fSelectionState.fLinks);
    fCalcs.EraseIf(aGoing);
    drop(fPasted);
    std::erase_if(fSelectionState.fGrips,
                  [&aGoing](const TKVSelectionValue& g) { return aGoing(g.Item); });
    // Connectors hold their end items: they let go of those that are freed.
    for (const auto& item : fItems)
        if (auto* link = dynamic_cast<IVLRConnectorItem*>(item.get())) link->ForgetEnds(aGoing);
}

void TVLRBaseLabel::ForgetItems(const std::function<bool(const TVLRBaseItem*)>& aGoing) {
    DropFromLists(aGoing);
    fHistory.ForgetTargets(aGoing);
}

void TVLRBaseLabel::ForgetItem(const TVLRBaseItem* aItem) {
    DropFromLists([aItem](const TVLRBaseItem* item) { return item == aItem; });
    fHistory.ForgetTargets(aItem);
}

void TVLRBaseLabel::FreeItems(const std::vector<TVLRBaseItem*>& aItems) {
    const std::unordered_set<const TVLRBaseItem*> going(aItems.begin(), aItems.end());
    const auto isGoing = [&going](const TVLRBaseItem* item) { return going.count(item) != 0; };
    ForgetItems(isGoing);
    std::erase_if(fItems, [&isGoing](const auto& item) { return isGoing(item.get()); });
}

void TVLRBaseLabel::ReorderItems(const std::vector<size_t>& aRanks) {
    const auto rankOf = [&aRanks](size_t aAt) {
        return aAt < aRanks.size() ? aRanks[aAt] : std::numeric_limits<size_t>::max();
    };
    std::vector<size_t> order(fItems.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&rankOf](size_t a, size_t b) { return rankOf(a) < rankOf(b); });
    std::vector<std::unique_ptr<TVLRBaseItem>> sorted;
    sorted.reserve(fItems.size());
    for (const size_t at : order)
        sorted.push_back(std::move(fItems[at]));
    fItems.swap(sorted);
}

void TVLRBaseLabel::RehomeItems(const TVLRLayer* aLayer) {
    TVLRLayer* base = nullptr;
    for (const auto& layer : fLayerState.fLayers)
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

std::unique_ptr<TVLRBaseLibrary> IVLRFrontEndOperations::NewLibrary() {
    return nullptr;
}

std::unique_ptr<TVLRBaseLibSymbol> IVLRFrontEndOperations::NewLibSymbol() {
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

bool TVLRBaseLabel::RemoveCounter(TVLRCounter* aCounter) {
    const auto it = std::find_if(fMergeState.fCounters.begin(), fMergeState.fCounters.end(),
                                 [aCounter](const auto& c) { return c.get() == aCounter; });
    if (!aCounter || it == fMergeState.fCounters.end()) return false;
    for (size_t i = 0; i < fItems.size(); ++i) {
        auto* data = dynamic_cast<IKVTData*>(fItems[i].get());
        if (data && data->FillType() == ftCounter && data->FillName() == aCounter->Name())
            data->SetData(ftNone, QString(), QString());
    }
    fMergeState.fCounters.erase(it);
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
        const TVLRBaseItem* first =
            fSelectionState.fItems.empty() ? nullptr : fSelectionState.fItems.front();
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
    if (fSelectionState.fItems.empty()) return nullptr;
    TVLRBaseItem* first = fSelectionState.fItems.front();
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

QString TVLRBaseLabel::GetAbsoluteImagePath() const {
    if (!fImageFolder.isEmpty() && QDir::isAbsolutePath(fImageFolder)) return fImageFolder;
    QString folder = ExecutableFolder();
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + fImageFolder;
}

// --- Modal-edit guard ----------------------------------------------------------------------

TModalEditGuard::TModalEditGuard(TVLRBaseLabel* aDocument) : fDocument(aDocument) {
    if (fDocument) fDocument->BeginModalEdit();
}

TModalEditGuard::~TModalEditGuard() {
    if (fDocument) fDocument->EndModalEdit();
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
