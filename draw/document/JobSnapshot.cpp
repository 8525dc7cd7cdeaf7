#include "draw/document/JobSnapshot.h"

#include "core/barcodes/PolyText.h"
#include "core/document/items/Item.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/SheetFit.h"
#include "core/foundation/FillMarkers.h"
#include "core/rtl/DataSet.h"
#include "core/rtl/Exception.h"
#include "draw/document/Shared.h"

#include <QBuffer>
#include <algorithm>
#include <exception>

namespace kvt {

namespace {

// The linked source as a message names it.
QString SourceName(const TVLRData& aData) {
    switch (aData.DataType()) {
    case dtyCsv: return QStringLiteral("the CSV file \"%1\"").arg(aData.CsvFileName());
    case dtyJson:
        if (!aData.JsonFileName().isEmpty())
            return QStringLiteral("the JSON records \"%1\" of the file \"%2\"")
                .arg(aData.DataSel(), aData.JsonFileName());
        return QStringLiteral("the JSON records \"%1\"").arg(aData.DataSel());
    default: return QStringLiteral("the dataset \"%1\"").arg(aData.DataSel());
    }
}

} // namespace

// A job merges records only when they are there: a linked source without records, or without a
// field an item is bound to, would print labels of field names or empty codes. Without
// LinkData nothing of the source is used and the labels print as designed.
void CheckMergeData(TVLRShared& aDoc, bool aPrepared) {
    const TVLRData& data = *aDoc.Data();
    const TKVTDataType type = data.DataType();
    if (!data.LinkData() || (type != dtyCsv && type != dtyJson && type != dtyDataset)) return;
    TDataSet* dataset = type == dtyDataset ? data.CurrentDataset() : nullptr;
    // Counted afresh: a job may start on a document whose run was never prepared. A copy of
    // the source counts, so the document's own run state stays as it is.
    bool records = false;
    if (type == dtyDataset) {
        records = dataset && dataset->RecordCount() > 0;
    } else if (aPrepared) {
        records = data.Numlabels() > 0;
    } else {
        TVLRData probe(nullptr);
        probe.Assign(data);
        probe.Reset();
        records = probe.Numlabels() > 0;
    }
    if (!records)
        throw Exception(QStringLiteral("No records to merge: %1 has none").arg(SourceName(data)));
    const auto check = [&](const QString& aField, const TVLRBaseItem& aItem) {
        const bool found = dataset ? dataset->FindField(aField) >= 0 : data.GetCsvPos(aField) >= 0;
        if (!found)
            throw Exception(QStringLiteral("The field \"%1\" of item \"%2\" is not in %3")
                                .arg(aField, aItem.ID(), SourceName(data)));
    };
    for (int32_t i = 1; i <= aDoc.GetItemsCount(); ++i) {
        TVLRBaseItem* item = aDoc.GetItem(i);
        const TKVLayerOpts o = item->Options();
        if (!o.Contains(lopVisible) || !o.Contains(lopPrint)) continue;
        if (const auto* poly = dynamic_cast<const TVLRBasePoly*>(item)) {
            // Each element names its own field; those of the master record are checked here,
            // an element of a detail row reads a table of the record instead.
            if (!poly->GetSymData().startsWith(kMarkMaster)) continue;
            for (int32_t k = 1; k <= poly->ItemCount(); ++k) {
                const TVLRDataPoly& e = *poly->GetItem(k);
                if (e.IsBound() && (e.FillType() == ftField || e.FillType() == ftJson))
                    check(e.Field(), *item);
            }
            continue;
        }
        const auto* bound = dynamic_cast<const IKVTData*>(item);
        if (!bound || !item->IsData()) continue;
        if (bound->FillType() != ftField && bound->FillType() != ftJson) continue;
        check(bound->FillName(), *item);
    }
}

void PrepareJobRecords(TVLRShared& aCopy) {
    aCopy.CheckPrintData();
    CheckMergeData(aCopy, true);
}

QString SheetRefusal(TVLRShared& aDoc) {
    if (aDoc.EditorMode() != emLabelling) return {};
    TSheetLayout sheet = SheetLayoutOf(*aDoc.Measure());
    const TVLRBasePrintInfo& p = *aDoc.PrintInfo();
    if (!sheet.Roll && p.PagesToPrint() <= 1 && p.LabelsToPrint() > 0) {
        const int64_t columns = std::max(sheet.Columns, 1);
        const int64_t used = std::min<int64_t>(int64_t{sheet.Rows} * columns,
                                               int64_t{p.FirstRow() - 1} * columns + p.FirstCol() -
                                                   1 + p.LabelsToPrint());
        sheet.Rows = static_cast<int32_t>((used + columns - 1) / columns);
        sheet.Columns = static_cast<int32_t>(std::min(used, columns));
    }
    return SheetFitError(sheet);
}

QString MergeRefusal(TVLRShared& aDoc) {
    if (QString sheet = SheetRefusal(aDoc); !sheet.isEmpty()) return sheet;
    try {
        CheckMergeData(aDoc);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

TVLRJobSnapshot::TVLRJobSnapshot(TVLRShared& aDoc) {
    CheckMergeData(aDoc);
    {
        QBuffer buffer(&fBytes);
        buffer.open(QIODevice::WriteOnly);
        aDoc.SaveToStream(&buffer);
    }
    fImageFolder = aDoc.ImageFolder();
    fOpenImgFolder = aDoc.OpenImgFolder();
    fLibraryFolder = aDoc.LibraryFolder();
    fAllowAbsoluteImages = aDoc.AllowAbsoluteImages();
    fPaperProfile = aDoc.PaperProfile();
    fDPIX = aDoc.DPIX();
    fDPIY = aDoc.DPIY();

    const TVLRData& live = *aDoc.Data();
    fFormat = live.FormatSettings();
    for (int32_t i = 1; i <= live.NumListVal(); ++i)
        fListAnswers.push_back(live.ListVal(i)->AnsText());
    for (int32_t i = 1; i <= live.NumQuestions(); ++i) {
        const TKVAskField& q = *live.Questions(i);
        fAskAnswers.push_back({q.AnsText(), q.AnsInt(), q.AnsNumber(), q.AnsDateTime()});
    }

    // The bindings are no part of the record; the copy points at the live datasets until each
    // is replaced by its copy below.
    fData = std::make_unique<TVLRData>(nullptr);
    fData->Assign(live);
    const TVLRDatasetItem* selected = live.LinkData() && live.DataType() == dtyDataset
                                          ? live.GetDataset(live.DataSel())
                                          : nullptr;
    TVLRDatasets& bindings = *fData->Datasets();
    for (int32_t i = 0; i < bindings.Count(); ++i) {
        TVLRDatasetItem& master = *bindings.Items(i);
        const bool required = selected && selected == live.Datasets()->Items(i);
        master.SetDataset(CloneOf(master.Dataset(), required, master.Caption()));
        TVLRDetails& details = *master.DataDetails();
        for (int32_t k = 0; k < details.Count(); ++k) {
            TVLRDetailItem& detail = *details.Items(k);
            detail.SetDataset(CloneOf(detail.Dataset(), required, detail.Caption()));
        }
    }

    fPrintInfo = std::make_unique<TVLRBasePrintInfo>(nullptr);
    const TVLRBasePrintInfo& info = *aDoc.PrintInfo();
    fPrintInfo->Assign(info);
    fPrinterName = info.PrinterName();
}

TVLRJobSnapshot::~TVLRJobSnapshot() {
    Close();
}

TDataSet* TVLRJobSnapshot::CloneOf(TDataSet* aLive, bool aRequired, const QString& aCaption) {
    if (!aLive) return nullptr;
    if (const auto it = fCloneOf.find(aLive); it != fCloneOf.end()) return it->second;
    TDataSet* master = nullptr;
    bool possible = true;
    if (TDataSet* liveMaster = aLive->Master()) {
        master = CloneOf(liveMaster, false, QString());
        possible = master != nullptr;
    }
    std::unique_ptr<TDataSet> copy = possible ? aLive->CloneForThread(master) : nullptr;
    if (!copy) {
        if (aRequired)
            throw Exception(QStringLiteral("The dataset \"%1\" cannot be read by a print or "
                                           "export job: it offers no copy for another thread")
                                .arg(aCaption.isEmpty() ? aLive->Name() : aCaption));
        fCloneOf.emplace(aLive, nullptr);
        return nullptr;
    }
    TDataSet* raw = copy.get();
    fClones.push_back(std::move(copy));
    fCloneOf.emplace(aLive, raw);
    return raw;
}

std::unique_ptr<TVLRShared> TVLRJobSnapshot::Open() {
    auto doc = std::make_unique<TVLRShared>();
    doc->SetImageFolder(fImageFolder);
    doc->SetOpenImgFolder(fOpenImgFolder);
    doc->SetLibraryFolder(fLibraryFolder);
    doc->SetAllowAbsoluteImages(fAllowAbsoluteImages);
    doc->SetPaperProfile(fPaperProfile);
    doc->SetDPI(fDPIX, fDPIY);
    {
        QBuffer buffer(&fBytes);
        buffer.open(QIODevice::ReadOnly);
        doc->LoadFromStream(&buffer);
    }
    fOpened = true;
    for (const auto& clone : fClones)
        clone->OpenClone();

    TVLRData& data = *doc->Data();
    data.Assign(*fData);
    data.SetFormatSettings(fFormat);
    data.SetStrictValues(true);
    for (int32_t i = 1; i <= data.NumListVal() && i <= static_cast<int32_t>(fListAnswers.size());
         ++i)
        data.ListVal(i)->SetAnsText(fListAnswers[static_cast<size_t>(i - 1)]);
    for (int32_t i = 1; i <= data.NumQuestions() && i <= static_cast<int32_t>(fAskAnswers.size());
         ++i) {
        TKVAskField& q = *data.Questions(i);
        const TAskAnswer& a = fAskAnswers[static_cast<size_t>(i - 1)];
        q.SetAnsText(a.Text);
        q.SetAnsInt(a.Int);
        q.SetAnsNumber(a.Number);
        q.SetAnsDateTime(a.DateTime);
    }
    doc->PrintInfo()->Assign(*fPrintInfo);
    doc->PrintInfo()->SetPrinterName(fPrinterName);
    return doc;
}

void TVLRJobSnapshot::Close() {
    if (!fOpened) return;
    fOpened = false;
    // Details first: a detail's query may still read its master's record.
    for (auto it = fClones.rbegin(); it != fClones.rend(); ++it)
        (*it)->CloseClone();
}

} // namespace kvt
