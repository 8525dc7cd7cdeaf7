#include "core/document/face/Document.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/base/ListIndex.h"
#include "core/document/commands/Cmd.h"
#include "core/document/face/DocumentHosts_p.h"
#include "core/document/items/KindServices.h"
#include "core/foundation/Act.h"
#include "core/foundation/DiagramFormat.h"
#include "core/foundation/Msg.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/TextFile.h"

#include <QBuffer>
#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_set>
#include <utility>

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

TVLRBaseLabel::TVLRBaseLabel(QObject* AOwner)
    : QObject(AOwner), TVLRDocumentParts(*this), TVLRDocumentExtensions(*fHosts, fHistory),
      TVLREditingOperations(*this, {fSelectionState, fHistory}),
      TVLRUnitsAndBackground(*fHosts, fUnitState, fLayerState),
      TVLRUndoOperations(*fHosts, fHistory),
      TVLRNumberedLists(fLayerState, fMergeState, fSelectionState),
      TVLRMergeOperations(*fHosts, fMergeState),
      TVLRChangeNotices(*fHosts, fUnitState, fSelectionState, fLayerState, fHistory, fMergeState),
      TVLRDocumentRecords(*fHosts, *this, fUnitState, fLayerState, fMergeState, fSelectionState),
      TVLRLayersAndStyles(*fHosts, fLayerState) {
    fOptions = {loUniqueID, loUndoRedo};
    fMergeState.Create(fHosts.get());
    fUnitState.Create(fHosts.get());
    fMapping = std::make_unique<TVLRMapping>(fHosts.get());
    fBackSurf = std::make_unique<TVLRBackSurf>(fHosts.get());
    fSettings = std::make_unique<TVLRSettings>(fHosts.get());
    CreateDefaults();
}

void TVLRBaseLabel::CreateDefaults() {
    const QString name = TVLRMsg::GetPropValue(QStringLiteral("Default"));
    if (fLayerState.Layers().empty()) TVLRLayer::Create(this, name, 0xFF000000u, 0xFFFFFFFFu);
    if (fLayerState.Styles().empty())
        TVLRDimStyle::Create(this, name, 0xFF808080u, 0xFF808080u, true, false);
}

TVLRBaseLabel::~TVLRBaseLabel() {
    fDestroying = true;
    TerminarThread();
    fMemCopy.clear();
    // The observers are not told; those that track their document forget this one.
    const std::vector<IKVObserver*> observers = std::exchange(fObservers, {});
    for (IKVObserver* o : observers)
        if (auto* tracked = dynamic_cast<TVLRObserver*>(o); tracked && tracked->Document() == this)
            tracked->Watch(nullptr);
    fConEditors = false;
    Clear({cleAll, cleBaseLayer, cleBaseStyle}, false);
    fSelectionState.Grips().clear();
    // The engine goes before the parts it works on.
    SetEditingEngine(nullptr);
}

// --- Merge ---------------------------------------------------------------------------------

void TVLRBaseLabel::CheckPrintData() {
    PrepareRun();
}

// --- Component life-cycle ------------------------------------------------------------------

void TVLRBaseLabel::SetLoading(bool aValue) {
    const bool ending = fLoading && !aValue;
    fLoading = aValue;
    if (!ending) return;
    const QString refused = fUnitState.Measure()->Loaded();
    if (!refused.isEmpty()) throw EInvalidOperation(refused);
}

void TVLRBaseLabel::Loaded() {
    fLoading = false;
    // A loaded sheet that does not fit is refused once the rest of loading is done.
    const QString refused = fUnitState.Measure()->Loaded();
    if (!fDesigning) {
        if (!fLngFileName.isEmpty()) TVLRMsg::LoadResources(fLngFileName);
        StoreInfo(TAct::Reset());
        // Loading reports the reset texts whether or not an editor is attached yet.
        FireInfoEvent(false);
        if (!fMergeState.Data()->Json().isEmpty()) fMergeState.Data()->CheckJsonAfterRead();
    }
    if (!refused.isEmpty()) throw EInvalidOperation(refused);
}

void TVLRBaseLabel::Assign(const TVLRBaseLabel& Source) {
    if (&Source == this) return;
    // The measure first: a sheet this document refuses leaves everything as it was.
    SetMeasure(Source.Measure());
    SetOptions(Source.Options());
    SetData(Source.Data());
    SetBackSurf(Source.BackSurf());
    fImageFolder = Source.fImageFolder;
    fOpenImgFolder = Source.fOpenImgFolder;
    fLibraryFolder = Source.fLibraryFolder;
}

// --- Properties ----------------------------------------------------------------------------

void TVLRBaseLabel::SetMeasure(const TVLRMeasure* aValue) {
    if (aValue) fUnitState.Measure()->Assign(*aValue);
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
    if (aData) fMergeState.Data()->Assign(*aData);
}

bool TVLRBaseLabel::GetEditable() const {
    return fEditable && fUnitState.EditorMode() != emInteractive;
}

void TVLRBaseLabel::SetLngFileName(const QString& aValue) {
    if (aValue == fLngFileName) return;
    fLngFileName = aValue;
    if (!aValue.isEmpty()) TVLRMsg::LoadResources(aValue);
}

void TVLRBaseLabel::SetLayerZOrder(bool aValue) {
    if (aValue == fLayerState.ZOrder()) return;
    fLayerState.SetZOrder(aValue);
    SortItemsZLayer();
}

