#include "draw/document/Shared.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/Cmd.h"
#include "core/document/settings/SheetFit.h"
#include "core/editing/EditingEngine.h"
#include "core/foundation/Msg.h"
#include "core/geo/GeoImport.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/symbols/SymbolDefinition.h"
#include "core/symbols/SymbolLibrary.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/document/MapComposer.h"
#include "draw/items/ItemKinds.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace kvt {

TVLRShared::TVLRShared(QObject* AOwner) : TVLRBaseLabel(AOwner) {
    // The fonts substituted at start-up decide every text metric, so they are set before the
    // first document measures anything; without a GUI application there are no fonts yet.
    static std::once_flag started;
    if (QGuiApplication::instance()) std::call_once(started, [] { KVTDrawStartup(); });
    InstallDiagramLoading();
    SetItemFactory(std::make_unique<TVLRItemKinds>());
    SetTextMetrics(std::make_unique<TVLRTextMetrics>());
    InstallMapComposer(*this);
    InstallEditingEngine(*this);
    InstallGeoImporter(*this);
}

TVLRShared::~TVLRShared() {
    // Running jobs are cancelled and joined while the document they report to still stands.
    fJobs.clear();
}

// --- Container -------------------------------------------------------------------------------

TVLRBaseItem* TVLRShared::CreateElementFromStream(QIODevice* aStream) {
    aStream->seek(0);
    TBinaryReader reader(aStream);
    const int32_t version = reader.ReadInt32();
    BeginUpdate(true);
    TVLRBaseItem* item = nullptr;
    try {
        item = ReadOneItem([&] { return CreateFromStream(reader, version, rdNormal); });
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

void TVLRShared::PasteSelection() {
    std::unordered_set<const TVLRBaseItem*> before;
    for (int32_t i = 1; i <= GetItemsCount(); ++i)
        before.insert(GetItem(i));
    TVLRBaseLabel::PasteSelection();
    if (!Options().Contains(loUndoRedo)) return;
    // The read bracket records nothing; the pasted items are recorded afterwards as created,
    // in one group, so one undo removes the whole paste.
    TUndoGroup group(*this);
    for (int32_t i = 1; i <= GetItemsCount(); ++i) {
        TVLRBaseItem* item = GetItem(i);
        if (!before.contains(item)) TVLRCreateCmd::AddCommand(item);
    }
}

std::unique_ptr<TVLRBaseLibrary> TVLRShared::NewLibrary() {
    return std::make_unique<TVLRLibrary>();
}

std::unique_ptr<TVLRBaseLibSymbol> TVLRShared::NewLibSymbol() {
    return std::make_unique<TVLRLibSymbol>();
}

// --- Print merge -------------------------------------------------------------------------------

void TVLRShared::CheckPrintData() {
    TVLRBaseLabel::CheckPrintData();
    AskRunValues();
}

void TVLRShared::AskRunValues() {
    if (Data()->HasList()) GetListValues();
    if (Data()->HasQuest()) GetAskValues();
    // The clones of a sheet are made when the sheet is filled (FillDataPage), for the labels
    // it draws; those of the run before go now.
    TKVTClearOpts preview;
    preview.Include(clePreview);
    Clear(preview, true);
}

void TVLRShared::GetListValues() {
    if (!fDialogs) return;
    for (int32_t i = 1; i <= Data()->NumListVal(); ++i) {
        TKVValList* list = Data()->ListVal(i);
        if (!list || !list->Active()) continue;
        if (const auto text = fDialogs->ListValue(*this, *list)) list->SetAnsText(*text);
    }
}

void TVLRShared::GetAskValues() {
    if (!fDialogs) return;
    const QString prompt = TVLRMsg::GetPropValue(QStringLiteral("Answer")) + QLatin1Char(':');
    for (int32_t i = 1; i <= Data()->NumQuestions(); ++i) {
        TKVAskField* field = Data()->Questions(i);
        if (!field || !field->Active()) continue;
        if (field->AskType() == atText) {
            if (const auto text = fDialogs->TextAnswer(field->Question(), prompt, field->AnsText()))
                field->SetAnsText(*text);
            continue;
        }
        const auto answer = fDialogs->Answer(*field);
        if (!answer) continue;
        switch (field->AskType()) {
        case atInteger: field->SetAnsInt(answer->Int); break;
        case atNumber: field->SetAnsNumber(answer->Number); break;
        case atDateTime: field->SetAnsDateTime(answer->DateTime); break;
        default: break;
        }
    }
}

int32_t TVLRShared::ResolvePrinter(const QStringList& aPrinters, const QString& aName,
                                   int32_t aIndex) {
    // The name travels with the document; an index means another printer on another machine.
    if (!aName.isEmpty()) return static_cast<int32_t>(aPrinters.indexOf(aName));
    if (aIndex >= 0 && aIndex < aPrinters.size()) return aIndex;
    return -1;
}

void TVLRShared::ResetPrinter() {
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    const int32_t row =
        ResolvePrinter(printers, PrintInfo()->PrinterName(), PrintInfo()->PrinterIndex());
    if (row >= 0) fCurrentPrinter = printers.at(row);
}

void TVLRShared::KeepJob(std::unique_ptr<TVLRJob> aJob) {
    std::erase_if(fJobs, [](const std::unique_ptr<TVLRJob>& j) { return j->IsSettled(); });
    fJobs.push_back(std::move(aJob));
}

void TVLRShared::Print() {
    PrintWith({});
}

void TVLRShared::PrintWith(const TVLRPrintOptions& aOptions) {
    KeepJob(TVLRPrintJob::Start(*this, aOptions));
}

void TVLRShared::ExportDoc(TKVTExport aKind, const QString& aFileName, int32_t aPage, float aScale,
                           int16_t aQuality, bool aCheckData, bool aTransparent, bool aFit) {
    // The flags come in the order of this operation; the job takes them by name.
    TVLRExportOptions options;
    options.Kind = aKind;
    options.FileName = aFileName;
    options.Page = aPage;
    options.Scale = aScale;
    options.Quality = aQuality;
    options.CheckData = aCheckData;
    options.Transparent = aTransparent;
    options.Fit = aFit;
    KeepJob(TVLRExportJob::Start(*this, options));
}

} // namespace kvt