void TVLRBaseLabel::SetEditorMode(TKVTEditorMode aValue) {
    if (aValue == fUnitState.EditorMode()) return;
    const TKVTEditorMode before = fUnitState.EditorMode();
    fUnitState.SetEditorMode(aValue);
    const bool quiet = fLoading || fStates.Contains(lsReading);
    // A drawing's paper becomes a label sheet's only when the sheet is whole (its size within
    // what a sheet takes); the readers check the sheet they read themselves.
    if (!quiet && aValue == emLabelling) {
        const QString why = fUnitState.Measure()->SheetFitError();
        if (!why.isEmpty()) {
            fUnitState.SetEditorMode(before);
            throw EInvalidOperation(why);
        }
    }
    if (!quiet)
        fUnitState.Measure()->SetLabelName(TVLRMsg::GetInfoValue(
            aValue == emLabelling ? QStringLiteral("LabelName") : QStringLiteral("DrawingName")));
    if (aValue == emLabelling || aValue == emFlowChart) fUnitState.Measure()->ResetDrawScale();
    if (aValue != emLabelling) fUnitState.Measure()->SetContinousPaper(true);
    if (!quiet) {
        ChangeValue(chMeasure);
        ChangeValue(chUnits);
    }
}

void TVLRBaseLabel::SetUnits(TKVTUnits aValue) {
    if (aValue == fUnitState.Units()) return;
    fUnitState.SetUnits(aValue);
    if (fLoading || fStates.Contains(lsReading)) return;
    const bool large = aValue == unDM || aValue == unM || aValue == unFt || aValue == unYd;
    if ((fUnitState.EditorMode() == emLabelling || fUnitState.EditorMode() == emFlowChart) && large)
        fUnitState.SetUnits(unMM);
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
    return {fHistory.UndoSize(), fHistory.RedoSize(), fCalcs.size(), fSelectionState.List().size()};
}

void TVLRBaseLabel::UndoBirth(const TBirthMark& aMark) {
    // Whatever the failed constructor recorded refers to an object that no longer exists.
    fHistory.TruncateTo(aMark.Undo, aMark.Redo);
    if (fCalcs.size() > aMark.Calcs) fCalcs.resize(aMark.Calcs);
    if (fSelectionState.List().size() > aMark.Selection)
        fSelectionState.List().resize(aMark.Selection);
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
    PreviewChanged();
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
        PreviewChanged();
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
    drop(fSelectionState.List());
    drop(fSelectionState.Links());
    fCalcs.EraseIf(aGoing);
    drop(fPasted);
    std::erase_if(fSelectionState.Grips(),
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
    for (const auto& layer : fLayerState.Layers())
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

// --- Loading a document read elsewhere ------------------------------------------------------

void TVLRBaseLabel::LoadMovingItems(TVLRBaseLabel& aSource) {
    // Laid out as a save lays them out: the items arrive as the record would hold them.
    aSource.CalcPending();
    QByteArray head;
    {
        QBuffer buffer(&head);
        buffer.open(QIODevice::WriteOnly);
        TBinaryWriter writer(&buffer);
        aSource.WriteHead(writer);
    }
    // Nothing of aSource keeps a pointer to the items it gives up.
    aSource.Clear({cleSelection}, false);
    {
        std::lock_guard<std::mutex> lock(aSource.fCriticalSection);
        aSource.fIntersect.clear();
    }
    aSource.fCalcs.EraseIf([](const TVLRBaseItem*) { return true; });
    std::vector<std::unique_ptr<TVLRBaseItem>> items;
    items.swap(aSource.fItems);
    // A symbol's definition is aSource's until the read links it to this document's copy.
    for (const std::unique_ptr<TVLRBaseItem>& item : items)
        if (item->ItemType() == itSymbol)
            if (auto* symbol = dynamic_cast<IVLRSymbolItem*>(item.get()))
                symbol->SetSymbol(nullptr);
    QBuffer buffer(&head);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    LoadKeeping([&] {
        ReadBracket(false, true, [&] {
            ReadHead(reader);
            fItems.reserve(items.size());
            for (std::unique_ptr<TVLRBaseItem>& item : items) {
                TVLRBaseItem* raw = item.get();
                raw->MoveToDocument(fHosts.get());
                fItems.push_back(std::move(item));
                raw->EnterIDIndex();
            }
            CalcPending();
        });
    });
}

// --- Counters ------------------------------------------------------------------------------

bool TVLRBaseLabel::RemoveCounter(TVLRCounter* aCounter) {
    const auto it = std::find_if(fMergeState.Counters().begin(), fMergeState.Counters().end(),
                                 [aCounter](const auto& c) { return c.get() == aCounter; });
    if (!aCounter || it == fMergeState.Counters().end()) return false;
    for (size_t i = 0; i < fItems.size(); ++i) {
        auto* data = dynamic_cast<IKVTData*>(fItems[i].get());
        if (data && data->FillType() == ftCounter && data->FillName() == aCounter->Name())
            data->SetData(ftNone, QString(), QString());
    }
    fMergeState.Counters().erase(it);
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
            fSelectionState.List().empty() ? nullptr : fSelectionState.List().front();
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
    if (fSelectionState.List().empty()) return nullptr;
    TVLRBaseItem* first = fSelectionState.List().front();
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

} // namespace kvt
